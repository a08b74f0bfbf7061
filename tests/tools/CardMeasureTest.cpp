// The card measures on small drawn fixtures where the right answer is known.

#include "tools/common/CardMeasure.h"

#include <gtest/gtest.h>

namespace {

using quillon::art::MeasureIndex;

// A 71 x 96 white card with a grey outline whose top-left corner is cut
// round, and a "10" index set so close to that corner that its first
// figure touches the outline diagonally, as on the real faces.
clImage CardWithTenTouchingTheCorner() {
    clImage card;
    card.Create(71, 96);
    card.Fill(0xFFFFFFFF);
    const std::uint32_t grey = 0xFF707074, ink = 0xFF2A12C0;
    for (int x = 0; x < 71; ++x)
        card.FillRect(grey, {x, 0, 1, 1}), card.FillRect(grey, {x, 95, 1, 1});
    for (int y = 0; y < 96; ++y)
        card.FillRect(grey, {0, y, 1, 1}), card.FillRect(grey, {70, y, 1, 1});
    for (auto [x, y] : {std::pair{0, 0}, {1, 0}, {2, 0}, {0, 1}, {0, 2}})
        card.FillRect(0x00000000, {x, y, 1, 1});
    for (auto [x, y] : {std::pair{1, 1}, {2, 1}, {1, 2}}) card.FillRect(grey, {x, y, 1, 1});
    card.FillRect(ink, {3, 2, 2, 10});       // the "1", touching the outline at (2, 1)
    card.FillRect(ink, {6, 2, 4, 10});       // the "0"...
    card.FillRect(0xFFFFFFFF, {7, 4, 2, 6}); // ...with its counter
    card.FillRect(ink, {4, 14, 5, 6});       // the suit sign under them
    card.FillRect(ink, {30, 30, 11, 12});    // a pip
    return card;
}

TEST(CardMeasure, IndexIsMeasuredByItsFiguresEvenWhereTheyTouchTheOutline) {
    const quillon::art::IndexMeasure index = MeasureIndex(CardWithTenTouchingTheCorner());
    ASSERT_TRUE(index.found);
    EXPECT_EQ(index.rankWidth, 7); // both figures, not the suit sign under them
    EXPECT_EQ(index.rankHeight, 10);
    EXPECT_EQ(index.marginX, 3);
    EXPECT_EQ(index.marginY, 2);
}

TEST(CardMeasure, PipsExcludeTheIndexAndTheOutline) {
    const quillon::art::PipMeasure pips = quillon::art::MeasurePips(CardWithTenTouchingTheCorner());
    EXPECT_EQ(pips.count, 1);
    EXPECT_EQ(pips.width, 11);
    EXPECT_EQ(pips.height, 12);
}

} // namespace
