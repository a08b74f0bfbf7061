#pragma once
// Writing BMP file images, as card-set files store their pictures. Reading
// goes through clImage::LoadMemory and LoadFile.

#include "lib/clImage.h"

#include <cstdint>
#include <vector>

// The complete BMP file image of `image` (14-byte file header, 40-byte
// information header, rows bottom-up): 32-bit keeps the alpha as the fourth
// byte, 24-bit drops it. Empty for an image without pixels or another depth.
std::vector<uint8_t> clEncodeBmp(const clImage& image, int bits = 32);
