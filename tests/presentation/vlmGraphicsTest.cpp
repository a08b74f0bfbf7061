// Drawing a game's table: what its events redraw, card appearance, markers,
// shading, key labels, backgrounds, the drag image and animation.
#include "DrawingScene.h"
#include "lib/clFile.h"

#include <array>

namespace {

using namespace drawtest;
using Bgr = std::array<int, 3>;

Bgr Colour(const uint8_t* p) {
    return {p[0], p[1], p[2]};
}

// The test set's face k at (x, y) of its cell: blue k + 1, green x, red y.
Bgr FacePixel(const vlmCard& card, int x, int y) {
    // Both coordinates stay below 256 on a card of 60 by 80, so they fit a byte unchanged. An
    // equal pixel therefore pins down both the face and the exact point within it.
    return {card.face + 1, x, y};
}

class vlmGraphicsTest : public Scene {};

TEST_F(vlmGraphicsTest, MovesUndoAndRedealsRedrawWhatAFreshDrawingShows) {
    // The surface has been changed step by step by the game's events, while Fresh gives a new
    // drawing of the same table. A difference means that some event left an old pixel behind or
    // missed a card.
    for (int i = 0; i < 3; ++i) PlayFirstHint();
    EXPECT_TRUE(SamePixels(display.Surface(), Fresh()));
    ASSERT_TRUE(vlmRunCommand(Game(), *vlmParseCommand("undo")).done);
    EXPECT_TRUE(SamePixels(display.Surface(), Fresh()));
    Game().NewDeal(2);
    EXPECT_TRUE(SamePixels(display.Surface(), Fresh()));
    Open(kStockGame);
    for (int i = 0; i < 3; ++i) Run("click S0");
    EXPECT_TRUE(SamePixels(display.Surface(), Fresh()));

    const vlmCard& top = *Pile(vlmPileType::tableau, 3).Top();
    const clRect at = graphics->CardRect(top);
    EXPECT_EQ(Colour(At(at.x + 7, at.y + 9)), FacePixel(top, 7, 9));
    EXPECT_EQ(graphics->SpriteOf(top)->Rect(), at);
}

// A card taken out of play belongs to no pile: its picture goes all the same.
TEST_F(vlmGraphicsTest, ARemovedCardLeavesTheTable) {
    Open(R"(
  <LAYOUT width="8" height="4">
    <STOCK><POSITION x="0" y="2"/></STOCK>
    <TABLEAU count="8"><START count="1"/><MOVE type="none"/><BUILD type="none"/>
      <POSITION type="across" x="0" y="0"/></TABLEAU>
  </LAYOUT>
  <RULES><ACTION><TABLEAU quick="match13"/></ACTION></RULES>)");
    // A King alone is a match: find a deal with one on top.
    for (std::int32_t number = 1; number < 200; ++number) {
        Game().NewDeal(number);
        for (std::int32_t i = 0; i < 8; ++i) {
            const vlmCard* top = Pile(vlmPileType::tableau, i).Top();
            if (!top || !top->IsKing()) continue;
            Run(("click T" + std::to_string(i)).c_str());
            ASSERT_EQ(Pile(vlmPileType::tableau, i).Count(), 0);
            EXPECT_TRUE(SamePixels(display.Surface(), Fresh()));
            return;
        }
    }
    FAIL() << "no deal puts a King on top";
}

TEST_F(vlmGraphicsTest, ASelectedCardIsInvertedAndItsCornersStayTransparent) {
    vlmPile& column = Pile(vlmPileType::tableau, 0);
    const vlmCard& top = *column.Top();
    const vlmCard& below = *column.At(column.TopIndex() - 1);
    const clRect at = graphics->CardRect(top);
    // The distance between the two cards' top edges. A card's corner is transparent, so the pixel
    // at the top card's (0, 0) comes from the card below at (0, step).
    const int step = at.y - graphics->CardRect(below).y;
    const clImage before = display.Surface().Clone();

    graphics->Highlight(top, true);
    const Bgr face = FacePixel(top, 7, 9);
    // Each channel becomes 255 minus itself: a face with blue 1 turns from (1, 7, 9) into (254,
    // 248, 246) at this point.
    EXPECT_EQ(Colour(At(at.x + 7, at.y + 9)), (Bgr{255 - face[0], 255 - face[1], 255 - face[2]}));
    // The corner shows the card under it, as before.
    EXPECT_EQ(Colour(At(at.x, at.y)), FacePixel(below, 0, step));

    graphics->Highlight(top, false);
    EXPECT_TRUE(SamePixels(display.Surface(), before));
}

TEST_F(vlmGraphicsTest, EmptyPlacesShowTheirMarkerKind) {
    const uint8_t table[3] = {0x20, 0x40, 0x60}; // 0x204060 as blue, green, red
    // Reads a pixel by its offset in a pile's empty place. At (10, 20) the test symbols have green
    // 10 and red 20, so blue alone tells which symbol was drawn. At half strength over black,
    // symbol 2 comes out as (0, 4, 9) after integer division.
    auto local = [&](const vlmPile& pile, int x, int y) {
        const clRect at = graphics->PileRect(pile);
        return Colour(At(at.x + x, at.y + y));
    };
    // 16: nothing at all.
    EXPECT_EQ(local(Pile(vlmPileType::reserve, 0), 10, 20), (Bgr{table[0], table[1], table[2]}));
    // 17: the blank symbol under black at half strength.
    EXPECT_EQ(local(Pile(vlmPileType::reserve, 1), 10, 20),
              (Bgr{2 * 127 / 255, 10 * 127 / 255, 20 * 127 / 255}));
    // 2: the blank symbol; a foundation's ace symbol (3); corners transparent.
    EXPECT_EQ(local(Pile(vlmPileType::reserve, 2), 10, 20), (Bgr{2, 10, 20}));
    EXPECT_EQ(local(Pile(vlmPileType::foundation, 1), 10, 20), (Bgr{3, 10, 20}));
    EXPECT_EQ(local(Pile(vlmPileType::foundation, 1), 0, 0), (Bgr{table[0], table[1], table[2]}));
}

TEST_F(vlmGraphicsTest, ACompletedPileIsShadedUntilItChanges) {
    graphics->SetOptions({.animation = false, .shading = true});
    vlmPile& column = Pile(vlmPileType::tableau, 2);
    const vlmCard& top = *column.Top();
    const clRect at = graphics->CardRect(top);
    const clImage before = display.Surface().Clone();

    graphics->PileCompleted(column);
    const Bgr face = FacePixel(top, 10, 20);
    // Grey 128 laid over the value with alpha 128; the remaining weight, 127, stays with the
    // picture. For v = 10: (16384 + 1270) / 255 = 69.
    auto shaded = [](int v) { return (128 * 128 + v * 127) / 255; };
    EXPECT_EQ(Colour(At(at.x + 10, at.y + 20)),
              (Bgr{shaded(face[0]), shaded(face[1]), shaded(face[2])}));

    graphics->PileChanged(column);
    EXPECT_TRUE(SamePixels(display.Surface(), before));

    graphics->PileCompleted(Pile(vlmPileType::foundation, 0)); // empty: its marker
    const clRect place = graphics->PileRect(Pile(vlmPileType::foundation, 0));
    EXPECT_EQ(Colour(At(place.x + 10, place.y + 20)), (Bgr{shaded(3), shaded(10), shaded(20)}));

    // The foundation was shaded just above and `before` has it unshaded, so the table is redrawn
    // first. PileCompleted with shading off then has to leave the surface as it is.
    graphics->SetOptions({.animation = false, .shading = false});
    graphics->TableChanged();
    graphics->PileCompleted(column);
    EXPECT_TRUE(SamePixels(display.Surface(), before));
}

TEST_F(vlmGraphicsTest, PilesWithShortcutsShowTheirKeyOnTheTopCard) {
    clImage iface;
    // The labels lie in a strip at y = 120, 24 pixels high: ten digits of 24 (x 0 to 239), 26
    // letters of 24 (240 to 863) and one glyph of 48 at 864, which adds up to 912.
    ASSERT_TRUE(iface.Create(912, 144));
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 912; ++x) {
            uint8_t* p = iface.Pixel(x, 120 + y);
            // Blue wraps round past x = 255, which does no harm because the label pixel read below
            // lies at x = 27. The constant red 77 tells a label from a face, whose red at that
            // height is 54.
            p[0] = static_cast<uint8_t>(x), p[1] = static_cast<uint8_t>(y), p[2] = 77, p[3] = 255;
        }
    ASSERT_TRUE(graphics->KeyLabels().Take(iface));
    graphics->SetOptions({.animation = false, .keyboard = true});
    graphics->RedrawTable();

