/*
 * Keeps 32-bit pictures in shared pixel blocks and draws, blends, fills, scales and turns them.
 * Create and View both end in Adopt; a view holds a share of its parent's block, so drawing in one
 * shows in the other. Copy, Blend and BlendInverted run through Combine, which clips once and
 * hands whole rows to a row function. Stretch, Resample and RotateLeft build their result apart
 * and move it in at the end, so a failure leaves the image as it was and the source may be the
 * image itself.
 */
#include "lib/clImage.h"

#include "lib/clImageCodecs.h"

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <cstring>

clRect clRect::Intersect(const clRect& o) const {
    int left = std::max(x, o.x);
    int top = std::max(y, o.y);
    // The far edges are summed in 64 bits, as x + width may exceed an int. {0, 0, 10, 10} and {8,
    // 8, 5, 5} give {8, 8, 2, 2}; without overlap the size is 0 by 0, not negative.
    int64_t right = std::min(int64_t{x} + width, int64_t{o.x} + o.width);
    int64_t bottom = std::min(int64_t{y} + height, int64_t{o.y} + o.height);
    if (right <= left || bottom <= top) return {left, top, 0, 0};
    return {left, top, static_cast<int>(right - left), static_cast<int>(bottom - top)};
}

bool clRect::Contains(const clRect& inner) const {
    return inner.x >= x && inner.y >= y && inner.width >= 0 && inner.height >= 0 &&
           int64_t{inner.x} + inner.width <= int64_t{x} + width &&
           int64_t{inner.y} + inner.height <= int64_t{y} + height;
}

// The sides are checked before the product, which therefore cannot overflow, and maxPixels can
// only lower the built-in limit.
bool clImageSizeAllowed(int64_t width, int64_t height, int64_t maxPixels) {
    return width >= 1 && height >= 1 && width <= clImage::kMaxSide && height <= clImage::kMaxSide &&
           width * height <= std::min(maxPixels, clImage::kMaxPixels);
}

// pixels is the left end of the bottom row, and owner keeps its block alive. The clip becomes the
// whole image and view_ is cleared, so View must set it afterwards.
void clImage::Adopt(std::shared_ptr<uint8_t> owner, uint8_t* pixels, int width, int height,
                    ptrdiff_t stride) {
    block_ = std::move(owner);
    pixels_ = pixels;
    width_ = width;
    height_ = height;
    stride_ = stride;
    clip_ = Bounds();
    view_ = false;
}

bool clImage::Create(int width, int height) {
    Destroy();
    if (!clImageSizeAllowed(width, height)) return false;
    size_t bytes = static_cast<size_t>(width) * static_cast<size_t>(height) * 4;
    // calloc leaves large blocks to the kernel's zero pages until touched.
    auto* memory = static_cast<uint8_t*>(std::calloc(bytes, 1));
    if (!memory) return false;
    Adopt(std::shared_ptr<uint8_t>(memory, std::free), memory, width, height,
          static_cast<ptrdiff_t>(width) * 4);
    return true;
}

bool clImage::View(const clImage& parent, const clRect& rect) {
    if (!parent.Valid() || rect.Empty() || !parent.Bounds().Contains(rect)) {
        Destroy();
        return false;
    }
    // Take the parent's block before touching our own fields: the parent may be this image.
    auto block = parent.block_;
    // A view starts at the bottom row of rect and steps by the parent's stride, so its rows lie
    // among the parent's.
    uint8_t* bottom = parent.Pixel(rect.x, rect.y + rect.height - 1);
    ptrdiff_t stride = parent.stride_;
    Adopt(std::move(block), bottom, rect.width, rect.height, stride);
    view_ = true;
    return true;
}

clImage clImage::Clone() const {
    clImage copy;
    if (Valid() && copy.Create(width_, height_)) copy.Copy(*this, 0, 0);
    return copy;
}

void clImage::Destroy() {
    block_.reset();
    pixels_ = nullptr;
    width_ = height_ = 0;
    stride_ = 0;
    clip_ = {};
    view_ = false;
}

