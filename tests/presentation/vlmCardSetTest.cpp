// Loading one variant of faces, backs or symbols: failures with their
// steps, cells cut as views, the mask rule, rescaling and rotated faces.
#include "presentation/vlmCardSet.h"

#include "CardFiles.h"
#include "lib/clBmp.h"

#include <gtest/gtest.h>

namespace {

using namespace cardtest;

// Appends v with its lowest byte first, whatever the machine's own byte order: shifting by 8 * i
// brings byte i down, so 56 is written as 56, 0, 0, 0, the form the "header of eight bytes" case
// spells out by hand.
void Put32(Bytes& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

// A variant chunk's payload: header, positions, then `picture` bytes.
Bytes VariantPayload(uint32_t cells, uint32_t width, uint32_t height,
                     const std::vector<std::pair<uint32_t, uint32_t>>& at, const Bytes& picture) {
    Bytes out;
    // The count is written as given and not compared with at.size(). This lets a case announce 56
    // cells with 20 positions, or 0xFFFFFFFF cells with two.
    Put32(out, cells);
    Put32(out, width);
    Put32(out, height);
    for (auto [x, y] : at) {
        Put32(out, x);
        Put32(out, y);
    }
    out.insert(out.end(), picture.begin(), picture.end());
    return out;
}

Bytes Bmp1x1() {
    clImage one;
    // EXPECT_TRUE and not ASSERT_TRUE, since the ASSERT macros return without a value and do not
    // compile in a function that returns Bytes.
    EXPECT_TRUE(one.Create(1, 1));
    return clEncodeBmp(one);
}

class vlmCardSetLoad : public Folder {};

TEST_F(vlmCardSetLoad, EachFailingStepHasItsText) {
    // Gives n copies of one position, so the cells all lie on top of each other. The picture below
    // is 14 cells of 4 pixels wide, 56 in all, so a cell at x = 53 ends at 57, one pixel outside.
    auto grid = [](uint32_t n, uint32_t x = 0, uint32_t y = 0) {
        return std::vector<std::pair<uint32_t, uint32_t>>(n, {x, y});
    };
    Bytes picture = clEncodeBmp(Sheet(56, 4, 4));
    Bytes tiny = Bmp1x1();

    // The failure field is the expected clFailure::operation, the step that stopped the load. It
    // is empty for a variant the file does not have, where no step is named.
    struct Case {
        const char* what;
        int group; // 0 faces, 1 backs, 2 symbols
        std::vector<std::pair<uint32_t, Bytes>> chunks;
        const char* failure;
        int variant = 0;
    } cases[] = {
        {"55 cells",
         0,
         {{vlmChunkType::faces, VariantPayload(55, 4, 4, grid(55), picture)}},
         "vlmCardSet::Load"},
        {"no back cells",
         1,
         {{vlmChunkType::backs, VariantPayload(0, 4, 4, {}, picture)}},
         "vlmCardBacks::Load"},
        {"width 0",
         2,
         {{vlmChunkType::symbols, VariantPayload(1, 0, 4, grid(1), picture)}},
         "vlmCardSymbols::Load"},
        {"header of eight bytes",
         0,
         {{vlmChunkType::faces, Bytes{56, 0, 0, 0, 4, 0, 0, 0}}},
         "vlmCardSet::ReadHeader"},
        {"positions cut short",
         0,
         {{vlmChunkType::faces, VariantPayload(56, 4, 4, grid(20), {})}},
         "vlmCardSet::ReadHeader"},
        {"a count no file can hold",
         1,
         {{vlmChunkType::backs, VariantPayload(0xFFFFFFFF, 4, 4, grid(2), picture)}},
         "vlmCardBacks::ReadHeader"},
        {"TYPE of two bytes",
         0,
         {{vlmChunkType::type, Bytes{1, 0}},
          {vlmChunkType::faces, VariantPayload(56, 4, 4, grid(56), picture)}},
         "vlmCardSet::ReadType"},
        {"no picture",
         0,
         {{vlmChunkType::faces, VariantPayload(56, 4, 4, grid(56), {})}},
         "clImage::LoadImage"},
        {"a PNG for a picture",
         1,
         {{vlmChunkType::backs,
           VariantPayload(1, 1, 1, grid(1), Bytes{0x89, 'P', 'N', 'G', 13, 10, 26, 10})}},
         "clImage::LoadImage"},
        {"cell outside the picture",
         0,
         {{vlmChunkType::faces, VariantPayload(56, 4, 4, grid(56, 53, 0), picture)}},
         "vlmCardSet::CreateCards"},
        {"back cell outside",
         1,
         {{vlmChunkType::backs, VariantPayload(1, 2, 2, grid(1), tiny)}},
         "vlmCardBacks::CreateBacks"},
        {"symbol at a huge position",
         2,
         {{vlmChunkType::symbols, VariantPayload(1, 1, 1, grid(1, 0xFFFFFFF0, 0), tiny)}},
         "vlmCardSymbols::CreateSymbols"},
        {"10000 cells on a 1x1 picture, one beside it",
         0,
         {{vlmChunkType::faces,
           [&] {
               auto at = grid(10000);
               // Only the last cell is outside: x = 1 with width 1 ends at 2 on a picture one
               // pixel wide. Checking just the first cells would let it through.
               at[9999] = {1, 0};
               return VariantPayload(10000, 1, 1, at, tiny);
           }()}},
         "vlmCardSet::CreateCards"},
        {"no such variant",
         0,
         {{vlmChunkType::faces, VariantPayload(56, 4, 4, grid(56), picture)}},
         "",
         1},
        {"negative variant",
         0,
         {{vlmChunkType::faces, VariantPayload(56, 4, 4, grid(56), picture)}},
         "",
         -1},
    };
    for (const auto& c : cases) {
        vlmCardSetWriter w;
        for (const auto& [type, payload] : c.chunks) w.AddChunk(type, payload);
        std::string path = Write("bad.cards", w);
        // New objects for each case, so that nothing loaded or left behind by one case can hide
        // the result of the next.
        vlmCardSet faces;
        vlmCardBacks backs;
        vlmCardSymbols symbols;
        // Load is called through the common base, and the expected operation carries the group's
        // own class name. The casts give the branches of the conditional one pointer type; the
        // last branch converts by itself.
        vlmCardCells* cells = c.group == 0   ? static_cast<vlmCardCells*>(&faces)
                              : c.group == 1 ? static_cast<vlmCardCells*>(&backs)
                                             : &symbols;
        clFailure failure;
        EXPECT_FALSE(cells->Load(path, c.variant, &failure)) << c.what;
        EXPECT_EQ(failure.operation, c.failure) << c.what;
        // The message names the file and the variant.
        EXPECT_EQ(failure.message.rfind(path + ": ", 0), 0u) << failure.message;
        EXPECT_NE(failure.message.find("variant " + std::to_string(c.variant)), std::string::npos)
            << failure.message;
        // A load that fails late, such as at CreateCards when the picture has already been read,
        // must leave no half-made set: not loaded, and a null image instead of a view into a
        // picture that was given up.
        EXPECT_FALSE(cells->Loaded()) << c.what;
        EXPECT_EQ(cells->Image(0), nullptr) << c.what;
    }

    // A truncated file: the chunk claims more picture than the file holds.
    Bytes whole = Complete().Bytes();
    // The cut falls inside the picture of the faces. Their header and positions are still whole,
    // so the step that fails is ReadBitmap and not ReadHeader.
    whole.resize(whole.size() / 2);
    vlmCardSymbols symbols;
    EXPECT_FALSE(symbols.Load(Write("cut.cards", whole), 0));
    vlmCardSet faces;
    clFailure failure;
    // Reads the cut.cards written within the symbols check above, so that check has to stay first.
    EXPECT_FALSE(faces.Load(Path("cut.cards"), 0, &failure));
    EXPECT_EQ(failure.Text(),
              Path("cut.cards") + ": faces variant 0 cannot be read (vlmCardSet::ReadBitmap)");
    // The failure object is used a second time. The exact match shows that the new message
    // replaces the old one and that no step name is left over from it.
    EXPECT_FALSE(faces.Load(Path("missing.cards"), 0, &failure));
    EXPECT_EQ(failure.Text(), Path("missing.cards") + ": not a card-set file");
}

TEST_F(vlmCardSetLoad, TenThousandCellsOfOnePixelAreViewsOfOnePicture) {
    vlmCardSetWriter w;
    // The counterpart of the failing case with 10000 cells: cells may overlap, and there may be
    // far more of them than the picture has pixels.
    w.AddChunk(vlmChunkType::faces,
               VariantPayload(10000, 1, 1,
                              std::vector<std::pair<uint32_t, uint32_t>>(10000, {0, 0}), Bmp1x1()));
    vlmCardSet faces;
    clFailure failure;
    ASSERT_TRUE(faces.Load(Write("many.cards", w), 0, &failure)) << failure.Text();
    EXPECT_EQ(faces.Cells(), 10000);
    // Cell 0 of the faces is the mask and not a face, so 10000 cells give 9999 images, numbered 0
    // to 9998.
    EXPECT_EQ(faces.ImageCount(), 9999);
    EXPECT_TRUE(faces.Image(9998)->SharesPixelsWith(faces.Picture()));
}

TEST_F(vlmCardSetLoad, CellsAreViewsAndTheMaskOutlinesEveryPicture) {
    std::string path = Write("set.cards", Complete(8, 10));
    vlmCardSet faces;
    clFailure failure;
    ASSERT_TRUE(faces.Load(path, 0, &failure)) << failure.Text();
    EXPECT_EQ(faces.Cells(), 56);
    EXPECT_EQ(faces.Size(), (vlmCardSize{8, 10}));
    EXPECT_EQ(faces.Type(), 0u);
    ASSERT_EQ(faces.ImageCount(), 55);
    EXPECT_EQ(faces.Image(55), nullptr);
    EXPECT_EQ(faces.Image(-1), nullptr);
    // The sheet has 14 cells in a row. Face 12 is cell 13, the end of the first row, and face 54
    // is cell 55, the end of the last, so an error in stepping to the next row would show.
    for (int k : {0, 12, 51, 54}) {
        const clImage* face = faces.Image(k);
        ASSERT_NE(face, nullptr);
        EXPECT_TRUE(face->IsView());
        EXPECT_TRUE(face->SharesPixelsWith(faces.Picture()));
        // Face k is cell k + 1; the mask's black corners are transparent in it.
        EXPECT_EQ(At(*face, 3, 4), (Bgra{k + 1, 3, 4, 255})) << k;
        EXPECT_EQ(At(*face, 0, 0)[3], 0) << k;
        EXPECT_EQ(At(*face, 7, 9)[3], 0) << k;
        // The pixel beside the corner is opaque again: the mask takes away single corner pixels,
        // not a whole edge.
        EXPECT_EQ(At(*face, 1, 0)[3], 255) << k;
    }
    EXPECT_EQ(At(faces.Mask(), 0, 9), (Bgra{0, 0, 0, 0}));
    EXPECT_EQ(At(faces.Mask(), 1, 1), (Bgra{255, 255, 255, 255}));

    vlmCardBacks backs;
    ASSERT_TRUE(backs.Load(path, 0));
    EXPECT_EQ(backs.ImageCount(), 3);
    EXPECT_EQ(At(*backs.Image(0), 0, 0), (Bgra{0, 0, 0, 255}))
        << "cell 0 of backs is a back, not a mask";
    // Load by itself leaves the backs opaque. The outline comes from the mask of the faces in this
    // separate step, so the faces must be loaded before it.
    backs.TakeAlphaFrom(faces.Mask());
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(At(*backs.Image(k), 7, 0)[3], 0) << k;
        EXPECT_EQ(At(*backs.Image(k), 4, 4)[3], 255) << k;
    }
}

TEST_F(vlmCardSetLoad, PicturesWithTheirOwnTransparencyIgnoreTheMask) {
    // Type 1, 24-bit: magenta corners are transparent by themselves and the
    // mask's black corners change nothing.
    clImage sheet = Sheet(56, 6, 6);
    // Starts at 1 to leave the mask in cell 0 alone. The pixel is the top right corner of the
    // cell: cell 15 is column 1, row 1, which gives x = 6 + 5 = 11 and y = 6.
    for (int c = 1; c < 56; ++c) {
        uint8_t* corner = sheet.Pixel(c % 14 * 6 + 5, c / 14 * 6);
        corner[0] = 255, corner[1] = 0, corner[2] = 255;
    }
    vlmCardSetWriter w;
    w.AddType(1);
    w.AddVariant(vlmChunkType::faces, 6, 6, vlmCardSetWriter::Grid(56, 14, 6, 6), sheet, 24);
    AddGrid(w, vlmChunkType::backs, 1, 6, 6);
    std::string path = Write("own.cards", w);
    vlmCardSet faces;
    ASSERT_TRUE(faces.Load(path, 0));
    EXPECT_EQ(faces.Type(), 1u);
    // The colour is replaced along with the alpha. Magenta kept under alpha 0 could tint the
    // pixels beside it when the picture is resampled.
    EXPECT_EQ(At(*faces.Image(3), 5, 0), (Bgra{128, 128, 128, 0}));
    EXPECT_EQ(At(*faces.Image(3), 0, 0)[3], 255);
    vlmCardBacks backs;
    ASSERT_TRUE(backs.Load(path, 0));
    // A caller can do this without asking for the type: here the corner stays opaque, while the
    // same call made it transparent for the type 0 set above.
    backs.TakeAlphaFrom(faces.Mask());
    EXPECT_EQ(At(*backs.Image(0), 0, 0)[3], 255);
}

TEST_F(vlmCardSetLoad, RescaleGivesEveryImageItsOwnPixelsAtTheNewSize) {
    vlmCardSetWriter w;
    // Flat cells, so the resampled colour is known exactly.
    clImage sheet;
    ASSERT_TRUE(sheet.Create(14 * 15, 4 * 20));
    // The colour is written 0xAABBGGRR, so this is blue 0x33, green 0x66 and red 0x99, the order
    // in which the Bgra check below lists them.
    sheet.Fill(0xFF336699);
    sheet.FillRect(0xFF000000, {0, 0, 1, 1}); // a black corner in the mask
    w.AddVariant(vlmChunkType::faces, 15, 20, vlmCardSetWriter::Grid(56, 14, 15, 20), sheet);
    vlmCardSet faces;
    ASSERT_TRUE(faces.Load(Write("flat.cards", w), 0));
    // Asking now makes the turned face at the old size, 20 wide from a height of 20. Without this
    // request the check after Rescale could not tell a rebuilt face from one made for the first
    // time.
    const clImage* before = faces.RotatedImage(0);
    ASSERT_NE(before, nullptr);
    EXPECT_EQ(before->Width(), 20);

    ASSERT_TRUE(faces.Rescale(7, 9));
    EXPECT_EQ(faces.Size(), (vlmCardSize{7, 9}));
    EXPECT_EQ(faces.Mask().Width(), 7);
    for (int k = 0; k < 55; ++k) {
        const clImage* face = faces.Image(k);
        ASSERT_EQ(face->Width(), 7);
        ASSERT_EQ(face->Height(), 9);
        EXPECT_FALSE(face->IsView());
        EXPECT_EQ(At(*face, 3, 4), (Bgra{0x33, 0x66, 0x99, 255}));
    }
    EXPECT_FALSE(faces.Image(0)->SharesPixelsWith(*faces.Image(1)));
    const clImage* after = faces.RotatedImage(0);
    ASSERT_NE(after, nullptr);
    EXPECT_EQ(after->Width(), 9) << "rotated faces are rebuilt after rescaling";
    EXPECT_FALSE(faces.Rescale(0, 9));
    EXPECT_TRUE(faces.Loaded()) << "a size that cannot be made leaves the set as it was";
    // A set that was never loaded has no picture to scale, and reports that by returning false.
    EXPECT_FALSE(vlmCardSet().Rescale(7, 9));
}

TEST_F(vlmCardSetLoad, RotatedFacesAreQuarterTurnsMadeOnFirstRequest) {
    vlmCardSet faces;
    ASSERT_TRUE(faces.Load(Write("set.cards", Complete(8, 10)), 0));
    for (int k : {0, 30, 54}) {
        const clImage* turned = faces.RotatedImage(k);
        ASSERT_NE(turned, nullptr) << k;
        ASSERT_EQ(turned->Width(), 10);
        ASSERT_EQ(turned->Height(), 8);
        // Source (x, y) lands on (y, width - 1 - x).
        EXPECT_EQ(At(*turned, 4, 7 - 3), At(*faces.Image(k), 3, 4)) << k;
        // The bottom right pixel (7, 9) goes to (9, 0), the top right, so the turn is
        // anticlockwise.
        EXPECT_EQ(At(*turned, 9, 0), At(*faces.Image(k), 7, 9)) << k;
    }
    EXPECT_EQ(faces.RotatedImage(55), nullptr) << "the 56th slot stays empty";
    EXPECT_EQ(faces.RotatedImage(56), nullptr);
    EXPECT_EQ(faces.RotatedImage(-1), nullptr);
}

} // namespace
