// UpdatePiles and the UPDATE rules. A rule that needs a pile the table lacks
// (no stock, no waste, fewer foundations than it names) skips that part.
// Redraw requests go to the table's events and are not made while drawing is
// suspended (replays).
#include "engine/vlmPileUpdates.h"

#include "engine/vlmLegality.h"
#include "engine/vlmRuleTable.h"
#include "engine/vlmTable.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

// ------------------------------------------------------------------ helpers

void Redraw(vlmTable& table, const vlmPile& pile) {
    table.NotifyPile(pile);
}

void RedrawTable(vlmTable& table) {
    table.NotifyTable();
}

// Sets the empty-pile marker; true when it changed.
bool SetMarker(vlmPile& pile, std::int32_t symbol) {
    if (pile.emptySymbol == symbol) return false;
    pile.emptySymbol = symbol;
    return true;
}

// Blocks the cards outside the MOVE limits.
void MarkBlocked(vlmPile& pile) {
    pile.ApplyBlockedWindow();
}

vlmPileTypeSet OnlyType(std::int32_t pileType) {
    vlmPileTypeSet set;
    for (auto& entry : set.entries) entry = {0, 0, 0};
    if (vlmPileTypeSetEntry* entry = set.Entry(pileType)) *entry = {1, 0, 0};
    return set;
}

vlmPileTypeSet Nothing() {
    vlmPileTypeSet set;
    for (auto& entry : set.entries) entry = {0, 0, 0};
    return set;
}

// The quick action of a pile type, table-wide and in the piles' own copies.
void SetQuickAction(vlmTable& table, std::int32_t pileType, std::int32_t code) {
    vlmRulesSettings& rules = table.Rules();
    if (pileType == vlmPileType::stock) rules.stock.quick = code;
    if (pileType == vlmPileType::waste) rules.waste.quick = code;
    for (vlmPile* pile : table.PilesOf(pileType)) pile->quickAction = code;
}

// Where the top card of a pile lies, in card units, from the pile's place
// and spread; the pixel offsets do not count.
void TopPosition(const vlmPile& pile, double& x, double& y) {
    const double steps = std::max(0, pile.Count() - 1);
    x = pile.anchor.x + pile.spreadX * steps;
    y = pile.anchor.y + pile.spreadY * steps;
}

// ------------------------------------------------------------------ shared rules

// FreeCell: runs as long as the free cells and columns let them be moved one
// card at a time; a run going into a column cannot use that column.
void FreeCellLimits(vlmTable& table) {
    const std::int32_t e = table.EmptySpaces(vlmPileType::tableau);
    const std::int32_t f = table.EmptySpaces(vlmPileType::reserve);
    for (vlmPile* pile : table.PilesOf(vlmPileType::tableau)) {
        pile->moveMax = (e + 1) * (f + 1);
        pile->buildMax = pile->Count() == 0 ? e * (f + 1) : (e + 1) * (f + 1);
        MarkBlocked(*pile);
    }
}

// The top card of a tableau pile is blocked while the top card of a later
// pile (among the first `limit`) lies over it.
void BlockCovered(vlmTable& table, std::size_t limit) {
    const auto all = table.PilesOf(vlmPileType::tableau);
    const std::size_t n = std::min(limit, all.size());
    for (std::size_t i = 0; i < n; ++i) {
        vlmCard* top = all[i]->Top();
        if (!top) continue;
        double x = 0, y = 0;
        TopPosition(*all[i], x, y);
        bool covered = false;
        for (std::size_t j = i + 1; j < n && !covered; ++j) {
            if (all[j]->Count() == 0) continue;
            double ox = 0, oy = 0;
            TopPosition(*all[j], ox, oy);
            covered = std::fabs(ox - x) < 1.0 && std::fabs(oy - y) < 1.0;
        }
        top->blocked = covered;
    }
}

