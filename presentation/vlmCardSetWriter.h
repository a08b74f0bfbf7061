#pragma once
// Writes card-set files in the format vlmCardSet reads: an LKSD package of
// chunks, each size variant a cell table followed by a BMP file image.
// The shipped card sets, test pictures, benchmarks and fuzz seeds are made
// with it.

#include "lib/clImage.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class vlmCardSetWriter {
public:
    void AddVersion(uint16_t major, uint16_t minor);
    void AddDescription(std::string_view text);
    void AddLevel(uint32_t level);
    void AddType(uint32_t type);
    // One variant of `chunkType` (vlmChunkType::faces, backs or symbols):
    // cells of width x height at `positions` (top-left corners, y from the
    // top) of `picture`, stored as a BMP of `bits` (32 or 24) bits. A variant
    // the reader would refuse (fewer cells than the group needs, empty cells,
    // a cell outside the picture, another depth) is not added: false.
    bool AddVariant(uint32_t chunkType, int width, int height,
                    const std::vector<std::pair<int, int>>& positions, const clImage& picture,
                    int bits = 32);
    void AddChunk(uint32_t type, const std::vector<uint8_t>& payload);

    std::vector<uint8_t> Bytes() const;
    bool Save(const std::string& path) const;

    // Corners of `cells` cells laid out `columns` to a row.
    static std::vector<std::pair<int, int>> Grid(int cells, int columns, int width, int height);

private:
    std::vector<uint8_t> chunks_;
};
