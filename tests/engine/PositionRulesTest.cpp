// Rules that must follow from the position alone. Undo, redo and a replay
// reach a position by other roads than live play; whatever a rule left
// behind on the way must not change what the table allows afterwards.
// Each case here is a fault the random-play test of RepeatabilityTest met.
#include "PlayTestSupport.h"
#include "TestTable.h"

#include <gtest/gtest.h>

TEST(PositionRules, NumerationStepLeavesAPileWithItsTop) {
    vlmRulesSettings rules;
    rules.update = vlmUpdate::numeration;
    vlmTestTable t("F0: 5H | F1: | T0: 7H | T1:", rules);
    t["F0"].buildStep = 2;
    t.game().UpdatePiles();
    EXPECT_EQ(t["T0"].moveStep, 2) << "a heart on top counts by the hearts foundation";
    ASSERT_TRUE(t.Play("T0>T1"));
    EXPECT_EQ(t["T1"].moveStep, 2);
    EXPECT_EQ(t["T0"].moveStep, 1) << "the empty pile keeps no step of the heart it held";
}

// Foundations whose bases the deal gave, under a rule that fixes open bases
// by the first card played: emptied and filled again by undo, they must be
// the table the deal gave.
TEST(PositionRules, DutchessKeepsTheBasesTheDealGave) {
    using namespace quillon::test;
    PlayGame game(R"(<LAYOUT><FOUNDATION count="2"><PILE base="none"/><START count="1"/>
      </FOUNDATION><TABLEAU count="2"><START count="3"/><MOVE type="any"/><BUILD type="any"/>
      </TABLEAU></LAYOUT><RULES><UPDATE type="dutchess"/></RULES>)");
    const std::string dealt = vlmTableState(game->Table());
    for (std::int32_t f = 0; f < 2; ++f)
        ASSERT_TRUE(game->PlayMove(vlmMove::CardMove(F(*game, f).Top()->serial,
                                                     {vlmPileType::foundation, f, 0},
                                                     {vlmPileType::tableau, f, 3})));
    ASSERT_TRUE(game->Undo());
    ASSERT_TRUE(game->Undo());
    EXPECT_EQ(vlmTableState(game->Table()), dealt);
}

// A card dealt face down lies unblocked; turned up and the turn taken back,
// it must lie as dealt, not as a card turned down would.
TEST(PositionRules, TurningACardUpIsTakenBackToTheDealtCard) {
    using namespace quillon::test;
    PlayGame game(R"(<LAYOUT><TABLEAU count="4"><START count="2" face="down"/></TABLEAU></LAYOUT>
      <RULES><ACTION><TABLEAU quick="reveal"/></ACTION></RULES>)");
    const std::string dealt = vlmTableState(game->Table());
    game->PointAt(&T(*game, 2));
    ASSERT_TRUE(game->RunQuickAction(false));
    EXPECT_FALSE(T(*game, 2).Top()->faceDown);
    ASSERT_TRUE(game->Undo());
    EXPECT_EQ(vlmTableState(game->Table()), dealt);
}