// A quilt of tableau piles `width` wide and `height` high: a pile's first
// card is blocked while it is held on both sides across (piles lying
// crosswise) or above and below (upright piles). Edge piles stay free.
void BlockQuilt(vlmTable& table, std::int32_t width, std::int32_t height) {
    const auto all = table.PilesOf(vlmPileType::tableau);
    const std::int32_t n = std::min(static_cast<std::int32_t>(all.size()), width * height);
    auto holds = [&](std::int32_t i) {
        return i >= 0 && i < n && all[static_cast<std::size_t>(i)]->Count() > 0;
    };
    for (std::int32_t i = 0; i < n; ++i) {
        vlmPile& pile = *all[static_cast<std::size_t>(i)];
        vlmCard* first = pile.Bottom();
        if (!first) continue;
        const std::int32_t row = i / width;
        const std::int32_t column = i % width;
        if (pile.rotated)
            first->blocked = column != 0 && column != width - 1 && holds(i - 1) && holds(i + 1);
        else
            first->blocked = row != 0 && row != height - 1 && holds(i - width) && holds(i + width);
    }
}

// The waste's build sequence in the games that build up or down on it.
void WasteUpOrDown(vlmTable& table, std::int32_t onKing) {
    vlmPile* waste = table.First(vlmPileType::waste);
    if (!waste) return;
    const vlmCard* top = waste->Top();
    if (top && top->IsAce())
        waste->buildSeq = vlmSequence::up;
    else if (top && top->IsKing())
        waste->buildSeq = onKing;
    else
        waste->buildSeq = vlmSequence::upOrDown;
}

// Foundations that build up to 13 cards, then the same rank, then down.
void SquareFoundations(vlmTable& table) {
    for (vlmPile* pile : table.PilesOf(vlmPileType::foundation)) {
        const std::int32_t n = pile->Count();
        pile->buildSeq = n < 13 ? vlmSequence::up : n == 13 ? vlmSequence::same : vlmSequence::down;
    }
}

// Foundations whose common base is fixed by the first card on foundation 0:
// while all are empty, foundation 0 takes any card and the others wait
// (showing `waitingMarker`). Returns the base once it is fixed, 0 while all
// foundations are empty, -1 when the rule leaves things as they are.
std::int32_t CommonBase(vlmTable& table, std::int32_t waitingMarker) {
    const auto all = table.PilesOf(vlmPileType::foundation);
    if (all.empty()) return -1;
    const bool allEmpty =
        std::all_of(all.begin(), all.end(), [](const vlmPile* p) { return p->Count() == 0; });
    // A base the deal gave stays: once the foundations had all been emptied
    // (and an undo put the dealt cards back) it would otherwise be the first
    // card's, and a replay, which never saw them empty, would disagree.
    const auto dealt = [](const vlmPile* p) { return p->baseDealt || p->baseFromFoundation; };
    if (allEmpty) {
        for (std::size_t i = 0; i < all.size(); ++i) {
            if (dealt(all[i])) continue;
            const bool first = i == 0;
            const std::int32_t marker = first ? vlmEmptySymbol::blank : waitingMarker;
            const bool changed = all[i]->SetBase(first ? vlmRank::any : vlmRank::dynamic, marker);
            if (changed) Redraw(table, *all[i]);
        }
        return 0;
    }
    vlmPile& first = *all[0];
    if (first.Count() == 0) return -1;
    const std::int32_t rank = first.Bottom()->Rank();
    if (first.base == vlmRank::any) first.SetBase(rank);
    for (std::size_t i = 1; i < all.size() && all[i]->Count() == 0; ++i)
        if (!dealt(all[i]) && all[i]->base == vlmRank::dynamic && all[i]->SetBase(rank))
            Redraw(table, *all[i]);
    return rank;
}

// Aces at the bottom of a tableau pile leave play with their pile.
void FreeAces(vlmTable& table) {
    for (vlmPile* pile : table.PilesOf(vlmPileType::tableau)) {
        const vlmCard* first = pile->Bottom();
        if (!first || !first->IsAce()) continue;
        pile->RemoveAll();
        pile->Arrange();
        Redraw(table, *pile);
    }
}

// ------------------------------------------------------------------ the rules

void None(vlmTable&) {}

void FreeCell(vlmTable& table) {
    FreeCellLimits(table);
}

void SeaTowers(vlmTable& table) {
    const std::int32_t f = table.EmptySpaces(vlmPileType::reserve);
    for (vlmPile* pile : table.PilesOf(vlmPileType::tableau)) {
        pile->moveMax = pile->buildMax = f + 1;
        MarkBlocked(*pile);
    }
}

