// Automatic play: cards the game moves to the foundations by itself, after
// the player's moves (by the game's AUTOPLAY type) and on the AutoMove
// command (every legal foundation move). Each step makes at most one move,
// recorded on its own so automatic moves are undone one at a time.
#include "engine/vlmRuleTable.h"
#include "engine/vlmSolitaireGame.h"

#include <algorithm>
#include <limits>

namespace {

// The pile the last standard automatic move came from; the next search
// starts there. One for the whole program: it only decides which of several
// equal candidates goes first.
std::int32_t gRememberedPile = 0;

vlmCardLocation Below(const vlmPile& pile, std::int32_t index) {
    return {pile.PileType(), pile.typeIndex, index};
}

bool OfferTop(vlmSolitaireGame& game, const vlmPile& pile) {
    vlmCardLocation at;
    std::int32_t serial = 0;
    return pile.GetLocation(at, serial) && game.PlayToFoundation(serial, at);
}

bool StandardStep(vlmSolitaireGame& game) {
    const auto piles = game.AllPiles();
    const std::int32_t count = static_cast<std::int32_t>(piles.size());
    if (gRememberedPile < 0 || gRememberedPile >= count) gRememberedPile = 0;
    if (count == 0) return false;
    if (OfferTop(game, *piles[static_cast<std::size_t>(gRememberedPile)])) return true;
    for (std::int32_t i = 0; i < count; ++i) {
        if (OfferTop(game, *piles[static_cast<std::size_t>(i)])) {
            gRememberedPile = i;
            return true;
        }
    }
    return false;
}

// No foundation runs more than two ranks ahead of the lowest one. Ranks
// below foundation 0's base count after the King.
bool BalancedStep(vlmSolitaireGame& game) {
    const vlmPile* first = game.PileAt(vlmPileType::foundation, 0);
    if (!first) return false;
    std::int32_t base = first->emptySymbol - vlmEmptySymbol::kRankOffset;
    if (!vlmRank::IsRank(base)) base = 0;
    const auto value = [base](const vlmCard& card) {
        const std::int32_t r = card.Rank();
        return r < base ? r + vlmRank::kRanks : r;
    };
    std::int32_t lowest = std::numeric_limits<std::int32_t>::max();
    for (const vlmPile* pile : game.PilesOf(vlmPileType::foundation))
        lowest = std::min(lowest, pile->Count() == 0 ? base - 1 : value(*pile->Top()));
    for (const vlmPile* pile : game.AllPiles()) {
        const vlmCard* top = pile->Top();
        if (top && value(*top) <= lowest + 2 && OfferTop(game, *pile)) return true;
    }
    return false;
}

// A whole suit's length lying face up on top of a tableau pile goes up in
// one move; `sameSuit` asks that it be of one suit, otherwise the
// foundation's BUILD rule judges it.
bool WholeRunStep(vlmSolitaireGame& game, bool sameSuit) {
    for (const vlmPile* pile : game.PilesOf(vlmPileType::tableau)) {
        const std::int32_t start = pile->Count() - vlmRank::kRanks;
        if (start < 0) continue;
        const vlmCard& bottom = *pile->At(start);
        if (bottom.faceDown || bottom.blocked) continue;
        bool oneSuit = true;
        for (std::int32_t i = start + 1; sameSuit && i < pile->Count(); ++i)
            oneSuit = oneSuit && pile->At(i)->Suit() == bottom.Suit();
        if (oneSuit && game.PlayToFoundation(bottom.serial, Below(*pile, start))) return true;
    }
    return false;
}

bool NoStep(vlmSolitaireGame&) {
    return false;
}
bool WholeSuitStep(vlmSolitaireGame& game) {
    return WholeRunStep(game, true);
}
bool WholeSequenceStep(vlmSolitaireGame& game) {
    return WholeRunStep(game, false);
}
bool ReservesStep(vlmSolitaireGame& game) {
    for (const vlmPile* pile : game.PilesOf(vlmPileType::reserve))
        if (OfferTop(game, *pile)) return true;
    return false;
}

using Step = bool (*)(vlmSolitaireGame&);
constexpr auto kSteps = vlmRuleTable<Step, vlmAutoplay::kLast>({
    {vlmAutoplay::none, NoStep},
    {vlmAutoplay::standard, StandardStep},
    {vlmAutoplay::balanced, BalancedStep},
    {vlmAutoplay::wholeSuit, WholeSuitStep},
    {vlmAutoplay::wholeSequence, WholeSequenceStep},
    {vlmAutoplay::reserves, ReservesStep},
});
static_assert(kSteps.complete, "every AUTOPLAY type has its step");

} // namespace

bool vlmSolitaireGame::AutoPlayStep(bool command) {
    if (command) return StandardStep(*this);
    const std::int32_t type = table_.Rules().autoplay;
    return kSteps[kSteps.Has(type) ? type : vlmAutoplay::standard](*this);
}

bool vlmSolitaireGame::PlayToFoundation(std::int32_t serial, const vlmCardLocation& origin) {
    if (origin.pileType == vlmPileType::foundation) return false;
    for (const vlmPile* foundation : table_.PilesOf(vlmPileType::foundation)) {
        if (foundation->IsFull()) continue;
        const vlmMove move =
            vlmMove::CardMove(serial, origin, Below(*foundation, foundation->Count()));
        if (!IsMoveLegal(move)) continue;
        RecordAutoMove(move);
        return true;
    }
    return false;
}

bool vlmSolitaireGame::CanAnyCardGoToFoundation() const {
    if (table_.Rules().autoplay == vlmAutoplay::none) return false;
    for (const vlmPile* pile : table_.AllPiles()) {
        if (pile->PileType() == vlmPileType::foundation) continue;
        vlmCardLocation at;
        std::int32_t serial = 0;
        if (!pile->GetLocation(at, serial)) continue;
        for (const vlmPile* foundation : table_.PilesOf(vlmPileType::foundation))
            if (IsMoveLegal(vlmMove::CardMove(serial, at, Below(*foundation, foundation->Count()))))
                return true;
    }
    return false;
}

bool vlmSolitaireGame::AutoMove() {
    // A game without automatic play does not offer the command; refusing it
    // here keeps every front end (menu, key, quillon-cli) alike.
    if (table_.Rules().autoplay == vlmAutoplay::none) return false;
    bool moved = false;
    // Every step puts a card on a foundation, which automatic play never
    // takes from; the bound guards against a rule that misreports.
    const std::int32_t bound = 4 * TotalCards() + 16;
    for (std::int32_t i = 0; i < bound && AutoPlayStep(true); ++i) moved = true;
    return moved;
}
