// Spreading a pile's cards and squeezing a long pile into its range, with
// the worked examples of the layout rules.
#include "presentation/vlmPileSpread.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

// A tableau pile at (1, 1) spreading down by 0.2 with one shielded card.
struct Column {
    std::vector<vlmCard> cards;
    vlmStore pile;

    Column(int faceDown, int faceUp, double range) : cards(static_cast<size_t>(faceDown + faceUp)) {
        pile.SetAnchor(1.0, 1.0, 2, 0);
        pile.spreadY = 0.2;
        pile.spreadPixelsX = 1;
        pile.fullSpacing = 1;
        pile.maxLength = range;
        for (size_t i = 0; i < cards.size(); ++i) {
            cards[i].faceDown = static_cast<int>(i) < faceDown;
            pile.Push(&cards[i]);
        }
        vlmLayOutPile(pile);
    }
    // The step from card i to card i + 1.
    double Step(int i) const { return pile.At(i + 1)->y - pile.At(i)->y; }
};

TEST(vlmPileSpread, ShortPilesKeepTheFullSpreadWhateverTheRange) {
    Column column(2, 3, 1.0); // 5 x 0.2 is within the range
    EXPECT_FALSE(column.pile.compressed);
    EXPECT_TRUE(column.pile.arranged);
    for (int i = 0; i < 5; ++i) {
        EXPECT_DOUBLE_EQ(column.pile.At(i)->y, 1.0 + 0.2 * i);
        EXPECT_DOUBLE_EQ(column.pile.At(i)->x, 1.0);
        EXPECT_EQ(column.pile.At(i)->dx, 2 + i);
    }
    Column unset(6, 14, 0.0); // no range: never squeezed
    EXPECT_FALSE(unset.pile.compressed);
    EXPECT_DOUBLE_EQ(unset.pile.Top()->y, 1.0 + 19 * 0.2);
}

TEST(vlmPileSpread, FaceDownCardsGiveWayFirst) {
    // 6 down, 14 up in a range of 3: R = 2.8, U = 2.6, so the face-up cards
    // keep 0.2 and the face-down ones share (2.8 - 2.6) / 6.
    Column column(6, 14, 3.0);
    EXPECT_TRUE(column.pile.compressed);
    for (int i = 0; i < 6; ++i) EXPECT_NEAR(column.Step(i), 0.2 / 6, 1e-12) << i;
    for (int i = 6; i < 19; ++i) EXPECT_NEAR(column.Step(i), 0.2, 1e-12) << i;
    EXPECT_NEAR(column.pile.Top()->y, 1.0 + 2.8, 1e-9);
    EXPECT_EQ(column.pile.Top()->dx, 2 + 19); // pixel offsets still grow
}

TEST(vlmPileSpread, FaceUpCardsShareWhatIsLeftWhenTheyDoNotFit) {
    // 16 face up: U = 3.0 > 2.8 - 0.15, so face-down cards keep the least
    // step 0.025, the lowest face-up card the full 0.2 and each other one
    // (2.8 - 0.15) / 15.
    Column column(6, 16, 3.0);
    for (int i = 0; i < 6; ++i) EXPECT_NEAR(column.Step(i), 0.025, 1e-12) << i;
    EXPECT_NEAR(column.Step(6), 0.2, 1e-12);
    for (int i = 7; i < 21; ++i) EXPECT_NEAR(column.Step(i), 2.65 / 15, 1e-12) << i;
}

TEST(vlmPileSpread, CrowdedPilesStepEvenlyAndSidewaysPilesTurnTheirCards) {
    // 40 cards in 0.9: the even step (0.9 - 0.2) / 39 is below the least step.
    Column column(10, 30, 0.9);
    for (int i = 0; i < 39; ++i) EXPECT_NEAR(column.Step(i), i == 10 ? 0.2 : 0.7 / 39, 1e-12);

    column.pile.SetRotated(true);
    vlmLayOutPile(column.pile);
    EXPECT_TRUE(column.pile.At(3)->rotated);
}

} // namespace
