#pragma once
// The main window's placement as the settings keep it ("position"): a
// 44-byte block (length, flags, show state, the minimised and maximised
// corners, the normal rectangle; little-endian 32-bit fields), read back
// with the rule that a window saved minimised opens maximised when it was
// maximised before, and normal otherwise.

#include <cstdint>
#include <optional>
#include <span>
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

    // A screen's usable area, edges as in the normal rectangle (right and
    // bottom exclusive).
    struct Area {
        std::int32_t left = 0, top = 0, right = 0, bottom = 0;
    };
    // The placement fitted to the screens present, the first of them the
    // primary one: the normal rectangle is made no larger than the screen
    // it lies most on (or the primary screen when it lies on none) and moved
    // inside it, so a stored size or position from another display, or
    // damaged settings, can neither make a window larger than any screen
    // nor put it where nobody can reach it. Nothing when the rectangle is
    // empty or no screen is known: the window then takes its default size.
    std::optional<vlmWindowPlacement> FittedTo(std::span<const Area> screens) const;
};
