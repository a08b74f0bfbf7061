/*
 * Judges a table without moving any card: one function per goal code says whether the game is won,
 * one per scoring code gives the score, and two tables pick them by the codes in the rules. Both
 * sides share the counting, sequence and row helpers, and some scorings ask a goal first. Several
 * goals report full piles to an optional marker; a null marker makes the check silent. The game's
 * own methods at the end call the free functions and supply that marker.
 */
#include "engine/vlmGameEnd.h"

#include "engine/vlmRuleTable.h"
#include "engine/vlmSolitaireGame.h"
#include "engine/vlmTable.h"

#include <algorithm>
#include <array>

namespace {

using T = vlmTable;

// ------------------------------------------------------------------ counting

std::int32_t CardsOn(const T& t, std::int32_t type) {
    // A type with no piles counts 0, so a goal may ask for an empty reserve in a game that has
    // none.
    std::int32_t n = 0;
    for (const vlmPile* pile : t.PilesOf(type)) n += pile->Count();
    return n;
}

bool AllEmpty(const T& t, std::int32_t type) {
    return CardsOn(t, type) == 0;
}

// An empty pile is not full here, whatever its own IsFull answers.
bool IsFull(const vlmPile& pile) {
    return pile.Count() > 0 && pile.IsFull();
}

// Every pile of the type full; each full one is marked, so all are visited.
bool AllFull(const T& t, std::int32_t type, vlmCompletionMarker* marker) {
    // Starts true, so a table without piles of this type counts as all full.
    bool all = true;
    for (const vlmPile* pile : t.PilesOf(type)) {
        if (IsFull(*pile)) {
            if (marker) marker->MarkCompleted(*pile);
        } else {
            all = false;
        }
    }
    return all;
}

// Whatever lies on no pile counts as discarded: a set of 52 with 40 cards on piles gives 12. The
// loop relies on the pile type codes running from stock to waste.
std::int32_t Discarded(const T& t) {
    std::int32_t left = vlmCardsInSet(t);
    for (std::int32_t type = vlmPileType::stock; type <= vlmPileType::waste; ++type)
        left -= CardsOn(t, type);
    return left;
}

// One row per thirteen cards: 52 give 4 rows, 104 give 8. The minimum of 1 keeps the callers from
// dividing by zero.
std::int32_t Rows(const T& t) {
    return std::max(1, vlmCardsInSet(t) / vlmRank::kRanks);
}

std::int32_t FullSetOfOneRank(const T& t) {
    return 4 * t.TableSettings().deckCount;
}

bool AllFaceUp(const vlmPile& pile) {
    for (std::int32_t i = 0; i < pile.Count(); ++i)
        if (pile.At(i)->faceDown) return false;
    return true;
}

bool AllOneRankFaceUp(const vlmPile& pile) {
    if (pile.Count() == 0) return true;
    const std::int32_t rank = pile.At(0)->Rank();
    for (std::int32_t i = 0; i < pile.Count(); ++i)
        if (pile.At(i)->faceDown || pile.At(i)->Rank() != rank) return false;
    return true;
}

// How each card of a finished pile follows the one below it.
enum class Order { downInSuit, downAlternating, upInSuit, upAnySuit };

// `lower` is the card nearer the pile's bottom, so the down orders want an 8 on a 9. The first
// three orders compare plain rank numbers, while upAnySuit takes the next rank from Wrap.
bool Follows(const vlmCard& lower, const vlmCard& upper, Order order) {
    switch (order) {
    case Order::downInSuit:
        return upper.Suit() == lower.Suit() && upper.Rank() + 1 == lower.Rank();
    case Order::downAlternating:
        return upper.Colour() != lower.Colour() && upper.Rank() + 1 == lower.Rank();
    case Order::upInSuit:
        return upper.Suit() == lower.Suit() && upper.Rank() == lower.Rank() + 1;
    case Order::upAnySuit:
        return upper.HasRank() && upper.Rank() == vlmRank::Wrap(lower.Rank(), 1);
    }
    return false;
}

// Starts at the second card, so the bottom card's own face and rank are not tested;
// TableauFinished does that itself. Piles of no or one card pass.
bool FormsSequence(const vlmPile& pile, Order order) {
    for (std::int32_t i = 1; i < pile.Count(); ++i)
        if (pile.At(i)->faceDown || !Follows(*pile.At(i - 1), *pile.At(i), order)) return false;
    return true;
}

// Every non-empty tableau pile holds one whole suit's length in order, with
// a face-up bottom card of `bottomRank` (0: any rank).
bool TableauFinished(const T& t, Order order, std::int32_t bottomRank) {
    // Empty piles are skipped, so a fully cleared tableau passes too; the goals add their own
    // tests for other pile types.
    for (const vlmPile* pile : t.PilesOf(vlmPileType::tableau)) {
        if (pile->Count() == 0) continue;
        if (pile->Count() != vlmRank::kRanks) return false;
        const vlmCard& bottom = *pile->At(0);
        if (bottom.faceDown || (bottomRank != 0 && bottom.Rank() != bottomRank)) return false;
        if (!FormsSequence(*pile, order)) return false;
    }
    return true;
}

bool EveryTableauOneCardOf(const T& t, std::int32_t rank) {
    for (const vlmPile* pile : t.PilesOf(vlmPileType::tableau))
        if (pile->Count() != 1 || pile->At(0)->Rank() != rank) return false;
    return true;
}

// Links counted from each tableau pile's top card down over face-up cards.
std::int32_t Links(const T& t, Order order) {
    // A pair out of order is passed over, but a face-down card ends the pile. Face-up 9 and 8 of
    // spades under 4 and 3 of hearts give 2 links for downInSuit: the 3 on the 4 and the 8 on the
    // 9.
    std::int32_t links = 0;
    for (const vlmPile* pile : t.PilesOf(vlmPileType::tableau)) {
        for (std::int32_t i = pile->Count() - 1; i > 0; --i) {
            const vlmCard& upper = *pile->At(i);
            const vlmCard& lower = *pile->At(i - 1);
            if (upper.faceDown || lower.faceDown) break;
            if (Follows(lower, upper, order)) ++links;
        }
    }
    return links;
}

std::int32_t PilesFaceUpOn(const T& t, std::int32_t bottomRank) {
    std::int32_t n = 0;
    for (const vlmPile* pile : t.PilesOf(vlmPileType::tableau))
        if (pile->Count() > 0 && pile->At(0)->Rank() == bottomRank && AllFaceUp(*pile)) ++n;
    return n;
}

// Face-up cards that share their rank with another face-up card of the pile.
std::int32_t SameRankCount(const T& t, std::int32_t type) {
    // Groups count by their cards, not by pairs: 7, 7, 7, K, K, 2 gives 3 + 2 = 5. The extra slot
    // lets a rank index the array directly.
    std::int32_t n = 0;
    for (const vlmPile* pile : t.PilesOf(type)) {
        std::array<std::int32_t, vlmRank::kRanks + 1> counts{};
        for (std::int32_t i = 0; i < pile->Count(); ++i)
            if (!pile->At(i)->faceDown) ++counts[static_cast<std::size_t>(pile->At(i)->Rank())];
        for (std::int32_t c : counts)
            if (c >= 2) n += c;
    }
    return n;
}

// ------------------------------------------------------------------ gaps rows

// Leading piles of a row holding, as their first card, the ranks first,
// first + 1, ... of the suit of the row's first card.
std::int32_t RowInOrder(const T& t, std::int32_t row, std::int32_t perRow, std::int32_t firstRank) {
    // Only the first card of each pile is read. The row must exist and perRow be at least 1, since
    // the index is not checked here. A row of 2, 3, 5 of hearts counted from rank two gives 2.
    const auto piles = t.PilesOf(vlmPileType::tableau);
    const vlmPile* head = piles[static_cast<std::size_t>(row * perRow)];
    if (head->Count() == 0) return 0;
    const std::int32_t suit = head->At(0)->Suit();
    std::int32_t n = 0;
    for (std::int32_t k = 0; k < perRow; ++k) {
        const vlmPile* pile = piles[static_cast<std::size_t>(row * perRow + k)];
        if (pile->Count() == 0 || pile->At(0)->Suit() != suit ||
            pile->At(0)->Rank() != firstRank + k)
            break;
        ++n;
    }
    return n;
}

// Each row needs all but its last pile in order and that last pile empty. With 52 cards and 52
// piles a row has 52 / 4 = 13 piles: two to king take 12 and the thirteenth is the space.
bool RowsDone(const T& t, std::int32_t firstRank) {
    const std::int32_t rows = Rows(t);
    const std::int32_t perRow = t.CountOf(vlmPileType::tableau) / rows;
    if (perRow < 1) return true;
    const auto piles = t.PilesOf(vlmPileType::tableau);
    for (std::int32_t row = 0; row < rows; ++row) {
        if (piles[static_cast<std::size_t>(row * perRow)]->Count() == 0) return false;
        if (RowInOrder(t, row, perRow, firstRank) < perRow - 1) return false;
        if (piles[static_cast<std::size_t>(row * perRow + perRow - 1)]->Count() != 0) return false;
    }
    return true;
}

// Adds the leading piles of each row, so a well-placed card after the first break scores nothing.
std::int32_t RowsScore(const T& t, std::int32_t firstRank) {
    const std::int32_t rows = Rows(t);
    const std::int32_t perRow = t.CountOf(vlmPileType::tableau) / rows;
    std::int32_t n = 0;
    if (perRow < 1) return 0;
    for (std::int32_t row = 0; row < rows; ++row) n += RowInOrder(t, row, perRow, firstRank);
    return n;
}

// ------------------------------------------------------------------ the maze

// Cards in order walking the ring of tableau piles once from the first pile
// whose bottom card is a Two: Two to King of one suit, then of another ...
// `complete` tells whether every card walked was in order.
std::int32_t MazeRun(const T& t, bool& complete) {
    // Set first so that every early return reports an unfinished maze.
    complete = false;
    const auto piles = t.PilesOf(vlmPileType::tableau);
    const std::int32_t count = static_cast<std::int32_t>(piles.size());
    std::int32_t start = -1;
    for (std::int32_t i = 0; i < count && start < 0; ++i)
        if (piles[static_cast<std::size_t>(i)]->Count() > 0 &&
            piles[static_cast<std::size_t>(i)]->At(0)->Rank() == vlmRank::two)
            start = i;
    if (start < 0) return 0;
    std::int32_t inOrder = 0;
    // One bit per suit already begun; it keeps a second Two of the same suit from starting another
    // run.
    std::uint32_t suitsUsed = 0;
    const vlmCard* previous = nullptr;
    for (std::int32_t step = 0; step < count; ++step) {
        // The modulo carries the walk past the last pile back to the first: with 54 piles and
        // start 50, step 10 looks at pile 6.
        const vlmPile* pile = piles[static_cast<std::size_t>((start + step) % count)];
        // Empty piles leave `previous` alone, so a gap does not break a run.
        for (std::int32_t i = 0; i < pile->Count(); ++i) {
            const vlmCard& card = *pile->At(i);
            bool fits;
            if (!previous || previous->Rank() == vlmRank::king)
                fits = card.Rank() == vlmRank::two && (suitsUsed & (1u << card.Suit())) == 0;
            else
                fits = card.Suit() == previous->Suit() && card.Rank() == previous->Rank() + 1;
            if (!fits) return inOrder;
            if (card.Rank() == vlmRank::two) suitsUsed |= 1u << card.Suit();
            previous = &card;
            ++inOrder;
        }
    }
    // Reached only when every card fitted; the last one must also be a king, or a suit is still
    // open.
    complete = previous && previous->Rank() == vlmRank::king;
    return inOrder;
}

// ------------------------------------------------------------------ goal objects

using Goal = bool (*)(const T&, vlmCompletionMarker*);

// AllFull comes first, so full foundations are marked even while other piles still hold cards.
bool GoalFoundations(const T& t, vlmCompletionMarker* m) {
    const bool full = AllFull(t, vlmPileType::foundation, m);
    return full && AllEmpty(t, vlmPileType::stock) && AllEmpty(t, vlmPileType::tableau) &&
           AllEmpty(t, vlmPileType::reserve) && AllEmpty(t, vlmPileType::waste);
}
bool GoalDiscard(const T& t, vlmCompletionMarker*) {
    for (std::int32_t type = vlmPileType::stock; type <= vlmPileType::waste; ++type)
        if (!AllEmpty(t, type)) return false;
    return true;
}
// The layout decides: foundation piles must be filled where there are some, otherwise all cards
// must leave the piles.
bool GoalDefault(const T& t, vlmCompletionMarker* m) {
    return t.CountOf(vlmPileType::foundation) > 0 ? GoalFoundations(t, m) : GoalDiscard(t, m);
}
bool GoalWaste(const T& t, vlmCompletionMarker*) {
    return AllEmpty(t, vlmPileType::stock) && AllEmpty(t, vlmPileType::foundation) &&
           AllEmpty(t, vlmPileType::tableau) && AllEmpty(t, vlmPileType::reserve);
}
bool GoalAcesUp(const T& t, vlmCompletionMarker*) {
    return AllEmpty(t, vlmPileType::stock) && EveryTableauOneCardOf(t, vlmRank::ace);
}
bool GoalGaps(const T& t, vlmCompletionMarker*) {
    return RowsDone(t, vlmRank::two);
}
bool GoalEmpty(const T& t, vlmCompletionMarker*) {
    return AllEmpty(t, vlmPileType::tableau);
}
// The result of AllFull is not used; the call only marks foundations, and an empty stock alone
// wins.
bool GoalEmptyStock(const T& t, vlmCompletionMarker* m) {
    AllFull(t, vlmPileType::foundation, m);
    return AllEmpty(t, vlmPileType::stock);
}
bool GoalEmptyStockWaste(const T& t, vlmCompletionMarker*) {
    return AllEmpty(t, vlmPileType::stock) && AllEmpty(t, vlmPileType::waste);
}
bool GoalDownInSuit(const T& t, vlmCompletionMarker*) {
    return AllEmpty(t, vlmPileType::stock) && AllEmpty(t, vlmPileType::reserve) &&
           TableauFinished(t, Order::downInSuit, vlmRank::king);
}
bool GoalDownAlternating(const T& t, vlmCompletionMarker*) {
    return AllEmpty(t, vlmPileType::stock) &&
           TableauFinished(t, Order::downAlternating, vlmRank::king);
}
// Piles may be empty; the others need the complete rank, 4 cards with one deck or 8 with two.
bool GoalSameRank(const T& t, vlmCompletionMarker*) {
    for (const vlmPile* pile : t.PilesOf(vlmPileType::tableau))
        if (pile->Count() != 0 &&
            (pile->Count() != FullSetOfOneRank(t) || !AllOneRankFaceUp(*pile)))
            return false;
    return true;
}
// Piles whose base is not a rank are ignored, and empty ones pass.
bool GoalSorted(const T& t, vlmCompletionMarker*) {
    for (const vlmPile* pile : t.PilesOf(vlmPileType::tableau)) {
        if (!vlmRank::IsRank(pile->base)) continue;
        for (std::int32_t i = 0; i < pile->Count(); ++i)
            if (pile->At(i)->faceDown || pile->At(i)->Rank() != pile->base) return false;
    }
    return true;
}
bool GoalTableau(const T& t, vlmCompletionMarker* m) {
    return AllFull(t, vlmPileType::tableau, m);
}
bool GoalUpInSuit(const T& t, vlmCompletionMarker*) {
    return AllEmpty(t, vlmPileType::stock) && AllEmpty(t, vlmPileType::reserve) &&
           TableauFinished(t, Order::upInSuit, vlmRank::ace);
}
// Foundations are marked but do not decide the goal. Passing 0 lets a sequence start at any rank.
bool GoalUpInSequence(const T& t, vlmCompletionMarker* m) {
    AllFull(t, vlmPileType::foundation, m);
    return AllEmpty(t, vlmPileType::stock) && AllEmpty(t, vlmPileType::reserve) &&
           TableauFinished(t, Order::upAnySuit, 0);
}
bool GoalPuzzle(const T& t, vlmCompletionMarker* m) {
    const bool full = AllFull(t, vlmPileType::foundation, m);
    if (!full || !AllEmpty(t, vlmPileType::tableau)) return false;
    // With two decks and four foundations, each reserve still in use must hold 4 * 2 - 4 = 4
    // face-up cards of one rank.
    const std::int32_t wanted = FullSetOfOneRank(t) - t.CountOf(vlmPileType::foundation);
    for (const vlmPile* pile : t.PilesOf(vlmPileType::reserve))
        if (pile->Count() != 0 && (pile->Count() != wanted || !AllOneRankFaceUp(*pile)))
            return false;
    return true;
}
bool GoalBlockTen(const T& t, vlmCompletionMarker*) {
    if (!AllEmpty(t, vlmPileType::stock)) return false;
    for (const vlmPile* pile : t.PilesOf(vlmPileType::tableau))
        if (pile->Count() != 0 && (pile->Count() != 1 || !pile->At(0)->IsTen())) return false;
    return true;
}
// The rank a tableau pile's empty-pile marker shows when it is a court card.
std::int32_t CourtMarker(const vlmPile& pile) {
    // The symbol code minus the offset is a rank; anything outside jack to king becomes 0, which
    // callers read as no demand on the pile.
    const std::int32_t rank = pile.emptySymbol - vlmEmptySymbol::kRankOffset;
    return rank >= vlmRank::jack && rank <= vlmRank::king ? rank : 0;
}
bool GoalKingsInTheCorners(const T& t, vlmCompletionMarker*) {
    for (const vlmPile* pile : t.PilesOf(vlmPileType::tableau)) {
        const std::int32_t rank = CourtMarker(*pile);
        if (rank != 0 && (pile->Count() == 0 || pile->Top()->Rank() != rank)) return false;
    }
    return true;
}
bool GoalKingsWay(const T& t, vlmCompletionMarker*) {
    for (const vlmPile* pile : t.PilesOf(vlmPileType::tableau))
        if (pile->Count() > 1) return false;
    return true;
}
// The first two tableau piles keep one card each and all the others must be empty.
bool GoalMarriage(const T& t, vlmCompletionMarker*) {
    if (!AllEmpty(t, vlmPileType::stock) || t.CountOf(vlmPileType::tableau) < 2) return false;
    const auto piles = t.PilesOf(vlmPileType::tableau);
    for (std::size_t i = 0; i < piles.size(); ++i)
        if (piles[i]->Count() != (i < 2 ? 1 : 0)) return false;
    return true;
}
bool GoalMaze(const T& t, vlmCompletionMarker*) {
    bool complete = false;
    MazeRun(t, complete);
    return complete;
}
// Each tableau pile needs three cards falling in alternating colours, so an empty one fails.
bool GoalOctave(const T& t, vlmCompletionMarker* m) {
    const bool full = AllFull(t, vlmPileType::foundation, m);
    if (!full) return false;
    for (const vlmPile* pile : t.PilesOf(vlmPileType::tableau))
        if (pile->Count() != 3 || !FormsSequence(*pile, Order::downAlternating)) return false;
    return true;
}
bool GoalQueens(const T& t, vlmCompletionMarker*) {
    return EveryTableauOneCardOf(t, vlmRank::queen);
}
bool GoalSpacesAndAces(const T& t, vlmCompletionMarker*) {
    return RowsDone(t, vlmRank::ace);
}
bool GoalFoundationsOnly(const T& t, vlmCompletionMarker* m) {
    return AllFull(t, vlmPileType::foundation, m);
}
// Looks at the other piles only and does not ask whether a foundation is full.
bool GoalAllFoundations(const T& t, vlmCompletionMarker*) {
    return AllEmpty(t, vlmPileType::stock) && AllEmpty(t, vlmPileType::tableau) &&
           AllEmpty(t, vlmPileType::reserve) && AllEmpty(t, vlmPileType::waste);
}

// Maps each goal code to its function; a code up to kLast without a row stops the build at the
// check below.
constexpr auto kGoals = vlmRuleTable<Goal, vlmGoal::kLast>({
    {vlmGoal::standard, GoalDefault},
    {vlmGoal::foundations, GoalFoundations},
    {vlmGoal::discard, GoalDiscard},
    {vlmGoal::waste, GoalWaste},
    {vlmGoal::acesUp, GoalAcesUp},
    {vlmGoal::gaps, GoalGaps},
    {vlmGoal::empty, GoalEmpty},
    {vlmGoal::emptyStock, GoalEmptyStock},
    {vlmGoal::emptyStockWaste, GoalEmptyStockWaste},
    {vlmGoal::downInSuit, GoalDownInSuit},
    {vlmGoal::downAlternating, GoalDownAlternating},
    {vlmGoal::sameRank, GoalSameRank},
    {vlmGoal::sorted, GoalSorted},
    {vlmGoal::tableau, GoalTableau},
    {vlmGoal::upInSuit, GoalUpInSuit},
    {vlmGoal::upInSequence, GoalUpInSequence},
    {vlmGoal::puzzle, GoalPuzzle},
    {vlmGoal::blockTen, GoalBlockTen},
    {vlmGoal::kingsInTheCorners, GoalKingsInTheCorners},
    {vlmGoal::kingsWay, GoalKingsWay},
    {vlmGoal::marriage, GoalMarriage},
    {vlmGoal::maze, GoalMaze},
    {vlmGoal::octave, GoalOctave},
    {vlmGoal::queens, GoalQueens},
    {vlmGoal::spacesAndAces, GoalSpacesAndAces},
    {vlmGoal::foundationsOnly, GoalFoundationsOnly},
    {vlmGoal::allFoundations, GoalAllFoundations},
});
static_assert(kGoals.complete, "every GOAL object has its rule");

// ------------------------------------------------------------------ scorings

using Scoring = std::int32_t (*)(const T&);

std::int32_t ScoreFoundations(const T& t) {
    return CardsOn(t, vlmPileType::foundation);
}
std::int32_t ScoreDiscard(const T& t) {
    return Discarded(t);
}
// Splits on the same condition as GoalDefault, so the standard score follows the standard goal.
std::int32_t ScoreDefault(const T& t) {
    return t.CountOf(vlmPileType::foundation) > 0 ? ScoreFoundations(t) : ScoreDiscard(t);
}
std::int32_t ScoreEmptyStock(const T& t) {
    return vlmCardsInSet(t) - CardsOn(t, vlmPileType::stock);
}
std::int32_t ScoreGaps(const T& t) {
    return RowsScore(t, vlmRank::two);
}
std::int32_t ScoreWaste(const T& t) {
    return CardsOn(t, vlmPileType::waste);
}
// Clearing the tableau scores the whole set, even with cards left in the stock; before that the
// waste is counted.
std::int32_t ScoreGolf(const T& t) {
    return AllEmpty(t, vlmPileType::tableau) ? vlmCardsInSet(t) : CardsOn(t, vlmPileType::waste);
}
std::int32_t ScoreKingTut(const T& t) {
    return AllEmpty(t, vlmPileType::tableau) ? vlmCardsInSet(t) : Discarded(t);
}
// A complete suit in order on one tableau pile is worth its 12 links, and 13 once its cards are on
// a foundation.
std::int32_t ScoreSpider(const T& t) {
    return CardsOn(t, vlmPileType::foundation) + Links(t, Order::downInSuit);
}
// Links alone give 12 for a finished suit; the face-up pile on a king adds the missing 1, so four
// finished suits reach 4 * 13 = 52.
std::int32_t ScoreDownInSuit(const T& t) {
    return Links(t, Order::downInSuit) + PilesFaceUpOn(t, vlmRank::king);
}
std::int32_t ScoreDownAlternating(const T& t) {
    return Links(t, Order::downAlternating) + PilesFaceUpOn(t, vlmRank::king);
}
std::int32_t ScoreSameRank(const T& t) {
    return SameRankCount(t, vlmPileType::tableau);
}
std::int32_t ScoreSorted(const T& t) {
    std::int32_t n = 0;
    for (const vlmPile* pile : t.PilesOf(vlmPileType::tableau)) {
        if (!vlmRank::IsRank(pile->base)) continue;
        for (std::int32_t i = 0; i < pile->Count(); ++i)
            if (!pile->At(i)->faceDown && pile->At(i)->Rank() == pile->base) ++n;
    }
    return n;
}
std::int32_t ScoreTableau(const T& t) {
    return CardsOn(t, vlmPileType::tableau);
}
std::int32_t ScoreUpInSuit(const T& t) {
    return Links(t, Order::upInSuit) + PilesFaceUpOn(t, vlmRank::ace);
}
std::int32_t ScoreForwards(const T& t) {
    return AllEmpty(t, vlmPileType::stock) ? Discarded(t) : CardsOn(t, vlmPileType::tableau);
}
std::int32_t ScorePuzzle(const T& t) {
    return CardsOn(t, vlmPileType::foundation) + SameRankCount(t, vlmPileType::reserve);
}
std::int32_t ScoreKingsInTheCorners(const T& t) {
    std::int32_t n = 0;
    for (const vlmPile* pile : t.PilesOf(vlmPileType::tableau)) {
        const std::int32_t rank = CourtMarker(*pile);
        if (rank != 0 && pile->Count() > 0 && pile->Top()->Rank() == rank) ++n;
    }
    return n;
}
// The null marker asks the goal without marking piles. Once won, 52 cards and 8 tableau piles
// score 44.
std::int32_t ScoreKingsWay(const T& t) {
    if (GoalKingsWay(t, nullptr)) return vlmCardsInSet(t) - t.CountOf(vlmPileType::tableau);
    // Multiplies the first reserve's count by the number of reserves, which equals the reserve
    // total while all hold the same number.
    const vlmPile* reserve = t.First(vlmPileType::reserve);
    return CardsOn(t, vlmPileType::waste) +
           t.CountOf(vlmPileType::reserve) * (reserve ? reserve->Count() : 0);
}
std::int32_t ScoreMarriage(const T& t) {
    return GoalMarriage(t, nullptr) ? vlmCardsInSet(t) : Discarded(t);
}
std::int32_t ScoreMaze(const T& t) {
    bool complete = false;
    return MazeRun(t, complete);
}
// A tableau pile counts only while it is a run of at most three cards from a king; a fourth or a
// misplaced card drops the whole pile's share.
std::int32_t ScoreOctave(const T& t) {
    std::int32_t n = CardsOn(t, vlmPileType::foundation);
    for (const vlmPile* pile : t.PilesOf(vlmPileType::tableau))
        if (pile->Count() > 0 && pile->Count() <= 3 && pile->At(0)->IsKing() &&
            FormsSequence(*pile, Order::downAlternating))
            n += pile->Count();
    return n;
}
std::int32_t ScoreSpacesAndAces(const T& t) {
    return RowsScore(t, vlmRank::ace);
}

// Scoring codes are looked up apart from goal codes, so the rules may pair a goal with a scoring
// of another name.
constexpr auto kScorings = vlmRuleTable<Scoring, vlmScoring::kLast>({
    {vlmScoring::standard, ScoreDefault},
    {vlmScoring::foundations, ScoreFoundations},
    {vlmScoring::discard, ScoreDiscard},
    {vlmScoring::emptyStock, ScoreEmptyStock},
    {vlmScoring::gaps, ScoreGaps},
    {vlmScoring::waste, ScoreWaste},
    {vlmScoring::golf, ScoreGolf},
    {vlmScoring::kingTut, ScoreKingTut},
    {vlmScoring::spider, ScoreSpider},
    {vlmScoring::downInSuit, ScoreDownInSuit},
    {vlmScoring::downAlternating, ScoreDownAlternating},
    {vlmScoring::sameRank, ScoreSameRank},
    {vlmScoring::sorted, ScoreSorted},
    {vlmScoring::tableau, ScoreTableau},
    {vlmScoring::upInSuit, ScoreUpInSuit},
    {vlmScoring::forwards, ScoreForwards},
    {vlmScoring::puzzle, ScorePuzzle},
    {vlmScoring::kingsInTheCorners, ScoreKingsInTheCorners},
    {vlmScoring::kingsWay, ScoreKingsWay},
    {vlmScoring::marriage, ScoreMarriage},
    {vlmScoring::maze, ScoreMaze},
    {vlmScoring::octave, ScoreOctave},
    {vlmScoring::spacesAndAces, ScoreSpacesAndAces},
});
static_assert(kScorings.complete, "every GOAL scoring has its rule");

} // namespace

