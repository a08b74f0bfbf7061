#pragma once
// The UPDATE rules: how a game changes its own pile settings as play goes
// on (how many cards may move at once, a foundation base fixed by the first
// card played, cards blocked while neighbours cover them, ...). Legality
// reads only the stored settings, so vlmSolitaireGame::UpdatePiles applies
// the game's rule after every change of the table. Each rule is one entry of
// a table keyed by the UPDATE type.

#include <cstdint>

class vlmPile;
class vlmSolitaireGame;

using vlmPileUpdate = void (*)(vlmSolitaireGame& game);

// The rule of an UPDATE type; a rule that changes nothing for 0 and for
// codes outside the table.
vlmPileUpdate vlmPileUpdateFor(std::int32_t type);

// Empty piles of a type that may take a card (base not 0): the free cells
// (reserves) and empty columns (tableau) that the move limits count.
std::int32_t vlmEmptySpaces(const vlmSolitaireGame& game, std::int32_t pileType);

// Whether an empty pile is drawn dimmed: under UPDATE moojub, the empty
// foundations of the row being started that stand after the first one
// that may be started.
bool vlmIsDrawnDimmed(const vlmSolitaireGame& game, const vlmPile& pile);
