#pragma once
// Card sets: the faces, backs and symbols of one visual design, each group
// stored as size variants in a card-set file (a chunk package). A variant
// is one BMP picture cut into equal cells at listed positions.
//
// The three loaded groups share one shape (vlmCardCells): cells, the cell
// size, the file's TYPE value, the decoded picture and one image per cell,
// each a view into the picture until it is rescaled.

#include "lib/clFailure.h"
#include "lib/clImage.h"
#include "presentation/clChunk.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

inline constexpr const char* kDefaultCardSet = "quillon.cards";

struct vlmCardSize {
    int width = 0;
    int height = 0;
    bool operator==(const vlmCardSize&) const = default;
};

// One entry of the card-set list, read without decoding any picture.
struct vlmCardSetInfo {
    std::string path;        // as listed: the bare name in the program's folder, else folder/name
    std::string file;        // where to open it
    std::string description; // DESC after its last backslash, else the file name
    std::vector<vlmCardSize> faces;   // cell size of each CARD variant, in file order
    std::vector<vlmCardSize> backs;   // BACK variants
    std::vector<vlmCardSize> symbols; // SYMB variants
    int level = 0;                    // LEVL, 0 when absent
};

// Reads a card-set file's info. On failure `failure` (when given) names the
// file and the failing step ("clFile::AllocChunk", "clChunk::ReadNumber",
// "clChunk::LocateChunk"), or no step when the file is not a package.
std::optional<vlmCardSetInfo> ReadInfo(const std::string& path, clFailure* failure = nullptr);
std::optional<vlmCardSetInfo> ReadInfo(const clChunk& file, const std::string& path,
                                       clFailure* failure = nullptr);

class vlmCardCells {
public:
    // Loads the variant-th variant of this group. On failure the cells are
    // emptied and `failure` (when given) says which variant failed and names
    // the failing step ("vlmCardSet::ReadHeader", ...), or no step when the
    // file cannot be opened or has no such variant.
    bool Load(const std::string& path, int variant, clFailure* failure = nullptr);
    bool Load(const clChunk& file, int variant, clFailure* failure = nullptr);
    // Resamples every image (and the faces' mask) to the new cell size with
    // Lanczos 3; each then owns its pixels. On failure the cells are emptied.
    bool Rescale(int width, int height, clFailure* failure = nullptr);
    void Clear();

    bool Loaded() const { return !images_.empty(); }
    int Cells() const { return cells_; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    vlmCardSize Size() const { return {width_, height_}; }
    uint32_t Type() const { return type_; }
    const clImage& Picture() const { return picture_; }
    // Image of cell k (faces: face number k), or null when out of range.
    const clImage* Image(int k) const;
    int ImageCount() const { return static_cast<int>(images_.size()); }

protected:
    struct Group {
        uint32_t chunkType;
        const char* className;
        const char* noun;    // how messages name the group: "faces"
        const char* cutStep; // the failure text of cutting cells
        uint32_t minCells;
        bool faces; // cell 0 is the mask
    };
    explicit vlmCardCells(const Group& group) : group_(group) {}

    // Gives every cell the alpha channel of `mask`, row by row, when the type is 0.
    void TakeAlphaFrom(const clImage& mask);

    clImage mask_;
    std::vector<clImage> rotated_;
    std::vector<clImage> images_;

private:
    // Empties the cells and reports the failure of `step` on the variant.
    bool Fail(clFailure* failure, std::string step, const std::string& what);

    Group group_;
    int cells_ = 0;
    int width_ = 0;
    int height_ = 0;
    uint32_t type_ = 0;
    clImage picture_;
    int variant_ = 0; // the variant being loaded, for messages
};

class vlmCardSet : public vlmCardCells {
public:
    // Faces and jokers: cell 0 is the mask, cell k + 1 the face numbered k.
    static constexpr int kRotatedSlots = 56;
    static constexpr int kRotatedFaces = 55;

    vlmCardSet();
    const clImage& Mask() const { return mask_; }
    // Face k turned a quarter anticlockwise; all are made on the first
    // request after a load or rescale. Null when k has none.
    const clImage* RotatedImage(int k);
};

class vlmCardBacks : public vlmCardCells {
public:
    vlmCardBacks();
    using vlmCardCells::TakeAlphaFrom;
};

class vlmCardSymbols : public vlmCardCells {
public:
    vlmCardSymbols();
    using vlmCardCells::TakeAlphaFrom;
};