void Pyramid(vlmTable& table) {
    BlockCovered(table, table.PilesOf(vlmPileType::tableau).size());
}

void Antares(vlmTable& table) {
    const std::int32_t f = table.EmptySpaces(vlmPileType::reserve);
    const auto all = table.PilesOf(vlmPileType::tableau);
    for (std::size_t i = 4; i < all.size(); ++i) {
        all[i]->moveMax = f + 1;
        MarkBlocked(*all[i]);
    }
}

void BritishSquare(vlmTable& table) {
    SquareFoundations(table);
    for (vlmPile* pile : table.PilesOf(vlmPileType::tableau)) {
        if (pile->Count() == 0) continue;
        if (pile->Count() == 1)
            pile->buildSeq = vlmSequence::upOrDown;
        else
            pile->buildSeq = vlmRules::IsUpInSuit(*pile) ? vlmSequence::up : vlmSequence::down;
    }
}

void CrazyQuilt(vlmTable& table) {
    BlockQuilt(table, 8, 8);
    WasteUpOrDown(table, vlmSequence::down);
}

void Darwin(vlmTable& table) {
    const vlmPile* stock = table.First(vlmPileType::stock);
    if (!stock) return;
    const bool dealing = stock->Count() > 0;
    for (vlmPile* pile : table.PilesOf(vlmPileType::tableau)) {
        const bool changed = dealing ? pile->SetBase(vlmRank::king)
                                     : pile->SetBase(vlmRank::any, vlmEmptySymbol::blank);
        if (changed) Redraw(table, *pile);
    }
}

void DoubleFives(vlmTable& table) {
    const std::int32_t base = CommonBase(table, vlmEmptySymbol::blank);
    if (base < 0) return;
    if (base == 0) {
        SetQuickAction(table, vlmPileType::stock, vlmAction::none);
        SetQuickAction(table, vlmPileType::waste, vlmAction::none);
        return;
    }
    SetQuickAction(table, vlmPileType::stock, vlmAction::dealDoubleFives);
    SetQuickAction(table, vlmPileType::waste, vlmAction::dealDoubleFives);
    const vlmPile* stock = table.First(vlmPileType::stock);
    if (stock && stock->Count() == 0)
        table.Rules().stock.empty =
            stock->CanRedeal() ? vlmAction::dealDoubleFives : vlmAction::none;
}

void Dutchess(vlmTable& table) {
    CommonBase(table, vlmEmptySymbol::noMove);
}

void EightByEight(vlmTable& table) {
    for (vlmPile* pile : table.PilesOf(vlmPileType::tableau))
        pile->buildMax = pile->Count() == 0 ? 1 : 0;
}

void Flow(vlmTable& table) {
    for (vlmPile* pile : table.PilesOf(vlmPileType::reserve))
        pile->buildMax = pile->Count() == 0 ? 1 : 0;
}

void FortressMoat(vlmTable& table) {
    vlmPile* stock = table.First(vlmPileType::stock);
    if (!stock) return;
    if (stock->Count() == 0) {
        stock->canBuildOn = true;
        stock->quickAction = vlmAction::none;
    } else {
        stock->canBuildOn = false;
        if (stock->Bottom()->faceDown) stock->quickAction = vlmAction::dealStockToTableau;
    }
    if (SetMarker(*stock, vlmEmptySymbol::blank)) Redraw(table, *stock);
}

void FreeParking(vlmTable& table) {
    FreeAces(table);
}

void Gaps(vlmTable& table) {
    FreeAces(table);
    const auto all = table.PilesOf(vlmPileType::tableau);
    for (std::size_t i = 0; i < all.size(); ++i) {
        vlmPile& space = *all[i];
        if (space.Count() > 0 || space.base == vlmRank::two) continue;
        const vlmCard* left = i > 0 ? all[i - 1]->Bottom() : nullptr;
        if (left && left->HasRank() && !left->IsKing()) {
            space.base = left->Rank() + 1;
            // Suit selectors count the suits the other way round: 3 spades .. 6 clubs.
            space.suitRestriction = vlmSuitSelector::clubs + 1 - left->Suit();
        } else {
            space.base = vlmRank::none;
        }
    }
}

void Golf(vlmTable& table) {
    WasteUpOrDown(table, vlmSequence::none);
}

