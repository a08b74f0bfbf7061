// Card sizes, the surface and its scrolling, and the turning of card units
// into pixels, with the worked examples of the layout rules.
#include "presentation/vlmTableLayout.h"

#include <gtest/gtest.h>

namespace {

struct SizeCase {
    const char* name;
    clRect area;
    int minsize, maxsize;
    vlmCardSize card;
    int surfaceWidth, surfaceHeight;
    bool scrolling;
};

// LAYOUT 10 x 4 in several windows with automatic sizes.
TEST(vlmTableLayout, ChoosesTheLargestStandardSizeThatFitsAndSizesTheSurface) {
    const SizeCase cases[] = {
        // Huge needs 1500 x 800 and Large 1200 x 640; Medium 900 x 480 fits.
        {"medium fits", {0, 0, 1000, 600}, 0, 0, {90, 120}, 1000, 600, false},
        // The surface never goes below 640 x 480, so the window scrolls.
        {"tiny on the least surface", {0, 0, 600, 400}, 0, 0, {53, 72}, 640, 480, true},
        // Equal numbers fix the size; the surface grows to hold it.
        {"large fixed", {0, 0, 1000, 600}, 2, 2, {120, 160}, 1200, 640, true},
        // The largest allowed is Small even though Medium would fit.
        {"bounded above", {0, 0, 1000, 600}, 0, 4, {71, 96}, 1000, 600, false},
        // The surface makes room for the smallest size allowed (Medium).
        {"room for the smallest", {0, 0, 700, 500}, 3, 0, {90, 120}, 900, 500, true},
    };
    for (const SizeCase& c : cases) {
        SCOPED_TRACE(c.name);
        vlmTableLayout layout;
        layout.Sizes().minsize = c.minsize;
        layout.Sizes().maxsize = c.maxsize;
        layout.SetLayout(10, 4);
        layout.SetTableArea(c.area);
        layout.SetCardSize(layout.WantedCardSize());
        EXPECT_EQ(layout.CardSize(), c.card);
        EXPECT_EQ(layout.SurfaceWidth(), c.surfaceWidth);
        EXPECT_EQ(layout.SurfaceHeight(), c.surfaceHeight);
        EXPECT_EQ(layout.Scrolling(), c.scrolling);
        EXPECT_EQ(layout.ScrollRangeX(), c.surfaceWidth - std::min(c.surfaceWidth, c.area.width));
        EXPECT_EQ(layout.ScrollRangeY(),
                  c.surfaceHeight - std::min(c.surfaceHeight, c.area.height));
    }
}

TEST(vlmTableLayout, CentresTheLayoutAndRoundsUnitsToPixels) {
    vlmTableLayout layout;
    layout.SetLayout(10, 4);
    layout.SetTableArea({0, 0, 1000, 600});
    layout.SetCardSize({90, 120});
    EXPECT_EQ(layout.ToPixelX(0.0), 50);
    EXPECT_EQ(layout.ToPixelY(0.0), 60);
    EXPECT_EQ(layout.ToPixelX(1.25), 50 + 113); // 112.5 rounds up
    EXPECT_EQ(layout.ToPixelY(0.2), 60 + 24);

    vlmCard card;
    card.x = 2.0;
    card.y = 1.0;
    card.dx = 3;
    card.dy = -2;
    EXPECT_EQ(layout.CardRect(card), (clRect{50 + 180 + 3, 60 + 120 - 2, 90, 120}));
    card.rotated = true; // a sideways face lies across
    EXPECT_EQ(layout.CardRect(card), (clRect{233, 178, 120, 90}));
    card.faceDown = true; // backs stay upright
    EXPECT_EQ(layout.CardRect(card).width, 90);
}

TEST(vlmTableLayout, CustomAndFixedSizesAndTheForcedVirtualSurface) {
    vlmTableLayout layout;
    layout.SetLayout(8, 4);
    layout.Sizes().mode = vlmSizeMode::custom;
    layout.Sizes().custom = {100, 150};
    layout.SetTableArea({0, 0, 700, 500});
    EXPECT_EQ(layout.WantedCardSize(), (vlmCardSize{100, 150}));
    EXPECT_EQ(layout.SurfaceWidth(), 800); // room for 8 custom cards
    EXPECT_EQ(layout.SurfaceHeight(), 600);

    layout.Sizes().mode = vlmSizeMode::fixedVariant;
    layout.Sizes().variants = {{150, 200}, {60, 80}};
    layout.Sizes().fixedVariant = 1;
    EXPECT_EQ(layout.WantedCardSize(), (vlmCardSize{60, 80}));
    layout.Sizes().fixedVariant = 5; // no such variant: automatic
    layout.SetTableArea({0, 0, 700, 500});
    EXPECT_EQ(layout.WantedCardSize(), (vlmCardSize{71, 96}));

    layout.Sizes() = {};
    layout.Sizes().forceVirtual = true;
    layout.Sizes().virtualWidth = 1600;
    layout.Sizes().virtualHeight = 400;
    layout.SetTableArea({0, 0, 700, 500});
    EXPECT_EQ(layout.SurfaceWidth(), 1600);
    EXPECT_EQ(layout.SurfaceHeight(), 500);
}

TEST(vlmTableLayout, WindowPointsMapThroughTheTableAreaAndTheScrollPosition) {
    vlmTableLayout layout;
    layout.SetLayout(10, 4);
    layout.SetTableArea({0, 30, 600, 400}); // a tool bar of 30 pixels above
    ASSERT_TRUE(layout.Scrolling());
    EXPECT_FALSE(layout.WindowToTable(10, 20).onTable); // on the tool bar
    EXPECT_FALSE(layout.ScrollTo(-5, 0));               // already at the near end
    EXPECT_TRUE(layout.ScrollTo(1000, 50));
    EXPECT_EQ(layout.ScrollX(), 40); // 640 - 600
    EXPECT_EQ(layout.ScrollY(), 50);

    const vlmTablePoint p = layout.WindowToTable(10, 40);
    EXPECT_EQ(p.x, 50);
    EXPECT_EQ(p.y, 60);
    EXPECT_TRUE(p.onTable);
    EXPECT_FALSE(layout.WindowToTable(620, 40).onTable); // past the surface
    EXPECT_EQ(layout.SurfaceToWindow({50, 60, 5, 5}), (clRect{10, 40, 5, 5}));
    EXPECT_EQ(layout.WindowToSurface({10, 40, 5, 5}), (clRect{50, 60, 5, 5}));

    layout.SetTableArea({0, 30, 1000, 600}); // room enough: no scrolling, no offset
    EXPECT_FALSE(layout.Scrolling());
    EXPECT_EQ(layout.ScrollX(), 0);
    EXPECT_EQ(layout.WindowToTable(10, 40).x, 10);
}

} // namespace
