#pragma once
// An independent reading of card-set files and BMP images for the tests, kept
// apart from the writer and the program's reader so that both sides of the
// format are checked.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace art_test {

std::uint32_t U32(const std::string& bytes, size_t at);
std::uint16_t U16(const std::string& bytes, size_t at);

struct Chunk {
    std::uint32_t type;
    std::string payload;
};

// The inner chunks, or nothing when the outer header is wrong or a chunk runs
// past the outer payload.
std::optional<std::vector<Chunk>> ReadChunks(const std::string& file);

struct Bitmap {
    int width = 0, height = 0;
    std::vector<std::uint8_t> bgra; // rows top-down
    const std::uint8_t* At(int x, int y) const {
        return &bgra[(static_cast<size_t>(y) * width + x) * 4];
    }
};

// A 32-bit BMP file image, or nothing.
std::optional<Bitmap> ReadBmp32(const std::string& bmp);

struct VariantView {
    std::uint32_t cells = 0, width = 0, height = 0;
    std::vector<std::pair<int, int>> positions;
    Bitmap picture;
};

std::optional<VariantView> ReadVariant(const std::string& payload);

} // namespace art_test
