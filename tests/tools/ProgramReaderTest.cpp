// The shipped card sets and pictures read through the program's own readers,
// at every size the program asks for.

#include "lib/clImage.h"
#include "presentation/vlmCardSetList.h"
#include "presentation/vlmCardSetWriter.h"
#include "presentation/vlmLoadedCards.h"
#include "tools/common/CardMeasure.h"

#include <algorithm>
#include <cstdio>
#include <gtest/gtest.h>
#include <type_traits>

namespace {

const std::string kData = QUILLON_BUILD_DATA;

// The file name is relative to kData, and the description must match the text stored in the file.
struct Shipped {
    const char* file;
    const char* description;
};

class ShippedThroughReader : public testing::TestWithParam<Shipped> {};

// Goes through the variants that ReadInfo lists and loads each one. The position in the listed
// sizes is also the variant number passed to Load, so the listing and the loading must agree on
// order.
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
        // Catches a listing and a loader that number the variants differently: the loaded cells
        // must have the size listed under the same index.
        EXPECT_EQ(faces.Size(), info->faces[i]);
        const clImage* ace = faces.Image(0);
        // Image returns a pointer, so it is checked before the pixels are read through it.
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

// Goes the way of a player's choice: scan the folder, select a set, then load all three kinds of
// card at one wanted size.
TEST_P(ShippedThroughReader, LoadsForStandardAndCustomSizes) {
    const Shipped s = GetParam();
    vlmCardSetList list;
    list.Scan(kData);
    vlmCardChoice choice;
    choice.cardset = choice.backs = choice.symbols = s.file;
    list.Select(choice);
    // Settles that the selection landed on the file under test before any size is tried.
    ASSERT_EQ(list.Entry(list.faces)->path, s.file);
    // The first five sizes are ones that ShippedArtTest demands as stored variants. 100 x 140 and
    // 300 x 400 are not among them and stand for custom sizes.
    const vlmCardSize sizes[] = {{150, 200}, {120, 160}, {90, 120}, {71, 96},
                                 {53, 72},   {100, 140}, {300, 400}};
    for (vlmCardSize wanted : sizes) {
        vlmLoadedCards cards;
        ASSERT_TRUE(cards.LoadCards(list, choice, wanted)) << wanted.width << "x" << wanted.height;
        // The size checks below could pass with the cards of another set, so the chosen name is
        // compared as well.
        EXPECT_EQ(choice.cardset, s.file) << "no fall-back to another set";
        EXPECT_EQ(cards.faces.Size(), wanted);
        EXPECT_EQ(cards.backs.Size(), wanted);
        EXPECT_EQ(cards.symbols.Size(), wanted);
        const clImage* king = cards.faces.Image(51);
        ASSERT_TRUE(king);
        // The limit is 40 and not 0 because resampling can blend a little of the neighbouring card
        // into the corner pixel.
        EXPECT_LT(king->Pixel(0, king->Height() - 1)[3], 40)
            << "corner stays clear after resampling";
        EXPECT_EQ(king->Pixel(wanted.width / 2, wanted.height / 2)[3], 255);
    }
}

INSTANTIATE_TEST_SUITE_P(Files, ShippedThroughReader,
                         testing::Values(Shipped{"quillon.cards", "Quillon Standard"},
                                         Shipped{"largeprint.cards", "Quillon Large Print"},
                                         Shipped{"fourcolour.cards", "Quillon Four Colour"}));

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
    // The label strip is 912 x 24 and starts at y = 120, so the sheet must reach 120 + 24 = 144
    // rows.
    EXPECT_GE(sheet.Width(), 912);
    EXPECT_GE(sheet.Height(), 144);
    // Twelve pixels in from the left and twelve below the strip's top at 120, halfway down its 24
    // rows.
    EXPECT_EQ(sheet.Pixel(12, 132)[3], 255) << "the middle of the 0 key is opaque";
}

} // namespace

