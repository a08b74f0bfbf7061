// Each UPDATE type on a small table of its own, the move limits they set and
// the redraw requests they make.
#include "engine/vlmPileUpdates.h"

#include "TestTable.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using namespace vlmUpdate;

// Leaves every other field of the rules at its default, so a test that needs more, such as a move
// pattern or a redeal limit, sets it on the table before the update.
vlmRulesSettings Update(int type) {
    vlmRulesSettings rules;
    rules.update = type;
    return rules;
}

// The piles the game asked to redraw, in order; "*" for the whole table.
class RedrawLog : public vlmGameEvents {
public:
    void PileChanged(const vlmPile& pile) override {
        // The pile type is the index into the string, so types 1 to 5 give S, F, T, R and W, the
        // letters the layouts use, and 0 gives "?". A type above 6 would find no letter here. Each
        // entry ends in a blank, which the expected strings must contain too.
        log += std::string(1, "?SFTRWY"[pile.PileType()]) + std::to_string(pile.typeIndex) + " ";
    }
    void TableChanged() override { log += "* "; }
    std::string log;
};

// ------------------------------------------------------------------ move limits

TEST(vlmPileUpdates, FreeCellLimits) {
    // T0 holds cards; T1 is the pile whose build limit is checked as well.
    struct Case {
        const char* what;
        const char* layout;
        // The limits follow (free cells + 1) * (empty columns + 1). In the first case 2 cells and
        // 3 columns are free, so 3 * 4 = 12. T1 is itself one of the empty columns and does not
        // count when it is the target, so its own limit is 3 * 3 = 9.
        int moveMax, buildMaxOnCards, buildMaxOfT1;
        // The last case closes R1 with rank none. Only R0 then counts as a free cell, which gives
        // 2 * 2 = 4, and 2 * 1 = 2 for building on the empty T1.
        int baseOfR1 = vlmRank::any;
    } cases[] = {
        {"two of four cells and three columns free",
         "R0/1: 5C | R1/1: 6C | R2/1: | R3/1: | T0: 9H | T1: | T2: | T3:", 12, 12, 9},
        {"no cell and no column free", "R0/1: 5C | T0: 9H | T1: 8H", 1, 1, 1},
        {"a cell without base is no space", "R0/1: | R1/1: | T0: 9H | T1:", 4, 4, 2, vlmRank::none},
    };
    for (const Case& c : cases) {
        vlmTestTable t(c.layout, Update(freecell));
        // The second layout names no R1, hence the test for null.
        if (vlmPile* cell = t.game().PileAt(vlmPileType::reserve, 1)) cell->base = c.baseOfR1;
        t.game().UpdatePiles();
        EXPECT_EQ(t["T0"].moveMax, c.moveMax) << c.what;
        EXPECT_EQ(t["T0"].buildMax, c.buildMaxOnCards) << c.what;
        EXPECT_EQ(t["T1"].buildMax, c.buildMaxOfT1) << c.what;
    }
}

TEST(vlmPileUpdates, FreeCellMarksTheCardsBeyondTheLimitAndLegalityFollows) {
    vlmTestTable t("R0/1: 2C | R1/1: | T0: KS QS JS TS 9S | T1: QS | T2: JS", Update(freecell));
    t.game().UpdatePiles();
    EXPECT_EQ(t.Cards("T0"), "KS* QS* JS* TS 9S") << "one cell free: runs of two";
    // The number after the colon is the zero-based index of the first card moved. T0:2 would take
    // JS TS 9S, three cards against a limit of two, while T0:3 takes TS 9S and fits.
    EXPECT_FALSE(t.Legal("T0:2>T1"));
    EXPECT_TRUE(t.Legal("T0:3>T2"));
    // 9S fills the last free cell. The checks below read the new limit without another call of
    // UpdatePiles, so making a move has to refresh the piles itself. With the limit at 1, the pair
    // JS TS has become too long for T1.
    ASSERT_TRUE(t.Play("T0>R1"));
    EXPECT_EQ(t["T0"].moveMax, 1);
    EXPECT_EQ(t.Cards("T0"), "KS* QS* JS* TS");
    EXPECT_FALSE(t.Legal("T0:2>T1"));
}

