#pragma once
// 32-bit pictures in memory and the pixel operations the table drawing needs.
//
// Pixels are four bytes, blue, green, red, alpha. Rows are stored bottom-up:
// the row y counted from the top starts at Pixels() + (Height() - 1 - y) * Stride().
// An image either owns its pixels or is a view of a rectangle of another
// image's pixels; a view shares the block, so it stays valid even when the
// image it was cut from goes away, and drawing into it draws into the parent.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

class clByteBuffer;

// A rectangle in pixels, its corner counted from the top-left.
struct clRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    bool Empty() const { return width <= 0 || height <= 0; }
    clRect Intersect(const clRect& other) const;
    bool Contains(const clRect& inner) const;
    bool operator==(const clRect&) const = default;
};

// Resampling kernels by number; any number not listed selects Lanczos 3.
namespace clKernel {
inline constexpr int box = 1;
inline constexpr int triangle = 2;
inline constexpr int quadraticBSpline = 3;
inline constexpr int cubicBSpline = 4;
inline constexpr int hermite = 5;
inline constexpr int mitchell = 7;
inline constexpr int lanczos3 = 0;
} // namespace clKernel

class clImage {
public:
    // Pictures beyond these are refused before anything is allocated, so a
    // header that lies about its size cannot exhaust memory.
    static constexpr int kMaxSide = 32768;
    static constexpr int64_t kMaxPixels = int64_t{1} << 26;

    clImage() = default;
    clImage(clImage&&) noexcept = default;
    clImage& operator=(clImage&&) noexcept = default;
    // Images are handles onto pixel blocks; sharing is always spelled out
    // (View, Clone) so that no copy aliases pixels by accident.
    clImage(const clImage&) = delete;
    clImage& operator=(const clImage&) = delete;

    // Own, zero-filled pixels. False (and no pixels) for a size of 0, beyond
    // the caps, or when memory runs out.
    bool Create(int width, int height);
    // A view of `rect` of `parent`; false unless the rectangle lies inside it.
    bool View(const clImage& parent, const clRect& rect);
    // A copy with own pixels.
    clImage Clone() const;
    void Destroy();

    // Reads a picture file, the reader chosen by the extension ignoring case:
    // ".png" and ".iface" PNG, ".jpg" and ".jpeg" JPEG, anything else BMP; a
    // PNG or JPEG file that fails is tried as BMP too. On failure the image
    // has no pixels and `message` (when given) receives the text to show.
    bool LoadFile(const std::string& path, std::string* message = nullptr);
    // Reads a BMP file image held in memory. The overload taking the vector
    // keeps it as the pixel block when the picture is already 32-bit.
    bool LoadMemory(std::span<const uint8_t> bmp, std::string* message = nullptr);
    bool LoadMemory(std::vector<uint8_t>&& bmp, std::string* message = nullptr);
    bool LoadMemory(clByteBuffer&& bmp, std::string* message = nullptr);
    // The single readers, without the BMP fallback and without messages.
    // Compressed pictures can declare far more pixels than their bytes
    // suggest; a caller may refuse them sooner than kMaxPixels.
    bool LoadPngMemory(std::span<const uint8_t> png, int64_t maxPixels = kMaxPixels);
    bool LoadJpegMemory(std::span<const uint8_t> jpeg, int64_t maxPixels = kMaxPixels);

    // Writes the picture as an 8-bit RGBA PNG, atomically.
    bool SavePng(const std::string& path, std::string* message = nullptr) const;
    // The same PNG bytes, empty on failure.
    std::vector<uint8_t> EncodePng() const;

