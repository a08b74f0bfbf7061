// The FORCE follow-ups after a player's move, each on a small table of its
// own: the edge cases that decide where the cards go. (Taking them back is
// RepeatabilityTest's and ActionsTest's: an undo may rebuild from a deal,
// which a hand-arranged table does not have.)
#include "PlayTestSupport.h"
#include "TestTable.h"

#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

namespace {

// Plays one move on a small hand-laid table under a chosen forceAction and checks where the cards
// end up. A Case carries the layout, the step and the piles to compare; Expect builds a table from
// it, applies the optional setup, plays the step and compares the named piles. It then performs
// the recorded move on a second table built the same way, so the history record is tested along
// with the result. The Indian Patience and Clock tests check pile rules and event messages, which
// a Case cannot hold, so they drive their tables themselves. Rules and tables are built anew for
// each case, so no case depends on an earlier one.
struct Case {
    // Printed with each failed check, since all the cases of a table run through the same lines of
    // Expect.
    const char* what;
    std::int32_t force;
    // Piles are separated by bars and their cards run from bottom to top, so the last card is the
    // one in play; brackets mark a face-down card. A number after a slash limits how many cards
    // the pile holds: R2/2 has room for two.
    const char* layout;
    const char* step; // the player's move that the follow-ups answer
    // Written in the layout's notation, with order and facing both significant. A pile left out is
    // not compared after the move, so name those a follow-up must leave alone as well as those it
    // changes.
    std::vector<std::pair<const char*, const char*>> expected; // pile, cards
    // Runs on both the played and the replayed table, before any move, so it must do the same
    // thing each time. Being a plain function pointer, it accepts only a lambda that captures
    // nothing.
    void (*prepare)(vlmTestTable&) = nullptr; // pile settings the layout cannot say
};

// Plays each case's step and compares the piles it names.
template <std::size_t N> void Expect(const Case (&cases)[N]) {
    for (const Case& c : cases) {
        // Fresh settings for each case: only forceAction differs from the defaults.
        vlmRulesSettings rules;
        rules.forceAction = c.force;
        vlmTestTable t(c.layout, rules);
        if (c.prepare) c.prepare(t);
        // The follow-ups run inside PlayMove, so the piles can be compared as soon as it returns.
        // A refused step ends Expect at once and the cases after it do not run, whereas the EXPECT
        // checks below report and carry on.
        ASSERT_TRUE(t.game().PlayMove(t.Move(c.step))) << c.what;
        for (const auto& [pile, cards] : c.expected) EXPECT_EQ(t.Cards(pile), cards) << c.what;
        // One entry has to cover the player's step and all it set off; a follow-up recorded as a
        // move of its own would make the count 2 or more.
        EXPECT_EQ(t.game().History().Count(), 1) << c.what << ": the follow-ups join the move";
        // A replay carries the record out again with every part checked: it
        // must pass and give the same table.
        const vlmMove* record = t.game().History().At(0);
        // The record is dereferenced below, so a missing one ends this case here; a history with
        // no entry has already failed the count check above.
        if (!record) continue;
        // The replay must start from the position before the step, so it needs a new table with
        // the same layout, settings and preparation. The record still belongs to the first table's
        // game, which therefore has to stay alive until the comparison is done.
        vlmTestTable again(c.layout, rules);
        if (c.prepare) c.prepare(again);
        EXPECT_TRUE(again.game().PerformMove(*record)) << c.what << ": the replay is refused";
        // Compares the state of the tables as a whole, so a difference can show up even in a pile
        // the case does not name.
        EXPECT_EQ(vlmTableState(again.game().Table()), vlmTableState(t.game().Table()))
            << c.what << ": the replay differs";
    }
}

} // namespace