TEST(vlmPileUpdates, SeaTowersAndAntares) {
    vlmTestTable sea("R0/1: | R1/1: | R2/1: 5C | T0: 9H | T4: 8H", Update(seaTowers));
    sea.game().UpdatePiles();
    // Two of the three cells are free: 2 + 1 = 3, for building as well as for moving.
    EXPECT_EQ(sea["T0"].moveMax, 3);
    EXPECT_EQ(sea["T0"].buildMax, 3);
    EXPECT_EQ(sea["T4"].moveMax, 3);

    // The table's name hides the constant of the same name even inside its own initializer, so the
    // constant has to be qualified.
    vlmTestTable antares("R0/1: | R1/1: 5C | T0: 9H 8H 7H | T4: 9H 8H 7H",
                         Update(vlmUpdate::antares));
    antares.game().UpdatePiles();
    EXPECT_EQ(antares["T0"].moveMax, 0) << "the first four piles keep their limits";
    // One free cell gives 1 + 1 = 2, so 9H, the third card from the top, is marked. T0 holds the
    // same cards and keeps its 0.
    EXPECT_EQ(antares["T4"].moveMax, 2);
    EXPECT_EQ(antares.Cards("T4"), "9H* 8H 7H");
}

TEST(vlmPileUpdates, ScorpionTowers) {
    vlmTestTable t("R0/1: 5C | T0: 5H 9S 8S 7S | T1: KS | T2: KH 3C | T3: KD | T4: KC",
                   Update(scorpionTowers));
    t.game().UpdatePiles();
    // The only cell is taken, so the 3 comes from the suit run 9S 8S 7S on top of the pile. 5H
    // lies outside the run and is marked.
    EXPECT_EQ(t["T0"].moveMax, 3);
    EXPECT_EQ(t.Cards("T0"), "5H* 9S 8S 7S");
    EXPECT_EQ(t["T0"].base, vlmRank::any) << "four Kings head piles";
    // KH counted although 3C lies on it, because what matters is the first card of a pile. Without
    // KC only three Kings are left, and the base goes back to King, even for T0, which holds
    // cards.
    t["T4"].RemoveAll();
    t.game().UpdatePiles();
    EXPECT_EQ(t["T0"].base, vlmRank::king);
    EXPECT_EQ(t["T0"].emptySymbol, vlmEmptySymbol::ForRank(vlmRank::king));
}

TEST(vlmPileUpdates, TrapDoorRaisesTheLimitForASuitRun) {
    vlmTestTable t("R0/1: 5C | T0: 5H 9S 8S 7S | T1: 9C 8S 7S | T2: 2D", Update(trapDoor));
    t.game().UpdatePiles();
    // With no free cell the limit is the length of the suit run on top: 3 for the spades 9 8 7, 2
    // in T1 because 9C has another suit, and 1 for a single card.
    EXPECT_EQ(t["T0"].moveMax, 3);
    EXPECT_EQ(t["T1"].moveMax, 2);
    EXPECT_EQ(t["T2"].moveMax, 1);
    EXPECT_EQ(t.Cards("T1"), "9C* 8S 7S");
}

TEST(vlmPileUpdates, Harp) {
    vlmTestTable t("T0: [3C] KH QS JH | T1: [3C] 9H 8S | T2:", Update(harp));
    // Has to be set before the update, because KH QS JH is a run only by alternating colours.
    t["T0"].movePattern = vlmPattern::alternating;
    t.game().UpdatePiles();
    EXPECT_EQ(t["T0"].moveMax, 0);
    EXPECT_EQ(t.Cards("T0"), "[3C] KH QS* JH") << "the King leads the whole run";
    // Index 1 is KH, so three cards move although moveMax is 0: here 0 sets no bound. The mark on
    // QS keeps the run from being split in the middle. T1 has no King at the head of its run, so
    // only its top card stays free.
    EXPECT_TRUE(t.Legal("T0:1>T2"));
    EXPECT_EQ(t["T1"].moveMax, 1);
    EXPECT_EQ(t.Cards("T1"), "[3C] 9H* 8S");
}

// ------------------------------------------------------------------ blocking by position

