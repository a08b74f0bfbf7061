/*
 * Sizes the drawing surface, places cards on it and converts between window and surface
 * coordinates. SetLayout only stores the layout; SetTableArea then sizes the surface for the
 * smallest cards, WantedCardSize asks for a cell to suit that surface, and SetCardSize stores the
 * cell in use and grows the surface if needed. Changes of area or surface end in UpdateScrolling,
 * which keeps the scroll offsets within their ranges.
 */
#include "presentation/vlmTableLayout.h"

#include "engine/vlmGroup.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

int Clamped(int64_t v) {
    return static_cast<int>(std::clamp<int64_t>(v, 0, clImage::kMaxSide));
}

// x card units of `unit` pixels, rounded half up; far-off or broken
// positions land on the surface's edge rather than overflowing.
int64_t Units(double x, int unit) {
    // Adding 0.5 before the floor sends halves upward for negative positions too: 1.5 units of 71
    // pixels give 107, -0.5 units give -35.
    const double v = std::floor(x * unit + 0.5);
    // Negated so that NaN, for which the comparison is false, also stops here and never reaches
    // the cast.
    if (!(v > -1e9)) return -1000000000;
    if (v > 1e9) return 1000000000;
    return static_cast<int64_t>(v);
}

} // namespace

void vlmTableLayout::SetLayout(int width, int height) {
    layoutWidth_ = std::max(width, 0);
    layoutHeight_ = std::max(height, 0);
}

void vlmTableLayout::StartSurface(const clRect& area) {
    int w = kMinSurfaceWidth, h = kMinSurfaceHeight;
    if (sizes_.forceVirtual) {
        w = std::max(w, sizes_.virtualWidth);
        h = std::max(h, sizes_.virtualHeight);
    }
    surfaceWidth_ = Clamped(std::max(w, area.width));
    surfaceHeight_ = Clamped(std::max(h, area.height));
    area_ = area;
    UpdateScrolling();
}

bool vlmTableLayout::SetTableArea(const clRect& area) {
    area_ = area;
    // An empty area leaves the surface size as it was.
    if (area.Empty()) {
        UpdateScrolling();
        return false;
    }
    const vlmCardSize least = vlmSmallestCardSize(sizes_);
    // Starts from the minimum, not from the present surface, so the surface can shrink here. The
    // 64-bit product cannot overflow before Clamped limits it.
    int64_t w = std::max<int64_t>(kMinSurfaceWidth, int64_t{layoutWidth_} * least.width);
    int64_t h = std::max<int64_t>(kMinSurfaceHeight, int64_t{layoutHeight_} * least.height);
    if (sizes_.forceVirtual) {
        w = std::max<int64_t>(w, sizes_.virtualWidth);
        h = std::max<int64_t>(h, sizes_.virtualHeight);
    }
    const int width = Clamped(std::max<int64_t>(w, area.width));
    const int height = Clamped(std::max<int64_t>(h, area.height));
    const bool changed = width != surfaceWidth_ || height != surfaceHeight_;
    surfaceWidth_ = width;
    surfaceHeight_ = height;
    UpdateScrolling();
    return changed;
}

vlmCardSize vlmTableLayout::WantedCardSize() const {
    return vlmWantedCardSize(sizes_, layoutWidth_, layoutHeight_, surfaceWidth_, surfaceHeight_);
}

bool vlmTableLayout::SetCardSize(vlmCardSize size) {
    card_ = size;
    // Starts from the present surface, so this call only grows it: 10 units of 80 pixels ask for
    // 800 where the surface has 640.
    const int w = Clamped(std::max<int64_t>(surfaceWidth_, int64_t{layoutWidth_} * size.width));
    const int h = Clamped(std::max<int64_t>(surfaceHeight_, int64_t{layoutHeight_} * size.height));
    const bool grew = w != surfaceWidth_ || h != surfaceHeight_;
    surfaceWidth_ = w;
    surfaceHeight_ = h;
    UpdateScrolling();
    return grew;
}

