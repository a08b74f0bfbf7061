#pragma once
// Writer of card-set files: an LKSD chunk package holding size variants of
// faces, backs and symbols, each variant a cell table plus a BMP file image.
// Plain C++ so the byte layout can be tested without any toolkit.

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace quillon::art {

// A picture as 32-bit blue-green-red-alpha pixels, rows top-down, straight
// (not premultiplied) alpha.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> bgra; // width * height * 4 bytes

    Picture() = default;
    Picture(int w, int h) : width(w), height(h), bgra(static_cast<size_t>(w) * h * 4, 0) {}
    std::uint8_t* Pixel(int x, int y) { return &bgra[(static_cast<size_t>(y) * width + x) * 4]; }
    const std::uint8_t* Pixel(int x, int y) const {
        return &bgra[(static_cast<size_t>(y) * width + x) * 4];
    }
};

// Copies `source` into `target` with its top-left corner at (x, y).
void Blit(Picture& target, const Picture& source, int x, int y);

// The complete BMP file image of a 32-bit picture: file header, 40-byte
// information header, rows bottom-up. The fourth byte of each pixel is its alpha.
std::string EncodeBmp32(const Picture& picture);

enum class VariantKind : std::uint32_t {
    Faces = 0x43415244,   // CARD
    Backs = 0x4241434B,   // BACK
    Symbols = 0x53594D42, // SYMB
};

// One size variant: cells of cellWidth x cellHeight cut from `picture` at the
// listed top-left corners (y counted from the top).
struct Variant {
    VariantKind kind = VariantKind::Faces;
    int cellWidth = 0;
    int cellHeight = 0;
    std::vector<std::pair<int, int>> positions;
    Picture picture;
};

// Lays `cells` cells of the given size out in rows of `columns`, left to
// right, top to bottom, and returns their corners.
std::vector<std::pair<int, int>> GridPositions(int cells, int columns, int cellWidth,
                                               int cellHeight);

class CardPackage {
public:
    static constexpr std::uint32_t kOuterType = 0x4C4B5344; // LKSD
    static constexpr std::uint32_t kVersion = 0x56455253;   // VERS
    static constexpr std::uint32_t kDescription = 0x44455343; // DESC
    static constexpr std::uint32_t kLevel = 0x4C45564C;     // LEVL
    static constexpr std::uint32_t kType = 0x54595045;      // TYPE

    void AddVersion(std::uint16_t major, std::uint16_t minor);
    void AddDescription(std::string_view text);
    void AddLevel(std::uint32_t level);
    // 0: faces carry a mask in cell 0 that gives every picture its outline;
    // non-zero: every picture carries its own alpha.
    void AddType(std::uint32_t type);
    // Throws std::invalid_argument for a variant the readers would refuse
    // (too few cells, empty cells, cells outside the picture).
    void AddVariant(const Variant& variant);
    void AddChunk(std::uint32_t type, std::string_view payload);

    // The whole file: outer header and the chunks in the order they were added.
    std::string Bytes() const;

private:
    std::string chunks_;
};

} // namespace quillon::art