TEST(vlmPileUpdates, PyramidBlocksCoveredCards) {
    vlmTestTable t("T0: 5H | T1: 6H | T2: 7H | T3: 8H", Update(pyramid));
    // T1 and T2 lie lower and half a step to either side of T0, so they overlap it. T3 is two
    // steps away and must not count, which the second half shows: T0 becomes free while T3 still
    // holds 8H.
    t["T0"].SetAnchor(1.0, 0.0, 0, 0);
    t["T1"].SetAnchor(0.5, 0.5, 0, 0);
    t["T2"].SetAnchor(1.5, 0.5, 0, 0);
    t["T3"].SetAnchor(3.0, 0.5, 0, 0);
    t.game().UpdatePiles();
    EXPECT_EQ(t.Cards("T0") + "|" + t.Cards("T1") + "|" + t.Cards("T2") + "|" + t.Cards("T3"),
              "5H*|6H|7H|8H");
    t["T1"].RemoveAll();
    t["T2"].RemoveAll();
    t.game().UpdatePiles();
    EXPECT_EQ(t.Cards("T0"), "5H");
}

TEST(vlmPileUpdates, SuspensefulLooksAtTheFirst24Piles) {
    vlmTestTable t("T0: 5H | T24: 6H", Update(suspenseful));
    t.game().UpdatePiles();
    EXPECT_EQ(t.Cards("T0"), "5H") << "all piles share one place, but pile 24 is outside";
    // The same layout under pyramid marks 5H. This shows that the two piles do overlap, so that
    // the free card above is owed to the range of piles alone.
    vlmTestTable p("T0: 5H | T24: 6H", Update(pyramid));
    p.game().UpdatePiles();
    EXPECT_EQ(p.Cards("T0"), "5H*");
}

TEST(vlmPileUpdates, QuiltBlocking) {
    // 8 x 8: pile 9 is upright with piles 1 and 17 above and below; pile 10
    // lies crosswise between 9 and 11.
    vlmTestTable t("T1: AC | T9: 2C | T17: 3C | T10: 4C | T11: 5C | T0: 6C | T8: 7C | W0: KH",
                   Update(crazyQuilt));
    // The rotation picks the two neighbours to look at: above and below for an upright pile, left
    // and right for a crosswise one. The card is blocked only when both hold cards. T8 is
    // crosswise in the first column, so it has no left neighbour and stays free although T9 holds
    // a card.
    t["T10"].rotated = true;
    t["T8"].rotated = true;
    t.game().UpdatePiles();
    EXPECT_EQ(t.Cards("T9"), "2C*");
    EXPECT_EQ(t.Cards("T10"), "4C*");
    EXPECT_EQ(t.Cards("T1"), "AC") << "first row";
    EXPECT_EQ(t.Cards("T8"), "7C") << "first column";
    EXPECT_EQ(t["W0"].buildSeq, vlmSequence::down);
    // One open side is enough: T9 becomes free although T1 still holds AC.
    t["T17"].RemoveAll();
    t.game().UpdatePiles();
    EXPECT_EQ(t.Cards("T9"), "2C");

    // 6 x 6: pile 7 between 1 and 13.
    vlmTestTable k("T1: AC | T7: 2C | T13: 3C", Update(knittingPairs));
    k.game().UpdatePiles();
    EXPECT_EQ(k.Cards("T7"), "2C*");
}

// ------------------------------------------------------------------ building rules

TEST(vlmPileUpdates, WasteSequences) {
    // The top waste card decides: in "5H AC" the Ace gives up and 5H plays no part. The two types
    // differ at the King, where golf stops and crazyQuilt goes down.
    struct Case {
        int type;
        const char* waste;
        int sequence;
    } cases[] = {
        {golf, "W0: 5H AC", vlmSequence::up},          {golf, "W0: KC", vlmSequence::none},
        {golf, "W0: 7D", vlmSequence::upOrDown},       {golf, "W0:", vlmSequence::upOrDown},
        {crazyQuilt, "W0: KC", vlmSequence::down},     {crazyQuilt, "W0: AC", vlmSequence::up},
        {crazyQuilt, "W0: 9S", vlmSequence::upOrDown},
    };
    for (const Case& c : cases) {
        vlmTestTable t(c.waste, Update(c.type));
        t.game().UpdatePiles();
        EXPECT_EQ(t["W0"].buildSeq, c.sequence) << c.type << " " << c.waste;
    }
}

