/*
 * Builds a whole wave file in memory: a 44-byte header sized from the sample count, then each
 * sample as a little-endian 16-bit integer.
 */
#include "tools/sounds/Wave.h"

#include "lib/clLittleEndian.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace quillon::art {

std::string EncodeWav(const Sound& sound) {
    const std::uint32_t dataBytes = static_cast<std::uint32_t>(sound.samples.size() * 2);
    std::string out;
    out.reserve(44 + dataBytes + 1);
    out += "RIFF";
    // Counts everything after this field: three samples give 6 data bytes, so 42.
    clPutLE32(out, 36 + dataBytes + (dataBytes & 1));
    out += "WAVE";
    out += "fmt ";
    clPutLE32(out, 16);
    clPutLE16(out, 1); // PCM
    clPutLE16(out, 1); // mono
    clPutLE32(out, static_cast<std::uint32_t>(sound.rate));
    clPutLE32(out, static_cast<std::uint32_t>(sound.rate) * 2); // bytes per second
    clPutLE16(out, 2);                                          // bytes per frame
    clPutLE16(out, 16);                                         // bits per sample
    out += "data";
    clPutLE32(out, dataBytes);
    for (float s : sound.samples) {
        long v = std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f);
        // Going through 16 unsigned bits avoids sign extension, so -1 is passed as 0xFFFF, not
        // 0xFFFFFFFF.
        clPutLE16(out, static_cast<std::uint32_t>(
                           static_cast<std::uint16_t>(static_cast<std::int16_t>(v))));
    }
    return out;
}

} // namespace quillon::art
