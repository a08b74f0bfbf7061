#pragma once
// An ordered container of non-owning card pointers: index 0 is the bottom
// card, Count() - 1 the top. Container operations never fail loudly: null
// cards, a missing array, full targets and indexes out of range are ignored.

#include "engine/vlmCard.h"

#include <cstdint>
#include <vector>

class vlmGroup {
public:
    // A pile can never hold more cards than a deck has; a larger capacity from
    // a definition is refused instead of allocated.
    static constexpr std::uint32_t kMaxCapacity = 1u << 16;

    vlmGroup() = default;                      // no array: holds nothing until Initialize
    explicit vlmGroup(std::uint32_t capacity); // throws vlmFailure for 0
    explicit vlmGroup(vlmCard* card);          // capacity 1 holding `card`; null throws
    virtual ~vlmGroup() = default;

    vlmGroup(const vlmGroup&) = delete;
    vlmGroup& operator=(const vlmGroup&) = delete;

    virtual void RemoveAll();

    // n = 0 or above kMaxCapacity: false. Keeps the array when it is already
    // large enough (the cards are dropped either way).
    bool Initialize(std::uint32_t n);

    // Appends; false for a null card, a missing array or a full group.
    bool Push(vlmCard* card, std::int32_t* index = nullptr);
    // Appends cards start..top to `other`, stopping when it is full.
    void CopyTo(vlmGroup& other, std::int32_t start) const;
    // Moves cards start..top onto `other`. Refused (false, nothing changed)
    // when `other` has no room for all of them, so no card is ever lost.
    bool MoveTo(vlmGroup& other, std::int32_t start);
    // Moves the top card to `target` with faceDown = blocked = !faceUp.
    // Nothing happens when this group is empty or the target is full.
    bool TakeTop(vlmGroup& target, bool faceUp);
    // Drops the top card and unblocks the new top card.
    void RemoveTop();

    vlmCard* Top() const;
    vlmCard* Bottom() const;
    vlmCard* At(std::int32_t i) const;
    std::int32_t TopSerial() const;    // vlmFace::empty (54) when empty
    std::int32_t BottomSerial() const; // likewise
    std::int32_t TopIndex() const { return count_ - 1; }
    std::int32_t Count() const { return count_; }
    std::uint32_t Capacity() const { return capacity_; }
    bool HasArray() const { return !cards_.empty(); }
    bool IsEmpty() const { return HasArray() && count_ == 0; }
    bool IsFull() const { return static_cast<std::uint32_t>(count_) >= capacity_; }
    bool FreeIndex(std::int32_t& index) const;
    bool CanPlaceAt(std::int32_t i) const;
    // Room for n more cards.
    bool HasRoomFor(std::int32_t n) const;

    void SetRotated(bool flag);
    void SetShortcut(std::int32_t key, std::int32_t prefix, bool active);
    // Never while the top card is blocked; prefix 0 means a one-key shortcut.
    bool MatchesShortcut(std::int32_t k1, std::int32_t k2) const;
    void SetAnchor(double x, double y, std::int32_t dx, std::int32_t dy);

    // Exchanges the card pointers at two positions; ignored unless both hold cards.
    void SwapCards(std::int32_t i, std::int32_t j);
    // Removes and returns the card at i, shifting the cards above it down.
    vlmCard* RemoveAt(std::int32_t i);
    // Puts a card at position i (0..count), shifting the cards above it up.
    bool InsertAt(std::int32_t i, vlmCard* card);

    vlmCard anchor; // the pile's place: x, y, dx, dy; shown = positioned
    std::int32_t emptySymbol = vlmEmptySymbol::nothing;
    std::int32_t shortcutKey = 0;
    std::int32_t shortcutPrefix = 0;
    bool anchorActive = false; // the empty-pile symbol is live
    bool rotated = false;

private:
    std::vector<vlmCard*> cards_; // capacity + 1 slots; slots at and above count are null
    std::uint32_t capacity_ = 0;
    std::int32_t count_ = 0;
};
