// The base rules of move legality: the rank and suit relations, picking up
// and dropping runs, the order of the card-move rule with its FORCE and
// KLUDGE exceptions, the dispatch by move kind, and damaged records.
#include "engine/vlmLegality.h"

#include "TestTable.h"

#include <gtest/gtest.h>
#include <random>
#include <vector>

namespace {

using namespace vlmSequence;

// ------------------------------------------------------------------ rank relation

TEST(vlmRankRelation, Cases) {
    // FollowsRank writes the rank for the next comparison back into its first argument, so each
    // row checks both the answer and the value left there. A refusal may change it too: in "down
    // refuses two below" the 8 becomes 7 although the 6 is turned away.
    struct Case {
        const char* what;
        // Ranks run from 1 to 13 and wrap at both ends: 12 + 2 = 14 comes back as 1, and 1 - 1 = 0
        // comes back as 13. A terminus rank forbids going on from that rank, and the reference
        // then stays as it was.
        int reference, rank, sequence, step, terminus;
        bool follows;
        int expected; // the reference afterwards
    } cases[] = {
        {"down by one", 8, 7, down, 1, 0, true, 7},
        {"down refuses two below", 8, 6, down, 1, 0, false, 7},
        {"up step 2 on a Queen wraps to the Ace", 12, 1, up, 2, 0, true, 1},
        {"down from an Ace wraps to the King", 1, 13, down, 1, 0, true, 13},
        {"nothing follows the terminus", 1, 13, down, 1, vlmRank::ace, false, 1},
        {"terminus King stops up", 13, 1, up, 1, vlmRank::king, false, 13},
        {"same", 5, 5, same, 1, 0, true, 5},
        {"same refuses another rank", 5, 6, same, 1, 0, false, 5},
        {"upordown takes one above", 7, 8, upOrDown, 1, 0, true, 8},
        {"upordown takes one below", 7, 6, upOrDown, 1, 0, true, 6},
        {"upordown refuses two away", 7, 9, upOrDown, 1, 0, false, 6},
        {"uporsame same", 7, 7, upOrSame, 1, 0, true, 7},
        {"uporsame up", 7, 8, upOrSame, 1, 0, true, 8},
        {"downorsame down", 7, 6, downOrSame, 1, 0, true, 6},
        {"downorsame refuses up", 7, 8, downOrSame, 1, 0, false, 6},
        {"none", 7, 6, none, 1, 0, false, 7},
        {"any", 7, 2, any, 1, 0, true, 7},
        {"aceking turns up at the Ace", 1, 2, down, 1, vlmRank::aceOrKing, true, 2},
        {"aceking turns down at the King", 13, 12, up, 1, vlmRank::aceOrKing, true, 12},
        {"terminus same acts as none", 1, 13, down, 1, vlmRank::same, true, 13},
        {"terminus foundation acts as none", 13, 1, up, 1, vlmRank::foundation, true, 1},
        {"a step of a whole suit comes back", 5, 5, up, 13, 0, true, 5},
        {"a huge step wraps without looping", 5, 3, up, 2000000000, 0, true,
         3}, // 4 + 2e9 = 2 mod 13
    };
    for (const Case& c : cases) {
        // A local copy, because the call overwrites it and c is const.
        int reference = c.reference;
        EXPECT_EQ(vlmRules::FollowsRank(reference, c.rank, c.sequence, c.step, c.terminus),
                  c.follows)
            << c.what;
        EXPECT_EQ(reference, c.expected) << c.what;
    }
}

TEST(vlmRankRelation, UpOrDownRunDoesNotRememberItsDirection) {
    vlmTestTable t("T0: 7H 8H 7H 6H | T1: 7H 8H 9H 8H | T2: 7H 9H");
    for (const char* pile : {"T0", "T1", "T2"}) {
        t[pile].moveSeq = upOrDown;
        t[pile].terminus = vlmRank::none;
    }
    // Each card is compared with its neighbour alone, so 7 8 7 6 may turn round and pass below its
    // first rank. Only the jump from 7 to 9 in T2 breaks a run.
    EXPECT_TRUE(vlmRules::FollowsMoveRule(t["T0"], 0));
    EXPECT_TRUE(vlmRules::FollowsMoveRule(t["T1"], 0));
    EXPECT_FALSE(vlmRules::FollowsMoveRule(t["T2"], 0));
}

TEST(vlmSuitRelation, Cases) {
    vlmTestTable t("T0: 5H 5D 5S 5C");
    const vlmCard& hearts = t.card("T0", 0);
    struct Case {
        const char* what;
        int pattern;
        // An index into T0: 0 is hearts, 1 diamonds, 2 spades and 3 clubs. Index 0 is the
        // reference card itself, which serves as the "same suit" case.
        int card;
        bool follows;
        int suit, colour; // references afterwards
    } cases[] = {
        {"insuit", vlmPattern::inSuit, 0, true, vlmSuit::hearts, vlmColour::red},
        {"insuit refuses diamonds", vlmPattern::inSuit, 1, false, vlmSuit::hearts, vlmColour::red},
        {"alternating takes black and carries it on", vlmPattern::alternating, 2, true,
         vlmSuit::hearts, vlmColour::black},
        {"alternating refuses red", vlmPattern::alternating, 1, false, vlmSuit::hearts,
         vlmColour::red},
        {"incolor", vlmPattern::inColour, 1, true, vlmSuit::hearts, vlmColour::red},
        {"incolor refuses black", vlmPattern::inColour, 3, false, vlmSuit::hearts, vlmColour::red},
        {"differing carries the suit on", vlmPattern::differing, 3, true, vlmSuit::clubs,
         vlmColour::red},
        {"differing refuses the same suit", vlmPattern::differing, 0, false, vlmSuit::hearts,
         vlmColour::red},
        {"any", vlmPattern::any, 2, true, vlmSuit::hearts, vlmColour::red},
    };
    for (const Case& c : cases) {
        // Suit and colour are carried separately, and a pattern updates just the one it depends
        // on. After the spade, alternating holds black but still hearts; after the club, differing
        // holds clubs but still red.
        int suit = hearts.Suit(), colour = hearts.Colour();
        EXPECT_EQ(vlmRules::FollowsSuit(suit, colour, t.card("T0", c.card), c.pattern), c.follows)
            << c.what;
        EXPECT_EQ(suit, c.suit) << c.what;
        EXPECT_EQ(colour, c.colour) << c.what;
    }
}

// ------------------------------------------------------------------ pile tests

TEST(vlmPileRules, MoveRule) {
    // FollowsMoveRule judges the cards from the given index to the top of the pile. That is why T2
    // fails from index 0, where 8C does not match 9H in suit, and passes from index 1.
    vlmTestTable t("T0: 9H 8H 7H | T1: 9H [8H] 7H | T2: 9H 8C | T3: 5D");
    EXPECT_TRUE(vlmRules::FollowsMoveRule(t["T0"], 0));
    EXPECT_FALSE(vlmRules::FollowsMoveRule(t["T1"], 0)) << "a run holding a face-down card";
    EXPECT_FALSE(vlmRules::FollowsMoveRule(t["T2"], 0));
    EXPECT_TRUE(vlmRules::FollowsMoveRule(t["T2"], 1)) << "a run of one card";
    EXPECT_TRUE(vlmRules::FollowsMoveRule(t["T3"], 0));
    // A sequence of none refuses even a single card, which otherwise counts as a valid run.
    t["T3"].moveSeq = none;
    EXPECT_FALSE(vlmRules::FollowsMoveRule(t["T3"], 0));
    // T0 holds indexes 0 to 2, so 3 is the first one past the end; an index outside the pile gives
    // false.
    EXPECT_FALSE(vlmRules::FollowsMoveRule(t["T0"], 3));
    EXPECT_FALSE(vlmRules::FollowsMoveRule(t["T0"], -1));
}

TEST(vlmPileRules, EmptyPileTakesBySuitAndBase) {
    vlmTestTable t("T0: | T9: AH KS 5S 5H 7C 7H");
    struct Case {
        const char* what;
        int base, suit;
        const char* accepted; // one letter per card of T9: y accepted
    } cases[] = {
        {"base none takes nothing", vlmRank::none, vlmSuitSelector::any, "nnnnnn"},
        {"base aceking", vlmRank::aceOrKing, vlmSuitSelector::any, "yynnnn"},
        {"red with base any", vlmRank::any, vlmSuitSelector::red, "ynnyny"},
        {"black sevens", vlmRank::seven, vlmSuitSelector::black, "nnnnyn"},
        {"suit none takes nothing", vlmRank::any, vlmSuitSelector::none, "nnnnnn"},
        {"spades", vlmRank::any, vlmSuitSelector::spades, "nyynnn"},
        {"dynamic waits for a rank", vlmRank::dynamic, vlmSuitSelector::any, "nnnnnn"},
        {"same waits for a rank", vlmRank::same, vlmSuitSelector::any, "nnnnnn"},
        {"foundation waits for a rank", vlmRank::foundation, vlmSuitSelector::any, "nnnnnn"},
        {"an unknown base", 99, vlmSuitSelector::any, "nnnnnn"},
    };
    for (const Case& c : cases) {
        t["T0"].base = c.base;
        t["T0"].suitRestriction = c.suit;
        // One letter per card keeps a failure readable, since the position shows the card. Red
        // with base any gives "ynnyny": AH, 5H and 7H are taken, KS, 5S and 7C are not.
        std::string got;
        for (int i = 0; i < 6; ++i)
            got += vlmRules::AcceptsCard(t["T0"], t.card("T9", i)) ? 'y' : 'n';
        EXPECT_EQ(got, c.accepted) << c.what;
    }
}

TEST(vlmPileRules, TableauTerminusStopsTheWrap) {
    // Ranks wrap, so going down from an Ace leads to a King of the same suit. The terminus a
    // tableau pile has by default is all that refuses the move here.
    vlmTestTable t("T0: AS | T1: KS");
    EXPECT_FALSE(t.Legal("T1>T0")) << "down in suit ends at the Ace";
    t["T0"].terminus = vlmRank::none;
    EXPECT_TRUE(t.Legal("T1>T0")) << "without a terminus the King follows the Ace";
}

TEST(vlmPileRules, PickUpLimits) {
    struct Case {
        const char* what;
        // A plain function pointer is enough because the lambdas capture nothing; they reach the
        // table through the parameter.
        void (*setup)(vlmTestTable&);
        const char* step;
        bool legal;
        vlmRefusal why;
    } cases[] = {
        {"a plain run", [](vlmTestTable&) {}, "T0:1>T1", true, vlmRefusal::none},
        {"locked", [](vlmTestTable& t) { t["T0"].locked = true; }, "T0:1>T1", false,
         vlmRefusal::locked},
        {"move not allowed", [](vlmTestTable& t) { t["T0"].canMoveFrom = false; }, "T0:1>T1", false,
         vlmRefusal::pickUp},
        {"run above MOVE max", [](vlmTestTable& t) { t["T0"].moveMax = 1; }, "T0:1>T1", false,
         vlmRefusal::moveLimit},
        {"run at MOVE max", [](vlmTestTable& t) { t["T0"].moveMax = 2; }, "T0:1>T1", true,
         vlmRefusal::none},
        {"run below MOVE min", [](vlmTestTable& t) { t["T0"].moveMin = 3; }, "T0:1>T1", false,
         vlmRefusal::moveLimit},
        {"blocked first card", [](vlmTestTable& t) { t.card("T0", 1).blocked = true; }, "T0:1>T1",
         false, vlmRefusal::pickUp},
        {"face-down first card", [](vlmTestTable& t) { t.card("T0", 1).faceDown = true; },
         "T0:1>T1", false, vlmRefusal::pickUp},
        {"destination outside SOURCE",
         [](vlmTestTable& t) { t["T0"].sourceSet.Entry(3)->allowed = 0; }, "T0:1>T1", false,
         vlmRefusal::sourceSet},
        {"SOURCE admitting tableau 1 alone",
         [](vlmTestTable& t) {
             *t["T0"].sourceSet.Entry(3) = {1, -1, 1};
         },
         "T0:1>T1", true, vlmRefusal::none},
        {"SOURCE admitting all but tableau 1",
         [](vlmTestTable& t) {
             *t["T0"].sourceSet.Entry(3) = {0, -1, 1};
         },
         "T0:1>T1", false, vlmRefusal::sourceSet},
        {"SOURCE range 1-3",
         [](vlmTestTable& t) {
             *t["T0"].sourceSet.Entry(3) = {1, 3, 1};
         },
         "T0:1>T1", true, vlmRefusal::none},
        {"SOURCE range 2-3",
         [](vlmTestTable& t) {
             *t["T0"].sourceSet.Entry(3) = {1, 3, 2};
         },
         "T0:1>T1", false, vlmRefusal::sourceSet},
    };
    // In the SOURCE rows, entry 3 stands for the tableau, and its three numbers are the allowed
    // flag, the last pile index (-1 for no range) and the first one. {1, 3, 1} admits piles 1 to 3
    // and so T1; {1, 3, 2} starts at 2 and leaves T1 out.
    for (const Case& c : cases) {
        // The step T0:1 lifts 9H and 8H, a run of two that fits on TH. A maximum of 1 or a minimum
        // of 3 therefore refuses it, while a maximum of 2 is just met. A new table per row keeps
        // one setup from reaching the next.
        vlmTestTable t("T0: KC 9H 8H | T1: TH");
        c.setup(t);
        EXPECT_EQ(t.Legal(c.step), c.legal) << c.what;
        EXPECT_EQ(t.Refusal(c.step), c.why) << c.what;
    }
}

TEST(vlmPileRules, DropLimits) {
    struct Case {
        const char* what;
        void (*setup)(vlmTestTable&);
        const char* step;
        bool legal;
        vlmRefusal why;
    } cases[] = {
        {"a plain drop", [](vlmTestTable&) {}, "T0:1>T1", true, vlmRefusal::none},
        {"position below the count", [](vlmTestTable&) {}, "T0:1>T1:0", false, vlmRefusal::drop},
        {"locked", [](vlmTestTable& t) { t["T1"].locked = true; }, "T0:1>T1", false,
         vlmRefusal::locked},
        {"build not allowed", [](vlmTestTable& t) { t["T1"].canBuildOn = false; }, "T0:1>T1", false,
         vlmRefusal::drop},
        {"group above BUILD max", [](vlmTestTable& t) { t["T1"].buildMax = 1; }, "T0:1>T1", false,
         vlmRefusal::buildLimit},
        {"group below BUILD min", [](vlmTestTable& t) { t["T1"].buildMin = 3; }, "T0:1>T1", false,
         vlmRefusal::buildLimit},
        {"no room",
         [](vlmTestTable& t) {
             // T1 is set up for two cards and given the TH of T9, so rank and suit still fit and
             // only room is short: one card there and two arriving make three.
             t["T1"].Initialize(2);
             t["T1"].Push(&t.card("T9", 0));
         },
         "T0:1>T1", false, vlmRefusal::drop},
        {"origin outside TARGET", [](vlmTestTable& t) { t["T1"].targetSet.Entry(3)->allowed = 0; },
         "T0:1>T1", false, vlmRefusal::targetSet},
        {"FILL is not asked of a pile holding cards",
         [](vlmTestTable& t) { t["T1"].fillSet.Entry(3)->allowed = 0; }, "T0:1>T1", true,
         vlmRefusal::none},
        {"origin outside FILL of an empty pile",
         [](vlmTestTable& t) { t["T2"].fillSet.Entry(3)->allowed = 0; }, "T0:1>T2", false,
         vlmRefusal::targetSet},
        {"TARGET is not asked of an empty pile",
         [](vlmTestTable& t) { t["T2"].targetSet.Entry(3)->allowed = 0; }, "T0:1>T2", true,
         vlmRefusal::none},
    };
    for (const Case& c : cases) {
        // T1 holds a card and T2 is empty, because the two sets divide the work: TARGET is asked
        // for a pile with cards, FILL for an empty one. Both refuse with the same reason,
        // targetSet, so the reason alone does not tell which one decided.
        vlmTestTable t("T0: KC 9H 8H | T1: TH | T2: | T9: TH");
        c.setup(t);
        EXPECT_EQ(t.Legal(c.step), c.legal) << c.what;
        EXPECT_EQ(t.Refusal(c.step), c.why) << c.what;
    }
}

TEST(vlmPileRules, BuildMinEqualToCapacityTakesOnlyACompleteSequence) {
    // The spider-like foundation: a whole suit at once, tested card by card.
    vlmTestTable t("F0: | T0: KH QH JH TH 9H 8H 7H 6H 5H 4H 3H 2H AH | T1: KH QH JH TH 9H 8H 7H 6H "
                   "5H 4H 3H 2H AH"
                   " | T2: QH JH TH 9H 8H 7H 6H 5H 4H 3H 2H AH");
    vlmPile& f = t["F0"];
    f.base = vlmRank::king;
    f.buildSeq = down;
    // The minimum counts the cards of the arriving group, so thirteen pass and the twelve of T2 do
    // not.
    f.buildMin = 13;
    // Zero means no upper limit here; taken as a number it would refuse the thirteen cards of T0.
    f.buildMax = 0;
    f.terminus = vlmRank::none;
    EXPECT_TRUE(t.Legal("T0:0>F0"));
    EXPECT_FALSE(t.Legal("T2:0>F0")) << "twelve cards";
    // The run itself follows the tableau's MOVE rule, but not the foundation's BUILD rule.
    t["T1"].moveSeq = any;
    t["T1"].movePattern = vlmPattern::any;
    // Indexes 5 and 6 hold 8H and 7H, so the column now reads 9H 7H 8H 6H. With the MOVE rule
    // opened to any card the pick-up passes, and the refusal has to come from checking each card
    // against the foundation's descending order.
    t["T1"].SwapCards(5, 6);
    EXPECT_FALSE(t.Legal("T1:0>F0"));
}

// ------------------------------------------------------------------ card moves

TEST(vlmCanMoveCards, DestinationMustNameItsNextPosition) {
    // The number after the slash is a capacity, so T2 is full with its one card. A step without a
    // target position means the next free one: T1 holds one card, so T0>T1 aims at 1, while T1:0
    // names a place already taken.
    vlmTestTable t("T0: 9H | T1: TH | T2/1: 5C | R0: 2C");
    EXPECT_TRUE(t.Legal("T0>T1"));
    EXPECT_FALSE(t.Legal("T0>T1:0"));
    EXPECT_FALSE(t.Legal("T0>T2")) << "full";
    EXPECT_FALSE(t.Legal("T0>T0")) << "a pile to itself";
}

TEST(vlmCanMoveCards, StockToWasteIsAlwaysAllowed) {
    // 5C is face down and fits the 9H neither by rank nor by suit, so the first step can be legal
    // only if those checks are passed over for this pair of piles.
    vlmTestTable t("S0: [5C] [7D] | W0: 9H");
    EXPECT_TRUE(t.Legal("S0>W0"));
    EXPECT_FALSE(t.Legal("S0>T0")) << "no such pile";
}

TEST(vlmCanMoveCards, ForceWidenings) {
    struct Case {
        int force, legality;
        const char* step;
        bool legal;
    } cases[] = {
        // Into an empty tableau pile.
        {vlmForce::none, 0, "S0>T0", false},
        {vlmForce::fillSpaceFromStock, 0, "S0>T0", true},
        {vlmForce::fillSpaceFromStock, 0, "W0>T0", false},
        {vlmForce::fillSpaceFromStockWaste, 0, "W0>T0", true},
        {vlmForce::fillSpaceFromWaste, 0, "S0>T0", false},
        {vlmForce::qc, 0, "W0>T0", true},
        {vlmForce::fillSpaceFromReserve, 0, "R0>T0", true},
        {vlmForce::seniorWrangler, 0, "R0>T0", true},
        {vlmForce::fort, 0, "R0>T0", true},
        {vlmForce::pigtail, 0, "W0>T0", false},
        {vlmForce::tetsol, 0, "T2>T0", true},
        {vlmForce::britishConstitution, 0, "T2>T0", true},
        {vlmForce::moveTableauLeft, 0, "T1>T0", true},
        {vlmForce::moveTableauLeft, 0, "T2>T0", false},
        {vlmForce::moveTableauLeft, vlmLegality::marriage, "T2>T0", true},
        {vlmForce::moveTableauRight, vlmLegality::accordion, "T2>T0", true},
        {vlmForce::moveTableauRight, 0, "T1>T0", false},
        // Onto a tableau pile that holds cards, and into reserves.
        {vlmForce::fillSpaceFromStock, 0, "S0>T3", false},
        {vlmForce::fillSpaceFromStock2, 0, "S0>T3", true},
        {vlmForce::fillSpaceFromWasteStock6, 0, "S0>T3", true},
        {vlmForce::hiddenTreasures, 0, "W0>R1", true},
        {vlmForce::fillReserveFromStock, 0, "S0>R1", true},
        {vlmForce::octave, 0, "S0>R1", true},
        {vlmForce::octave, 0, "W0>R1", false},
        // The special moves.
        {vlmForce::indianPatience, 0, "S0>T3", true},
        {vlmForce::interment, 0, "R0>R1", true},
        {vlmForce::interment, 0, "R1>R0", false},
        {vlmForce::seniorWrangler, 0, "R0>F0", true},
        {vlmForce::seniorWrangler, 0, "R1>F0", false},
        {vlmForce::simplex, 0, "T4:0>F0", true},
        {vlmForce::simplex, 0, "T4:1>F0", false},
        {vlmForce::simplex, 0, "T3:0>F0", false},
    };
    // LEGALITY varies as well because it widens the shifts: T2>T0 passes over the 8C in T1 and is
    // refused with type 0, but marriage allows it with the same FORCE type.
    for (const Case& c : cases) {
        vlmRulesSettings rules;
        rules.forceAction = c.force;
        rules.legality = c.legality;
        // The piles are chosen for the rows: T0 is the space to fill, R0 and R1 are occupied
        // reserves, and T3 holds cards on which the stock and waste cards do not build. T4 holds
        // four cards of one rank: taken whole they pass under simplex, but three of them, or the
        // unlike pair in T3, do not.
        vlmTestTable t(
            "S0: [5C] [3D] | W0: QC | R0: 4S | R1: JD 2D | T0: | T1: 8C | T2: 6H | T3: 9H 2C"
            " | T4: 7C 7D 7H 7S | F0: 9C",
            rules);
        // Only the widening can let these moves through.
        t["T0"].base = vlmRank::none;
        t["R0"].canBuildOn = t["R1"].canBuildOn = false;
        EXPECT_EQ(t.Legal(c.step), c.legal) << "force " << c.force << " " << c.step;
    }
}

// The shifting actions carry a pile past spaces only, in their own
// direction: every pile between the two must be empty.
TEST(vlmCanMoveCards, ShiftsPassOverSpacesOnly) {
    struct Case {
        int force;
        const char* layout;
        const char* step;
        bool legal;
    } cases[] = {
        {vlmForce::moveTableauLeft, "T0: | T1: | T2: | T3: 6H", "T3>T0", true},
        {vlmForce::moveTableauLeft, "T0: | T1: 5C | T2: 6H", "T2>T0", false},
        {vlmForce::moveTableauLeft, "T0: 6H | T1: | T2:", "T0>T2", false},
        {vlmForce::moveTableauRight, "T0: 6H | T1: | T2:", "T0>T2", true},
        {vlmForce::moveTableauRight, "T0: 6H | T1: 5C | T2:", "T0>T2", false},
    };
    for (const Case& c : cases) {
        vlmRulesSettings rules;
        rules.forceAction = c.force;
        vlmTestTable t(c.layout, rules);
        // By default an empty column would take the 6H under the ordinary rule, and the rows that
        // expect a refusal would be legal.
        for (vlmPile* pile : t.game().PilesOf(vlmPileType::tableau)) pile->base = vlmRank::none;
        EXPECT_EQ(t.Legal(c.step), c.legal) << c.layout << ": " << c.step;
    }
}

TEST(vlmCanMoveCards, FoundationSwap) {
    vlmRulesSettings rules;
    rules.kludge = vlmKludge::foundationSwap;
    vlmTestTable t("F0: 3H | F1: 2S | F2: 3C 4C", rules);
    // The bases are crossed on purpose: F0 holds a 3 but starts from 2, and F1 holds a 2 but
    // starts from 3, so each card suits the other pile. With F1 starting from 4 the 3H no longer
    // suits it and the swap is refused.
    t["F0"].base = vlmRank::two;
    t["F1"].base = vlmRank::three;
    EXPECT_TRUE(t.Legal("F0>F1"));
    EXPECT_FALSE(t.Legal("F0>F2")) << "the other foundation holds two cards";
    t["F1"].base = vlmRank::four;
    EXPECT_FALSE(t.Legal("F0>F1"));
}

TEST(vlmCanMoveCards, OrSameRankBuildsEqualRanksAndRestoresTheSettings) {
    vlmRulesSettings rules;
    rules.kludge = vlmKludge::orSameRank;
    vlmTestTable t("T0: 7H | T1: 7C | T2: 8C | T3: 6C", rules);
    for (const char* p : {"T0", "T1", "T2"}) {
        t[p].buildSeq = t[p].moveSeq = down;
        t[p].buildPattern = t[p].movePattern = vlmPattern::alternating;
    }
    EXPECT_TRUE(t.Legal("T0>T1")) << "two sevens";
    EXPECT_TRUE(t.Legal("T0>T2")) << "the ordinary rule still holds";
    // 6C is one below 7C, but both are black, so the alternating rule refuses it; the ranks
    // differ, so the equal-rank exception does not help either.
    EXPECT_FALSE(t.Legal("T3>T1"));
    // A legality question must leave both piles as it found them. If the equal-rank attempt left a
    // changed sequence, pattern or terminus behind, later moves on these piles would be judged by
    // other rules.
    EXPECT_EQ(t["T1"].buildSeq, down);
    EXPECT_EQ(t["T1"].buildPattern, vlmPattern::alternating);
    EXPECT_EQ(t["T1"].terminus, vlmRank::ace);
    EXPECT_EQ(t["T0"].moveSeq, down);
    EXPECT_EQ(t["T0"].terminus, vlmRank::ace);
    // The same two sevens without the KLUDGE are refused, which shows that the exception and not
    // the default rule let them through above.
    rules.kludge = vlmKludge::none;
    vlmTestTable plain("T0: 7H | T1: 7C", rules);
    EXPECT_FALSE(plain.Legal("T0>T1"));
}

// ------------------------------------------------------------------ move kinds

TEST(vlmMoveKinds, Dispatch) {
    vlmTestTable t("S0: | W0: 5H | T0: [9C] 8D | Y0:");
    vlmPile& stock = t["S0"];
    stock.SetRedealLimit(1);
    const vlmMove redeal = vlmMove::Redeal({vlmPileType::waste, 0, 0}, {vlmPileType::stock, 0, 0});
    EXPECT_TRUE(t.game().IsMoveLegal(redeal));
    // The limit is compared with a running count: one redeal against a limit of 1 uses it up.
    // Setting the limit to -1 afterwards allows redeals again without the count being reset.
    stock.CountRedeal();
    EXPECT_FALSE(t.game().IsMoveLegal(redeal)) << "allowance used up";
    stock.SetRedealLimit(-1);
    EXPECT_TRUE(t.game().IsMoveLegal(redeal)) << "no limit";

    // Index 0 is the face-down 9C and index 1 the face-up 8D. A card can be turned only to the
    // side it does not show already, so each serial is tried both ways.
    const int down = t.card("T0", 0).serial, up = t.card("T0", 1).serial;
    EXPECT_TRUE(t.game().IsMoveLegal(vlmMove::CardState(down, vlmCardStateOp::turnUp)));
    EXPECT_FALSE(t.game().IsMoveLegal(vlmMove::CardState(up, vlmCardStateOp::turnUp)));
    EXPECT_TRUE(t.game().IsMoveLegal(vlmMove::CardState(up, vlmCardStateOp::turnDown)));
    EXPECT_FALSE(t.game().IsMoveLegal(vlmMove::CardState(down, vlmCardStateOp::turnDown)));
    EXPECT_TRUE(t.game().IsMoveLegal(vlmMove::CardState(up, vlmCardStateOp::toBottom)));
    EXPECT_FALSE(t.game().IsMoveLegal(vlmMove::CardState(up, 5)));

    std::string recordable;
    // The loop runs from 0 to one past the last code, so a code accepted beyond the end would show
    // up in the string. Whoever makes another action legal as a recorded move has to extend the
    // expected list, in ascending order and with a space after each code.
    for (int code = 0; code <= vlmAction::kLast + 1; ++code)
        if (t.game().IsMoveLegal(vlmMove::PileAction(code)))
            recordable += std::to_string(code) + " ";
    EXPECT_EQ(recordable,
              "1 2 3 4 5 6 7 10 11 12 14 15 16 17 18 19 20 22 29 30 31 32 33 34 35 36 37 38 39 40 "
              "45 46 47 48 49 52 54 55 56 57 58 61 66 67 68 69 72 79 81 82 83 84 ");
}

TEST(vlmMoveKinds, CompoundIsJudgedByItsFirstPart) {
    vlmTestTable t("T0: 9H | T1: TH | T2: 2C");
    // 9H goes on TH but 2C does not. The first list is accepted although its second part could not
    // be played, and the same parts in reverse are refused. An empty list has no first part to
    // judge and is refused too.
    EXPECT_TRUE(t.game().IsMoveLegal(vlmMove::Compound({t.Move("T0>T1"), t.Move("T2>T1")})));
    EXPECT_FALSE(t.game().IsMoveLegal(vlmMove::Compound({t.Move("T2>T1"), t.Move("T0>T1")})));
    EXPECT_FALSE(t.game().IsMoveLegal(vlmMove::Compound({})));
}

TEST(vlmMoveKinds, RemoveRankSetReplaysWithoutChecks) {
    vlmRulesSettings rules;
    rules.forceAction = vlmForce::removeRankSet;
    vlmTestTable t("T0: 9H | T1: 2C", rules);
    EXPECT_FALSE(t.Legal("T0>T1"));
    {
        // While this object lives, the game treats moves as replayed and skips the rank and suit
        // rules for this FORCE type. The inner block ends its life before the second table is
        // built.
        vlmSuspendDrawing replay(t.game().Table());
        EXPECT_TRUE(t.Legal("T0>T1"));
        EXPECT_FALSE(t.Legal("T0>T7")) << "but a record must still name real piles";
    }
    // The FORCE type stays removeRankSet in these settings, so LEGALITY is the one difference from
    // the table above.
    rules.legality = vlmLegality::fixedBase;
    vlmTestTable other("T0: 9H | T1: 2C", rules);
    vlmSuspendDrawing replay(other.game().Table());
    EXPECT_FALSE(other.Legal("T0>T1")) << "only with the standard LEGALITY type";
}

// ------------------------------------------------------------------ damaged records

TEST(vlmMoveKinds, DamagedRecordsAreRefused) {
    vlmTestTable t("T0: 9H | T1: TH | W0: 5C");
    const int nine = t.card("T0").serial;
    const int ten = t.card("T1").serial;
    // A location is pile type, pile index and card index, with type 3 for the tableau. {3, 0, 0}
    // is therefore the 9H in T0, and {3, 1, 1} the next free position on T1.
    auto card = [](int serial, vlmCardLocation from, vlmCardLocation to) {
        return vlmMove::CardMove(serial, from, to);
    };
    vlmMove tooMany;
    tooMany.kind = vlmMoveKind::valueList;
    tooMany.n = 17;
    // Left as constructed, it has kind 0, which names no kind of move.
    vlmMove empty;
    vlmMove unknown;
    unknown.kind = 99;
    struct Case {
        const char* what;
        vlmMove move;
    } cases[] = {
        {"origin type 0", card(nine, {0, 0, 0}, {3, 1, 1})},
        {"origin type 7", card(nine, {7, 0, 0}, {3, 1, 1})},
        {"destination type -1", card(nine, {3, 0, 0}, {-1, 1, 1})},
        {"destination type 7", card(nine, {3, 0, 0}, {7, 1, 1})},
        {"negative pile index", card(nine, {3, -1, 0}, {3, 1, 1})},
        {"pile index beyond the count", card(nine, {3, 9, 0}, {3, 1, 1})},
        {"negative card index", card(nine, {3, 0, -1}, {3, 1, 1})},
        {"card index beyond the count", card(nine, {3, 0, 1}, {3, 1, 1})},
        {"destination index beyond the count", card(nine, {3, 0, 0}, {3, 1, 2})},
        {"negative destination index", card(nine, {3, 0, 0}, {3, 1, -1})},
        {"serial naming no card", card(-1, {3, 0, 0}, {3, 1, 1})},
        {"serial beyond the deck", card(52, {3, 0, 0}, {3, 1, 1})},
        {"serial of another card", card(ten, {3, 0, 0}, {3, 1, 1})},
        {"pair with a serial naming no card", vlmMove::Pair(nine, 999)},
        {"group of 17", tooMany},
        {"card state of no card", vlmMove::CardState(-5, vlmCardStateOp::turnUp)},
        {"redeal to no pile", vlmMove::Redeal({5, 0, 0}, {1, 3, 0})},
        {"kind 0", empty},
        {"kind 99", unknown},
    };
    // The undamaged record has to be legal first. The card-move rows each spoil a single field of
    // it, so their refusals come from that field and not from the layout.
    ASSERT_TRUE(t.game().IsMoveLegal(card(nine, {3, 0, 0}, {3, 1, 1})));
    for (const Case& c : cases) EXPECT_FALSE(t.game().IsMoveLegal(c.move)) << c.what;
    // No rule may reach past a table: every LEGALITY type sees the same records.
    for (int type = -1; type <= vlmLegality::kLast + 1; ++type) {
        // The types run from -1 to one past the last, so a LEGALITY value outside the known range
        // is tried at both ends as well.
        vlmRulesSettings rules;
        rules.legality = type;
        vlmTestTable other("T0: 9H | T1: TH | W0: 5C", rules);
        for (const Case& c : cases)
            EXPECT_FALSE(other.game().IsMoveLegal(c.move)) << c.what << ", type " << type;
    }
}

} // namespace

