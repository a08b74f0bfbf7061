// Pixel operations of clImage: layout, views, clipping, blending, fills,
// stretching, tiling, rotation and the filtered resampler.
#include "lib/clImage.h"

#include <array>
#include <cmath>
#include <cstring>
#include <gtest/gtest.h>
#include <numbers>
#include <random>
#include <vector>

namespace {

using Bgra = std::array<int, 4>;

// The bytes come back in memory order: blue, green, red, alpha. Widening them to int lets a test
// write an expected channel as plain arithmetic, such as 128 * 200 / 255, without a narrowing
// cast.
Bgra At(const clImage& image, int x, int y) {
    const uint8_t* p = image.Pixel(x, y);
    return {p[0], p[1], p[2], p[3]};
}

void Put(clImage& image, int x, int y, Bgra c) {
    uint8_t* p = image.Pixel(x, y);
    // The cast keeps the low eight bits, so the coordinates that Numbered stores are unambiguous
    // up to 255; a larger picture would repeat its numbers.
    for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(c[static_cast<size_t>(i)]);
}

// Each pixel tells where it is: blue = x, green = y, red = tag, alpha 255.
clImage Numbered(int width, int height, int tag = 0) {
    clImage image;
    // EXPECT_TRUE rather than ASSERT_TRUE, because the ASSERT macros return without a value and
    // cannot be used in a function that returns a picture.
    EXPECT_TRUE(image.Create(width, height));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) Put(image, x, y, {x, y, tag, 255});
    return image;
}

clImage Solid(int width, int height, Bgra c) {
    clImage image;
    EXPECT_TRUE(image.Create(width, height));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) Put(image, x, y, c);
    return image;
}

TEST(clImage, RowsAreStoredBottomUpAndViewsShareThePicture) {
    clImage image = Numbered(4, 3);
    EXPECT_EQ(image.Stride(), 16);
    // The first stored row is the bottom one.
    EXPECT_EQ(image.Pixels(), image.Row(2));
    // Row counts from the top while memory runs from the bottom: with three rows, row 0 starts two
    // strides, 32 bytes, past the first stored pixel.
    EXPECT_EQ(image.Row(0), image.Pixels() + 2 * image.Stride());

    clImage view;
    ASSERT_TRUE(view.View(image, {1, 1, 2, 2}));
    EXPECT_TRUE(view.IsView());
    // The view's rows are 8 bytes long but still lie 16 bytes apart in the shared memory, so code
    // that walks the rows must step by Stride and not by Width * 4.
    EXPECT_EQ(view.Stride(), image.Stride());
    EXPECT_EQ(At(view, 0, 0), (Bgra{1, 1, 0, 255}));
    EXPECT_EQ(At(view, 1, 1), (Bgra{2, 2, 0, 255}));

    // Drawing into the view draws into the picture, and the view keeps the
    // pixels alive after the picture's own handle is gone.
    view.Fill(0xFF0000FF);
    // Colours are read from the high byte down as alpha, blue, green, red, so 0xFF0000FF is opaque
    // red and is stored as {0, 0, 255, 255}.
    EXPECT_EQ(At(image, 2, 2), (Bgra{0, 0, 255, 255}));
    // Column 3 comes directly after the view's last column in memory, so it shows that the fill
    // stops at the view's width.
    EXPECT_EQ(At(image, 3, 2), (Bgra{3, 2, 0, 255}));
    clImage inner;
    // Offsets of nested views add up: (0, 0) of inner is (1, 0) of view and (2, 1) of the picture,
    // which the fill has just made red.
    ASSERT_TRUE(inner.View(view, {1, 0, 1, 1}));
    image.Destroy();
    EXPECT_EQ(At(inner, 0, 0), (Bgra{0, 0, 255, 255}));

    clImage copy = inner.Clone();
    EXPECT_FALSE(copy.IsView());
    EXPECT_FALSE(copy.SharesPixelsWith(inner));
    EXPECT_EQ(At(copy, 0, 0), (Bgra{0, 0, 255, 255}));
}