TEST(vlmPileUpdates, SquareFoundationsAndTableau) {
    std::string twelve = "F0:";
    for (const char* c : {"AH", "2H", "3H", "4H", "5H", "6H", "7H", "8H", "9H", "TH", "JH", "QH"})
        twelve += std::string(" ") + c;
    vlmTestTable t(twelve + " | T0: 5C | T1: 5C 6C 7C | T2: 7C 6C | T3:", Update(britishSquare));
    t.game().UpdatePiles();
    EXPECT_EQ(t["F0"].buildSeq, vlmSequence::up);
    // A single card leaves the direction open; the next one settles it, so 5C 6C means up and 7C
    // 6C means down.
    EXPECT_EQ(t["T0"].buildSeq, vlmSequence::upOrDown);
    EXPECT_EQ(t["T1"].buildSeq, vlmSequence::up);
    EXPECT_EQ(t["T2"].buildSeq, vlmSequence::down);
    EXPECT_EQ(t["T3"].buildSeq, vlmSequence::down) << "an empty pile keeps its rule";
    vlmPile& f = t["F0"];
    // The same 5C is pushed each time, so only the number of cards can change the rule: up at 12,
    // the same rank at 13, down at 14. That suits a pile that runs from Ace to King, takes a
    // second King and goes back down, 26 cards in all.
    f.Initialize(26);
    for (int i = 0; i < 13; ++i) f.Push(&t.card("T1", 0));
    t.game().UpdatePiles();
    EXPECT_EQ(f.buildSeq, vlmSequence::same);
    f.Push(&t.card("T1", 0));
    t.game().UpdatePiles();
    EXPECT_EQ(f.buildSeq, vlmSequence::down);

    vlmTestTable solid("F0: AH | T0: 5C", Update(solidSquare));
    // Under britishSquare a lone 5C got upOrDown, so a preset none that survives shows that this
    // type leaves the tableau alone.
    solid["T0"].buildSeq = vlmSequence::none;
    solid.game().UpdatePiles();
    EXPECT_EQ(solid["F0"].buildSeq, vlmSequence::up);
    EXPECT_EQ(solid["T0"].buildSeq, vlmSequence::none) << "foundations only";
}

TEST(vlmPileUpdates, KleineNapoleon) {
    struct Case {
        const char* layout;
        int sequence;
    } cases[] = {
        {"F0: 6H | F1: 6C", vlmSequence::upOrDown},
        {"F0: 6H | F1: 6C 7C 8C", vlmSequence::up},
        {"F0: 6H | F1: 6C 5C | F2: 6D 7D", vlmSequence::down},
    };
    // The direction is shared: F0 holds a single card in each case and still gets the one begun on
    // F1. In the last case F1 has gone down and F2 up, and F1's direction is expected.
    for (const Case& c : cases) {
        vlmTestTable t(c.layout, Update(kleineNapoleon));
        t.game().UpdatePiles();
        EXPECT_EQ(t["F0"].buildSeq, c.sequence) << c.layout;
        EXPECT_EQ(t["F1"].buildSeq, c.sequence) << c.layout;
    }
}

TEST(vlmPileUpdates, BuildLimitsOfEmptyPiles) {
    vlmTestTable eight("T0: | T1: 5H", Update(eightByEight));
    // Preset to show that the limit of a pile with cards is written back to 0 and not merely left
    // as it was.
    eight["T1"].buildMax = 4;
    eight.game().UpdatePiles();
    EXPECT_EQ(eight["T0"].buildMax, 1);
    EXPECT_EQ(eight["T1"].buildMax, 0);

    // Here the limit of 1 is for empty reserves; the empty T0 stays at 0. The table hides the
    // constant flow, hence the qualified name.
    vlmTestTable flow("R0: | R1: 5H | T0:", Update(vlmUpdate::flow));
    flow.game().UpdatePiles();
    EXPECT_EQ(flow["R0"].buildMax, 1);
    EXPECT_EQ(flow["R1"].buildMax, 0);
    EXPECT_EQ(flow["T0"].buildMax, 0);
}

TEST(vlmPileUpdates, GreatWheelBuildsOnceTheStockIsOut) {
    vlmTestTable t("S0: [5C] | T0: 9H", Update(greatWheel));
    t.game().UpdatePiles();
    EXPECT_EQ(t["T0"].buildSeq, vlmSequence::none);
    t["S0"].RemoveAll();
    // Set to something other than inSuit, so that the check below can tell that the update writes
    // the pattern as well.
    t["T0"].buildPattern = vlmPattern::alternating;
    t.game().UpdatePiles();
    EXPECT_EQ(t["T0"].buildSeq, vlmSequence::down);
    EXPECT_EQ(t["T0"].buildPattern, vlmPattern::inSuit);
}