    vlmPile& column = Pile(vlmPileType::tableau, 0); // key "1": glyph at x = 24
    const clRect at = graphics->CardRect(*column.Top());
    // Centred, with its top 30 above the card's lower edge: 18 to the right and 50 down on a 60 by
    // 80 card.
    const int left = at.x + (kCardWidth - 24) / 2, top = at.y + kCardHeight - 30;
    EXPECT_EQ(Colour(At(left + 3, top + 4)), (Bgr{24 + 3, 4, 77}));
    EXPECT_EQ(Colour(At(left - 1, top + 4)), FacePixel(*column.Top(), left - 1 - at.x, 54));

    EXPECT_EQ(vlmKeyLabels::GlyphOf(9), (clRect{864, 0, 48, 24}));
    EXPECT_EQ(vlmKeyLabels::GlyphOf('a'), vlmKeyLabels::GlyphOf('A'));
    EXPECT_EQ(vlmKeyLabels::GlyphOf('Z').x, 240 + 24 * 25);
    EXPECT_TRUE(vlmKeyLabels::GlyphOf('?').Empty());
}

TEST_F(vlmGraphicsTest, AKeyPressEndsAnAnimationWithTheCardsInPlace) {
    options.animation = true;
    Open(kStockGame);
    Run("click S0"); // the program deals: animated
    ASSERT_TRUE(graphics->Animating());
    EXPECT_TRUE(timer.Armed());
    EXPECT_EQ(timer.delay, vlmGraphics::kMoveDelay);

    timer.Fire();
    EXPECT_TRUE(graphics->Animating());
    graphics->FinishAnimation(); // what every key press and button press does first
    EXPECT_FALSE(graphics->Animating());
    EXPECT_FALSE(timer.Armed());
    // The game already holds the cards in the waste while they fly, so Fresh shows the end state
    // that the cut-short animation must reach.
    EXPECT_TRUE(SamePixels(display.Surface(), Fresh()));
}

