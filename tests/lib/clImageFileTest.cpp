// Reading pictures: the BMP reader at every depth, PNG and JPEG through their
// libraries, the choice of reader by extension, the messages of failures,
// and the PNG writer. Test pictures are made here, not kept as files.
#include "lib/clBmp.h"
#include "lib/clImage.h"

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <jpeglib.h>
#include <png.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Bgra = std::array<int, 4>;
using Bytes = std::vector<uint8_t>;

// Returns blue, green, red, alpha. Ints instead of bytes let an expected pixel hold a value chosen
// at run time, such as 0x80 or 255 by depth, without a narrowing error in the braces.
Bgra At(const clImage& image, int x, int y) {
    const uint8_t* p = image.Pixel(x, y);
    return {p[0], p[1], p[2], p[3]};
}

// Low byte first, as BMP stores its numbers: 0x1234 becomes 34 12. Higher bits are dropped by the
// casts.
void Put16(Bytes& out, uint32_t v) {
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
}
void Put32(Bytes& out, uint32_t v) {
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}

// A BMP file image; `rows` are given top-down and unpadded.
struct Bmp {
    int bits = 24;
    int width = 1;
    int height = 1; // negative: stored top-down
    std::vector<Bytes> rows;
    std::vector<uint32_t> palette; // 0x00RRGGBB
    // 0 means plain pixels; 3 means bit fields, with the masks stored right after the information
    // header.
    uint32_t compression = 0;
    std::vector<uint32_t> masks;
    uint16_t planes = 1;
    // 0 means by the format a full palette for the depth. The tests leave it at 0 with shorter
    // palettes too, so the reader has to go by the palette bytes that are really there.
    uint32_t paletteUsed = 0;

    Bmp(int b, int w, int h, std::vector<Bytes> r, std::vector<uint32_t> p = {})
        : bits(b), width(w), height(h), rows(std::move(r)), palette(std::move(p)) {}
    // Sets the compression along with the masks, so an empty list gives a header that promises bit
    // fields but has none. Returning the object lets a case table build and adjust a picture in
    // one expression.
    Bmp& Masks(std::vector<uint32_t> m) {
        compression = 3;
        masks = std::move(m);
        return *this;
    }
    // Changes only the number in the header and adds no entries, so a file can claim more colours
    // than it holds.
    Bmp& PaletteUsed(uint32_t n) {
        paletteUsed = n;
        return *this;
    }

    // Lays the file out as 14 bytes of file header, 40 of information header, masks, palette and
    // pixels. The patches in the damaged-header test rely on these fixed offsets.
    Bytes Build() const {
        Bytes pixels;
        // Rows are padded to whole 32-bit words, so the division must round down before the
        // multiplication. Three pixels of 24 bits are 72 bits: (72 + 31) / 32 is 3 words, or 12
        // bytes for 9 bytes of data.
        size_t rowBytes = (static_cast<size_t>(width) * static_cast<size_t>(bits) + 31) / 32 * 4;
        for (size_t i = 0; i < rows.size(); ++i) {
            // BMP stores the bottom row first unless the height is negative, so the top-down rows
            // are taken from the end in the usual case.
            const Bytes& row = height < 0 ? rows[i] : rows[rows.size() - 1 - i];
            Bytes padded = row;
            padded.resize(rowBytes, 0);
            pixels.insert(pixels.end(), padded.begin(), padded.end());
        }
        // 54 is the two headers together; each mask and each palette colour adds 4 bytes. A
        // palette of three colours puts the pixels at 66.
        uint32_t offset = 54 + static_cast<uint32_t>(masks.size() * 4 + palette.size() * 4);
        Bytes out = {'B', 'M'};
        Put32(out, offset + static_cast<uint32_t>(pixels.size()));
        Put32(out, 0);
        Put32(out, offset);
        Put32(out, 40);
        Put32(out, static_cast<uint32_t>(width));
        // The cast keeps the two's complement bits, so -2 is written as 0xFFFFFFFE and reads back
        // as a negative, top-down height.
        Put32(out, static_cast<uint32_t>(height));
        Put16(out, planes);
        Put16(out, static_cast<uint32_t>(bits));
        Put32(out, compression);
        Put32(out, static_cast<uint32_t>(pixels.size()));
        Put32(out, 2835);
        Put32(out, 2835);
        Put32(out, paletteUsed);
        Put32(out, 0);
        for (uint32_t m : masks) Put32(out, m);
        // Low byte first turns 0x00RRGGBB into the blue, green, red, zero order of a BMP palette:
        // 0x102030 is stored as 30 20 10 00.
        for (uint32_t c : palette) Put32(out, c);
        out.insert(out.end(), pixels.begin(), pixels.end());
        return out;
    }
};

