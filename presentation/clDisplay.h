#pragma once
// The display: the drawing surface the window shows, the background layer
// under the cards, the loaded face, back and symbol sets, the sprite list,
// and the geometry (vlmTableLayout). One per program run. It knows nothing
// about games; vlmGraphics draws a game's table through it.
//
// The window shows Surface() as it is (32-bit, rows bottom-up) and copies
// only the damaged region (TakeDamage) on paint.

#include "lib/clDevice.h"
#include "lib/clFailure.h"
#include "playerdata/vlmOptions.h"
#include "presentation/vlmLoadedCards.h"
#include "presentation/vlmSprite.h"
#include "presentation/vlmTableLayout.h"

#include <string>

// The colour the table falls back to when a background picture fails.
inline constexpr std::uint32_t kFallbackGreen = 0xFF00; // 0xBBGGRR

class clDisplay {
public:
    clDisplay() : sprites_(device_.Surface()) {}
    clDisplay(const clDisplay&) = delete;
    clDisplay& operator=(const clDisplay&) = delete;

    // The surface at the start-up size (Layout().StartSurface), black; the
    // background layer is drawn when first needed. False with
    // "clDisplay::Initialize" when the surface cannot be made.
    bool Initialize(const clRect& tableArea, clFailure* failure = nullptr);

    vlmTableLayout& Layout() { return layout_; }
    const vlmTableLayout& Layout() const { return layout_; }

    // The window's table area changed (or the layout or size mode did):
    // recomputes the surface and re-creates it when its size changed, then
    // redraws the background layer and reloads the cards for the wanted
    // size. True when the table must be drawn again. A surface that cannot
    // be made keeps the old size ("clDevice::CreateSurface").
    bool Relayout(const clRect& tableArea, clFailure* failure = nullptr);

    // The card sets to draw with and the options that choose them; both must
    // outlive the display's use of them. LoadCards (re)loads the three
    // groups for the size the layout wants, unless that is already loaded,
    // and grows the surface when the layout needs it; true when the cards
    // or the surface changed.
    void SetCardSource(vlmCardSetList* list, vlmCardChoice* choice);
    bool LoadCards(bool force = false);
    // The choice changed: the next LoadCards reads the cards again even at
    // the size loaded.
    void InvalidateCards() { cardsStale_ = true; }
    vlmCardSetList* CardSets() { return list_; }
    vlmCardChoice* CardChoice() { return choice_; }
    vlmLoadedCards& Cards() { return cards_; }
    const vlmLoadedCards& Cards() const { return cards_; }
    int BackIndex() const { return choice_ ? choice_->cardback : 0; }

    // The background setting in use (never mode 0: the caller resolves the
    // player's own) and the folder its picture names are relative to. A
    // picture that cannot be loaded turns the setting into solid green. The
    // layer is drawn again at once; the table is not.
    void SetBackground(vlmBackgroundChoice* choice, const std::string& pictureFolder);
    void DrawBackground();
    // Drawn first when the surface changed size since it was last drawn.
    const clImage& BackgroundLayer();

    clImage& Surface() { return device_.Surface(); }
    const clImage& Surface() const { return device_.Surface(); }
    vlmSpriteList& Sprites() { return sprites_; }

    // The whole surface from the background layer; the sprite list is
    // emptied without restoring (the first step of drawing the table).
    void ClearTable();
    // Draws a picture straight onto the surface (markers, stamps); the
    // pixels are damaged but no sprite remembers them.
    void Stamp(const clImage& picture, int x, int y);
    // Part of the background layer back onto the surface, under the sprites.
    void RestoreBackground(const clRect& rect);

    // While suspended no pixel is touched; Resume draws the background and
    // every shown sprite again, bottom first.
    void Suspend();
    void Resume();
    bool Suspended() const { return sprites_.Suspended(); }

    // The surface rectangle changed since the last call; empty when none.
    clRect TakeDamage() { return sprites_.TakeDamage(); }
    // Copies the part of the surface under a window region (window
    // coordinates, shifted by the table area and the scroll position) into
    // `window`, an image of the window's client area.
    void Paint(const clRect& windowRegion, clImage& window) const;

private:
    bool MakeSurface(clFailure* failure);
    // Re-creates the surface when the layout's size differs from it; true
    // when it did.
    bool SyncSurface(clFailure* failure);
    bool LoadPicture();

    clDevice device_;
    clImage background_;
    clImage picture_; // the stretched or tiled picture as read
    std::string pictureName_;
    bool backgroundStale_ = false; // the surface changed; the layer waits
    vlmBackgroundChoice* backgroundChoice_ = nullptr;
    vlmBackgroundChoice defaultBackground_;
    std::string pictureFolder_;
    vlmTableLayout layout_;
    vlmSpriteList sprites_;
    vlmLoadedCards cards_;
    vlmCardSetList* list_ = nullptr;
    vlmCardChoice* choice_ = nullptr;
    bool cardsStale_ = false;
};