// Counts the records built, 39 or 52 a deck; ranks a reduced type takes out of play are not
// subtracted.
std::int32_t vlmCardsInSet(const vlmTable& table) {
    const vlmTemplateSettings& s = table.TableSettings();
    return s.deckType.CardsPerDeck() * s.deckCount;
}

// A code without an entry falls back to the standard goal; vlmGetScore does the same for scorings.
bool vlmCheckGameEnd(const vlmTable& table, vlmCompletionMarker* marker) {
    const std::int32_t code = table.Rules().goalObject;
    return kGoals[kGoals.Has(code) ? code : vlmGoal::standard](table, marker);
}

std::int32_t vlmGetScore(const vlmTable& table) {
    const std::int32_t code = table.Rules().scoring;
    return kScorings[kScorings.Has(code) ? code : vlmScoring::standard](table);
}

// ------------------------------------------------------------------ end and score

namespace {
// Passes marks on as table notifications. It holds only a reference, so it must not outlive the
// table; CheckGameEnd keeps it on the stack for one check.
class EventMarker final : public vlmCompletionMarker {
public:
    explicit EventMarker(vlmTable& table) : table_(table) {}
    void MarkCompleted(const vlmPile& pile) override { table_.NotifyCompleted(pile); }

private:
    vlmTable& table_;
};
} // namespace

// The marker is handed over only when marking is on and no replay is running; otherwise null gives
// the same answer without notifications.
bool vlmSolitaireGame::CheckGameEnd() {
    EventMarker marker(table_);
    return vlmCheckGameEnd(table_, markCompleted_ && !table_.IsReplaying() ? &marker : nullptr);
}

std::int32_t vlmSolitaireGame::GetScore() const {
    return vlmGetScore(table_);
}