TEST(FollowUps, EachFillAndShiftPutsTheCardsWhereItsRuleSays) {
    // Cards leave a pile one at a time from the top, so a group arrives reversed: a stock of 2C 3C
    // 4C 5C gives T0 5C 4C 3C and leaves only 2C for T2. The space the step itself opens counts
    // too: in the first case T2 empties, so T0 gets the waste's 5D, T1 gets 3C and T2 gets 2C.
    // Under qc the order of the two steps matters: 8C goes onto the 7C of F0 first, and only then
    // is 3C exposed to fill T0.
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
    Expect(cases);
}

// The follow-ups that turn cards, fill reserves and remove sets, and the
// rules of single games.
TEST(FollowUps, EachRuleOfItsOwn) {
    // Several cases turn on a limit or a tie. With interment, R1/1 is full after 5H, so 4H and 3H
    // go to R2/2. With fillSpaceFromReserveReveal, R1 gives KD as the fuller reserve; then both
    // hold one card and the lower index, R0, gives 2H. With britishConstitution, T24 takes 5D and
    // the emptied waste takes 2C, while T0 stays empty because its index is below 24. With tetsol
    // the pile above is three indexes back: T1 drops 8S into T4, and the stock card fills T1.
    const Case cases[] = {
        {"the exposed tableau card turns up",
         vlmForce::revealTopCard,
         "F0: 6C | T0: [5D] 7C | T1: [8H] 9S",
         "T0>F0",
         {{"T0", "5D"}, {"T1", "[8H] 9S"}}},
        {"every reserve shows its top card",
         vlmForce::revealTopReserve,
         "F0: 6C | T0: 7C | R0: [5D] [8H] | R1: [2S]",
         "T0>F0",
         {{"R0", "[5D] 8H"}, {"R1", "2S"}}},
        {"a row of face-down tops turns up together",
         vlmForce::revealTableauRow,
         "F0: 6C | T0: [5D] 7C | T1: [8H] | T2: [2S]",
         "T0>F0",
         {{"T0", "5D"}, {"T1", "8H"}, {"T2", "2S"}}},
        {"a face-up top holds the row back",
         vlmForce::revealTableauRow,
         "F0: 6C | T0: [5D] 7C | T1: 8H | T2: [2S]",
         "T0>F0",
         {{"T0", "[5D]"}, {"T2", "[2S]"}}},
        {"the fullest reserve fills twice, then the tops turn up",
         vlmForce::fillSpaceFromReserveReveal,
         "R0: 2H | R1: 3S KD | F0: 6C | T0: 7C | T1: | T2: [9D]",
         "T0>F0",
         {{"T0", "KD"}, {"T1", "2H"}, {"R0", ""}, {"R1", "3S"}, {"T2", "9D"}}},
        {"one stock card a space",
         vlmForce::fillSpaceFromStock,
         "S0: [2C] [3C] [4C] | F0: 6D | T0: 7D | T1:",
         "T0>F0",
         {{"T0", "[4C]"}, {"T1", "[3C]"}, {"S0", "[2C]"}}},
        {"two stock cards a space",
         vlmForce::fillSpaceFromStock2,
         "S0: [2C] [3C] [4C] | F0: 6D | T0: 7D | T1:",
         "T0>F0",
         {{"T0", "[4C] [3C]"}, {"T1", "[2C]"}}},
        {"four stock cards a space",
         vlmForce::fillSpaceFromStock4,
         "S0: [2C] [3C] [4C] [5C] [6C] | F0: 6D | T0: 7D",
         "T0>F0",
         {{"T0", "[6C] [5C] [4C] [3C]"}, {"S0", "[2C]"}}},
        {"the stock first, then the waste",
         vlmForce::fillSpaceFromStockWaste,
         "S0: [2C] | W0: 4H 5D | F0: 6C | T0: 7C | T1: | T2:",
         "T0>F0",
         {{"T0", "[2C]"}, {"T1", "5D"}, {"T2", "4H"}}},
        {"the waste alone",
         vlmForce::fillSpaceFromWaste,
         "S0: [2C] | W0: 4H 5D | F0: 6C | T0: 7C | T1: | T2:",
         "T0>F0",
         {{"T0", "5D"}, {"T1", "4H"}, {"T2", ""}, {"S0", "[2C]"}}},
        {"six cards a space, the waste's first",
         vlmForce::fillSpaceFromWasteStock6,
         "S0: [2C] [3C] | W0: 4H 5D | F0: 6C | T0: 7C",
         "T0>F0",
         {{"T0", "5D 4H [3C] [2C]"}, {"W0", ""}, {"S0", ""}}},
        {"the stock card fills and turns up",
         vlmForce::fillSpaceFromStockAndReveal,
         "S0: [2C] | F0: 6C | T0: 7C | T1: [9D]",
         "T0>F0",
         {{"T0", "2C"}, {"T1", "9D"}}},
        {"an empty stock hands on to the waste, then the tops turn up",
         vlmForce::fillSpaceFromStockWasteAndReveal,
         "S0: | W0: 4H | F0: 6C | T0: 7C | T1: [9D]",
         "T0>F0",
         {{"T0", "4H"}, {"T1", "9D"}}},
        {"the first empty reserve takes the waste card",
         vlmForce::fillReserveFromWasteStock,
         "S0: [2C] | W0: 4H | R0: 9S | R1: | F0: 6C | T0: 7C",
         "T0>F0",
         {{"R1", "4H"}, {"S0", "[2C]"}}},
        {"the first empty reserve takes the stock card",
         vlmForce::fillReserveFromStockWaste,
         "S0: [2C] | W0: 4H | R0: | F0: 6C | T0: 7C",
         "T0>F0",
         {{"R0", "[2C]"}, {"W0", "4H"}}},
        {"a space from index 24 on takes the waste card; an empty waste the stock's",
         vlmForce::britishConstitution,
         "S0: [2C] | W0: 5D | F0: 6C | T0: 7C | T24:",
         "T0>F0",
         {{"T24", "5D"}, {"W0", "2C"}, {"T0", ""}}},
        {"a card of the pile's rank goes under, the next turns up",
         vlmForce::clock,
         "F0: 6C | T0: 7C | T1: [KD] [2H] 5S",
         "T0>F0",
         {{"T1", "5S [KD] 2H"}},
         [](vlmTestTable& t) { t["T1"].base = 5; }},
        {"spaces of one card from reserve 0, others from the waste",
         vlmForce::fort,
         "S0: [2C] | W0: 4H | R0: 9S | F0: 6C | T0: 7C | T1/1:",
         "T0>F0",
         {{"T0", "4H"}, {"T1", "9S"}, {"R0", ""}}},
        {"reserve tops of one rank leave together",
         vlmForce::foursome,
         "R0: 5C | R1: 3D 5D | R2: 5H | F0: 6C | T0: 7C",
         "T0>F0",
         {{"R0", ""}, {"R1", "3D"}, {"R2", ""}}},
        {"space 1 takes from reserve 1",
         vlmForce::headsAndTails,
         "R0: 2H | R1: 3S | R2: 9S | F0: 6C | T0: JD | T1: 7C",
         "T1>F0",
         {{"T1", "3S"}}},
        {"reserve 1 empty: the reserve before it",
         vlmForce::headsAndTails,
         "R0: 2H | R1: | R2: 9S | F0: 6C | T0: JD | T1: 7C",
         "T1>F0",
         {{"T1", "2H"}}},
        {"both empty: the last reserve that holds cards",
         vlmForce::headsAndTails,
         "R0: | R1: | R2: 9S | R3: | F0: 6C | T0: JD | T1: 7C",
         "T1>F0",
         {{"T1", "9S"}}},
        {"a foundation begun turns up the first covered pile; the waste fills a reserve",
         vlmForce::hiddenTreasures,
         "S0: [2C] | W0: 4H | R0: | F0: | T0: AC | T1: [5D]",
         "T0>F0",
         {{"T1", "5D"}, {"R0", "4H"}}},
        {"reserve 0 is dealt out over the others that have room",
         vlmForce::interment,
         "S0: [2C] | R0: 3H 4H 5H | R1/1: | R2/2: | F0: 6C | T0: 7C",
         "T0>F0",
         {{"T0", "[2C]"}, {"R0", ""}, {"R1", "5H"}, {"R2", "4H 3H"}}},
        {"the spaces close up and the stock deals after the last pile",
         vlmForce::monaco,
         "S0: [2C] [3C] | F0: 6C | T0: 7C | T1: 9H | T2: 8S",
         "T0>F0",
         {{"T0", "9H"}, {"T1", "8S"}, {"T2", "3C"}, {"S0", "[2C]"}}},
        {"with no redeal left the reserves fill from the stock",
         vlmForce::octave,
         "S0: [2C] [3C] | R0: | R1: 9H | F0: 6C | T0: 7C",
         "T0>F0",
         {{"R0", "[3C]"}, {"S0", "[2C]"}}},
        {"one-card spaces from reserve 0, others from the stock",
         vlmForce::pigtail,
         "S0: [2C] | R0: 9S | F0: 6C | T0: 7C | T1/1:",
         "T0>F0",
         {{"T0", "[2C]"}, {"T1", "9S"}}},
        {"a reserve goes onto its foundation when it accepts the card",
         vlmForce::seniorWrangler,
         "R0: 7C | R1: 9D | F0: 6C | F1: 6H | T0: 7H",
         "T0>F1",
         {{"F0", "6C* 7C"}, {"R0", ""}, {"R1", "9D"}}},
        {"four of a rank go to the foundation; the waste fills the spaces",
         vlmForce::simplex,
         "W0: 4H | F0: | F1: 8H | T0: 7C 7D 7H 7S | T1: 9H",
         "T1>F1",
         {{"F0", "7C* 7D* 7H* 7S"}, {"T0", "4H"}, {"T1", ""}}},
        {"a covered pile turns up when both its spaces are empty",
         vlmForce::suspenseful,
         "F0: 6C | T0: [5D] | T1: [8S] | T5: 7C | T12: | T13: | T14: 2C | T15: | T19:",
         "T5>F0",
         {{"T0", "5D"}, {"T1", "[8S]"}}},
        {"the first move fills the space from the stock",
         vlmForce::terrace,
         "S0: [2C] | F0: 6C | T0: 7C",
         "T0>F0",
         {{"T0", "[2C]"}}},
        {"the pile above drops into the space; the stock fills the top",
         vlmForce::tetsol,
         "S0: [2C] | F0: 6C | T0: 9H | T1: 8S | T2: 5D | T3: 4C | T4: 7C | T5: JD",
         "T4>F0",
         {{"T4", "8S"}, {"T1", "[2C]"}, {"T0", "9H"}}},
        {"a reserve beside a begun foundation turns up, then the tableau tops",
         vlmForce::undercover,
         "F0: 6C | F1: | R0: [9S] | R1: [3S] | T0: 7C | T1: [KD]",
         "T0>F0",
         {{"R0", "9S"}, {"R1", "[3S]"}, {"T1", "KD"}}},
        {"two empty foundations: only the tableau tops",
         vlmForce::undercoverEasy,
         "F0: 6C | F1: | F2: | R0: [9S] | R1: [3S] | R2: [4S] | T0: 7C | T1: [KD]",
         "T0>F0",
         {{"R0", "9S"}, {"R1", "[3S]"}, {"R2", "[4S]"}, {"T1", "KD"}}},
        {"one empty foundation: every reserve as well",
         vlmForce::undercoverEasy,
         "F0: 6C | F1: 2D | F2: | R0: [9S] | R1: [3S] | R2: [4S] | T0: 7C | T1: [KD]",
         "T0>F0",
         {{"R1", "3S"}, {"R2", "4S"}, {"T1", "KD"}}},
    };
    Expect(cases);
}
// Indian Patience: each space takes up to three stock cards, the second and
// third face up; while the stock lasts, a pile of one card (here one whose
// top the follow-up turned up) plays only to the foundations and takes
// nothing. The FORCE rule moves the cards, the UPDATE rule sets the rules.
TEST(FollowUps, IndianPatienceTiesSingleCardsWhileTheStockLasts) {
    vlmRulesSettings rules;
    rules.forceAction = vlmForce::indianPatience;
    rules.update = vlmUpdate::indianPatience;
    // Seven stock cards are two spaces of three plus one. Once 9S has left T1, T0 takes 6C 5C 4C
    // and T1 takes 3C 2C AC, so AD remains and the stock still lasts when the pile rules are set.
    // With six cards it would be empty and T2 would no longer be a case of a tied pile.
    vlmTestTable t("S0: [AD] [AC] [2C] [3C] [4C] [5C] [6C] | F0: 8S | T0: | T1: 9S | T2: [8D]",
                   rules);
    ASSERT_TRUE(t.game().PlayMove(t.Move("T1>F0")));
    EXPECT_EQ(t.Cards("T0"), "[6C] 5C 4C");
    EXPECT_EQ(t.Cards("T1"), "[3C] 2C AC");
    EXPECT_EQ(t.Cards("T2"), "8D");
    // T1 goes from one card to none and then to three, so these checks hold only if the rules
    // follow the table as it stands after the fill. Index 2 is T2, the pile that is itself tied.
    for (const char* pile : {"T0", "T1"}) {
        EXPECT_EQ(t[pile].buildSeq, vlmSequence::down) << pile;
        EXPECT_TRUE(t[pile].sourceSet.Contains(vlmPileType::tableau, 2)) << pile;
    }
    // T2 is the counterpart: its single card was turned up but nothing was added, so it has no
    // build sequence, and its source set keeps the foundation and loses the tableau.
    EXPECT_EQ(t["T2"].buildSeq, vlmSequence::none);
    EXPECT_TRUE(t["T2"].sourceSet.Contains(vlmPileType::foundation, 0));
    EXPECT_FALSE(t["T2"].sourceSet.Contains(vlmPileType::tableau, 0));
}