// The two 16-bit layouts scale differently. Plain 5-5-5 shifts a channel up by three bits, so 31
// gives 248 and 1 gives 8, while a full bit-field channel must reach 255. Alpha survives only in
// plain 32-bit pixels; bit fields without an alpha mask come out opaque. Only exact magenta turns
// transparent in 24-bit: green 1 instead of 0 keeps the pixel as it is.
TEST(clImageBmp, ConvertsEveryDepthTo32Bits) {
    struct Case {
        const char* what;
        Bmp bmp;
        std::vector<Bgra> expected; // row by row from the top
    } cases[] = {
        {"32-bit keeps its alpha",
         Bmp(32, 2, 2, {{1, 2, 3, 4, 5, 6, 7, 8}, {9, 10, 11, 0, 13, 14, 15, 255}}),
         {{1, 2, 3, 4}, {5, 6, 7, 8}, {9, 10, 11, 0}, {13, 14, 15, 255}}},
        {"24-bit, magenta turns transparent grey",
         Bmp(24, 3, 1, {{10, 20, 30, 255, 0, 255, 255, 1, 255}}),
         {{10, 20, 30, 255}, {128, 128, 128, 0}, {255, 1, 255, 255}}},
        {"24-bit stored top-down",
         Bmp(24, 1, -2, {{1, 2, 3}, {4, 5, 6}}),
         {{1, 2, 3, 255}, {4, 5, 6, 255}}},
        // 5-5-5: 0x7FFF is white as 248; 0x8000 has only the unused top bit.
        {"16-bit 5-5-5",
         Bmp(16, 3, 1, {{0xFF, 0x7F, 0x21, 0x04, 0x00, 0x80}}),
         {{248, 248, 248, 255}, {8, 8, 8, 255}, {0, 0, 0, 255}}},
        {"16-bit 5-6-5 bit fields",
         Bmp(16, 2, 1, {{0x00, 0xF8, 0x1F, 0x00}}).Masks({0xF800, 0x07E0, 0x001F}),
         {{0, 0, 255, 255}, {255, 0, 0, 255}}},
        {"32-bit bit fields in another order",
         Bmp(32, 1, 1, {{0x11, 0x22, 0x33, 0x44}}).Masks({0x000000FF, 0x0000FF00, 0x00FF0000}),
         {{0x33, 0x22, 0x11, 255}}},
        {"8-bit palette",
         Bmp(8, 3, 1, {{2, 0, 1}}, {0x0A0B0C, 0x0D0E0F, 0x102030}),
         {{0x30, 0x20, 0x10, 255}, {0x0C, 0x0B, 0x0A, 255}, {0x0F, 0x0E, 0x0D, 255}}},
        {"4-bit, high nibble first",
         Bmp(4, 3, 1, {{0x10, 0x20}}, {0x000001, 0x000002, 0x000003}),
         {{2, 0, 0, 255}, {1, 0, 0, 255}, {3, 0, 0, 255}}},
        {"1-bit, top bit first",
         Bmp(1, 9, 1, {{0xA0, 0x80}}, {0x000000, 0xFFFFFF}),
         {{255, 255, 255, 255},
          {0, 0, 0, 255},
          {255, 255, 255, 255},
          {0, 0, 0, 255},
          {0, 0, 0, 255},
          {0, 0, 0, 255},
          {0, 0, 0, 255},
          {0, 0, 0, 255},
          {255, 255, 255, 255}}},
    };
    for (const auto& c : cases) {
        clImage image;
        std::string message;
        ASSERT_TRUE(image.LoadMemory(c.bmp.Build(), &message)) << c.what << ": " << message;
        int height = c.bmp.height < 0 ? -c.bmp.height : c.bmp.height;
        // Ties the picture's size to the length of the expected list, which keeps the index in the
        // loop below within bounds.
        ASSERT_EQ(image.Width() * height, static_cast<int>(c.expected.size())) << c.what;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < image.Width(); ++x)
                EXPECT_EQ(At(image, x, y), c.expected[static_cast<size_t>(y * image.Width() + x)])
                    << c.what << " at " << x << "," << y;
    }
}

