// Arbitrary bytes through the PNG reader (libpng with our transformations).
#include "lib/clImage.h"

#include <cstddef>
#include <cstdint>

// A few bytes of a compressed picture may declare tens of millions of
// pixels, which decode correctly but slowly; fuzzing time is better spent
// on pictures of screen size.
constexpr int64_t kFuzzPixels = int64_t{1} << 22;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    clImage image;
    if (image.LoadPngMemory({data, size}, kFuzzPixels)) {
        // Touch every pixel, so a wrong stride or size shows up under ASan.
        unsigned sum = 0;
        for (int y = 0; y < image.Height(); ++y)
            for (int x = 0; x < image.Width() * 4; ++x) sum += image.Row(y)[x];
        volatile unsigned sink = sum;
        (void)sink;
        if (image.Width() < 1 || image.Height() < 1) __builtin_trap();
    } else if (image.Valid()) {
        __builtin_trap();
    }
    return 0;
}