TEST(clImage, RefusesSizesAndViewsItCannotHold) {
    // Empty, negative, one past the side limit, and finally a size that would need 20000 * 20000 *
    // 4 = 1,600,000,000 bytes.
    struct Case {
        int width, height;
    } sizes[] = {{0, 1}, {1, 0}, {-3, 4}, {clImage::kMaxSide + 1, 1}, {20000, 20000}};
    for (auto [w, h] : sizes) {
        clImage image;
        EXPECT_FALSE(image.Create(w, h)) << w << "x" << h;
        EXPECT_FALSE(image.Valid());
    }
    clImage image = Numbered(4, 4);
    // A view is refused, not clipped, when it does not fit: {3, 3, 2, 1} starts inside but would
    // end past column 3. In the last case y + height exceeds the int range, so a bounds check that
    // simply adds them would overflow.
    clRect views[] = {
        {-1, 0, 2, 2}, {3, 3, 2, 1}, {0, 0, 0, 2}, {0, 0, 5, 1}, {2, 2147483647, 1, 1}};
    for (const auto& r : views) {
        clImage view;
        EXPECT_FALSE(view.View(image, r)) << r.x << "," << r.y << " " << r.width << "x" << r.height;
        EXPECT_FALSE(view.Valid());
    }
}

TEST(clImage, CopyClipsToBothImagesAndTheClipRectangle) {
    struct Case {
        const char* what;
        // The top-left corner of from lands on (x, y), even when that corner lies outside the
        // source. With from starting at column -1 and x = 0, source column 0 therefore lands on
        // column 1: cutting the source on the left must move the destination by the same amount.
        int x, y;
        clRect from;
        clRect clip;
        // Destination pixels expected to come from the source, as source (x, y).
        std::vector<std::array<int, 4>> copied; // dest x, dest y, source x, source y
    } cases[] = {
        {"inside",
         1,
         1,
         {0, 0, 2, 2},
         {0, 0, 4, 4},
         {{1, 1, 0, 0}, {2, 1, 1, 0}, {1, 2, 0, 1}, {2, 2, 1, 1}}},
        {"off the top-left", -1, -1, {0, 0, 2, 2}, {0, 0, 4, 4}, {{0, 0, 1, 1}}},
        {"off the bottom-right", 3, 3, {0, 0, 2, 2}, {0, 0, 4, 4}, {{3, 3, 0, 0}}},
        {"source rectangle beyond the source",
         0,
         0,
         {1, 1, 5, 5},
         {0, 0, 4, 4},
         {{0, 0, 1, 1}, {1, 0, 2, 1}, {0, 1, 1, 2}, {1, 1, 2, 2}}},
        {"source rectangle before the source", 0, 0, {-1, 0, 2, 1}, {0, 0, 4, 4}, {{1, 0, 0, 0}}},
        {"clip rectangle", 0, 0, {0, 0, 3, 3}, {2, 1, 2, 3}, {{2, 1, 2, 1}, {2, 2, 2, 2}}},
        {"far away", 1 << 30, -(1 << 30), {0, 0, 3, 3}, {0, 0, 4, 4}, {}},
    };
    // The target starts with red 0 and the source carries red 9, so red alone tells whether a
    // pixel was copied.
    clImage source = Numbered(3, 3, 9);
    for (const auto& c : cases) {
        clImage target = Solid(4, 4, {0, 0, 0, 0});
        target.SetClip(c.clip);
        target.Copy(source, c.x, c.y, c.from);
        int copied = 0;
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 4; ++x)
                if (At(target, x, y)[2] == 9) ++copied;
        // The count catches pixels written where none belong; the loop after it catches pixels
        // taken from the wrong place. Neither check is enough alone.
        EXPECT_EQ(copied, static_cast<int>(c.copied.size())) << c.what;
        for (auto [dx, dy, sx, sy] : c.copied)
            EXPECT_EQ(At(target, dx, dy), (Bgra{sx, sy, 9, 255})) << c.what;
    }
}

TEST(clImage, CopyIntoItselfReadsTheOriginalPixels) {
    clImage image = Numbered(4, 1);
    // Source and destination overlap by two columns. A plain copy from left to right would read
    // columns it had already overwritten and give 0, 0, 0, 0 instead of 0, 0, 1, 2.
    image.Copy(image, 1, 0, {0, 0, 3, 1});
    for (int x = 0; x < 4; ++x) EXPECT_EQ(At(image, x, 0)[0], x == 0 ? 0 : x - 1);
}

