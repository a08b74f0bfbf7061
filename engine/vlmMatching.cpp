// The matching games: cards are removed instead of built, two at a time
// (move kind 3) or in groups (kind 4). The pair rule of each keyword is one
// entry of a table; the clicks build a selection of up to 16 cards, and the
// same rules decide the legality of the removals when they are replayed.
#include "engine/vlmActionSupport.h"
#include "engine/vlmActions.h"
#include "engine/vlmLegality.h"
#include "engine/vlmRuleTable.h"
#include "engine/vlmSolitaireGame.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace {

using A = vlmAction::Code;

// ------------------------------------------------------------------ pair rules

// Ranks p and q of two different cards (pair), or of one card (single).
using PairRule = bool (*)(const vlmCard& a, const vlmCard& b, bool single);

// Fills the rows of codes that remove no pairs, so that looking up such a code in kPairs answers
// no instead of finding a gap. Group fifteens has it too, because its cards leave as a group move.
bool Never(const vlmCard&, const vlmCard&, bool) {
    return false;
}
std::int32_t P(const vlmCard& c) {
    return c.Rank();
}
std::int32_t Sum(const vlmCard& a, const vlmCard& b) {
    return a.Rank() + b.Rank();
}
// Distance between the ranks without regard to order, so the rules built on it give the same
// answer whichever card was clicked first.
std::int32_t Gap(const vlmCard& a, const vlmCard& b) {
    return std::abs(a.Rank() - b.Rank());
}

