// Checks the files the generators wrote into the build's data folder against
// what the program's readers require of them.

#include "ChunkReader.h"
#include "lib/clFile.h"
#include "presentation/clChunk.h"

#include <gtest/gtest.h>
#include <map>
#include <set>

using art_test::U32;

namespace {

// A file that cannot be read comes back as an empty string, so it fails the size and signature
// checks of the tests and needs no error path of its own.
std::string Slurp(const std::string& name) {
    auto bytes = cl::ReadFile(std::string(QUILLON_BUILD_DATA) + "/" + name);
    return bytes ? std::string(bytes->begin(), bytes->end()) : std::string();
}

// These codes are also the keys of CardSet::variants.
constexpr std::uint32_t kCard = vlmChunkType::faces, kBack = vlmChunkType::backs,
                        kSymb = vlmChunkType::symbols;

// What Read gathers from one file. The type starts at 0, so a set without a type chunk looks like
// one outlined by the mask and fails the check for a non-zero type. Variants are grouped by kind
// and keep their order in the file.
struct CardSet {
    std::string description;
    std::uint32_t type = 0;
    bool hasLevel = false, hasVersion = false;
    std::map<std::uint32_t, std::vector<art_test::VariantView>> variants;
};

// Reports problems with EXPECT and returns what it has, since a function with a result cannot use
// ASSERT. A file that is no package gives an empty set, and the tests then fail on what it lacks.
CardSet Read(const std::string& name) {
    CardSet set;
    const std::string file = Slurp(name);
    auto chunks = art_test::ReadChunks(file);
    EXPECT_TRUE(chunks) << name << " is not a chunk package";
    if (!chunks) return set;
    for (const auto& c : *chunks) {
        // Cuts the text at its closing zero. If there is none, find gives npos and the whole
        // payload is kept.
        if (c.type == vlmChunkType::description)
            set.description = c.payload.substr(0, c.payload.find('\0'));
        if (c.type == vlmChunkType::type) set.type = U32(c.payload, 0);
        if (c.type == vlmChunkType::level) set.hasLevel = true;
        // The version counts as present only with its exact four bytes, two 16-bit numbers.
        if (c.type == vlmChunkType::version) set.hasVersion = c.payload.size() == 4;
        if (c.type == kCard || c.type == kBack || c.type == kSymb) {
            auto v = art_test::ReadVariant(c.payload);
            EXPECT_TRUE(v) << name << ": unreadable variant";
            // An unreadable variant is reported above and left out, so the cell checks below never
            // see half-read data.
            if (v) set.variants[c.type].push_back(std::move(*v));
        }
    }
    return set;
}

// The sets are large; each is read once for all the tests.
const CardSet& Load(const std::string& name) {
    // Tests may keep the returned reference for the whole run: inserting into a std::map does not
    // move the elements it already holds.
    static std::map<std::string, CardSet> loaded;
    auto it = loaded.find(name);
    if (it == loaded.end()) it = loaded.emplace(name, Read(name)).first;
    return it->second;
}

// Adds the cell's corner to x and y, which must stay inside the cell, or the pixel of a
// neighbouring cell is returned. The bytes are in the order blue, green, red, alpha.
const std::uint8_t* CellPixel(const art_test::VariantView& v, int cell, int x, int y) {
    const auto [cx, cy] = v.positions[static_cast<size_t>(cell)];
    return v.picture.At(cx + x, cy + y);
}

const art_test::VariantView* Find(const std::vector<art_test::VariantView>& list, unsigned w,
                                  unsigned h) {
    // Only an exact match counts. The pointer leads into the list and is good for as long as the
    // list is unchanged.
    for (const auto& v : list)
        if (v.width == w && v.height == h) return &v;
    return nullptr;
}

// Pixels clearly red (hearts and diamonds ink) in a cell.
int RedPixels(const art_test::VariantView& v, int cell) {
    int n = 0;
    for (unsigned y = 0; y < v.height; ++y)
        for (unsigned x = 0; x < v.width; ++x) {
            const std::uint8_t* p = CellPixel(v, cell, static_cast<int>(x), static_cast<int>(y));
            // High red with low green and blue, and fully opaque. Red 200, green 30, blue 40
            // counts; white fails on green, and a red edge blended half into white fails the same
            // way.
            if (p[2] > 150 && p[1] < 90 && p[0] < 110 && p[3] == 255) ++n;
        }
    return n;
}

class ShippedCardSet : public testing::TestWithParam<std::pair<const char*, const char*>> {};

// Checks the layout of each kind at each size: enough cells, no two at the same place, and none
// reaching past its picture.
TEST_P(ShippedCardSet, HoldsEveryStandardSizeWithCompleteCells) {
    const auto [file, description] = GetParam();
    const CardSet& set = Load(file);
    EXPECT_EQ(set.description, description);
    EXPECT_TRUE(set.hasLevel);
    EXPECT_TRUE(set.hasVersion);
    EXPECT_NE(set.type, 0u); // pictures carry their own alpha
    const std::pair<unsigned, unsigned> sizes[] = {
        {150, 200}, {120, 160}, {90, 120}, {71, 96}, {53, 72}};
    // The least number of cells for each kind. The 56 for faces are the mask and 55 pictures.
    for (auto [kind, least] : {std::pair{kCard, 56u}, {kBack, 8u}, {kSymb, 16u}}) {
        // A kind that is missing altogether makes at() throw, which GoogleTest reports as a
        // failure of this test.
        const auto& list = set.variants.at(kind);
        for (auto [w, h] : sizes) {
            const art_test::VariantView* v = Find(list, w, h);
            ASSERT_TRUE(v) << file << ": no " << w << "x" << h << " variant of " << std::hex
                           << kind;
            EXPECT_GE(v->cells, least);
            // Equal positions fall together in the set, so it is smaller than the list as soon as
            // two cells share a corner.
            std::set<std::pair<int, int>> distinct(v->positions.begin(), v->positions.end());
            EXPECT_EQ(distinct.size(), v->positions.size()) << "cells overlap";
            for (auto [x, y] : v->positions) {
                EXPECT_LE(x + static_cast<int>(w), v->picture.width);
                EXPECT_LE(y + static_cast<int>(h), v->picture.height);
            }
        }
        // The master picture for custom sizes is the largest of all.
        unsigned largest = 0;
        for (const auto& v : list) largest = std::max(largest, v.width * v.height);
        // Strictly more than the 30000 pixels of 150 x 200, so a variant beyond the five standard
        // sizes has to be present.
        EXPECT_GT(largest, 150u * 200u);
    }
}

TEST_P(ShippedCardSet, FacesHaveTransparentCornersAndDistinctColours) {
    const CardSet& set = Load(GetParam().first);
    for (const auto& v : set.variants.at(kCard)) {
        const int w = static_cast<int>(v.width), h = static_cast<int>(v.height);
        // The mask: white inside, black and empty outside the rounded corners.
        const std::uint8_t* corner = CellPixel(v, 0, 0, 0);
        EXPECT_EQ(corner[3], 0);
        // The OR is 0 only when all three colours are 0; the AND below is 255 only when all three
        // are 255.
        EXPECT_EQ(corner[0] | corner[1] | corner[2], 0);
        const std::uint8_t* middle = CellPixel(v, 0, w / 2, h / 2);
        EXPECT_EQ(middle[3], 255);
        EXPECT_EQ(middle[0] & middle[1] & middle[2], 255);
        for (int cell = 1; cell <= 55; ++cell) {
            for (auto [x, y] : {std::pair{0, 0}, {w - 1, 0}, {0, h - 1}, {w - 1, h - 1}})
                EXPECT_EQ(CellPixel(v, cell, x, y)[3], 0)
                    << "face " << cell - 1 << " corner " << x << "," << y;
            // The second row from the top, halfway across, must already be solid card, so a face
            // drawn too small for its cell is caught.
            EXPECT_EQ(CellPixel(v, cell, w / 2, 1)[3], 255) << "face " << cell - 1 << " top edge";
        }
        // Red suits are inked red, black suits are not; court figures wear
        // the red of the traditional palette in every suit.
        for (int rank = 0; rank < 13; ++rank) {
            // Ranks 0 to 9 are the ace to the ten. The jack, queen and king of clubs wear red and
            // are left out.
            if (rank < 10) {
                EXPECT_EQ(RedPixels(v, 1 + rank), 0) << "club " << rank + 1 << " at " << w;
            }
            EXPECT_GT(RedPixels(v, 1 + 13 + rank), 10) << "diamond " << rank + 1 << " at " << w;
            // One cell for the mask, then thirteen to a suit: the seven of hearts is cell 1 + 26 +
            // 6 = 33.
            EXPECT_GT(RedPixels(v, 1 + 26 + rank), 10) << "heart " << rank + 1 << " at " << w;
        }
    }
}

// Guards against a generator that draws the same picture into two cells. Only the first variant of
// each kind is compared.
TEST_P(ShippedCardSet, CellsOfOneVariantDiffer) {
    const CardSet& set = Load(GetParam().first);
    for (auto kind : {kCard, kBack}) {
        const auto& v = set.variants.at(kind).front();
        std::set<std::string> seen;
        // Cell 0 of the faces is the mask, so the comparison starts at the first card; backs have
        // no mask.
        const int first = kind == kCard ? 1 : 0;
        for (int cell = first; cell < static_cast<int>(v.cells); ++cell) {
            // A cell's rows lie apart in the shared picture, so they are joined into one string
            // that can be compared as a whole.
            std::string pixels;
            for (unsigned y = 0; y < v.height; ++y)
                pixels.append(
                    reinterpret_cast<const char*>(CellPixel(v, cell, 0, static_cast<int>(y))),
                    v.width * 4);
            // insert reports false when an identical cell is already in the set.
            EXPECT_TRUE(seen.insert(pixels).second) << "cell " << cell << " repeats an earlier one";
        }
    }
}

// A set whose diamonds are not red cannot be added here as things stand, because the colour test
// counts red ink in them.
INSTANTIATE_TEST_SUITE_P(Files, ShippedCardSet,
                         testing::Values(std::pair{"quillon.cards", "Quillon Standard"},
                                         std::pair{"largeprint.cards", "Quillon Large Print"}));

// Width and height from a BMP file's information header (rows bottom-up).
std::pair<unsigned, unsigned> BmpSize(const std::string& bmp) {
    // The height field ends at byte 26. Anything shorter gives zeros, which fail every minimum.
    if (bmp.size() < 26) return {0, 0};
    auto le = [&](size_t at) {
        // Each byte goes through unsigned char first; a negative char would spread its sign over
        // the higher bytes. For example, 90 03 00 00 in hexadecimal reads as 0x390 = 912.
        return static_cast<unsigned>(static_cast<unsigned char>(bmp[at])) |
               static_cast<unsigned>(static_cast<unsigned char>(bmp[at + 1])) << 8 |
               static_cast<unsigned>(static_cast<unsigned char>(bmp[at + 2])) << 16 |
               static_cast<unsigned>(static_cast<unsigned char>(bmp[at + 3])) << 24;
    };
    return {le(18), le(22)};
}

// Width and height from a PNG file's header chunk, or zeros.
std::pair<unsigned, unsigned> PngSize(const std::string& png) {
    // The signature takes 8 bytes and the length of the first chunk 4, so its name is at 12, the
    // width at 16 and the height at 20: 24 bytes in all.
    if (png.size() < 24 || png.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0 ||
        png.compare(12, 4, "IHDR") != 0)
        return {0, 0};
    // PNG stores numbers with the highest byte first, the reverse of BMP, so the shifts run the
    // other way.
    auto be = [&](size_t at) {
        return static_cast<unsigned>(static_cast<unsigned char>(png[at])) << 24 |
               static_cast<unsigned>(static_cast<unsigned char>(png[at + 1])) << 16 |
               static_cast<unsigned>(static_cast<unsigned char>(png[at + 2])) << 8 |
               static_cast<unsigned>(static_cast<unsigned char>(png[at + 3]));
    };
    return {be(16), be(20)};
}

TEST(ShippedPictures, InterfacePicturesAreLargeEnoughForWhatIsLaidOverThem) {
    struct Case {
        const char* file;
        unsigned minWidth, minHeight; // the furthest control or strip drawn on the picture
    };
    for (const Case& c : {Case{"quillon.iface", 912, 144},      // key labels 912 x 24 at (0, 120)
                          Case{"splash.iface", 157 + 120, 106}, // version text at (156, 84)
                          Case{"about.iface", 484, 344},        // OK button (404, 320) 80 x 24
                          Case{"help.iface", 776, 536},         // Play button (704, 512) 72 x 24
                          Case{"quick.iface", 164 + 300, 290},  // buttons right of 164, box at 274
                          Case{"quillon.png", 1, 1}}) {
        // The pictures read at every start are uncompressed BMP files.
        const std::string bytes = Slurp(c.file);
        // The first bytes decide how the file is read, not its name. A missing file goes to
        // PngSize, comes back as zeros and fails; the 1 x 1 minimum of quillon.png asks only for a
        // readable size.
        const auto [w, h] = bytes.compare(0, 2, "BM") == 0 ? BmpSize(bytes) : PngSize(bytes);
        EXPECT_GE(w, c.minWidth) << c.file;
        EXPECT_GE(h, c.minHeight) << c.file;
    }
}

TEST(ShippedPictures, BackgroundFolderHoldsReadablePictures) {
    for (const char* name :
         {"images/blue-felt.png", "images/red-felt.png", "images/slate.png", "images/linen.png"}) {
        // A width above zero shows that the PNG signature and header chunk were recognised.
        EXPECT_GT(PngSize(Slurp(name)).first, 0u) << name;
    }
    for (const char* name : {"images/oak.jpg", "images/walnut.jpg"}) {
        const std::string jpeg = Slurp(name);
        ASSERT_GT(jpeg.size(), 2u) << name;
        // FF D8 is the marker that opens every JPEG file.
        EXPECT_EQ(jpeg.substr(0, 2), "\xFF\xD8") << name;
    }
}

TEST(ShippedSounds, AllTenWaveFilesArePcm) {
    for (const char* name :
         {"quillon.wav", "sounds/error.wav", "sounds/warning.wav", "sounds/shuffle.wav",
          "sounds/card.wav", "sounds/move.wav", "sounds/undo.wav", "sounds/select.wav",
          "sounds/victory.wav", "sounds/loss.wav"}) {
        const std::string wav = Slurp(name);
        // Must come first: substr throws past the end of a short string, and U32 below reads at
        // offset 40 unchecked.
        ASSERT_GT(wav.size(), 44u) << name;
        EXPECT_EQ(wav.substr(0, 4), "RIFF") << name;
        EXPECT_EQ(wav.substr(8, 4), "WAVE") << name;
        // Holds only for the plain 44-byte header with the data chunk last, so an extra chunk in
        // the file would fail here.
        EXPECT_EQ(U32(wav, 40), wav.size() - 44) << name;
    }
}

} // namespace