void GrandDuchess(vlmTable& table) {
    const vlmPile* stock = table.First(vlmPileType::stock);
    if (!stock) return;
    SetQuickAction(table, vlmPileType::stock,
                   stock->CanRedeal() ? vlmAction::dealStockToTableauReserve
                                      : vlmAction::dealStockToTableau);
    const std::int32_t wanted = stock->Count() == 0 ? vlmFacePattern::up : vlmFacePattern::down;
    for (vlmPile* reserve : table.PilesOf(vlmPileType::reserve)) {
        if (reserve->faceRule == wanted) continue;
        reserve->faceRule = wanted;
        for (std::int32_t i = 0; i < reserve->Count(); ++i)
            reserve->At(i)->faceDown = wanted == vlmFacePattern::down;
        if (reserve->Count() > 0) Redraw(table, *reserve);
    }
}

void GreatWheel(vlmTable& table) {
    const bool dealing = vlmHoldsCards(table.First(vlmPileType::stock));
    for (vlmPile* pile : table.PilesOf(vlmPileType::tableau)) {
        if (dealing) {
            pile->buildSeq = vlmSequence::none;
        } else {
            pile->buildSeq = vlmSequence::down;
            pile->buildPattern = vlmPattern::inSuit;
        }
    }
}

void Harp(vlmTable& table) {
    for (vlmPile* pile : table.PilesOf(vlmPileType::tableau)) {
        if (pile->Count() == 0) continue;
        pile->moveMax = 1;
        MarkBlocked(*pile);
        for (std::int32_t i = 0; i < pile->Count(); ++i) {
            vlmCard* card = pile->At(i);
            if (card->faceDown) continue;
            if (card->IsKing()) {
                // A run headed by a King moves as a whole.
                pile->moveMax = 0;
                card->blocked = false;
            }
            break;
        }
    }
}

void IndianPatience(vlmTable& table) {
    const bool dealing = vlmHoldsCards(table.First(vlmPileType::stock));
    for (vlmPile* pile : table.PilesOf(vlmPileType::tableau)) {
        if (dealing && pile->Count() == 1) {
            pile->buildSeq = vlmSequence::none;
            pile->sourceSet = OnlyType(vlmPileType::foundation);
        } else {
            pile->buildSeq = vlmSequence::down;
            pile->sourceSet = vlmPileTypeSet{};
        }
    }
}

void KleineNapoleon(vlmTable& table) {
    std::int32_t sequence = vlmSequence::upOrDown;
    for (const vlmPile* pile : table.PilesOf(vlmPileType::foundation))
        if (pile->Count() >= 2) {
            sequence = vlmRules::IsUpInSuit(*pile) ? vlmSequence::up : vlmSequence::down;
            break;
        }
    for (vlmPile* pile : table.PilesOf(vlmPileType::foundation)) pile->buildSeq = sequence;
}

void KnittingPairs(vlmTable& table) {
    BlockQuilt(table, 6, 6);
}

void MissMilligan(vlmTable& table) {
    const vlmPile* stock = table.First(vlmPileType::stock);
    vlmPile* reserve = table.First(vlmPileType::reserve);
    if (!stock || !reserve) return;
    if (stock->Count() > 0) {
        if (reserve->SetBase(vlmRank::none, vlmEmptySymbol::nothing)) RedrawTable(table);
    } else if (reserve->Count() == 0) {
        if (reserve->SetBase(vlmRank::any, vlmEmptySymbol::blank)) Redraw(table, *reserve);
    }
}

