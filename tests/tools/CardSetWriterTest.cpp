// The card-set writer's bytes, read back by the tests' own reading of the
// format rather than by the program's reader.
#include "ChunkReader.h"
#include "presentation/clChunk.h"
#include "presentation/vlmCardSetWriter.h"

#include <gtest/gtest.h>

using art_test::U16;
using art_test::U32;

namespace {

// Each byte encodes the pixel's place: blue is x, green is y, red is x + 10 y and alpha is 200 +
// x. A picture whose axes were swapped or whose rows were turned over would therefore show wrong
// numbers. Alpha stays in a byte up to x = 55, far more than the 16 columns used here.
clImage Numbered(int w, int h) {
    clImage p;
    // An EXPECT, because GoogleTest's ASSERT macros need a function that returns void.
    EXPECT_TRUE(p.Create(w, h));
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

std::string Text(const std::vector<uint8_t>& bytes) {
    return {bytes.begin(), bytes.end()};
}

TEST(CardSetWriter, OuterHeaderAndChunksFollowTheFileLayout) {
    vlmCardSetWriter writer;
    writer.AddVersion(1, 2);
    writer.AddDescription("sets\\Test Design");
    writer.AddLevel(7);
    writer.AddType(1);
    // The picture fits the grid exactly: 56 cells at 8 to a row make 7 rows, so cells of 2 x 3
    // need 16 x 21 pixels.
    ASSERT_TRUE(writer.AddVariant(vlmChunkType::faces, 2, 3, vlmCardSetWriter::Grid(56, 8, 2, 3),
                                  Numbered(16, 21)));
    const std::string bytes = Text(writer.Bytes());

    // Type codes are stored as little-endian numbers: LKSD reads "DSKL" on disk.
    ASSERT_GE(bytes.size(), 8u);
    EXPECT_EQ(bytes.substr(0, 4), "DSKL");
    // The size field leaves out its own eight-byte header.
    EXPECT_EQ(U32(bytes, 4), bytes.size() - 8);

    auto chunks = art_test::ReadChunks(bytes);
    ASSERT_TRUE(chunks);
    ASSERT_EQ(chunks->size(), 5u);
    EXPECT_EQ(bytes.substr(8, 4), "SREV");
    EXPECT_EQ((*chunks)[0].type, vlmChunkType::version);
    // The explicit length keeps the zero bytes, which would otherwise end the string at the first
    // one. The payload is 1 and 2 as 16-bit little-endian numbers.
    EXPECT_EQ((*chunks)[0].payload, std::string("\x01\x00\x02\x00", 4));
    EXPECT_EQ((*chunks)[1].type, vlmChunkType::description);
    // Sixteen characters and the closing zero, which is stored and counted.
    EXPECT_EQ((*chunks)[1].payload, std::string("sets\\Test Design\0", 17));
    EXPECT_EQ((*chunks)[2].type, vlmChunkType::level);
    EXPECT_EQ(U32((*chunks)[2].payload, 0), 7u);
    EXPECT_EQ((*chunks)[3].type, vlmChunkType::type);
    EXPECT_EQ(U32((*chunks)[3].payload, 0), 1u);
    EXPECT_EQ((*chunks)[4].type, vlmChunkType::faces);

    auto v = art_test::ReadVariant((*chunks)[4].payload);
    ASSERT_TRUE(v);
    EXPECT_EQ(v->cells, 56u);
    EXPECT_EQ(v->width, 2u);
    EXPECT_EQ(v->height, 3u);
    EXPECT_EQ(v->positions[9], std::make_pair(2, 3)); // second row, second column
    EXPECT_EQ(v->picture.width, 16);
    EXPECT_EQ(v->picture.height, 21);
    EXPECT_EQ(v->picture.At(3, 2)[2], 23); // red = x + 10 y, the top row first
    EXPECT_EQ(v->picture.At(3, 2)[3], 203);
}

TEST(CardSetWriter, BitmapRowsAreStoredBottomUp) {
    vlmCardSetWriter writer;
    ASSERT_TRUE(writer.AddVariant(vlmChunkType::backs, 3, 2, {{0, 0}}, Numbered(3, 2)));
    auto chunks = art_test::ReadChunks(Text(writer.Bytes()));
    ASSERT_TRUE(chunks);
    // Skips the three 32-bit counts (12 bytes) and the single cell position (8 bytes); what is
    // left is the BMP file.
    const std::string bmp = (*chunks)[0].payload.substr(12 + 8);
    ASSERT_EQ(bmp.size(), 54u + 3 * 2 * 4);
    EXPECT_EQ(bmp.substr(0, 2), "BM");
    EXPECT_EQ(U32(bmp, 2), bmp.size());
    EXPECT_EQ(U32(bmp, 10), 54u); // pixels follow the two headers: no palette
    EXPECT_EQ(U32(bmp, 22), 2u);  // positive height: bottom-up
    EXPECT_EQ(U16(bmp, 26), 1u);
    EXPECT_EQ(U16(bmp, 28), 32u);
    // The first stored row is the picture's bottom row (y = 1).
    const unsigned char* first = reinterpret_cast<const unsigned char*>(bmp.data()) + 54;
    EXPECT_EQ(first[1], 1);   // green = y
    EXPECT_EQ(first[2], 10);  // red
    EXPECT_EQ(first[3], 200); // alpha
    // A row is 3 pixels of 4 bytes, so the second stored row starts 12 bytes on and holds y = 0,
    // the top of the picture.
    EXPECT_EQ(first[12 + 1], 0);
}

// Each case spoils one thing in an otherwise acceptable variant, so a refusal can be traced to its
// cause.
TEST(CardSetWriter, RefusesVariantsTheReaderWouldReject) {
    struct Case {
        const char* what;
        uint32_t kind;
        int width, height;
        std::vector<std::pair<int, int>> positions;
        int bits;
    };
    auto grid = [](int cells) { return vlmCardSetWriter::Grid(cells, 8, 2, 3); };
    auto outside = grid(56);
    // A cell 2 wide placed at x = 15 would end at 17, past the picture's 16 columns.
    outside[3] = {15, 0};
    const Case cases[] = {
        {"55 face cells", vlmChunkType::faces, 2, 3, grid(55), 32},
        {"zero width", vlmChunkType::faces, 0, 3, grid(56), 32},
        {"cell past the edge", vlmChunkType::faces, 2, 3, outside, 32},
        {"no back cells", vlmChunkType::backs, 2, 3, {}, 32},
        {"16-bit", vlmChunkType::backs, 2, 3, grid(1), 16},
    };
    for (const Case& c : cases) {
        vlmCardSetWriter writer;
        EXPECT_FALSE(
            writer.AddVariant(c.kind, c.width, c.height, c.positions, Numbered(16, 21), c.bits))
            << c.what;
        // Eight bytes are the outer header alone, so a refused variant must leave no part of
        // itself behind.
        EXPECT_EQ(writer.Bytes().size(), 8u) << c.what << ": nothing added";
    }
    vlmCardSetWriter writer;
    // The counterpart of the 16-bit case: the same single cell and picture are accepted when the
    // depth is left at its default.
    EXPECT_TRUE(writer.AddVariant(vlmChunkType::backs, 2, 3, grid(1), Numbered(16, 21)));
}

} // namespace
