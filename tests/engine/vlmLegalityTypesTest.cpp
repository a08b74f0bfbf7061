// Each LEGALITY type on a small table of its own. The default piles build
// down in suit on the tableau (ending at the Ace) and up in suit from the
// Ace on the foundations, so most cases show a move the type refuses next to
// one it lets through.
#include "engine/vlmLegalityTypes.h"

#include "TestTable.h"
#include "engine/vlmLegality.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

using namespace vlmLegality;
using Arrange = std::function<void(vlmTestTable&)>;

// Builds any card on the tableau piles named, so that only the type decides.
Arrange BuildAnything(std::initializer_list<const char*> piles) {
    // The names are copied into strings because the array behind an initializer_list may no longer
    // exist when the returned function runs.
    std::vector<std::string> names(piles.begin(), piles.end());
    // Capturing by value gives the returned function its own names, so a row can store it and run
    // it long after BuildAnything has ended.
    return [names](vlmTestTable& t) {
        for (const std::string& name : names) {
            // Sequence and pattern both have to be opened. With the defaults left in place, 6C on
            // 9H would be refused as neither the next rank down nor in suit, and the
            // feistyFifteens row could not show that 9 + 6 = 15 is accepted. Foundations can be
            // named as well, as the doubleFoundations rows do with F0.
            t[name].buildSeq = vlmSequence::any;
            t[name].buildPattern = vlmPattern::any;
        }
    };
}

// One question put to a table of its own. Rows are filled by position, so the field order matters;
// a row that needs a kludge but no setup has to write nullptr in between.
struct Case {
    int type;
    // Bars divide the piles, and a pile's cards run from the bottom up. A pile with nothing after
    // its colon exists but is empty, which is not the same as leaving it out: giant allows F0>T0
    // when "S0:" is named and refuses it when no stock is mentioned.
    const char* layout;
    // Source, then target. A number after the colon picks a card counted from 0, so T0:0 on "9H
    // 8H" means the 9H and not the top card. The target can name a card too, as in T1>T0:0, a form
    // that the blind, clock and orderTime rows expect to be refused.
    const char* step;
    bool legal;
    Arrange setup = nullptr;
    // An extra rule switch that can turn a verdict round: accordion refuses T3:0>T0 without it and
    // accepts the same step on the same layout with tableauDiscard.
    int kludge = vlmKludge::none;
};

// Runs one row in a fixed order: the type and kludge go into the rules, the table is built from
// the layout with those rules, the setup adjusts single piles, and only then is the step judged.
// The step is asked about but not played.
void Check(const Case& c) {
    vlmRulesSettings rules;
    rules.legality = c.type;
    rules.kludge = c.kludge;
    vlmTestTable t(c.layout, rules);
    // Runs after the layout so that it can override the settings the piles start with. The test is
    // needed because calling an empty std::function throws.
    if (c.setup) c.setup(t);
    // The rows share this one source line, so the message carries type, layout and step to tell
    // which of them failed.
    EXPECT_EQ(t.Legal(c.step), c.legal) << "type " << c.type << ": " << c.layout << " / " << c.step;
}

