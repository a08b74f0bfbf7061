// The FORCE and KLUDGE records, one per code, each naming its code so that
// the tables are checked when compiled: every code in order, none missing.
#include "engine/vlmRuleExceptions.h"

#include "engine/vlmCardMoves.h"
#include "engine/vlmMove.h"
#include "engine/vlmTable.h"

#include <array>

namespace {

// Compares only the pile type the location carries, without looking up the pile, so it says
// nothing about whether that pile or card exists.
bool Is(const vlmCardLocation& at, std::int32_t type) {
    return at.pileType == type;
}

// One bit per pile type, so a record can name several origins in one mask (kStock | kWaste) and
// vlmForceAllows can test an origin with a single AND.
constexpr std::uint32_t kStock = vlmTypeBit(vlmPileType::stock);
constexpr std::uint32_t kWaste = vlmTypeBit(vlmPileType::waste);
constexpr std::uint32_t kReserve = vlmTypeBit(vlmPileType::reserve);
constexpr std::uint32_t kTableau = vlmTypeBit(vlmPileType::tableau);

// ------------------------------------------------------------------ FORCE: moves of their own

bool StockToTableau(const vlmTable&, const vlmCardLocation& origin,
                    const vlmCardLocation& destination) {
    return Is(origin, vlmPileType::stock) && Is(destination, vlmPileType::tableau);
}

// One way only: from reserve 0 to any other reserve. Moves back to reserve 0, or between the other
// reserves, get no exception here.
bool FirstReserveToOthers(const vlmTable&, const vlmCardLocation& origin,
                          const vlmCardLocation& destination) {
    return Is(origin, vlmPileType::reserve) && origin.pileIndex == 0 &&
           Is(destination, vlmPileType::reserve) && destination.pileIndex != 0;
}

bool ReserveToItsFoundation(const vlmTable&, const vlmCardLocation& origin,
                            const vlmCardLocation& destination) {
    // Piles are paired by index: reserve 3 may feed foundation 3 and no other.
    return Is(origin, vlmPileType::reserve) && Is(destination, vlmPileType::foundation) &&
           origin.pileIndex == destination.pileIndex;
}

// Simplex: a whole tableau pile of four cards goes to a foundation.
bool FourToFoundation(const vlmTable& table, const vlmCardLocation& origin,
                      const vlmCardLocation& destination) {
    if (!Is(origin, vlmPileType::tableau) || !Is(destination, vlmPileType::foundation))
        return false;
    // Card index 0 means the whole pile is lifted, and Count() is the size before the cards leave,
    // so this has to be asked while the four cards still lie on the tableau.
    const vlmPile* from = table.PileAt(origin);
    return from && origin.cardIndex == 0 && from->Count() == 4;
}

// Removeranksets: the tableau tops of one rank go to the waste one by one,
// each of the rank of every other top or of the card it joins there.
bool RankSetToWaste(const vlmTable& table, const vlmCardLocation& origin,
                    const vlmCardLocation& destination) {
    if (!Is(origin, vlmPileType::tableau) || !Is(destination, vlmPileType::waste) ||
        destination.pileIndex != 0)
        return false;
    const vlmPile* from = table.PileAt(origin);
    const vlmPile* waste = table.PileAt(destination);
    if (!from || !waste || !from->Top() || origin.cardIndex != from->TopIndex()) return false;
    const std::int32_t rank = from->Top()->Rank();
    // This test must come before the loop. With tops 7, 7, 7 the first 7 passes the loop, but its
    // leaving may uncover another rank or empty the pile, and the loop would then refuse the rest.
    // The 7 now on the waste lets them follow.
    if (waste->Top() && waste->Top()->Rank() == rank) return true;
    // Without a matching waste top, one empty tableau pile or one differing top is enough to
    // refuse.
    for (const vlmPile* pile : table.PilesOf(vlmPileType::tableau))
        if (!pile->Top() || pile->Top()->Rank() != rank) return false;
    return true;
}

// Foursome: the top cards of all reserves, one rank, leave together.
bool ReserveTopsOfOneRank(const vlmTable& table, const vlmMove& move) {
    if (move.kind != vlmMoveKind::valueList) return false;
    const auto reserves = table.PilesOf(vlmPileType::reserve);
    // The size must match before values[i] is read below. The empty test matters too: with no
    // reserves and n = 0 the loop would not run and the move would pass.
    if (reserves.empty() || static_cast<std::size_t>(move.n) != reserves.size()) return false;
    for (std::size_t i = 0; i < reserves.size(); ++i) {
        const vlmCard* top = reserves[i]->Top();
        // The list must name the tops in pile order, values[i] being the serial of reserve i's
        // top. Reading reserves[0]->Top() is sound because the pass for i = 0 has already returned
        // if that top is null.
        if (!top || top->serial != move.values[i] || top->Rank() != reserves[0]->Top()->Rank())
            return false;
    }
    return true;
}

using F = vlmForce::Code;

// {code, into an empty tableau pile, onto any tableau pile, onto any reserve, neighbour, own move}
constexpr vlmForceRecord kForce[] = {
    {F::none},
    {F::revealTopCard},
    {F::revealTopReserve},
    {F::revealTableauRow},
    {F::fillSpaceFromReserve, kReserve},
    {F::fillSpaceFromReserveReveal, kReserve},
    {F::fillSpaceFromStock, kStock},
    {F::fillSpaceFromStock2, kStock, kStock},
    {F::fillSpaceFromStock3, kStock, kStock},
    {F::fillSpaceFromStock4, kStock, kStock},
    {F::fillSpaceFromStockWaste, kStock | kWaste},
    {F::fillSpaceFromWaste, kWaste},
    {F::fillSpaceFromWasteStock, kStock | kWaste},
    // These fills take every card from the waste while it lasts, onto the
    // pile they began, so a replay must admit those moves as well.
    {F::fillSpaceFromWasteStock4, kStock | kWaste, kStock | kWaste},
    {F::fillSpaceFromWasteStock6, kStock | kWaste, kStock | kWaste},
    {F::fillSpaceFromStockAndReveal, kStock},
    {F::fillSpaceFromStockWasteAndReveal, kStock | kWaste},
    {F::fillReserveFromWasteStock, 0, 0, kStock | kWaste},
    {F::fillReserveFromStockWaste, 0, 0, kStock | kWaste},
    {F::fillReserveFromStock, 0, 0, kStock | kWaste},
    {F::moveTableauLeft, 0, 0, 0, 1},
    {F::moveTableauRight, 0, 0, 0, -1},
    {F::removeRankSet, 0, 0, 0, 0, RankSetToWaste},
    {F::britishConstitution, kWaste | kTableau},
    {F::clock},
    {F::fort, kStock | kWaste | kReserve},
    {F::foursome, 0, 0, 0, 0, nullptr, ReserveTopsOfOneRank},
    {F::headsAndTails, kReserve},
    {F::hiddenTreasures, 0, 0, kStock | kWaste},
    {F::indianPatience, kStock, 0, 0, 0, StockToTableau},
    {F::interment, kStock, 0, 0, 0, FirstReserveToOthers},
    {F::monaco},
    {F::octave, 0, 0, kStock},
    {F::pigtail, kStock | kReserve},
    {F::qc, kWaste},
    {F::seniorWrangler, kReserve, 0, 0, 0, ReserveToItsFoundation},
    {F::simplex, kStock | kWaste, 0, 0, 0, FourToFoundation},
    {F::suspenseful},
    {F::terrace, kStock},
    {F::tetsol, kStock | kTableau},
    {F::undercover},
    {F::undercoverEasy},
};

// Checked at compile time so that the lookups can use a code directly as an index: record i must
// carry code i, from 0 to last.
template <class Record, std::size_t N>
constexpr bool InCodeOrder(const Record (&records)[N], std::int32_t last) {
    // The loop alone would accept a table that stops early, and a lookup of the last code would
    // then read past its end.
    if (N != static_cast<std::size_t>(last) + 1) return false;
    for (std::size_t i = 0; i < N; ++i)
        if (records[i].code != static_cast<std::int32_t>(i)) return false;
    return true;
}
static_assert(InCodeOrder(kForce, vlmForce::kLast), "one FORCE record per code, in code order");

// ------------------------------------------------------------------ KLUDGE

std::optional<vlmVerdict> SwapRule(const vlmTable& table, const vlmCardLocation& origin,
                                   const vlmCardLocation& destination,
                                   const vlmRules::DropSettings&) {
    // An empty result gives no verdict rather than a refusal; only a swap pair is answered here.
    if (vlmRules::IsFoundationSwapPair(table, origin, destination)) return vlmVerdict::Legal();
    return std::nullopt;
}

bool IsSwap(const vlmTable& table, const vlmMove& move) {
    return vlmRules::IsFoundationSwapPair(table, move.from, move.to);
}

// Judges by the two pile types alone, whereas IsSwap puts the pair to the rules with the table as
// it stands.
bool WasSwap(const vlmTable&, const vlmMove& move) {
    return Is(move.from, vlmPileType::foundation) && Is(move.to, vlmPileType::foundation);
}

// Speaks only for moves between tableau piles, and gives no verdict on others.
std::optional<vlmVerdict> SameRankRule(const vlmTable& table, const vlmCardLocation& origin,
                                       const vlmCardLocation& destination,
                                       const vlmRules::DropSettings& settings) {
    if (!Is(origin, vlmPileType::tableau) || !Is(destination, vlmPileType::tableau))
        return std::nullopt;
    return vlmRules::CanMoveOrSameRank(table, origin, destination, settings);
}

// Needs a waste pile in the layout and two different tableau piles, the target holding cards.
// Ranks are not compared here.
bool IsDiscard(const vlmTable& table, const vlmMove& move) {
    if (table.CountOf(vlmPileType::waste) == 0) return false;
    if (!Is(move.from, vlmPileType::tableau) || !Is(move.to, vlmPileType::tableau)) return false;
    const vlmPile* a = table.PileAt(move.from);
    const vlmPile* b = table.PileAt(move.to);
    return a && b && a != b && b->Count() > 0;
}

// Takes the target's card index in place of its present count: an index above 0 means cards lay
// there, while 0 stands for an empty pile.
bool WasDiscard(const vlmTable& table, const vlmMove& move) {
    return table.CountOf(vlmPileType::waste) > 0 && Is(move.from, vlmPileType::tableau) &&
           Is(move.to, vlmPileType::tableau) && move.to.cardIndex > 0;
}

using K = vlmKludge::Code;

// Members are null where a code has no such step: tableauDiscard has no verdict rule, and
// orSameRank has nothing but one. Test a member before calling it.
constexpr vlmKludgeRecord kKludge[] = {
    {K::none},
    {K::merci},
    {K::draw},
    {K::foundationSwap, SwapRule, IsSwap, vlmCardMoves::SwapFoundations, WasSwap},
    {K::orSameRank, SameRankRule},
    {K::tableauDiscard, nullptr, IsDiscard, vlmCardMoves::DiscardTableau, WasDiscard},
    {K::rightQuick},
    {K::amazons, nullptr, nullptr, nullptr, nullptr, true},
};
static_assert(InCodeOrder(kKludge, vlmKludge::kLast), "one KLUDGE record per code, in code order");

// The shifting actions move a pile into the space on its left (or right);
// when several spaces lie side by side the shift carries each pile past all
// of them, so a pile may come from further away as long as every pile in
// between is empty. Accordion and marriage also close a gap of two piles
// over a pile that holds cards.
bool ClosesGap(const vlmTable& table, const vlmForceRecord& force, const vlmCardLocation& origin,
               const vlmCardLocation& destination) {
    if (force.neighbour == 0 || !Is(origin, vlmPileType::tableau)) return false;
    // Widened to 64 bits so that the subtraction cannot overflow for any pair of indexes.
    const std::int64_t gap = static_cast<std::int64_t>(origin.pileIndex) - destination.pileIndex;
    const std::int32_t legality = table.Rules().legality;
    // Tested before the direction and the piles between, so the pile that is jumped may hold
    // cards. Pile 5 may go to pile 3, but not pile 3 to pile 5 by this line.
    if ((legality == vlmLegality::accordion || legality == vlmLegality::marriage) && gap == 2)
        return true;
    // A positive neighbour wants the origin to the right of the space, a negative one to the left.
    // A gap of 0 is the same pile.
    if (gap == 0 || (gap > 0) != (force.neighbour > 0)) return false;
    const std::int64_t step = gap > 0 ? 1 : -1;
    // Walks the piles strictly between the two. From pile 5 to pile 2 it checks 3 and 4; for
    // direct neighbours it checks nothing. That the destination is empty is tested by
    // vlmForceAllows.
    for (std::int64_t i = destination.pileIndex + step; i != origin.pileIndex; i += step) {
        const vlmPile* between = table.PileAt(vlmPileType::tableau, static_cast<std::int32_t>(i));
        if (!between || between->Count() > 0) return false;
    }
    return true;
}

} // namespace