// Compares whole blocks, so two views that do not overlap still count as sharing.
bool clImage::SharesPixelsWith(const clImage& other) const {
    return block_ && block_ == other.block_;
}

void clImage::SetClip(const clRect& clip) {
    clip_ = clip.Intersect(Bounds());
}

// Clips the source rectangle to the source, then the target to clip_, and calls mix(target,
// source, pixel count) for each row left. Drawing 10 columns at x = -3 with the clip at 0 leaves
// 7, read from source column 3.
template <typename Mix>
void clImage::Combine(const clImage& source, int x, int y, const clRect& sourceRect, Mix mix) {
    if (!Valid() || !source.Valid()) return;
    clRect from = sourceRect.Intersect(source.Bounds());
    // Shift the destination by what clipping removed from the source's corner.
    int64_t dx = int64_t{x} + (from.x - sourceRect.x);
    int64_t dy = int64_t{y} + (from.y - sourceRect.y);
    // dx and dy must fit an int for the casts below; a picture placed further out than kMaxSide
    // cannot touch this one anyway.
    if (from.Empty() || dx > kMaxSide || dy > kMaxSide || dx < -int64_t{kMaxSide} ||
        dy < -int64_t{kMaxSide})
        return;
    clRect to =
        clRect{static_cast<int>(dx), static_cast<int>(dy), from.width, from.height}.Intersect(
            clip_);
    if (to.Empty()) return;
    int sx = from.x + (to.x - static_cast<int>(dx));
    int sy = from.y + (to.y - static_cast<int>(dy));
    // Drawing an image into itself (or into an overlapping view) reads from a
    // copy so no pixel is read after it was overwritten.
    clImage detached;
    const clImage* src = &source;
    if (SharesPixelsWith(source)) {
        if (!detached.Create(to.width, to.height)) return;
        for (int row = 0; row < to.height; ++row)
            std::memcpy(detached.Row(row), source.Pixel(sx, sy + row),
                        static_cast<size_t>(to.width) * 4);
        src = &detached;
        sx = sy = 0;
    }
    for (int row = 0; row < to.height; ++row)
        mix(Pixel(to.x, to.y + row), src->Pixel(sx, sy + row), to.width);
}

void clImage::Copy(const clImage& source, int x, int y) {
    Copy(source, x, y, source.Bounds());
}

void clImage::Copy(const clImage& source, int x, int y, const clRect& sourceRect) {
    Combine(source, x, y, sourceRect, [](uint8_t* d, const uint8_t* s, int n) {
        std::memcpy(d, s, static_cast<size_t>(n) * 4);
    });
}

