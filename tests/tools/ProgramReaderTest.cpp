// The shipped card sets and pictures read through the program's own readers,
// at every size the program asks for.

#include "lib/clImage.h"
#include "presentation/vlmCardSetList.h"
#include "presentation/vlmLoadedCards.h"

#include <gtest/gtest.h>

namespace {

const std::string kData = QUILLON_BUILD_DATA;

struct Shipped {
    const char* file;
    const char* description;
};

class ShippedThroughReader : public testing::TestWithParam<Shipped> {};

TEST_P(ShippedThroughReader, ListsAndLoadsEveryVariant) {
    const Shipped s = GetParam();
    clFailure failure;
    auto info = ReadInfo(kData + "/" + s.file, &failure);
    ASSERT_TRUE(info) << failure.Text();
    EXPECT_EQ(info->description, s.description);
    EXPECT_GE(info->backs.size(), 5u);
    EXPECT_GE(info->symbols.size(), 5u);
    for (size_t i = 0; i < info->faces.size(); ++i) {
        vlmCardSet faces;
        ASSERT_TRUE(faces.Load(kData + "/" + s.file, static_cast<int>(i), &failure))
            << failure.Text();
        EXPECT_EQ(faces.Size(), info->faces[i]);
        const clImage* ace = faces.Image(0);
        ASSERT_TRUE(ace);
        EXPECT_EQ(ace->Pixel(0, 0)[3], 0) << "rounded corner";
        EXPECT_EQ(ace->Pixel(ace->Width() / 2, ace->Height() / 2)[3], 255);
        EXPECT_TRUE(faces.Image(54)) << "the no-card picture";
        EXPECT_TRUE(faces.RotatedImage(53));
    }
    for (size_t i = 0; i < info->backs.size(); ++i) {
        vlmCardBacks backs;
        ASSERT_TRUE(backs.Load(kData + "/" + s.file, static_cast<int>(i), &failure))
            << failure.Text();
        EXPECT_GE(backs.Cells(), 8);
    }
    for (size_t i = 0; i < info->symbols.size(); ++i) {
        vlmCardSymbols symbols;
        ASSERT_TRUE(symbols.Load(kData + "/" + s.file, static_cast<int>(i), &failure))
            << failure.Text();
        EXPECT_GE(symbols.Cells(), 16);
    }
}

TEST_P(ShippedThroughReader, LoadsForStandardAndCustomSizes) {
    const Shipped s = GetParam();
    vlmCardSetList list;
    list.Scan(kData);
    vlmCardChoice choice;
    choice.cardset = choice.backs = choice.symbols = s.file;
    list.Select(choice);
    ASSERT_EQ(list.Entry(list.faces)->path, s.file);
    const vlmCardSize sizes[] = {{150, 200}, {120, 160}, {90, 120}, {71, 96},
                                 {53, 72},   {100, 140}, {300, 400}};
    for (vlmCardSize wanted : sizes) {
        vlmLoadedCards cards;
        ASSERT_TRUE(cards.LoadCards(list, choice, wanted)) << wanted.width << "x" << wanted.height;
        EXPECT_EQ(choice.cardset, s.file) << "no fall-back to another set";
        EXPECT_EQ(cards.faces.Size(), wanted);
        EXPECT_EQ(cards.backs.Size(), wanted);
        EXPECT_EQ(cards.symbols.Size(), wanted);
        const clImage* king = cards.faces.Image(51);
        ASSERT_TRUE(king);
        EXPECT_LT(king->Pixel(0, king->Height() - 1)[3], 40)
            << "corner stays clear after resampling";
        EXPECT_EQ(king->Pixel(wanted.width / 2, wanted.height / 2)[3], 255);
    }
}

INSTANTIATE_TEST_SUITE_P(Files, ShippedThroughReader,
                         testing::Values(Shipped{"quillon.cards", "Quillon Standard"},
                                         Shipped{"largeprint.cards", "Quillon Large Print"}));

TEST(ShippedPicturesThroughReader, InterfacePicturesAndBackgroundsLoad) {
    for (const char* name :
         {"quillon.iface", "splash.iface", "about.iface", "help.iface", "quick.iface",
          "quillon.png", "images/blue-felt.png", "images/red-felt.png", "images/slate.png",
          "images/linen.png", "images/oak.jpg", "images/walnut.jpg"}) {
        clImage image;
        std::string message;
        EXPECT_TRUE(image.LoadFile(kData + "/" + name, &message)) << name << ": " << message;
    }
    // The key labels are cut from the interface picture at (0, 120).
    clImage sheet;
    ASSERT_TRUE(sheet.LoadFile(kData + "/quillon.iface"));
    EXPECT_GE(sheet.Width(), 912);
    EXPECT_GE(sheet.Height(), 144);
    EXPECT_EQ(sheet.Pixel(12, 132)[3], 255) << "the middle of the 0 key is opaque";
}

} // namespace