TEST(clImage, BlendMixesChannelsWithIntegerArithmetic) {
    struct Case {
        const char* what;
        Bgra source;
        bool inverted;
        // A colour channel becomes (source * alpha + destination * (255 - alpha)) / 255, cut down
        // and not rounded: blue at alpha 128 is 45340 / 255 = 177. Alpha becomes 128 + 40 * 127 /
        // 255 = 147. Inverting turns a source channel c into 255 - c, so 100 becomes 155, but
        // leaves the source alpha as it is.
        Bgra expected; // over a destination of {100, 50, 200, 40}
    } cases[] = {
        {"alpha 0 keeps", {255, 255, 255, 0}, false, {100, 50, 200, 40}},
        {"alpha 255 replaces", {1, 2, 3, 255}, false, {1, 2, 3, 255}},
        {"alpha 128 mixes",
         {255, 0, 10, 128},
         false,
         {(255 * 128 + 100 * 127) / 255, (0 + 50 * 127) / 255, (10 * 128 + 200 * 127) / 255,
          128 + 40 * 127 / 255}},
        {"inverted, alpha 255", {1, 2, 3, 255}, true, {254, 253, 252, 255}},
        {"inverted, alpha 0 keeps", {0, 0, 0, 0}, true, {100, 50, 200, 40}},
        {"inverted, alpha 64",
         {0, 255, 100, 64},
         true,
         {(255 * 64 + 100 * 191) / 255, (0 + 50 * 191) / 255, (155 * 64 + 200 * 191) / 255,
          64 + 40 * 191 / 255}},
    };
    for (const auto& c : cases) {
        clImage target = Solid(2, 1, {100, 50, 200, 40});
        clImage source = Solid(1, 1, c.source);
        if (c.inverted)
            target.BlendInverted(source, 1, 0);
        else
            target.Blend(source, 1, 0);
        EXPECT_EQ(At(target, 1, 0), c.expected) << c.what;
        // The target is one pixel wider than the source so that this neighbour can show a blend
        // that starts too early.
        EXPECT_EQ(At(target, 0, 0), (Bgra{100, 50, 200, 40})) << c.what;
    }
}

TEST(clImage, FillsAndChannelOperations) {
    clImage image = Solid(3, 4, {9, 9, 9, 200});
    // The rectangle reaches past the right edge of the three columns and is cut there; it covers
    // rows 1 and 2.
    image.FillRect(0x80112233, {1, 1, 5, 2});
    EXPECT_EQ(At(image, 0, 1), (Bgra{9, 9, 9, 200}));
    EXPECT_EQ(At(image, 1, 1), (Bgra{0x11, 0x22, 0x33, 0x80}));
    EXPECT_EQ(At(image, 2, 2), (Bgra{0x11, 0x22, 0x33, 0x80}));
    EXPECT_EQ(At(image, 2, 3), (Bgra{9, 9, 9, 200}));

    image.SetClip({0, 3, 3, 1});
    // A fill stores the colour's alpha instead of blending with it, so a colour with alpha 0 still
    // replaces the pixel.
    image.Fill(0x00ABCDEF);
    EXPECT_EQ(At(image, 0, 3), (Bgra{0xAB, 0xCD, 0xEF, 0}));
    EXPECT_EQ(At(image, 0, 2), (Bgra{9, 9, 9, 200}));
    image.ResetClip();

    image.Tint(0x00FF0000, 128);
    // Tint replaces the colour and scales the old alpha: 128 * 200 / 255 = 100. Row 3, left at
    // alpha 0 by the fill above, stays at 0.
    EXPECT_EQ(At(image, 0, 0), (Bgra{255, 0, 0, 128 * 200 / 255}));
    EXPECT_EQ(At(image, 0, 3), (Bgra{255, 0, 0, 0}));
    image.SetAlpha(7);
    EXPECT_EQ(At(image, 1, 1)[3], 7);

    // Fade: 4 rows from the colour down to black; one row is plain colour.
    clImage fade;
    ASSERT_TRUE(fade.Create(1, 5));
    fade.Fade(0x00C89664, 4);
    // Numerators over 3, one less than the number of fading rows. Blue 0xC8 = 200 gives 200, 133,
    // 66 and 0; the row below the fade is black too. Alpha is 255 although the colour's high byte
    // is 0.
    int expected[] = {3, 2, 1, 0, 0};
    for (int y = 0; y < 5; ++y)
        EXPECT_EQ(At(fade, 0, y), (Bgra{0xC8 * expected[y] / 3, 0x96 * expected[y] / 3,
                                        0x64 * expected[y] / 3, 255}))
            << y;
    // With one row the divisor rows - 1 would be 0, so this case needs its own path; the colour
    // then reaches down to the last row.
    fade.Fade(0x00010203, 1);
    EXPECT_EQ(At(fade, 0, 4), (Bgra{1, 2, 3, 255}));
}