TEST(clImageBmp, A32BitPictureHandedOverIsUsedInPlace) {
    Bmp bmp(32, 2, 1, {{1, 2, 3, 4, 5, 6, 7, 8}});
    Bytes bytes = bmp.Build();
    // Taken before the move, because moving a vector hands over its buffer and leaves the address
    // valid. With no masks or palette the pixels start 54 bytes in; a copy would show up as
    // another address.
    const uint8_t* start = bytes.data();
    clImage image;
    ASSERT_TRUE(image.LoadMemory(std::move(bytes)));
    EXPECT_EQ(image.Pixels(), start + 54);
    EXPECT_EQ(At(image, 1, 0), (Bgra{5, 6, 7, 8}));
}

// Each case breaks one thing in an otherwise readable file. The most negative height has no
// positive counterpart in 32 bits, so it cannot simply be negated. The huge size is 100000 by
// 100000, whose product of ten thousand million does not fit in 32 bits. In the palette count case
// the header claims 16 colours and the pixel asks for number 5, but only one entry is stored.
TEST(clImageBmp, DamagedHeadersFailCleanly) {
    Bmp good(8, 2, 2, {{0, 1}, {1, 0}}, {0x111111, 0x222222});
    // Builds a new file for each call and overwrites bytes in the copy, so patches do not add up.
    // The position is a byte offset in the file: 18 is the width, 22 the height, 28 the bits per
    // pixel.
    auto patched = [&](size_t at, std::vector<uint8_t> value) {
        Bytes b = good.Build();
        for (size_t i = 0; i < value.size(); ++i) b[at + i] = value[i];
        return b;
    };
    Bytes truncated = good.Build();
    // The byte lost is only padding, since the two-pixel rows fill two of their four bytes. A file
    // without its full last row is refused all the same.
    truncated.resize(truncated.size() - 1);
    Bytes pngSignature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13};
    // Longer than both BMP headers together, so the data is not turned away merely for being too
    // short.
    pngSignature.resize(80, 0);
    struct Case {
        const char* what;
        Bytes bytes;
    } cases[] = {
        {"empty", {}},
        {"not BM", patched(0, {'X', 'M'})},
        {"a PNG", pngSignature},
        {"two planes", patched(26, {2, 0})},
        {"2 bits per pixel", patched(28, {2, 0})},
        {"run-length compression", patched(30, {1, 0, 0, 0})},
        {"rows cut short", truncated},
        {"pixel offset past the end", patched(10, {0xFF, 0xFF, 0xFF, 0x7F})},
        {"pixel offset inside the header", patched(10, {20, 0, 0, 0})},
        {"information header longer than the file", patched(14, {0xFF, 0xFF, 0, 0})},
        {"width 0", patched(18, {0, 0, 0, 0})},
        {"negative width", patched(18, {0xFE, 0xFF, 0xFF, 0xFF})},
        {"height 0", patched(22, {0, 0, 0, 0})},
        {"most negative height", patched(22, {0, 0, 0, 0x80})},
        {"huge size over tiny data", patched(18, {0xA0, 0x86, 0x01, 0, 0xA0, 0x86, 0x01, 0})},
        {"palette index beyond the palette", Bmp(8, 2, 1, {{0, 2}}, {0x111111, 0x222222}).Build()},
        {"palette count beyond the palette bytes",
         Bmp(4, 1, 1, {{0x50}}, {0x111111}).PaletteUsed(16).Build()},
        {"bit fields without masks", Bmp(16, 1, 1, {{0, 0}}).Masks({}).Build()},
    };
    for (const auto& c : cases) {
        clImage image;
        std::string message;
        EXPECT_FALSE(image.LoadMemory(c.bytes, &message)) << c.what;
        // A failed load must leave no half-filled picture behind, whatever step it stopped at.
        EXPECT_FALSE(image.Valid()) << c.what;
        EXPECT_EQ(message, "Invalid bitmap file data.") << c.what;
    }
}

// --- PNG and JPEG files made with the libraries themselves.

Bytes WritePng(png_image& header, const void* pixels, const void* colormap = nullptr) {
    png_alloc_size_t size = 0;
    // Without a buffer the library only works out the size; the second call writes the data and
    // sets the size really used. A row stride of 0 means tightly packed rows, and the 0 before the
    // pixels keeps 16-bit samples at 16 bits. EXPECT is used because ASSERT cannot leave a
    // function that returns a value.
    EXPECT_TRUE(png_image_write_to_memory(&header, nullptr, &size, 0, pixels, 0, colormap));
    Bytes out(size);
    EXPECT_TRUE(png_image_write_to_memory(&header, out.data(), &size, 0, pixels, 0, colormap));
    out.resize(size);
    return out;
}