TEST(vlmPileUpdates, IndianPatience) {
    // While the stock holds cards, a pile of one card is restricted twice: nothing builds on it,
    // and its card may not go to the empty T2. T1 with two cards already builds down. Once the
    // stock is out, both restrictions on T0 go.
    vlmTestTable t("S0: [5C] | T0: 9H | T1: 9H 8C | T2: | F0:", Update(indianPatience));
    t.game().UpdatePiles();
    EXPECT_EQ(t["T0"].buildSeq, vlmSequence::none);
    EXPECT_FALSE(t.Legal("T0>T2")) << "a lone card may only go to a foundation";
    EXPECT_TRUE(t["T0"].sourceSet.Contains(vlmPileType::foundation, 0));
    EXPECT_EQ(t["T1"].buildSeq, vlmSequence::down);
    t["S0"].RemoveAll();
    t.game().UpdatePiles();
    EXPECT_EQ(t["T0"].buildSeq, vlmSequence::down);
    EXPECT_EQ(t["T0"].sourceSet, vlmPileTypeSet{});
}

TEST(vlmPileUpdates, NumerationCopiesTheFoundationStep) {
    vlmTestTable t("F0: 2H | F1: | F2: 3C | F3: | T0: 9H | T1: 9C | T2: 9D", Update(numeration));
    t["F0"].buildStep = 2;
    // This 3 must turn up in none of the tableau piles: of four foundations only F0 and F1 are in
    // the first half.
    t["F2"].buildStep = 3;
    t.game().UpdatePiles();
    EXPECT_EQ(t["T0"].moveStep, 2);
    EXPECT_EQ(t["T1"].moveStep, 1) << "foundation 2 is in the second half";
    EXPECT_EQ(t["T2"].moveStep, 1);
}

// ------------------------------------------------------------------ bases fixed in play

TEST(vlmPileUpdates, DoubleFivesFixesTheBaseWithTheFirstCard) {
    vlmTestTable t("S0: [2C] | W0: 5S | F0: | F1: | F2: | T0: 5H", Update(doubleFives));
    // Gives the stock an action, so that the update has something to take away while the base is
    // still open.
    t.game().Table().Rules().stock.quick = vlmAction::dealDoubleFives;
    t.game().UpdatePiles();
    EXPECT_EQ(t["F0"].base, vlmRank::any);
    EXPECT_EQ(t["F1"].base, vlmRank::dynamic);
    EXPECT_EQ(t["F1"].emptySymbol, vlmEmptySymbol::blank);
    EXPECT_EQ(t.game().Table().Rules().stock.quick, vlmAction::none)
        << "no dealing before the first card";
    EXPECT_EQ(t["S0"].quickAction, vlmAction::none);
    EXPECT_FALSE(t.Legal("W0>F1"));
    // Kept in a variable because the same move is undone at the end. Playing and undoing both
    // bring the bases up to date without a call of UpdatePiles.
    const vlmMove first = t.Move("T0>F0");
    ASSERT_TRUE(t.game().PerformMove(first));
    EXPECT_EQ(t["F0"].base, vlmRank::five);
    EXPECT_EQ(t["F1"].base, vlmRank::five);
    EXPECT_EQ(t["F2"].emptySymbol, vlmEmptySymbol::ForRank(vlmRank::five));
    EXPECT_EQ(t.game().Table().Rules().stock.quick, vlmAction::dealDoubleFives);
    EXPECT_EQ(t.game().RulesSettings().waste.quick, vlmAction::dealDoubleFives);
    EXPECT_TRUE(t.Legal("W0>F1"));
    // With the stock empty, the redeal limit decides whether clicking it may deal again: limit 0
    // gives no action, limit 2 gives the dealing action.
    t["S0"].RemoveAll();
    t["S0"].SetRedealLimit(0);
    t.game().UpdatePiles();
    EXPECT_EQ(t.game().RulesSettings().stock.empty, vlmAction::none);
    t["S0"].SetRedealLimit(2);
    t.game().UpdatePiles();
    EXPECT_EQ(t.game().RulesSettings().stock.empty, vlmAction::dealDoubleFives);
    // Taking the card back makes the base free again.
    t.game().UndoMove(first);
    EXPECT_EQ(t["F0"].base, vlmRank::any);
    EXPECT_EQ(t["F1"].base, vlmRank::dynamic);
}

