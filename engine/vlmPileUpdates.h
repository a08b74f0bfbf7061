#pragma once
// The UPDATE rules: how a game changes its own pile settings as play goes
// on (how many cards may move at once, a foundation base fixed by the first
// card played, cards blocked while neighbours cover them, ...). Legality
// reads only the stored settings, so vlmUpdatePiles applies
// the game's rule after every change of the table. Each rule is one entry of
// a table keyed by the UPDATE type.

#include <cstdint>

class vlmPile;
class vlmTable;

using vlmPileUpdate = void (*)(vlmTable& table);

// Brings the rule state of the piles up to date after any change of the
// table: piles that hold cards join play, then the game's UPDATE rule.
void vlmUpdatePiles(vlmTable& table);

// The rule of an UPDATE type; a rule that changes nothing for 0 and for
// codes outside the table.
vlmPileUpdate vlmPileUpdateFor(std::int32_t type);

// Whether an empty pile is drawn dimmed: under UPDATE moojub, the empty
// foundations of the row being started that stand after the first one
// that may be started.
bool vlmIsDrawnDimmed(const vlmTable& table, const vlmPile& pile);
