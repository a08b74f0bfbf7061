#pragma once
// The rules behind clicks on piles and behind the follow-ups after a move:
// the ACTION codes a click runs, the pile actions they record (move kind 6)
// and the stock refresh (kind 2), the FORCE follow-ups, the card-level
// actions (kind 5) and the matching games (kinds 3 and 4). Each family is a
// table keyed by its code in a file of its own; vlmSolitaireGame calls in
// through these few functions.

#include "engine/vlmGameEvents.h"

#include <cstdint>

class vlmPile;
class vlmSolitaireGame;
class vlmTable;

namespace vlmActions {

// ACTION codes (vlmActionTable.cpp): checks one code on the game's action
// pile and records what it makes. True when the click did something.
bool Run(vlmSolitaireGame& game, std::int32_t code);
// The quick action a click on a pile holding cards runs: the pile's own copy
// for the classes that keep one, the class's for foundations, the symbol
// action for symbols.
std::int32_t QuickActionOf(const vlmTable& table, const vlmPile& pile);
// The action a click on `pile` runs as it now stands: the empty-pile action
// of its class when it holds no card, else its quick action.
std::int32_t ClickActionOf(const vlmTable& table, const vlmPile& pile);

// Stock and waste (vlmStockActions.cpp). Deals `count` cards from the first
// stock to the wastes as one record; false when the stock is empty.
bool DealToWaste(vlmSolitaireGame& game, std::int32_t count);
// Kind 2: waste 0 turned back onto stock 0, a redeal counted.
bool RefreshStock(vlmTable& table, vlmMoveReason reason);

// Kind 6 (vlmPileActions.cpp): the effect of a recorded pile action on the
// action pile; false for a code that is never recorded.
bool CarryPileAction(vlmTable& table, std::int32_t code, vlmPile* actionPile, vlmMoveReason reason);

// FORCE follow-ups (vlmForceActions.cpp), recorded into the last record.
void RunForce(vlmSolitaireGame& game);

// Card-level actions (vlmCardActions.cpp) on the pointed card.
bool MoveCardToTop(vlmSolitaireGame& game);
bool MoveCardToBottom(vlmSolitaireGame& game);
bool Reveal(vlmSolitaireGame& game);
bool RevealLastChance(vlmSolitaireGame& game);
bool DrawCovered(vlmSolitaireGame& game);

// Matching (vlmMatching.cpp): the click on a pile whose quick action is a
// matching keyword, through the keyword's selection rule.
bool SelectForMatch(vlmSolitaireGame& game, std::int32_t code);

} // namespace vlmActions
