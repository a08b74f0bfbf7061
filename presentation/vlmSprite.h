#pragma once
// Sprites: pictures laid over the drawing surface that remember the pixels
// they cover (the save-under), so one card can be moved, turned or removed
// by restoring what lay under it and redrawing only the sprites above it,
// without repainting the table.

#include "lib/clImage.h"

#include <functional>

class vlmSpriteList;

class vlmSprite {
public:
    vlmSprite() = default;
    // A shown sprite leaves its list; its pixels stay on the surface until
    // the table is drawn again (the deck drops every card's sprite at a deal).
    ~vlmSprite();
    vlmSprite(const vlmSprite&) = delete;
    vlmSprite& operator=(const vlmSprite&) = delete;

    // The picture, kept by pointer: card-set images outlive the sprites.
    // Only while hidden; vlmSpriteList::ChangePicture swaps a shown one.
    void SetPicture(const clImage* picture);
    // A picture of its own (inverted, tinted, labelled or composed).
    void SetPicture(clImage&& picture);
    const clImage* Picture() const { return picture_; }

    bool Shown() const { return list_ != nullptr; }
    int X() const { return x_; }
    int Y() const { return y_; }
    int Width() const { return picture_ ? picture_->Width() : 0; }
    int Height() const { return picture_ ? picture_->Height() : 0; }
    clRect Rect() const { return {x_, y_, Width(), Height()}; }
    // Neighbours in the list of shown sprites, bottom to top.
    vlmSprite* Below() const { return below_; }
    vlmSprite* Above() const { return above_; }

private:
    friend class vlmSpriteList;

    const clImage* picture_ = nullptr;
    clImage own_;
    clImage saveUnder_;
    int x_ = 0;
    int y_ = 0;
    vlmSprite* below_ = nullptr;
    vlmSprite* above_ = nullptr;
    vlmSpriteList* list_ = nullptr; // set while shown
};

// The one list of shown sprites of a surface, ordered bottom to top.
class vlmSpriteList {
public:
    explicit vlmSpriteList(clImage& surface) : surface_(surface) {}
    ~vlmSpriteList() { Forget(); }
    vlmSpriteList(const vlmSpriteList&) = delete;
    vlmSpriteList& operator=(const vlmSpriteList&) = delete;

    // Shows the sprite on top of every other at (x, y), hiding it first when
    // shown. Parts outside the surface are clipped.
    void Show(vlmSprite& sprite, int x, int y);
    // Takes the sprite off the surface, restoring exactly what it covered;
    // the sprites above it stay as they were.
    void Hide(vlmSprite& sprite);
    // Replaces a sprite's picture; a shown sprite is shown again at the same
    // place, on top of the list.
    void ChangePicture(vlmSprite& sprite, const clImage* picture);
    void ChangePicture(vlmSprite& sprite, clImage&& picture);
    // Redraws what lies under the sprites within `rect`: the sprites
    // covering it come off (topmost first), `paint` draws the surface there,
    // and they go back on (lowest first), saving the new pixels.
    void RepaintUnder(const clRect& rect, const std::function<void()>& paint);
    // Empties the list without restoring anything (the table is redrawn).
    void Forget();

    // While suspended, the list keeps its order and places but no pixel is
    // touched; DrawAll draws every shown sprite again, bottom first, over a
    // surface that was drawn afresh.
    void SetSuspended(bool suspended) { suspended_ = suspended; }
    bool Suspended() const { return suspended_; }
    void DrawAll();

    vlmSprite* Bottom() const { return bottom_; }
    vlmSprite* Top() const { return top_; }
    int Count() const { return count_; }

    // The surface rectangle changed since the last call (empty when none).
    clRect TakeDamage();
    void AddDamage(const clRect& rect);

private:
    friend class vlmSprite;

    void PutOnTop(vlmSprite& sprite);
    void Unlink(vlmSprite& sprite);
    // Pixel work limited to `clip` (surface coordinates).
    void Save(vlmSprite& sprite, const clRect& clip);
    void Restore(const vlmSprite& sprite, const clRect& clip);
    void Draw(vlmSprite& sprite, const clRect& clip);
    // Takes the sprites from `from` upward off within `clip`, runs `middle`,
    // and puts them back on within `clip`.
    void LiftAbove(vlmSprite* from, const clRect& clip, const std::function<void()>& middle);

    clImage& surface_;
    vlmSprite* bottom_ = nullptr;
    vlmSprite* top_ = nullptr;
    int count_ = 0;
    bool suspended_ = false;
    clRect damage_;
};