png_image PngHeader(int width, int height, png_uint_32 format) {
    // The library wants every field it does not ask for to be zero and the version filled in
    // before use. For a palette format the caller still has to set the number of colormap entries.
    png_image header{};
    header.version = PNG_IMAGE_VERSION;
    header.width = static_cast<png_uint_32>(width);
    header.height = static_cast<png_uint_32>(height);
    header.format = format;
    return header;
}

// Follows the library's required order: error handler before the compressor is created, colour
// space before the defaults that depend on it, and quality after the defaults, which would reset
// it. Anything but three components is taken as grey.
Bytes JpegOf(int width, int height, int components, const std::vector<uint8_t>& pixels) {
    jpeg_compress_struct cinfo{};
    jpeg_error_mgr errors{};
    cinfo.err = jpeg_std_error(&errors);
    jpeg_create_compress(&cinfo);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    // With a null buffer the library allocates memory itself and may replace it as the data grows,
    // so pointer and size are final only after jpeg_finish_compress. Destroying the compressor
    // does not release that memory, hence the separate free.
    jpeg_mem_dest(&cinfo, &buffer, &size);
    cinfo.image_width = static_cast<JDIMENSION>(width);
    cinfo.image_height = static_cast<JDIMENSION>(height);
    cinfo.input_components = components;
    cinfo.in_color_space = components == 3 ? JCS_RGB : JCS_GRAYSCALE;
    jpeg_set_defaults(&cinfo);
    // Top quality keeps the loss small enough for the narrow colour tolerance in the reading test.
    jpeg_set_quality(&cinfo, 100, TRUE);
    jpeg_start_compress(&cinfo, TRUE);
    while (cinfo.next_scanline < cinfo.image_height) {
        // The library takes a non-const row but only reads it. Each write advances next_scanline,
        // which both selects the next row and ends the loop.
        auto row = const_cast<JSAMPROW>(
            &pixels[cinfo.next_scanline * static_cast<size_t>(width * components)]);
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    Bytes out(buffer, buffer + size);
    std::free(buffer);
    return out;
}

// One flat colour, so compression hardly alters it. The same bytes come out on each call, which a
// later test uses to recognise this picture by comparison.
Bytes RgbJpeg() {
    std::vector<uint8_t> pixels;
    for (int i = 0; i < 16 * 8; ++i) pixels.insert(pixels.end(), {200, 100, 50});
    return JpegOf(16, 8, 3, pixels);
}

// Colour and alpha stay independent: the red palette entry with alpha 0 comes back as 0, 0, 255,
// 0, not blackened by its transparency. Kinds without alpha get 255.
TEST(clImagePng, EveryKindEndsUpAs8BitBgra) {
    // Palette with a transparency chunk: entry alpha values come through.
    uint8_t colormap[] = {255, 0, 0, 0, 0, 255, 0, 128, 0, 0, 255, 255};
    uint8_t indexes[] = {0, 1, 2, 1};
    png_image palette = PngHeader(2, 2, PNG_FORMAT_RGBA | PNG_FORMAT_FLAG_COLORMAP);
    palette.colormap_entries = 3;
    Bytes palettePng = WritePng(palette, indexes, colormap);

    // 16-bit grey: the high byte of each sample in all three colour channels.
    uint16_t grey16[] = {0x8040, 0xFFFF, 0x0000};
    // This format writes samples as linear light. Expecting 0x80 from 0x8040 means that the loader
    // takes the high byte without converting the brightness.
    png_image grey = PngHeader(3, 1, PNG_FORMAT_LINEAR_Y);
    Bytes greyPng = WritePng(grey, grey16);

    uint8_t greyAlpha[] = {10, 20, 30, 40};
    png_image ga = PngHeader(2, 1, PNG_FORMAT_GA);
    Bytes greyAlphaPng = WritePng(ga, greyAlpha);

    uint8_t rgb[] = {1, 2, 3, 4, 5, 6};
    png_image colour = PngHeader(1, 2, PNG_FORMAT_RGB);
    Bytes rgbPng = WritePng(colour, rgb);

    struct Case {
        const char* what;
        Bytes bytes;
        int width;
        std::vector<Bgra> expected;
    } cases[] = {
        {"palette and tRNS",
         palettePng,
         2,
         {{0, 0, 255, 0}, {0, 255, 0, 128}, {255, 0, 0, 255}, {0, 255, 0, 128}}},
        {"16-bit grey",
         greyPng,
         3,
         {{0x80, 0x80, 0x80, 255}, {255, 255, 255, 255}, {0, 0, 0, 255}}},
        {"grey and alpha", greyAlphaPng, 2, {{10, 10, 10, 20}, {30, 30, 30, 40}}},
        {"RGB", rgbPng, 1, {{3, 2, 1, 255}, {6, 5, 4, 255}}},
    };
    for (const auto& c : cases) {
        clImage image;
        ASSERT_TRUE(image.LoadPngMemory(c.bytes)) << c.what;
        ASSERT_EQ(image.Width(), c.width) << c.what;
        ASSERT_EQ(image.Width() * image.Height(), static_cast<int>(c.expected.size())) << c.what;
        for (int y = 0; y < image.Height(); ++y)
            for (int x = 0; x < image.Width(); ++x)
                EXPECT_EQ(At(image, x, y), c.expected[static_cast<size_t>(y * c.width + x)])
                    << c.what << " " << x << "," << y;
    }
}

TEST(clImagePng, DamagedFilesFail) {
    uint8_t rgb[64 * 64 * 3];
    // Changing values keep the compressed data long, so the middle of the file, where it is cut or
    // altered, lies within the picture data.
    for (size_t i = 0; i < sizeof rgb; ++i) rgb[i] = static_cast<uint8_t>(i * 7);
    png_image header = PngHeader(64, 64, PNG_FORMAT_RGB);
    Bytes good = WritePng(header, rgb);
    Bytes truncated(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(good.size() / 2));
    Bytes flipped = good;
    flipped[good.size() / 2] ^= 0x55; // inside the picture data: its CRC no longer matches
    // 33 bytes are the 8 of the signature and the 25 of the IHDR chunk, so the size is known but
    // no pixel follows.
    Bytes headerOnly(good.begin(), good.begin() + 33);
    for (const auto& [what, bytes] :
         {std::pair{"truncated", truncated}, std::pair{"bit flipped", flipped},
          std::pair{"header only", headerOnly}, std::pair{"empty", Bytes{}}}) {
        clImage image;
        EXPECT_FALSE(image.LoadPngMemory(bytes)) << what;
        EXPECT_FALSE(image.Valid()) << what;
    }
    clImage image;
    // The undamaged bytes must load, otherwise the failures above would prove nothing.
    EXPECT_TRUE(image.LoadPngMemory(good));
}

TEST(clImageJpeg, ReadsColourAndRefusesGreyAndDamage) {
    clImage image;
    ASSERT_TRUE(image.LoadJpegMemory(RgbJpeg()));
    ASSERT_EQ(image.Width(), 16);
    ASSERT_EQ(image.Height(), 8);
    Bgra p = At(image, 5, 5);
    // The source colour is red 200, green 100, blue 50, read here in blue, green, red order. The
    // tolerance of 3 covers JPEG's lossy coding.
    EXPECT_NEAR(p[0], 50, 3);
    EXPECT_NEAR(p[1], 100, 3);
    EXPECT_NEAR(p[2], 200, 3);
    EXPECT_EQ(p[3], 255);

    Bytes grey = JpegOf(8, 8, 1, std::vector<uint8_t>(64, 90));
    Bytes truncated = RgbJpeg();
    // The JPEG library by itself treats an early end as a warning and fills in the missing part,
    // so the loader has to turn that into a failure.
    truncated.resize(truncated.size() * 2 / 3);
    Bytes garbage = {0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x02, 0x12};
    for (const auto& [what, bytes] : {std::pair{"grey", grey}, std::pair{"truncated", truncated},
                                      std::pair{"garbage", garbage}}) {
        // The object still holds the colour picture when the first of these loads starts, so a
        // failure must also drop what was there before.
        EXPECT_FALSE(image.LoadJpegMemory(bytes)) << what;
        EXPECT_FALSE(image.Valid()) << what;
    }
}

// The fuzzers' seed pictures, made by another encoder: every PNG kind and
// both JPEG codings decode at the size they were made at; grey JPEG fails.
TEST(clImageSeeds, PicturesFromAnotherEncoderDecode) {
    // The data folder need not exist, so the path is resolved by name.
    fs::path corpus =
        (fs::path(QUILLON_TEST_DATA) / ".." / ".." / ".." / "fuzz" / "corpus").lexically_normal();
    struct Case {
        const char* file;
        bool loads;
    } cases[] = {
        {"png_load/rgb.png", true},          {"png_load/rgba.png", true},
        {"png_load/palette-trns.png", true}, {"png_load/grey16.png", true},
        {"png_load/grey-alpha.png", true},   {"png_load/interlaced.png", true},
        {"png_load/mono.png", true},         {"jpeg_load/baseline.jpg", true},
        {"jpeg_load/progressive.jpg", true}, {"jpeg_load/subsampled.jpg", true},
        {"jpeg_load/grey.jpg", false},
    };
    for (const auto& c : cases) {
        std::ifstream in(corpus / c.file, std::ios::binary);
        ASSERT_TRUE(in) << c.file;
        // The extra parentheses around the first iterator keep the compiler from reading this line
        // as a function declaration.
        Bytes bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        clImage image;
        bool png = std::string(c.file).ends_with(".png");
        // Calls the reader directly rather than through LoadFile, so a failure cannot be hidden by
        // the fallback to BMP.
        EXPECT_EQ(png ? image.LoadPngMemory(bytes) : image.LoadJpegMemory(bytes), c.loads)
            << c.file;
        if (c.loads) {
            EXPECT_EQ(image.Width(), 8) << c.file;
            EXPECT_EQ(image.Height(), 6) << c.file;
        }
    }
    auto read = [&](const char* file) {
        std::ifstream in(corpus / file, std::ios::binary);
        return Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    };
    // The magenta corner of the source picture is transparent where the
    // encoder kept transparency.
    clImage image;
    ASSERT_TRUE(image.LoadPngMemory(read("png_load/palette-trns.png")));
    EXPECT_EQ(At(image, 0, 0)[3], 0);
    EXPECT_EQ(At(image, 1, 1)[3], 255);
    // A caller's pixel limit refuses a picture before decoding it: 228 bytes
    // of progressive JPEG that declare 11528 x 2561 pixels, a small PNG of 8 x 6.
    EXPECT_FALSE(image.LoadJpegMemory(read("jpeg_load/regression-huge-progressive.jpg"), 1 << 22));
    // The limit is inclusive: 8 x 6 is 48 pixels, so 47 refuses the picture and 48 accepts it. In
    // the JPEG case above, about 29.5 million declared pixels stand against a limit of 4194304.
    EXPECT_FALSE(image.LoadPngMemory(read("png_load/rgb.png"), 47));
    EXPECT_TRUE(image.LoadPngMemory(read("png_load/rgb.png"), 48));
}

// Gives each test a folder of its own making and removes it in TearDown, which runs even when an
// ASSERT has ended the test early.
class clImageFiles : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("quillon-image-" + std::to_string(::getpid()));
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }
    std::string Write(const std::string& name, const Bytes& bytes) {
        std::string path = (dir_ / name).string();
        // The stream is a temporary that closes at the end of the statement, so the file is
        // complete before its path is returned.
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
        return path;
    }
    fs::path dir_;
};

