/*
 * Keeps an ordered stack of borrowed card pointers in an array of bounded size and moves them
 * between groups. A group needs its array from Initialize before a card can enter. Push is the
 * append step that CopyTo, MoveTo and TakeTop share, and it gives the card the group's rotation,
 * as InsertAt does for cards put in lower down. Moves test the target's room first, so a refused
 * move leaves both groups as they were.
 */
#include "engine/vlmGroup.h"

#include "engine/vlmFailure.h"

#include <new>

vlmGroup::vlmGroup(std::uint32_t capacity) {
    if (capacity == 0) throw vlmFailure("vlmGroup::vlmGroup");
    if (!Initialize(capacity)) throw vlmFailure("vlmGroup::Initialize");
}

vlmGroup::vlmGroup(vlmCard* card) {
    if (!card) throw vlmFailure("vlmGroup::vlmGroup");
    if (!Initialize(1)) throw vlmFailure("vlmGroup::Initialize");
    Push(card);
}

void vlmGroup::RemoveAll() {
    for (vlmCard*& slot : cards_) slot = nullptr;
    count_ = 0;
}

bool vlmGroup::Initialize(std::uint32_t n) {
    if (n == 0 || n > kMaxCapacity) return false;
    // Reuse also lowers the limit: a group of 52 initialized to 10 refuses an eleventh card, and
    // asking for 52 again goes through assign.
    if (HasArray() && capacity_ >= n) {
        RemoveAll();
        capacity_ = n;
        return true;
    }
    try {
        cards_.assign(n + 1, nullptr);
    } catch (const std::bad_alloc&) {
        // A failed allocation leaves the group without an array, so later pushes are refused.
        cards_ = {};
        capacity_ = 0;
        count_ = 0;
        return false;
    }
    capacity_ = n;
    count_ = 0;
    return true;
}

bool vlmGroup::Push(vlmCard* card, std::int32_t* index) {
    if (!card || !HasArray() || IsFull()) return false;
    card->rotated = rotated;
    cards_[count_] = card;
    if (index) *index = count_;
    ++count_;
    return true;
}

void vlmGroup::CopyTo(vlmGroup& other, std::int32_t start) const {
    if (start < 0 || &other == this) return;
    for (std::int32_t i = start; i < count_; ++i) {
        if (!cards_[i]) continue;
        if (!other.Push(cards_[i])) return;
    }
}

bool vlmGroup::MoveTo(vlmGroup& other, std::int32_t start) {
    if (start < 0 || start > count_ || &other == this) return false;
    // CopyTo stops silently at a full target, so without this test the loop below would clear
    // cards that were never copied.
    if (!other.HasRoomFor(count_ - start)) return false;
    CopyTo(other, start);
    for (std::int32_t i = start; i < count_; ++i) cards_[i] = nullptr;
    count_ = start;
    return true;
}

bool vlmGroup::HasRoomFor(std::int32_t n) const {
    if (n <= 0) return true;
    return HasArray() &&
           static_cast<std::uint64_t>(count_) + static_cast<std::uint64_t>(n) <= capacity_;
}

bool vlmGroup::TakeTop(vlmGroup& target, bool faceUp) {
    vlmCard* card = Top();
    // Room is tested before the flags and slot change, because the result of Push is not looked
    // at. Unlike RemoveTop, the newly exposed card keeps its blocked flag.
    if (!card || &target == this || !target.HasRoomFor(1)) return false;
    card->faceDown = !faceUp;
    card->blocked = !faceUp;
    cards_[--count_] = nullptr;
    target.Push(card);
    return true;
}

void vlmGroup::RemoveTop() {
    if (count_ == 0) return;
    cards_[--count_] = nullptr;
    // Only blocked is cleared; a face-down card stays face down.
    if (vlmCard* top = Top()) top->blocked = false;
}

vlmCard* vlmGroup::Top() const {
    return count_ > 0 ? cards_[count_ - 1] : nullptr;
}

vlmCard* vlmGroup::Bottom() const {
    return count_ > 0 ? cards_[0] : nullptr;
}

vlmCard* vlmGroup::At(std::int32_t i) const {
    // Bounded by capacity, not count: with 3 cards and capacity 10, At(5) reads an empty slot and
    // gives null.
    if (i < 0 || static_cast<std::uint32_t>(i) >= capacity_ || !HasArray()) return nullptr;
    return cards_[i];
}

std::int32_t vlmGroup::TopSerial() const {
    const vlmCard* card = Top();
    return card ? card->serial : vlmFace::empty;
}

std::int32_t vlmGroup::BottomSerial() const {
    const vlmCard* card = Bottom();
    return card ? card->serial : vlmFace::empty;
}

bool vlmGroup::FreeIndex(std::int32_t& index) const {
    if (IsFull()) return false;
    index = count_;
    return true;
}

bool vlmGroup::CanPlaceAt(std::int32_t i) const {
    return i >= 0 && static_cast<std::uint32_t>(i) < capacity_ && !IsFull() && i == count_;
}

void vlmGroup::SetRotated(bool flag) {
    rotated = flag;
    for (std::int32_t i = 0; i < count_; ++i) cards_[i]->rotated = flag;
}

void vlmGroup::SetShortcut(std::int32_t key, std::int32_t prefix, bool active) {
    shortcutKey = key;
    shortcutPrefix = prefix;
    anchorActive = active;
}

bool vlmGroup::MatchesShortcut(std::int32_t k1, std::int32_t k2) const {
    if (shortcutKey == 0) return false; // no shortcut at all
    // An empty group has no top card to block it, so its shortcut still matches.
    if (const vlmCard* top = Top(); top && top->blocked) return false;
    if (shortcutPrefix == 0) return k1 == shortcutKey;
    return k1 == shortcutPrefix && k2 == shortcutKey;
}

void vlmGroup::SetAnchor(double x, double y, std::int32_t dx, std::int32_t dy) {
    anchor.x = x;
    anchor.y = y;
    anchor.dx = dx;
    anchor.dy = dy;
    anchor.shown = true;
}

void vlmGroup::SwapCards(std::int32_t i, std::int32_t j) {
    if (i < 0 || j < 0 || i >= count_ || j >= count_) return;
    std::swap(cards_[i], cards_[j]);
}

vlmCard* vlmGroup::RemoveAt(std::int32_t i) {
    if (i < 0 || i >= count_) return nullptr;
    vlmCard* card = cards_[i];
    // Removing index 1 of 4 moves cards 2 and 3 to 1 and 2, then slot 3 is nulled.
    for (std::int32_t k = i; k < count_ - 1; ++k) cards_[k] = cards_[k + 1];
    cards_[--count_] = nullptr;
    return card;
}

bool vlmGroup::InsertAt(std::int32_t i, vlmCard* card) {
    if (!card || i < 0 || i > count_ || !HasRoomFor(1)) return false;
    // Runs from the top down so no pointer is overwritten before it is copied; with i == count_
    // nothing shifts and the card is appended.
    for (std::int32_t k = count_; k > i; --k) cards_[k] = cards_[k - 1];
    cards_[i] = card;
    card->rotated = rotated;
    ++count_;
    return true;
}
