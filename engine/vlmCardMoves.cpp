#include "engine/vlmCardMoves.h"

#include "engine/vlmMove.h"
#include "engine/vlmRuleExceptions.h"
#include "engine/vlmTable.h"

#include <algorithm>
#include <vector>

namespace vlmCardMoves {

bool SwapFoundations(vlmTable& table, const vlmMove& move, vlmMoveReason reason) {
    vlmPile* from = table.PileAt(move.from);
    vlmPile* to = table.PileAt(move.to);
    if (!from || !to || from == to) return false;
    vlmGroup& a = table.Carried();
    vlmGroup& b = table.Scratch();
    vlmEmpty(a);
    vlmEmpty(b);
    from->MoveTo(a, 0);
    to->MoveTo(b, 0);
    to->Place(a);
    from->Place(b);
    table.NotifyMoved(from, *to, 1, reason);
    table.NotifyMoved(to, *from, 1, reason);
    return true;
}

bool DiscardTableau(vlmTable& table, const vlmMove& move, vlmMoveReason reason) {
    vlmPile* from = table.PileAt(move.from);
    vlmPile* to = table.PileAt(move.to);
    vlmPile* discard = table.First(vlmPileType::waste);
    if (!from || !to || !discard || from == to) return false;
    if (!discard->HasRoomFor(to->Count() + from->Count())) return false;
    table.Transfer(*to, 0, *discard, reason);
    table.Transfer(*from, 0, *to, reason);
    const vlmPile* next = table.PileAt(vlmPileType::tableau, 2);
    if (from->typeIndex == 1 && (!next || next->Count() == 0))
        table.Transfer(*to, 0, *discard, reason);
    return true;
}

bool ApplyCardMove(vlmTable& table, const vlmMove& move, vlmMoveReason reason) {
    vlmPile* from = table.PileAt(move.from);
    vlmPile* to = table.PileAt(move.to);
    if (!from || !to || from == to) return false;
    const vlmKludgeRecord& kludge = vlmKludgeRecordOf(table.Rules().kludge);
    bool done = false;
    if (kludge.isOwnCardMove && kludge.isOwnCardMove(table, move))
        done = kludge.carryOut(table, move, reason);
    else {
        // A card dealt from a stock to a waste is turned up on the way, as
        // every deal to a pile does; the waste's own face rule still has the
        // last word when it places the card.
        if (from->PileType() == vlmPileType::stock && to->PileType() == vlmPileType::waste)
            for (std::int32_t i = std::max(move.from.cardIndex, 0); i < from->Count(); ++i)
                from->At(i)->faceDown = false;
        done = table.Transfer(*from, move.from.cardIndex, *to, reason);
    }
    if (!done) return false;
    if (kludge.foundationMoveResetsRedeals && move.from.pileType == vlmPileType::tableau &&
        move.to.pileType == vlmPileType::foundation) {
        if (vlmPile* stock = table.First(vlmPileType::stock)) {
            stock->ResetRedeals();
            table.NotifyPile(*stock);
        }
    }
    return true;
}

void ApplyCardState(vlmTable& table, const vlmMove& move) {
    vlmCard* card = table.CardBySerial(move.a);
    std::int32_t at = 0;
    vlmPile* pile = table.PileHolding(card, &at);
    if (!card) return;
    switch (move.b) {
    case vlmCardStateOp::turnUp:
        card->faceDown = card->blocked = false;
        break;
    case vlmCardStateOp::turnDown:
        card->faceDown = card->blocked = true;
        break;
    case vlmCardStateOp::toTop:
    case vlmCardStateOp::toBottom:
        if (!pile) return;
        // The merci and draw kludges allow one such draw a deal.
        if (move.b == vlmCardStateOp::toTop &&
            (table.Rules().kludge == vlmKludge::merci || table.Rules().kludge == vlmKludge::draw))
            table.CountSpecialMove();
        pile->RemoveAt(at);
        pile->InsertAt(move.b == vlmCardStateOp::toTop ? pile->Count() : 0, card);
        pile->Arrange();
        pile->ApplyBlockedWindow();
        break;
    default:
        return;
    }
    if (pile) table.NotifyPile(*pile);
}

void RemoveTopCards(vlmTable& table, const vlmMove& move) {
    std::vector<std::int32_t> serials;
    if (move.kind == vlmMoveKind::pair) {
        serials.push_back(move.a);
        if (move.b != move.a) serials.push_back(move.b);
    } else {
        const std::int32_t n = std::clamp(move.n, 0, vlmMove::kMaxValues);
        serials.assign(move.values.begin(), move.values.begin() + n);
    }
    for (std::int32_t serial : serials) {
        vlmCard* card = table.CardBySerial(serial);
        std::int32_t at = 0;
        vlmPile* pile = table.PileHolding(card, &at);
        if (!pile || at != pile->TopIndex()) continue;
        pile->RemoveTop();
        pile->Arrange();
        table.NotifyPile(*pile);
    }
}

// ------------------------------------------------------------------ undo

namespace {

bool UndoCardMove(vlmTable& table, const vlmMove& move) {
    vlmPile* from = table.PileAt(move.from);
    vlmPile* to = table.PileAt(move.to);
    // Pile updates may have carried the moved cards on (the "gaps" and
    // "freeparking" rules take Aces off the table): taking back whatever lies
    // there now would lose cards, so only a table that still shows the move
    // is undone directly.
    if (!from || !to || move.to.cardIndex < 0 || move.to.cardIndex >= to->Count() ||
        to->At(move.to.cardIndex)->serial != move.a)
        return false;
    return table.Transfer(*to, move.to.cardIndex, *from, vlmMoveReason::undo);
}

} // namespace

bool CanUndoDirectly(const vlmTable& table, const vlmMove& move) {
    switch (move.kind) {
    case vlmMoveKind::cardMove: {
        // Recognised from the record alone: after the move the table no
        // longer shows what made it the kludge's own (the swapped cards, the
        // discarded pile).
        const vlmKludgeRecord& kludge = vlmKludgeRecordOf(table.Rules().kludge);
        if (kludge.wasOwnCardMove && kludge.wasOwnCardMove(table, move)) return false;
        // Carrying the cards back cannot give them the faces they had: a
        // deal from the stock turned them up, and a destination with a face
        // rule turned them as it placed them. The rebuild knows the faces.
        const vlmPile* to = table.PileAt(move.to);
        return !(move.from.pileType == vlmPileType::stock &&
                 move.to.pileType == vlmPileType::waste) &&
               !(to && to->faceRule != vlmFacePattern::leave);
    }
    case vlmMoveKind::cardState:
        // Turning a card back cannot tell whether it was blocked before: a
        // card dealt face down may lie unblocked, one turned down is blocked.
        // The rebuild knows.
        return false;
    case vlmMoveKind::compound:
        return !move.Subs().empty() &&
               std::all_of(move.Subs().begin(), move.Subs().end(), [&table](const vlmMove& part) {
                   return part.kind != vlmMoveKind::compound && CanUndoDirectly(table, part);
               });
    default:
        return false;
    }
}

bool UndoDirectly(vlmTable& table, const vlmMove& move) {
    switch (move.kind) {
    case vlmMoveKind::cardMove:
        return UndoCardMove(table, move);
    case vlmMoveKind::compound: {
        const auto& parts = move.Subs();
        for (std::size_t i = parts.size(); i-- > 0;) {
            if (!UndoDirectly(table, parts[i])) return false;
            if (i > 0) {
                table.PlaySound(vlmSound::card);
                table.NotifyStatus();
            }
        }
        return true;
    }
    default:
        return false;
    }
}

} // namespace vlmCardMoves