// Neighbouring rows usually differ in one detail, and that detail is what decides. In the first
// foundationSets rows AH is refused on F1 and accepted on F4 with the same cards on the table, so
// only the target's index can make the difference. When adding a type, keep such a pair together,
// or a row may pass for an unrelated reason.
TEST(vlmLegalityTypes, CardMoves) {
    // Writes the field directly. The two alliance rows use the same cards and step with a limit of
    // 1 and of 0, and the move is legal only with 0, although the stock still holds a card.
    const Arrange noStockRedeal = [](vlmTestTable& t) { t["S0"].redealLimit = 0; };
    const Arrange anyBase = [](vlmTestTable& t) {
        // Foundations start from the Ace by default, so rows that start one with another rank,
        // such as 6C on the empty F1 for osmosis, need this to get past the base.
        for (vlmPile* f : t.game().PilesOf(vlmPileType::foundation)) f->base = vlmRank::any;
    };
    // Several rows rest on arithmetic with wrapping ranks. For doubleFoundations 4H takes an 8 (4
    // x 2), and 7H takes an Ace since 14 - 13 = 1. For forwards 9 + 5 = 14 fits and 9 + 6 does
    // not; for twistyThirteens 9 + 4 = 13 fits, and a King goes on the 9 as well. For numeration
    // 9H takes the card four lower, 5C, and 2H takes a Jack since 2 - 4 + 13 = 11. For sticko a 7
    // goes on an Ace or an 8 and an Ace on a 7, so ranks run round without 2 to 6, while equal
    // ranks match across suits.
    const Case cases[] = {
        {foundationSets, "F0: AH | F1: | T0: AH", "T0>F1", false},
        {foundationSets, "F0: AH | F4: | T0: AH", "T0>F4", true},
        {foundationSets, "F0: AC | F1: | T0: AH", "T0>F1", true},

        {accordion, "T0: 5H | T1: 5C", "T1:0>T0", true},
        {accordion, "T0: 5H | T1: 9C", "T1:0>T0", false},
        {accordion, "T0: 5H | T1: 9C | T2: 2H", "T2:0>T0", true},
        {accordion, "T0: 5H | T1: 9C | T2: 3D | T3: 2H", "T3:0>T0", false},
        {accordion, "T0: 5H | T1: 9C | T2: 3D | T3: 2H", "T3:0>T0", true, nullptr,
         vlmKludge::tableauDiscard},
        {accordion, "T0: 5H | T1: 9C 5C", "T1:1>T0", false},
        {accordion, "T0: 5H | T1: 5C", "T0:0>T1", false},
        {accordion, "T0: | T1: 5C", "T1:0>T0", true},
        {accordion, "T0: 5H* | T1: 5C", "T1:0>T0", false},

        {alliance, "S0: [2C] | T0: 8H | T1: 7H", "T1>T0", false,
         [](vlmTestTable& t) { t["S0"].redealLimit = 1; }},
        {alliance, "S0: [2C] | T0: 8H | T1: 7H", "T1>T0", true, noStockRedeal},

        {amazons, "T0: AH | F0: | F1:", "T0>F0", true},
        {amazons, "T0: AH | F0: | F1:", "T0>F1", false},
        {amazons, "T1: QH | F0: JH | F1: JH", "T1>F1", true, anyBase},
        {amazons, "T1: QH | F0: JH | F1: JH", "T1>F0", false, anyBase},
        {amazons, "T0: 7H | F0: AH", "T0>F0", true},
        {amazons, "T0: 7H 9C | F0: AH", "T0:0>F0", false},
        {amazons, "R0: AH | F0:", "R0>F0", false},

        {annoDomini, "F0: AH 2H | F1: | T0: AH", "T0>F1", false},
        {annoDomini, "F0: AC | F1: | T0: AH", "T0>F1", true},

        {blind, "T0: [5C] | T1: 9H", "T1>T0", true},
        {blind, "T0: 5C | T1: 9H", "T1>T0", false},
        {blind, "T0: [5C] | T1: 9H", "T1>T0:0", false},

        {britishConstitution, "T8: AH | F0:", "T8>F0", false},
        {britishConstitution, "T0: AH | F0:", "T0>F0", true},
        {britishConstitution, "T8: 9H | T9: TH", "T8>T9", true},
        {britishConstitution, "T8: 9H | T9:", "T8>T9", false},
        {britishConstitution, "T8: 9H | T0:", "T8>T0", true},
        {britishConstitution, "T0: 9H | T8: TH", "T0>T8", false},
        {britishConstitution, "T24: TH | W0: 9H", "W0>T24", true},
        {britishConstitution, "T8: TH | W0: 9H", "W0>T8", false},
        {britishConstitution, "F0: | W0: AH", "W0>F0", false},

        {vlmLegality::clock, "T0: 5H | T1: 3C", "T1>T0", true,
         [](vlmTestTable& t) { t["T0"].base = vlmRank::three; }},
        {vlmLegality::clock, "T0: 5H | T1: 3C", "T1>T0", false},
        {vlmLegality::clock, "T0: 5H | T1: 3C", "T1>T0:0", false,
         [](vlmTestTable& t) { t["T0"].base = vlmRank::three; }},

        {doubleFoundations, "F0: 4H | T0: 8H", "T0>F0", true, BuildAnything({"F0"})},
        {doubleFoundations, "F0: 4H | T0: 9H", "T0>F0", false, BuildAnything({"F0"})},
        {doubleFoundations, "F0: 7H | T0: AH", "T0>F0", true, BuildAnything({"F0"})},

        {feistyFifteens, "T0: 9H | T1: 6C", "T1>T0", true, BuildAnything({"T0"})},
        {feistyFifteens, "T0: 9H | T1: 5C", "T1>T0", false, BuildAnything({"T0"})},
        {feistyFifteens, "T0: AH | T1: 6C", "T1>T0", false, BuildAnything({"T0"})},
        {feistyFifteens, "T0: 9H | T1: AC", "T1>T0", true, BuildAnything({"T0"})},

        {fixedBase, "F0: AH | T0:", "F0:0>T0", false},
        {fixedBase, "F0: AH 2H | T0: 3H", "F0>T0", true},

        {fortyNine, "T0: 9H 8H | T1: TH", "T0:0>T1", false},
        {fortyNine, "T0: 9H 8H | T1: 9H", "T0>T1", true},
        {fortyNine, "T0: 9H 8H | T1:", "T0:0>T1", true},

        {forwards, "T0: 9H | T1: 5C", "T1>T0", true, BuildAnything({"T0"})},
        {forwards, "T0: 9H | T1: 6C", "T1>T0", false, BuildAnything({"T0"})},

        {freeParking, "T0: 2H | T1: | T2: 4C | R0: 3H", "R0>T1", true},
        {freeParking, "T0: 2H | T1: | T2: 4C | R0: 3C", "R0>T1", true},
        {freeParking, "T0: 2H | T1: | T2: 4D | R0: 3C", "R0>T1", false},
        {freeParking, "T0: | T1: 9S | R0: 2S", "R0>T0", true},
        {freeParking, "T0: | T1: 9S | R0: 3S", "R0>T0", false},
        {freeParking, "T0: 2H | T1: 5H | R0: 4H", "R0>T1", false},

        {giant, "F0: AH | T0: | S0: [5C]", "F0>T0", false},
        {giant, "F0: AH | T0: | S0:", "F0>T0", true},
        {giant, "F0: AH | T0:", "F0>T0", false},

        {junction, "F0: AH | T0: 7H", "T0>F0", true},
        {junction, "F0: AH | T0: 7C", "T0>F0", false},
        {junction, "F0: | R0: AH*", "R0>F0", false},

        {kingsInTheCorners, "T0: | R0: KH", "R0>T0", true,
         [](vlmTestTable& t) { t["T0"].emptySymbol = vlmEmptySymbol::ForRank(vlmRank::king); }},
        {kingsInTheCorners, "T0: | R0: KH", "R0>T0", false},
        {kingsInTheCorners, "T0: | R0: 5H", "R0>T0", true},

        {kingsWay, "T0: KH | R0:", "T0>R0", false},
        {kingsWay, "T0: 5H | R0:", "T0>R0", false},
        {kingsWay, "W0: 5H | R0:", "W0>R0", true},

        {littleForty, "T0: | T1: 5H | W0: 3C", "T1>T0", false},
        {littleForty, "T0: | T1: 5H | W0:", "T1>T0", true},
        {littleForty, "T0: | W0: 3C", "W0>T0", true},

        {littleSpider, "F0: AH | F1: | F2: | F3: | T0: AD", "T0>F1", true},
        {littleSpider, "F0: AH | F1: | F2: | F3: | T0: AC", "T0>F1", false},
        {littleSpider, "F0: AH | F1: | F2: AC | F3: | T0: AS", "T0>F3", true},
        {littleSpider, "F0: AS | F1: | F2: AC | F3: | T0: AS", "T0>F3", false},
        {littleSpider, "S0: [5C] | T0: 5H | T1: 6H", "T0>T1", false},
        {littleSpider, "S0: | T0: 5H | T1: 6H", "T0>T1", true},
        {littleSpider, "S0: [5C] | F0: AH | F1: AH | T3: 2H", "T3>F1", true},
        {littleSpider, "S0: [5C] | F0: AH | F1: AH | T3: 2H", "T3>F0", false},

        {maze, "T0: 4H | T1: | T2: 6C | T3: KS | R0: 5H", "R0>T1", true},
        {maze, "T0: 4H | T1: | T2: 6C | T3: KS | R0: 5C", "R0>T1", true},
        {maze, "T0: 4H | T1: | T2: 6H | T3: KS | R0: 5D", "R0>T1", false},
        {maze, "T0: | T1: 5C | T2: 6C | T3: KS | R0: 2H", "R0>T0", true},
        {maze, "T0: | T1: 5C | T2: 6C | T3: KS | R0: 2S", "R0>T0", false},
        {maze, "T0: 4H | R0: 3H", "R0>T0", false},

        {microbe, "S0: | T0: | T1: 5H", "T1>T0", false},
        {microbe, "S0: [2C] | T0: | T1: 5H", "T1>T0", true},

        {numeration, "T0: 9H | T1: 5C", "T1>T0", true, BuildAnything({"T0"})},
        {numeration, "T0: 9H | T1: 4C", "T1>T0", false, BuildAnything({"T0"})},
        {numeration, "T0: 2H | T1: JC", "T1>T0", true, BuildAnything({"T0"})},
        {numeration, "F0: AH | T0:", "F0:0>T0", false},

        {orderTime, "T0: 9H | T1: 9C", "T1>T0", true},
        {orderTime, "T0: 9H | T1: 9C", "T1>T0:0", false},
        {orderTime, "T0: 9H | T1: 8H", "T1>T0", true},

        {osmosis, "F0: 5H 6H | F1: | T0: 6C", "T0>F1", true, anyBase},
        {osmosis, "F0: 5H 6H | F1: | T0: 7C", "T0>F1", false, anyBase},
        {osmosis, "F0: | T0: AC", "T0>F0", true},

        {plot, "T0: 9H | T1: TH", "T1>T0", false},
        {plot, "F0: 5H | F1: | T0: AH", "T0>F1", false},
        {plot, "F0: 5H | T0: 9H | T1: 8H", "T1>T0", true,
         [](vlmTestTable& t) { t["F0"].base = vlmRank::five; }},
        {plot, "F0: 5H | T0: 6H | T1: 5H", "T1>T0", false,
         [](vlmTestTable& t) { t["F0"].base = vlmRank::five; }},
        {plot, "F0: 5H | T0: 5H | T1: 4H", "T1>T0", false,
         [](vlmTestTable& t) { t["F0"].base = vlmRank::five; }},

        {precedence, "F0: | F1: | T0: AH", "T0>F1", false},
        {precedence, "F0: AC | F1: | T0: AH", "T0>F1", true},

        {saliClaw, "S0: | T0: KH | T1: QH", "T1>T0", true},
        {saliClaw, "S0: [5C] | T0: KH | T1: QH", "T1>T0", false},
        {saliClaw, "S0: | T0: 3H KH | T1: QH", "T1>T0", false},

        {shifting, "R0: 5H 9C | T0: 2D", "R0>T0", true},
        {shifting, "R0: 5H 9C | T0: 2D", "R0:0>T0", false},

        {spacesAndAces, "T0: 3H | T1: | R0: 5H", "R0>T1", true},
        {spacesAndAces, "T0: 3H | T1: | R0: 2H", "R0>T1", false},
        {spacesAndAces, "T0: 3H | T1: | R0: 5C", "R0>T1", false},
        {spacesAndAces, "T0: | R0: 5C", "R0>T0", true},

        {stHelena, "Y0: | T0: AH | F4:", "T0>F4", false,
         [](vlmTestTable& t) { t["Y0"].SetRedealLimit(3); }},
        {stHelena, "Y0: | T0: AH | F4:", "T0>F4", true,
         [](vlmTestTable& t) {
             // Same limit as in the row before, where no redeal was used and the move was refused.
             t["Y0"].SetRedealLimit(3);
             // Set after the limit, so the count stands whatever SetRedealLimit does to it. One
             // redeal is now left, 3 - 2 = 1, and that turns the refusal into a legal move.
             t["Y0"].redealsUsed = 2;
         }},
        {stHelena, "Y0: | T7: AH | F0:", "T7>F0", false,
         [](vlmTestTable& t) { t["Y0"].SetRedealLimit(-1); }},
        {stHelena, "T0: KH | T1: AH", "T1>T0", false, BuildAnything({"T0"})},
        {stHelena, "F0: AH KH | T0: AC", "F0>T0", false, BuildAnything({"T0"})},
        {stHelena, "T0: KH | T1: QC", "T1>T0", true, BuildAnything({"T0"})},

        {sticko, "W0: AH | T0: 7H", "T0>W0", true},
        {sticko, "W0: 8H | T0: 7D", "T0>W0", true},
        {sticko, "W0: 7H | T0: AD", "T0>W0", true},
        {sticko, "W0: AH | T0: KD", "T0>W0", true},
        {sticko, "W0: 5H | T0: 5C", "T0>W0", true},
        {sticko, "W0: 5H | T0: 4C", "T0>W0", false},
        {sticko, "W0: 5H | T0: 6H", "T0>W0", false},

        {strategy, "R0: 5C | T0: 2H | F0: AH", "T0>F0", false},
        {strategy, "R0: | T0: 2H | F0: AH", "T0>F0", true},
        {strategy, "R0: 5C | T0: AH | F0:", "T0>F0", true},

        {stripTease, "W0: KH | T0: QC", "T0>W0", false, BuildAnything({"W0"})},
        {stripTease, "W0: KH | T0: JC", "T0>W0", true},
        {stripTease, "W0: JH | T0: KC", "T0>W0", true},
        {stripTease, "W0: JH | T0: 5C", "T0>W0", false},

        {terrace, "T0: 5H | T1:", "T0>T1", false},
        {terrace, "S0: [2C] | W0:", "S0>W0", false},
        {terraceEasy, "T0: 5H | T1:", "T0>T1", false},
        {terraceEasy, "S0: [2C] | W0:", "S0>W0", false},

        {twistyThirteens, "T0: 9H | T1: 4C", "T1>T0", true, BuildAnything({"T0"})},
        {twistyThirteens, "T0: 9H | T1: 5C", "T1>T0", false, BuildAnything({"T0"})},
        {twistyThirteens, "T0: 9H | T1: KC", "T1>T0", true, BuildAnything({"T0"})},

        {virginiaReel, "F0: 3H | F1: 2H", "F0>F1", true,
         [](vlmTestTable& t) {
             // The bases are crossed on purpose: F0 wants a 2 and holds a 3, while F1 wants a 3
             // and holds a 2. The 3H therefore moves to the foundation whose base it matches. The
             // next two rows show the other side: 6H goes on 5H when the base is five and is
             // refused when it is two.
             t["F0"].base = vlmRank::two;
             t["F1"].base = vlmRank::three;
         }},
        {virginiaReel, "F0: 5H | T0: 6H", "T0>F0", false,
         [](vlmTestTable& t) { t["F0"].base = vlmRank::two; }},
        {virginiaReel, "F0: 5H | T0: 6H", "T0>F0", true,
         [](vlmTestTable& t) { t["F0"].base = vlmRank::five; }},

        {zodiac, "S0: [5C] | T0: AH | F0:", "T0>F0", false},
        {zodiac, "S0: | W0: 5C | T0: AH | F0:", "T0>F0", false},
        {zodiac, "S0: | W0: | T0: AH | F0:", "T0>F0", true},

        {marriage, "T0: 9H | T1: 8H", "T1>T0", true},
    };
    // A failed row does not stop the loop, because Check uses EXPECT and gets a new table each
    // time.
    for (const Case& c : cases) Check(c);
}

