#pragma once
// Small moves the pile actions and follow-ups share: dealing the stock's top
// card, moving a top card or a whole pile, finding the first empty or the
// fullest pile of a type.

#include "engine/vlmTable.h"

namespace vlmActionSupport {

// The first pile of a type without cards; null when none.
inline vlmPile* FirstEmpty(const vlmTable& table, std::int32_t type) {
    for (vlmPile* pile : table.PilesOf(type))
        if (pile->Count() == 0) return pile;
    return nullptr;
}

// The pile of a type holding the most cards, the first on a tie; null when
// the game has none of that type.
inline vlmPile* Fullest(const vlmTable& table, std::int32_t type) {
    vlmPile* best = nullptr;
    for (vlmPile* pile : table.PilesOf(type))
        if (!best || pile->Count() > best->Count()) best = pile;
    return best;
}

// Moves the top card of `from` onto `to`, turned face up when asked (the
// destination's face rule then applies). False when nothing moved.
inline bool MoveTop(vlmTable& table, vlmPile& from, vlmPile& to, vlmMoveReason reason,
                    bool faceUp) {
    if (from.Count() == 0 || &from == &to || !to.HasRoomFor(1)) return false;
    vlmGroup& carried = table.Carried();
    vlmEmpty(carried);
    if (faceUp) {
        if (!from.TakeTop(carried, true)) return false;
        from.Arrange();
    } else if (!from.SplitAt(carried, from.TopIndex())) {
        return false;
    }
    to.Place(carried);
    table.NotifyMoved(&from, to, 1, reason);
    return true;
}

// Deals the first stock's top card face up onto `to`, with the card sound.
inline bool DealTo(vlmTable& table, vlmPile& to, vlmMoveReason reason) {
    vlmPile* stock = table.First(vlmPileType::stock);
    if (!stock || !MoveTop(table, *stock, to, reason, true)) return false;
    table.PlaySound(vlmSound::card);
    return true;
}

// Every card of `from` onto `to` as one block, keeping the order.
inline bool MoveWhole(vlmTable& table, vlmPile& from, vlmPile& to, vlmMoveReason reason) {
    return from.Count() > 0 && table.Transfer(from, 0, to, reason);
}

// Moves `from` card by card (top first) onto `to`, which reverses it.
inline void MoveCardByCard(vlmTable& table, vlmPile& from, vlmPile& to, vlmMoveReason reason,
                           bool faceUp = false) {
    while (from.Count() > 0 && MoveTop(table, from, to, reason, faceUp)) {
    }
}

inline bool Allows(const vlmPile* pile) {
    return pile && pile->CanRedeal();
}

inline void CountRedeal(vlmTable& table, vlmPile* pile) {
    if (!pile) return;
    pile->CountRedeal();
    table.NotifyPile(*pile);
}

} // namespace vlmActionSupport
