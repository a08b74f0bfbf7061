// The stock and the waste: dealing to the wastes (card moves, one record per
// click), turning the waste back onto the stock (move kind 2), and the
// game's entry points that carry out recorded stock and pile actions.
#include "engine/vlmActionSupport.h"
#include "engine/vlmActions.h"
#include "engine/vlmSolitaireGame.h"

#include <vector>

bool vlmActions::DealToWaste(vlmSolitaireGame& game, std::int32_t count) {
    vlmTable& table = game.Table();
    const vlmPile* stock = table.First(vlmPileType::stock);
    const auto wastes = table.PilesOf(vlmPileType::waste);
    if (!stock || stock->Count() == 0 || wastes.empty()) return false;
    game.ClearSelection();
    // Each card is an ordinary card move; the card dealt first lies deepest.
    std::vector<vlmMove> parts;
    std::int32_t left = stock->Count();
    std::vector<std::int32_t> sizes;
    for (const vlmPile* waste : wastes) sizes.push_back(waste->Count());
    auto deal = [&](std::size_t w) {
        const std::int32_t index = left - 1;
        const vlmCard* card = stock->At(index);
        parts.push_back(vlmMove::CardMove(card->serial,
                                          {vlmPileType::stock, stock->typeIndex, index},
                                          {vlmPileType::waste, wastes[w]->typeIndex, sizes[w]}));
        ++sizes[w];
        --left;
    };
    if (count <= 1) {
        const std::size_t targets = wastes.size() >= 2 && left >= 2 ? wastes.size() : 1;
        for (std::size_t w = 0; w < targets && left > 0; ++w) deal(w);
    } else {
        for (std::int32_t pass = 0; pass < count && left > 0; ++pass)
            for (std::size_t w = 0; w < wastes.size() && left > 0 &&
                                    parts.size() < static_cast<std::size_t>(vlmMove::kMaxSubs);
                 ++w)
                deal(w);
    }
    game.PlayAction(parts.size() == 1 ? parts.front() : vlmMove::Compound(parts));
    return true;
}

bool vlmActions::RefreshStock(vlmTable& table, vlmMoveReason reason) {
    vlmPile* stock = table.First(vlmPileType::stock);
    vlmPile* waste = table.First(vlmPileType::waste);
    if (!stock || !waste) return false;
    vlmActionSupport::CountRedeal(table, stock);
    while (waste->Count() > 0 && vlmActionSupport::MoveTop(table, *waste, *stock, reason, false))
        stock->Top()->faceDown = true;
    return true;
}

bool vlmSolitaireGame::RefreshStock(bool animate) {
    return vlmActions::RefreshStock(table_, animate ? vlmMoveReason::play : vlmMoveReason::replay);
}

bool vlmSolitaireGame::RunPileAction(std::int32_t code, bool animate) {
    vlmPile* pile = table_.PileAt(recordedPile_);
    return vlmActions::CarryPileAction(table_, code, pile,
                                       animate ? vlmMoveReason::play : vlmMoveReason::replay);
}