TEST(vlmPileUpdates, DutchessShowsWaitingFoundationsAndLeavesTheActions) {
    vlmTestTable t("S0: [2C] | F0: | F1: | T0: 9H", Update(dutchess));
    // Must survive the update: unlike doubleFives, this type does not hold back the stock while
    // the foundations wait for their base.
    t.game().Table().Rules().stock.quick = vlmAction::dealStockToWaste;
    t.game().UpdatePiles();
    EXPECT_EQ(t["F1"].emptySymbol, vlmEmptySymbol::noMove);
    EXPECT_EQ(t.game().Table().Rules().stock.quick, vlmAction::dealStockToWaste);
    ASSERT_TRUE(t.Play("T0>F0"));
    EXPECT_EQ(t["F1"].base, vlmRank::nine);
}

TEST(vlmPileUpdates, CommonBaseWaitsWhileOnlyLaterFoundationsHoldCards) {
    vlmTestTable t("F0: | F1: 7C | F2:", Update(doubleFives));
    t["F2"].base = vlmRank::dynamic;
    // A value the update would replace if it acted. As F0 is empty while F1 holds 7C, it neither
    // opens F0 to any rank nor gives F2 the seven.
    t["F0"].base = vlmRank::three;
    t.game().UpdatePiles();
    EXPECT_EQ(t["F0"].base, vlmRank::three);
    EXPECT_EQ(t["F2"].base, vlmRank::dynamic);
}

TEST(vlmPileUpdates, Terrace) {
    vlmTestTable t("S0: [2C] | W0: 4D | R0: 8S | F0: | F1: | T0: 9H | T1: TH", Update(terrace));
    // With no redeal left, the last stock card 2C is held back until the waste is empty, even
    // after the first foundation card is down.
    t["S0"].SetRedealLimit(0);
    t.game().UpdatePiles();
    EXPECT_EQ(t["F1"].base, vlmRank::dynamic);
    EXPECT_EQ(t["F1"].emptySymbol, vlmEmptySymbol::noMove);
    EXPECT_FALSE(t.Legal("T0>T1")) << "tableau cards may only go to a foundation";
    EXPECT_FALSE(t.Legal("R0>F0")) << "the reserve waits";
    EXPECT_EQ(t.game().Table().Rules().stock.quick, vlmAction::none);
    ASSERT_TRUE(t.Play("T0>F0"));
    EXPECT_EQ(t["F1"].base, vlmRank::nine);
    // The first foundation card allows moves within the tableau, while the reserve is let out to
    // the foundations only.
    EXPECT_TRUE(t["T1"].sourceSet.Contains(vlmPileType::tableau, 0));
    EXPECT_FALSE(t["R0"].sourceSet.Contains(vlmPileType::tableau, 0));
    EXPECT_TRUE(t["R0"].sourceSet.Contains(vlmPileType::foundation, 1));
    EXPECT_EQ(t.game().Table().Rules().stock.quick, vlmAction::none)
        << "no redeal left and the waste holds cards";
    t["W0"].RemoveAll();
    t.game().UpdatePiles();
    EXPECT_EQ(t.game().Table().Rules().stock.quick, vlmAction::dealStockToWaste);
}

TEST(vlmPileUpdates, GapsAndFreeParkingTakeAcesOutOfPlay) {
    // In T2 the Ace lies under 7D, and the whole pile is emptied, not just the Ace.
    vlmTestTable park("T0: AH | T1: 5C | T2: AS 7D", Update(freeParking));
    park.game().UpdatePiles();
    EXPECT_EQ(park["T0"].Count(), 0);
    EXPECT_EQ(park["T2"].Count(), 0);
    EXPECT_EQ(park.Cards("T1"), "5C");

    vlmTestTable gaps("T0: 2H | T1: AD | T2: KS | T3: | T4: | T5: 9C", Update(vlmUpdate::gaps));
    gaps["T0"].base = vlmRank::two;
    // The Ace has to leave T1 before the bases are worked out, since only an empty pile is a gap.
    // T1 then follows 2H and wants 2 + 1 = 3 of hearts.
    gaps.game().UpdatePiles();
    EXPECT_EQ(gaps["T1"].Count(), 0);
    EXPECT_EQ(gaps["T1"].base, vlmRank::three);
    EXPECT_EQ(gaps["T1"].suitRestriction, vlmSuitSelector::hearts);
    EXPECT_EQ(gaps["T3"].base, vlmRank::none) << "right of a King";
    EXPECT_EQ(gaps["T4"].base, vlmRank::none) << "right of a gap";
    EXPECT_EQ(gaps["T0"].base, vlmRank::two);
    EXPECT_EQ(gaps["T5"].base, vlmRank::any) << "piles holding cards keep theirs";
}

