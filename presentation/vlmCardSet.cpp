/*
 * Reads card-set files in two depths: ReadInfo gathers the description, level and variant sizes,
 * while vlmCardCells::Load decodes one variant and cuts it into cells. A variant's payload is a
 * cell count, a width and a height, then one x, y pair per cell, then the bitmap. After Load the
 * cells are views into picture_, so that picture must live as long as they do; Rescale replaces
 * them with images of their own and drops it. A load or resampling that fails leaves the object
 * empty.
 */
#include "presentation/vlmCardSet.h"

#include "lib/clLittleEndian.h"

#include <algorithm>
#include <cstring>

namespace {

// DESC text is read up to its NUL or this many bytes.
constexpr size_t kMaxDescription = 4096;

constexpr const char* kUnreadable = "cannot be read";
constexpr const char* kUnscalable = "cannot be resized";

// Text without a separator comes back whole; text ending in one gives an empty string.
std::string AfterLast(const std::string& text, const char* separators) {
    size_t at = text.find_last_of(separators);
    return at == std::string::npos ? text : text.substr(at + 1);
}

bool ReadSizes(const clChunk& file, uint32_t type, std::vector<vlmCardSize>& sizes,
               const std::string& path, clFailure* failure) {
    size_t count = file.Count(type);
    for (size_t i = 0; i < count; ++i) {
        const clChunk::Entry* chunk = file.Locate(type, i);
        if (!chunk)
            return clFailure::Report(failure, "clChunk::LocateChunk", path + ": unreadable");
        uint32_t cells, width, height;
        if (!file.ReadNumber(*chunk, 0, cells) || !file.ReadNumber(*chunk, 4, width) ||
            !file.ReadNumber(*chunk, 8, height))
            return clFailure::Report(failure, "clChunk::ReadNumber", path + ": unreadable");
        // One entry per chunk in file order, so the index in this list is the variant number that
        // Load takes.
        sizes.push_back({static_cast<int>(width), static_cast<int>(height)});
    }
    return true;
}

} // namespace

std::optional<vlmCardSetInfo> ReadInfo(const std::string& path, clFailure* failure) {
    clChunk file;
    // The result is not tested here, because the other overload checks IsOpen and reports the
    // failure.
    file.Open(path);
    return ReadInfo(file, path, failure);
}

std::optional<vlmCardSetInfo> ReadInfo(const clChunk& file, const std::string& path,
                                       clFailure* failure) {
    if (!file.IsOpen()) {
        clFailure::Report(failure, "", path + ": not a card-set file");
        return std::nullopt;
    }
    vlmCardSetInfo info;
    info.path = path;
    info.file = path;
    info.description = AfterLast(path, "/\\");
    if (const clChunk::Entry* desc = file.Locate(vlmChunkType::description, 0)) {
        // A missing description keeps the file name set above, but one cut short by the end of the
        // file fails the whole set.
        if (file.Available(*desc) < desc->size) {
            clFailure::Report(failure, "clFile::AllocChunk", path + ": unreadable");
            return std::nullopt;
        }
        std::string text(std::min<size_t>(desc->size, kMaxDescription), '\0');
        file.Read(*desc, 0, text.data(), text.size());
        // Cuts at the first NUL. A payload without one is still bounded, since c_str ends with a
        // NUL of its own.
        text.resize(std::strlen(text.c_str()));
        // Descriptions were written as paths; only the last part is the name.
        info.description = AfterLast(text, "\\");
    }
    if (const clChunk::Entry* levl = file.Locate(vlmChunkType::level, 0)) {
        uint32_t level;
        if (!file.ReadNumber(*levl, 0, level)) {
            clFailure::Report(failure, "clChunk::ReadNumber", path + ": unreadable");
            return std::nullopt;
        }
        info.level = static_cast<int>(level);
    }
    // The first group that fails ends the chain, so `failure` describes that one and no
    // half-filled info is returned.
    if (!ReadSizes(file, vlmChunkType::faces, info.faces, path, failure) ||
        !ReadSizes(file, vlmChunkType::backs, info.backs, path, failure) ||
        !ReadSizes(file, vlmChunkType::symbols, info.symbols, path, failure))
        return std::nullopt;
    return info;
}

// variant_ is left alone, because Fail clears first and then names the variant in its message.
void vlmCardCells::Clear() {
    cells_ = width_ = height_ = 0;
    type_ = 0;
    picture_.Destroy();
    mask_.Destroy();
    images_.clear();
    rotated_.clear();
}

