/*
 * Builds the English line that tells a player what a pile accepts and what may be moved from it.
 * Describe joins a build phrase and a move phrase, unless the pile carries its own hint text,
 * which then replaces the line. Both phrases are assembled from tables indexed or searched by the
 * engine's codes, so table order and code values must stay in step. Nothing here changes a pile;
 * the only state kept is in Hover, which remembers the last pile and whether it was empty so that
 * a caller can tell when the text needs renewing.
 */
#include "definitions/vlmRuleText.h"

#include "engine/vlmCodes.h"
#include "engine/vlmPile.h"
#include "engine/vlmRuleCodes.h"

#include <algorithm>
#include <cstdio>

namespace {

// The values go through C varargs, so strings must be passed as c_str(). snprintf returns the
// length it wanted, which can exceed the buffer; capping it at 255 keeps the copy inside text, and
// longer output is cut.
std::string Format(const char* format, auto... values) {
    char text[256];
    const int n = std::snprintf(text, sizeof text, format, values...);
    return n < 0 ? std::string() : std::string(text, std::min<size_t>(size_t(n), sizeof text - 1));
}

// Indexed by sequence code: the phrase for step 1, and the one for other
// steps (with the step in it where it has a "%d").
struct SequenceRow {
    const char* single;
    const char* stepped;
};
constexpr SequenceRow kSequences[] = {
    {"No building", "No building"},
    {"any card ", "any card "},
    {"up ", "up by %d "},
    {"down ", "down by %d "},
    {"by same rank ", "by same rank "},
    {"up or down ", "up or down by %d "},
    {"same rank or up ", "same rank or up by %d "},
    {"same rank or down ", "same rank or down by %d "},
};
// This catches a missing or extra row but not a swapped one, so rows must be kept in code order by
// hand. The phrases end in a space because a pattern phrase follows; "No building" is used alone.
static_assert(std::size(kSequences) == vlmSequence::kLastCode + 1);

constexpr std::string_view kPatterns[] = {"regardless of suit", "in suit", "by alternate color",
                                          "in color", "in different suit"};
static_assert(std::size(kPatterns) == vlmPattern::kLastCode + 1);

constexpr std::string_view kRankNames[] = {"Ace",  "Two",   "Three", "Four", "Five",
                                           "Six",  "Seven", "Eight", "Nine", "Ten",
                                           "Jack", "Queen", "King"};
static_assert(std::size(kRankNames) == vlmRank::kRanks);

struct MatchingRow {
    std::int32_t action;
    std::string_view phrase;
};
// Searched by action, so rows may stand in any order.
constexpr MatchingRow kMatching[] = {
    {vlmAction::matchRank, "- pair cards by rank"},
    {vlmAction::match13, "- pair ranks that add to 13, Kings singly"},
    {vlmAction::match14, "- pair ranks that add to 14"},
    {vlmAction::match15, "- pair ranks that add to 15, Aces pair"},
    {vlmAction::matchNear, "- pair ranks that match or differ by one"},
    {vlmAction::matchSuitOrRank, "- pair cards by rank or suit"},
    {vlmAction::matchElevens, "- pair ranks that add to 11"},
    {vlmAction::match15Aces, "- pair ranks that add to 15, Aces singly"},
    {vlmAction::matchAdjacent, "- pair ranks that differ by only one"},
    {vlmAction::matchExit,
     "- pair ranks that add to 11, Kings/Queens of different suits, pair Jacks"},
    {vlmAction::match10Pairs, "- pair ranks that add to 10 - Tens, Jacks, Queens, and Kings pair"},
    {vlmAction::groupFifteens, "- match 10/J/Q/K together, match other ranks that add to 15"},
    {vlmAction::match13Pairs, "- pair ranks that add to 13 or of same rank, Kings singly"},
    {vlmAction::matchBlockTen,
     "- pair ranks that add to 10 - Jacks, Queens, and Kings pair - Tens block"},
    {vlmAction::matchMarriage,
     "- remove single or adjacent cards between two cards of same rank or suit"},
    {vlmAction::groupEighteens,
     "- match one J/Q/K with 3 other ranks that add to 18; remove Aces singly"},
    {vlmAction::matchDozen, "- pair ranks that add to 12 - pair Queens with Kings"},
    {vlmAction::matchNines, "- pair ranks that add to 9, match 10/J/Q/K together"},
    {vlmAction::matchTens,
     "- pair ranks that add to 10, match 10/10/10/10, J/J/J/J, Q/Q/Q/Q, K/K/K/K"},
    {vlmAction::matchSeventeens, "- pair ranks that add to 17, match A/2/3 together"},
    {vlmAction::matchSixteens, "- pair ranks that add to 16 - pair Aces with Dueces"},
    {vlmAction::matchRankAndColor, "- pair cards by rank and color"},
    {vlmAction::matchConsecutive, "- pair consecutive ranks"},
};

// Indexed by pile type - 1; symbol piles have no class word in the line.
constexpr const char* kClassNames[] = {"Stock", "Foundation", "Tableau", "Reserve", "Waste"};

// The note on a BUILD rule whose sequence runs past the end of the ranks.
std::string_view WrapNote(const vlmPile& pile) {
    // For one-way sequences only step 1 can stop cleanly at the last rank. With step 2, an upward
    // build gets the note even when its terminus is the king.
    const bool single = pile.buildStep == 1;
    switch (pile.buildSeq) {
    case vlmSequence::up:
    case vlmSequence::upOrSame:
        if (pile.terminus == vlmRank::king && single) return {};
        return "wrapping King to Ace";
    case vlmSequence::down:
    case vlmSequence::downOrSame:
        if (pile.terminus == vlmRank::ace && single) return {};
        return "wrapping Ace to King";
    case vlmSequence::upOrDown:
        if (pile.terminus == vlmRank::aceOrKing) return {};
        return "wrapping between Ace and King";
    default:
        return {};
    }
}

// The order of tests decides which reason is shown: used-up redeals first, then the pile's own
// hint, then the base rank.
std::string EmptyBuildPhrase(const vlmPile& pile) {
    // A limit of 0 must be excluded first, or a pile with no limit and no redeals used would
    // compare equal and read "No redeals".
    if (pile.redealLimit != 0 && pile.redealLimit == pile.redealsUsed) return "No redeals";
    if (!pile.hintSpaceText.empty()) return pile.hintSpaceText;
    switch (pile.base) {
    case vlmRank::any:
        return "Any card in empty pile";
    case vlmRank::aceOrKing:
        return "Ace or King in empty pile";
    case vlmRank::dynamic:
        return "No building until foundation card selected";
    case vlmRank::none:
        return "No building in empty pile";
    default:
        break;
    }
    if (pile.suitRestriction == vlmSuitSelector::none) return "No building in empty pile";
    // Copied into a std::string because Format needs a null-terminated pointer. A base that is not
    // a rank reads "card".
    const std::string rank(vlmRank::IsRank(pile.base) ? vlmRuleText::RankName(pile.base) : "card");
    // A base of 13 with buildMin 3 gives "King (3-card sequence) in empty pile"; buildMin 13 gives
    // "King (entire suit) in empty pile", and 0 or 1 just "King in empty pile".
    if (pile.buildMin == vlmRank::kRanks) return rank + " (entire suit) in empty pile";
    if (pile.buildMin == 0 || pile.buildMin == 1) return rank + " in empty pile";
    return Format("%s (%d-card sequence) in empty pile", rank.c_str(), pile.buildMin);
}

} // namespace