TEST(clImage, StretchTakesNearestColumnsAndRows) {
    struct Case {
        int from, to;
        // Source column expected for each output column. The table fixes the exact choice, which
        // is not an even spread: 2 to 4 takes column 0 three times, and 4 to 2 takes columns 0 and
        // 1.
        std::vector<int> columns;
    } cases[] = {
        {2, 4, {0, 0, 0, 1}}, {4, 2, {0, 1}},    {3, 3, {0, 1, 2}},
        {5, 3, {0, 1, 3}},    {1, 3, {0, 0, 0}},
    };
    for (const auto& c : cases) {
        // The same mapping applies to rows: stretch a square both ways.
        clImage source = Numbered(c.from, c.from);
        clImage out;
        ASSERT_TRUE(out.Stretch(source, c.to, c.to));
        ASSERT_EQ(out.Width(), c.to);
        // Blue holds the source column and green the source row, so one comparison checks both
        // directions.
        for (int j = 0; j < c.to; ++j)
            for (int i = 0; i < c.to; ++i)
                EXPECT_EQ(At(out, i, j), (Bgra{c.columns[static_cast<size_t>(i)],
                                               c.columns[static_cast<size_t>(j)], 0, 255}))
                    << c.from << "->" << c.to << " at " << i << "," << j;
    }
    clImage none;
    EXPECT_FALSE(none.Stretch(clImage(), 4, 4));
}

TEST(clImage, TileCoversTheAreaFromTheTopLeft) {
    clImage tile = Numbered(2, 3, 5);
    clImage target = Solid(6, 6, {0, 0, 0, 0});
    // The clip hides column 0 but does not move the pattern: column 1 still shows tile column 1,
    // as x % 2 below expects.
    target.SetClip({1, 0, 5, 6});
    target.Tile(tile, 5, 4);
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 6; ++x) {
            // The tiled area is 5 by 4 while the tile is 2 by 3, so the last column and the last
            // row come from tiles that are cut off.
            bool covered = x >= 1 && x < 5 && y < 4;
            Bgra expected = covered ? Bgra{x % 2, y % 3, 5, 255} : Bgra{0, 0, 0, 0};
            EXPECT_EQ(At(target, x, y), expected) << x << "," << y;
        }
}

TEST(clImage, RotateLeftTurnsAQuarterAnticlockwise) {
    clImage source = Numbered(3, 2);
    clImage turned;
    ASSERT_TRUE(turned.RotateLeft(source));
    ASSERT_EQ(turned.Width(), 2);
    ASSERT_EQ(turned.Height(), 3);
    // Source (x, y) goes to (y, 2 - x): the top-right pixel (2, 0) becomes the top-left one, and
    // the top-left pixel goes to the bottom-left.
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) EXPECT_EQ(At(turned, y, 2 - x), (Bgra{x, y, 0, 255}));
}

