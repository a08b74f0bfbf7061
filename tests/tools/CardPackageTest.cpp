/*
 * Checks the card package writer by reading its bytes back. Small pictures whose pixels encode
 * their own coordinates are packed as card variants, and the chunk readers from ChunkReader.h take
 * the result apart again. The same pictures show whether the bitmap encoder and Blit put each
 * pixel where it belongs. Variants with too few cells, no width or a cell beyond the picture must
 * be refused when they are added, before any bytes are made.
 */
#include "tools/cards/CardPackage.h"

#include <gtest/gtest.h>
#include <stdexcept>

#include "ChunkReader.h"

using namespace quillon::art;
using art_test::U16;
using art_test::U32;

namespace {

// Each pixel tells where it came from: (2, 1) holds 2, 1, 12, 202. Alpha starts at 200, so a
// copied pixel cannot be mistaken for an untouched one with alpha 0. The values are cut to a byte,
// so sizes must stay small for them to be distinct.
Picture Numbered(int w, int h) {
    Picture p(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            std::uint8_t* px = p.Pixel(x, y);
            px[0] = static_cast<std::uint8_t>(x);
            px[1] = static_cast<std::uint8_t>(y);
            px[2] = static_cast<std::uint8_t>(x + 10 * y);
            px[3] = static_cast<std::uint8_t>(200 + x);
        }
    return p;
}

// Lays the cells out eight to a row and rounds the rows up: 56 cells of 2 by 3 give a picture of
// 16 by 21. 55 cells give the same picture, so only the cell count differs.
Variant Faces(int cells, int w, int h) {
    Variant v;
    v.kind = VariantKind::Faces;
    v.cellWidth = w;
    v.cellHeight = h;
    v.positions = GridPositions(cells, 8, w, h);
    v.picture = Numbered(8 * w, (cells + 7) / 8 * h);
    return v;
}

TEST(CardPackage, OuterHeaderAndChunksFollowTheFileLayout) {
    CardPackage package;
    package.AddVersion(1, 2);
    package.AddDescription("sets\\Test Design");
    package.AddLevel(7);
    package.AddType(1);
    package.AddVariant(Faces(56, 2, 3));
    const std::string bytes = package.Bytes();

    // Type codes are stored as little-endian numbers: LKSD reads "DSKL" on disk.
    ASSERT_GE(bytes.size(), 8u);
    EXPECT_EQ(bytes.substr(0, 4), "DSKL");
    // The size field leaves out itself and the type code before it, 4 bytes each.
    EXPECT_EQ(U32(bytes, 4), bytes.size() - 8);

    auto chunks = art_test::ReadChunks(bytes);
    ASSERT_TRUE(chunks);
    ASSERT_EQ(chunks->size(), 5u);
    EXPECT_EQ(bytes.substr(8, 4), "SREV");
    EXPECT_EQ((*chunks)[0].type, 0x56455253u);
    // Two 16-bit numbers, low byte first. The length is given because the text holds zero bytes,
    // which would otherwise end it after the first character.
    EXPECT_EQ((*chunks)[0].payload, std::string("\x01\x00\x02\x00", 4));
    EXPECT_EQ((*chunks)[1].type, 0x44455343u);
    // 16 characters and the closing zero, which is part of the payload.
    EXPECT_EQ((*chunks)[1].payload, std::string("sets\\Test Design\0", 17));
    EXPECT_EQ((*chunks)[2].type, 0x4C45564Cu);
    EXPECT_EQ(U32((*chunks)[2].payload, 0), 7u);
    EXPECT_EQ((*chunks)[3].type, 0x54595045u);
    EXPECT_EQ(U32((*chunks)[3].payload, 0), 1u);
    EXPECT_EQ((*chunks)[4].type, 0x43415244u);

    auto v = art_test::ReadVariant((*chunks)[4].payload);
    ASSERT_TRUE(v);
    EXPECT_EQ(v->cells, 56u);
    EXPECT_EQ(v->width, 2u);
    EXPECT_EQ(v->height, 3u);
    EXPECT_EQ(v->positions[9], std::make_pair(2, 3)); // second row, second column
    EXPECT_EQ(v->picture.width, 16);
    EXPECT_EQ(v->picture.height, 21);
}

TEST(CardPackage, BitmapRowsAreStoredBottomUpWithAlpha) {
    const Picture p = Numbered(3, 2);
    const std::string bmp = EncodeBmp32(p);
    // Headers of 14 and 40 bytes, then 24 bytes of pixels; rows of 4-byte pixels need no padding.
    ASSERT_EQ(bmp.size(), 54u + 3 * 2 * 4);
    EXPECT_EQ(bmp.substr(0, 2), "BM");
    EXPECT_EQ(U32(bmp, 2), bmp.size());
    EXPECT_EQ(U32(bmp, 10), 54u); // pixels follow the two headers: no palette
    EXPECT_EQ(U32(bmp, 18), 3u);
    EXPECT_EQ(U32(bmp, 22), 2u); // positive height: bottom-up
    EXPECT_EQ(U16(bmp, 26), 1u);
    EXPECT_EQ(U16(bmp, 28), 32u);
    EXPECT_EQ(U32(bmp, 30), 0u);
    // The first stored row is the picture's bottom row (y = 1).
    const unsigned char* first = reinterpret_cast<const unsigned char*>(bmp.data()) + 54;
    EXPECT_EQ(first[0], 0);        // blue = x
    EXPECT_EQ(first[1], 1);        // green = y
    EXPECT_EQ(first[2], 10);       // red
    EXPECT_EQ(first[3], 200);      // alpha
    // A row is 3 pixels of 4 bytes, so 12 leads to the next row and 4 more to its second pixel,
    // whose alpha is 200 + 1.
    EXPECT_EQ(first[12 + 1], 0);   // second stored row is y = 0
    EXPECT_EQ(first[12 + 4 + 3], 201);
}

TEST(CardPackage, RefusesVariantsTheReadersWouldReject) {
    struct Case {
        const char* what;
        Variant variant;
    };
    Variant tooFew = Faces(55, 2, 3);
    Variant empty = Faces(56, 2, 3);
    empty.cellWidth = 0;
    Variant outside = Faces(56, 2, 3);
    // The cell is 2 wide, so from x = 15 it would end at 17 in a picture 16 wide.
    outside.positions[3] = {15, 0};
    Variant noBacks;
    noBacks.kind = VariantKind::Backs;
    noBacks.cellWidth = noBacks.cellHeight = 1;
    noBacks.picture = Picture(1, 1);
    for (const Case& c : {Case{"55 face cells", tooFew}, Case{"zero width", empty},
                          Case{"cell past the edge", outside}, Case{"no back cells", noBacks}}) {
        CardPackage package;
        EXPECT_THROW(package.AddVariant(c.variant), std::invalid_argument) << c.what;
    }
    // The same variant with one position is accepted, which shows that the missing cell alone
    // caused the refusal above.
    Variant oneBack = noBacks;
    oneBack.positions = {{0, 0}};
    CardPackage package;
    EXPECT_NO_THROW(package.AddVariant(oneBack));
}

TEST(CardPackage, BlitPlacesCellsInTheSheet) {
    Picture sheet(4, 4);
    Blit(sheet, Numbered(2, 2), 2, 1);
    EXPECT_EQ(sheet.Pixel(2, 1)[3], 200);
    // Sheet pixel (3, 2) comes from source pixel (1, 1), whose third byte is 1 + 10 * 1.
    EXPECT_EQ(sheet.Pixel(3, 2)[2], 11);
    EXPECT_EQ(sheet.Pixel(1, 1)[3], 0);
    // Two columns from x = 3 would reach 5 in a sheet 4 wide; Blit throws instead of clipping.
    EXPECT_THROW(Blit(sheet, Numbered(2, 2), 3, 0), std::invalid_argument);
}

} // namespace