void Moojub(vlmTable& table) {
    const auto foundations = table.PilesOf(vlmPileType::foundation);
    if (foundations.size() <= 4) return;
    const vlmPile* stock = table.First(vlmPileType::stock);
    const auto reserves = table.PilesOf(vlmPileType::reserve);
    const bool reservesEmpty = std::none_of(reserves.begin(), reserves.end(), vlmHoldsCards);
    if (stock && stock->Count() == 0 && reservesEmpty) return;

    if (foundations[0]->Count() == 0) {
        bool hidden = false;
        for (std::size_t i = 4; i < foundations.size(); ++i)
            hidden |= SetMarker(*foundations[i], vlmEmptySymbol::none);
        if (hidden) RedrawTable(table);
        return;
    }
    if (foundations[3]->Count() == 0) return;
    std::size_t next = 4;
    while (next < foundations.size() && foundations[next]->Count() > 0) ++next;
    if (next == foundations.size()) return;
    if (SetMarker(*foundations[next], vlmEmptySymbol::blank)) Redraw(table, *foundations[next]);
    const std::size_t row = next / 4;
    bool changed = false;
    for (std::size_t i = 4; i < foundations.size(); ++i) {
        if (i == next || foundations[i]->Count() > 0) continue;
        if (i / 4 == row)
            changed |= SetMarker(*foundations[i], vlmEmptySymbol::blank);
        else if (i / 4 > row)
            changed |= SetMarker(*foundations[i], vlmEmptySymbol::none);
    }
    if (changed) RedrawTable(table);
}

void Numeration(vlmTable& table) {
    // A pile whose top matches no started foundation counts by its own step
    // again: a step left from an earlier top would make the rules depend on
    // the road to the position, and a replay take another one.
    for (vlmPile* pile : table.PilesOf(vlmPileType::tableau))
        pile->moveStep = table.DefinedRules(*pile).moveStep;
    const auto foundations = table.PilesOf(vlmPileType::foundation);
    for (std::size_t i = 0; i < foundations.size() / 2; ++i) {
        const vlmPile& foundation = *foundations[i];
        if (foundation.Count() == 0) continue;
        const std::int32_t suit = foundation.Bottom()->Suit();
        for (vlmPile* pile : table.PilesOf(vlmPileType::tableau)) {
            const vlmCard* top = pile->Top();
            if (top && top->Suit() == suit) pile->moveStep = foundation.buildStep;
        }
    }
}

void Octave(vlmTable& table) {
    vlmPile* stock = table.First(vlmPileType::stock);
    const vlmPile* waste = table.First(vlmPileType::waste);
    if (!stock || !waste || stock->Count() == 0) return;
    stock->quickAction =
        stock->CanRedeal() || waste->Count() == 0 ? vlmAction::dealStockToWaste : vlmAction::none;
}

void ScorpionTowers(vlmTable& table) {
    const std::int32_t f = table.EmptySpaces(vlmPileType::reserve);
    std::int32_t kingsFirst = 0;
    for (vlmPile* pile : table.PilesOf(vlmPileType::tableau)) {
        pile->moveMax = std::max(f + 1, vlmRules::DownInSuitRunAtTop(*pile, false));
        MarkBlocked(*pile);
        if (const vlmCard* first = pile->Bottom(); first && first->IsKing()) ++kingsFirst;
    }
    // Once every King heads a pile, any card may fill a space.
    const bool kingsHome = kingsFirst >= 4 * table.Deck().Decks();
    for (vlmPile* pile : table.PilesOf(vlmPileType::tableau)) {
        const bool changed = kingsHome ? pile->SetBase(vlmRank::any, vlmEmptySymbol::blank)
                                       : pile->SetBase(vlmRank::king);
        if (changed) Redraw(table, *pile);
    }
}

void SolidSquare(vlmTable& table) {
    SquareFoundations(table);
}

void Suspenseful(vlmTable& table) {
    BlockCovered(table, 24);
}

void Terrace(vlmTable& table) {
    const std::int32_t base = CommonBase(table, vlmEmptySymbol::noMove);
    if (base < 0) return;
    vlmPile* reserve = table.First(vlmPileType::reserve);
    if (base == 0) {
        // Before the first foundation card only a foundation may be played to.
        for (vlmPile* pile : table.PilesOf(vlmPileType::tableau))
            pile->sourceSet = OnlyType(vlmPileType::foundation);
        if (reserve) reserve->sourceSet = Nothing();
        SetQuickAction(table, vlmPileType::stock, vlmAction::none);
        return;
    }
    for (vlmPile* pile : table.PilesOf(vlmPileType::tableau)) pile->sourceSet = vlmPileTypeSet{};
    if (reserve) reserve->sourceSet = OnlyType(vlmPileType::foundation);
    const vlmPile* stock = table.First(vlmPileType::stock);
    const bool spent =
        stock && !stock->CanRedeal() && vlmHoldsCards(table.First(vlmPileType::waste));
    SetQuickAction(table, vlmPileType::stock,
                   spent ? vlmAction::none : vlmAction::dealStockToWaste);
}

