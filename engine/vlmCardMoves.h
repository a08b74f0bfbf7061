#pragma once
// Carrying out and undoing the table side of move records: card moves with
// the ways some KLUDGE types carry them out, card states, cards taken off by
// the matching games. No legality here: the callers have settled it.

#include "engine/vlmGameEvents.h"

class vlmMove;
class vlmTable;

namespace vlmCardMoves {

// Kind 1. False when nothing could be moved.
bool ApplyCardMove(vlmTable& table, const vlmMove& move, vlmMoveReason reason);
// Kind 5: turn, or move a card to the top or bottom of its pile.
void ApplyCardState(vlmTable& table, const vlmMove& move);
// Kinds 3 and 4: the named cards leave the table (each only from a pile top).
void RemoveTopCards(vlmTable& table, const vlmMove& move);

// KLUDGE foundationswap: each foundation's single card goes to the other.
bool SwapFoundations(vlmTable& table, const vlmMove& move, vlmMoveReason reason);
// KLUDGE tableaudiscard: the destination pile is discarded to the first
// waste before the cards land on it.
bool DiscardTableau(vlmTable& table, const vlmMove& move, vlmMoveReason reason);

// Whether the table can take a record back on its own; the others are
// undone by rebuilding the position from the history.
bool CanUndoDirectly(const vlmTable& table, const vlmMove& move);
// False when the table no longer shows the record as made.
bool UndoDirectly(vlmTable& table, const vlmMove& move);

} // namespace vlmCardMoves