// The extension is compared without regard to case, and .iface counts as PNG. It decides alone:
// PNG data named .bmp is not recognised by its content. The fallback works in one direction, from
// a failed PNG or JPEG to BMP.
TEST_F(clImageFiles, TheExtensionChoosesTheReaderAndBmpIsTheFallback) {
    uint8_t rgb[] = {9, 8, 7};
    png_image header = PngHeader(1, 1, PNG_FORMAT_RGB);
    Bytes png = WritePng(header, rgb);
    Bytes bmp = Bmp(24, 1, 1, {{7, 8, 9}}).Build();
    struct Case {
        const char* name;
        Bytes bytes;
        bool loads;
    } cases[] = {
        {"background.PNG", png, true},   {"splash.iface", png, true},
        {"photo.JPeG", RgbJpeg(), true}, {"photo.jpg", RgbJpeg(), true},
        {"background.bmp", png, false}, // a PNG is not read by the BMP reader
        {"picture", RgbJpeg(), false},  // no extension: BMP only
        {"mislabelled.png", bmp, true}, // a failed PNG is tried as BMP
        {"mislabelled.jpg", bmp, true},  {"garbage.png", Bytes{1, 2, 3}, false},
    };
    for (const auto& c : cases) {
        std::string path = Write(c.name, c.bytes);
        clImage image;
        std::string message;
        EXPECT_EQ(image.LoadFile(path, &message), c.loads) << c.name;
        EXPECT_EQ(image.Valid(), c.loads) << c.name;
        // A BMP read after a failed PNG or JPEG attempt counts as plain success, so no message may
        // remain from the first try.
        EXPECT_EQ(message, c.loads ? "" : "Unable to load bitmap file.") << c.name;
        // The PNG gives 9, 8, 7 as red, green, blue and the BMP gives 7, 8, 9 as blue, green, red,
        // so both are the same pixel. The JPEG is left out because it has another colour.
        if (c.loads && c.bytes != RgbJpeg()) {
            EXPECT_EQ(At(image, 0, 0), (Bgra{7, 8, 9, 255})) << c.name;
        }
    }
}

