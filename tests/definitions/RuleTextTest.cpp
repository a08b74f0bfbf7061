// The status-bar description of a pile: every branch of the build and move
// phrases from hand-set pile rules, and `quillon-cli describe` over a game
// read from its definition.
#include "definitions/vlmRuleText.h"
#include "engine/vlmDeck.h"
#include "engine/vlmPile.h"
#include "engine/vlmRuleCodes.h"
#include "lib/clFile.h"
#include "tests/playerdata/PlayerDataTestSupport.h"
#include "tests/support/CliRun.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace {

using S = vlmSequence::Code;
using P = vlmPattern::Code;

// One row of the description table: how to build a pile, whether it holds a card, and the exact
// line expected for it.
struct Case {
    // Shown when the row fails, since the expected text alone may not tell which rule was being
    // tried.
    const char* what;
    // A function rather than a finished pile, so that each pile is built while the test runs and
    // is not shared between rows.
    std::function<std::unique_ptr<vlmPile>()> make;
    // Chooses between the two halves of the description: build and move rules for a pile with a
    // card, or what an empty pile accepts.
    bool holdsCard;
    // Compared character by character, including the leading space and, where there is no move or
    // pairing phrase, the trailing one.
    const char* expected;
};

// Builds a pile of the given class and then applies the row's settings, which therefore override
// whatever the constructor set; members the row does not touch keep the class's own defaults.
template <class Pile> std::unique_ptr<vlmPile> Make(std::function<void(vlmPile&)> set) {
    auto pile = std::make_unique<Pile>();
    set(*pile);
    // Converts to a pointer to the base class, so Pile has to derive from vlmPile.
    return pile;
}

// Sets just the four rule codes. Steps, limits, terminus and base stay as they were, so a row that
// depends on one of them sets it itself.
void Rules(vlmPile& p, std::int32_t buildSeq, std::int32_t buildPattern, std::int32_t moveSeq,
           std::int32_t movePattern) {
    p.buildSeq = buildSeq;
    p.buildPattern = buildPattern;
    p.moveSeq = moveSeq;
    p.movePattern = movePattern;
}