bool MatchRank(const vlmCard& a, const vlmCard& b, bool single) {
    return !single && P(a) == P(b);
}
// A king is worth 13 by itself and goes alone; other cards need a partner, as 6 with 7 or 12 with
// 1.
bool Match13(const vlmCard& a, const vlmCard& b, bool single) {
    return single ? a.IsKing() : Sum(a, b) == 13;
}
// As Match13, but two cards of equal rank go as well, so 8 leaves with 5 or with another 8.
bool Match13Pairs(const vlmCard& a, const vlmCard& b, bool single) {
    return single ? a.IsKing() : Sum(a, b) == 13 || P(a) == P(b);
}
bool Match14(const vlmCard& a, const vlmCard& b, bool single) {
    return !single && Sum(a, b) == 14;
}
// The highest partner is 13, so an ace cannot reach 15; the sum of 2 lets two aces go together
// instead.
bool Match15(const vlmCard& a, const vlmCard& b, bool single) {
    return !single && (Sum(a, b) == 15 || Sum(a, b) == 2);
}
// Here an ace leaves alone, where Match15 wants two of them. The other ranks run from 2 with 13 to
// 7 with 8.
bool Match15Aces(const vlmCard& a, const vlmCard& b, bool single) {
    return single ? a.IsAce() : Sum(a, b) == 15;
}
// Equal ranks count as near too: 7 goes with 6, 7 or 8, but 13 does not go with 1.
bool MatchNear(const vlmCard& a, const vlmCard& b, bool single) {
    return !single && Gap(a, b) <= 1;
}
// The gap of 12 closes the circle between 13 and 1. Equal ranks are refused, unlike in MatchNear.
bool MatchAdjacent(const vlmCard& a, const vlmCard& b, bool single) {
    return !single && (Gap(a, b) == 1 || Gap(a, b) == 12);
}
// Like MatchAdjacent without the wrap: 12 with 13 passes, 13 with 1 does not.
bool MatchConsecutive(const vlmCard& a, const vlmCard& b, bool single) {
    return !single && Gap(a, b) == 1;
}
bool MatchSuitOrRank(const vlmCard& a, const vlmCard& b, bool single) {
    return !single && (P(a) == P(b) || a.Suit() == b.Suit());
}
bool MatchRankAndColor(const vlmCard& a, const vlmCard& b, bool single) {
    return !single && P(a) == P(b) && a.Colour() == b.Colour();
}
// A ten already makes the sum and goes alone. Face cards can't be part of a sum of 10, and
// SelectForMatch turns them away before they come here.
bool Match10(const vlmCard& a, const vlmCard& b, bool single) {
    return single ? a.IsTen() : Sum(a, b) == 10;
}
// Ranks from 10 up are too high for the sum and go as equal pairs instead, two tens included. A
// lone ten stays, unlike in Match10.
bool Match10Pairs(const vlmCard& a, const vlmCard& b, bool single) {
    return !single && (Sum(a, b) == 10 || (P(a) == P(b) && P(a) >= 10));
}
// Differs from Match10Pairs in the tens only: equal pairs start at 11, so two tens are refused and
// no other card brings a ten to the sum.
bool MatchBlockTen(const vlmCard& a, const vlmCard& b, bool single) {
    return !single && (Sum(a, b) == 10 || (P(a) == P(b) && P(a) >= 11));
}
// Covers the ranks below 10 only. The cards from 10 up leave as four of one rank, which
// SelectForMatch collects through SelectGroup.
bool MatchTens(const vlmCard& a, const vlmCard& b, bool single) {
    return !single && Sum(a, b) == 10;
}
// Pairs are made of ranks 1 to 8, as 4 with 5, and a nine goes alone. Ranks from 10 up are
// collected in fours by SelectForMatch.
bool MatchNines(const vlmCard& a, const vlmCard& b, bool single) {
    return single ? P(a) == 9 : Sum(a, b) == 9;
}
// Reaches up to 10 with 1. Face cards have no partner here and are collected in threes by
// SelectForMatch.
bool MatchElevens(const vlmCard& a, const vlmCard& b, bool single) {
    return !single && Sum(a, b) == 11;
}
// The sum of 11 leaves the face cards over: jacks go in twos, and a queen goes with a king of
// another suit. Queen and king of the same suit are refused.
bool MatchExit(const vlmCard& a, const vlmCard& b, bool single) {
    if (single) return false;
    const bool queenKing = (a.IsQueen() && b.IsKing()) || (a.IsKing() && b.IsQueen());
    return Sum(a, b) == 11 || (a.IsJack() && b.IsJack()) || (queenKing && a.Suit() != b.Suit());
}
// A king is above 12 and could not be part of the sum, so it takes a queen, of whatever suit. Two
// sixes pass by the sum, and so does 11 with 1.
bool MatchDozen(const vlmCard& a, const vlmCard& b, bool single) {
    return !single &&
           (Sum(a, b) == 12 || (a.IsQueen() && b.IsKing()) || (a.IsKing() && b.IsQueen()));
}
// With 13 as the highest rank, 16 can't be reached from 1 or 2. An ace therefore takes a two, 1 +
// 2 = 3, and the sum of 16 serves the ranks from 3 with 13 up.
bool MatchSixteens(const vlmCard& a, const vlmCard& b, bool single) {
    if (single) return false;
    if (a.IsAce() || b.IsAce()) return Sum(a, b) == 3;
    return Sum(a, b) == 16;
}
// The lowest card that can reach 17 is a 4, with a 13. Ranks 1 to 3 are collected in threes by
// SelectForMatch.
bool MatchSeventeens(const vlmCard& a, const vlmCard& b, bool single) {
    return !single && Sum(a, b) == 17;
}
// Accepts the form of the move, one card given twice. The comparison with the other tableau piles
// is made in CompareSuitClick before the move is built.
bool CompareSuit(const vlmCard&, const vlmCard&, bool single) {
    return single;
}
// Covers the ace alone, which no group of eighteen may hold; the groups themselves are tested in
// IsGroupLegal.
bool GroupEighteens(const vlmCard& a, const vlmCard&, bool single) {
    return single && a.IsAce();
}
// Marriage needs the table; its pair test is made apart (MarriageLegal).
bool Marriage(const vlmCard&, const vlmCard&, bool) {
    return true;
}

