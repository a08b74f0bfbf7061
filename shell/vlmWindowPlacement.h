#pragma once
// The main window's placement as the settings keep it ("position"): a
// 44-byte block (length, flags, show state, the minimised and maximised
// corners, the normal rectangle; little-endian 32-bit fields), read back
// with the rule that a window saved minimised opens maximised when it was
// maximised before, and normal otherwise.

#include <cstdint>
#include <optional>
#include <vector>

struct vlmWindowPlacement {
    enum Show : std::int32_t { normal = 1, minimised = 2, maximised = 3 };
    static constexpr std::int32_t kSize = 44;
    static constexpr std::int32_t kRestoreToMaximised = 2; // flag

    std::int32_t flags = 0;
    std::int32_t show = normal;
    std::int32_t left = 0, top = 0, right = 0, bottom = 0; // the normal rectangle

    std::vector<unsigned char> Encode() const;
    // Nothing unless the block is 44 bytes and says so in its first field.
    static std::optional<vlmWindowPlacement> Decode(const std::vector<unsigned char>& bytes);
    // The state to open in: never minimised.
    std::int32_t OpeningShow() const;
};