namespace {

// Random records, well formed or not, under every LEGALITY type and a spread
// of FORCE and KLUDGE settings: nothing may crash, and whatever is judged
// legal must be carried out without losing or doubling a card.
TEST(vlmMoveKinds, RandomRecordsKeepTheTableWhole) {
    // A fixed seed makes a failure repeatable. The standard leaves the algorithm of
    // uniform_int_distribution open, so another standard library may draw other records from the
    // same seed.
    std::mt19937 random(20240611);
    // Both bounds are included, so pick(0, 3) == 0 is true one time in four.
    auto pick = [&random](int low, int high) {
        return std::uniform_int_distribution<int>(low, high)(random);
    };
    int legal = 0;
    for (int type = 0; type <= vlmLegality::kLast; ++type) {
        vlmRulesSettings rules;
        rules.legality = type;
        // FORCE and KLUDGE are drawn once per LEGALITY type, so all 300 records of a table are
        // judged under one combination. Another seed tries other combinations.
        rules.forceAction = pick(0, vlmForce::kLast);
        rules.kludge = pick(0, vlmKludge::kLast);
        vlmTestTable t("S0: [5C] [3D] | W0: QC 4H | R0/1: 4S | R1: JD 2D | T0: | T1: 8C 7D | T2: "
                       "6H | T3: 9H 2C"
                       " | F0: AH | F1: | Y0:",
                       rules);
        // Counts over all piles, because a move may send cards anywhere and only the sum has to
        // stay the same.
        auto total = [&t] {
            int cards = 0;
            for (const vlmPile* pile : t.game().AllPiles()) cards += pile->Count();
            return cards;
        };
        const int cards = total();
        // The table is not dealt again between records, so legal moves add up and later records
        // meet longer, shorter and newly emptied piles.
        for (int i = 0; i < 300; ++i) {
            vlmMove move;
            // A quarter of the records have raw fields, with ranges reaching past the valid values
            // on purpose. Of the rest, a quarter are card moves between arbitrary locations, which
            // leaves 9 in 16 for the mostly well-formed branch.
            if (pick(0, 3) == 0) {
                move.kind = pick(-1, 8);
                move.a = pick(-2, 60);
                move.b = pick(-2, 90);
                move.n = pick(-1, 17);
            } else if (pick(0, 3) == 0) {
                // Braces evaluate their values from left to right, so the draws happen in a fixed
                // order. As plain function arguments their order would be up to the compiler, and
                // one seed could give different records.
                const vlmCardLocation from{pick(-1, 7), pick(-1, 4), pick(-1, 3)};
                const vlmCardLocation to{pick(-1, 7), pick(-1, 4), pick(-1, 3)};
                move = vlmMove::CardMove(pick(-2, 60), from, to);
            } else {
                // Mostly well formed: real piles, the card at the origin, the next position.
                const auto piles = t.game().AllPiles();
                const vlmPile& origin =
                    *piles[static_cast<std::size_t>(pick(0, static_cast<int>(piles.size()) - 1))];
                const vlmPile& target =
                    *piles[static_cast<std::size_t>(pick(0, static_cast<int>(piles.size()) - 1))];
                // The card index runs from -1 to Count(), and both ends name no card, so even this
                // branch yields some bad origins.
                const vlmCardLocation from{origin.PileType(), origin.typeIndex,
                                           pick(-1, origin.Count())};
                // pick(0, 4) is nonzero four times in five and then gives the next free position;
                // otherwise the index may fall one below or one above the valid range.
                const vlmCardLocation to{target.PileType(), target.typeIndex,
                                         pick(0, 4) ? target.Count()
                                                    : pick(-1, target.Count() + 1)};
                // The result may be null for an index that names no card, so it is tested before
                // the serial is read. With a card present, the right serial is used nine times in
                // ten.
                const vlmCard* card = origin.At(from.cardIndex);
                move =
                    vlmMove::CardMove(card && pick(0, 9) ? card->serial : pick(-2, 60), from, to);
            }
            // The legality question is put for every record, so the other kinds are tested too,
            // but only card moves are carried out.
            if (!t.game().IsMoveLegal(move) || move.kind != vlmMoveKind::cardMove) continue;
            ++legal;
            t.game().PerformMove(move);
            // The assertion ends the test at the first lost or doubled card, since further moves
            // would be played on a table already damaged.
            ASSERT_EQ(total(), cards) << "type " << type;
        }
    }
    EXPECT_GT(legal, 100)
        << "the records should reach the rules, not only the checks of their form";
}

} // namespace