TEST(vlmLegalityTypes, Moojub) {
    // Foundations in rows of four: each starts with the lowest reserve top it
    // may take; later rows repeat the suits of the first.
    const Arrange anyBase = [](vlmTestTable& t) {
        // Without this an empty foundation would wait for an Ace, and the 3H, 5C and 7H rows could
        // not succeed. The last row goes without it because its F0 already holds a card.
        for (vlmPile* f : t.game().PilesOf(vlmPileType::foundation)) f->base = vlmRank::any;
    };
    // F1 with 3H on F0 shows the choice: 4H is the lowest top but its suit has been started, so 5C
    // is next, and 7D is refused as higher. F4 opens the second row and repeats the hearts of F0.
    // There 7H beats 9H, 7C fails by suit, and 5H is refused although it is lower, being the card
    // that would continue 3H 4H on F0. F1 stays closed while F0 is empty.
    const Case cases[] = {
        {moojub, "F0: | R0: 3H | R1: 5C", "R0>F0", true, anyBase},
        {moojub, "F0: | R0: 3H | R1: 5C", "R1>F0", false, anyBase},
        {moojub, "F0: 3H | F1: | R0: 4H | R1: 5C | R2: 7D", "R1>F1", true, anyBase},
        {moojub, "F0: 3H | F1: | R0: 4H | R1: 5C | R2: 7D", "R0>F1", false, anyBase},
        {moojub, "F0: 3H | F1: | R0: 4H | R1: 5C | R2: 7D", "R2>F1", false, anyBase},
        {moojub, "F0: | F1: | R0: 4H", "R0>F1", false, anyBase},
        {moojub, "F0: 3H 4H | F1: 5C | F2: 7D | F3: 2S | F4: | R0: 9H | R1: 7H", "R1>F4", true,
         anyBase},
        {moojub, "F0: 3H 4H | F1: 5C | F2: 7D | F3: 2S | F4: | R0: 9H | R1: 7H", "R0>F4", false,
         anyBase},
        {moojub, "F0: 3H 4H | F1: 5C | F2: 7D | F3: 2S | F4: | R0: 9H | R1: 5H", "R1>F4", false,
         anyBase},
        {moojub, "F0: 3H 4H | F1: 5C | F2: 7D | F3: 2S | F4: | R0: 7C", "R0>F4", false, anyBase},
        {moojub, "F0: 3H | R0: 4H", "R0>F0", true},
    };
    for (const Case& c : cases) Check(c);
}

