#pragma once
// Move legality: the one question "may this move be made now, and if not,
// which rule says no?", and the pile tests it is built from. The answer
// depends only on the table, whose pile settings the pile updates bring up
// to date after every change, so it holds for the position in which it was
// asked. Asking changes nothing: the tests read the table, work on no group
// of the game's, and a rule that looks at a pile under other settings
// (KLUDGE orsamerank, LEGALITY trapdoor) passes them as values.

#include "engine/vlmCardLocation.h"

#include <cstdint>
#include <string_view>

class vlmCard;
class vlmGroup;
class vlmMove;
class vlmPile;
class vlmTable;

// Which rule refused a move.
enum class vlmRefusal : std::uint8_t {
    none,       // legal
    damaged,    // the record names piles, cards or positions the table lacks
    locked,     // a pile of the move takes no part in play
    pickUp,     // the origin gives no cards, or the first card is face down or blocked
    moveLimit,  // the run is longer or shorter than the origin's MOVE limits
    sourceSet,  // the origin may not give cards to that pile
    moveRule,   // the run does not follow the origin's MOVE rule
    drop,       // the destination takes no cards there, or is full
    buildLimit, // the run is longer or shorter than the destination's BUILD limits
    targetSet,  // the destination takes no cards from that pile
    buildRule,  // the card does not follow the destination's BUILD rule or base
    legality,   // the game's LEGALITY rule refuses it
    redeal,     // no redeal left
    kind,       // the move kind's own rule refuses it
};

// The answer of a legality question.
struct vlmVerdict {
    vlmRefusal refusal = vlmRefusal::none;

    static constexpr vlmVerdict Legal() { return {}; }
    static constexpr vlmVerdict Refused(vlmRefusal why) { return {why}; }
    bool legal() const { return refusal == vlmRefusal::none; }
    explicit operator bool() const { return legal(); }
    bool operator==(const vlmVerdict&) const = default;
};

// What a refusal means, in words ("the card does not follow the
// destination's BUILD rule"; "legal" for none), and its short name
// ("buildRule") for machine-read output.
std::string_view vlmRefusalText(vlmRefusal refusal);
std::string_view vlmRefusalName(vlmRefusal refusal);

// The question itself: damaged records are refused first, then the game's
// LEGALITY exception, then the rule of the move kind.
vlmVerdict vlmCheckMove(const vlmTable& table, const vlmMove& move);

namespace vlmRules {

// ------------------------------------------------------------ card relations

// Rank relation: whether a card of `rank` may follow `reference` under a
// sequence code, step and terminus. On the way `reference` becomes the rank
// that was expected, so a run is followed card by card. Ranks wrap from King
// to Ace and back; only a terminus stops a sequence.
//
// Terminus codes above 13 behave the same with every step: 15 (aceking)
// turns the sequence up at an Ace and down at a King, and 16 to 18 never
// equal a rank, so they stop nothing.
bool FollowsRank(std::int32_t& reference, std::int32_t rank, std::int32_t sequence,
                 std::int32_t step, std::int32_t terminus);
// Suit relation; alternating carries the colour on, differing the suit.
bool FollowsSuit(std::int32_t& suit, std::int32_t& colour, const vlmCard& card,
                 std::int32_t pattern);
// Length of the down-in-suit run (step 1) that ends at the top of a pile;
// `wrap` lets a King follow an Ace.
std::int32_t DownInSuitRunAtTop(const vlmPile& pile, bool wrap);
// Whether the whole pile is an up-in-suit sequence, step 1, King to Ace wrapping.
bool IsUpInSuit(const vlmPile& pile);

// ------------------------------------------------------------ pile tests

// A MOVE or BUILD rule: how each card of a run follows the one before it.
struct SequenceRule {
    std::int32_t sequence;
    std::int32_t pattern;
    std::int32_t step;
    std::int32_t terminus;
};
SequenceRule MoveRuleOf(const vlmPile& pile);
SequenceRule BuildRuleOf(const vlmPile& pile);

// The cards from `first` to the top of a group: a run being moved, looked
// at where it lies.
struct Run {
    const vlmGroup& cards;
    std::int32_t first;

    std::int32_t Count() const;
    const vlmCard& Bottom() const;
};

// Whether the cards from `index` to the top follow the pile's MOVE rule (or
// the rule given instead).
bool FollowsMoveRule(const vlmPile& pile, std::int32_t index);
bool FollowsMoveRule(const vlmPile& pile, std::int32_t index, const SequenceRule& rule);
// Whether the pile, as it stands, takes `card` by its BUILD rule (on its top
// card) or, when empty, by its suit and base.
bool AcceptsCard(const vlmPile& pile, const vlmCard& card);
bool AcceptsCard(const vlmPile& pile, const vlmCard& card, const SequenceRule& build);

// Overrides of the destination's settings for one question.
struct DropSettings {
    bool ignoreBuildMax = false; // LEGALITY trapdoor: a suit run may be built whole
};

// Whether the run from `index` to the top may be picked up for `destination`.
vlmRefusal CanPickUp(const vlmPile& pile, std::int32_t index, const vlmCardLocation& destination);
vlmRefusal CanPickUp(const vlmPile& pile, std::int32_t index, const vlmCardLocation& destination,
                     const SequenceRule& move);
// Whether `run`, coming from `origin`, may be placed at `position`.
vlmRefusal CanDrop(const vlmPile& pile, std::int32_t position, const Run& run,
                   const vlmCardLocation& origin, const DropSettings& settings = {});
vlmRefusal CanDrop(const vlmPile& pile, std::int32_t position, const Run& run,
                   const vlmCardLocation& origin, const DropSettings& settings,
                   const SequenceRule& build);

// ------------------------------------------------------------ moves

// The rule for card moves (kind 1): the destination checks, stock to waste,
// the FORCE and KLUDGE exceptions, then the base rule.
vlmVerdict CanMoveCards(const vlmTable& table, const vlmCardLocation& origin,
                        const vlmCardLocation& destination, const DropSettings& settings = {});
// The base rule alone: pick up at the origin, drop at the destination.
vlmVerdict CanMoveCardsBase(const vlmTable& table, const vlmCardLocation& origin,
                            const vlmCardLocation& destination, const DropSettings& settings = {});
// The dispatch by move kind, without the game's LEGALITY exceptions.
vlmVerdict IsLegalByKind(const vlmTable& table, const vlmMove& move,
                         const DropSettings& settings = {});
// KLUDGE orsamerank: the base rule, or the base rule again with runs and
// builds of equal rank (same, any suit, no terminus).
vlmVerdict CanMoveOrSameRank(const vlmTable& table, const vlmCardLocation& origin,
                             const vlmCardLocation& destination, const DropSettings& settings);
// Whether a record names real things: piles that exist, indexes within
// them, serials of cards. Damaged records are refused before any rule looks
// at them.
bool IsWellFormed(const vlmTable& table, const vlmMove& move);
// KLUDGE foundationswap: two foundations holding one card each, each card
// of the other's base rank.
bool IsFoundationSwapPair(const vlmTable& table, const vlmCardLocation& origin,
                          const vlmCardLocation& destination);

// The pile actions that are recorded as moves of kind 6.
bool IsRecordablePileAction(std::int32_t code);

// The rules of the matching games: kind 3 (one or two cards) and kind 4 (a
// group of up to 16).
bool IsPairLegal(const vlmTable& table, std::int32_t a, std::int32_t b);
bool IsGroupLegal(const vlmTable& table, std::int32_t count, const std::int32_t* serials);

} // namespace vlmRules