TEST_F(vlmGraphicsTest, CardsDealtOneByOneFlyOneAfterAnotherInEightStepsEach) {
    options.animation = true;
    Open(kStockGame);
    Run("click S0"); // the program deals three cards to the waste, one by one
    const vlmPile& waste = Pile(vlmPileType::waste, 0);
    ASSERT_EQ(waste.Count(), 3);
    ASSERT_EQ(graphics->WaitingFlights(), 2) << "one in the air, two waiting";
    // Where the first flight started.
    const vlmSprite* flying = nullptr;
    for (vlmSprite* s = display.Sprites().Top(); s; s = s->Below())
        if (s->Width() > 0) {
            flying = s;
            break;
        }
    ASSERT_NE(flying, nullptr);
    const vlmPixelPoint start{flying->X(), flying->Y()};
    const clRect stock = graphics->PileRect(Pile(vlmPileType::stock, 0));
    EXPECT_EQ(start, (vlmPixelPoint{stock.x, stock.y}));

    // The first lands after eight ticks; the cards still to come are not
    // drawn on the waste yet.
    for (int i = 0; i < vlmGraphics::kMoveSteps; ++i) timer.Fire();
    // The eighth tick lands the first card and takes the next one from the queue, so of the two
    // waiting one is left.
    EXPECT_EQ(graphics->WaitingFlights(), 1);
    const vlmCard& landed = *waste.At(0);
    ASSERT_TRUE(graphics->SpriteOf(landed));
    EXPECT_TRUE(graphics->SpriteOf(landed)->Shown());
    EXPECT_FALSE(graphics->SpriteOf(*waste.At(2)) && graphics->SpriteOf(*waste.At(2))->Shown());

    // Eight ticks are already spent. The limit of 100 ends the loop if the timer never stops. The
    // flights follow each other without a pause, so three cards take 3 * 8 = 24 ticks.
    int ticks = vlmGraphics::kMoveSteps;
    while (timer.Armed() && ticks < 100) {
        timer.Fire();
        ++ticks;
    }
    EXPECT_EQ(ticks, 3 * vlmGraphics::kMoveSteps);
    EXPECT_FALSE(graphics->Animating());
    EXPECT_TRUE(SamePixels(display.Surface(), Fresh()));
    // Steps count from 0, so with eight of them step 7 is the target itself. Step 1 lies one
    // seventh along: 70 / 7 = 10 and -14 / 7 = -2.
    EXPECT_EQ(vlmAnimation::PointAt(start, {70, 170}, 7, 8), (vlmPixelPoint{70, 170}));
    EXPECT_EQ(vlmAnimation::PointAt({0, 0}, {70, -14}, 1, 8), (vlmPixelPoint{10, -2}));
}