void TrapDoor(vlmTable& table) {
    FreeCellLimits(table);
    for (vlmPile* pile : table.PilesOf(vlmPileType::tableau)) {
        const std::int32_t run = vlmRules::DownInSuitRunAtTop(*pile, true);
        if (run >= std::min(pile->moveMax, pile->Count()) && run > pile->moveMax)
            pile->moveMax = run;
        MarkBlocked(*pile);
    }
}

void TwoCastles(vlmTable& table) {
    vlmPile* stock = table.First(vlmPileType::stock);
    if (!stock) return;
    if (stock->Count() < table.CountOf(vlmPileType::tableau)) {
        for (std::int32_t i = 0; i < stock->Count(); ++i) stock->At(i)->faceDown = false;
        stock->quickAction = vlmAction::none;
        Redraw(table, *stock);
    } else {
        stock->quickAction = vlmAction::dealStockToTableau;
    }
}

constexpr auto kUpdates = vlmRuleTable<vlmPileUpdate, vlmUpdate::kLast>({
    {vlmUpdate::none, None},
    {vlmUpdate::freecell, FreeCell},
    {vlmUpdate::seaTowers, SeaTowers},
    {vlmUpdate::pyramid, Pyramid},
    {vlmUpdate::antares, Antares},
    {vlmUpdate::britishSquare, BritishSquare},
    {vlmUpdate::crazyQuilt, CrazyQuilt},
    {vlmUpdate::darwin, Darwin},
    {vlmUpdate::doubleFives, DoubleFives},
    {vlmUpdate::dutchess, Dutchess},
    {vlmUpdate::eightByEight, EightByEight},
    {vlmUpdate::flow, Flow},
    {vlmUpdate::fortressMoat, FortressMoat},
    {vlmUpdate::freeParking, FreeParking},
    {vlmUpdate::gaps, Gaps},
    {vlmUpdate::golf, Golf},
    {vlmUpdate::grandDuchess, GrandDuchess},
    {vlmUpdate::greatWheel, GreatWheel},
    {vlmUpdate::harp, Harp},
    {vlmUpdate::indianPatience, IndianPatience},
    {vlmUpdate::kleineNapoleon, KleineNapoleon},
    {vlmUpdate::knittingPairs, KnittingPairs},
    {vlmUpdate::missMilligan, MissMilligan},
    {vlmUpdate::moojub, Moojub},
    {vlmUpdate::numeration, Numeration},
    {vlmUpdate::octave, Octave},
    {vlmUpdate::scorpionTowers, ScorpionTowers},
    {vlmUpdate::solidSquare, SolidSquare},
    {vlmUpdate::suspenseful, Suspenseful},
    {vlmUpdate::terrace, Terrace},
    {vlmUpdate::trapDoor, TrapDoor},
    {vlmUpdate::twoCastles, TwoCastles},
});
static_assert(kUpdates.complete, "every UPDATE type has exactly one rule");

} // namespace

vlmPileUpdate vlmPileUpdateFor(std::int32_t type) {
    return kUpdates.Has(type) ? kUpdates[type] : None;
}

bool vlmIsDrawnDimmed(const vlmTable& table, const vlmPile& pile) {
    if (table.Rules().update != vlmUpdate::moojub) return false;
    if (pile.PileType() != vlmPileType::foundation || pile.Count() > 0 || pile.typeIndex < 4)
        return false;
    const auto foundations = table.PilesOf(vlmPileType::foundation);
    if (foundations.size() <= 4 || foundations[3]->Count() == 0) return false;
    std::size_t next = 4;
    while (next < foundations.size() && foundations[next]->Count() > 0) ++next;
    const auto index = static_cast<std::size_t>(pile.typeIndex);
    return next < foundations.size() && index > next && index / 4 == next / 4;
}

void vlmUpdatePiles(vlmTable& table) {
    // A pile still locked after the deal joins play once it holds cards,
    // in a replay as much as in live play.
    for (vlmPile* pile : table.AllPiles()) {
        if (!pile->locked || pile->Count() == 0) continue;
        table.NotifyPile(*pile);
        pile->locked = false;
    }
    vlmPileUpdateFor(table.Rules().update)(table);
}