TEST_F(clImageFiles, MissingAndUnreadableFilesSayWhich) {
    std::string missing = (dir_ / "nothing.png").string();
    std::string folder = (dir_ / "folder.bmp").string();
    // The path exists but cannot be read as a file, which separates this message from the one for
    // a missing file. Data that was read but not decoded gives a third message.
    fs::create_directory(folder);
    clImage image;
    std::string message;
    EXPECT_FALSE(image.LoadFile(missing, &message));
    EXPECT_EQ(message, "Cannot find '" + missing + "' file.");
    EXPECT_FALSE(image.LoadFile(folder, &message));
    EXPECT_EQ(message, "Unable to load '" + folder + "' file.");
}

TEST_F(clImageFiles, SavedPngReadsBackWithoutLeavingTemporaryFiles) {
    clImage image;
    ASSERT_TRUE(image.Create(5, 3));
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x) {
            // The factors keep each value within a byte, at most 160 for colour and 240 for alpha,
            // and make all 15 pixels differ. Column 0 has alpha 0 but varying green, so the colour
            // under full transparency must survive saving too.
            uint8_t* p = image.Pixel(x, y);
            p[0] = static_cast<uint8_t>(x * 40), p[1] = static_cast<uint8_t>(y * 80), p[2] = 7,
            p[3] = static_cast<uint8_t>(x * 60);
        }
    std::string path = (dir_ / "sheet.png").string();
    std::string message;
    ASSERT_TRUE(image.SavePng(path, &message)) << message;
    clImage back;
    ASSERT_TRUE(back.LoadFile(path));
    ASSERT_EQ(back.Width(), 5);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x) EXPECT_EQ(At(back, x, y), At(image, x, y));
    int files = 0;
    // The only entry may be sheet.png; a temporary left by the writer would raise the count.
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(dir_)) ++files;
    EXPECT_EQ(files, 1);

    EXPECT_FALSE(image.SavePng((dir_ / "no-such-folder" / "x.png").string(), &message));
    EXPECT_FALSE(message.empty());
    // An image that was never created has no pixels to write, so saving it fails even though the
    // path is good.
    EXPECT_FALSE(clImage().SavePng(path));
}

TEST(clBmpWriter, RoundTripsThroughTheReader) {
    clImage image;
    ASSERT_TRUE(image.Create(3, 2));
    // From the top byte down the value holds alpha, blue, green, red: alpha 0x80, then 0x40, 0x20
    // and 0x10, in the order At returns the colours.
    image.Fill(0x80402010);
    // One odd pixel in the last column of the bottom row shows up rows written upside down or
    // mirrored, which a plain fill would hide.
    image.Pixel(2, 1)[1] = 99;
    for (int bits : {32, 24}) {
        clImage back;
        ASSERT_TRUE(back.LoadMemory(clEncodeBmp(image, bits))) << bits;
        // 24-bit files have no room for alpha, so it comes back as 255 instead of 0x80.
        EXPECT_EQ(At(back, 0, 0), (Bgra{0x40, 0x20, 0x10, bits == 32 ? 0x80 : 255})) << bits;
        EXPECT_EQ(At(back, 2, 1), (Bgra{0x40, 99, 0x10, bits == 32 ? 0x80 : 255})) << bits;
    }
    // An unsupported depth is reported by an empty result, which callers have to check before
    // writing it out.
    EXPECT_TRUE(clEncodeBmp(image, 16).empty());
}

} // namespace