// Indexed by ACTION code, with a row for each code up to kLast, so a new code needs a row here as
// well. The "or" keywords are looked up under their base, which is why callers pass the code
// through Normalised first.
constexpr auto kPairs = vlmRuleTable<PairRule, vlmAction::kLast>({
    {0, Never},
    {1, Never},
    {2, Never},
    {3, Never},
    {4, Never},
    {5, Never},
    {6, Never},
    {7, Never},
    {8, Never},
    {9, Never},
    {10, Never},
    {11, Never},
    {12, Never},
    {13, Never},
    {14, Never},
    {15, Never},
    {16, Never},
    {17, Never},
    {18, Never},
    {19, Never},
    {20, Never},
    {21, Never},
    {22, Never},
    {A::matchRank, MatchRank},
    {A::match13, Match13},
    {A::match14, Match14},
    {A::match15, Match15},
    {A::matchNear, MatchNear},
    {A::compareSuit, CompareSuit},
    {29, Never},
    {30, Never},
    {31, Never},
    {32, Never},
    {33, Never},
    {34, Never},
    {35, Never},
    {36, Never},
    {37, Never},
    {38, Never},
    {39, Never},
    {40, Never},
    {A::matchSuitOrRank, MatchSuitOrRank},
    {A::match10, Match10},
    {A::matchElevens, MatchElevens},
    {A::revealMatchRank, MatchRank},
    {45, Never},
    {46, Never},
    {47, Never},
    {48, Never},
    {49, Never},
    {A::match15Aces, Match15Aces},
    {A::matchAdjacent, MatchAdjacent},
    {52, Never},
    {A::matchExit, MatchExit},
    {54, Never},
    {55, Never},
    {56, Never},
    {57, Never},
    {58, Never},
    {A::match10Pairs, Match10Pairs},
    {A::groupFifteens, Never},
    {61, Never},
    {A::match13Pairs, Match13Pairs},
    {A::matchBlockTen, MatchBlockTen},
    {A::matchMarriage, Marriage},
    {65, Never},
    {66, Never},
    {67, Never},
    {68, Never},
    {69, Never},
    {A::groupEighteens, GroupEighteens},
    {71, Never},
    {72, Never},
    {A::matchDozen, MatchDozen},
    {A::matchNines, MatchNines},
    {A::matchTens, MatchTens},
    {A::matchSeventeens, MatchSeventeens},
    {A::matchSixteens, MatchSixteens},
    {78, Never},
    {79, Never},
    {80, Never},
    {81, Never},
    {82, Never},
    {83, Never},
    {84, Never},
    {A::matchRankAndColor, MatchRankAndColor},
    {A::matchConsecutive, MatchConsecutive},
    {87, Never},
});
static_assert(kPairs.complete, "every ACTION code has its pair rule");

// The keyword the pair test uses: the "or" keywords match as their base.
std::int32_t Normalised(std::int32_t code) {
    // IsPairLegal compares the results of this function, so cards under different keywords can
    // still pair: a pile with match13 works together with one with match13OrDealStock.
    switch (code) {
    case A::matchRankOrDealTableau:
        return A::matchRank;
    case A::match13OrDealStock:
        return A::match13;
    case A::match14OrFillSpace:
    case A::matchBackwards:
        return A::match14;
    default:
        return code;
    }
}

// The pile whose top card a card is; null when it is no pile's top card.
const vlmPile* TopPileOf(const vlmTable& table, const vlmCard* card) {
    std::int32_t at = 0;
    const vlmPile* pile = table.PileHolding(card, &at);
    // A card buried in its pile gives null just as a card in no pile does, so callers need a
    // single test for "can't be taken".
    return pile && at == pile->TopIndex() ? pile : nullptr;
}

bool Eligible(const vlmCard& card) {
    return !card.faceDown && !card.blocked;
}

// Matchmarriage: the tableau is a row up to its first empty pile; the two
// piles must lie inside it, equal or adjacent, and the piles just outside
// them show the same suit or rank.
bool MarriageLegal(const vlmTable& table, const vlmPile& a, const vlmPile& b) {
    if (a.PileType() != vlmPileType::tableau || b.PileType() != vlmPileType::tableau) return false;
    // Only the filled piles before the first gap count. Piles beyond the gap are out of play even
    // when they hold cards.
    std::int32_t row = 0;
    for (const vlmPile* pile : table.PilesOf(vlmPileType::tableau)) {
        if (pile->Count() == 0) break;
        ++row;
    }
    const std::int32_t lo = std::min(a.typeIndex, b.typeIndex),
                       hi = std::max(a.typeIndex, b.typeIndex);
    // Both outside neighbours must exist within the row. In a row of 6, indexes 0 to 5, piles 2
    // and 3 pass and are judged by piles 1 and 4; a pair touching pile 0 or pile 5 is refused.
    if (lo <= 0 || hi >= row - 1 || hi - lo > 1) return false;
    const vlmCard* left = table.PileAt(vlmPileType::tableau, lo - 1)->Top();
    const vlmCard* right = table.PileAt(vlmPileType::tableau, hi + 1)->Top();
    return left && right && (left->Suit() == right->Suit() || left->Rank() == right->Rank());
}

} // namespace

