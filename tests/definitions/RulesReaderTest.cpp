/*
 * Checks how the RULES section of a game description becomes settings and pile state. The reader
 * tests build a description as text, parse it through ReadGame, and compare definition.rules and,
 * where an action element also changes piles, the piles themselves. They pin down what happens to
 * missing attributes, repeated elements and unknown words, which do not make reading fail. The
 * last test leaves the parser out and checks the keyword tables that turn words into codes.
 */
#include "DefinitionTestSupport.h"
#include "definitions/vlmKeywords.h"
#include "engine/vlmCodes.h"

#include <gtest/gtest.h>
#include <set>
#include <string>

using quillon::test::Game;
using quillon::test::ReadGame;

namespace {

// A game with two stocks, a symbol, a waste and three tableau piles, and
// `rules` as its RULES section.
ReadGame WithRules(const std::string& rules, const std::string& stockPile = "") {
    // Both arguments are pasted in as raw markup, so they must be well formed. The count of 2
    // makes stock indexes 0 and 1 valid in the tests below, and no reserve or foundation is laid
    // out.
    return ReadGame(Game("<LAYOUT><STOCK count=\"2\">" + stockPile +
                         "</STOCK><SYMBOL/><WASTE/><TABLEAU count=\"3\"/></LAYOUT><RULES>" + rules +
                         "</RULES>"));
}

TEST(RulesReader, GoalAndTheSingleCodeElements) {
    ReadGame g(Game(
        "<RULES><AUTOPLAY/><FORCE type=\"clock\"/><UPDATE type=\"GOLF\"/><FIND type=\"insuit\"/>"
        "<LEGALITY type=\"maze\"/><LEGALITY type=\"Giant\"/><KLUDGE type=\"orsamerank\"/></RULES>"
        "<GOAL object=\"kingsway\" scoring=\"spider\"/><GOAL object=\"queens\"/>"));
    ASSERT_TRUE(g.ok);
    const vlmRulesSettings& r = g.definition.rules;
    // The first GOAL stands: the second one names queens, yet neither the object nor the scoring
    // changes. This is the opposite of LEGALITY below.
    EXPECT_EQ(r.goalObject, vlmGoal::kingsWay);
    EXPECT_EQ(r.scoring, vlmScoring::spider);
    // An AUTOPLAY element without a type means standard, while leaving the element out gives 0, as
    // the last row of the table below shows.
    EXPECT_EQ(r.autoplay, vlmAutoplay::standard);
    EXPECT_EQ(r.forceAction, vlmForce::none); // FORCE reads "action", not "type"
    // Attribute values are matched without regard to case, so GOLF here and Giant below are found.
    EXPECT_EQ(r.update, vlmUpdate::golf);
    EXPECT_EQ(r.find, vlmFind::inSuit);
    EXPECT_EQ(r.legality, vlmLegality::giant); // a later element overrides
    EXPECT_EQ(r.kludge, vlmKludge::orSameRank);

    // Each row names the one settings field it checks. A repeated element replaces the earlier
    // value even when it has nothing usable: FORCE clock followed by a bare FORCE ends at 0, and
    // so does merci followed by an unknown kludge. Element names, unlike values, are
    // case-sensitive, so a lower-case autoplay leaves the field at 0.
    struct Case {
        const char* rules;
        std::int32_t vlmRulesSettings::*field;
        std::int32_t code;
    } cases[] = {
        {"<AUTOPLAY type=\"none\"/>", &vlmRulesSettings::autoplay, 0},
        {"<AUTOPLAY type=\"wholesequence\"/>", &vlmRulesSettings::autoplay, 4},
        {"<AUTOPLAY type=\"eager\"/>", &vlmRulesSettings::autoplay, 1},
        {"<FORCE action=\"Clock\"/>", &vlmRulesSettings::forceAction, 24},
        {"<FORCE action=\"undercovereasy\"/>", &vlmRulesSettings::forceAction, 41},
        {"<FORCE action=\"clock\"/><FORCE/>", &vlmRulesSettings::forceAction, 0},
        {"<UPDATE type=\"twocastles\"/>", &vlmRulesSettings::update, 31},
        {"<FIND type=\"standard\"/>", &vlmRulesSettings::find, 0},
        {"<LEGALITY type=\"zodiac\"/>", &vlmRulesSettings::legality, 46},
        {"<KLUDGE type=\"amazons\"/>", &vlmRulesSettings::kludge, 7},
        {"<KLUDGE type=\"merci\"/><KLUDGE type=\"nonsense\"/>", &vlmRulesSettings::kludge, 0},
        {"<autoplay/><Force action=\"clock\"/>", &vlmRulesSettings::autoplay, 0},
    };
    for (const Case& k : cases) {
        // A fresh read for each row keeps one row's settings from leaking into the next.
        ReadGame one(Game(std::string("<RULES>") + k.rules + "</RULES>"));
        // Holds for the row with the unknown word too: it yields code 0, not a failed read.
        ASSERT_TRUE(one.ok);
        EXPECT_EQ(one.definition.rules.*k.field, k.code) << k.rules;
    }
}

TEST(RulesReader, WithoutRulesNothingPlaysByItselfAndOneCardIsDealt) {
    ReadGame g = WithRules("");
    ASSERT_TRUE(g.ok);
    // Comparing the whole struct with a default one also covers fields that no other test names.
    EXPECT_EQ(g.definition.rules, vlmRulesSettings{});
    EXPECT_EQ(g.definition.rules.stockDealCount, 1);
    EXPECT_EQ(g.pile(vlmPileType::stock, 0).redealLimit, 0);
    EXPECT_EQ(g.pile(vlmPileType::stock, 0).emptySymbol, vlmEmptySymbol::noDeal);
}

TEST(RulesReader, StockRedealLimits) {
    struct Case {
        const char* stock;
        // Redeals allowed: -1 is no limit and 0 is none. A redealing empty action without a
        // positive limit gives -1, so limit -4 with refreshstock ends as -1. A positive limit is
        // enough by itself, so limit 2 with no empty action gives 2 and a live stock.
        std::int32_t limit;
        std::int32_t emptySymbol;
        bool live;
    } cases[] = {
        {"<STOCK empty=\"redealtableau\"/>", -1, vlmEmptySymbol::redeal, true},
        {"<STOCK/>", 0, vlmEmptySymbol::noDeal, false},
        {"<STOCK quick=\"dealstocktowaste\" empty=\"none\"/>", 0, vlmEmptySymbol::noDeal, false},
        {"<STOCK limit=\"2\"/>", 2, vlmEmptySymbol::redeal, true},
        {"<STOCK limit=\"-4\" empty=\"refreshstock\"/>", -1, vlmEmptySymbol::redeal, true},
        // A limit stays until a later element gives another positive one.
        {"<STOCK limit=\"3\"/></ACTION><ACTION><STOCK empty=\"refreshstock\"/>", 3,
         vlmEmptySymbol::redeal, true},
    };
    for (const Case& k : cases) {
        // The row's text sits inside ACTION, which lets the last row close that element and open a
        // second one to test what carries over.
        ReadGame g = WithRules(std::string("<ACTION>") + k.stock + "</ACTION>");
        ASSERT_TRUE(g.ok);
        // One STOCK action element applies to both stocks of the layout.
        for (vlmPile* stock : g.piles().OfType(vlmPileType::stock)) {
            EXPECT_EQ(stock->redealLimit, k.limit) << k.stock;
            EXPECT_EQ(stock->redealsUsed, 0);
            EXPECT_EQ(stock->emptySymbol, k.emptySymbol) << k.stock;
            EXPECT_EQ(stock->anchorActive, k.live) << k.stock;
        }
    }

    ReadGame g =
        WithRules("<ACTION><STOCK quick=\"DealStockToWaste\" empty=\"refreshstock\" cards=\"3\" "
                  "limit=\"2\"/></ACTION>",
                  "<PILE symbol=\"none\"/>");
    ASSERT_TRUE(g.ok);
    const vlmRulesSettings& r = g.definition.rules;
    // The pair is the quick action first, then the empty action.
    EXPECT_EQ(r.stock, (vlmClassActions{vlmAction::dealStockToWaste, vlmAction::refreshStock}));
    EXPECT_EQ(r.stockDealCount, 3);
    EXPECT_EQ(r.stockLimit, 2);
    const vlmPile& stock = g.pile(vlmPileType::stock, 1);
    EXPECT_EQ(stock.quickAction, vlmAction::dealStockToWaste);
    EXPECT_EQ(stock.redealLimit, 2);
    EXPECT_EQ(stock.emptySymbol,
              vlmEmptySymbol::none); // "none" is never touched by redeal bookkeeping
}

TEST(RulesReader, SymbolAndClassActions) {
    ReadGame g = WithRules(
        "<ACTION><SYMBOL action=\"redealcruel\" limit=\"2\"/><TABLEAU quick=\"reveal\" "
        "empty=\"bogus\"/><WASTE empty=\"movecardtotop\"/><FOUNDATION quick=\"match13\" "
        "empty=\"forcemove\"/><RESERVE quick=\"matchrank\"/><PILES quick=\"reveal\"/></ACTION>");
    ASSERT_TRUE(g.ok);
    const vlmRulesSettings& r = g.definition.rules;
    EXPECT_EQ(r.symbolAction, vlmAction::redealCruel);
    EXPECT_EQ(r.symbolLimit, 2);
    // The unknown word in the empty attribute becomes none and leaves the quick action beside it
    // intact.
    EXPECT_EQ(r.tableau, (vlmClassActions{vlmAction::reveal, vlmAction::none}));
    EXPECT_EQ(r.waste, (vlmClassActions{vlmAction::none, vlmAction::moveCardToTop}));
    EXPECT_EQ(r.foundation, (vlmClassActions{vlmAction::match13, vlmAction::forceMove}));
    EXPECT_EQ(r.reserve.quick, vlmAction::matchRank); // no reserve piles: only the setting
    // 57 is the code of reveal, as the last check in this file confirms.
    for (vlmPile* t : g.piles().OfType(vlmPileType::tableau)) EXPECT_EQ(t->quickAction, 57);
    // The waste element gives only an empty action, and the PILES element's reveal does not reach
    // the waste.
    EXPECT_EQ(g.pile(vlmPileType::waste, 0).quickAction, 0);
    const vlmPile& symbol = g.pile(vlmPileType::symbol, 0);
    EXPECT_EQ(symbol.redealLimit, 2);
    EXPECT_EQ(symbol.quickAction, vlmAction::redealTableau); // the class default stays

    // A symbol element without a limit allows endless redeals, whereas a bare STOCK element allows
    // none.
    ReadGame endless = WithRules("<ACTION><SYMBOL/></ACTION>");
    EXPECT_EQ(endless.pile(vlmPileType::symbol, 0).redealLimit, -1);
    EXPECT_EQ(endless.pile(vlmPileType::symbol, 0).emptySymbol, vlmEmptySymbol::redeal);
}

// Every keyword names exactly one code in its table, and each table's codes
// are those of its code list, so a misspelt or duplicated row shows here.
TEST(Keywords, EveryTableMapsEachWordToOneCodeWithinItsRange) {
    using namespace vlmKeywords;
    struct Table {
        const char* name;
        std::span<const vlmKeyword> rows;
        std::int32_t last;
        // Together with the range check this shows gaps. For suits, 7 distinct codes between 0 and
        // 6 mean that every code has a word. Counting codes instead of rows lets several words
        // share one code.
        size_t codes; // distinct codes expected
    } tables[] = {
        {"goal", kGoalObjects, vlmGoal::kLast, 27},
        {"scoring", kScoringMethods, vlmScoring::kLast, 23},
        {"deal", kDealMethods, vlmDealMethod::kLast, 51},
        {"action", kActions, vlmAction::kLast, 86},
        {"autoplay", kAutoplayTypes, vlmAutoplay::kLast, 6},
        {"force", kForceActions, vlmForce::kLast, 42},
        {"update", kUpdateTypes, vlmUpdate::kLast, 32},
        {"find", kFindTypes, vlmFind::kLast, 5},
        {"legality", kLegalityTypes, vlmLegality::kLast, 47},
        {"kludge", kKludgeTypes, vlmKludge::kLast, 8},
        {"rank", kRanks, vlmRank::kLastCode, 19},
        {"suit", kSuits, 6, 7},
        {"start face", kStartFaces, vlmFacePattern::kLastCode, 18},
        {"sequence", kSequences, vlmSequence::kLastCode, 8},
        {"pattern", kPatterns, vlmPattern::kLastCode, 5},
    };
    for (const Table& t : tables) {
        std::set<std::string> words;
        std::set<std::int32_t> codes;
        for (const vlmKeyword& row : t.rows) {
            // The insert reports false when the word is already in the set, which exposes a
            // duplicate row.
            EXPECT_TRUE(words.insert(std::string(row.word)).second) << t.name << ": " << row.word;
            codes.insert(row.code);
            EXPECT_GE(row.code, 0) << t.name;
            EXPECT_LE(row.code, t.last) << t.name;
            std::string upper(row.word);
            // The cast matters because toupper is undefined for negative char values other than
            // EOF.
            for (char& c : upper)
                c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
            // Looking up the upper-case form proves that case is ignored. The fallback of -1
            // cannot pass for a real code, since codes are at least 0.
            EXPECT_EQ(Lookup(t.rows, upper.c_str(), -1), row.code) << t.name << ": " << row.word;
        }
        EXPECT_EQ(codes.size(), t.codes) << t.name;
    }
    // Codes 8 and 21 lie inside the action range but have no word, so the reverse lookup must
    // return an empty name.
    EXPECT_TRUE(NameOf(kActions, 8).empty());
    EXPECT_TRUE(NameOf(kActions, 21).empty());
    EXPECT_EQ(NameOf(kActions, 57), "reveal");
}

} // namespace
