// Sound files named by the player's settings: any bytes, never a read
// outside them, and what is returned lies inside them in whole frames.
#include "platform/vlmWaveFile.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto wave = vlmReadWave({data, size});
    if (!wave) return 0;
    const std::uint8_t* first = wave->samples.data();
    if (!wave->samples.empty() && (first < data || first + wave->samples.size() > data + size))
        std::abort();
    volatile std::uint8_t sum = 0;
    for (std::uint8_t byte : wave->samples) sum = static_cast<std::uint8_t>(sum + byte);
    return 0;
}