void vlmTableLayout::SetSurfaceSize(int width, int height) {
    surfaceWidth_ = Clamped(width);
    surfaceHeight_ = Clamped(height);
    UpdateScrolling();
}

int vlmTableLayout::ToPixelX(double x) const {
    // Half the room left over: a surface of 640 with 8 units of 71 leaves 72, so the margin is 36
    // and x = 1.5 lands on 36 + 107 = 143. A layout wider than the surface gives a negative
    // margin.
    const int64_t margin = (int64_t{surfaceWidth_} - int64_t{layoutWidth_} * card_.width) / 2;
    return static_cast<int>(
        std::clamp<int64_t>(margin + Units(x, card_.width), -(1 << 30), 1 << 30));
}

int vlmTableLayout::ToPixelY(double y) const {
    const int64_t margin = (int64_t{surfaceHeight_} - int64_t{layoutHeight_} * card_.height) / 2;
    return static_cast<int>(
        std::clamp<int64_t>(margin + Units(y, card_.height), -(1 << 30), 1 << 30));
}

clRect vlmTableLayout::CardRect(const vlmCard& card) const {
    const bool sideways = card.rotated && !card.faceDown;
    // dx and dy are pixels added after the conversion, so they do not scale with the cell size.
    return {ToPixelX(card.x) + card.dx, ToPixelY(card.y) + card.dy,
            sideways ? card_.height : card_.width, sideways ? card_.width : card_.height};
}

clRect vlmTableLayout::PileRect(const vlmGroup& pile) const {
    const vlmCard& at = pile.anchor;
    return {ToPixelX(at.x) + at.dx, ToPixelY(at.y) + at.dy,
            pile.rotated ? card_.height : card_.width, pile.rotated ? card_.width : card_.height};
}

void vlmTableLayout::UpdateScrolling() {
    // Set first because both ranges read it; when it is off they are 0 and the clamps reset the
    // offsets. An area of 700 x 400 over a surface of 700 x 480 scrolls with ranges 0 and 80.
    scrolling_ = area_.width < surfaceWidth_ || area_.height < surfaceHeight_;
    scrollX_ = std::clamp(scrollX_, 0, ScrollRangeX());
    scrollY_ = std::clamp(scrollY_, 0, ScrollRangeY());
}

int vlmTableLayout::ScrollRangeX() const {
    return scrolling_ ? std::max(surfaceWidth_ - area_.width, 0) : 0;
}

int vlmTableLayout::ScrollRangeY() const {
    return scrolling_ ? std::max(surfaceHeight_ - area_.height, 0) : 0;
}

bool vlmTableLayout::ScrollTo(int x, int y) {
    x = std::clamp(x, 0, ScrollRangeX());
    y = std::clamp(y, 0, ScrollRangeY());
    const bool moved = x != scrollX_ || y != scrollY_;
    scrollX_ = x;
    scrollY_ = y;
    return moved;
}

vlmTablePoint vlmTableLayout::WindowToTable(int x, int y) const {
    vlmTablePoint p{x - area_.x, y - area_.y, false};
    int width = area_.width, height = area_.height;
    if (scrolling_) {
        p.x += scrollX_;
        p.y += scrollY_;
        width = std::max(width, surfaceWidth_);
        height = std::max(height, surfaceHeight_);
    }
    p.onTable = p.x >= 0 && p.x < width && p.y >= 0 && p.y < height;
    return p;
}

// Needs no test of scrolling_, since the offsets are 0 while it is off.
clRect vlmTableLayout::SurfaceToWindow(const clRect& rect) const {
    return {rect.x - scrollX_ + area_.x, rect.y - scrollY_ + area_.y, rect.width, rect.height};
}

clRect vlmTableLayout::WindowToSurface(const clRect& rect) const {
    return {rect.x + scrollX_ - area_.x, rect.y + scrollY_ - area_.y, rect.width, rect.height};
}