namespace {

// The variant of `file` whose cells are w x h, loaded through the program's reader.
template <class Cells> bool LoadSize(Cells& cells, const std::string& file, int w, int h) {
    // Looks the size up first, since Load takes a variant number and not a size. Returns false
    // when the file cannot be read or has no variant of exactly w x h; nothing is resampled to
    // fit.
    auto info = ReadInfo(kData + "/" + file);
    if (!info) return false;
    // Anything other than vlmCardSet is looked up among the symbols, so a call with vlmCardBacks
    // would search the wrong list. Add a branch here before using it for backs.
    const auto& sizes = std::is_same_v<Cells, vlmCardSet> ? info->faces : info->symbols;
    for (size_t i = 0; i < sizes.size(); ++i)
        if (sizes[i] == vlmCardSize{w, h})
            return cells.Load(kData + "/" + file, static_cast<int>(i));
    return false;
}

class ShippedMeasures : public testing::TestWithParam<const char*> {};

// Measures the drawn cards themselves, so a change to the art that crowds or shrinks the figures
// fails here at the size where it happens.
TEST_P(ShippedMeasures, IndicesKeepTheirMarginAndPipsStayLarge) {
    for (auto [w, h] : {std::pair{71, 96}, {53, 72}, {90, 120}, {150, 200}}) {
        vlmCardSet faces;
        ASSERT_TRUE(LoadSize(faces, GetParam(), w, h)) << w << "x" << h;
        for (int face = 0; face < 52; ++face) {
            const quillon::art::IndexMeasure index = quillon::art::MeasureIndex(*faces.Image(face));
            ASSERT_TRUE(index.found) << "face " << face << " at " << w;
            // The smaller of the two margins counts, and the limit is two whole pixels at every
            // size, not a share of the width.
            EXPECT_GE(std::min(index.marginX, index.marginY), 2) << "face " << face << " at " << w;
        }
        // The large-print set is held to the index margins above but not to these pip measures.
        if (std::string(GetParam()) != "largeprint.cards") {
            // A seven's pips fill about a sixth of the card's height, as a
            // printed deck's do, and its pip columns stand well apart.
            const quillon::art::PipMeasure seven = quillon::art::MeasurePips(*faces.Image(26 + 6));
            EXPECT_EQ(seven.count, 7) << w;
            // On a 71 x 96 card this asks for a pip height of at least 15.36 pixels, and the next
            // check for a column span of at least 28.4.
            EXPECT_GE(seven.height, h * 0.16) << w;
            EXPECT_GE(seven.columnSpan, w * 0.4) << w;
        }
    }
}

TEST_P(ShippedMeasures, SymbolsStandOutFromAnyPlainTable) {
    for (auto [w, h] : {std::pair{71, 96}, {53, 72}}) {
        vlmCardSymbols symbols;
        ASSERT_TRUE(LoadSize(symbols, GetParam(), w, h));
        // Three full-strength primaries, white, black and a middle grey. A symbol in a single flat
        // colour could vanish on one of them, so each cell is measured against all six.
        for (uint32_t colour :
             {0xFF0000FFu, 0xFF00FF00u, 0xFFFF0000u, 0xFFFFFFFFu, 0xFF000000u, 0xFF808080u}) {
            clImage table;
            ASSERT_TRUE(table.Create(w, h));
            table.Fill(colour);
            for (int cell = 0; cell <= 15; ++cell) {
                const quillon::art::SymbolContrast c =
                    quillon::art::MeasureSymbol(*symbols.Image(cell), table);
                // std::hex comes after the cell number, so the cell prints in decimal and only the
                // colour in hexadecimal.
                EXPECT_GE(c.frame, 3.0) << "cell " << cell << " on " << std::hex << colour;
                // Cell 2 has to show its frame only; the other fifteen must show their glyph too.
                if (cell != 2) {
                    EXPECT_GE(c.glyph, 3.0) << "cell " << cell << " on " << std::hex << colour;
                }
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Files, ShippedMeasures,
                         testing::Values("quillon.cards", "largeprint.cards", "fourcolour.cards"));

} // namespace

namespace {

// The shipped faces stay 32-bit pictures with their own alpha. The format's
// other way, 24-bit faces outlined by the mask (TYPE 0), is read correctly
// by the program; what it cannot carry is the soft edge of the rounded
// corners, which is why the sets keep their alpha. A 24-bit copy of the
// shipped faces read back as TYPE 0 draws every pixel inside and outside the
// card exactly as the original, and differs only where the original's alpha
// is partial, along the corners.
TEST(ShippedFacesAsType0, TheMaskReproducesEveryPixelButTheSoftCornerEdges) {
    for (auto [w, h] : {std::pair{71, 96}, {53, 72}}) {
        vlmCardSet original;
        ASSERT_TRUE(LoadSize(original, "quillon.cards", w, h));
        // Fourteen cells to a row give four rows, which is the 14 w x 4 h sheet made below. Cell 0
        // is for the mask and cells 1 to 55 are for the faces.
        const auto positions = vlmCardSetWriter::Grid(56, 14, w, h);
        clImage sheet;
        ASSERT_TRUE(sheet.Create(14 * w, 4 * h));
        // The mask: white where the card is, black outside it.
        clImage mask = original.Mask().Clone();
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                std::uint8_t* p = mask.Pixel(x, y);
                // A 24-bit mask can only say inside or outside, so partial alpha is rounded at the
                // half: 127 becomes black and 128 white.
                p[0] = p[1] = p[2] = p[3] >= 128 ? 255 : 0;
            }
        sheet.Copy(mask, positions[0].first, positions[0].second);
        // Face n goes to cell n + 1, behind the mask. Without the shift every face would be read
        // back as its neighbour.
        for (int face = 0; face < 55; ++face)
            sheet.Copy(*original.Image(face), positions[face + 1].first,
                       positions[face + 1].second);
        vlmCardSetWriter writer;
        // Type 0 tells the reader to take the outline from the mask cell, as the 24-bit picture
        // written next has no alpha of its own.
        writer.AddType(0);
        ASSERT_TRUE(writer.AddVariant(vlmChunkType::faces, w, h, positions, sheet, 24));
        const std::string path = testing::TempDir() + "type0-faces.cards";
        ASSERT_TRUE(writer.Save(path));

        vlmCardSet type0;
        // The file holds a single variant, so its number is 0.
        ASSERT_TRUE(type0.Load(path, 0));
        int soft = 0;
        for (int face = 0; face < 55; ++face) {
            const clImage& a = *original.Image(face);
            const clImage& b = *type0.Image(face);
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x) {
                    const std::uint8_t *p = a.Pixel(x, y), *q = b.Pixel(x, y);
                    // Inside the card all four bytes must match, alpha included, so the mask may
                    // not eat into the face.
                    if (p[3] == 255) {
                        ASSERT_TRUE(std::equal(p, p + 4, q)) << face << " at " << x << "," << y;
                    } else if (p[3] == 0) {
                        // Only alpha is compared outside the card, because the colour under a
                        // fully transparent pixel is not seen.
                        ASSERT_EQ(q[3], 0) << face << " at " << x << "," << y;
                    } else {
                        // Partly transparent pixels are not compared with the copy, only counted
                        // and held to the corners. On a 71 x 96 card a corner is 8 columns by 12
                        // rows, so x must be below 8 or at least 63.
                        ++soft;
                        // Only the rounded corners carry a soft edge.
                        const bool corner =
                            (x < w / 8 || x >= w - w / 8) && (y < h / 8 || y >= h - h / 8);
                        EXPECT_TRUE(corner) << face << " at " << x << "," << y;
                    }
                }
        }
        // Without any soft pixels the corner check above would never run and the test would prove
        // nothing about the edges.
        EXPECT_GT(soft, 0) << "the shipped corners are antialiased";
        std::remove(path.c_str());
    }
}

} // namespace