// Rows come in near pairs that differ in one setting, so that the change in the text can be traced
// to it.
const Case kCases[] = {
    {"tableau down alternating, terminus ace",
     [] {
         // With the terminus at ace, building down ends there and no wrapping is mentioned.
         return Make<vlmStore>([](vlmPile& p) {
             Rules(p, S::down, P::alternating, S::down, P::alternating);
             p.terminus = vlmRank::ace;
         });
     },
     true, " Tableau: Build down by alternate color - move card group (down by alternate color)"},
    {"no terminus: the wrap note",
     [] {
         // The same rules with no terminus add "wrapping Ace to King"; building up has the reverse
         // wording, "King to Ace".
         return Make<vlmStore>([](vlmPile& p) {
             Rules(p, S::down, P::alternating, S::down, P::alternating);
             p.terminus = vlmRank::none;
         });
     },
     true,
     " Tableau: Build down by alternate color, wrapping Ace to King - move card group (down by "
     "alternate color)"},
    {"foundation up in suit without a move rule",
     [] {
         // A move sequence of none drops the move phrase altogether, which leaves the line ending
         // in a space.
         return Make<vlmFoundation>(
             [](vlmPile& p) { Rules(p, S::up, P::inSuit, S::none, P::any); });
     },
     true, " Foundation: Build up in suit "},
    {"up by two wraps even to King",
     [] {
         // A step of 2 adds "by 2" and the wrap note, although the terminus is the same default
         // that gave no note in the row above.
         return Make<vlmFoundation>([](vlmPile& p) {
             Rules(p, S::up, P::any, S::none, P::any);
             p.buildStep = 2;
         });
     },
     true, " Foundation: Build up by 2 regardless of suit, wrapping King to Ace "},
    {"up or down wraps unless aceking",
     [] {
         return Make<vlmStore>([](vlmPile& p) {
             Rules(p, S::upOrDown, P::inColour, S::none, P::any);
             p.terminus = vlmRank::aceOrKing;
         });
     },
     true, " Tableau: Build up or down in color "},
    {"free cell holding a card",
     [] {
         // Initialize(1) makes this a one-card pile, so the text says "any card" where the next
         // row, without that limit, says "any group of cards".
         return Make<vlmReserve>([](vlmPile& p) {
             p.Initialize(1);
             Rules(p, S::any, P::any, S::any, P::any);
         });
     },
     true, " Reserve: No building - move any card"},
    {"reserve moving any group",
     [] { return Make<vlmReserve>([](vlmPile& p) { Rules(p, S::none, P::any, S::any, P::any); }); },
     true, " Reserve: No building - move any group of cards"},
    {"a limit of one card",
     [] {
         // A limit of 1 replaces the description of the run: the rule is still down in suit, but
         // only "single cards only" is printed.
         return Make<vlmStore>([](vlmPile& p) {
             Rules(p, S::down, P::inSuit, S::down, P::inSuit);
             p.terminus = vlmRank::ace;
             p.moveMax = 1;
         });
     },
     true, " Tableau: Build down in suit - move single cards only"},
    {"elevens moving single cards",
     [] {
         // When a pairing action and a one-card limit apply together, both phrases appear, joined
         // by a comma.
         return Make<vlmStore>([](vlmPile& p) {
             Rules(p, S::any, P::any, S::down, P::any);
             p.quickAction = vlmAction::matchElevens;
             p.moveMax = 1;
         });
     },
     true,
     " Tableau: Build any card regardless of suit - pair ranks that add to 11, move single "
     "cards only"},
    {"a limit of several cards",
     [] {
         // Build and move steps are separate: moveStep 3 gives "down by 3" in the move phrase,
         // while the build phrase has no number.
         return Make<vlmStore>([](vlmPile& p) {
             Rules(p, S::downOrSame, P::differing, S::down, P::differing);
             p.terminus = vlmRank::ace;
             p.moveStep = 3;
             p.moveMax = 4;
         });
     },
     true,
     " Tableau: Build same rank or down in different suit - move up to 4 cards (down by 3 in "
     "different suit)"},
    {"matching by quick action",
     [] {
         return Make<vlmStore>([](vlmPile& p) {
             Rules(p, S::none, P::any, S::none, P::any);
             p.quickAction = vlmAction::match13;
         });
     },
     true, " Tableau: No building - pair ranks that add to 13, Kings singly"},
    {"locked", [] { return Make<vlmStore>([](vlmPile& p) { p.locked = true; }); }, true,
     " Tableau: Locked "},
    {"empty, king with the entire suit",
     [] {
         // A minimum of 13 reads as the entire suit; the next row, with 4, reads as a "4-card
         // sequence".
         return Make<vlmStore>([](vlmPile& p) {
             p.base = vlmRank::king;
             p.buildMin = 13;
         });
     },
     false, " Tableau: King (entire suit) in empty pile "},
    {"empty, a run of several cards",
     [] {
         return Make<vlmStore>([](vlmPile& p) {
             p.base = vlmRank::ten;
             p.buildMin = 4;
         });
     },
     false, " Tableau: Ten (4-card sequence) in empty pile "},
    {"empty, base of the foundations",
     [] { return Make<vlmStore>([](vlmPile& p) { p.base = vlmRank::foundation; }); }, false,
     " Tableau: card in empty pile "},
    {"empty, accepting no suit",
     [] {
         // A suit restriction of none wins over the base, so the queen is not mentioned.
         return Make<vlmStore>([](vlmPile& p) {
             p.base = vlmRank::queen;
             p.suitRestriction = vlmSuitSelector::none;
         });
     },
     false, " Tableau: No building in empty pile "},
    {"empty, any card", [] { return Make<vlmStore>([](vlmPile& p) { p.base = vlmRank::any; }); },
     false, " Tableau: Any card in empty pile "},
    {"empty, ace or king",
     [] { return Make<vlmWaste>([](vlmPile& p) { p.base = vlmRank::aceOrKing; }); }, false,
     " Waste: Ace or King in empty pile "},
    {"empty, dynamic base",
     [] { return Make<vlmFoundation>([](vlmPile& p) { p.base = vlmRank::dynamic; }); }, false,
     " Foundation: No building until foundation card selected "},
    {"empty stock with its redeals used",
     [] {
         // Two of two redeals are used, which leaves none.
         return Make<vlmStock>([](vlmPile& p) {
             p.redealLimit = 2;
             p.redealsUsed = 2;
         });
     },
     false, " Stock: No redeals "},
    {"symbol piles have no class word",
     [] { return Make<vlmSymbol>([](vlmPile& p) { p.base = vlmRank::none; }); }, false,
     " No building in empty pile "},
    {"a card hint while holding cards",
     [] {
         // A hint replaces the whole line, class word included.
         return Make<vlmStore>([](vlmPile& p) {
             p.hintCardText = "Play me";
             p.hintSpaceText = "Fill me";
         });
     },
     true, "Play me"},
    {"the space hint when empty",
     [] {
         return Make<vlmStore>([](vlmPile& p) {
             p.hintCardText = "Play me";
             p.hintSpaceText = "Fill me";
         });
     },
     false, "Fill me"},
    {"only a card hint: generated when empty",
     [] {
         // The card hint is not used for an empty pile, so without a space hint the text is built
         // from the base, here the ace.
         return Make<vlmStore>([](vlmPile& p) {
             p.hintCardText = "Play me";
             p.base = vlmRank::ace;
         });
     },
     false, " Tableau: Ace in empty pile "},
};

