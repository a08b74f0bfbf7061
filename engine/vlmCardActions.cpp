// Card-level actions of a click (move kind 5 on the card under the pointer):
// bring it to the top or the bottom of its pile, turn it up, and the
// once-a-deal draw of a covered card (KLUDGE merci and draw).
#include "engine/vlmActions.h"
#include "engine/vlmMove.h"
#include "engine/vlmSolitaireGame.h"

namespace {

// The card under the pointer in the action pile and its index; null when
// the pile or the card is missing.
vlmCard* Pointed(vlmSolitaireGame& game, std::int32_t& index) {
    const vlmPile* pile = game.ActionPile();
    if (!pile || pile->Count() == 0) return nullptr;
    index = game.PointedCard() < 0 ? pile->TopIndex() : game.PointedCard();
    return index < pile->Count() ? pile->At(index) : nullptr;
}

bool Record(vlmSolitaireGame& game, const vlmCard& card, std::int32_t operation) {
    game.ClearSelection();
    game.PlayAction(vlmMove::CardState(card.serial, operation));
    return true;
}

} // namespace

bool vlmActions::MoveCardToTop(vlmSolitaireGame& game) {
    std::int32_t at = 0;
    const vlmCard* card = Pointed(game, at);
    if (!card || at == game.ActionPile()->TopIndex() || card->faceDown) return false;
    return Record(game, *card, vlmCardStateOp::toTop);
}

bool vlmActions::MoveCardToBottom(vlmSolitaireGame& game) {
    std::int32_t at = 0;
    const vlmCard* card = Pointed(game, at);
    if (!card || at == 0) return false;
    return Record(game, *card, vlmCardStateOp::toBottom);
}

bool vlmActions::Reveal(vlmSolitaireGame& game) {
    std::int32_t at = 0;
    const vlmCard* card = Pointed(game, at);
    if (!card || at != game.ActionPile()->TopIndex() || !card->faceDown) return false;
    return Record(game, *card, vlmCardStateOp::turnUp);
}

bool vlmActions::RevealLastChance(vlmSolitaireGame& game) {
    const vlmPile* reserve = game.Table().First(vlmPileType::reserve);
    return reserve && reserve->Count() == 0 && Reveal(game);
}

bool vlmActions::DrawCovered(vlmSolitaireGame& game) {
    vlmTable& table = game.Table();
    const std::int32_t kludge = table.Rules().kludge;
    if ((kludge != vlmKludge::merci && kludge != vlmKludge::draw) || table.SpecialMovesUsed() > 0)
        return false;
    std::int32_t at = 0;
    const vlmCard* card = Pointed(game, at);
    if (!card || at == game.ActionPile()->TopIndex()) return false;
    if (kludge == vlmKludge::draw) {
        const vlmPile* symbol = table.First(vlmPileType::symbol);
        if (symbol && symbol->CanRedeal()) return false;
    }
    // Carrying out the record counts the draw, so a replay counts it too.
    return Record(game, *card, vlmCardStateOp::toTop);
}
