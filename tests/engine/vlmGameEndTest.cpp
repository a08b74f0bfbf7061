// Each GOAL object and each scoring rule on a small hand-made table. Cards
// not named in a layout lie on no pile, so they count as discarded.
#include "engine/vlmGameEnd.h"

#include "TestTable.h"

#include <functional>
#include <gtest/gtest.h>
#include <vector>

namespace {

using Arrange = std::function<void(vlmTestTable&)>;

// The layout text cannot express a base rank, so this returns a step that sets it once the table
// is built. The lambda copies the pointer and not the text, so pass string literals.
Arrange Base(const char* pile, std::int32_t rank) {
    return [=](vlmTestTable& t) { t[pile].base = rank; };
}
// Sets the rank shown on empty piles, stored with an offset added. The list is copied into the
// lambda and may be a temporary.
Arrange Marker(std::vector<std::pair<const char*, std::int32_t>> marks) {
    return [=](vlmTestTable& t) {
        for (const auto& [pile, rank] : marks)
            t[pile].emptySymbol = rank + vlmEmptySymbol::kRankOffset;
    };
}

// Twelve piles read as four rows of three: a Two, the Three of its suit and a gap. The row for
// hearts is T0 to T2.
constexpr const char* kGaps =
    "T0: 2H | T1: 3H | T2: | T3: 2S | T4: 3S | T5: | T6: 2C | T7: 3C | T8: | T9: 2D | "
    "T10: 3D | T11:";
// The same ranks in the same places, but the Threes of hearts and spades have changed rows, so
// only a check of the suit can tell it from the winning layout.
constexpr const char* kGapsSwapped =
    "T0: 2H | T1: 3S | T2: | T3: 2S | T4: 3H | T5: | T6: 2C | T7: 3C | T8: | "
    "T9: 2D | T10: 3D | T11:";
// The same rows of three, starting from an Ace instead of a Two.
constexpr const char* kAces =
    "T0: AH | T1: 2H | T2: | T3: AS | T4: 2S | T5: | T6: AC | T7: 2C | T8: | T9: AD | "
    "T10: 2D | T11:";
// The sequence runs on across pile borders: KS is followed by 2H, and KH by 2S. No Aces are on the
// table, and the layout holds 24 cards.
constexpr const char* kMaze =
    "T0: KS | T1: 2H 3H 4H 5H 6H 7H 8H 9H TH JH QH KH | T2: 2S 3S 4S 5S 6S 7S 8S 9S TS JS QS";

// setup stays empty for cases that the layout text describes completely.
struct GoalCase {
    int goal;
    const char* layout;
    bool won;
    Arrange setup = nullptr;
    int decks = 1;
};

TEST(vlmGameEnd, EveryGoalObject) {
    using namespace vlmGoal;
    // Most goals appear with a winning layout and a near miss that breaks one condition. For
    // sameRank, three Fives fail because the fourth lies on no pile, and four fail when one is
    // face down. For acesUp, an empty tableau pile next to a lone Ace is not a win either.
    const GoalCase cases[] = {
        {standard, "F0/2: AH 2H | T0:", true},
        {standard, "T0: | S0:", true}, // no foundations: as discard
        {standard, "T0: 5H", false},
        {foundations, "F0/2: AH 2H | F1/1: AS | T0: | S0: | W0: | R0:", true},
        {foundations, "F0/2: AH | F1/1: AS | T0:", false}, // one short of full
        {foundations, "F0/1: AH | T0: 5C", false},
        {discard, "T0: | F0:", true},
        {discard, "F0: AH", false},
        {waste, "W0: AH 2H | T0:", true},
        {waste, "W0: AH | T0: 3C", false},
        {acesUp, "S0: | T0: AH | T1: AS", true},
        {acesUp, "T0: AH | T1: AS 2S", false},
        {acesUp, "T0: AH | T1:", false},
        {acesUp, "S0: 5C | T0: AH", false},
        {gaps, kGaps, true},
        {gaps, kGapsSwapped, false},
        {spacesAndAces, kAces, true},
        {spacesAndAces, kGaps, false},
        {empty, "T0: | T1: | S0: 5H", true},
        {empty, "T0: 5H", false},
        {emptyStock, "S0: | T0: 5H", true}, // won as soon as the stock is empty
        {emptyStock, "S0: 5H", false},
        {emptyStockWaste, "S0: | W0: | T0: 5H", true},
        {emptyStockWaste, "S0: | W0: 5H", false},
        {downInSuit, "T0: KH QH JH TH 9H 8H 7H 6H 5H 4H 3H 2H AH | T1: | S0:", true},
        {downInSuit, "T0: KH QH JH TH 9H 8H 7H 6H 5H 4H 3H 2H AS", false},
        {downInSuit, "T0: KH QH JH TH 9H 8H 7H 6H 5H 4H 3H 2H AH | R0: 5C", false},
        {downAlternating, "T0: KH QS JH TS 9H 8S 7H 6S 5H 4S 3H 2S AH", true},
        {downAlternating, "T0: KH QH JH TS 9H 8S 7H 6S 5H 4S 3H 2S AH", false},
        {sameRank, "T0: 5H 5S 5C 5D | T1:", true},
        {sameRank, "T0: 5H 5S 5C", false},
        {sameRank, "T0: 5H 5S 5C [5D]", false},
        {sorted, "T0: 5H 5S | T1: 9C", true, Base("T0", vlmRank::five)},
        {sorted, "T0: 5H 6S", false, Base("T0", vlmRank::five)},
        {tableau, "T0/2: 5H 6H | T1/1: 3C", true},
        {tableau, "T0/2: 5H | T1/1: 3C", false},
        {upInSuit, "T0: AH 2H 3H 4H 5H 6H 7H 8H 9H TH JH QH KH | S0:", true},
        {upInSuit, "T0: [AH] 2H 3H 4H 5H 6H 7H 8H 9H TH JH QH KH", false},
        {upInSequence, "T0: 5H 6S 7C 8D 9H TS JC QD KH AS 2C 3D 4H", true},
        {upInSequence, "T0: 5H 6S 7C 8D 9H TS JC QD KH AS 2C 4D 4H", false},
        {puzzle, "F0/1: AH | T0: | R0: 7H 7S 7C | R1:", true},
        {puzzle, "F0/1: AH | T0: | R0: 7H 7S 8C", false},
        {puzzle, "F0/2: AH | T0: | R0: 7H 7S 7C", false},
        {blockTen, "S0: | T0: TH | T1:", true},
        {blockTen, "T0: TH 9H", false},
        {kingsInTheCorners, "T0: 5H KS | T1: 3C | T2: QD", true, Marker({{"T0", 13}, {"T2", 12}})},
        {kingsInTheCorners, "T0: KS 5H | T1: 3C", false, Marker({{"T0", 13}})},
        {kingsInTheCorners, "T0: | T1: 3C", false, Marker({{"T0", 13}})},
        {kingsWay, "T0: 5H | T1:", true},
        {kingsWay, "T0: 5H 6H", false},
        {marriage, "S0: | T0: QH | T1: KH | T2:", true},
        {marriage, "S0: | T0: QH | T1: KH | T2: 5C", false},
        {marriage, "T0: QH", false},
        {maze, kMaze, true},
        {maze,
         "T0: KS | T1: 2H 3H 4H 5H 6H 7H 8H 9H TH JH QH KH | T2: 2S 3S 4S 5S 6S 7S 8S 9S TS QS JS",
         false},
        {maze, "T0: 5H", false},
        {octave, "F0/1: AH | T0: KH QS JH", true},
        {octave, "F0/1: AH | T0: KH QH JH", false},
        {queens, "T0: QH | T1: QS", true},
        {queens, "T0: QH | T1: KS", false},
        {foundationsOnly, "F0/1: AH | T0: 5C", true},
        {foundationsOnly, "F0/2: AH | T0: 5C", false},
        {allFoundations, "F0: AH | T0:", true},
        {allFoundations, "F0: AH | W0: 5C", false},
        {99, "F0/1: AH | T0:", true}, // an unknown object plays as the default
        {99, "F0/1: AH | T0: 5C", false},
    };
    for (const GoalCase& c : cases) {
        // Fresh settings for each case, filled in before the table is built because its
        // constructor takes them.
        vlmRulesSettings rules;
        rules.goalObject = c.goal;
        vlmTestTable t(c.layout, rules, c.decks);
        // Must run after the layout is in place and before the check, since it changes piles the
        // layout has created.
        if (c.setup) c.setup(t);
        // Calls the check on the table directly, so the options and events of the game play no
        // part in the result.
        EXPECT_EQ(vlmCheckGameEnd(t.game().Table()), c.won)
            << "goal " << c.goal << ": " << c.layout;
    }
}

// decks matters for scorings that subtract from the full card count: with two decks kingsWay gives
// 104 - 3 = 101.
struct ScoreCase {
    int scoring;
    const char* layout;
    int score;
    Arrange setup = nullptr;
    int decks = 1;
};

TEST(vlmGameEnd, EveryScoring) {
    using namespace vlmScoring;
    // Several scores are the cards in the deck less those still on the table: discard with two
    // cards left gives 52 - 2 = 50. Others count only cards in the right place. For gaps, 2H 3H
    // gives 2 and 2S gives 1, while 4S after 2S and a row starting with 3C give nothing, so 3. For
    // sameRank, two Fives and three Sevens give 5, and the face-down Five is left out. For
    // kingsInTheCorners, KS and QD match their marks, while 5C does not and KH has none, so 2.
    const ScoreCase cases[] = {
        {standard, "F0: AH 2H | T0: 5C", 2},
        {standard, "T0: 5C 6C", 50}, // no foundations: discarded cards
        {foundations, "F0: AH 2H | T0: 5C", 2},
        {discard, "F0: AH | T0: 5C", 50},
        {emptyStock, "S0: 5C 6C", 50},
        {gaps, "T0: 2H | T1: 3H | T3: 2S | T4: 4S | T6: 3C | T11:", 3},
        {spacesAndAces, "T0: AH | T1: 2H | T2: 3H | T3: AS | T11:", 4},
        {waste, "W0: AH 2H | T0: 5C", 2},
        {golf, "T0: 5H | W0: AH 2H", 2}, // one card left: the waste count
        {golf, "T0: | W0: AH", 52},
        {kingTut, "T0: 5H", 51},
        {kingTut, "T0:", 52},
        {spider, "T0: [9C] 6S 5H 4H | F0: AH", 2}, // one link, the Five below the Four
        {downInSuit, "T0: KH QH JH | T1: [KS] QS JS", 4},
        {downAlternating, "T0: KH QS JH | T1: 9C 8C", 3},
        {upInSuit, "T0: AH 2H 3H | T1: 2S 3S", 4},
        {sameRank, "T0: 5H 5S 6C [5D] | T1: 7C 7D 7H", 5},
        {sorted, "T0: 5H 5S 6C [5D] | T1: 7C", 2, Base("T0", vlmRank::five)},
        {tableau, "T0: 5H 5S | T1: 6C", 3},
        {forwards, "S0: | T0: 5H", 51},
        {forwards, "S0: 5C | T0: 5H 6H", 2},
        {puzzle, "F0: AH | R0: 7H 7S 8C", 3},
        {kingsInTheCorners, "T0: KS | T1: 5C | T2: KH | T3: QD", 2,
         Marker({{"T0", 13}, {"T1", 12}, {"T3", 12}})},
        {kingsWay, "T0: 5H | T1: 6H | T2: 7H", 101, nullptr, 2},
        {kingsWay, "T0: 5H 6H | W0: AH | R0: 2C 3C | R1:", 5},
        {marriage, "S0: | T0: QH | T1: KH", 52},
        {marriage, "S0: | T0: QH 5C | T1: KH", 49},
        {maze, kMaze, 24},
        {maze, "T0: 2H 3H 5H", 2},
        {octave, "F0: AH | T0: KH QS JH | T1: KC QC", 4},
        {99, "F0: AH 2H", 2}, // an unknown scoring counts as the default
    };
    for (const ScoreCase& c : cases) {
        vlmRulesSettings rules;
        rules.scoring = c.scoring;
        vlmTestTable t(c.layout, rules, c.decks);
        if (c.setup) c.setup(t);
        // The case is printed on failure because all of them share this one line.
        EXPECT_EQ(vlmGetScore(t.game().Table()), c.score)
            << "scoring " << c.scoring << ": " << c.layout;
    }
}

// Records the piles reported as complete, in the order of the calls. It keeps addresses, so the
// entries are valid only while the table lives.
class Marks final : public vlmGameEvents {
public:
    void PileCompleted(const vlmPile& pile) override { marked.push_back(&pile); }
    std::vector<const vlmPile*> marked;
};

TEST(vlmGameEnd, FullPilesAreMarkedOnlyWhileTheOptionIsOn) {
    vlmRulesSettings rules;
    // With a card left in the stock this goal is not reached, so CheckGameEnd answers false
    // throughout and the marks can be tested apart from a win.
    rules.goalObject = vlmGoal::emptyStock;
    // F0 holds one card of one and is full. F1 holds one of two and must not be marked.
    vlmTestTable t("S0: 5C | F0/1: AH | F1/2: AS", rules);
    Marks marks;
    t.game().SetEvents(&marks);
    EXPECT_FALSE(t.game().CheckGameEnd());
    EXPECT_TRUE(marks.marked.empty());
    t.game().SetMarkCompletedOption(true);
    EXPECT_FALSE(t.game().CheckGameEnd());
    // Compares addresses: the event has to pass the pile of the table itself and not a copy.
    EXPECT_EQ(marks.marked, std::vector<const vlmPile*>{&t["F0"]});
    // marks is declared after the table and so is destroyed before it. Detaching it here keeps the
    // game from holding a pointer to a dead object.
    t.game().SetEvents(nullptr);
}

} // namespace
