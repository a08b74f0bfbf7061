#pragma once
// The geometry of the table on screen: the drawing surface (never below
// 640 x 480, possibly larger than the window, then scrolled), the game's
// layout in card units centred on it, and the turning of card units into
// surface pixels. Pure arithmetic: no pixels are touched here.

#include "engine/vlmCard.h"
#include "lib/clImage.h"
#include "presentation/vlmCardSizes.h"

class vlmGroup;

// A point of the surface and whether it lies on the table.
struct vlmTablePoint {
    int x = 0;
    int y = 0;
    bool onTable = false;
};

class vlmTableLayout {
public:
    static constexpr int kMinSurfaceWidth = 640;
    static constexpr int kMinSurfaceHeight = 480;
    static constexpr int kScrollLine = 4; // pixels per scroll-bar line step

    vlmSizeSettings& Sizes() { return sizes_; }
    const vlmSizeSettings& Sizes() const { return sizes_; }

    // The game's LAYOUT size in card units.
    void SetLayout(int width, int height);
    int LayoutWidth() const { return layoutWidth_; }
    int LayoutHeight() const { return layoutHeight_; }

    // The start-up surface: 640 x 480 or the forced virtual size if larger,
    // at least `area` (the table area of the saved window placement).
    void StartSurface(const clRect& area);
    // The window's table area (client area less tool bar, status bar and a
    // screen's header) changed. Recomputes the surface and the scrolling;
    // true when the surface size changed.
    bool SetTableArea(const clRect& area);
    const clRect& TableArea() const { return area_; }

    // The cell size wanted for the present mode and surface.
    vlmCardSize WantedCardSize() const;
    // The cells actually loaded. The surface grows when the layout needs
    // more room than it has; true when it did.
    bool SetCardSize(vlmCardSize size);
    vlmCardSize CardSize() const { return card_; }

    // Sets the size outright: the surface that could not be made bigger.
    void SetSurfaceSize(int width, int height);
    int SurfaceWidth() const { return surfaceWidth_; }
    int SurfaceHeight() const { return surfaceHeight_; }

    // Surface pixel of a position in card units.
    int ToPixelX(double x) const;
    int ToPixelY(double y) const;
    // Where a card is drawn: its own picture size (sideways cards of a
    // rotated pile lie height x width, face-down ones stay upright).
    clRect CardRect(const vlmCard& card) const;
    // The rectangle of a pile's place (an upright or sideways card).
    clRect PileRect(const vlmGroup& pile) const;

    // Scrolling is on while the table area is narrower or lower than the surface.
    bool Scrolling() const { return scrolling_; }
    int ScrollRangeX() const;
    int ScrollRangeY() const;
    int ScrollX() const { return scrollX_; }
    int ScrollY() const { return scrollY_; }
    // Clamped to the ranges; true when the position changed.
    bool ScrollTo(int x, int y);

    // A window point to the surface; on the table when inside the table area
    // (or the surface, while scrolling).
    vlmTablePoint WindowToTable(int x, int y) const;
    // A rectangle of the surface in window coordinates, and back.
    clRect SurfaceToWindow(const clRect& rect) const;
    clRect WindowToSurface(const clRect& rect) const;

private:
    void UpdateScrolling();

    vlmSizeSettings sizes_;
    int layoutWidth_ = 0;
    int layoutHeight_ = 0;
    clRect area_;
    vlmCardSize card_;
    int surfaceWidth_ = kMinSurfaceWidth;
    int surfaceHeight_ = kMinSurfaceHeight;
    bool scrolling_ = false;
    int scrollX_ = 0;
    int scrollY_ = 0;
};
