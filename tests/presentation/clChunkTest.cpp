// The chunk package reader and the card-set info read from it.
#include "presentation/clChunk.h"

#include "CardFiles.h"
#include "lib/clLittleEndian.h"
#include "presentation/vlmCardSet.h"

#include <gtest/gtest.h>

namespace {

using namespace cardtest;

// Builds one chunk: type and payload size as little-endian 32-bit numbers, then the payload. A
// negative declared size means the true one; any other value is written as it is, so a test can
// make the header disagree with the data. Chunk(kJunk, {7}) is nine bytes long.
Bytes Chunk(uint32_t type, const Bytes& payload, int64_t declared = -1) {
    Bytes out;
    clPutLE32(out, type);
    clPutLE32(out, declared < 0 ? static_cast<uint32_t>(payload.size())
                                : static_cast<uint32_t>(declared));
    out.insert(out.end(), payload.begin(), payload.end());
    return out;
}

// Wraps the chunks in an outer chunk of the package type. outerSize works like declared above and
// changes only the size field, not the bytes that follow.
Bytes Package(const std::vector<Bytes>& chunks, int64_t outerSize = -1) {
    Bytes body;
    for (const auto& c : chunks) body.insert(body.end(), c.begin(), c.end());
    Bytes out;
    clPutLE32(out, vlmChunkType::package);
    clPutLE32(out, outerSize < 0 ? static_cast<uint32_t>(body.size())
                                 : static_cast<uint32_t>(outerSize));
    out.insert(out.end(), body.begin(), body.end());
    return out;
}

constexpr uint32_t kJunk = 0x4A554E4B;

TEST(clChunk, ListsChunksInFileOrderWithinTheOuterPayload) {
    Bytes three = Package({Chunk(vlmChunkType::faces, {1, 2, 3}), Chunk(kJunk, {9}),
                           Chunk(vlmChunkType::faces, {4})});
    Bytes tail = three;
    tail.resize(tail.size() - 1 - 4); // the last chunk's header loses its size field
    Bytes longPayload = Package({Chunk(kJunk, {7}), Chunk(vlmChunkType::faces, {1, 2}, 1000)});
    // Each chunk takes 8 + 1 = 9 bytes, so an outer size of 9 ends exactly after the first.
    Bytes shortOuter =
        Package({Chunk(vlmChunkType::faces, {1}), Chunk(vlmChunkType::faces, {2})}, 9);

    struct Case {
        const char* what;
        Bytes bytes;
        size_t chunks;
        size_t faces;
    } cases[] = {
        {"three chunks", three, 3, 2},
        {"truncated chunk header ends the scan", tail, 2, 1},
        {"payload past the end of the file", longPayload, 2, 1},
        {"outer size shorter than the file", shortOuter, 1, 1},
        {"outer size longer than the file", Package({Chunk(kJunk, {})}, 1 << 30), 1, 0},
        {"empty package", Package({}), 0, 0},
    };
    for (const auto& c : cases) {
        clChunk file;
        ASSERT_TRUE(file.OpenMemory(c.bytes)) << c.what;
        EXPECT_EQ(file.Entries().size(), c.chunks) << c.what;
        EXPECT_EQ(file.Count(vlmChunkType::faces), c.faces) << c.what;
        // Indexes start at 0 within one type, so the count itself is the first index that finds
        // nothing.
        EXPECT_EQ(file.Locate(vlmChunkType::faces, c.faces), nullptr) << c.what;
    }

    clChunk file;
    ASSERT_TRUE(file.OpenMemory(three));
    // Index 1 counts face chunks only and skips the junk chunk between them, which leads to the
    // payload {4}.
    const clChunk::Entry* second = file.Locate(vlmChunkType::faces, 1);
    ASSERT_NE(second, nullptr);
    uint8_t byte = 0;
    EXPECT_TRUE(file.Read(*second, 0, &byte, 1));
    EXPECT_EQ(byte, 4);
    EXPECT_FALSE(file.Read(*second, 1, &byte, 1)) << "past the chunk";

    ASSERT_TRUE(file.OpenMemory(longPayload));
    const clChunk::Entry* cut = file.Locate(vlmChunkType::faces, 0);
    ASSERT_NE(cut, nullptr);
    // The entry declares 1000 bytes but the file holds two. It is still listed, yet a four-byte
    // number does not fit, and ReadRest fails instead of returning the short remainder.
    EXPECT_EQ(file.Available(*cut), 2u);
    uint32_t number;
    EXPECT_FALSE(file.ReadNumber(*cut, 0, number));
    EXPECT_FALSE(file.ReadRest(*cut, 0).has_value());
}

TEST(clChunk, RefusesWhatIsNotAPackage) {
    Bytes wrongType = Package({});
    wrongType[0] = 'X';
    // Seven bytes is one short of the outer header, four for the type and four for the size.
    for (const auto& [what, bytes] :
         {std::pair{"wrong outer type", wrongType}, std::pair{"seven bytes", Bytes(7, 0)},
          std::pair{"empty", Bytes{}}}) {
        clChunk file;
        EXPECT_FALSE(file.OpenMemory(bytes)) << what;
        EXPECT_FALSE(file.IsOpen()) << what;
    }
    clChunk file;
    EXPECT_FALSE(file.Open("/nonexistent/quillon.cards"));
    EXPECT_FALSE(file.Open("/tmp"));
}

class vlmCardSetInfoTest : public Folder {};

TEST_F(vlmCardSetInfoTest, ReadsDescriptionLevelAndSizesWithoutDecodingPictures) {
    vlmCardSetWriter w;
    w.AddVersion(2, 1);
    w.AddDescription("sets\\Blue Design");
    w.AddLevel(3);
    AddGrid(w, vlmChunkType::faces, 56, 71, 96);
    AddGrid(w, vlmChunkType::backs, 2, 71, 96);
    // A variant whose picture is not a picture at all: info never looks at it.
    w.AddChunk(vlmChunkType::faces, {56, 0, 0, 0, 90, 0, 0, 0, 120, 0, 0, 0, 'n', 'o'});
    AddGrid(w, vlmChunkType::symbols, 5, 71, 96);
    auto info = ReadInfo(Write("blue.cards", w));
    ASSERT_TRUE(info);
    // Only the part after the backslash is kept.
    EXPECT_EQ(info->description, "Blue Design");
    EXPECT_EQ(info->level, 3);
    // The 90 x 120 entry comes from the chunk without a picture: its first twelve bytes, read as
    // cell count, width and height, are enough.
    EXPECT_EQ(info->faces, (std::vector<vlmCardSize>{{71, 96}, {90, 120}}));
    EXPECT_EQ(info->backs, (std::vector<vlmCardSize>{{71, 96}}));
    EXPECT_EQ(info->symbols, (std::vector<vlmCardSize>{{71, 96}}));

    // Without the optional chunks the file name stands in for the description, the level is 0 and
    // the size lists stay empty.
    vlmCardSetWriter facesOnly;
    AddGrid(facesOnly, vlmChunkType::faces, 56, 4, 4);
    info = ReadInfo(Write("only.cards", facesOnly));
    ASSERT_TRUE(info);
    EXPECT_EQ(info->description, "only.cards");
    EXPECT_EQ(info->level, 0);
    EXPECT_EQ(info->faces.size(), 1u);
    EXPECT_TRUE(info->backs.empty());
    EXPECT_TRUE(info->symbols.empty());
}

TEST_F(vlmCardSetInfoTest, UnreadableFieldsNameTheFailingStep) {
    // Each file breaks off inside a field. The CARD case holds a count of 56 and a width of 8 but
    // no height; the SYMB case has one byte of the height's four.
    struct Case {
        const char* what;
        Bytes bytes;
        const char* failure;
    } cases[] = {
        {"DESC cut short", Package({Chunk(vlmChunkType::description, {'a', 0}, 50)}),
         "clFile::AllocChunk"},
        {"LEVL of two bytes", Package({Chunk(vlmChunkType::level, {1, 0})}), "clChunk::ReadNumber"},
        {"CARD of eight bytes", Package({Chunk(vlmChunkType::faces, {56, 0, 0, 0, 8, 0, 0, 0})}),
         "clChunk::ReadNumber"},
        {"SYMB without a height",
         Package({Chunk(vlmChunkType::symbols, {1, 0, 0, 0, 8, 0, 0, 0, 9})}),
         "clChunk::ReadNumber"},
        {"not a package", Bytes{'B', 'M', 0, 0, 0, 0, 0, 0}, ""},
    };
    for (const auto& c : cases) {
        // The starting value shows that ReadInfo sets the operation itself, even in the last case,
        // where it must come back empty.
        clFailure failure{"unset", ""};
        std::string path = Write("bad.cards", c.bytes);
        EXPECT_FALSE(ReadInfo(path, &failure)) << c.what;
        EXPECT_EQ(failure.operation, c.failure) << c.what;
        // rfind with position 0 can match only at the start, so the message must begin with the
        // path.
        EXPECT_EQ(failure.message.rfind(path + ": ", 0), 0u) << failure.message;
    }
}

} // namespace
