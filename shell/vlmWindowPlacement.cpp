#include "shell/vlmWindowPlacement.h"

#include "lib/clLittleEndian.h"

namespace {
// Field offsets of the block.
constexpr std::size_t kFlags = 4, kShow = 8, kNormal = 28;
} // namespace

std::vector<unsigned char> vlmWindowPlacement::Encode() const {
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
    if (show == minimised) return (flags & kRestoreToMaximised) ? maximised : normal;
    return show == maximised ? maximised : normal;
}