TEST_F(vlmGraphicsTest, TheDragImageHangsFromThePointer) {
    vlmPile& column = Pile(vlmPileType::tableau, 1);
    vlmCard* const lifted[2] = {column.At(column.TopIndex() - 1), column.Top()};
    graphics->BeginDrag(lifted, 300, 200);
    ASSERT_TRUE(graphics->Dragging());
    // With the pointer at (300, 200) the image starts at (270, 192) and measures 60 by 96: one
    // card plus the 16 pixels by which the second hangs lower.
    EXPECT_EQ(graphics->DragSprite().Rect(), (clRect{300 - kCardWidth / 2, 200 - kCardHeight / 10,
                                                     kCardWidth, kCardHeight + kCardHeight / 5}));
    // The pointer stands at (30, 8) in the image, above the second card's start at 16, so the
    // first card shows there.
    EXPECT_EQ(Colour(At(300, 200)), FacePixel(*lifted[0], 30, 8));
    graphics->DragTo(310, 260);
    EXPECT_EQ(graphics->DragSprite().X(), 280);
    graphics->EndDrag();
    graphics->ShowGroup(lifted); // a refused drop puts them back
    EXPECT_TRUE(SamePixels(display.Surface(), Fresh()));
}

TEST_F(vlmGraphicsTest, NothingIsDrawnWhileSuspended) {
    const clImage before = display.Surface().Clone();
    graphics->Suspend();
    // The game itself does move on, so Resume has to catch up with it. The victory stamp is lost
    // rather than kept for later, since the surface must then equal a fresh drawing.
    PlayFirstHint();
    graphics->StampVictoryCard();
    EXPECT_TRUE(SamePixels(display.Surface(), before));
    graphics->Resume();
    EXPECT_TRUE(SamePixels(display.Surface(), Fresh()));
}

TEST_F(vlmGraphicsTest, VictoryStampsLandInTheTableArea) {
    graphics->SeedVictory(7);
    // Empties the damage left from setting up, so that each later TakeDamage covers one stamp
    // only.
    display.TakeDamage();
    for (int i = 0; i < 20; ++i) {
        graphics->StampVictoryCard();
        const clRect d = display.TakeDamage();
        EXPECT_FALSE(d.Empty());
        EXPECT_TRUE(kArea.Contains(d));
    }
}

