#pragma once
// Where the cards of a pile lie: spread from the pile's place by its SPREAD
// settings, and squeezed into the pile's range when a long pile would run
// past it. Card positions are card units plus pixel offsets; turning them
// into pixels is vlmTableLayout's work.

#include "engine/vlmPile.h"

// Positions every card of the pile, sets its rotated flag from the pile,
// and marks the pile arranged (and compressed when squeezed).
void vlmLayOutPile(vlmPile& pile);

// Lays piles out whenever the engine changes them.
class vlmSpreadArranger final : public vlmPileArranger {
public:
    void Arrange(vlmPile& pile) override { vlmLayOutPile(pile); }
};
