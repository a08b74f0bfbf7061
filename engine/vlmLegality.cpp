// Move legality: the dispatch by move kind, the card-move rule with its FORCE
// and KLUDGE exceptions, and the pile tests (pick up, drop, follow the MOVE
// rule, accept a card) with the rank and suit relations under them. The
// game-specific LEGALITY exceptions live in vlmLegalityTypes.cpp.
#include "engine/vlmLegality.h"

#include "engine/vlmLegalityTypes.h"
#include "engine/vlmRuleExceptions.h"
#include "engine/vlmTable.h"

#include <cstddef>
#include <cstdlib>
#include <iterator>

namespace {

bool Is(const vlmCardLocation& at, std::int32_t type) {
    return at.pileType == type;
}

} // namespace

namespace {

// The name repeats the enumerator's own spelling, while the text is a phrase to be read;
// vlmRefusalName and vlmRefusalText each hand out one of them.
struct RefusalWords {
    vlmRefusal refusal;
    std::string_view name;
    std::string_view text;
};

// The position in this table is the lookup key: WordsOf indexes it by the refusal's numeric value,
// so a new entry must go where its enumerator stands.
constexpr RefusalWords kRefusals[] = {
    {vlmRefusal::none, "none", "legal"},
    {vlmRefusal::damaged, "damaged",
     "the move names piles, cards or places the table does not have"},
    {vlmRefusal::locked, "locked", "the pile takes no part in play"},
    {vlmRefusal::pickUp, "pickUp", "these cards may not be picked up"},
    {vlmRefusal::moveLimit, "moveLimit", "the origin's MOVE limits do not allow that many cards"},
    {vlmRefusal::sourceSet, "sourceSet", "the origin may not give cards to that pile"},
    {vlmRefusal::moveRule, "moveRule", "the cards do not follow the origin's MOVE rule"},
    {vlmRefusal::drop, "drop", "the destination takes no cards there"},
    {vlmRefusal::buildLimit, "buildLimit",
     "the destination's BUILD limits do not allow that many cards"},
    {vlmRefusal::targetSet, "targetSet", "the destination takes no cards from that pile"},
    {vlmRefusal::buildRule, "buildRule", "the card does not follow the destination's BUILD rule"},
    {vlmRefusal::legality, "legality", "the game's LEGALITY rule refuses it"},
    {vlmRefusal::redeal, "redeal", "no redeal is left"},
    {vlmRefusal::kind, "kind", "the rules of this kind of move refuse it"},
};

// Checked at compile time. Each entry must sit at the index equal to its refusal's number, and
// kind must be the last one, so a refusal inserted before kind without its words stops the build.
constexpr bool InOrder() {
    for (std::size_t i = 0; i < std::size(kRefusals); ++i)
        if (static_cast<std::size_t>(kRefusals[i].refusal) != i) return false;
    return static_cast<std::size_t>(vlmRefusal::kind) + 1 == std::size(kRefusals);
}
static_assert(InOrder(), "one entry per refusal, in order");

// A value outside the table gets the words of kind. The cast to an unsigned type turns a negative
// value into a huge index, so the one comparison covers both ends.
const RefusalWords& WordsOf(vlmRefusal refusal) {
    const auto i = static_cast<std::size_t>(refusal);
    return i < std::size(kRefusals) ? kRefusals[i]
                                    : kRefusals[static_cast<std::size_t>(vlmRefusal::kind)];
}

} // namespace

std::string_view vlmRefusalText(vlmRefusal refusal) {
    return WordsOf(refusal).text;
}

std::string_view vlmRefusalName(vlmRefusal refusal) {
    return WordsOf(refusal).name;
}

