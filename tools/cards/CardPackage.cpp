/*
 * Builds a card-set file in memory as a run of tagged chunks. The Add methods encode their values
 * into a payload and pass it to AddChunk, which appends it to the shared buffer, so chunks appear
 * in the order of the calls; Bytes then puts the outer header in front. AddVariant also checks the
 * cell table and embeds the picture through EncodeBmp32. Blit and GridPositions help a caller to
 * assemble that picture and its table beforehand.
 */
#include "tools/cards/CardPackage.h"

#include "lib/clLittleEndian.h"

#include <algorithm>
#include <stdexcept>

namespace quillon::art {

// Replaces the target's pixels, alpha included, without blending. The bounds are checked before
// the first row, so a refused copy leaves the target untouched.
void Blit(Picture& target, const Picture& source, int x, int y) {
    if (x < 0 || y < 0 || x + source.width > target.width || y + source.height > target.height)
        throw std::invalid_argument("Blit: source does not fit");
    for (int row = 0; row < source.height; ++row) {
        const std::uint8_t* from = source.Pixel(0, row);
        std::copy(from, from + static_cast<size_t>(source.width) * 4, target.Pixel(x, y + row));
    }
}

std::string EncodeBmp32(const Picture& picture) {
    // The loop below reads width * 4 bytes for each row straight from the vector, so its size has
    // to agree with the dimensions first.
    if (picture.width < 1 || picture.height < 1 ||
        picture.bgra.size() != static_cast<size_t>(picture.width) * picture.height * 4)
        throw std::invalid_argument("EncodeBmp32: picture size does not match its pixels");
    const std::uint32_t rowBytes = static_cast<std::uint32_t>(picture.width) * 4; // no padding
    const std::uint32_t pixelBytes = rowBytes * static_cast<std::uint32_t>(picture.height);
    const std::uint32_t offset = 14 + 40;
    std::string out;
    out.reserve(offset + pixelBytes);
    out += "BM";
    // The size of the whole file: a 150 by 200 picture has 120000 pixel bytes and gives 120054.
    clPutLE32(out, offset + pixelBytes);
    clPutLE32(out, 0); // reserved
    clPutLE32(out, offset);
    clPutLE32(out, 40);
    clPutLE32(out, static_cast<std::uint32_t>(picture.width));
    clPutLE32(out, static_cast<std::uint32_t>(picture.height)); // positive: rows bottom-up
    clPutLE16(out, 1);                                          // planes
    clPutLE16(out, 32);                                         // bits per pixel
    clPutLE32(out, 0);                                          // no compression
    clPutLE32(out, pixelBytes);
    clPutLE32(out, 2835); // 72 dots per inch, in dots per metre
    clPutLE32(out, 2835);
    clPutLE32(out, 0); // palette entries
    clPutLE32(out, 0); // important colours
    // Rows are stored top-down in memory, so they are written from the last to the first to suit
    // the positive height.
    for (int y = picture.height - 1; y >= 0; --y)
        out.append(reinterpret_cast<const char*>(picture.Pixel(0, y)), rowBytes);
    return out;
}

// With 3 columns of 10 by 20 cells, cell 4 lands in column 1 of row 1, at (10, 20). The column
// count must be at least 1 because it divides, and the cell count must not be negative.
std::vector<std::pair<int, int>> GridPositions(int cells, int columns, int cellWidth,
                                               int cellHeight) {
    std::vector<std::pair<int, int>> positions;
    positions.reserve(static_cast<size_t>(cells));
    for (int i = 0; i < cells; ++i)
        positions.emplace_back(i % columns * cellWidth, i / columns * cellHeight);
    return positions;
}

void CardPackage::AddVersion(std::uint16_t major, std::uint16_t minor) {
    std::string payload;
    clPutLE16(payload, major);
    clPutLE16(payload, minor);
    AddChunk(kVersion, payload);
}

void CardPackage::AddDescription(std::string_view text) {
    std::string payload(text);
    // The closing zero belongs to the payload and counts in the chunk's length, so a text of 4
    // bytes gives a payload of 5.
    payload.push_back('\0');
    AddChunk(kDescription, payload);
}

void CardPackage::AddLevel(std::uint32_t level) {
    std::string payload;
    clPutLE32(payload, level);
    AddChunk(kLevel, payload);
}

void CardPackage::AddType(std::uint32_t type) {
    std::string payload;
    clPutLE32(payload, type);
    AddChunk(kType, payload);
}

// Everything that can be refused is checked before AddChunk runs, so a rejected variant adds
// nothing to the package.
void CardPackage::AddVariant(const Variant& variant) {
    const size_t minimumCells = variant.kind == VariantKind::Faces ? 56 : 1;
    if (variant.positions.size() < minimumCells)
        throw std::invalid_argument("AddVariant: too few cells");
    if (variant.cellWidth < 1 || variant.cellHeight < 1)
        throw std::invalid_argument("AddVariant: empty cells");
    // Just the bounds are tested; cells may overlap or share a position.
    for (auto [x, y] : variant.positions) {
        if (x < 0 || y < 0 || x + variant.cellWidth > variant.picture.width ||
            y + variant.cellHeight > variant.picture.height)
            throw std::invalid_argument("AddVariant: cell outside the picture");
    }
    std::string payload;
    // The layout is count, cell width, cell height, one x and y pair per cell, then the BMP. With
    // 56 cells the BMP starts 460 bytes into the payload.
    clPutLE32(payload, static_cast<std::uint32_t>(variant.positions.size()));
    clPutLE32(payload, static_cast<std::uint32_t>(variant.cellWidth));
    clPutLE32(payload, static_cast<std::uint32_t>(variant.cellHeight));
    for (auto [x, y] : variant.positions) {
        clPutLE32(payload, static_cast<std::uint32_t>(x));
        clPutLE32(payload, static_cast<std::uint32_t>(y));
    }
    payload += EncodeBmp32(variant.picture);
    AddChunk(static_cast<std::uint32_t>(variant.kind), payload);
}

void CardPackage::AddChunk(std::uint32_t type, std::string_view payload) {
    clPutLE32(chunks_, type);
    // The length leaves out the 8 bytes of tag and length. No padding follows an odd payload, so
    // the next chunk starts right after it.
    clPutLE32(chunks_, static_cast<std::uint32_t>(payload.size()));
    chunks_.append(payload);
}

std::string CardPackage::Bytes() const {
    std::string out;
    out.reserve(8 + chunks_.size());
    clPutLE32(out, kOuterType);
    // Counts the chunks with their own headers but not these first 8 bytes.
    clPutLE32(out, static_cast<std::uint32_t>(chunks_.size()));
    out += chunks_;
    return out;
}

} // namespace quillon::art