// The resampler as the definition states it, in doubles: two passes with an
// 8-bit picture between them, the kernel widened when shrinking, mirrored edges.
double Kernel(int kernel, double t) {
    t = std::fabs(t);
    auto sinc = [](double x) {
        // The limit at 0 is 1, but the formula would divide 0 by 0 there.
        return x == 0 ? 1.0 : std::sin(std::numbers::pi * x) / (std::numbers::pi * x);
    };
    constexpr double B = 1.0 / 3, C = 1.0 / 3;
    switch (kernel) {
    case clKernel::box:
        return t < 0.5 ? 1 : 0;
    case clKernel::triangle:
        return t < 1 ? 1 - t : 0;
    case clKernel::quadraticBSpline:
        // The two pieces meet at t = 0.5, where both give 0.5.
        return t < 0.5 ? 0.75 - t * t : t < 1.5 ? 0.5 * (t - 1.5) * (t - 1.5) : 0;
    case clKernel::cubicBSpline:
        return t < 1   ? 0.5 * t * t * t - t * t + 2.0 / 3
               : t < 2 ? (2 - t) * (2 - t) * (2 - t) / 6
                       : 0;
    case clKernel::hermite:
        return t < 1 ? (2 * t - 3) * t * t + 1 : 0;
    case clKernel::mitchell:
        // Both pieces give 1/18 at t = 1, and the value at 0 is 8/9, so a pixel and its two direct
        // neighbours add up to 1.
        if (t < 1)
            return ((12 - 9 * B - 6 * C) * t * t * t + (-18 + 12 * B + 6 * C) * t * t +
                    (6 - 2 * B)) /
                   6;
        if (t < 2)
            return ((-B - 6 * C) * t * t * t + (6 * B + 30 * C) * t * t + (-12 * B - 48 * C) * t +
                    (8 * B + 24 * C)) /
                   6;
        return 0;
    // Besides lanczos3 this takes kernel numbers without a case of their own, such as the 42 used
    // below.
    default:
        return t < 3 ? sinc(t) * sinc(t / 3) : 0;
    }
}

// The distance at which Kernel drops to 0. ReferenceAxis looks no further than this, so a value
// smaller than the matching branch in Kernel would silently cut off the kernel's tails.
double Support(int kernel) {
    switch (kernel) {
    case clKernel::box:
        return 0.5;
    case clKernel::triangle:
    case clKernel::hermite:
        return 1;
    case clKernel::quadraticBSpline:
        return 1.5;
    case clKernel::cubicBSpline:
    case clKernel::mitchell:
        return 2;
    default:
        return 3;
    }
}

// One axis: out[i] from in[j * step] of n values.
std::vector<uint8_t> ReferenceAxis(const std::vector<uint8_t>& in, int n, int to, int lines,
                                   int kernel) {
    // Shrinking stretches the kernel so that source pixels are not skipped: from 150 to 71, widen
    // is about 2.11 and lanczos3 reaches about 6.3 pixels to each side.
    double scale = static_cast<double>(to) / n, widen = scale < 1 ? 1 / scale : 1;
    double reach = Support(kernel) * widen;
    std::vector<uint8_t> out(static_cast<size_t>(to * lines * 4));
    for (int line = 0; line < lines; ++line)
        for (int i = 0; i < to; ++i) {
            // Pixel centres lie at half positions. From 7 to 3, output 1 has its centre at 1.5 * 7
            // / 3 - 0.5 = 3, the middle source pixel.
            double center = (i + 0.5) / scale - 0.5, sum = 0, acc[4] = {};
            for (int j = static_cast<int>(std::floor(center - reach));
                 j <= std::ceil(center + reach); ++j) {
                // Box ends count on one side only, as the half-open [-0.5, 0.5).
                double t = (j - center) / widen;
                // Kernel drops the sign of t, so it cannot tell the two box ends apart. From 2 to
                // 5, output 2 has its centre at 0.5, exactly between both pixels: Kernel would
                // give both 0 and leave sum at 0, while the half-open test takes pixel 0.
                double w =
                    kernel == clKernel::box ? (t >= -0.5 && t < 0.5 ? 1 : 0) : Kernel(kernel, t);
                // Mirroring repeats the edge pixel: -1 maps to 0, -2 to 1, and n to n - 1.
                int m = j < 0 ? -j - 1 : j >= n ? 2 * n - 1 - j : j;
                // One reflection is not enough when the picture is smaller than the reach: with n
                // = 1, j = -3 mirrors to 2, which is still outside.
                m = std::clamp(m, 0, n - 1);
                sum += w;
                for (int c = 0; c < 4; ++c)
                    acc[c] += w * in[static_cast<size_t>((line * n + m) * 4 + c)];
            }
            // Dividing by sum makes up for widened weights that do not add up to 1. Kernels with
            // negative parts can overshoot, so the clamp has to come before the cast to a byte.
            for (int c = 0; c < 4; ++c)
                out[static_cast<size_t>((line * to + i) * 4 + c)] =
                    static_cast<uint8_t>(std::clamp(std::lround(acc[c] / sum), 0L, 255L));
        }
    return out;
}