bool vlmCardCells::Fail(clFailure* failure, std::string step, const std::string& what) {
    Clear();
    return clFailure::Report(failure, std::move(step),
                             std::string(group_.noun) + " variant " + std::to_string(variant_) +
                                 " " + what);
}

// The pointer refers into images_ and is good only until the next Load, Rescale or Clear.
const clImage* vlmCardCells::Image(int k) const {
    if (k < 0 || k >= static_cast<int>(images_.size())) return nullptr;
    return &images_[static_cast<size_t>(k)];
}

bool vlmCardCells::Load(const std::string& path, int variant, clFailure* failure) {
    clChunk file;
    if (!file.Open(path)) {
        // Even a file that does not open discards the cells loaded before, as the other load
        // failures do.
        Clear();
        return clFailure::Report(failure, "", path + ": not a card-set file");
    }
    if (Load(file, variant, failure)) return true;
    if (failure) failure->message = path + ": " + failure->message;
    return false;
}

bool vlmCardCells::Load(const clChunk& file, int variant, clFailure* failure) {
    Clear();
    // Set before the first call of Fail, which puts this number into the message.
    variant_ = variant;
    if (!file.IsOpen()) return clFailure::Report(failure, "", "not a card-set file");
    const std::string name = group_.className;

    // A file without a TYPE chunk counts as type 0, so its faces take their outline from the mask.
    uint32_t type = 0;
    if (const clChunk::Entry* chunk = file.Locate(vlmChunkType::type, 0))
        if (!file.ReadNumber(*chunk, 0, type))
            return Fail(failure, name + "::ReadType", kUnreadable);

    const clChunk::Entry* chunk =
        variant < 0 ? nullptr : file.Locate(group_.chunkType, static_cast<size_t>(variant));
    if (!chunk) return Fail(failure, "", "is missing");

    uint32_t cells, width, height;
    if (!file.ReadNumber(*chunk, 0, cells) || !file.ReadNumber(*chunk, 4, width) ||
        !file.ReadNumber(*chunk, 8, height))
        return Fail(failure, name + "::ReadHeader", kUnreadable);
    // The positions must be in the file before anything is sized by the count.
    uint64_t positionBytes = uint64_t{cells} * 8;
    // The test against 12 must come first, since the unsigned subtraction would wrap for a shorter
    // payload.
    if (file.Available(*chunk) < 12 || positionBytes > file.Available(*chunk) - 12)
        return Fail(failure, name + "::ReadHeader", kUnreadable);
    std::vector<uint8_t> positions(static_cast<size_t>(positionBytes));
    if (!file.Read(*chunk, 12, positions.data(), positions.size()))
        return Fail(failure, name + "::ReadHeader", kUnreadable);

    // These limits also make the later casts of width and height to int lossless.
    if (cells < group_.minCells || width < 1 || height < 1 ||
        width > static_cast<uint32_t>(clImage::kMaxSide) ||
        height > static_cast<uint32_t>(clImage::kMaxSide))
        return Fail(failure, name + "::Load", kUnreadable);

    // The bitmap follows the last position: with 56 cells it starts at 12 + 448 = 460.
    auto bitmap = file.ReadRest(*chunk, 12 + positionBytes);
    if (!bitmap) return Fail(failure, name + "::ReadBitmap", kUnreadable);
    if (!picture_.LoadMemory(std::move(*bitmap)))
        return Fail(failure, "clImage::LoadImage", kUnreadable);

    std::vector<clImage> cut(cells);
    for (uint32_t i = 0; i < cells; ++i) {
        const uint8_t* p = &positions[size_t{i} * 8];
        uint32_t x = clGetLE32(p);
        uint32_t y = clGetLE32(p + 4);
        // The raw values are compared while still unsigned; 0xFFFFFFFF would otherwise reach View
        // as -1.
        if (x > static_cast<uint32_t>(clImage::kMaxSide) ||
            y > static_cast<uint32_t>(clImage::kMaxSide) ||
            !cut[i].View(picture_, {static_cast<int>(x), static_cast<int>(y),
                                    static_cast<int>(width), static_cast<int>(height)}))
            return Fail(failure, group_.cutStep, kUnreadable);
    }

    cells_ = static_cast<int>(cells);
    width_ = static_cast<int>(width);
    height_ = static_cast<int>(height);
    type_ = type;
    if (group_.faces) {
        // Cell 0 of a faces chunk is the mask and the others move down by one: 56 cells give 55
        // faces, with cell 1 as images_[0]. cells_ still counts the mask.
        mask_ = std::move(cut[0]);
        images_.assign(std::make_move_iterator(cut.begin() + 1),
                       std::make_move_iterator(cut.end()));
        // The mask gets its alpha first, because the second loop copies it to the faces. Other
        // types keep the alpha the picture was decoded with.
        if (type_ == 0) {
            // Type 0: the mask's black pixels are the outside of the card,
            // and every face takes its outline from the mask.
            for (int y = 0; y < height_; ++y) {
                uint8_t* m = mask_.Row(y);
                for (int x = 0; x < width_; ++x, m += 4)
                    if (m[0] == 0 && m[1] == 0 && m[2] == 0) m[3] = 0;
            }
            for (auto& face : images_)
                for (int y = 0; y < height_; ++y) {
                    const uint8_t* m = mask_.Row(y);
                    uint8_t* f = face.Row(y);
                    for (int x = 0; x < width_; ++x) f[x * 4 + 3] = m[x * 4 + 3];
                }
        }
    } else {
        images_ = std::move(cut);
    }
    return true;
}