// Clock: once the King pile is full the game is over; it is lost unless
// every pile holds the four cards of its rank face up.
TEST(FollowUps, ClockSaysWhenTheGameIsLost) {
    // Hides the Case above within this test, because the outcome here is a list of messages and
    // not piles of cards.
    struct Case {
        const char* layout;
        std::vector<std::string> messages;
    };
    // The limit decides when the King pile is full. T1/1 is full with KS alone, one King of four,
    // so the game is reported lost. T1/4 is full with all four Kings and nothing is reported. T0
    // is empty after the step in both cases, so an empty pile does not by itself make the game
    // lost.
    const Case cases[] = {
        {"F0: 6C | T0: 7C | T1/1: KS | T2: 5D 5C 5H 5S", {": This game is lost!"}},
        {"F0: 6C | T0: 7C | T1/4: KS KD KH KC | T2: 5D 5C 5H 5S", {}},
    };
    for (const Case& c : cases) {
        vlmRulesSettings rules;
        rules.forceAction = vlmForce::clock;
        vlmTestTable t(c.layout, rules);
        // The layout cannot give a pile's rank, so it is set here, before the move whose follow-up
        // reads it.
        t["T1"].base = vlmRank::king;
        quillon::test::EventRecorder events;
        // Attached before the step, because the message is sent while PlayMove runs. A new
        // recorder for each case keeps the first case's message out of the second.
        t.game().SetEvents(&events);
        ASSERT_TRUE(t.game().PlayMove(t.Move("T0>F0")));
        // The whole list is compared, so a repeated or additional message fails as well as a
        // missing one; an empty list demands silence. The layout serves as the label here.
        EXPECT_EQ(events.messages, c.messages) << c.layout;
    }
}
