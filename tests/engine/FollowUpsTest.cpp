// The FORCE follow-ups after a player's move, each on a small table of its
// own: the edge cases that decide where the cards go. (Taking them back is
// RepeatabilityTest's and ActionsTest's: an undo may rebuild from a deal,
// which a hand-arranged table does not have.)
#include "TestTable.h"

#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

namespace {

struct Case {
    const char* what;
    std::int32_t force;
    const char* layout;
    const char* step; // the player's move that the follow-ups answer
    std::vector<std::pair<const char*, const char*>> expected; // pile, cards
};

} // namespace

TEST(FollowUps, EachFillAndShiftPutsTheCardsWhereItsRuleSays) {
    const Case cases[] = {
        {"waste first, then the stock, one card a space",
         vlmForce::fillSpaceFromWasteStock,
         "S0: [2C] [3C] | W0: 5D | F0: 6C | T0: | T1: | T2: 7C",
         "T2>F0",
         {{"T0", "5D"}, {"T1", "[3C]"}, {"T2", "[2C]"}, {"W0", ""}}},
        {"three stock cards to the first space, the last one to the next",
         vlmForce::fillSpaceFromStock3,
         "S0: [2C] [3C] [4C] [5C] | F0: 6D | T0: 7D | T1: 9S | T2:",
         "T0>F0",
         {{"T0", "[5C] [4C] [3C]"}, {"T1", "9S"}, {"T2", "[2C]"}, {"S0", ""}}},
        {"only the face-up part shifts left; the face-down card stays and turns up",
         vlmForce::moveTableauLeft,
         "F0: 4D | T0: | T1: [4S] 9H 8S | T2: 5D | T3: JC",
         "T2>F0",
         {{"T0", "9H 8S"}, {"T1", "4S"}, {"T2", ""}, {"T3", "JC"}}},
        {"the piles shift right into the last space",
         vlmForce::moveTableauRight,
         "F0: 4D | T0: JC | T1: 5D | T2: 9H",
         "T1>F0",
         {{"T0", ""}, {"T1", "JC"}, {"T2", "9H"}}},
        {"a rank showing on every pile goes to the waste",
         vlmForce::removeRankSet,
         "W0: | F0: 8C | T0: 7C | T1: 7D | T2: 7S 9C",
         "T2>F0",
         {{"W0", "7C* 7D* 7S"}, {"T0", ""}, {"T1", ""}, {"T2", ""}}},
        {"an empty pile means no set",
         vlmForce::removeRankSet,
         "W0: | F0: 8C | T0: 7C | T1: 7D | T2: 9C",
         "T2>F0",
         {{"W0", ""}, {"T0", "7C"}, {"T1", "7D"}}},
        {"the fullest reserve fills the space",
         vlmForce::fillSpaceFromReserve,
         "R0: 2H | R1: 3S KD | F0: 6C | T0: 7C",
         "T0>F0",
         {{"T0", "KD"}, {"R1", "3S"}, {"R0", "2H"}}},
        {"every empty reserve takes a stock card",
         vlmForce::fillReserveFromStock,
         "S0: [2C] [3C] [4C] | R0: | R1: 9H | R2: | F0: 6C | T0: 7C",
         "T0>F0",
         {{"R0", "[4C]"}, {"R2", "[3C]"}, {"S0", "[2C]"}}},
        {"the waste card is offered to the foundations, then fills the space",
         vlmForce::qc,
         "W0: 3C 8C | F0: 7C | F1: 6H | T0: 7H",
         "T0>F1",
         {{"F0", "7C* 8C"}, {"T0", "3C"}, {"W0", ""}}},
    };
    for (const Case& c : cases) {
        vlmRulesSettings rules;
        rules.forceAction = c.force;
        vlmTestTable t(c.layout, rules);
        ASSERT_TRUE(t.game().PlayMove(t.Move(c.step))) << c.what;
        for (const auto& [pile, cards] : c.expected) EXPECT_EQ(t.Cards(pile), cards) << c.what;
        EXPECT_EQ(t.game().History().Count(), 1) << c.what << ": the follow-ups join the move";
    }
}

// Indian Patience: each space takes up to three stock cards, the second and
// third face up; while the stock lasts, a pile of one card (here one whose
// top the follow-up turned up) plays only to the foundations and takes
// nothing. The FORCE rule moves the cards, the UPDATE rule sets the rules.
TEST(FollowUps, IndianPatienceTiesSingleCardsWhileTheStockLasts) {
    vlmRulesSettings rules;
    rules.forceAction = vlmForce::indianPatience;
    rules.update = vlmUpdate::indianPatience;
    vlmTestTable t("S0: [AD] [AC] [2C] [3C] [4C] [5C] [6C] | F0: 8S | T0: | T1: 9S | T2: [8D]",
                   rules);
    ASSERT_TRUE(t.game().PlayMove(t.Move("T1>F0")));
    EXPECT_EQ(t.Cards("T0"), "[6C] 5C 4C");
    EXPECT_EQ(t.Cards("T1"), "[3C] 2C AC");
    EXPECT_EQ(t.Cards("T2"), "8D");
    for (const char* pile : {"T0", "T1"}) {
        EXPECT_EQ(t[pile].buildSeq, vlmSequence::down) << pile;
        EXPECT_TRUE(t[pile].sourceSet.Contains(vlmPileType::tableau, 2)) << pile;
    }
    EXPECT_EQ(t["T2"].buildSeq, vlmSequence::none);
    EXPECT_TRUE(t["T2"].sourceSet.Contains(vlmPileType::foundation, 0));
    EXPECT_FALSE(t["T2"].sourceSet.Contains(vlmPileType::tableau, 0));
}
