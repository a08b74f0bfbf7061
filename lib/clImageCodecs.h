#pragma once
// The picture readers behind clImage. Internal to lib: callers use clImage.

#include "lib/clImage.h"

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

// Lets the readers hand a finished block to an image.
class clImageAccess {
public:
    static void Adopt(clImage& image, std::shared_ptr<uint8_t> owner, uint8_t* pixels, int width,
                      int height, ptrdiff_t stride) {
        image.Adopt(std::move(owner), pixels, width, height, stride);
    }
};

// True when width x height lies within clImage's caps (and maxPixels).
bool clImageSizeAllowed(int64_t width, int64_t height, int64_t maxPixels = clImage::kMaxPixels);

// BMP file image → 32-bit picture. With `keep` set (the owner of the bytes
// of `bmp`, pointing at their first) and an unconverted 32-bit picture, the
// image takes `keep` as its block instead of copying.
bool clDecodeBmp(std::span<const uint8_t> bmp, clImage& image,
                 std::shared_ptr<uint8_t> keep = nullptr);
bool clDecodePng(std::span<const uint8_t> png, clImage& image,
                 int64_t maxPixels = clImage::kMaxPixels);
bool clDecodeJpeg(std::span<const uint8_t> jpeg, clImage& image,
                  int64_t maxPixels = clImage::kMaxPixels);
