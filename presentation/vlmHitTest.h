#pragma once
// What lies under a point of the surface: the card a press, a right click
// or a drop lands on, and the pile the pointer hovers over. Later piles lie
// over earlier ones and a pile's upper cards over its lower ones, so both
// are searched from the top down.

#include "engine/vlmSolitaireGame.h"
#include "presentation/vlmTableLayout.h"

#include <cstdint>

struct vlmHit {
    vlmPile* pile = nullptr;
    std::int32_t card = -1; // -1: the pile's own place (it was hit where no card lies)

    explicit operator bool() const { return pile != nullptr; }
    // The card hit and every card above it.
    std::int32_t RunLength() const { return card < 0 ? 0 : pile->Count() - card; }
};

enum class vlmHitPlaces {
    empty, // a pile's place counts only while the pile is empty (press, drop)
    any,   // any pile's place counts (hover)
};

// The first card, piles from last to first and cards from the top down,
// whose rectangle holds (x, y); failing that the last pile whose place holds
// it, as `places` allows.
vlmHit vlmHitTest(const vlmSolitaireGame& game, const vlmTableLayout& layout, int x, int y,
                  vlmHitPlaces places = vlmHitPlaces::empty);