// ReferenceAxis works along lines only; swapping columns and rows lets the same code do the
// vertical pass.
std::vector<uint8_t> Transpose(const std::vector<uint8_t>& in, int width, int height) {
    std::vector<uint8_t> out(in.size());
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            std::memcpy(&out[static_cast<size_t>((x * height + y) * 4)],
                        &in[static_cast<size_t>((y * width + x) * 4)], 4);
    return out;
}

TEST(clImage, ResampleMatchesTheFilterDefinitionForEveryKernel) {
    // A fixed seed gives the same pictures on each run, so a failure can be repeated.
    std::mt19937 random(7);
    struct Size {
        int w, h, toW, toH;
    } sizes[] = {{7, 5, 3, 9},     {16, 16, 16, 16}, {1, 1, 4, 3},
                 {150, 20, 71, 9}, {9, 13, 30, 2},   {2, 40, 5, 6}};
    int kernels[] = {
        clKernel::box,     clKernel::triangle, clKernel::quadraticBSpline, clKernel::cubicBSpline,
        clKernel::hermite, clKernel::mitchell, clKernel::lanczos3,         42};
    for (auto s : sizes) {
        clImage source;
        ASSERT_TRUE(source.Create(s.w, s.h));
        std::vector<uint8_t> pixels(static_cast<size_t>(s.w * s.h * 4));
        for (auto& p : pixels) p = static_cast<uint8_t>(random());
        // The buffer runs from the top row down while clImage stores the bottom row first, so the
        // rows are copied one by one.
        for (int y = 0; y < s.h; ++y)
            std::memcpy(source.Row(y), &pixels[static_cast<size_t>(y * s.w * 4)],
                        static_cast<size_t>(s.w * 4));
        for (int kernel : kernels) {
            auto wide = ReferenceAxis(pixels, s.w, s.toW, s.h, kernel);
            // The width goes first, since rounding to bytes between the passes makes their order
            // visible. For 7x5 to 3x9 the picture is 3x5 after the first pass, turned to 5x3,
            // resampled to 9x3 and turned back to 3x9.
            auto expected =
                Transpose(ReferenceAxis(Transpose(wide, s.toW, s.h), s.h, s.toH, s.toW, kernel),
                          s.toH, s.toW);
            clImage out;
            ASSERT_TRUE(out.Resample(source, s.toW, s.toH, kernel));
            ASSERT_EQ(out.Width(), s.toW);
            ASSERT_EQ(out.Height(), s.toH);
            int worst = 0;
            for (int y = 0; y < s.toH; ++y)
                for (int x = 0; x < s.toW * 4; ++x)
                    worst =
                        std::max(worst, std::abs(out.Row(y)[x] -
                                                 expected[static_cast<size_t>(y * s.toW * 4 + x)]));
            // Fixed-point weights may round the intermediate picture one step
            // differently, which the second pass can carry one step further.
            EXPECT_LE(worst, 2) << s.w << "x" << s.h << " -> " << s.toW << "x" << s.toH
                                << " kernel " << kernel;
        }
    }
}

TEST(clImage, ResampleKeepsFlatPicturesFlatAndResamplesViews) {
    clImage picture = Solid(40, 30, {10, 200, 30, 255});
    // The odd pixel lies outside the view, so a resampler that started at the picture's corner
    // instead of the view's would show it.
    Put(picture, 0, 0, {0, 0, 0, 0});
    clImage view;
    ASSERT_TRUE(view.View(picture, {10, 10, 20, 20}));
    for (int kernel : {clKernel::box, clKernel::mitchell, clKernel::lanczos3}) {
        for (auto [w, h] : {std::pair{7, 9}, std::pair{20, 20}, std::pair{64, 33}}) {
            clImage out;
            // No tolerance here: if the weights of one output pixel did not add up exactly, 200
            // could turn into 199.
            ASSERT_TRUE(out.Resample(view, w, h, kernel));
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x)
                    ASSERT_EQ(At(out, x, y), (Bgra{10, 200, 30, 255})) << kernel;
        }
    }
    clImage out;
    EXPECT_FALSE(out.Resample(view, 0, 5));
    EXPECT_FALSE(out.Resample(clImage(), 5, 5));
    // A resampler is bound to the sizes it was made for; the picture is 40 by 30 and not 20 by 20,
    // so Run refuses it.
    clResampler resampler(20, 20, 5, 5);
    EXPECT_FALSE(resampler.Run(picture, out)) << "source of another size";
}

} // namespace