// ------------------------------------------------------------------ backgrounds

TEST_F(vlmGraphicsTest, AFadedBackgroundRunsFromTheColourToBlack) {
    background = {vlmBackgroundMode::fade, 0x00FF80, {}};
    display.DrawBackground();
    const clImage& layer = display.BackgroundLayer();
    ASSERT_EQ(layer.Height(), 480);
    EXPECT_EQ(Colour(layer.Pixel(5, 0)), (Bgr{0x00, 0xFF, 0x80}));
    // Row y has colour * (479 - y) / 479. At y = 240 that is 255 * 239 / 479 = 127 for green and
    // 128 * 239 / 479 = 63 for red.
    EXPECT_EQ(Colour(layer.Pixel(5, 240)), (Bgr{0, 255 * 239 / 479, 128 * 239 / 479}));
    EXPECT_EQ(Colour(layer.Pixel(639, 479)), (Bgr{0, 0, 0}));
}

TEST_F(vlmGraphicsTest, PicturesAreTiledOrStretchedAndAMissingOneTurnsTheTableGreen) {
    clImage tile;
    ASSERT_TRUE(tile.Create(7, 5));
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 7; ++x) {
            uint8_t* p = tile.Pixel(x, y);
            p[0] = static_cast<uint8_t>(x * 30), p[1] = static_cast<uint8_t>(y * 40), p[2] = 9;
            p[3] = 255;
        }
    ASSERT_TRUE(tile.SavePng(Path("tile.png")));
    const clImage& layer = display.BackgroundLayer();

    background = {vlmBackgroundMode::tile, 0, "tile.png"};
    display.DrawBackground();
    // The point is (23, 21); 23 mod 7 = 2 and 21 mod 5 = 1, so it shows the tile's (2, 1): blue 2
    // * 30, green 1 * 40.
    EXPECT_EQ(Colour(layer.Pixel(7 * 3 + 2, 5 * 4 + 1)), (Bgr{60, 40, 9}));

    background = {vlmBackgroundMode::stretch, 0, "tile.png"};
    display.DrawBackground();
    EXPECT_EQ(Colour(layer.Pixel(639, 479)), (Bgr{180, 160, 9}));

    // A missing picture, and one named outside the program's folder.
    for (const char* name : {"missing.png", "../tile.png", "/etc/passwd"}) {
        SCOPED_TRACE(name);
        background = {vlmBackgroundMode::tile, 0, name};
        display.DrawBackground();
        // The fallback is written into `background` itself, so each round has to set its mode and
        // name again.
        EXPECT_EQ(background.mode, vlmBackgroundMode::solid);
        EXPECT_EQ(background.color, kFallbackGreen);
        EXPECT_EQ(Colour(layer.Pixel(3, 3)), (Bgr{0, 255, 0}));
    }
}

TEST_F(vlmGraphicsTest, PaintCopiesTheScrolledSurfaceIntoTheWindow) {
    clImage window;
    ASSERT_TRUE(window.Create(400, 330));
    display.Relayout({0, 30, 400, 300}); // the surface stays 640 x 480 and scrolls
    graphics->RedrawTable();
    ASSERT_TRUE(display.Layout().ScrollTo(100, 50));
    display.Paint({10, 40, 50, 50}, window);
    // A window point loses the area's offset (0, 30) and gains the scroll (100, 50): (10, 40)
    // becomes (110, 60). The second point, (59, 89), is the region's last pixel.
    EXPECT_EQ(Colour(window.Pixel(10, 40)), Colour(At(110, 60)));
    EXPECT_EQ(Colour(window.Pixel(59, 89)), Colour(At(159, 109)));
    EXPECT_EQ(window.Pixel(9, 40)[3], 0); // outside the region: untouched
}

} // namespace
