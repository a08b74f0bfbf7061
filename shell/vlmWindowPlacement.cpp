/*
 * Converts a window placement to and from its stored block and works out how to open the window
 * from it. Decode refuses a block of the wrong length, OpeningShow turns the stored state into
 * normal or maximised, and FittedTo moves the rectangle into one of the screens present.
 */
#include "shell/vlmWindowPlacement.h"

#include "lib/clLittleEndian.h"

#include <algorithm>

namespace {
// Field offsets of the block.
constexpr std::size_t kFlags = 4, kShow = 8, kNormal = 28;
} // namespace

std::vector<unsigned char> vlmWindowPlacement::Encode() const {
    // The four zeros fill offsets 12 to 27, so that left lands at 28, where Decode looks for it.
    std::vector<unsigned char> out;
    // length, flags, show state, the minimised and maximised corners (not
    // kept), the normal rectangle
    for (std::int32_t field : {kSize, flags, show, 0, 0, 0, 0, left, top, right, bottom})
        clPutLE32(out, static_cast<std::uint32_t>(field));
    return out;
}

std::optional<vlmWindowPlacement>
vlmWindowPlacement::Decode(const std::vector<unsigned char>& bytes) {
    if (bytes.size() != static_cast<std::size_t>(kSize)) return std::nullopt;
    auto get = [&bytes](std::size_t at) {
        return static_cast<std::int32_t>(clGetLE32(bytes.data() + at));
    };
    if (get(0) != kSize) return std::nullopt;
    vlmWindowPlacement p;
    p.flags = get(kFlags);
    p.show = get(kShow);
    p.left = get(kNormal);
    p.top = get(kNormal + 4);
    p.right = get(kNormal + 8);
    p.bottom = get(kNormal + 12);
    return p;
}

std::int32_t vlmWindowPlacement::OpeningShow() const {
    // Minimised with flags 2 opens maximised, with flags 0 normal. A state outside the enum opens
    // normal too.
    if (show == minimised) return (flags & kRestoreToMaximised) ? maximised : normal;
    return show == maximised ? maximised : normal;
}

std::optional<vlmWindowPlacement>
vlmWindowPlacement::FittedTo(std::span<const Area> screens) const {
    // Stored edges can be anything a 32-bit field holds: widths are taken in
    // 64 bits, where right - left cannot overflow.
    const std::int64_t width = std::int64_t{right} - left, height = std::int64_t{bottom} - top;
    if (width <= 0 || height <= 0 || screens.empty()) return std::nullopt;
    auto overlap = [&](const Area& s) {
        const std::int64_t w = std::min<std::int64_t>(right, s.right) - std::max(left, s.left);
        const std::int64_t h = std::min<std::int64_t>(bottom, s.bottom) - std::max(top, s.top);
        // Both spans are tested before multiplying, since two negative ones would give a positive
        // area.
        return w > 0 && h > 0 ? w * h : 0;
    };
    const Area* screen = &screens.front();
    std::int64_t most = overlap(*screen);
    // Only a larger overlap replaces the choice, so a tie or no overlap at all keeps the earlier
    // screen.
    for (const Area& s : screens)
        if (const std::int64_t o = overlap(s); o > most) screen = &s, most = o;
    const std::int64_t roomW = std::int64_t{screen->right} - screen->left;
    const std::int64_t roomH = std::int64_t{screen->bottom} - screen->top;
    if (roomW <= 0 || roomH <= 0) return std::nullopt;
    const std::int64_t w = std::min(width, roomW), h = std::min(height, roomH);
    // The size is cut first, so the upper bound is never below the lower one, as clamp requires. A
    // window 800 wide at left 1900 on a screen from 0 to 1920 moves to 1120.
    const std::int64_t x = std::clamp<std::int64_t>(left, screen->left, screen->right - w);
    const std::int64_t y = std::clamp<std::int64_t>(top, screen->top, screen->bottom - h);
    vlmWindowPlacement fitted = *this;
    fitted.left = static_cast<std::int32_t>(x);
    fitted.top = static_cast<std::int32_t>(y);
    fitted.right = static_cast<std::int32_t>(x + w);
    fitted.bottom = static_cast<std::int32_t>(y + h);
    return fitted;
}