    bool Valid() const { return pixels_ != nullptr; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    ptrdiff_t Stride() const { return stride_; }
    bool IsView() const { return view_; }
    clRect Bounds() const { return {0, 0, width_, height_}; }
    // Address of the first stored row (the bottom one).
    uint8_t* Pixels() const { return pixels_; }
    // Row y counted from the top; y must lie inside the image.
    uint8_t* Row(int y) const { return pixels_ + (height_ - 1 - y) * stride_; }
    uint8_t* Pixel(int x, int y) const { return Row(y) + x * 4; }
    // True when both images draw into the same block of pixels.
    bool SharesPixelsWith(const clImage& other) const;

    // Drawing is limited to the clip rectangle (by default the whole image).
    void SetClip(const clRect& clip);
    void ResetClip() { clip_ = Bounds(); }
    const clRect& Clip() const { return clip_; }

    // Copies pixels as they are to (x, y), clipped to both images.
    void Copy(const clImage& source, int x, int y);
    void Copy(const clImage& source, int x, int y, const clRect& sourceRect);
    // Alpha blending: a = 0 keeps the destination, a = 255 replaces it, any
    // other alpha mixes (source * a + destination * (255 - a)) / 255 per
    // colour channel; the destination's alpha becomes a + d * (255 - a) / 255.
    void Blend(const clImage& source, int x, int y);
    void Blend(const clImage& source, int x, int y, const clRect& sourceRect);
    // Blend with the source colour channels inverted (255 - value).
    void BlendInverted(const clImage& source, int x, int y);
    void BlendInverted(const clImage& source, int x, int y, const clRect& sourceRect);

    // Colours are 0xAABBGGRR values: red in the lowest byte, alpha on top.
    void Fill(uint32_t colour);
    void FillRect(uint32_t colour, const clRect& rect);
    // Row i from the top gets colour * (rows - 1 - i) / (rows - 1) per
    // channel with alpha 255, reaching black at row rows - 1 and staying
    // black below; rows = 1 fills with the colour.
    void Fade(uint32_t colour, int rows);
    void SetAlpha(uint8_t alpha);
    // Every pixel takes the colour and alpha * its own alpha / 255.
    void Tint(uint32_t colour, uint8_t alpha);
    // Re-creates this image at width x height from `source` by nearest
    // pixels: column j takes source column 0 for j = 0, else
    // ceil(j * source width / width) - 1; rows alike.
    bool Stretch(const clImage& source, int width, int height);
    // Copies of `source` side by side from the top-left, covering
    // width x height of this image (clipped).
    void Tile(const clImage& source, int width, int height);
    // Re-creates this image at width x height from `source` by separable
    // filtered resampling with the given kernel (clKernel).
    bool Resample(const clImage& source, int width, int height, int kernel = clKernel::lanczos3);
    // Re-creates this image as `source` turned a quarter turn anticlockwise:
    // source pixel (x, y) lands on (y, source width - 1 - x).
    bool RotateLeft(const clImage& source);

private:
    // Takes the block `owner` whose bottom row starts at `pixels`.
    void Adopt(std::shared_ptr<uint8_t> owner, uint8_t* pixels, int width, int height,
               ptrdiff_t stride);
    template <typename Mix>
    void Combine(const clImage& source, int x, int y, const clRect& sourceRect, Mix mix);

    std::shared_ptr<uint8_t> block_; // keeps the pixels alive; shared with views
    uint8_t* pixels_ = nullptr;
    int width_ = 0;
    int height_ = 0;
    ptrdiff_t stride_ = 0;
    clRect clip_;
    bool view_ = false;

    friend class clImageAccess;
};

// A precomputed separable resampler from one size to another. Card sets scale
// dozens of equal cells, so the weights are worked out once and reused.
class clResampler {
public:
    clResampler(int sourceWidth, int sourceHeight, int width, int height,
                int kernel = clKernel::lanczos3);
    ~clResampler();
    clResampler(const clResampler&) = delete;
    clResampler& operator=(const clResampler&) = delete;

    // Re-creates `target` at the resampler's size from `source`, which must
    // have the resampler's source size. False on a size mismatch or when
    // memory runs out.
    bool Run(const clImage& source, clImage& target);

private:
    struct Axis;
    std::unique_ptr<Axis> horizontal_;
    std::unique_ptr<Axis> vertical_;
    int sourceWidth_;
    int sourceHeight_;
    int width_;
    int height_;
    std::vector<uint8_t> intermediate_;
};