TEST(vlmPileUpdates, Darwin) {
    // Declared before the table, so that it is destroyed after the game that was given its
    // address.
    RedrawLog log;
    vlmTestTable t("S0: [5C] | T0: | T1: 9H", Update(darwin));
    t.game().SetEvents(&log);
    t.game().UpdatePiles();
    EXPECT_EQ(t["T0"].base, vlmRank::king);
    EXPECT_EQ(t["T0"].emptySymbol, vlmEmptySymbol::ForRank(vlmRank::king));
    // T1 is redrawn too, although it holds a card.
    EXPECT_EQ(log.log, "T0 T1 ");
    log.log.clear();
    t.game().UpdatePiles();
    EXPECT_EQ(log.log, "") << "unchanged piles are not redrawn";
    t["S0"].RemoveAll();
    t.game().UpdatePiles();
    EXPECT_EQ(t["T0"].base, vlmRank::any);
    EXPECT_EQ(t["T0"].emptySymbol, vlmEmptySymbol::blank);
}

TEST(vlmPileUpdates, MissMilligan) {
    vlmTestTable t("S0: [5C] | R0:", Update(missMilligan));
    t.game().UpdatePiles();
    EXPECT_EQ(t["R0"].base, vlmRank::none);
    EXPECT_EQ(t["R0"].emptySymbol, vlmEmptySymbol::nothing);
    // The reserve opens only now; until the stock was out it took no card and showed no marker.
    t["S0"].RemoveAll();
    t.game().UpdatePiles();
    EXPECT_EQ(t["R0"].base, vlmRank::any);
    EXPECT_EQ(t["R0"].emptySymbol, vlmEmptySymbol::blank);
}

TEST(vlmPileUpdates, Moojub) {
    vlmTestTable t("R0: 9H | F0: | F1: | F2: | F3: | F4: | F5: | F6: | F7: | F8: | F9:",
                   Update(moojub));
    t.game().UpdatePiles();
    EXPECT_EQ(t["F4"].emptySymbol, vlmEmptySymbol::none);
    EXPECT_EQ(t["F1"].emptySymbol, vlmEmptySymbol::ForRank(vlmRank::ace))
        << "the first row keeps its marker";
    // Fills the first row of four. That opens the second row, F4 to F7, while F8 in the third row
    // stays without a marker.
    for (const char* f : {"F0", "F1", "F2", "F3"}) t[f].Push(&t.card("R0"));
    t.game().UpdatePiles();
    EXPECT_EQ(t["F4"].emptySymbol, vlmEmptySymbol::blank);
    EXPECT_EQ(t["F5"].emptySymbol, vlmEmptySymbol::blank);
    EXPECT_EQ(t["F8"].emptySymbol, vlmEmptySymbol::none);
    // Only the next foundation to fill, F4, is drawn at full strength. F8 is not dimmed either,
    // because it has no marker yet. Filling F4 passes the turn to F5.
    EXPECT_FALSE(vlmIsDrawnDimmed(t.game().Table(), t["F4"]));
    EXPECT_TRUE(vlmIsDrawnDimmed(t.game().Table(), t["F5"]));
    EXPECT_FALSE(vlmIsDrawnDimmed(t.game().Table(), t["F8"]));
    t["F4"].Push(&t.card("R0"));
    t.game().UpdatePiles();
    EXPECT_FALSE(vlmIsDrawnDimmed(t.game().Table(), t["F5"]));
    EXPECT_TRUE(vlmIsDrawnDimmed(t.game().Table(), t["F6"]));
}

// ------------------------------------------------------------------ stock actions and faces

TEST(vlmPileUpdates, FortressMoat) {
    vlmTestTable t("S0: [5C] [6C]", Update(fortressMoat));
    t.game().UpdatePiles();
    EXPECT_FALSE(t["S0"].canBuildOn);
    EXPECT_EQ(t["S0"].quickAction, vlmAction::dealStockToTableau);
    EXPECT_EQ(t["S0"].emptySymbol, vlmEmptySymbol::blank);
    // Dealing from the stock and building on it exclude each other, so emptying it swaps one for
    // the other.
    t["S0"].RemoveAll();
    t.game().UpdatePiles();
    EXPECT_TRUE(t["S0"].canBuildOn);
    EXPECT_EQ(t["S0"].quickAction, vlmAction::none);
}