TEST(RuleText, DescribesEachPhrase) {
    vlmDeck deck;
    // Stops the test if the deck cannot be made, because rows that hold a card deal from it.
    ASSERT_TRUE(deck.CreateStandard(1, 0));
    for (const Case& c : kCases) {
        std::unique_ptr<vlmPile> pile = c.make();
        // Must happen before the description is asked for, as an empty pile takes the other
        // branch. The deck is shared by all rows.
        if (c.holdsCard) pile->DealCard(deck, 0, true, true);
        EXPECT_EQ(vlmRuleText::Describe(*pile), c.expected) << c.what;
    }
}

// Calls the phrase helpers directly to reach codes that no row above uses, above all those without
// a phrase, which must give an empty string.
TEST(RuleText, PhraseTablesCoverTheirCodes) {
    EXPECT_EQ(vlmRuleText::SequencePhrase(vlmSequence::any, 1, true), "any card ");
    // The last argument decides whether "any" has a phrase at all.
    EXPECT_EQ(vlmRuleText::SequencePhrase(vlmSequence::any, 1, false), "");
    // The step of 3 is ignored for same rank, while 2 shows up in the line below.
    EXPECT_EQ(vlmRuleText::SequencePhrase(vlmSequence::same, 3, true), "by same rank ");
    EXPECT_EQ(vlmRuleText::SequencePhrase(vlmSequence::upOrSame, 2, true), "same rank or up by 2 ");
    // A code outside the table gives no text instead of an out-of-range read; the -1 below checks
    // the other end.
    EXPECT_EQ(vlmRuleText::SequencePhrase(99, 1, true), "");
    EXPECT_EQ(vlmRuleText::PatternPhrase(vlmPattern::inColour), "in color");
    EXPECT_EQ(vlmRuleText::PatternPhrase(-1), "");
    EXPECT_EQ(vlmRuleText::RankName(vlmRank::jack), "Jack");
    EXPECT_EQ(vlmRuleText::RankName(vlmRank::any), "");
    EXPECT_EQ(vlmRuleText::MatchingPhrase(vlmAction::matchConsecutive), "- pair consecutive ranks");
    // Not every matching action has a phrase: match10 is left as blank as an action that only
    // deals.
    EXPECT_EQ(vlmRuleText::MatchingPhrase(vlmAction::match10), "");
    EXPECT_EQ(vlmRuleText::MatchingPhrase(vlmAction::dealStockToWaste), "");
}

