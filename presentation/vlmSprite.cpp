/*
 * Keeps a linked list of sprites on a surface, each holding the pixels it covers. Those saved
 * pixels include whatever lower sprites had drawn, so a change further down has to peel the upper
 * sprites off from the top and put them back from the bottom; LiftAbove does this for Hide and
 * RepaintUnder. Pixel changes made here gather in one damage rectangle, which TakeDamage hands out
 * and clears.
 */
#include "presentation/vlmSprite.h"

#include <algorithm>
#include <vector>

namespace {

// An empty rectangle is passed over, or its position would stretch the result. Gaps are included:
// {0, 0, 10, 10} and {20, 0, 10, 10} give {0, 0, 30, 10}.
clRect Union(const clRect& a, const clRect& b) {
    if (a.Empty()) return b;
    if (b.Empty()) return a;
    const int left = std::min(a.x, b.x), top = std::min(a.y, b.y);
    const int right = std::max(a.x + a.width, b.x + b.width);
    const int bottom = std::max(a.y + a.height, b.y + b.height);
    return {left, top, right - left, bottom - top};
}

} // namespace

vlmSprite::~vlmSprite() {
    if (list_) list_->Unlink(*this);
}

void vlmSprite::SetPicture(const clImage* picture) {
    if (list_) {
        list_->ChangePicture(*this, picture);
        return;
    }
    own_.Destroy();
    picture_ = picture;
}

void vlmSprite::SetPicture(clImage&& picture) {
    if (list_) {
        list_->ChangePicture(*this, std::move(picture));
        return;
    }
    own_ = std::move(picture);
    // An invalid image counts as no picture: the sprite then has size 0, and Save and Draw skip
    // it.
    picture_ = own_.Valid() ? &own_ : nullptr;
}

// ------------------------------------------------------------------ list

void vlmSpriteList::PutOnTop(vlmSprite& sprite) {
    sprite.list_ = this;
    sprite.below_ = top_;
    sprite.above_ = nullptr;
    if (top_)
        top_->above_ = &sprite;
    else
        bottom_ = &sprite;
    top_ = &sprite;
    ++count_;
}

// Touches no pixels. The sprite must be on this list: the null links of a hidden one would clear
// both bottom_ and top_.
void vlmSpriteList::Unlink(vlmSprite& sprite) {
    if (sprite.below_)
        sprite.below_->above_ = sprite.above_;
    else
        bottom_ = sprite.above_;
    if (sprite.above_)
        sprite.above_->below_ = sprite.below_;
    else
        top_ = sprite.below_;
    sprite.below_ = sprite.above_ = nullptr;
    sprite.list_ = nullptr;
    --count_;
}

void vlmSpriteList::Save(vlmSprite& sprite, const clRect& clip) {
    if (!sprite.picture_) return;
    clImage& under = sprite.saveUnder_;
    if (under.Width() != sprite.Width() || under.Height() != sprite.Height())
        under.Create(sprite.Width(), sprite.Height());
    const clRect r = sprite.Rect().Intersect(clip);
    // The buffer is relative to the sprite: at x_ = -10 the visible part starts at surface column
    // 0 and is kept from column 10.
    if (!r.Empty()) under.Copy(surface_, r.x - sprite.x_, r.y - sprite.y_, r);
}

void vlmSpriteList::Restore(const vlmSprite& sprite, const clRect& clip) {
    const clRect r = sprite.Rect().Intersect(clip);
    if (r.Empty() || !sprite.saveUnder_.Valid()) return;
    surface_.Copy(sprite.saveUnder_, r.x, r.y,
                  {r.x - sprite.x_, r.y - sprite.y_, r.width, r.height});
}

void vlmSpriteList::Draw(vlmSprite& sprite, const clRect& clip) {
    if (!sprite.picture_) return;
    // When a sprite is put back after a lift, its pixels outside the clip are still on the
    // surface, and translucent ones would be blended twice.
    surface_.SetClip(clip);
    surface_.Blend(*sprite.picture_, sprite.x_, sprite.y_);
    surface_.ResetClip();
}

void vlmSpriteList::LiftAbove(vlmSprite* from, const clRect& clip,
                              const std::function<void()>& middle) {
    // Nearly always a handful: the cards that overlap one card.
    std::vector<vlmSprite*> lifted;
    for (vlmSprite* s = from; s; s = s->above_)
        if (!s->Rect().Intersect(clip).Empty()) lifted.push_back(s);
    for (auto it = lifted.rbegin(); it != lifted.rend(); ++it) Restore(**it, clip);
    middle();
    for (vlmSprite* s : lifted) {
        Save(*s, clip);
        Draw(*s, clip);
    }
}

void vlmSpriteList::Show(vlmSprite& sprite, int x, int y) {
    if (sprite.list_) Hide(sprite);
    sprite.x_ = x;
    sprite.y_ = y;
    PutOnTop(sprite);
    if (suspended_) return;
    const clRect r = sprite.Rect().Intersect(surface_.Bounds());
    Save(sprite, r);
    Draw(sprite, r);
    AddDamage(r);
}

void vlmSpriteList::Hide(vlmSprite& sprite) {
    if (sprite.list_ != this) return;
    if (!suspended_) {
        const clRect r = sprite.Rect().Intersect(surface_.Bounds());
        LiftAbove(sprite.above_, r, [&] { Restore(sprite, r); });
        AddDamage(r);
    }
    // Comes last, because the lift starts from sprite.above_, which Unlink clears.
    Unlink(sprite);
}

void vlmSpriteList::ChangePicture(vlmSprite& sprite, const clImage* picture) {
    const bool shown = sprite.list_ == this;
    // Hidden while the old picture still gives the size; after a swap to a smaller one, the old
    // edges would stay on the surface.
    if (shown) Hide(sprite);
    sprite.own_.Destroy();
    sprite.picture_ = picture;
    if (shown) Show(sprite, sprite.x_, sprite.y_);
}

void vlmSpriteList::ChangePicture(vlmSprite& sprite, clImage&& picture) {
    const bool shown = sprite.list_ == this;
    if (shown) Hide(sprite);
    sprite.own_ = std::move(picture);
    sprite.picture_ = sprite.own_.Valid() ? &sprite.own_ : nullptr;
    if (shown) Show(sprite, sprite.x_, sprite.y_);
}

void vlmSpriteList::RepaintUnder(const clRect& rect, const std::function<void()>& paint) {
    if (suspended_) return;
    const clRect r = rect.Intersect(surface_.Bounds());
    if (r.Empty()) return;
    LiftAbove(bottom_, r, paint);
    AddDamage(r);
}

void vlmSpriteList::Forget() {
    while (top_) Unlink(*top_);
}

void vlmSpriteList::DrawAll() {
    if (suspended_) return;
    for (vlmSprite* s = bottom_; s; s = s->above_) {
        const clRect r = s->Rect().Intersect(surface_.Bounds());
        // Going upward, each save takes in the sprites already drawn below, which later restores
        // rely on.
        Save(*s, r);
        Draw(*s, r);
    }
    AddDamage(surface_.Bounds());
}

void vlmSpriteList::AddDamage(const clRect& rect) {
    damage_ = Union(damage_, rect.Intersect(surface_.Bounds()));
}

clRect vlmSpriteList::TakeDamage() {
    const clRect d = damage_;
    damage_ = {};
    return d;
}
