// The hint search (order of sources, MOVE limits, the rotating start) and
// the target search by FIND type. The rotating indexes are program-wide, so
// the tests check how they move rather than where they start.
#include "TestTable.h"
#include "engine/vlmCommand.h"

#include <gtest/gtest.h>

namespace {

// Builds small layouts from text, asks the game for a suggested move or for a destination, and
// checks which pile and card come back. The hint tests call FindHint with an empty move and play
// the answer where a second search is needed. The target tests hand over a move whose origin is
// filled in and read the destination that the search writes into it. Find supplies default rules
// with just the search type changed, so two tables with one layout can differ in that alone.
vlmRulesSettings Find(std::int32_t type) {
    vlmRulesSettings rules;
    rules.find = type;
    return rules;
}

// Lifts the suit condition from each tableau pile, so that several eights are legal for one seven
// and the search has a real choice.
void AnySuitOnTableau(vlmTestTable& t) {
    for (vlmPile* pile : t.game().PilesOf(vlmPileType::tableau))
        pile->buildPattern = vlmPattern::any;
}

TEST(vlmHints, AMoveOffAFoundationIsFoundAfterEveryOtherSource) {
    vlmTestTable t("F0: AH 2H | T0: 3H*");
    vlmMove hint;
    ASSERT_TRUE(t.game().FindHint(hint));
    EXPECT_EQ(hint.from.pileType, vlmPileType::foundation);
    EXPECT_EQ(hint.to.pileType, vlmPileType::tableau);
}

TEST(vlmHints, RotationStaysOnThePileThatGaveTheHint) {
    vlmTestTable t("F0: | F1: | F2: | T0: AH | T1: AS | T2: AC");
    std::int32_t previous = -1;
    for (int i = 0; i < 3; ++i) {
        vlmMove hint;
        ASSERT_TRUE(t.game().FindHint(hint));
        ASSERT_EQ(hint.from.pileType, vlmPileType::tableau);
        // Destinations are always tried from index 0 of each type.
        EXPECT_EQ(hint.to.pileIndex, i);
        // The ace just played leaves its pile empty, so the search moves on: a first hint from T1
        // is followed by T2, then by T0, since (2 + 1) % 3 = 0.
        if (previous >= 0) {
            EXPECT_EQ(hint.from.pileIndex, (previous + 1) % 3);
        }
        previous = hint.from.pileIndex;
        ASSERT_TRUE(t.game().PlayMove(hint));
    }
}

TEST(vlmHints, TheLongestRunWithinMoveMaxComesFirst) {
    vlmTestTable t("T0: 9H 8H 7H 6H 5H | T1:");
    // The whole column is one run of five; with at most three cards allowed, the longest part
    // starts at index 5 - 3 = 2, the 7H.
    t["T0"].moveMax = 3;
    vlmMove hint;
    ASSERT_TRUE(t.game().FindHint(hint));
    EXPECT_EQ(hint.from.cardIndex, 2);
    EXPECT_EQ(hint.to.pileIndex, 1);
}

TEST(vlmHints, TheHintCommandPlaysTheMoveOrSaysThereIsNone) {
    vlmTestTable t("F0: | T0: 5H AH");
    const auto hint = vlmParseCommand("hint");
    ASSERT_TRUE(hint);
    ASSERT_TRUE(vlmRunCommand(t.game(), *hint));
    EXPECT_EQ(t.Cards("F0"), "AH");
    EXPECT_EQ(t.game().History().Count(), 1);
    // The same parsed command runs again; 5H fits neither on the AH nor anywhere else.
    const vlmCommandResult none = vlmRunCommand(t.game(), *hint);
    EXPECT_FALSE(none);
    EXPECT_EQ(none.reason, "no suggested moves available");
    EXPECT_EQ(t.Cards("T0"), "5H");
}

TEST(vlmTargets, InSuitPrefersAnEightOfItsOwnSuit) {
    vlmTestTable t("T0: 8S | T1: 8C | T2: 8H | T3: 7H", Find(vlmFind::inSuit));
    AnySuitOnTableau(t);
    for (int i = 0; i < 3; ++i) {
        vlmMove move = vlmMove::CardMove(t.card("T3").serial, {vlmPileType::tableau, 3, 0}, {});
        ASSERT_TRUE(t.game().FindTarget(move));
        EXPECT_EQ(move.to.pileIndex, 2);
    }
}

TEST(vlmTargets, SteppingSendsAWholePileToAReserveBeforeAnEmptyColumn) {
    const char* layout = "T0: 5H | T1: 9C | T2: | R0:";
    vlmTestTable stepping(layout, Find(vlmFind::stepping));
    vlmMove move = vlmMove::CardMove(stepping.card("T0").serial, {vlmPileType::tableau, 0, 0}, {});
    ASSERT_TRUE(stepping.game().FindTarget(move));
    EXPECT_EQ(move.to.pileType, vlmPileType::reserve);

    vlmTestTable standard(layout, Find(vlmFind::leftmost));
    move = vlmMove::CardMove(standard.card("T0").serial, {vlmPileType::tableau, 0, 0}, {});
    ASSERT_TRUE(standard.game().FindTarget(move));
    EXPECT_EQ(move.to.pileType, vlmPileType::tableau);
    EXPECT_EQ(move.to.pileIndex, 2);
}

TEST(vlmTargets, RunSearchRetargetAndPickUp) {
    vlmTestTable t("T0: [KC] 9H 8H 7H | T1: TH | T2: 9H 7H");
    vlmMove move;
    // The origin names card 0, but the search picks the card itself, passing over the face-down
    // King.
    ASSERT_TRUE(t.game().FindRunAndTarget({vlmPileType::tableau, 0, 0}, move));
    EXPECT_EQ(move.from.cardIndex, 1); // the longest run that can go somewhere
    EXPECT_EQ(move.to.pileIndex, 1);
    EXPECT_FALSE(t.game().FindRunAndTarget({vlmPileType::tableau, 2, 0}, move));

    move.to.cardIndex = 0; // dropped on the middle of the pile
    // The move still aims at T1, whose single card makes 1 the next free position.
    EXPECT_TRUE(t.game().RetargetToTop(move));
    EXPECT_EQ(move.to.cardIndex, 1);

    EXPECT_FALSE(t.game().CanMoveCarriedRun({vlmPileType::tableau, 2, 0}));
    EXPECT_TRUE(t.game().CanMoveCarriedRun({vlmPileType::tableau, 2, 1}));
    EXPECT_FALSE(t.game().CanMoveCarriedRun({vlmPileType::tableau, 0, 0})); // face down
    EXPECT_TRUE(t.game().CanMoveCarriedRun({vlmPileType::reserve, 5, 0}));  // no pile pointed at
}

} // namespace
