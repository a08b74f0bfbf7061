#include "platform/vlmWaveFile.h"

namespace {

constexpr int kPcm = 1;
constexpr int kFloat = 3;
constexpr int kExtensible = 0xFFFE;
constexpr int kMostChannels = 8;
constexpr int kHighestRate = 384000;

std::uint32_t Le32(const std::uint8_t* p) {
    return p[0] | p[1] << 8 | p[2] << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}
std::uint16_t Le16(const std::uint8_t* p) {
    return static_cast<std::uint16_t>(p[0] | p[1] << 8);
}
bool Is(const std::uint8_t* p, const char (&tag)[5]) {
    return p[0] == tag[0] && p[1] == tag[1] && p[2] == tag[2] && p[3] == tag[3];
}

// The sample kind of a "fmt " chunk, or nothing for one we do not play.
std::optional<vlmWave::Sample> SampleOf(int format, int bits) {
    if (format == kFloat)
        return bits == 32 ? std::optional(vlmWave::Sample::float32) : std::nullopt;
    if (format != kPcm) return std::nullopt;
    switch (bits) {
    case 8:
        return vlmWave::Sample::unsigned8;
    case 16:
        return vlmWave::Sample::signed16;
    case 32:
        return vlmWave::Sample::signed32;
    default:
        return std::nullopt;
    }
}

} // namespace

std::optional<vlmWave> vlmReadWave(std::span<const std::uint8_t> file) {
    if (file.size() < 12 || !Is(file.data(), "RIFF") || !Is(file.data() + 8, "WAVE"))
        return std::nullopt;
    std::optional<vlmWave> format;
    int frameBytes = 0;
    std::span<const std::uint8_t> data;
    bool haveData = false;
    // Chunks follow one another, each padded to an even length; one that
    // claims more than the file holds is cut to what is there.
    std::size_t at = 12;
    while (file.size() - at >= 8) {
        const std::uint8_t* head = file.data() + at;
        const std::size_t left = file.size() - at - 8;
        const std::size_t size = std::min<std::size_t>(Le32(head + 4), left);
        const std::uint8_t* body = head + 8;
        if (Is(head, "fmt ") && size >= 16 && !format) {
            int tag = Le16(body);
            const int channels = Le16(body + 2);
            const std::uint32_t rate = Le32(body + 4);
            const int bits = Le16(body + 14);
            // The extensible form names its real format in its sub-format.
            if (tag == kExtensible) tag = size >= 26 ? Le16(body + 24) : 0;
            const auto sample = SampleOf(tag, bits);
            if (!sample || channels < 1 || channels > kMostChannels || rate < 1 ||
                rate > kHighestRate)
                return std::nullopt;
            format = vlmWave{*sample, channels, static_cast<int>(rate), {}};
            frameBytes = channels * bits / 8;
        } else if (Is(head, "data") && !haveData) {
            data = {body, size};
            haveData = true;
        }
        at += 8 + size + (size & 1);
        if (at > file.size()) break;
    }
    if (!format || !haveData) return std::nullopt;
    format->samples = data.first(data.size() - data.size() % static_cast<std::size_t>(frameBytes));
    return format;
}