TEST(vlmPileUpdates, GrandDuchessTurnsTheReservesWithTheStock) {
    vlmTestTable t("S0: [5C] | R0: 4H 9S | R1:", Update(grandDuchess));
    t["S0"].SetRedealLimit(1);
    t.game().UpdatePiles();
    EXPECT_EQ(t.game().Table().Rules().stock.quick, vlmAction::dealStockToTableauReserve);
    EXPECT_EQ(t["R0"].faceRule, vlmFacePattern::down);
    // The cards were laid out face up, so the update has to turn the cards themselves, not just
    // set the rule for the pile.
    EXPECT_EQ(t.Cards("R0"), "[4H] [9S]");
    t["S0"].RemoveAll();
    // Uses up the single redeal allowed above, so with the empty stock nothing is left to deal.
    t["S0"].CountRedeal();
    t.game().UpdatePiles();
    EXPECT_EQ(t.game().Table().Rules().stock.quick, vlmAction::dealStockToTableau);
    EXPECT_EQ(t["R0"].faceRule, vlmFacePattern::up);
    EXPECT_FALSE(t.card("R0", 0).faceDown);
}

TEST(vlmPileUpdates, Octave) {
    vlmTestTable t("S0: [5C] | W0: 7H", Update(octave));
    t["S0"].SetRedealLimit(0);
    t.game().UpdatePiles();
    EXPECT_EQ(t["S0"].quickAction, vlmAction::none);
    t["W0"].RemoveAll();
    t.game().UpdatePiles();
    EXPECT_EQ(t["S0"].quickAction, vlmAction::dealStockToWaste);
}

TEST(vlmPileUpdates, TwoCastlesShowsTheLastStockCards) {
    vlmTestTable t("S0: [5C] [6C] [7C] | T0: | T1: | T2:", Update(twoCastles));
    t.game().UpdatePiles();
    EXPECT_EQ(t["S0"].quickAction, vlmAction::dealStockToTableau);
    EXPECT_EQ(t.Cards("S0"), "[5C] [6C] [7C]");
    // Three cards were enough for one on each of the three piles. The two left are not, so dealing
    // ends and both are turned up.
    t["S0"].RemoveTop();
    t.game().UpdatePiles();
    EXPECT_EQ(t["S0"].quickAction, vlmAction::none);
    EXPECT_FALSE(t.card("S0", 0).faceDown);
    EXPECT_FALSE(t.card("S0", 1).faceDown);
}

// ------------------------------------------------------------------ the operation

TEST(vlmPileUpdates, NoRedrawWhileDrawingIsSuspended) {
    RedrawLog log;
    vlmTestTable t("S0: [5C] | T0: | T1: 9H", Update(darwin));
    t.game().SetEvents(&log);
    t["T1"].locked = true;
    {
        // Suspends drawing until the closing brace; the update has to run inside this scope.
        vlmSuspendDrawing replay(t.game().Table());
        t.game().UpdatePiles();
    }
    EXPECT_EQ(log.log, "");
    EXPECT_EQ(t["T0"].base, vlmRank::king) << "the rules still apply";
    EXPECT_FALSE(t["T1"].locked) << "a pile holding cards joins play in a replay as in live play";
    t["T0"].locked = true;
    // Moves the whole of T1, from index 0 on, to the locked T0, which now holds a card and so may
    // join play.
    ASSERT_TRUE(t["T1"].SplitAt(t["T0"], 0));
    t["S0"].RemoveAll();
    t.game().UpdatePiles();
    EXPECT_FALSE(t["T0"].locked);
    EXPECT_EQ(log.log, "T0 T0 T1 ") << "drawn again when it joins, then the rule's redraws";
}

TEST(vlmPileUpdates, UnknownTypesChangeNothing) {
    // The values just outside both ends of the range of types.
    for (int type : {0, -1, kLast + 1}) {
        vlmTestTable t("R0/1: | T0: 9H 8H", Update(type));
        t["T0"].moveMax = 5;
        t.game().UpdatePiles();
        EXPECT_EQ(t["T0"].moveMax, 5) << type;
    }
}

} // namespace