// Codes outside the table get the record of code none, so callers always have a record to read.
const vlmForceRecord& vlmForceRecordOf(std::int32_t code) {
    return code >= 0 && code <= vlmForce::kLast ? kForce[code] : kForce[0];
}

// True when the game's FORCE record admits the move by a gap closed, an origin mask or the
// record's own test, tried in that order. False means only that no exception applies.
bool vlmForceAllows(const vlmTable& table, const vlmCardLocation& origin,
                    const vlmCardLocation& destination) {
    const vlmForceRecord& force = vlmForceRecordOf(table.Rules().forceAction);
    // An origin without a valid type gets 0, which matches no mask.
    const std::uint32_t from =
        vlmPileType::IsValid(origin.pileType) ? vlmTypeBit(origin.pileType) : 0;
    if (Is(destination, vlmPileType::tableau)) {
        if (destination.cardIndex == 0) {
            if (ClosesGap(table, force, origin, destination)) return true;
            if (force.intoEmptyTableau & from) return true;
        }
        // Stands outside the empty-pile test, so this mask covers both cases: fillSpaceFromStock2
        // admits stock cards onto filled piles too, fillSpaceFromStock only into empty ones.
        if (force.ontoTableau & from) return true;
    }
    if (Is(destination, vlmPileType::reserve) && (force.ontoReserve & from)) return true;
    return force.ownMove && force.ownMove(table, origin, destination);
}

// The counterpart of vlmForceAllows for removals, which takes the whole move because the rule
// needs its list of cards. Records without a removal rule answer false.
bool vlmForceAllowsRemoval(const vlmTable& table, const vlmMove& move) {
    const vlmForceRecord& force = vlmForceRecordOf(table.Rules().forceAction);
    return force.ownRemoval && force.ownRemoval(table, move);
}

// Falls back to the record of code none, like vlmForceRecordOf, and relies on the same order
// check.
const vlmKludgeRecord& vlmKludgeRecordOf(std::int32_t code) {
    return code >= 0 && code <= vlmKludge::kLast ? kKludge[code] : kKludge[0];
}