// ------------------------------------------------------------------ legality

namespace vlmRules {

// A single card is written as a pair of the same serial, a == b, and the pair rules receive that
// as their `single` flag. Both cards must be top cards of piles with the same normalised keyword,
// since that keyword picks the rule.
bool IsPairLegal(const vlmTable& table, std::int32_t a, std::int32_t b) {
    const vlmCard* first = table.CardBySerial(a);
    const vlmCard* second = table.CardBySerial(b);
    if (!first || !second) return false;
    const vlmPile* pa = TopPileOf(table, first);
    const vlmPile* pb = TopPileOf(table, second);
    if (!pa || !pb) return false;
    const std::int32_t code = Normalised(vlmActions::QuickActionOf(table, *pa));
    if (code == vlmAction::none || code != Normalised(vlmActions::QuickActionOf(table, *pb)))
        return false;
    // Has must come before the lookup below, because the code is used as an index into the table.
    if (!Eligible(*first) || !Eligible(*second) || !kPairs.Has(code)) return false;
    // Marriage depends on the neighbouring piles, which a PairRule does not see; its table entry
    // accepts everything, so this branch has to come before the lookup.
    if (code == A::matchMarriage) return MarriageLegal(table, *pa, *pb);
    return kPairs[code](*first, *second, a == b);
}

bool IsGroupLegal(const vlmTable& table, std::int32_t count, const std::int32_t* serials) {
    if (count < 1 || count > vlmMove::kMaxValues || !serials) return false;
    std::int32_t code = vlmAction::none;
    std::vector<const vlmCard*> cards;
    for (std::int32_t i = 0; i < count; ++i) {
        const vlmCard* card = table.CardBySerial(serials[i]);
        if (!card) return false;
        // The same card given twice would count twice in the sums below, so a repeated serial
        // refuses the whole group.
        if (std::find(cards.begin(), cards.end(), card) != cards.end()) return false;
        cards.push_back(card);
        if (const vlmPile* pile = TopPileOf(table, card)) {
            // Top cards must agree on one keyword, and that keyword then selects the group rule.
            // It is compared as it stands, without Normalised.
            const std::int32_t own = vlmActions::QuickActionOf(table, *pile);
            if (own == vlmAction::none || (code != vlmAction::none && own != code)) return false;
            code = own;
        }
    }
    if (code == vlmAction::none) return false;
    // Either low cards that add up to 15, as 7 + 5 + 3, or one each of 10, 11, 12 and 13. A single
    // high card switches to the second form, so 10 + 5 is refused although its sum fits.
    if (code == A::groupFifteens) {
        std::int32_t sum = 0, high = 0, highRanks = 0;
        for (const vlmCard* card : cards) {
            if (!Eligible(*card)) return false;
            if (card->Rank() >= 10) {
                ++high;
                // One bit for each rank: a repeated rank sets no new bit, so four high cards fill
                // the mask only when all four ranks are there.
                highRanks |= 1 << card->Rank();
            }
            sum += card->Rank();
        }
        if (high > 0)
            return count == 4 && high == 4 &&
                   highRanks == ((1 << 10) | (1 << 11) | (1 << 12) | (1 << 13));
        return sum == 15;
    }
    // Four cards of different ranks without an ace: one face card, which adds nothing to the sum,
    // and three others that make 18, as a king with 9, 7 and 2.
    if (code == A::groupEighteens) {
        if (count != 4) return false;
        std::int32_t faces = 0, sum = 0, ranks = 0;
        for (const vlmCard* card : cards) {
            if (!Eligible(*card) || card->IsAce() || (ranks & (1 << card->Rank()))) return false;
            ranks |= 1 << card->Rank();
            if (card->IsFaceCard())
                ++faces;
            else
                sum += card->Rank();
        }
        return faces == 1 && sum == 18;
    }
    return true;
}

} // namespace vlmRules

// ------------------------------------------------------------------ the clicks

