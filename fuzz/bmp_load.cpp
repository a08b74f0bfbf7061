// Arbitrary bytes through the BMP reader, as card-set pictures reach it.
#include "lib/clImage.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    clImage image;
    std::string message;
    if (image.LoadMemory({data, size}, &message)) {
        // Touch every pixel, so a wrong stride or size shows up under ASan.
        unsigned sum = 0;
        for (int y = 0; y < image.Height(); ++y)
            for (int x = 0; x < image.Width() * 4; ++x) sum += image.Row(y)[x];
        volatile unsigned sink = sum;
        (void)sink;
        if (image.Width() < 1 || image.Height() < 1) __builtin_trap();
    } else if (message != "Invalid bitmap file data." || image.Valid()) {
        __builtin_trap();
    }
    return 0;
}