namespace vlmRules {

// ------------------------------------------------------------------ card relations

bool FollowsRank(std::int32_t& reference, std::int32_t rank, std::int32_t sequence,
                 std::int32_t step, std::int32_t terminus) {
    // The terminus closes a sequence: once the reference card has that rank nothing follows it,
    // not even under sequence any. In the directed cases the reference is moved on to the expected
    // rank, which lets FollowsAsRun call this card after card.
    if (reference == terminus) return false;
    // With aceOrKing the two end ranks choose their own direction, an ace upwards and a king
    // downwards, whatever sequence was passed in. Other ranks keep the sequence of the rule.
    if (terminus == vlmRank::aceOrKing) {
        if (reference == vlmRank::ace)
            sequence = vlmSequence::up;
        else if (reference == vlmRank::king)
            sequence = vlmSequence::down;
    }
    // The starting rank is kept because upOrDown writes the reference twice. From a 5 with step 1
    // the first try sets it to 6; counting down from that would give 5 again instead of 4.
    const std::int32_t start = reference;
    switch (sequence) {
    case vlmSequence::any:
        return true;
    case vlmSequence::up:
        reference = vlmRank::Wrap(start, step);
        return rank == reference;
    case vlmSequence::down:
        // The step is widened before it is negated, since the smallest 32-bit value has no
        // positive counterpart in 32 bits.
        reference = vlmRank::Wrap(start, -static_cast<std::int64_t>(step));
        return rank == reference;
    case vlmSequence::same:
        return rank == reference;
    case vlmSequence::upOrDown:
        reference = vlmRank::Wrap(start, step);
        if (rank == reference) return true;
        reference = vlmRank::Wrap(start, -static_cast<std::int64_t>(step));
        return rank == reference;
    case vlmSequence::upOrSame:
        // The same rank is tried before the reference is overwritten. If it matches, the reference
        // stays where it is, and the next card of the run may again be equal or one step on.
        if (rank == reference) return true;
        reference = vlmRank::Wrap(start, step);
        return rank == reference;
    case vlmSequence::downOrSame:
        if (rank == reference) return true;
        reference = vlmRank::Wrap(start, -static_cast<std::int64_t>(step));
        return rank == reference;
    default:
        return false; // none, and codes no definition can mean
    }
}

// suit and colour are updated for alternating and differing, so each card is compared with its
// neighbour and not with the first of the run. Red, black, red passes as alternating: the black
// card sets colour to black, and the last red one differs from that. For the other patterns the
// starting values hold for the whole run.
bool FollowsSuit(std::int32_t& suit, std::int32_t& colour, const vlmCard& card,
                 std::int32_t pattern) {
    switch (pattern) {
    case vlmPattern::any:
        return true;
    case vlmPattern::inSuit:
        return card.Suit() == suit;
    case vlmPattern::alternating:
        if (card.Colour() == colour) return false;
        colour = card.Colour();
        return true;
    case vlmPattern::inColour:
        return card.Colour() == colour;
    case vlmPattern::differing:
        if (card.Suit() == suit) return false;
        suit = card.Suit();
        return true;
    default:
        return false;
    }
}

// Counts the cards at the top of the pile that run down in suit by ones, walking from the top
// towards the bottom. With 9, 7, 6, 5 of one suit, the 5 on top, the pairs 6-5 and 7-6 follow and
// 9-7 does not, so the result is 3. An empty pile gives 0, and the top card itself counts as 1
// without being examined.
std::int32_t DownInSuitRunAtTop(const vlmPile& pile, bool wrap) {
    const std::int32_t top = pile.TopIndex();
    if (top < 0) return 0;
    std::int32_t length = 1;
    for (std::int32_t i = top; i > 0; --i) {
        const vlmCard& upper = *pile.At(i);
        const vlmCard& lower = *pile.At(i - 1);
        if (lower.faceDown || lower.Suit() != upper.Suit() || !lower.HasRank()) break;
        // With wrap the comparison goes through vlmRank::Wrap, so the run may continue round the
        // end of the ranks; without it the lower card must be exactly one higher.
        const bool follows = wrap ? vlmRank::Wrap(lower.Rank(), -1) == upper.Rank()
                                  : lower.Rank() == upper.Rank() + 1;
        if (!follows) break;
        ++length;
    }
    return length;
}

// Compares each card with the one beneath it, with ranks wrapping. An empty pile or a single card
// passes because there is no pair to compare, so a caller that needs cards must test the count
// itself.
bool IsUpInSuit(const vlmPile& pile) {
    for (std::int32_t i = 1; i < pile.Count(); ++i) {
        const vlmCard& lower = *pile.At(i - 1);
        const vlmCard& upper = *pile.At(i);
        if (lower.Suit() != upper.Suit() || !upper.HasRank() ||
            vlmRank::Wrap(lower.Rank(), 1) != upper.Rank())
            return false;
    }
    return true;
}

// ------------------------------------------------------------------ pile tests

SequenceRule MoveRuleOf(const vlmPile& pile) {
    // The terminus belongs to the pile, not to one rule, so the MOVE and BUILD rules end at the
    // same rank.
    return {pile.moveSeq, pile.movePattern, pile.moveStep, pile.terminus};
}

SequenceRule BuildRuleOf(const vlmPile& pile) {
    return {pile.buildSeq, pile.buildPattern, pile.buildStep, pile.terminus};
}

// A run is the part of a group from first up to its top card. The count is zero or less when first
// lies beyond the top, which is what CanDrop tests for before it asks for the bottom card.
std::int32_t Run::Count() const {
    return cards.Count() - first;
}

const vlmCard& Run::Bottom() const {
    return *cards.At(first);
}

namespace {

// Every card after `first` must follow the one before it by a rule.
bool FollowsAsRun(const vlmGroup& cards, std::int32_t first, const SequenceRule& rule) {
    // Rank, suit and colour are working copies that FollowsRank and FollowsSuit move along the
    // run. The index must already be valid; a run of one card passes, as the loop has nothing to
    // compare.
    const vlmCard& head = *cards.At(first);
    std::int32_t rank = head.Rank();
    std::int32_t suit = head.Suit();
    std::int32_t colour = head.Colour();
    for (std::int32_t i = first + 1; i < cards.Count(); ++i) {
        const vlmCard& card = *cards.At(i);
        if (!FollowsRank(rank, card.Rank(), rule.sequence, rule.step, rule.terminus)) return false;
        if (!FollowsSuit(suit, colour, card, rule.pattern)) return false;
    }
    return true;
}

} // namespace

bool FollowsMoveRule(const vlmPile& pile, std::int32_t index) {
    return FollowsMoveRule(pile, index, MoveRuleOf(pile));
}

// The overload with an explicit rule lets a caller put another rule in place of the pile's own, as
// CanMoveOrSameRank does by way of CanPickUp.
bool FollowsMoveRule(const vlmPile& pile, std::int32_t index, const SequenceRule& rule) {
    if (index < 0 || index >= pile.Count()) return false;
    // A face-down card anywhere in the run refuses it before the rule is looked at, so even a pile
    // that lets any cards move cannot give one away.
    for (std::int32_t i = index; i < pile.Count(); ++i)
        if (pile.At(i)->faceDown) return false;
    // This has to come before the single-card test below, otherwise a pile with the sequence none
    // would still give up its top card.
    if (rule.sequence == vlmSequence::none) return false;
    if (index == pile.TopIndex()) return true;
    // Settled here without going card by card, so the terminus does not limit such a pile;
    // FollowsRank would stop after a card of that rank.
    if (rule.sequence == vlmSequence::any && rule.pattern == vlmPattern::any) return true;
    return FollowsAsRun(pile, index, rule);
}

bool AcceptsCard(const vlmPile& pile, const vlmCard& card) {
    return AcceptsCard(pile, card, BuildRuleOf(pile));
}

bool AcceptsCard(const vlmPile& pile, const vlmCard& card, const SequenceRule& build) {
    if (const vlmCard* top = pile.Top()) {
        // none is ruled out before FollowsRank is called, because there a terminus of aceOrKing
        // replaces the sequence when the top card is an ace or a king, and the pile would then
        // accept a card.
        if (build.sequence == vlmSequence::none) return false;
        if (build.sequence == vlmSequence::any && build.pattern == vlmPattern::any) return true;
        // FollowsRank and FollowsSuit write to their arguments, so they get copies of the top
        // card's values.
        std::int32_t rank = top->Rank();
        std::int32_t suit = top->Suit();
        std::int32_t colour = top->Colour();
        return FollowsRank(rank, card.Rank(), build.sequence, build.step, build.terminus) &&
               FollowsSuit(suit, colour, card, build.pattern);
    }
    // On an empty pile the BUILD rule plays no part: the suit restriction and the base rank alone
    // decide which card may start it.
    if (!card.MatchesSuitSelector(pile.suitRestriction)) return false;
    switch (pile.base) {
    case vlmRank::any:
        return true;
    case vlmRank::aceOrKing:
        return card.IsAce() || card.IsKing();
    default:
        // Base 0 takes nothing; 16 to 18 take nothing until the pile updates
        // put a rank in their place.
        return vlmRank::IsRank(pile.base) && card.Rank() == pile.base;
    }
}

vlmRefusal CanPickUp(const vlmPile& pile, std::int32_t index, const vlmCardLocation& destination) {
    return CanPickUp(pile, index, destination, MoveRuleOf(pile));
}

vlmRefusal CanPickUp(const vlmPile& pile, std::int32_t index, const vlmCardLocation& destination,
                     const SequenceRule& move) {
    // The tests run in a fixed order and the first that fails names the refusal, so moving one
    // changes the reason a player is given. The index must be checked before the card at it is
    // read.
    if (pile.locked) return vlmRefusal::locked;
    if (!pile.canMoveFrom) return vlmRefusal::pickUp;
    if (index < 0 || index >= pile.Count()) return vlmRefusal::damaged;
    const std::int32_t run = pile.Count() - index;
    // A limit of 0 means no limit. Lifting from index 3 of a pile of 7 cards makes a run of 4,
    // which a moveMax of 3 or a moveMin of 5 refuses.
    if (pile.moveMax != 0 && run > pile.moveMax) return vlmRefusal::moveLimit;
    if (pile.moveMin != 0 && run < pile.moveMin) return vlmRefusal::moveLimit;
    const vlmCard& first = *pile.At(index);
    if (first.faceDown || first.blocked) return vlmRefusal::pickUp;
    // A symbol pile is never a destination for a run, whatever the source set contains.
    if (Is(destination, vlmPileType::symbol)) return vlmRefusal::sourceSet;
    if (!pile.sourceSet.Contains(destination.pileType, destination.pileIndex))
        return vlmRefusal::sourceSet;
    if (!FollowsMoveRule(pile, index, move)) return vlmRefusal::moveRule;
    return vlmRefusal::none;
}

vlmRefusal CanDrop(const vlmPile& pile, std::int32_t position, const Run& run,
                   const vlmCardLocation& origin, const DropSettings& settings) {
    return CanDrop(pile, position, run, origin, settings, BuildRuleOf(pile));
}

vlmRefusal CanDrop(const vlmPile& pile, std::int32_t position, const Run& run,
                   const vlmCardLocation& origin, const DropSettings& settings,
                   const SequenceRule& build) {
    if (pile.locked) return vlmRefusal::locked;
    if (!pile.canBuildOn) return vlmRefusal::drop;
    // Cards only go on top, so the position must equal the present count; on a pile of 5 cards
    // that is index 5.
    if (position != pile.Count() || !pile.CanPlaceAt(position) || pile.IsFull())
        return vlmRefusal::drop;
    const std::int32_t size = run.Count();
    if (size <= 0) return vlmRefusal::damaged;
    // ignoreBuildMax lifts the upper BUILD limit alone. The minimum and the room left in the pile
    // are still checked below.
    const std::int32_t buildMax = settings.ignoreBuildMax ? 0 : pile.buildMax;
    if (buildMax != 0 && size > buildMax) return vlmRefusal::buildLimit;
    if (pile.buildMin != 0 && size < pile.buildMin) return vlmRefusal::buildLimit;
    if (!pile.HasRoomFor(size)) return vlmRefusal::drop;
    if (Is(origin, vlmPileType::symbol)) return vlmRefusal::targetSet;
    // An empty pile is governed by its fill set and one with cards by its target set, so a pile
    // may admit different origins for its first card than for later ones.
    const vlmPileTypeSet& admits = pile.Count() > 0 ? pile.targetSet : pile.fillSet;
    if (!admits.Contains(origin.pileType, origin.pileIndex)) return vlmRefusal::targetSet;
    // When the minimum equals the capacity, the pile can only be filled by one complete run, and
    // no later build could check its order. So each card of the run must follow the BUILD rule
    // here: with both at 13, all 13 cards are compared. The sign test comes first to keep the cast
    // from turning a negative minimum into a large number.
    if (pile.buildMin > 0 && static_cast<std::uint32_t>(pile.buildMin) == pile.Capacity() &&
        !FollowsAsRun(run.cards, run.first, build))
        return vlmRefusal::buildRule;
    // Only the lowest card of the run has to fit the pile. The order of the cards above it was the
    // business of the origin's MOVE rule in CanPickUp.
    return AcceptsCard(pile, run.Bottom(), build) ? vlmRefusal::none : vlmRefusal::buildRule;
}

// ------------------------------------------------------------------ card moves

namespace {

vlmVerdict Verdict(vlmRefusal refusal) {
    return vlmVerdict::Refused(refusal);
}

} // namespace

// Tries the ordinary rules first and, if they refuse, tries again with runs of one rank. Three
// sevens that may not move under a descending MOVE rule can then go as a run, onto an eight by the
// ordinary BUILD rule or onto another seven by the same-rank one.
vlmVerdict CanMoveOrSameRank(const vlmTable& table, const vlmCardLocation& origin,
                             const vlmCardLocation& destination, const DropSettings& settings) {
    const vlmVerdict base = CanMoveCardsBase(table, origin, destination, settings);
    if (base) return base;
    const vlmPile* from = table.PileAt(origin);
    const vlmPile* to = table.PileAt(destination);
    if (!from || !to || from == to) return base;
    const auto sameRank = [](const SequenceRule& rule) {
        // No terminus is set, so that a run of the closing rank can still be moved and built on.
        // The step is carried along but has no effect under the sequence same.
        return SequenceRule{vlmSequence::same, vlmPattern::any, rule.step, vlmRank::none};
    };
    const SequenceRule move = sameRank(MoveRuleOf(*from));
    // From here on the run itself must be of one rank; a single card passes as well. Locks, limits
    // and the source set apply as before.
    if (const vlmRefusal r = CanPickUp(*from, origin.cardIndex, destination, move);
        r != vlmRefusal::none)
        return Verdict(r);
    const Run run{*from, origin.cardIndex};
    if (CanDrop(*to, destination.cardIndex, run, origin, settings) == vlmRefusal::none)
        return vlmVerdict::Legal();
    // The refusal reported is the one from this last attempt, not the one the ordinary rules gave.
    return Verdict(
        CanDrop(*to, destination.cardIndex, run, origin, settings, sameRank(BuildRuleOf(*to))));
}

// True when two different foundations hold one card each and each card has the rank the other pile
// starts from: a 9 on a pile with base 5 and a 5 on a pile with base 9. Suits are not compared.
// The counts are tested before the bottom cards are read.
bool IsFoundationSwapPair(const vlmTable& table, const vlmCardLocation& origin,
                          const vlmCardLocation& destination) {
    if (!Is(origin, vlmPileType::foundation) || !Is(destination, vlmPileType::foundation))
        return false;
    const vlmPile* a = table.PileAt(origin);
    const vlmPile* b = table.PileAt(destination);
    if (!a || !b || a == b || a->Count() != 1 || b->Count() != 1) return false;
    return a->Bottom()->Rank() == b->base && b->Bottom()->Rank() == a->base;
}

vlmVerdict CanMoveCards(const vlmTable& table, const vlmCardLocation& origin,
                        const vlmCardLocation& destination, const DropSettings& settings) {
    // Tested ahead of the exceptions below, so neither the stock-to-waste shortcut nor FORCE nor a
    // kludge can place cards on a full pile or anywhere but on top.
    const vlmPile* to = table.PileAt(destination);
    if (!to || to->IsFull() || destination.cardIndex != to->Count())
        return Verdict(vlmRefusal::drop);
    const vlmRulesSettings& rules = table.Rules();

    if (Is(origin, vlmPileType::stock) && Is(destination, vlmPileType::waste))
        return vlmVerdict::Legal();
    // FORCE can only admit a move; when it does not, the kludge and then the base rule still get
    // their say.
    if (vlmForceAllows(table, origin, destination)) return vlmVerdict::Legal();
    // A kludge without a card rule leaves this pointer null. A rule that returns no verdict passes
    // the move on to the base rule, while a verdict it does return is final, refusals included.
    if (const auto rule = vlmKludgeRecordOf(rules.kludge).cardMoveRule)
        if (const std::optional<vlmVerdict> verdict = rule(table, origin, destination, settings))
            return *verdict;
    return CanMoveCardsBase(table, origin, destination, settings);
}

// The plain rule without FORCE or KLUDGE: the origin is asked first, then the destination, so when
// both would refuse, the origin's reason is reported.
vlmVerdict CanMoveCardsBase(const vlmTable& table, const vlmCardLocation& origin,
                            const vlmCardLocation& destination, const DropSettings& settings) {
    if (origin.SamePile(destination)) return Verdict(vlmRefusal::damaged);
    const vlmPile* from = table.PileAt(origin);
    const vlmPile* to = table.PileAt(destination);
    if (!from || !to) return Verdict(vlmRefusal::damaged);
    if (const vlmRefusal r = CanPickUp(*from, origin.cardIndex, destination); r != vlmRefusal::none)
        return Verdict(r);
    return Verdict(
        CanDrop(*to, destination.cardIndex, Run{*from, origin.cardIndex}, origin, settings));
}

// ------------------------------------------------------------------ the dispatch

bool IsRecordablePileAction(std::int32_t code) {
    // Codes 1-7, 10-12, 14-20, 22, 29-40, 45-49, 52, 54-58, 61, 66-69, 72,
    // 79, 81-84; refreshstock is a kind 2 move, dealstocktowaste a card move
    // and the matching codes pair or group moves.
    struct Range {
        // Both ends belong to the range, so a single code is written with the same number twice.
        std::int32_t low, high;
    };
    static constexpr Range kRanges[] = {{1, 7},   {10, 12}, {14, 20}, {22, 22}, {29, 40},
                                        {45, 49}, {52, 52}, {54, 58}, {61, 61}, {66, 69},
                                        {72, 72}, {79, 79}, {81, 84}};
    for (const auto& [low, high] : kRanges)
        if (code >= low && code <= high) return true;
    return false;
}

// Checks only that the move names things that exist, not that the rules allow it. vlmCheckMove
// calls it first, so the later steps can rely on the piles, indexes and serials of a move that
// passes.
bool IsWellFormed(const vlmTable& table, const vlmMove& move) {
    const vlmDeck& deck = table.Deck();
    switch (move.kind) {
    case vlmMoveKind::cardMove: {
        const vlmPile* from = table.PileAt(move.from);
        const vlmPile* to = table.PileAt(move.to);
        if (!from || !to || from == to || from->locked || to->locked) return false;
        if (move.from.cardIndex < 0 || move.from.cardIndex >= from->Count()) return false;
        // An index equal to the count is the free place above the top card. Lower positions pass
        // here as well and are refused later by CanMoveCards.
        if (move.to.cardIndex < 0 || move.to.cardIndex > to->Count()) return false;
        // The serial names the lowest card moved; a record that disagrees
        // with the table is damaged, not a move.
        const vlmCard* card = deck.CardAt(move.a);
        return card && from->At(move.from.cardIndex) == card;
    }
    case vlmMoveKind::redeal:
        return table.PileAt(move.to) != nullptr;
    case vlmMoveKind::pair:
        return deck.CardAt(move.a) && deck.CardAt(move.b);
    case vlmMoveKind::valueList:
        // The number of values is bounded before the loop, which uses it to index a fixed array.
        if (move.n < 1 || move.n > vlmMove::kMaxValues) return false;
        for (std::int32_t i = 0; i < move.n; ++i)
            if (!deck.CardAt(move.values[static_cast<std::size_t>(i)])) return false;
        return true;
    case vlmMoveKind::cardState:
        return deck.CardAt(move.a) != nullptr;
    case vlmMoveKind::pileAction:
        // The action code is not judged here; IsLegalByKind checks it against the recordable
        // ranges.
        return true;
    case vlmMoveKind::compound:
        return !move.Subs().empty();
    default:
        return false;
    }
}

namespace {

vlmVerdict Kind(bool legal) {
    return legal ? vlmVerdict::Legal() : Verdict(vlmRefusal::kind);
}

} // namespace

vlmVerdict IsLegalByKind(const vlmTable& table, const vlmMove& move, const DropSettings& settings) {
    switch (move.kind) {
    case vlmMoveKind::cardMove:
        return CanMoveCards(table, move.from, move.to, settings);
    case vlmMoveKind::redeal: {
        const vlmPile* to = table.PileAt(move.to);
        return to && to->CanRedeal() ? vlmVerdict::Legal() : Verdict(vlmRefusal::redeal);
    }
    case vlmMoveKind::pair:
        return Kind(IsPairLegal(table, move.a, move.b));
    case vlmMoveKind::valueList:
        // FORCE may admit a removal that the group rule would refuse, so it is asked first.
        if (vlmForceAllowsRemoval(table, move)) return vlmVerdict::Legal();
        return Kind(IsGroupLegal(table, move.n, move.values.data()));
    case vlmMoveKind::cardState: {
        const vlmCard* card = table.Deck().CardAt(move.a);
        if (!card) return Verdict(vlmRefusal::damaged);
        switch (move.b) {
        case vlmCardStateOp::turnUp:
            // Turning a card is legal only if it changes something: a face-up card cannot be
            // turned up, nor a face-down one turned down.
            return Kind(card->faceDown);
        case vlmCardStateOp::turnDown:
            return Kind(!card->faceDown);
        case vlmCardStateOp::toTop:
        case vlmCardStateOp::toBottom:
            return vlmVerdict::Legal();
        default:
            return Verdict(vlmRefusal::kind);
        }
    }
    case vlmMoveKind::pileAction:
        return Kind(IsRecordablePileAction(move.b));
    case vlmMoveKind::compound:
        // Only the first part is judged, against the table as it stands now. It goes back through
        // vlmCheckMove, so it meets the full set of checks, the LEGALITY rule included.
        return move.Subs().empty() ? Verdict(vlmRefusal::damaged)
                                   : vlmCheckMove(table, move.Subs().front());
    default:
        return Verdict(vlmRefusal::damaged);
    }
}

} // namespace vlmRules