// The calls form one sequence: the hover object remembers the last pile and whether it was empty,
// so each result depends on the calls before it and they cannot be reordered.
TEST(RuleText, HoverAsksForALineOnlyWhenSomethingChanged) {
    using Change = vlmRuleText::Hover::Change;
    vlmDeck deck;
    ASSERT_TRUE(deck.CreateStandard(1, 0));
    vlmStore a, b;
    vlmRuleText::Hover hover;
    EXPECT_EQ(hover.Moved(nullptr), Change::none);
    EXPECT_EQ(hover.Moved(&a), Change::describe);
    EXPECT_EQ(hover.Moved(&a), Change::none);
    // Changes the pile under an unmoved pointer, which must ask for a new line even though the
    // pile is the same.
    a.DealCard(deck, 0, true, true);
    EXPECT_EQ(hover.Moved(&a), Change::describe) << "no longer empty";
    EXPECT_EQ(hover.Moved(&b), Change::describe);
    // Leaving the piles asks once for the normal text; the repeat below asks for nothing.
    EXPECT_EQ(hover.Moved(nullptr), Change::normal);
    EXPECT_EQ(hover.Moved(nullptr), Change::none);
}

// Runs the whole path from a game file to printed lines, with one class of pile that is dealt
// cards and two that start empty.
TEST(RuleText, DescribeCommandPrintsEveryPile) {
    playerdatatest::TempFolder folder;
    const std::string games = folder / "cells.xml";
    // Two reserves, one foundation and two tableau piles make five output lines. Only the tableau
    // has a START count, so only its lines describe build and move rules.
    ASSERT_TRUE(cl::WriteFileAtomic(games, R"(<VELMORA><GAME name="Cells">
        <CARDS decks="1"/><LAYOUT width="8" height="5">
        <RESERVE count="2"><PILE size="1"/></RESERVE>
        <FOUNDATION count="1"/>
        <TABLEAU count="2"><MOVE type="downalternating"/><BUILD type="downalternating"/>
        <START count="3"/></TABLEAU>
        </LAYOUT></GAME></VELMORA>)"));
    // The lower-case "cells" must find the game named "Cells".
    const clitest::CliRun r = clitest::RunCli({"--games", games, "describe", "cells", "7"});
    ASSERT_EQ(r.status, 0) << r.err;
    // The name and colon are followed directly by the description, whose own leading space
    // separates them; its trailing space is kept before the line break.
    EXPECT_EQ(r.out, "R0: Reserve: Any card in empty pile \n"
                     "R1: Reserve: Any card in empty pile \n"
                     "F0: Foundation: Ace in empty pile \n"
                     "T0: Tableau: Build down by alternate color - move card group (down by "
                     "alternate color)\n"
                     "T1: Tableau: Build down by alternate color - move card group (down by "
                     "alternate color)\n");

    // The number at the end is left out here, so it is optional.
    const clitest::CliRun json = clitest::RunCli({"--games", games, "--json", "describe", "Cells"});
    ASSERT_EQ(json.status, 0) << json.err;
    // Looks for one entry only, which leaves the rest of the JSON free to change.
    EXPECT_NE(json.out.find(R"({"name": "F0", "text": " Foundation: Ace in empty pile "})"),
              std::string::npos)
        << json.out;
    // Zero, a non-number and 2147483648, one more than a signed 32-bit integer can hold, are all
    // refused with status 2.
    for (const char* bad : {"0", "x", "2147483648"})
        EXPECT_EQ(clitest::RunCli({"--games", games, "describe", "Cells", bad}).status, 2) << bad;
    // An unknown game gives the same status as a bad number.
    EXPECT_EQ(clitest::RunCli({"--games", games, "describe", "Nothing"}).status, 2);
}

} // namespace