namespace {

// How many of the n pixels from `s` on are opaque, looked at four at a time
// (the alpha bytes of two pixels read as one 64-bit word).
int OpaqueRun(const uint8_t* s, int n) {
    // kAlphas picks bytes 3 and 7 of a word, which are the alphas on little-endian machines alone.
    static_assert(std::endian::native == std::endian::little);
    constexpr uint64_t kAlphas = 0xFF000000FF000000ull;
    int run = 0;
    for (; run + 4 <= n; run += 4) {
        uint64_t first, second;
        std::memcpy(&first, s + run * 4, 8);
        std::memcpy(&second, s + run * 4 + 8, 8);
        if ((first & second & kAlphas) != kAlphas) break;
    }
    while (run < n && s[run * 4 + 3] == 255) ++run;
    return run;
}

// Mixes each colour as (v * a + d * (255 - a)) / 255: 200 over 100 at alpha 128 gives 38300 / 255
// = 150. Inverted pixels go through the formula even when opaque, as a plain copy would not invert
// them.
template <bool invert> void BlendRow(uint8_t* d, const uint8_t* s, int n) {
    for (int i = 0; i < n; ++i, d += 4, s += 4) {
        unsigned a = s[3];
        if (a == 0) continue;
        if (!invert && a == 255) {
            // Opaque pixels - most of a card - replace the destination
            // exactly as the formula would; copying a run at once keeps
            // moving a card cheap.
            const int run = OpaqueRun(s, n - i);
            std::memcpy(d, s, static_cast<size_t>(run) * 4);
            // The loop header adds the last step itself, hence run - 1; run is at least 1 because
            // this pixel is opaque.
            i += run - 1;
            d += (run - 1) * 4;
            s += (run - 1) * 4;
            continue;
        }
        unsigned keep = 255 - a;
        for (int c = 0; c < 3; ++c) {
            unsigned v = invert ? 255u - s[c] : s[c];
            d[c] = static_cast<uint8_t>((v * a + d[c] * keep) / 255);
        }
        d[3] = static_cast<uint8_t>(a + d[3] * keep / 255);
    }
}

struct Colour {
    uint8_t b, g, r, a;
};

// Colours come with red in the low byte and alpha in the high one: 0xFF0000FF is opaque red.
Colour Split(uint32_t colour) {
    return {static_cast<uint8_t>(colour >> 16), static_cast<uint8_t>(colour >> 8),
            static_cast<uint8_t>(colour), static_cast<uint8_t>(colour >> 24)};
}

void PutPixel(uint8_t* p, Colour c) {
    p[0] = c.b;
    p[1] = c.g;
    p[2] = c.r;
    p[3] = c.a;
}

// `count` pixels of one colour from `p` on, as whole words (the compiler
// turns the loop into wide stores: a table-sized fill is a hot path).
void FillRow(uint8_t* p, int count, Colour c) {
    const uint8_t bytes[4] = {c.b, c.g, c.r, c.a};
    uint32_t word;
    std::memcpy(&word, bytes, sizeof word);
    // Stored through memcpy since a row may not be 4-byte aligned, for example in a shared BMP
    // block whose pixels start at offset 54.
    for (int i = 0; i < count; ++i) std::memcpy(p + 4 * static_cast<ptrdiff_t>(i), &word, 4);
}

} // namespace

void clImage::Blend(const clImage& source, int x, int y) {
    Blend(source, x, y, source.Bounds());
}

void clImage::Blend(const clImage& source, int x, int y, const clRect& sourceRect) {
    Combine(source, x, y, sourceRect, BlendRow<false>);
}

void clImage::BlendInverted(const clImage& source, int x, int y) {
    BlendInverted(source, x, y, source.Bounds());
}

void clImage::BlendInverted(const clImage& source, int x, int y, const clRect& sourceRect) {
    Combine(source, x, y, sourceRect, BlendRow<true>);
}

void clImage::Fill(uint32_t colour) {
    FillRect(colour, Bounds());
}

void clImage::FillRect(uint32_t colour, const clRect& rect) {
    if (!Valid()) return;
    clRect area = rect.Intersect(clip_);
    Colour c = Split(colour);
    for (int y = area.y; y < area.y + area.height; ++y) {
        FillRow(Pixel(area.x, y), area.width, c);
    }
}

// Runs from the full colour in row 0 to black in row rows - 1 and stays black below, opaque
// throughout. Rows count from the image's top, not the clip's. With rows = 5, a red of 200 gives
// 200 * 3 / 4 = 150 in row 1.
void clImage::Fade(uint32_t colour, int rows) {
    if (!Valid() || rows < 1) return;
    Colour c = Split(colour);
    c.a = 255;
    for (int y = clip_.y; y < clip_.y + clip_.height; ++y) {
        Colour row = c;
        if (rows > 1) {
            unsigned step = static_cast<unsigned>(std::max(rows - 1 - y, 0));
            unsigned span = static_cast<unsigned>(rows - 1);
            row.b = static_cast<uint8_t>(c.b * step / span);
            row.g = static_cast<uint8_t>(c.g * step / span);
            row.r = static_cast<uint8_t>(c.r * step / span);
        }
        FillRow(Pixel(clip_.x, y), clip_.width, row);
    }
}