// Kind 3 moves: the rules that look at where the two cards lie. The pair
// rule itself belongs to the matching games, so the type's own verdict is
// what is checked here.
TEST(vlmLegalityTypes, PairMoves) {
    // The verdicts follow from pile indexes, not from ranks. The monteCarlo rows fit a grid five
    // wide: T6 lies diagonally below T0, while T4 ends one line and T5 begins the next, so the two
    // are refused although their numbers are adjacent. The tetsol rows fit a grid three wide in
    // the same way, with T0 and T4 touching and T2 and T3 not. For accordion a distance of 1 or 3
    // passes and 2 does not.
    struct PairCase {
        int type;
        const char* layout;
        const char* first;
        const char* second;
        // With byKind the type has no objection and leaves the decision to the rule for this kind
        // of move; illegal settles it at once.
        vlmRuling verdict;
        // Used by the last kingsInTheCorners row. The empty T2 blocks the pair in the row before,
        // and a pair already in the history lifts that block.
        Arrange setup = nullptr;
    } cases[] = {
        {accordion, "T0: 5H | T1: 5C", "T0", "T1", vlmRuling::byKind},
        {accordion, "T0: 5H | T3: 5C", "T0", "T3", vlmRuling::byKind},
        {accordion, "T0: 5H | T2: 5C", "T0", "T2", vlmRuling::illegal},
        {accordion, "T0: 5H | R0: 5C", "T0", "R0", vlmRuling::illegal},
        {fourteens, "T0: 5H | T5: 9C", "T0", "T5", vlmRuling::byKind},
        {fourteens, "T0: 5H | T4: 9C", "T0", "T4", vlmRuling::byKind},
        {fourteens, "T0: 5H | T6: 9C", "T0", "T6", vlmRuling::illegal},
        {monteCarlo, "T0: 5H | T6: 5C", "T0", "T6", vlmRuling::byKind},
        {monteCarlo, "T4: 5H | T5: 5C", "T4", "T5", vlmRuling::illegal},
        {monteCarlo, "T0: 5H | T2: 5C", "T0", "T2", vlmRuling::illegal},
        {tetsol, "T0: 5H | T4: 5C", "T0", "T4", vlmRuling::byKind},
        {tetsol, "T2: 5H | T3: 5C", "T2", "T3", vlmRuling::illegal},
        {knittingPairs, "R0: 5H | R1: 5C", "R0", "R1", vlmRuling::illegal},
        {knittingPairs, "R0: 5H | T0: 5C", "R0", "T0", vlmRuling::byKind},
        {kingsInTheCorners, "T0: 5H | T1: 8C", "T0", "T1", vlmRuling::byKind},
        {kingsInTheCorners, "T0: 5H | T1: 8C | T2:", "T0", "T1", vlmRuling::illegal},
        {kingsInTheCorners, "T0: 5H | T1: 8C | T2:", "T0", "T1", vlmRuling::byKind,
         [](vlmTestTable& t) { t.game().History().Add(vlmMove::Pair(0, 1)); }},
    };
    for (const PairCase& c : cases) {
        vlmRulesSettings rules;
        rules.legality = c.type;
        vlmTestTable t(c.layout, rules);
        if (c.setup) c.setup(t);
        // A pair is recorded by card serials, not by pile positions, so the cards have to be
        // looked up on the table built for this row.
        const vlmMove pair = vlmMove::Pair(t.card(c.first).serial, t.card(c.second).serial);
        vlmRules::DropSettings settings;
        // Asks the type's function directly instead of going through Legal, which would return a
        // plain yes or no and hide the difference between byKind and illegal.
        EXPECT_EQ(vlmLegalityRuleFor(c.type)(t.game().Table(), pair, settings), c.verdict)
            << "type " << c.type << ": " << c.first << " with " << c.second;
    }
}

