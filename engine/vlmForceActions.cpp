// The FORCE follow-ups: after every move of the player the game's FORCE
// action makes the moves the game demands (turning exposed cards up, filling
// spaces, shifting piles, removing sets). Each move is carried out at once
// and merged into the player's record, so one undo takes everything back.
// One rule per FORCE code.
#include "engine/vlmActionSupport.h"
#include "engine/vlmActions.h"
#include "engine/vlmRuleTable.h"
#include "engine/vlmSolitaireGame.h"

#include <algorithm>
#include <vector>

namespace {

using namespace vlmActionSupport;
using F = vlmForce::Code;
using Rule = void (*)(vlmSolitaireGame&);

// No fill can make more moves than there are cards several times over; the
// bound stops a fill whose moves cannot be carried out from looping.
std::int32_t Bound(const vlmSolitaireGame& game) {
    // For 52 cards this allows 4 * 52 + 16 = 224 passes.
    return 4 * game.TotalCards() + 16;
}

vlmCardLocation TopOf(const vlmPile& pile) {
    return {pile.PileType(), pile.typeIndex, pile.TopIndex()};
}
// The index is one above the pile's top: 5 for a pile of five cards, 0 for an empty one.
vlmCardLocation OnTo(const vlmPile& pile) {
    return {pile.PileType(), pile.typeIndex, pile.Count()};
}

// Moves cards start..top of `from` onto `to` as a follow-up; false when
// nothing moved.
bool Move(vlmSolitaireGame& game, const vlmPile& from, std::int32_t start, const vlmPile& to) {
    if (start < 0 || start >= from.Count() || &from == &to) return false;
    const std::int32_t before = to.Count();
    game.RecordFollowUp(vlmMove::CardMove(from.At(start)->serial,
                                          {from.PileType(), from.typeIndex, start}, OnTo(to)));
    // The target pile tells the outcome: if it did not grow, nothing was moved, and the fill loops
    // stop on that.
    return to.Count() > before;
}

// Accepts a null or empty source and answers false, so callers can pass the result of Fullest or
// Stock without testing it.
bool MoveTopCard(vlmSolitaireGame& game, const vlmPile* from, const vlmPile& to) {
    return from && from->Count() > 0 && Move(game, *from, from->TopIndex(), to);
}

void TurnUp(vlmSolitaireGame& game, const vlmCard& card) {
    game.RecordFollowUp(vlmMove::CardState(card.serial, vlmCardStateOp::turnUp));
}

vlmPile* FirstEmptyTableau(vlmSolitaireGame& game) {
    return FirstEmpty(game.Table(), vlmPileType::tableau);
}
vlmPile* Stock(vlmSolitaireGame& game) {
    return game.Table().First(vlmPileType::stock);
}
vlmPile* Waste0(vlmSolitaireGame& game) {
    return game.Table().First(vlmPileType::waste);
}
vlmPile* Reserve0(vlmSolitaireGame& game) {
    return game.Table().First(vlmPileType::reserve);
}

// ------------------------------------------------------------------ fills shared by several rules

void RevealTops(vlmSolitaireGame& game) {
    // Only the top card is looked at, so face-down cards deeper in a pile stay hidden until
    // something uncovers them.
    for (const vlmPile* pile : game.PilesOf(vlmPileType::tableau))
        if (const vlmCard* top = pile->Top(); top && top->faceDown) TurnUp(game, *top);
}

bool AllEmpty(vlmSolitaireGame& game, std::int32_t type) {
    return !game.Table().AnyHoldsCards(type);
}

// Declared early because the two fills call each other. Each passes false for the other's
// fallback, so the chain ends after one hand-over.
void FillFromWaste(vlmSolitaireGame& game, bool stockFallback);

// Deals up to n cards from the fullest stock pile onto the first empty tableau pile, then looks
// for the next space. With n = 3, five stock cards and two spaces, the first gets 3 and the second
// 2.
void FillFromStock(vlmSolitaireGame& game, std::int32_t n, bool wasteFallback) {
    for (std::int32_t guard = 0; guard < Bound(game) && Stock(game); ++guard) {
        vlmPile* space = FirstEmptyTableau(game);
        if (!space) return;
        if (AllEmpty(game, vlmPileType::stock)) {
            if (wasteFallback) FillFromWaste(game, false);
            return;
        }
        bool moved = false;
        for (std::int32_t k = 0; k < n && !AllEmpty(game, vlmPileType::stock); ++k)
            moved = MoveTopCard(game, Fullest(game.Table(), vlmPileType::stock), *space) || moved;
        if (!moved) return;
    }
}

void FillFromWaste(vlmSolitaireGame& game, bool stockFallback) {
    for (std::int32_t guard = 0; guard < Bound(game); ++guard) {
        vlmPile* space = FirstEmptyTableau(game);
        if (!space) return;
        if (AllEmpty(game, vlmPileType::waste)) {
            if (stockFallback) FillFromStock(game, 1, false);
            return;
        }
        if (!MoveTopCard(game, Fullest(game.Table(), vlmPileType::waste), *space)) return;
    }
}

// Needs both a waste and a stock pile and chooses the source anew for each card: with n = 4, one
// waste card and ten stock cards, a space gets 1 from the waste and 3 from the stock.
void FillWasteThenStock(vlmSolitaireGame& game, std::int32_t n) {
    for (std::int32_t guard = 0; guard < Bound(game); ++guard) {
        vlmPile* waste = Waste0(game);
        vlmPile* stock = Stock(game);
        vlmPile* space = FirstEmptyTableau(game);
        if (!waste || !stock || !space || (waste->Count() == 0 && stock->Count() == 0)) return;
        bool moved = false;
        for (std::int32_t k = 0; k < n && (waste->Count() > 0 || stock->Count() > 0); ++k)
            moved = MoveTopCard(game, waste->Count() > 0 ? waste : stock, *space) || moved;
        if (!moved) return;
    }
}

void FillFromFullestReserve(vlmSolitaireGame& game) {
    vlmPile* reserve = Fullest(game.Table(), vlmPileType::reserve);
    vlmPile* space = FirstEmptyTableau(game);
    if (reserve && space) MoveTopCard(game, reserve, *space);
}

// ------------------------------------------------------------------ the rules

void None(vlmSolitaireGame&) {}

void RevealTopReserve(vlmSolitaireGame& game) {
    for (const vlmPile* pile : game.PilesOf(vlmPileType::reserve))
        if (const vlmCard* top = pile->Top(); top && top->faceDown) TurnUp(game, *top);
}

// One empty pile or one face-up top leaves the whole row as it is; the tops turn up together or
// not at all.
void RevealTableauRow(vlmSolitaireGame& game) {
    const auto piles = game.PilesOf(vlmPileType::tableau);
    if (piles.empty()) return;
    for (const vlmPile* pile : piles)
        if (!pile->Top() || !pile->Top()->faceDown) return;
    RevealTops(game);
}

void FillSpaceFromReserve(vlmSolitaireGame& game) {
    FillFromFullestReserve(game);
}
// Fills at most two spaces, choosing the fullest reserve afresh for each. Revealing comes last so
// that it also covers the cards just moved in.
void FillSpaceFromReserveReveal(vlmSolitaireGame& game) {
    FillFromFullestReserve(game);
    FillFromFullestReserve(game);
    RevealTops(game);
}
template <std::int32_t N> void FillSpaceFromStockN(vlmSolitaireGame& game) {
    FillFromStock(game, N, false);
}
void FillSpaceFromStockWaste(vlmSolitaireGame& game) {
    FillFromStock(game, 1, true);
}
void FillSpaceFromWaste(vlmSolitaireGame& game) {
    FillFromWaste(game, false);
}
void FillSpaceFromWasteStock(vlmSolitaireGame& game) {
    FillFromWaste(game, true);
}
template <std::int32_t N> void FillSpaceFromWasteStockN(vlmSolitaireGame& game) {
    FillWasteThenStock(game, N);
}
void FillSpaceFromStockAndReveal(vlmSolitaireGame& game) {
    FillFromStock(game, 1, false);
    RevealTops(game);
}
void FillSpaceFromStockWasteAndReveal(vlmSolitaireGame& game) {
    FillFromStock(game, 1, true);
    RevealTops(game);
}

// Fills one reserve pile per call. Both a waste and a stock pile must exist, though one of them
// may be empty.
void FillReserve(vlmSolitaireGame& game, bool stockFirst) {
    vlmPile* waste = Waste0(game);
    vlmPile* stock = Stock(game);
    if (!waste || !stock || (waste->Count() == 0 && stock->Count() == 0)) return;
    vlmPile* reserve = FirstEmpty(game.Table(), vlmPileType::reserve);
    if (!reserve) return;
    vlmPile* first = stockFirst ? stock : waste;
    MoveTopCard(game, first->Count() > 0 ? first : (stockFirst ? waste : stock), *reserve);
}
void FillReserveFromWasteStock(vlmSolitaireGame& game) {
    FillReserve(game, false);
}
void FillReserveFromStockWaste(vlmSolitaireGame& game) {
    FillReserve(game, true);
}

// Unlike FillReserve this serves all empty reserve piles, from the stock only. The stock is
// checked again for each pile because the previous move may have used its last card.
void FillReserveFromStock(vlmSolitaireGame& game) {
    for (const vlmPile* reserve : game.PilesOf(vlmPileType::reserve)) {
        vlmPile* stock = Stock(game);
        if (!stock || stock->Count() == 0) return;
        if (reserve->Count() == 0) MoveTopCard(game, stock, *reserve);
    }
}

// The face-up part of a pile: from its lowest face-up card of the top run.
std::int32_t FaceUpStart(const vlmPile& pile) {
    // Three face-down cards under two face-up ones give 3. A face-down top gives Count(), so there
    // is nothing to move, and a pile that is all face up gives 0.
    std::int32_t i = pile.Count();
    while (i > 0 && !pile.At(i - 1)->faceDown) --i;
    return i;
}

// Closes the first gap by sliding face-up runs into it one after another. With face-up piles of 3,
// 0, 2 and 4 cards going left, the 2 move into the gap, the 4 follow into the pile just vacated,
// and the last pile ends empty.
void ShiftTableau(vlmSolitaireGame& game, bool left) {
    const auto piles = game.PilesOf(vlmPileType::tableau);
    const std::int64_t n = static_cast<std::int64_t>(piles.size());
    const std::int64_t step = left ? 1 : -1;
    std::int64_t gap = -1;
    for (std::int64_t k = 0; k < n && gap < 0; ++k) {
        const std::int64_t i = left ? k : n - 1 - k;
        if (piles[static_cast<std::size_t>(i)]->Count() == 0) gap = i;
    }
    if (gap < 0) return;
    for (std::int64_t j = gap + step; j >= 0 && j < n; j += step) {
        const vlmPile& pile = *piles[static_cast<std::size_t>(j)];
        // The gap stays put here, so the piles from the gap up to this one are all empty.
        if (pile.Count() == 0) continue;
        const std::int32_t start = FaceUpStart(pile);
        if (start >= pile.Count()) break;
        Move(game, pile, start, *piles[static_cast<std::size_t>(gap)]);
        gap += step;
        // Face-down cards stayed behind, so this pile is not vacant for the next run; RevealTops
        // turns its new top up.
        if (start > 0) break;
    }
    RevealTops(game);
}
void MoveTableauLeft(vlmSolitaireGame& game) {
    ShiftTableau(game, true);
}
void MoveTableauRight(vlmSolitaireGame& game) {
    ShiftTableau(game, false);
}

// An empty pile prevents the removal. The first pile's top is tested for null on the first pass,
// before the other piles are compared with it.
void RemoveRankSet(vlmSolitaireGame& game) {
    const auto piles = game.PilesOf(vlmPileType::tableau);
    vlmPile* waste = Waste0(game);
    if (piles.empty() || !waste) return;
    for (const vlmPile* pile : piles)
        if (!pile->Top() || pile->Top()->Rank() != piles.front()->Top()->Rank()) return;
    for (const vlmPile* pile : piles) MoveTopCard(game, pile, *waste);
}

// Looks only at tableau piles from index 24 on and fills the first empty one, a single space per
// call.
void BritishConstitution(vlmSolitaireGame& game) {
    vlmPile* waste = Waste0(game);
    if (!waste || waste->Count() == 0) return;
    const auto piles = game.PilesOf(vlmPileType::tableau);
    for (std::size_t i = 24; i < piles.size(); ++i) {
        if (piles[i]->Count() > 0) continue;
        MoveTopCard(game, waste, *piles[i]);
        if (waste->Count() == 0) MoveTopCard(game, Stock(game), *waste);
        return;
    }
}

// First plays out each pile, then judges the game. A face-up top matching its pile's base goes to
// the bottom and the exposed card is turned up, repeated while the new top matches too and covers
// a face-down card.
void Clock(vlmSolitaireGame& game) {
    for (const vlmPile* pile : game.PilesOf(vlmPileType::tableau)) {
        for (std::int32_t guard = 0; guard < pile->Count(); ++guard) {
            const vlmCard* top = pile->Top();
            if (!top || top->faceDown || top->Rank() != pile->base) break;
            bool covered = false;
            for (std::int32_t i = 0; i < pile->TopIndex(); ++i)
                covered = covered || pile->At(i)->faceDown;
            if (!covered) break;
            game.RecordFollowUp(vlmMove::CardState(top->serial, vlmCardStateOp::toBottom));
            if (const vlmCard* exposed = pile->Top(); exposed && exposed->faceDown)
                TurnUp(game, *exposed);
        }
    }
    const std::int32_t set = 4 * game.TableSettings().deckCount;
    // A full king pile is the signal to judge. Each non-empty pile must then hold exactly one
    // rank's set face up, 4 cards with one deck or 8 with two, or the loss is announced, once per
    // call.
    for (const vlmPile* king : game.PilesOf(vlmPileType::tableau)) {
        if (king->base != vlmRank::king || !king->IsFull()) continue;
        bool complete = true;
        for (const vlmPile* pile : game.PilesOf(vlmPileType::tableau)) {
            if (pile->Count() == 0) continue;
            std::int32_t same = 0;
            for (std::int32_t i = 0; i < pile->Count(); ++i)
                if (!pile->At(i)->faceDown && pile->At(i)->Rank() == pile->Top()->Rank()) ++same;
            complete = complete && same == set && pile->Count() == set;
        }
        if (!complete) game.Table().ShowMessage("This game is lost!", "");
        return;
    }
}

// Gives every empty tableau pile one card. Piles of capacity 1 draw from the reserve alone; the
// others prefer the waste to the stock.
void Fort(vlmSolitaireGame& game) {
    vlmPile* reserve = Reserve0(game);
    vlmPile* stock = Stock(game);
    vlmPile* waste = Waste0(game);
    if (!reserve || !stock || !waste) return;
    for (const vlmPile* pile : game.PilesOf(vlmPileType::tableau)) {
        if (pile->Count() > 0) continue;
        if (pile->Capacity() == 1)
            MoveTopCard(game, reserve, *pile);
        else
            MoveTopCard(game, waste->Count() > 0 ? waste : stock, *pile);
    }
}

// Every reserve pile must show a top card of the same rank. Their serials go into a single move,
// which is why more than kMaxValues piles end the rule at once.
void Foursome(vlmSolitaireGame& game) {
    const auto reserves = game.PilesOf(vlmPileType::reserve);
    if (reserves.empty() || reserves.size() > static_cast<std::size_t>(vlmMove::kMaxValues)) return;
    std::vector<std::int32_t> serials;
    for (const vlmPile* pile : reserves) {
        if (!pile->Top() || pile->Top()->Rank() != reserves.front()->Top()->Rank()) return;
        serials.push_back(pile->Top()->serial);
    }
    game.RecordFollowUp(vlmMove::Values(serials.data(), static_cast<std::int32_t>(serials.size())));
}

// Pairs the first space with a reserve by position. For tableau pile 11 and 8 reserves, 11 % 8 =
// 3, so reserve 3 is tried, then its left neighbour 2, then the last non-empty one counting down
// from 7.
void HeadsAndTails(vlmSolitaireGame& game) {
    const auto reserves = game.PilesOf(vlmPileType::reserve);
    vlmPile* space = FirstEmptyTableau(game);
    if (reserves.empty() || !space) return;
    const std::size_t count = reserves.size();
    const std::size_t at = static_cast<std::size_t>(space->typeIndex) % count;
    const vlmPile* source = reserves[at];
    if (source->Count() == 0 && at > 0) source = reserves[at - 1];
    if (source->Count() == 0 || at == 0) {
        for (std::size_t k = count; k-- > 0;)
            if (reserves[k]->Count() > 0) {
                source = reserves[k];
                break;
            }
        // Reserve 0 has no left neighbour and always enters this block, so its own card must win
        // back over the scan's pick.
        if (reserves[at]->Count() > 0) source = reserves[at];
    }
    MoveTopCard(game, source, *space);
}

// Turns up the leftmost face-down tableau top after a card went to a foundation, if that card
// began the foundation or came from the pile just left of the face-down one. The reserve refill at
// the end runs in every case.
void HiddenTreasures(vlmSolitaireGame& game) {
    const auto piles = game.PilesOf(vlmPileType::tableau);
    std::size_t first = piles.size();
    for (std::size_t i = 0; i < piles.size() && first == piles.size(); ++i)
        if (piles[i]->Top() && piles[i]->Top()->faceDown) first = i;
    const vlmMoveHistory& history = game.History();
    const vlmMove* last = history.Position() > 0 ? history.At(history.Position() - 1) : nullptr;
    // A compound record is judged by its first part alone.
    if (last && last->kind == vlmMoveKind::compound && !last->Subs().empty())
        last = &last->Subs().front();
    if (first < piles.size() && last && last->kind == vlmMoveKind::cardMove &&
        last->to.pileType == vlmPileType::foundation &&
        last->from.pileType != vlmPileType::foundation) {
        const bool started = last->to.cardIndex == 0;
        // A card that left tableau pile 2 opens pile 3, as 2 + 1 == 3.
        const bool fromLeft = last->from.pileType == vlmPileType::tableau &&
                              static_cast<std::size_t>(last->from.pileIndex) + 1 == first;
        if (started || fromLeft) {
            TurnUp(game, *piles[first]->Top());
            if (first == 0 && piles.size() > 1 && piles[1]->Top() && piles[1]->Top()->faceDown)
                TurnUp(game, *piles[1]->Top());
        }
    }
    FillReserve(game, false);
}

void IndianPatience(vlmSolitaireGame& game) {
    // The BUILD and SOURCE changes of these piles are the UPDATE rule's.
    for (std::int32_t guard = 0; guard < Bound(game); ++guard) {
        vlmPile* stock = Stock(game);
        vlmPile* space = FirstEmptyTableau(game);
        if (!stock || stock->Count() == 0 || !space) break;
        // Up to three cards go to a space, and the second and third are turned up. The first stays
        // as dealt unless the stock ran out after it; then it is the top card and RevealTops turns
        // it.
        for (std::int32_t k = 0; k < 3 && stock->Count() > 0; ++k) {
            MoveTopCard(game, stock, *space);
            if (k > 0 && space->Top() && space->Top()->faceDown) TurnUp(game, *space->Top());
        }
    }
    RevealTops(game);
}

// After the spaces are filled, reserve 0 is dealt round by round over the other reserves with
// room: five cards over three of them end as 2, 2 and 1. A round that moves nothing ends the loop.
void Interment(vlmSolitaireGame& game) {
    FillFromStock(game, 1, false);
    const auto reserves = game.PilesOf(vlmPileType::reserve);
    if (reserves.size() < 2) return;
    for (std::int32_t guard = 0; guard < Bound(game) && reserves[0]->Count() > 0; ++guard) {
        bool moved = false;
        for (std::size_t k = 1; k < reserves.size() && reserves[0]->Count() > 0; ++k)
            if (!reserves[k]->IsFull())
                moved = MoveTopCard(game, reserves[0], *reserves[k]) || moved;
        if (!moved) break;
    }
}

void Monaco(vlmSolitaireGame& game) {
    if (!FirstEmptyTableau(game)) return;
    game.RecordFollowUp(vlmMove::PileAction(vlmAction::fillMonteCarlo));
    if (!Stock(game)) return;
    // Looked up again because the pile action may have changed which piles are empty.
    // FillFromStock then serves the spaces after this one.
    if (vlmPile* space = FirstEmptyTableau(game)) {
        MoveTopCard(game, Fullest(game.Table(), vlmPileType::stock), *space);
        FillFromStock(game, 1, false);
    }
}

void Octave(vlmSolitaireGame& game) {
    const vlmPile* stock = Stock(game);
    if (stock && !stock->CanRedeal()) FillReserveFromStock(game);
}

// Each empty pile gets one card; an empty source leaves the space open and the loop goes on.
void Pigtail(vlmSolitaireGame& game) {
    vlmPile* reserve = Reserve0(game);
    vlmPile* stock = Stock(game);
    if (!reserve || !stock) return;
    for (const vlmPile* pile : game.PilesOf(vlmPileType::tableau))
        if (pile->Count() == 0) MoveTopCard(game, pile->Capacity() == 1 ? reserve : stock, *pile);
}

// Offers the waste top to each foundation once, in order. After a card goes up, the next waste
// card is offered only to the foundations still to come.
void Qc(vlmSolitaireGame& game) {
    vlmPile* waste = Waste0(game);
    if (!waste || waste->Count() == 0) return;
    for (const vlmPile* foundation : game.PilesOf(vlmPileType::foundation)) {
        if (waste->Count() == 0) break;
        const vlmMove move =
            vlmMove::CardMove(waste->Top()->serial, TopOf(*waste), OnTo(*foundation));
        if (game.IsMoveLegal(move)) game.RecordFollowUp(move);
    }
    FillFromWaste(game, false);
}

// Reserve i belongs to foundation i. The whole reserve pile moves as one run, so there must be
// room for all of it and CanDrop must accept it from its bottom card.
void SeniorWrangler(vlmSolitaireGame& game) {
    const auto reserves = game.PilesOf(vlmPileType::reserve);
    const auto foundations = game.PilesOf(vlmPileType::foundation);
    for (std::size_t i = 0; i < reserves.size() && i < foundations.size(); ++i) {
        const vlmPile& reserve = *reserves[i];
        const vlmPile& foundation = *foundations[i];
        if (reserve.Count() == 0 || !foundation.HasRoomFor(reserve.Count())) continue;
        const vlmCardLocation origin{vlmPileType::reserve, reserve.typeIndex, 0};
        if (vlmRules::CanDrop(foundation, foundation.Count(), vlmRules::Run{reserve, 0}, origin,
                              {}) == vlmRefusal::none)
            Move(game, reserve, 0, foundation);
    }
}

// Moves only piles of exactly four cards of one rank. The fill comes afterwards, so piles emptied
// here can get a new card in the same call.
void Simplex(vlmSolitaireGame& game) {
    const vlmPile* foundation = game.Table().First(vlmPileType::foundation);
    if (!foundation) return;
    for (const vlmPile* pile : game.PilesOf(vlmPileType::tableau)) {
        if (pile->Count() != 4) continue;
        bool set = true;
        for (std::int32_t i = 1; i < 4; ++i)
            set = set && pile->At(i)->Rank() == pile->At(0)->Rank();
        if (set) Move(game, *pile, 0, *foundation);
    }
    FillFromWaste(game, true);
}

// Pile k waits for piles 12 + 2k and 13 + 2k to be empty. For k = 3 these are 18 and 19, hence the
// minimum of 20 piles.
void Suspenseful(vlmSolitaireGame& game) {
    const auto piles = game.PilesOf(vlmPileType::tableau);
    if (piles.size() < 20) return;
    for (std::size_t k = 0; k < 4; ++k) {
        const vlmCard* top = piles[k]->Top();
        if (top && top->faceDown && piles[12 + 2 * k]->Count() == 0 &&
            piles[13 + 2 * k]->Count() == 0)
            TurnUp(game, *top);
    }
}

void Terrace(vlmSolitaireGame& game) {
    if (game.History().Count() == 1) FillFromStock(game, 1, false);
}

// Treats the tableau as rows of three, scanned from the last pile back. With nine piles and only
// pile 7 empty, pile 4 drops to 7, pile 1 drops to 4, and the stock deals a card to pile 1.
void Tetsol(vlmSolitaireGame& game) {
    const auto piles = game.PilesOf(vlmPileType::tableau);
    constexpr std::size_t kWidth = 3;
    for (std::size_t i = piles.size(); i-- > 0;) {
        if (piles[i]->Count() > 0) continue;
        std::size_t gap = i;
        while (gap >= kWidth) {
            const vlmPile& above = *piles[gap - kWidth];
            if (above.Count() > 0) Move(game, above, 0, *piles[gap]);
            gap -= kWidth;
        }
        if (piles[gap]->Count() == 0) MoveTopCard(game, Stock(game), *piles[gap]);
    }
}

// A face-down reserve top turns up once the foundation with the same index has its first card.
void UndercoverFirst(vlmSolitaireGame& game) {
    const auto reserves = game.PilesOf(vlmPileType::reserve);
    const auto foundations = game.PilesOf(vlmPileType::foundation);
    for (std::size_t i = 0; i < reserves.size() && i < foundations.size(); ++i)
        if (foundations[i]->Count() > 0 && reserves[i]->Top() && reserves[i]->Top()->faceDown)
            TurnUp(game, *reserves[i]->Top());
}

void Undercover(vlmSolitaireGame& game) {
    UndercoverFirst(game);
    RevealTops(game);
}

// With four foundation and reserve pairs, three started foundations leave one empty, and that is
// enough to turn up the remaining reserve as well.
void UndercoverEasy(vlmSolitaireGame& game) {
    UndercoverFirst(game);
    const auto foundations = game.PilesOf(vlmPileType::foundation);
    const std::size_t n = std::min(foundations.size(), game.PilesOf(vlmPileType::reserve).size());
    std::size_t empty = 0;
    for (std::size_t i = 0; i < n; ++i) empty += foundations[i]->Count() == 0 ? 1 : 0;
    if (empty <= 1) RevealTopReserve(game);
    RevealTops(game);
}

// Maps each FORCE code to its function. A code up to kLast without a row here stops the build at
// the check below.
constexpr auto kForce = vlmRuleTable<Rule, vlmForce::kLast>({
    {F::none, None},
    {F::revealTopCard, RevealTops},
    {F::revealTopReserve, RevealTopReserve},
    {F::revealTableauRow, RevealTableauRow},
    {F::fillSpaceFromReserve, FillSpaceFromReserve},
    {F::fillSpaceFromReserveReveal, FillSpaceFromReserveReveal},
    {F::fillSpaceFromStock, FillSpaceFromStockN<1>},
    {F::fillSpaceFromStock2, FillSpaceFromStockN<2>},
    {F::fillSpaceFromStock3, FillSpaceFromStockN<3>},
    {F::fillSpaceFromStock4, FillSpaceFromStockN<4>},
    {F::fillSpaceFromStockWaste, FillSpaceFromStockWaste},
    {F::fillSpaceFromWaste, FillSpaceFromWaste},
    {F::fillSpaceFromWasteStock, FillSpaceFromWasteStock},
    {F::fillSpaceFromWasteStock4, FillSpaceFromWasteStockN<4>},
    {F::fillSpaceFromWasteStock6, FillSpaceFromWasteStockN<6>},
    {F::fillSpaceFromStockAndReveal, FillSpaceFromStockAndReveal},
    {F::fillSpaceFromStockWasteAndReveal, FillSpaceFromStockWasteAndReveal},
    {F::fillReserveFromWasteStock, FillReserveFromWasteStock},
    {F::fillReserveFromStockWaste, FillReserveFromStockWaste},
    {F::fillReserveFromStock, FillReserveFromStock},
    {F::moveTableauLeft, MoveTableauLeft},
    {F::moveTableauRight, MoveTableauRight},
    {F::removeRankSet, RemoveRankSet},
    {F::britishConstitution, BritishConstitution},
    {F::clock, Clock},
    {F::fort, Fort},
    {F::foursome, Foursome},
    {F::headsAndTails, HeadsAndTails},
    {F::hiddenTreasures, HiddenTreasures},
    {F::indianPatience, IndianPatience},
    {F::interment, Interment},
    {F::monaco, Monaco},
    {F::octave, Octave},
    {F::pigtail, Pigtail},
    {F::qc, Qc},
    {F::seniorWrangler, SeniorWrangler},
    {F::simplex, Simplex},
    {F::suspenseful, Suspenseful},
    {F::terrace, Terrace},
    {F::tetsol, Tetsol},
    {F::undercover, Undercover},
    {F::undercoverEasy, UndercoverEasy},
});
static_assert(kForce.complete, "every FORCE action has its rule");

} // namespace

void vlmActions::RunForce(vlmSolitaireGame& game) {
    const std::int32_t code = game.Table().Rules().forceAction;
    if (!kForce.Has(code)) return;
    // Automatic play waits while the follow-ups fill the table.
    vlmRulesSettings& rules = game.Table().Rules();
    // The reference reaches the table's own settings, so code called from the rule sees the change
    // at once; the saved value goes back afterwards.
    const std::int32_t autoplay = rules.autoplay;
    rules.autoplay = vlmAutoplay::none;
    kForce[code](game);
    rules.autoplay = autoplay;
}

void vlmSolitaireGame::RunForceAction() {
    vlmActions::RunForce(*this);
}
