// INTERIM move legality, standing in until the full rules (BUILD, MOVE,
// SOURCE/TARGET/FILL sets, LEGALITY, FORCE and KLUDGE exceptions) are built
// in this file. It is deliberately simple: a card move must name a real run
// of face-up cards and a different pile with room; onto a foundation only a
// single card that starts it (its base rank) or follows its top card in suit.
// Stock, pair, value-list and pile-action records are refused until the
// actions that carry them out exist.
#include "engine/vlmSolitaireGame.h"

namespace {

bool IsInterimLegalCardMove(const vlmSolitaireGame& game, const vlmMove& move) {
    const vlmPile* from = game.PileAt(move.from);
    const vlmPile* to = game.PileAt(move.to);
    if (!from || !to || from == to || from->locked || to->locked) return false;
    if (!from->canMoveFrom || !to->canBuildOn) return false;
    const std::int32_t start = move.from.cardIndex;
    if (start < 0 || start >= from->Count() || move.to.cardIndex != to->Count()) return false;
    const vlmCard* bottom = from->At(start);
    if (bottom->serial != move.a) return false;
    for (std::int32_t i = start; i < from->Count(); ++i)
        if (from->At(i)->faceDown || from->At(i)->blocked) return false;
    const std::int32_t count = from->Count() - start;
    if (!to->HasRoomFor(count)) return false;
    if (to->PileType() != vlmPileType::foundation) return true;
    if (count != 1) return false;
    const vlmCard* top = to->Top();
    if (!top) return to->base == vlmRank::any || bottom->Rank() == to->base;
    const std::int32_t next = top->Rank() % vlmRank::king + 1;
    return bottom->Suit() == top->Suit() && bottom->Rank() == next;
}

} // namespace

bool vlmSolitaireGame::IsMoveLegal(const vlmMove& move) {
    switch (move.kind) {
    case vlmMoveKind::cardMove: return IsInterimLegalCardMove(*this, move);
    case vlmMoveKind::cardState: {
        const vlmCard* card = CardBySerial(move.a);
        if (!card || move.b < vlmCardStateOp::turnUp || move.b > vlmCardStateOp::turnDown) return false;
        if (move.b == vlmCardStateOp::turnUp) return card->faceDown;
        if (move.b == vlmCardStateOp::turnDown) return !card->faceDown;
        return true;
    }
    case vlmMoveKind::compound: return !move.Subs().empty() && IsMoveLegal(move.Subs().front());
    default: return false;
    }
}
