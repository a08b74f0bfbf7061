/*
 * Builds a card-set package in memory, one chunk after another, and writes it out whole. The Add
 * methods turn their values into a payload with little-endian numbers and pass it to AddChunk,
 * which appends it to chunks_ in call order. Bytes puts the package header in front of a copy,
 * when the total size is known, so chunks can still be added afterwards.
 */
#include "presentation/vlmCardSetWriter.h"

#include "lib/clBmp.h"
#include "lib/clFile.h"
#include "lib/clLittleEndian.h"
#include "presentation/clChunk.h"
#include "presentation/vlmCardSet.h"

void vlmCardSetWriter::AddVersion(uint16_t major, uint16_t minor) {
    std::vector<uint8_t> payload;
    clPutLE16(payload, major);
    clPutLE16(payload, minor);
    AddChunk(vlmChunkType::version, payload);
}

// The closing zero byte counts in the chunk size: "AB" takes 3 payload bytes.
void vlmCardSetWriter::AddDescription(std::string_view text) {
    std::vector<uint8_t> payload(text.begin(), text.end());
    payload.push_back(0);
    AddChunk(vlmChunkType::description, payload);
}

void vlmCardSetWriter::AddLevel(uint32_t level) {
    std::vector<uint8_t> payload;
    clPutLE32(payload, level);
    AddChunk(vlmChunkType::level, payload);
}

void vlmCardSetWriter::AddType(uint32_t type) {
    std::vector<uint8_t> payload;
    clPutLE32(payload, type);
    AddChunk(vlmChunkType::type, payload);
}

bool vlmCardSetWriter::AddVariant(uint32_t chunkType, int width, int height,
                                  const std::vector<std::pair<int, int>>& positions,
                                  const clImage& picture, int bits) {
    // Faces need the mask in cell 0 plus 55 faces, hence 56.
    const size_t leastCells = chunkType == vlmChunkType::faces ? 56 : 1;
    if (positions.size() < leastCells || width < 1 || height < 1 || !picture.Valid()) return false;
    for (auto [x, y] : positions)
        if (!picture.Bounds().Contains({x, y, width, height})) return false;
    // Encoding comes before any chunk is written, so a refused depth leaves the package unchanged.
    std::vector<uint8_t> bmp = clEncodeBmp(picture, bits);
    if (bmp.empty()) return false;
    std::vector<uint8_t> payload;
    // The cell table takes 12 + 8 * n bytes before the BMP: 460 for 56 cells.
    clPutLE32(payload, static_cast<uint32_t>(positions.size()));
    clPutLE32(payload, static_cast<uint32_t>(width));
    clPutLE32(payload, static_cast<uint32_t>(height));
    for (auto [x, y] : positions) {
        clPutLE32(payload, static_cast<uint32_t>(x));
        clPutLE32(payload, static_cast<uint32_t>(y));
    }
    payload.insert(payload.end(), bmp.begin(), bmp.end());
    AddChunk(chunkType, payload);
    return true;
}

// The size counts the payload alone, not the 8 bytes of type and size.
void vlmCardSetWriter::AddChunk(uint32_t type, const std::vector<uint8_t>& payload) {
    clPutLE32(chunks_, type);
    clPutLE32(chunks_, static_cast<uint32_t>(payload.size()));
    chunks_.insert(chunks_.end(), payload.begin(), payload.end());
}

std::vector<uint8_t> vlmCardSetWriter::Bytes() const {
    std::vector<uint8_t> out;
    out.reserve(8 + chunks_.size());
    clPutLE32(out, vlmChunkType::package);
    // This size covers the chunks with their headers but not these first 8 bytes: a lone version
    // chunk gives 12 here and 20 bytes in all.
    clPutLE32(out, static_cast<uint32_t>(chunks_.size()));
    out.insert(out.end(), chunks_.begin(), chunks_.end());
    return out;
}

bool vlmCardSetWriter::Save(const std::string& path) const {
    std::vector<uint8_t> bytes = Bytes();
    return cl::WriteFileAtomic(path, {reinterpret_cast<const char*>(bytes.data()), bytes.size()});
}

// Runs row by row; columns must not be 0. With 14 columns of 71 x 96 cells, cell 15 lies at (71,
// 96).
std::vector<std::pair<int, int>> vlmCardSetWriter::Grid(int cells, int columns, int width,
                                                        int height) {
    std::vector<std::pair<int, int>> positions;
    for (int i = 0; i < cells; ++i)
        positions.emplace_back(i % columns * width, i / columns * height);
    return positions;
}
