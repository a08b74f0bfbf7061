/*
 * Takes a card-set file apart from the outside in, working on strings held in memory. ReadChunks
 * splits the package into typed payloads, ReadVariant reads the counts and cell positions from one
 * such payload, and ReadBmp32 decodes the picture that fills the rest of it. Sizes must add up
 * exactly at the package and bitmap levels, and a mismatch gives an empty optional. U32 and U16
 * receive no length to check against, so the caller must know that the bytes exist.
 */
#include "ChunkReader.h"

#include "lib/clLittleEndian.h"
#include "presentation/clChunk.h"

namespace art_test {

std::uint32_t U32(const std::string& b, size_t at) {
    return clGetLE32(b.data() + at);
}

std::uint16_t U16(const std::string& b, size_t at) {
    return clGetLE16(b.data() + at);
}

std::optional<std::vector<Chunk>> ReadChunks(const std::string& file) {
    if (file.size() < 8 || U32(file, 0) != vlmChunkType::package) return std::nullopt;
    const size_t end = 8 + static_cast<size_t>(U32(file, 4));
    if (end != file.size()) return std::nullopt;
    std::vector<Chunk> chunks;
    size_t at = 8;
    // Chunks follow each other without padding: a 17-byte payload puts the next header 25 bytes
    // after its own.
    while (at + 8 <= end) {
        const size_t size = U32(file, at + 4);
        if (at + 8 + size > end) return std::nullopt;
        chunks.push_back({U32(file, at), file.substr(at + 8, size)});
        at += 8 + size;
    }
    // One to seven bytes left over cannot hold a header; they end the loop and are refused here.
    if (at != end) return std::nullopt;
    return chunks;
}

std::optional<Bitmap> ReadBmp32(const std::string& bmp) {
    if (bmp.size() < 54 || bmp.compare(0, 2, "BM") != 0) return std::nullopt;
    if (U32(bmp, 2) != bmp.size() || U32(bmp, 14) != 40) return std::nullopt;
    if (U16(bmp, 26) != 1 || U16(bmp, 28) != 32 || U32(bmp, 30) != 0) return std::nullopt;
    Bitmap b;
    b.width = static_cast<int>(U32(bmp, 18));
    b.height = static_cast<int>(U32(bmp, 22));
    const size_t offset = U32(bmp, 10);
    const size_t row = static_cast<size_t>(b.width) * 4;
    // A top-down BMP stores a negative height, which the cast to int brings out and this line
    // refuses. Rows of 4-byte pixels need no padding, so width * 4 is the whole row.
    if (b.width < 1 || b.height < 1 || offset + row * b.height != bmp.size()) return std::nullopt;
    b.bgra.resize(row * b.height);
    for (int y = 0; y < b.height; ++y) {
        // Turns the rows over: with a height of 21, row 0 is copied from stored row 20.
        const size_t from = offset + row * static_cast<size_t>(b.height - 1 - y);
        std::copy(bmp.begin() + static_cast<long>(from),
                  bmp.begin() + static_cast<long>(from + row),
                  b.bgra.begin() + static_cast<long>(row * y));
    }
    return b;
}

std::optional<VariantView> ReadVariant(const std::string& payload) {
    if (payload.size() < 12) return std::nullopt;
    VariantView v;
    v.cells = U32(payload, 0);
    v.width = U32(payload, 4);
    v.height = U32(payload, 8);
    // Each position takes two 32-bit numbers, so 56 cells put the picture at 12 + 448 = 460.
    const size_t pictureAt = 12 + 8 * static_cast<size_t>(v.cells);
    if (payload.size() < pictureAt) return std::nullopt;
    for (size_t i = 0; i < v.cells; ++i)
        v.positions.emplace_back(static_cast<int>(U32(payload, 12 + 8 * i)),
                                 static_cast<int>(U32(payload, 16 + 8 * i)));
    auto picture = ReadBmp32(payload.substr(pictureAt));
    if (!picture) return std::nullopt;
    v.picture = std::move(*picture);
    return v;
}

} // namespace art_test