void clImage::SetAlpha(uint8_t alpha) {
    if (!Valid()) return;
    for (int y = clip_.y; y < clip_.y + clip_.height; ++y) {
        uint8_t* p = Pixel(clip_.x, y);
        for (int i = 0; i < clip_.width; ++i, p += 4) p[3] = alpha;
    }
}

// Puts one colour in place of the picture's own but keeps its shape: the old alpha is scaled, so
// 100 with alpha 128 becomes 50. The top byte of colour is not used.
void clImage::Tint(uint32_t colour, uint8_t alpha) {
    if (!Valid()) return;
    Colour c = Split(colour);
    for (int y = clip_.y; y < clip_.y + clip_.height; ++y) {
        uint8_t* p = Pixel(clip_.x, y);
        for (int i = 0; i < clip_.width; ++i, p += 4) {
            c.a = static_cast<uint8_t>(unsigned{alpha} * p[3] / 255);
            PutPixel(p, c);
        }
    }
}

namespace {

// Source index for destination index j when `from` pixels are stretched to `to`.
int NearestSource(int j, int from, int to) {
    if (j == 0) return 0;
    int64_t numerator = int64_t{j} * from;
    // This is j * from / to rounded up, less 1, and stays below from because j is below to.
    // Shrinking 10 to 5, index 4 reads (40 + 4) / 5 - 1 = 7. Index 0 would give -1 and is answered
    // above.
    return static_cast<int>((numerator + to - 1) / to - 1);
}

} // namespace

bool clImage::Stretch(const clImage& source, int width, int height) {
    clImage out;
    if (!source.Valid() || !out.Create(width, height)) return false;
    if (width == source.width_ && height == source.height_) {
        out.Copy(source, 0, 0);
    } else {
        std::vector<int> columns(static_cast<size_t>(width));
        for (int j = 0; j < width; ++j)
            columns[static_cast<size_t>(j)] = NearestSource(j, source.width_, width);
        for (int y = 0; y < height; ++y) {
            const uint8_t* s = source.Row(NearestSource(y, source.height_, height));
            uint8_t* d = out.Row(y);
            for (int j = 0; j < width; ++j)
                std::memcpy(d + j * 4, s + columns[static_cast<size_t>(j)] * 4, 4);
        }
    }
    *this = std::move(out);
    return true;
}

void clImage::Tile(const clImage& source, int width, int height) {
    if (!Valid() || !source.Valid()) return;
    clRect saved = clip_;
    // Copy honours clip_, so narrowing it cuts the tiles at width and height; the saved clip must
    // be put back at the end.
    clip_ = clip_.Intersect({0, 0, width, height});
    for (int y = 0; y < clip_.y + clip_.height; y += source.height_) {
        // Tiles start at 0, 0 whatever the clip is: with a tile height of 10 and a clip from row
        // 25, those at 0 and 10 are skipped and the one at 20 is cut.
        if (y + source.height_ <= clip_.y) continue;
        for (int x = 0; x < clip_.x + clip_.width; x += source.width_) {
            if (x + source.width_ <= clip_.x) continue;
            Copy(source, x, y);
        }
    }
    clip_ = saved;
}

bool clImage::Resample(const clImage& source, int width, int height, int kernel) {
    if (!source.Valid() || !clImageSizeAllowed(width, height)) return false;
    clResampler resampler(source.width_, source.height_, width, height, kernel);
    clImage out;
    if (!resampler.Run(source, out)) return false;
    *this = std::move(out);
    return true;
}

// A quarter turn anticlockwise: the sides swap and (x, y) moves to (y, width - 1 - x), so the top
// right pixel becomes the top left.
bool clImage::RotateLeft(const clImage& source) {
    clImage out;
    if (!source.Valid() || !out.Create(source.height_, source.width_)) return false;
    for (int y = 0; y < source.height_; ++y) {
        const uint8_t* s = source.Row(y);
        for (int x = 0; x < source.width_; ++x)
            std::memcpy(out.Pixel(y, source.width_ - 1 - x), s + x * 4, 4);
    }
    *this = std::move(out);
    return true;
}