// There are two kinds of failure: a size out of range returns false, reports nothing and keeps the
// cells as they are, while a failed resampling reports and clears everything.
bool vlmCardCells::Rescale(int width, int height, clFailure* failure) {
    if (!Loaded() || width < 1 || height < 1 || width > clImage::kMaxSide ||
        height > clImage::kMaxSide || int64_t{width} * height > clImage::kMaxPixels)
        return false;
    if (width == width_ && height == height_) return true;
    // One resampler serves the mask and all images, as they share the same old and new size.
    clResampler resampler(width_, height_, width, height, clKernel::lanczos3);
    // Results are collected aside, since the sources are views of picture_ and must stay intact
    // until the last one is done.
    std::vector<clImage> scaled(images_.size());
    for (size_t i = 0; i < images_.size(); ++i)
        if (!resampler.Run(images_[i], scaled[i]))
            return Fail(failure, "clImage::CreateImage", kUnscalable);
    clImage mask;
    if (mask_.Valid() && !resampler.Run(mask_, mask))
        return Fail(failure, "clImage::CreateImage", kUnscalable);
    images_ = std::move(scaled);
    mask_ = std::move(mask);
    // The turned copies have the old size; the next RotatedImage call makes them again.
    rotated_.clear();
    // Every image now owns its pixels; nothing refers to the picture any more.
    picture_.Destroy();
    width_ = width;
    height_ = height;
    return true;
}

// Gives type 0 cells the outline of another set's mask. Only the overlap is written: an image of
// 71 x 96 under a mask of 70 x 95 keeps its own alpha in the last column and row.
void vlmCardCells::TakeAlphaFrom(const clImage& mask) {
    if (type_ != 0 || !mask.Valid()) return;
    int rows = std::min(height_, mask.Height());
    int columns = std::min(width_, mask.Width());
    for (auto& image : images_)
        for (int y = 0; y < rows; ++y) {
            const uint8_t* m = mask.Row(y);
            uint8_t* p = image.Row(y);
            for (int x = 0; x < columns; ++x) p[x * 4 + 3] = m[x * 4 + 3];
        }
}

// The minimum of 56 cells is the mask and 55 faces; `true` makes Load split off the mask.
vlmCardSet::vlmCardSet()
    : vlmCardCells(
          {vlmChunkType::faces, "vlmCardSet", "faces", "vlmCardSet::CreateCards", 56, true}) {}

// One cell is enough, and with `false` every cell is a picture, so cell 0 is design 0.
vlmCardBacks::vlmCardBacks()
    : vlmCardCells(
          {vlmChunkType::backs, "vlmCardBacks", "backs", "vlmCardBacks::CreateBacks", 1, false}) {}

vlmCardSymbols::vlmCardSymbols()
    : vlmCardCells({vlmChunkType::symbols, "vlmCardSymbols", "symbols",
                    "vlmCardSymbols::CreateSymbols", 1, false}) {}

const clImage* vlmCardSet::RotatedImage(int k) {
    if (!Loaded() || k < 0 || k >= kRotatedSlots) return nullptr;
    // The first request turns all the faces at once and later ones only look them up. Slots
    // without a face stay invalid and give null below.
    if (rotated_.empty()) {
        rotated_.resize(kRotatedSlots);
        int made = std::min(kRotatedFaces, static_cast<int>(images_.size()));
        for (int i = 0; i < made; ++i)
            rotated_[static_cast<size_t>(i)].RotateLeft(images_[static_cast<size_t>(i)]);
    }
    const clImage& turned = rotated_[static_cast<size_t>(k)];
    return turned.Valid() ? &turned : nullptr;
}