// Both types hold the stock back until a move is in the history. They part ways afterwards: with
// no redeal left, terraceEasy deals onto a waste that still holds 9D and terrace does not.
TEST(vlmLegalityTypes, TerraceDealsOnlyAfterTheFirstMove) {
    for (int type : {terrace, terraceEasy}) {
        vlmRulesSettings rules;
        rules.legality = type;
        vlmTestTable t("S0: [2C] [3C] | W0: 9D | T0: 9H | T1: TH", rules);
        t["S0"].SetRedealLimit(0);
        // The history is still empty here, so this refusal comes before any question of redeals or
        // of the waste.
        EXPECT_FALSE(t.Legal("S0>W0"));
        // ASSERT rather than EXPECT, because the later checks mean nothing unless 9H really went
        // onto TH.
        ASSERT_TRUE(t.Play("T0>T1"));
        // Adds a record to the history by hand; the check that follows needs a move there.
        t.game().History().Add(t.Move("T1>T0"));
        // Without a redeal left the stock waits while the waste holds cards.
        EXPECT_EQ(t.Legal("S0>W0"), type == terraceEasy) << type;
        // One redeal is enough to drop the waiting rule for both types, even though 9D still lies
        // on the waste.
        t["S0"].SetRedealLimit(1);
        EXPECT_TRUE(t.Legal("S0>W0")) << type;
    }
}