vlmVerdict vlmCheckMove(const vlmTable& table, const vlmMove& move) {
    if (!vlmRules::IsWellFormed(table, move)) {
        // The piles are looked up again only to tell a locked pile from a damaged record, since
        // IsWellFormed answers both with false. Either lookup may fail here, hence the null tests.
        const vlmPile* from = table.PileAt(move.from);
        const vlmPile* to = table.PileAt(move.to);
        const bool locked =
            move.kind == vlmMoveKind::cardMove && from && to && (from->locked || to->locked);
        return vlmVerdict::Refused(locked ? vlmRefusal::locked : vlmRefusal::damaged);
    }
    // The LEGALITY and FORCE exceptions admit moves the base rule refuses,
    // but never a run the destination has no room for: it could not be
    // carried out. (A kludge's own move clears the destination first.)
    if (move.kind == vlmMoveKind::cardMove) {
        const vlmPile* from = table.PileAt(move.from);
        const vlmPile* to = table.PileAt(move.to);
        const vlmKludgeRecord& kludge = vlmKludgeRecordOf(table.Rules().kludge);
        // The kludge record may have no such test, so the pointer is checked before the call.
        const bool own = kludge.isOwnCardMove && kludge.isOwnCardMove(table, move);
        // The run reaches from the named card to the top: taking index 4 of a pile of 6 moves 2
        // cards, and the destination must have room for both.
        if (from && to && !own && move.from.cardIndex >= 0 && move.from.cardIndex < from->Count() &&
            !to->HasRoomFor(from->Count() - move.from.cardIndex))
            return vlmVerdict::Refused(vlmRefusal::drop);
    }
    vlmRules::DropSettings settings;
    // The LEGALITY rule is asked before the rules by kind, and a ruling of legal or illegal ends
    // the check, leaving FORCE, KLUDGE and the pile tests unasked. Only byKind goes on, with the
    // same settings object handed to IsLegalByKind and from there to CanDrop.
    switch (vlmLegalityRuleFor(table.Rules().legality)(table, move, settings)) {
    case vlmRuling::legal:
        return vlmVerdict::Legal();
    case vlmRuling::illegal:
        return vlmVerdict::Refused(vlmRefusal::legality);
    case vlmRuling::byKind:
        break;
    }
    return vlmRules::IsLegalByKind(table, move, settings);
}
