/*
 * Chooses the card size in pixels from the player's settings and the room on the surface. A usable
 * custom or fixed size wins; otherwise the standard sizes are tried from large to small within the
 * player's limits.
 */
#include "presentation/vlmCardSizes.h"

#include <algorithm>
#include <cstdint>

vlmCardSize vlmStandardCardSize(int number) {
    if (number < kLargestSize || number > kSmallestSize) number = kSmallestSize;
    return kStandardSizes[static_cast<size_t>(number - 1)].size;
}

const vlmCardSize* vlmSizeSettings::FixedSize() const {
    if (fixedVariant < 0 || fixedVariant >= static_cast<int>(variants.size())) return nullptr;
    return &variants[static_cast<size_t>(fixedVariant)];
}

vlmCardSize vlmWantedCardSize(const vlmSizeSettings& sizes, int layoutWidth, int layoutHeight,
                              int surfaceWidth, int surfaceHeight) {
    if (sizes.mode == vlmSizeMode::custom && sizes.HasCustomSize()) return sizes.custom;
    if (sizes.mode == vlmSizeMode::fixedVariant)
        if (const vlmCardSize* fixed = sizes.FixedSize()) return *fixed;
    // Larger numbers mean smaller cards, so maxsize gives the start of the search and minsize its
    // end.
    const int a = sizes.minsize, b = sizes.maxsize;
    if (a == b && a != 0) return vlmStandardCardSize(a);
    // Numbers out of range (a damaged setting) stand for the nearest size.
    const int first = std::clamp(b == 0 ? kLargestSize : b, kLargestSize, kSmallestSize);
    const int last = std::clamp(a == 0 ? kSmallestSize : a, kLargestSize, kSmallestSize);
    // Limits that exclude each other, such as minsize 2 with maxsize 4, give the largest size.
    if (first > last) return vlmStandardCardSize(kLargestSize);
    // The first size that fits is the largest. With no limits, 8 x 4 card units on 800 x 600 need
    // 960 pixels across at size 2 but only 720 by 480 at size 3, so 90 x 120 is taken.
    for (int n = first; n <= last; ++n) {
        const vlmCardSize s = vlmStandardCardSize(n);
        if (int64_t{s.width} * layoutWidth <= surfaceWidth &&
            int64_t{s.height} * layoutHeight <= surfaceHeight)
            return s;
    }
    // Nothing fits: the smallest allowed size is used though it overruns the surface.
    return vlmStandardCardSize(last);
}

vlmCardSize vlmSmallestCardSize(const vlmSizeSettings& sizes) {
    if (sizes.mode == vlmSizeMode::custom && sizes.HasCustomSize()) return sizes.custom;
    if (sizes.mode == vlmSizeMode::fixedVariant)
        if (const vlmCardSize* fixed = sizes.FixedSize()) return *fixed;
    return vlmStandardCardSize(sizes.minsize == 0 ? kSmallestSize : sizes.minsize);
}