// The destination's build limit of 1 would normally stop a two-card run. The type lets 9H 8H
// through as a whole because it is in suit, and refuses 9C 8H.
TEST(vlmLegalityTypes, TrapDoorLetsASuitRunPastTheDestinationBuildMax) {
    vlmRulesSettings rules;
    rules.legality = trapDoor;
    vlmTestTable t("T0: 9H 8H | T1: TH | T2: 9C 8H | T3: TH", rules);
    // Both targets get the same limit, so the limit cannot explain why the two answers differ.
    t["T1"].buildMax = t["T3"].buildMax = 1;
    // Frees the pick-up sequence on T2, so that its own order rule is not what holds the two cards
    // back.
    t["T2"].moveSeq = vlmSequence::any;
    EXPECT_TRUE(t.Legal("T0:0>T1"));
    // Checked after a legal answer, and below after a refusal, because Legal is a question and has
    // to leave the pile as it was on either way out.
    EXPECT_EQ(t["T1"].buildMax, 1) << "the question changes no setting";
    EXPECT_FALSE(t.Legal("T2:0>T3")) << "not a suit run";
    EXPECT_EQ(t["T3"].buildMax, 1);
}

// Tries one code below the table and the first one past its end. What is compared is the rule
// function returned, so a caller gets a usable function even for an unknown code.
TEST(vlmLegalityTypes, CodesOutsideTheTableFollowTheStandardRule) {
    EXPECT_EQ(vlmLegalityRuleFor(-3), vlmLegalityRuleFor(standard));
    EXPECT_EQ(vlmLegalityRuleFor(kLast + 1), vlmLegalityRuleFor(standard));
}

} // namespace