namespace vlmRuleText {

std::string SequencePhrase(std::int32_t sequence, std::int32_t step, bool build) {
    if (sequence < 0 || sequence > vlmSequence::kLastCode) return {};
    // For moves, "any card" would add nothing to the rule, so only the pattern is left: any
    // sequence in suit becomes "- move card group (in suit)".
    if (sequence == vlmSequence::any && !build) return {};
    const SequenceRow& row = kSequences[sequence];
    // Step 2 turns the up row into "up by 2 ". Rows without a "%d" simply ignore the extra
    // argument.
    return step == 1 ? row.single : Format(row.stepped, step);
}

std::string_view PatternPhrase(std::int32_t pattern) {
    if (pattern < 0 || pattern > vlmPattern::kLastCode) return {};
    return kPatterns[pattern];
}

std::string_view RankName(std::int32_t rank) {
    if (!vlmRank::IsRank(rank)) return {};
    // Ranks count from 1, so rank 1 is "Ace" and rank 13 is "King". The returned view points at a
    // literal and stays valid.
    return kRankNames[rank - 1];
}

std::string_view MatchingPhrase(std::int32_t action) {
    for (const MatchingRow& row : kMatching)
        if (row.action == action) return row.phrase;
    return {};
}

// The early returns run from the strongest condition to the weakest: a lock hides everything else,
// and an empty pile is described by what may start it rather than by its sequence.
std::string BuildPhrase(const vlmPile& pile) {
    if (pile.locked) return "Locked";
    if (pile.Count() == 0) return EmptyBuildPhrase(pile);
    if (!pile.hintCardText.empty()) return pile.hintCardText;
    if (pile.Capacity() == 1) return "No building";
    const std::string sequence = SequencePhrase(pile.buildSeq, pile.buildStep, true);
    // Returned before the pattern is added, since "No building" is a complete phrase.
    if (pile.buildSeq == vlmSequence::none) return sequence;
    const std::string pattern(PatternPhrase(pile.buildPattern));
    const std::string_view wrap = WrapNote(pile);
    if (!wrap.empty()) return "Build " + sequence + pattern + ", " + std::string(wrap);
    return "Build " + sequence + pattern;
}

// Empty when the build phrase already says all there is, as for a locked or empty pile or one with
// a hint. Without a move sequence, the pile's quick action supplies the pairing rule, if it has
// one.
std::string MovePhrase(const vlmPile& pile) {
    if (pile.locked || pile.Count() == 0 || !pile.hintCardText.empty()) return {};
    if (pile.moveSeq == vlmSequence::none) return std::string(MatchingPhrase(pile.quickAction));
    // Tested before the sequence is spelled out, because a sequence rule has no meaning for one
    // card.
    if (pile.moveMax == 1) {
        const bool elevens =
            pile.moveSeq == vlmSequence::down && pile.quickAction == vlmAction::matchElevens;
        return elevens ? "- pair ranks that add to 11, move single cards only"
                       : "- move single cards only";
    }
    if (pile.moveSeq == vlmSequence::any && pile.movePattern == vlmPattern::any)
        return pile.Capacity() == 1 ? "- move any card" : "- move any group of cards";
    const std::string rule = SequencePhrase(pile.moveSeq, pile.moveStep, false) +
                             std::string(PatternPhrase(pile.movePattern));
    // A moveMax of 0 means no limit is stated. Moving down by 1 in alternate color with moveMax 4
    // reads "- move up to 4 cards (down by alternate color)"; with 0 it reads "- move card group
    // (down by alternate color)".
    if (pile.moveMax != 0) return Format("- move up to %d cards (%s)", pile.moveMax, rule.c_str());
    return "- move card group (" + rule + ")";
}

std::string Describe(const vlmPile& pile) {
    // The hints are tested here as well so that they stand alone, without the leading space, class
    // word or move phrase.
    if (pile.Count() > 0 && !pile.hintCardText.empty()) return pile.hintCardText;
    if (pile.Count() == 0 && !pile.hintSpaceText.empty()) return pile.hintSpaceText;
    const std::string build = BuildPhrase(pile);
    const std::string move = MovePhrase(pile);
    const std::int32_t type = pile.PileType();
    // The range test guards the table index; other types get the same line without a class word.
    if (type >= vlmPileType::stock && type <= vlmPileType::waste)
        return " " + std::string(kClassNames[type - 1]) + ": " + build + " " + move;
    return " " + build + " " + move;
}

// Reports a change only when the pile pointer or its emptiness differs from the last call, so
// going from five cards to four gives none, while taking the last card gives describe. A null pile
// counts as not empty and gives normal once, on leaving a pile.
Hover::Change Hover::Moved(const vlmPile* pile) {
    const bool empty = pile && pile->Count() == 0;
    if (pile == last_ && empty == lastEmpty_) return Change::none;
    last_ = pile;
    lastEmpty_ = empty;
    return pile ? Change::describe : Change::normal;
}

} // namespace vlmRuleText