namespace {

// Null for a click without a pile as well as on an empty pile; SelectForMatch relies on this to
// let some keywords act without a card.
vlmCard* ClickedCard(vlmSolitaireGame& game) {
    vlmPile* pile = game.ActionPile();
    return pile ? pile->Top() : nullptr;
}

// Ends a selection that can't become a removal. It returns true because the click has been dealt
// with, even though nothing moved.
bool Warn(vlmSolitaireGame& game) {
    game.Table().PlaySound(vlmSound::warning);
    game.ClearSelection();
    return true;
}

// Tests a removal and carries it out for the player; the error sound when refused.
bool Remove(vlmSolitaireGame& game, const vlmMove& move) {
    // The selection goes before the test, so a refused removal leaves nothing selected and the
    // player starts afresh.
    game.ClearSelection();
    if (!game.IsMoveLegal(move)) {
        game.Table().PlaySound(vlmSound::error);
        return true;
    }
    game.PlayAction(move);
    return true;
}

bool RemoveSelection(vlmSolitaireGame& game) {
    // A copy, not a reference: Remove empties the selection while the move made from these serials
    // is still in use.
    const std::vector<std::int32_t> cards = game.Selection();
    return Remove(game, vlmMove::Values(cards.data(), static_cast<std::int32_t>(cards.size())));
}

// The common selection: the first click picks a card, the second makes a
// pair with it (or a single card is removed at once where the rule says so).
bool SelectPair(vlmSolitaireGame& game, std::int32_t code, vlmCard& card) {
    if (!Eligible(card)) {
        game.Table().PlaySound(vlmSound::warning);
        return true;
    }
    const auto& selection = game.Selection();
    // A second click on the selected card takes it back instead of testing it as a pair with
    // itself.
    if (!selection.empty() && selection.front() == card.serial) {
        game.ClearSelection();
        if (const vlmPile* pile = game.ActionPile()) game.Table().NotifyPile(*pile);
        return true;
    }
    if (selection.empty()) game.Table().PlaySound(vlmSound::select);
    game.AddToSelection(card.serial);
    // On the first click the front of the selection is the card just added, so the test below runs
    // as the single-card test: a king under match13 leaves at once, while a 6 stays selected and
    // waits for a partner.
    const std::int32_t first = game.Selection().front();
    const vlmCard* firstCard = game.Table().CardBySerial(first);
    const std::int32_t rule = Normalised(code);
    bool pass = false;
    if (rule == A::matchMarriage) {
        const vlmPile* pa = TopPileOf(game.Table(), firstCard);
        // A lone card is kept as the first half of a marriage here, although MarriageLegal accepts
        // the same pile twice.
        pass = first != card.serial && pa && MarriageLegal(game.Table(), *pa, *game.ActionPile());
    } else {
        pass = kPairs[rule](*firstCard, card, first == card.serial);
    }
    if (pass) return Remove(game, vlmMove::Pair(first, card.serial));
    // Two cards that failed the rule are both dropped; the second does not become the start of a
    // new selection.
    if (game.Selection().size() >= 2) return Warn(game);
    return true;
}

bool IsHigh(const vlmCard& card) {
    return card.Rank() >= 10;
}

bool Has(const vlmSolitaireGame& game, std::int32_t serial) {
    const auto& s = game.Selection();
    return std::find(s.begin(), s.end(), serial) != s.end();
}

// A selection of cards of one kind that becomes a group move at `size`:
// `joins` says whether a card may join the cards selected so far.
template <class Joins>
bool SelectGroup(vlmSolitaireGame& game, vlmCard& card, std::size_t size, Joins joins) {
    if (!Eligible(card)) {
        game.Table().PlaySound(vlmSound::warning);
        return true;
    }
    // Clicking a selected card again drops the whole selection here, where SelectPair and the
    // fifteens and eighteens only take back that card.
    if (Has(game, card.serial) || !joins(card)) return Warn(game);
    if (game.Selection().empty()) game.Table().PlaySound(vlmSound::select);
    game.AddToSelection(card.serial);
    if (game.Selection().size() >= size) return RemoveSelection(game);
    return true;
}

// True for an empty selection, so the first card of a group is judged by its own rank alone.
bool SelectedRanksAll(const vlmSolitaireGame& game, bool (*test)(const vlmCard&, const vlmCard&),
                      const vlmCard& card) {
    for (std::int32_t serial : game.Selection())
        if (!test(*game.Table().CardBySerial(serial), card)) return false;
    return true;
}

bool DifferentRank(const vlmCard& a, const vlmCard& b) {
    return a.Rank() != b.Rank();
}
bool SameRank(const vlmCard& a, const vlmCard& b) {
    return a.Rank() == b.Rank();
}

// The first card decides which kind of selection is open; with nothing selected the answer is no.
bool SelectionStartedBy(const vlmSolitaireGame& game, bool (*test)(const vlmCard&)) {
    return !game.Selection().empty() && test(*game.Table().CardBySerial(game.Selection().front()));
}

bool IsFace(const vlmCard& c) {
    return c.IsFaceCard();
}
bool IsHighCard(const vlmCard& c) {
    return IsHigh(c);
}
bool IsLow3(const vlmCard& c) {
    return c.Rank() >= 1 && c.Rank() <= 3;
}

// A card goes when another tableau pile shows a higher card of its suit, with the ace as the
// highest: a 7 leaves while a queen or the ace of its suit lies on top elsewhere. Aces themselves
// stay. A click that removes nothing returns false.
bool CompareSuitClick(vlmSolitaireGame& game, vlmCard& card) {
    if (!Eligible(card) || card.IsAce()) return false;
    for (const vlmPile* pile : game.PilesOf(vlmPileType::tableau)) {
        const vlmCard* top = pile->Top();
        if (!top || top == &card || top->Suit() != card.Suit()) continue;
        if (top->IsAce() || top->Rank() > card.Rank())
            return Remove(game, vlmMove::Pair(card.serial, card.serial));
    }
    return false;
}

bool GroupFifteens(vlmSolitaireGame& game, vlmCard& card) {
    if (!Eligible(card)) {
        game.Table().PlaySound(vlmSound::warning);
        return true;
    }
    if (Has(game, card.serial)) {
        game.RemoveFromSelection(card.serial);
        return true;
    }
    std::int32_t total = card.Rank();
    bool joins = true;
    for (std::int32_t serial : game.Selection()) {
        const vlmCard& other = *game.Table().CardBySerial(serial);
        // High cards join only high cards of other ranks and low cards only low ones, matching the
        // two forms IsGroupLegal accepts.
        if (IsHigh(card))
            joins = joins && IsHigh(other) && other.Rank() != card.Rank();
        else
            joins = joins && !IsHigh(other);
        total += other.Rank();
    }
    // The limit is for low cards only, as the high ones are not summed. With 9 and 4 selected, a 3
    // makes 16 and is warned off, while a 2 makes 15 and completes the group.
    if (!IsHigh(card) && total > 15) joins = false;
    if (!joins) return Warn(game);
    game.Table().PlaySound(vlmSound::select);
    game.AddToSelection(card.serial);
    const auto& s = game.Selection();
    // The group is removed as soon as it is complete, without a further click, and by the same
    // test that decides its legality on replay.
    if (vlmRules::IsGroupLegal(game.Table(), static_cast<std::int32_t>(s.size()), s.data()))
        return RemoveSelection(game);
    return true;
}

bool GroupEighteens(vlmSolitaireGame& game, vlmCard& card) {
    if (!Eligible(card)) {
        game.Table().PlaySound(vlmSound::warning);
        return true;
    }
    if (card.IsAce()) {
        // An ace leaves alone, so it can't join a selection already begun.
        if (!game.Selection().empty()) return Warn(game);
        return Remove(game, vlmMove::Pair(card.serial, card.serial));
    }
    if (Has(game, card.serial)) {
        game.RemoveFromSelection(card.serial);
        return true;
    }
    std::int32_t faces = card.IsFaceCard() ? 1 : 0, sum = card.IsFaceCard() ? 0 : card.Rank();
    bool joins = true;
    for (std::int32_t serial : game.Selection()) {
        const vlmCard& other = *game.Table().CardBySerial(serial);
        joins = joins && other.Rank() != card.Rank();
        if (other.IsFaceCard())
            ++faces;
        else
            sum += other.Rank();
    }
    const bool fourth = game.Selection().size() == 3;
    // Refuses a card once the group can't be completed: a repeated rank, a second face card, more
    // than 18 in the others, or a fourth card with still no face card. After 9 and 7 a 2 is
    // accepted, since 18 is not over the limit, and then a king completes the group.
    if (!joins || faces > 1 || sum > 18 || (fourth && faces == 0)) return Warn(game);
    game.Table().PlaySound(vlmSound::select);
    game.AddToSelection(card.serial);
    const auto& s = game.Selection();
    if (s.size() == 4 && vlmRules::IsGroupLegal(game.Table(), 4, s.data()))
        return RemoveSelection(game);
    return true;
}

// Keeps no selection: the open cards on the table are the state. Two cards turned up by earlier
// clicks stay visible until the next click, which first settles them and then turns up its own
// card.
bool RevealMatchRank(vlmSolitaireGame& game, vlmCard& card) {
    vlmTable& table = game.Table();
    std::vector<const vlmCard*> up;
    // The clicked card is left out, so clicking one of two open cards finds only the other and
    // leaves both as they are.
    for (const vlmPile* pile : table.AllPiles())
        if (const vlmCard* top = pile->Top(); top && top != &card && !top->faceDown)
            up.push_back(top);
    if (up.size() == 2) {
        if (up[0]->Rank() == up[1]->Rank()) {
            game.ClearSelection();
            game.PlayAction(vlmMove::Pair(up[0]->serial, up[1]->serial));
        } else {
            // Both cards are turned down in one compound move, so the pair closes as a single
            // action.
            game.PlayAction(
                vlmMove::Compound({vlmMove::CardState(up[0]->serial, vlmCardStateOp::turnDown),
                                   vlmMove::CardState(up[1]->serial, vlmCardStateOp::turnDown)}));
        }
    }
    // Tested after the open pair is settled, because that step may have changed the piles. Only a
    // face-down top card is turned up.
    if (card.faceDown && TopPileOf(table, &card))
        game.PlayAction(vlmMove::CardState(card.serial, vlmCardStateOp::turnUp));
    return true;
}

bool DealTableauFromStock(vlmSolitaireGame& game) {
    bool moved = false;
    for (const vlmPile* pile : game.PilesOf(vlmPileType::tableau)) {
        // Looked up again for each pile, since every card dealt changes the stock's top and count.
        // Dealing stops when the stock runs out, even part way along the tableau.
        const vlmPile* stock = game.Table().First(vlmPileType::stock);
        if (!stock || stock->Count() == 0) break;
        const vlmMove move = vlmMove::CardMove(
            stock->Top()->serial, {vlmPileType::stock, stock->typeIndex, stock->TopIndex()},
            {vlmPileType::tableau, pile->typeIndex, pile->Count()});
        // A pile that may not take the card is passed over, and the same stock card is then tried
        // on the next one.
        if (game.IsMoveLegal(move)) {
            game.PlayAction(move);
            moved = true;
        }
    }
    return moved;
}

bool FillSpaceWithTop(vlmSolitaireGame& game) {
    const vlmPile* from = game.ActionPile();
    const auto piles = game.PilesOf(vlmPileType::tableau);
    if (!from || from->Count() == 0 || piles.empty()) return false;
    // A reference into the game, so the place to go on from is kept between clicks and successive
    // cards fill the spaces in turn.
    std::int32_t& start = game.FillSearchStart();
    for (std::size_t k = 0; k < piles.size(); ++k) {
        // Goes once round all the piles from the stored start. With 8 piles and start 6 the order
        // is 6, 7, 0 and so on to 5; a start of 8, left after filling the last pile, wraps to 0.
        // The max keeps a negative start from becoming a huge unsigned number.
        const std::size_t i = (static_cast<std::size_t>(std::max(0, start)) + k) % piles.size();
        const vlmPile* pile = piles[i];
        if (pile->Count() > 0) continue;
        const vlmMove move = vlmMove::CardMove(
            from->Top()->serial, {from->PileType(), from->typeIndex, from->TopIndex()},
            {vlmPileType::tableau, pile->typeIndex, 0});
        if (!game.IsMoveLegal(move)) continue;
        start = static_cast<std::int32_t>(i + 1);
        game.ClearSelection();
        game.PlayAction(move);
        return true;
    }
    return false;
}

} // namespace

// Works in two steps: the first switch lets a keyword do its other action, such as dealing or
// filling a space, and the second selects cards for removal. The result tells whether the click
// was used.
bool vlmActions::SelectForMatch(vlmSolitaireGame& game, std::int32_t code) {
    vlmCard* card = ClickedCard(game);
    switch (code) {
    case A::matchRankOrDealTableau:
        if (game.Selection().empty()) return DealTableauFromStock(game);
        break;
    case A::match13OrDealStock:
        // With nothing selected the click deals, unless a king lies on top, which can go alone.
        // Once a card is selected, the click tries to pair instead.
        if (game.Selection().empty() && !(card && card->IsKing()))
            return vlmActions::DealToWaste(game, 1);
        break;
    case A::match14OrFillSpace:
        if (game.SecondaryClick() && FillSpaceWithTop(game)) return true;
        break;
    case A::matchBackwards: {
        const vlmPile* stock = game.Table().First(vlmPileType::stock);
        vlmPile* reserve = game.Table().First(vlmPileType::reserve);
        const vlmPile* from = game.ActionPile();
        // Only when stock and reserve are both empty and nothing is selected does the clicked card
        // first move to the reserve. It is then selected there as the first card of a pair.
        if (stock && reserve && stock->Count() == 0 && reserve->Count() == 0 &&
            game.Selection().empty() && from && from->Count() > 0) {
            const vlmMove move = vlmMove::CardMove(
                from->Top()->serial, {from->PileType(), from->typeIndex, from->TopIndex()},
                {vlmPileType::reserve, 0, 0});
            if (game.IsMoveLegal(move)) {
                game.PlayAction(move);
                // The game has to point at the reserve and the card be read anew, because the
                // selection code below works with the pile the card now lies on.
                game.PointAt(reserve);
                card = reserve->Top();
            }
        }
        break;
    }
    default:
        break;
    }
    // Placed after the first switch so that a click on an empty pile can still deal.
    if (!card) return false;
    switch (code) {
    case A::compareSuit:
        return CompareSuitClick(game, *card);
    case A::match10:
        if (card->IsFaceCard()) return false;
        return SelectPair(game, code, *card);
    case A::matchElevens:
        // Face cards are too high for the sum of 11 and go as three of different ranks. A
        // selection begun with a face card stays on this path, so a low card clicked next is
        // warned off instead of tested as a pair.
        if (card->IsFaceCard() || SelectionStartedBy(game, IsFace))
            return SelectGroup(game, *card, 3, [&](const vlmCard& c) {
                return c.IsFaceCard() && SelectedRanksAll(game, DifferentRank, c);
            });
        return SelectPair(game, code, *card);
    case A::matchNines:
        // Four high cards of different ranks, which takes one each of 10, 11, 12 and 13.
        if (IsHigh(*card) || SelectionStartedBy(game, IsHighCard))
            return SelectGroup(game, *card, 4, [&](const vlmCard& c) {
                return IsHigh(c) && SelectedRanksAll(game, DifferentRank, c);
            });
        return SelectPair(game, code, *card);
    case A::matchTens:
        // The same cards as under matchNines, but here the four must share one rank, as four
        // queens.
        if (IsHigh(*card) || SelectionStartedBy(game, IsHighCard))
            return SelectGroup(game, *card, 4, [&](const vlmCard& c) {
                return IsHigh(c) && SelectedRanksAll(game, SameRank, c);
            });
        return SelectPair(game, code, *card);
    case A::matchSeventeens:
        // Ranks 1 to 3 can't reach 17 with any partner, so one of each leaves together.
        if (IsLow3(*card) || SelectionStartedBy(game, IsLow3))
            return SelectGroup(game, *card, 3, [&](const vlmCard& c) {
                return IsLow3(c) && SelectedRanksAll(game, DifferentRank, c);
            });
        return SelectPair(game, code, *card);
    case A::groupFifteens:
        return GroupFifteens(game, *card);
    case A::groupEighteens:
        return GroupEighteens(game, *card);
    case A::revealMatchRank:
        return RevealMatchRank(game, *card);
    default:
        return SelectPair(game, code, *card);
    }
}
