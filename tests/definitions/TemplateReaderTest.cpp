/*
 * Checks how a game definition written as markup turns into table settings, rules and piles. Each
 * test builds a definition as a string, with the Layout helper wrapping pile elements in a table
 * of a known size, hands it to ReadGame, and compares the resulting fields. A test reads the ok
 * flag first, since piles and settings are worth checking only after a successful read, while a
 * refused game must report its failure and hold no piles. Many tests are tables of rows, so a new
 * rule is usually covered by adding a row, and rows stream their text so that a failure names its
 * input.
 */
#include "DefinitionTestSupport.h"
#include "engine/vlmCodes.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using quillon::test::Game;
using quillon::test::ReadGame;

namespace {

// The largest 32-bit signed value. Expected results use it both as the far end of an open pile
// range and as the value at which growing start counts stop.
constexpr std::int32_t kAll = 2147483647;

// A game whose LAYOUT holds `children` on a table of the given size.
std::string Layout(const std::string& children, int width = 10, int height = 8) {
    // The children go in unescaped, so a caller must pass well-formed markup and write entities
    // itself. The sizes are printed as plain integers, which lets a test pass a negative height.
    return Game("<LAYOUT width=\"" + std::to_string(width) + "\" height=\"" +
                std::to_string(height) + "\">" + children + "</LAYOUT>");
}

// Reads one field through a pointer to member from each pile of a type, in the order OfType yields
// them. Comparing the whole vector also checks how many piles there are.
std::vector<std::int32_t> Column(const ReadGame& g, std::int32_t type,
                                 std::int32_t vlmPile::*field) {
    std::vector<std::int32_t> values;
    for (vlmPile* p : g.piles().OfType(type)) values.push_back(p->*field);
    return values;
}

TEST(TemplateReader, AGameWithoutSectionsHasTheInitialSettingsAndNoPiles) {
    ReadGame g(Game(""));
    ASSERT_TRUE(g.ok);
    EXPECT_EQ(g.definition.table, vlmTemplateSettings{});
    EXPECT_EQ(g.definition.rules, vlmRulesSettings{});
    EXPECT_EQ(g.piles().Count(), 0);
    // Comparing with a freshly made settings object would still pass if its defaults changed, so
    // two of the initial values are pinned here by name.
    EXPECT_TRUE(g.definition.table.swap);
    EXPECT_EQ(g.definition.table.deckCount, 1);
}

TEST(TemplateReader, CardsAndDeal) {
    ReadGame g(
        Game("<DEAL swap=\"no\" method=\"BakersDozen\"/><CARDS decks=\"3\" type=\"NoKingsQueens\" "
             "shuffle=\"FreeCell\"/><CARDS decks=\"9\"/>"));
    ASSERT_TRUE(g.ok);
    const vlmTemplateSettings& t = g.definition.table;
    EXPECT_EQ(t.deckCount, 3); // only the first CARDS counts
    // One keyword sets two flags at once; the next check makes sure it sets no neighbouring flag.
    // The mixed case shows that keyword values match without regard to case.
    EXPECT_TRUE(t.deckType.nokings && t.deckType.noqueens);
    EXPECT_FALSE(t.deckType.amazons || t.deckType.onesuit);
    EXPECT_TRUE(t.freecellShuffle);
    EXPECT_FALSE(t.swap);
    EXPECT_EQ(t.dealMethod, vlmDealMethod::bakersDozen);

    // None of these values may leave a trace: the whole settings object must still equal the
    // initial one, not just the deck type and shuffle.
    ReadGame plain(Game("<CARDS type=\"jokers\" shuffle=\"mine\"/><DEAL method=\"default\"/>"));
    EXPECT_EQ(plain.definition.table, vlmTemplateSettings{});
}

TEST(TemplateReader, LayoutMakesPilesInDocumentOrderWithClassIndexes) {
    ReadGame g(Layout(
        "<STOCK/><TABLEAU count=\"3\"/><!-- TABLEAU --><PILES count=\"4\"/><tableau count=\"2\"/>"
        "<FOUNDATION count=\"0\"/><RESERVE count=\"-2\"/><TABLEAU count=\"2\"/><SYMBOL/>"));
    ASSERT_TRUE(g.ok);
    // Pairs of type code and index within the type. Indexes continue across elements of a class:
    // the first TABLEAU gives 0 to 2 and a later one 3 and 4. PILES, the markup comment and the
    // counts 0 and -2 add nothing. Matching element names without regard to case would give 3 + 2
    // + 2 = 7 tableau piles instead of five.
    std::vector<std::pair<std::int32_t, std::int32_t>> order;
    for (vlmPile* p : g.piles().All()) order.emplace_back(p->PileType(), p->typeIndex);
    EXPECT_EQ(order, (std::vector<std::pair<std::int32_t, std::int32_t>>{
                         {1, 0}, {3, 0}, {3, 1}, {3, 2}, {3, 3}, {3, 4}, {6, 0}}));
    EXPECT_EQ(g.pile(vlmPileType::tableau, 4).emptySymbol, vlmEmptySymbol::blank); // class defaults
    EXPECT_EQ(g.pile(vlmPileType::symbol, 0).quickAction, vlmAction::redealTableau);
}

TEST(TemplateReader, PileSizeBaseSymbolSuitTerminusAndFace) {
    // Each row holds the PILE markup and the values expected after it. The last row has two PILE
    // elements: the second wins, and size 0 in the first does not refuse the game.
    struct Case {
        const char* pile;
        std::uint32_t capacity;
        std::int32_t base;
        // Without a symbol attribute this follows from the base: king, rank 13, gives 15, and ten
        // gives 12. A symbol attribute overrides that without touching the base, so "deuce" with
        // "nomove" keeps base two but shows 17. The word "any" differs by attribute, giving 2
        // through the base and 16 through the symbol. Unknown words fall back too: base "eleven"
        // reads as none, symbol "swirl" as 16.
        std::int32_t emptySymbol;
    } cases[] = {
        {"<PILE/>", 216, vlmRank::ace, 3},
        {"<PILE size=\"20\" base=\"king\"/>", 20, vlmRank::king, 15},
        {"<PILE symbol=\"king\"/>", 216, vlmRank::ace, 15},
        {"<PILE base=\"Any\"/>", 216, vlmRank::any, 2},
        {"<PILE base=\"aceking\"/>", 216, vlmRank::aceOrKing, 2},
        {"<PILE base=\"dynamic\"/>", 216, vlmRank::dynamic, 2},
        {"<PILE base=\"same\"/>", 216, vlmRank::same, 18},
        {"<PILE base=\"foundation\"/>", 216, vlmRank::foundation, 20},
        {"<PILE base=\"none\"/>", 216, vlmRank::none, 18},
        {"<PILE base=\"eleven\"/>", 216, vlmRank::none, 18},
        {"<PILE base=\"10\"/>", 216, vlmRank::ten, 12},
        {"<PILE base=\"deuce\" symbol=\"nomove\"/>", 216, vlmRank::two, 17},
        {"<PILE symbol=\"any\"/>", 216, vlmRank::ace, 16},
        {"<PILE symbol=\"aceking\"/>", 216, vlmRank::ace, 17},
        {"<PILE symbol=\"REDEAL\"/>", 216, vlmRank::ace, 1},
        {"<PILE symbol=\"nodeal\"/>", 216, vlmRank::ace, 0},
        {"<PILE symbol=\"blank\"/>", 216, vlmRank::ace, 2},
        {"<PILE symbol=\"swirl\"/>", 216, vlmRank::ace, 16},
        {"<PILE size=\"0\"/><PILE size=\"13\" base=\"queen\"/>", 13, vlmRank::queen, 14},
    };
    for (const Case& k : cases) {
        ReadGame g(Layout(std::string("<FOUNDATION count=\"2\">") + k.pile + "</FOUNDATION>"));
        ASSERT_TRUE(g.ok) << k.pile;
        // The element makes two foundation piles, so this loop also proves that PILE reaches each
        // pile of its element and not just the first.
        for (vlmPile* p : g.piles().All()) {
            EXPECT_EQ(p->Capacity(), k.capacity) << k.pile;
            EXPECT_EQ(p->base, k.base) << k.pile;
            EXPECT_EQ(p->emptySymbol, k.emptySymbol) << k.pile;
        }
    }

    // Pairs known words with unknown ones: "plaid" must fall back to any suit and "sideways" to
    // leaving faces as they are, without refusing the game.
    ReadGame g(
        Layout("<SYMBOL><PILE suit=\"Hearts\" terminus=\"any\" face=\"top\"/></SYMBOL>"
               "<TABLEAU><PILE suit=\"plaid\" terminus=\"queen\" face=\"sideways\"/></TABLEAU>"));
    ASSERT_TRUE(g.ok);
    const vlmPile& symbol = g.pile(vlmPileType::symbol, 0);
    EXPECT_EQ(symbol.Capacity(), 216u); // a PILE re-initialises symbols too
    EXPECT_EQ(symbol.suitRestriction, vlmSuitSelector::hearts);
    // A terminus of "any" is stored as no rank, unlike a base of "any", which has a rank code of
    // its own.
    EXPECT_EQ(symbol.terminus, vlmRank::none);
    EXPECT_EQ(symbol.faceRule, vlmFacePattern::top);
    const vlmPile& tableau = g.pile(vlmPileType::tableau, 0);
    EXPECT_EQ(tableau.suitRestriction, vlmSuitSelector::any);
    EXPECT_EQ(tableau.terminus, vlmRank::queen);
    EXPECT_EQ(tableau.faceRule, vlmFacePattern::leave);
}

TEST(TemplateReader, APileSizeThatCannotBeSetRefusesTheGame) {
    // Covers a negative size, one that is too large in decimal, and one in hexadecimal, which the
    // reader also understands.
    for (const char* size : {"-1", "100000", "0x7FFFFFFF"}) {
        ReadGame g(Layout(std::string("<STOCK/><TABLEAU count=\"3\"><PILE size=\"") + size +
                          "\"/></TABLEAU>"));
        EXPECT_FALSE(g.ok) << size;
        EXPECT_EQ(g.failure.operation, "vlmSolitaireTemplate::SetPile");
        EXPECT_NE(g.failure.message.find("\"T\""), std::string::npos) << g.failure.message;
        // Refusal is all or nothing: the stock and the three tableau piles come before the bad
        // PILE, yet none of them may remain.
        EXPECT_EQ(g.piles().Count(), 0);
    }
}

TEST(TemplateReader, StartCounts) {
    // With a type, count is the first pile's value and the others step by one from it. Left out,
    // increasing starts at 1 and decreasing at the number of piles, so seven piles run 7 down to
    // 1. An updown row of 8 peaks twice at 4, a row of 7 once. An unknown type acts like none,
    // giving each pile the plain count. Decreasing may pass below zero, and at both ends of the
    // 32-bit range the value sticks instead of wrapping.
    struct Case {
        int piles;
        const char* start;
        std::vector<std::int32_t> counts;
    } cases[] = {
        {7, "type=\"increasing\"", {1, 2, 3, 4, 5, 6, 7}},
        {7, "type=\"Decreasing\"", {7, 6, 5, 4, 3, 2, 1}},
        {8, "type=\"updown\"", {1, 2, 3, 4, 4, 3, 2, 1}},
        {7, "type=\"updown\"", {1, 2, 3, 4, 3, 2, 1}},
        {6, "type=\"updown\"", {1, 2, 3, 3, 2, 1}},
        {1, "type=\"updown\"", {1}},
        {4, "", {0, 0, 0, 0}},
        {4, "count=\"5\"", {5, 5, 5, 5}},
        {4, "type=\"zigzag\" count=\"2\"", {2, 2, 2, 2}},
        {3, "type=\"increasing\" count=\"0\"", {0, 1, 2}},
        {3, "type=\"decreasing\" count=\"1\"", {1, 0, -1}},
        {3, "type=\"increasing\" count=\"2147483646\"", {2147483646, kAll, kAll}},
        {3,
         "type=\"decreasing\" count=\"-2147483647\"",
         {-2147483647, -2147483647 - 1, -2147483647 - 1}},
    };
    for (const Case& k : cases) {
        ReadGame g(Layout("<TABLEAU count=\"" + std::to_string(k.piles) + "\"><START " + k.start +
                          "/></TABLEAU>"));
        ASSERT_TRUE(g.ok);
        EXPECT_EQ(Column(g, vlmPileType::tableau, &vlmPile::startCount), k.counts) << k.start;
    }

    // The second START rewrites the counts but names no rank, suit or face, so those must survive
    // from the first. The reserve shows an unknown face falling back to face up.
    ReadGame g(Layout(
        "<TABLEAU count=\"2\"><START rank=\"king\" suit=\"black\" face=\"five\"/>"
        "<START type=\"increasing\"/></TABLEAU><RESERVE><START face=\"sideways\"/></RESERVE>"));
    ASSERT_TRUE(g.ok);
    EXPECT_EQ(Column(g, vlmPileType::tableau, &vlmPile::startCount),
              (std::vector<std::int32_t>{1, 2}));
    EXPECT_EQ(Column(g, vlmPileType::tableau, &vlmPile::startRank),
              (std::vector<std::int32_t>{13, 13}));
    EXPECT_EQ(Column(g, vlmPileType::tableau, &vlmPile::startSuit),
              (std::vector<std::int32_t>{2, 2}));
    EXPECT_EQ(Column(g, vlmPileType::tableau, &vlmPile::startFace),
              (std::vector<std::int32_t>{10, 10}));
    EXPECT_EQ(g.pile(vlmPileType::reserve, 0).startFace, vlmFacePattern::up);
}

TEST(TemplateReader, MoveAndBuildRules) {
    ReadGame g(Layout("<TABLEAU><MOVE type=\"downalternating\" step=\"2\" max=\"3\" min=\"1\"/>"
                      "<MOVE sequence=\"down\"/><BUILD type=\"UpInSuit\" pattern=\"incolor\" "
                      "max=\"0x10\"/></TABLEAU>"
                      "<RESERVE><MOVE type=\"sideways\"/><BUILD sequence=\"uporsame\" "
                      "pattern=\"bogus\"/></RESERVE>"));
    ASSERT_TRUE(g.ok);
    const vlmPile& t = g.pile(vlmPileType::tableau, 0);
    EXPECT_EQ(t.moveSeq, vlmSequence::down);
    EXPECT_EQ(t.movePattern, vlmPattern::alternating); // the second MOVE names no pattern
    EXPECT_EQ(t.moveStep, 1);                          // but writes step, max and min again
    EXPECT_EQ(t.moveMax, 0);
    EXPECT_EQ(t.moveMin, 0);
    // The type "UpInSuit" supplies both sequence and pattern, but the separate pattern attribute
    // has the last word, so the suit rule gives way to the colour rule. The maximum 0x10 is read
    // as hexadecimal 16.
    EXPECT_EQ(t.buildSeq, vlmSequence::up);
    EXPECT_EQ(t.buildPattern, vlmPattern::inColour);
    EXPECT_EQ(t.buildMax, 16);
    const vlmPile& r = g.pile(vlmPileType::reserve, 0);
    // An unknown type leaves no sequence and any pattern. For BUILD, the unknown pattern does not
    // spoil the valid sequence beside it.
    EXPECT_EQ(r.moveSeq, vlmSequence::none);
    EXPECT_EQ(r.movePattern, vlmPattern::any);
    EXPECT_EQ(r.buildSeq, vlmSequence::upOrSame);
    EXPECT_EQ(r.buildPattern, vlmPattern::any);
}

TEST(TemplateReader, PileSetsFromKeywordsIndexesAndRanges) {
    // Ranges include both ends: "2-4" admits 2, 3 and 4, "3-" has no upper end, and "-3" starts at
    // 0. A reversed range such as "6-2" admits nothing, and text that is no number counts as index
    // 0. With default="false" an index or range names the piles left out, so "2-3" admits the
    // others, whereas the keyword TRUE still admits the whole class.
    struct Case {
        const char* element;
        std::vector<bool> tableau; // membership of tableau piles 0..7
        bool foundation0;
    } cases[] = {
        {"<SOURCE tableau=\"2-4\"/>", {0, 0, 1, 1, 1, 0, 0, 0}, true},
        {"<SOURCE tableau=\"3-\"/>", {0, 0, 0, 1, 1, 1, 1, 1}, true},
        {"<SOURCE tableau=\"5-5\"/>", {0, 0, 0, 0, 0, 1, 0, 0}, true},
        {"<TARGET tableau=\"0\"/>", {1, 0, 0, 0, 0, 0, 0, 0}, true},
        {"<FILL default=\"false\" tableau=\"0\"/>", {0, 1, 1, 1, 1, 1, 1, 1}, false},
        {"<FILL default=\"false\" tableau=\"2-3\"/>", {1, 1, 0, 0, 1, 1, 1, 1}, false},
        {"<SOURCE default=\"false\" tableau=\"TRUE\"/>", {1, 1, 1, 1, 1, 1, 1, 1}, false},
        {"<SOURCE foundation=\"false\"/>", {1, 1, 1, 1, 1, 1, 1, 1}, false},
        {"<SOURCE tableau=\"-3\"/>", {1, 1, 1, 1, 0, 0, 0, 0}, true},
        {"<SOURCE tableau=\"6-2\"/>", {0, 0, 0, 0, 0, 0, 0, 0}, true},
        {"<SOURCE tableau=\"2--5\"/>", {0, 0, 1, 1, 1, 1, 1, 1}, true},
        {"<SOURCE tableau=\"x\"/>", {1, 0, 0, 0, 0, 0, 0, 0}, true},
        {"<SOURCE tableau=\"99999999999-\"/>", {0, 0, 0, 0, 0, 0, 0, 0}, true},
    };
    for (const Case& k : cases) {
        ReadGame g(Layout(std::string("<TABLEAU>") + k.element + "</TABLEAU>"));
        ASSERT_TRUE(g.ok);
        const vlmPile& p = g.pile(vlmPileType::tableau, 0);
        // Picks the set by the first letter after the opening bracket, so a row must start
        // directly with its element. Anything other than S or T is compared with the fill set.
        const vlmPileTypeSet& set = k.element[1] == 'S'   ? p.sourceSet
                                    : k.element[1] == 'T' ? p.targetSet
                                                          : p.fillSet;
        // The layout has a single tableau pile, yet indexes 0 to 7 are asked about: membership is
        // decided by number, not by which piles exist.
        std::vector<bool> members;
        for (std::int32_t i = 0; i < 8; ++i)
            members.push_back(set.Contains(vlmPileType::tableau, i));
        EXPECT_EQ(members, k.tableau) << k.element;
        EXPECT_EQ(set.Contains(vlmPileType::foundation, 0), k.foundation0) << k.element;
        EXPECT_FALSE(set.Contains(vlmPileType::symbol, 0));
    }

    ReadGame g(Layout(
        "<TABLEAU count=\"2\"><SOURCE stock=\"1\" tableau=\"3-\" waste=\"false\"/></TABLEAU>"));
    ASSERT_TRUE(g.ok);
    // Taken from the second pile, so the sets must reach the whole element. The entries below show
    // the stored forms: a lone index has -1 in the middle and the index last, an open range has
    // the largest value in the middle and its start last, and "false" is the full range with a
    // leading 0.
    const vlmPileTypeSet& set = g.pile(vlmPileType::tableau, 1).sourceSet;
    EXPECT_EQ(*set.Entry(vlmPileType::stock), (vlmPileTypeSetEntry{1, -1, 1}));
    EXPECT_EQ(*set.Entry(vlmPileType::tableau), (vlmPileTypeSetEntry{1, kAll, 3}));
    EXPECT_EQ(*set.Entry(vlmPileType::waste), (vlmPileTypeSetEntry{0, kAll, 0}));
    EXPECT_EQ(*set.Entry(vlmPileType::reserve), (vlmPileTypeSetEntry{1, 0, 0}));
    // SOURCE must leave the target set in its initial state.
    EXPECT_EQ(g.pile(vlmPileType::tableau, 0).targetSet, vlmPileTypeSet{});
}

struct Place {
    double x, y;
    std::int32_t dx, dy;
    bool rotated;
    // Compares the doubles exactly. That works because the expected positions, such as 1.25 and
    // 4.5, have exact binary forms; a row with a value like 0.1 could fail on rounding.
    bool operator==(const Place&) const = default;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the same namespace as
// Place. Without it a failure would print raw bytes.
void PrintTo(const Place& p, std::ostream* os) {
    *os << "(" << p.x << ", " << p.y << ", " << p.dx << ", " << p.dy
        << (p.rotated ? ", rotated)" : ")");
}

TEST(TemplateReader, PositionsOfEachPlacement) {
    // Four piles are placed per row. Centered on x 5 they start at 5 - 4/2 = 3, and gap 4 spreads
    // dx as -6, -2, 2, 6. With gap 3 the first offset is -4.5, cut to -4, and the rest follow in
    // steps of 3. From the right, x 8 puts the first pile at 4 and the last has no gap offset. Gap
    // defaults to 4 and spacing to 0.25. "odd" and "even" count piles from 1. An unknown type
    // stacks the piles at one point.
    struct Case {
        const char* position;
        std::vector<Place> places;
    } cases[] = {
        {"type=\"center\" x=\"5\" gap=\"4\"",
         {{3, 0, -6, 0, false}, {4, 0, -2, 0, false}, {5, 0, 2, 0, false}, {6, 0, 6, 0, false}}},
        {"type=\"right\" x=\"8\" y=\"1.5\" gap=\"2\" yoff=\"3\"",
         {{4, 1.5, -6, 3, false},
          {5, 1.5, -4, 3, false},
          {6, 1.5, -2, 3, false},
          {7, 1.5, 0, 3, false}}},
        {"type=\"left\" x=\"1\" xoff=\"10\" rotated=\"odd\"",
         {{1, 0, 10, 0, true}, {2, 0, 14, 0, false}, {3, 0, 18, 0, true}, {4, 0, 22, 0, false}}},
        {"type=\"across\" space=\"0.5\" rotated=\"even\"",
         {{0, 0, 0, 0, false}, {1.5, 0, 0, 0, true}, {3, 0, 0, 0, false}, {4.5, 0, 0, 0, true}}},
        {"type=\"down\" x=\"2\" rotated=\"true\"",
         {{2, 0, 0, 0, true}, {2, 1.25, 0, 0, true}, {2, 2.5, 0, 0, true}, {2, 3.75, 0, 0, true}}},
        {"type=\"diagonal\" x=\"2\" y=\"3\" gap=\"9\" rotated=\"sometimes\"",
         {{2, 3, 0, 0, false}, {2, 3, 0, 0, false}, {2, 3, 0, 0, false}, {2, 3, 0, 0, false}}},
        {"type=\"center\" x=\"5\" gap=\"3\"",
         {{3, 0, -4, 0, false}, {4, 0, -1, 0, false}, {5, 0, 2, 0, false}, {6, 0, 5, 0, false}}},
    };
    for (const Case& k : cases) {
        ReadGame g(
            Layout(std::string("<TABLEAU count=\"4\"><POSITION ") + k.position + "/></TABLEAU>"));
        ASSERT_TRUE(g.ok);
        std::vector<Place> places;
        for (vlmPile* p : g.piles().All())
            places.push_back({p->anchor.x, p->anchor.y, p->anchor.dx, p->anchor.dy, p->rotated});
        EXPECT_EQ(places, k.places) << k.position;
        EXPECT_TRUE(g.pile(vlmPileType::tableau, 3).anchor.shown);
    }
}

TEST(TemplateReader, SpreadRangesAreClampedToTheTable) {
    // A downward spread may reach 8 - y and one to the right 10 - x; with both, the smaller limit
    // holds, so x 2, y 1 and range 9 give 7. A leftward spread keeps its 40. When POSITION comes
    // last with x 5, y 2 and range 7.5, the right limit would be 5, but 7.5 also exceeds the
    // downward 6, and that is written last.
    struct Case {
        const char* children;
        std::vector<double> ranges;
    } cases[] = {
        // Table 10 wide and 8 tall.
        {"<POSITION y=\"1\"/><SPREAD type=\"tableau\"/>", {7}},
        {"<SPREAD type=\"tableau\"/><POSITION y=\"1\"/>", {7}},
        {"<POSITION x=\"2\"/><SPREAD type=\"fan\"/>", {8}},
        {"<POSITION x=\"2\"/><SPREAD type=\"fan\" range=\"3\"/>", {3}},
        {"<POSITION x=\"2\" y=\"1\"/><SPREAD type=\"tableau\" range=\"12\"/>", {7}},
        {"<POSITION x=\"2\" y=\"1\"/><SPREAD dx=\"0.1\" dy=\"0.1\" range=\"9\"/>", {7}},
        {"<POSITION x=\"2\" y=\"1\"/><SPREAD type=\"left\" range=\"40\"/>", {40}},
        {"<POSITION x=\"2\" y=\"1\"/><SPREAD dy=\"0.005\"/>", {0}},
        // The clamped range carries over to the next pile of the element.
        {"<POSITION type=\"across\" x=\"1\" space=\"0\"/><SPREAD type=\"fan\"/>", {9, 8, 7}},
        {"<POSITION type=\"across\" x=\"5\" space=\"1\"/><SPREAD type=\"fan\"/>", {5, 3, 1}},
        // POSITION judges the downward limit on the range as it came.
        {"<SPREAD dx=\"0.1\" dy=\"0.1\" range=\"9.5\"/><POSITION x=\"4\" y=\"3\"/>", {5}},
        {"<SPREAD dx=\"0.1\" dy=\"0.1\" range=\"7.5\"/><POSITION x=\"5\" y=\"2\"/>", {6}},
        {"<SPREAD dx=\"0.1\" dy=\"0.1\" range=\"4.5\"/><POSITION x=\"1\" y=\"3\"/>", {4.5}},
    };
    for (const Case& k : cases) {
        // Only rows that place piles across need several of them. A new row expecting more than
        // one range must contain "across", or it gets a single pile.
        int count = std::string(k.children).find("across") != std::string::npos ? 3 : 1;
        ReadGame g(Layout("<TABLEAU count=\"" + std::to_string(count) + "\">" + k.children +
                          "</TABLEAU>"));
        ASSERT_TRUE(g.ok);
        std::vector<double> ranges;
        for (vlmPile* p : g.piles().All()) ranges.push_back(p->maxLength);
        EXPECT_EQ(ranges, k.ranges) << k.children;
    }

    // The fan type supplies the horizontal step of 0.15, while dy, dxo and shield add to it or
    // replace its values. The reserve takes its vertical pixel step from the type alone.
    ReadGame g(Layout("<WASTE><SPREAD type=\"fan\" dy=\"0.5\" dxo=\"-3\" shield=\"2\"/></WASTE>"
                      "<RESERVE><SPREAD type=\"DOWN\"/></RESERVE>"));
    ASSERT_TRUE(g.ok);
    const vlmPile& w = g.pile(vlmPileType::waste, 0);
    EXPECT_EQ(w.spreadX, 0.15);
    EXPECT_EQ(w.spreadY, 0.5);
    EXPECT_EQ(w.spreadPixelsX, -3);
    EXPECT_EQ(w.fullSpacing, 2);
    const vlmPile& r = g.pile(vlmPileType::reserve, 0);
    EXPECT_EQ(r.spreadPixelsY, 2);
    EXPECT_EQ(r.fullSpacing, 0);
}

struct Key {
    std::int32_t key, prefix;
    bool active;
    bool operator==(const Key&) const = default;
};
// Keys print as numbers, so a failure shows 'A' as 65.
void PrintTo(const Key& k, std::ostream* os) {
    *os << "(" << k.key << ", " << k.prefix << ", " << k.active << ")";
}

// Covers the piles of the whole table in the order they were made, so a row also shows which piles
// outside the element kept or lost their keys.
std::vector<Key> Keys(const ReadGame& g) {
    std::vector<Key> keys;
    for (vlmPile* p : g.piles().All())
        keys.push_back({p->shortcutKey, p->shortcutPrefix, p->anchorActive});
    return keys;
}

TEST(TemplateReader, Shortcuts) {
    // Numbers start at '1' unless key gives a character code: 56 is '8', then '9', then around to
    // '0'. Letters from 0x58 run X, Y, Z. Custom keys are upper-cased, and piles beyond the text
    // get 0. A single key counts only for an element with one pile. In the grid rows, a lone pile
    // at index 4 with 3 cells reaches back to index 2, while the reserve made after a grid gets
    // nothing. The stock's 9 is a number, not the digit '9'.
    struct Case {
        const char* layout;
        std::vector<Key> keys;
    } cases[] = {
        {"<TABLEAU count=\"3\"><SHORTCUT type=\"numbers\" key=\"56\" "
         "persistent=\"true\"/></TABLEAU>",
         {{'8', 0, true}, {'9', 0, true}, {'0', 0, true}}},
        {"<TABLEAU count=\"2\"><SHORTCUT type=\"numbers\"/></TABLEAU>",
         {{'1', 0, false}, {'2', 0, false}}},
        {"<RESERVE count=\"3\"><SHORTCUT type=\"Letters\" key=\"0x58\"/></RESERVE>",
         {{'X', 0, false}, {'Y', 0, false}, {'Z', 0, false}}},
        {"<RESERVE count=\"3\"><SHORTCUT type=\"custom\" keys=\"q*\"/></RESERVE>",
         {{'Q', 0, false}, {'*', 0, false}, {0, 0, false}}},
        {"<STOCK><SHORTCUT key=\"d\" persistent=\"yes\"/></STOCK><WASTE/>",
         {{'D', 0, true}, {'W', 0, false}}},
        {"<STOCK><SHORTCUT key=\"\"/></STOCK>", {{0, 0, false}}},
        {"<TABLEAU count=\"2\"><SHORTCUT key=\"d\"/></TABLEAU>", {{0, 0, false}, {0, 0, false}}},
        {"<TABLEAU count=\"2\"><SHORTCUT type=\"chords\" key=\"d\"/></TABLEAU>",
         {{0, 0, false}, {0, 0, false}}},
        // A grid runs over the piles made so far, from the element's first pile on.
        {"<STOCK/><TABLEAU count=\"2\"><SHORTCUT type=\"grid\" columns=\"2\" "
         "rows=\"2\"/></TABLEAU><RESERVE "
         "count=\"3\"/>",
         {{9, 0, false},
          {'A', '1', false},
          {'B', '1', false},
          {0, 0, false},
          {0, 0, false},
          {0, 0, false}}},
        // A lone pile far enough down the list closes the grid.
        {"<RESERVE count=\"4\"/><TABLEAU><SHORTCUT type=\"grid\" columns=\"3\" "
         "rows=\"1\"/></TABLEAU>",
         {{0, 0, false}, {0, 0, false}, {'A', '1', false}, {'B', '1', false}, {'C', '1', false}}},
        {"<TABLEAU><SHORTCUT type=\"grid\" columns=\"3\" rows=\"1\"/></TABLEAU>",
         {{'A', '1', false}}},
        {"<TABLEAU count=\"2\"><SHORTCUT type=\"grid\" columns=\"-2\" rows=\"-2\"/></TABLEAU>",
         {{0, 0, false}, {0, 0, false}}},
    };
    for (const Case& k : cases) {
        ReadGame g(Layout(k.layout));
        ASSERT_TRUE(g.ok);
        EXPECT_EQ(Keys(g), k.keys) << k.layout;
    }
}

TEST(TemplateReader, HintTextsAreSetOnlyWhenGiven) {
    // The second HINT replaces the card text and leaves the space text alone. The entities must
    // arrive decoded.
    ReadGame g(Layout("<TABLEAU count=\"2\"><HINT card=\"Build down\" space=\"Kings only\"/><HINT "
                      "card=\"Build &lt;down&gt;\"/></TABLEAU>"));
    ASSERT_TRUE(g.ok);
    for (vlmPile* p : g.piles().All()) {
        EXPECT_EQ(p->hintCardText, "Build <down>");
        EXPECT_EQ(p->hintSpaceText, "Kings only");
    }
}

TEST(TemplateReader, DefinitionsBeyondThePileTablesAreRefusedNamingGameClassAndLimit) {
    // Limits apply to running totals, not to single elements: stocks of 3 and 2 exceed 4 together.
    // The last row stays within both class limits but makes 100 + 29 = 129 piles, one over the
    // table's 128.
    struct Case {
        const char* layout;
        const char* mentions[2];
    } cases[] = {
        {"<TABLEAU count=\"109\"/>", {"tableau", "108"}},
        {"<TABLEAU count=\"100000\"/>", {"tableau", "108"}},
        {"<STOCK count=\"3\"/><STOCK count=\"2\"/>", {"stock", "at most 4"}},
        {"<FOUNDATION count=\"49\"/>", {"foundation", "48"}},
        {"<RESERVE count=\"33\"/>", {"reserve", "32"}},
        {"<WASTE count=\"9\"/>", {"waste", "8"}},
        {"<SYMBOL count=\"5\"/>", {"symbol", "4"}},
        {"<TABLEAU count=\"100\"/><FOUNDATION count=\"29\"/>", {"foundation", "128"}},
    };
    for (const Case& k : cases) {
        // Calls Game directly because the message must quote the game's own name, which Layout has
        // no way to pass.
        ReadGame g(Game(std::string("<LAYOUT>") + k.layout + "</LAYOUT>", "name=\"Too Big\""));
        EXPECT_FALSE(g.ok) << k.layout;
        EXPECT_EQ(g.failure.operation, "vlmSolitaireTemplate::ReadLayout");
        for (const char* word : {"\"Too Big\"", k.mentions[0], k.mentions[1]})
            EXPECT_NE(g.failure.message.find(word), std::string::npos) << g.failure.message;
        EXPECT_EQ(g.piles().Count(), 0);
    }

    // Exactly at the limit: 108 + 16 + 4 = 128 piles must still be accepted, which guards against
    // a comparison that is off by one.
    ReadGame full(Game(
        "<LAYOUT><TABLEAU count=\"108\"/><FOUNDATION count=\"16\"/><STOCK count=\"4\"/></LAYOUT>"));
    ASSERT_TRUE(full.ok);
    EXPECT_EQ(full.piles().Count(), 128);
}

TEST(TemplateReader, HostileValuesStayInRange) {
    // Extreme or meaningless input must neither refuse the game nor overflow. Numbers that are too
    // large are clamped, text that is no finite number becomes 0, and codes out of range become
    // none or any.
    ReadGame g(
        Layout("<TABLEAU count=\"3\"><POSITION x=\"nan\" y=\"1e300\" xoff=\"2147483647\" "
               "gap=\"2147483647\" type=\"right\"/><SPREAD dx=\"-1e300\" dy=\"inf\" "
               "range=\"1e308\" dxo=\"zz\"/>"
               "<SHORTCUT type=\"grid\" columns=\"1000\" rows=\"1000\"/>"
               "<SHORTCUT type=\"numbers\" key=\"2147483647\"/><START rank=\"99\" suit=\"-1\"/>"
               "<SOURCE tableau=\"-2147483648-99999999999\"/></TABLEAU>",
               2147483647, -5));
    ASSERT_TRUE(g.ok);
    for (vlmPile* p : g.piles().All()) {
        EXPECT_EQ(p->anchor.y, 10000.0);
        EXPECT_EQ(p->spreadX, -10000.0);
        EXPECT_EQ(p->spreadY, 0.0); // not a number
        EXPECT_EQ(p->spreadPixelsX, 0);
        EXPECT_EQ(p->shortcutKey, 0);
        EXPECT_EQ(p->startRank, vlmRank::none);
        EXPECT_EQ(p->startSuit, vlmSuitSelector::any);
        // Both ends of the range lie outside 32 bits or below zero, and are stored as first index
        // 0 and the largest last index.
        EXPECT_EQ(*p->sourceSet.Entry(vlmPileType::tableau), (vlmPileTypeSetEntry{1, kAll, 0}));
    }
    // Placed from the right of x 0 with the widest gaps the numbers allow.
    EXPECT_EQ(g.pile(vlmPileType::tableau, 0).anchor.x, -3.0);
    // With three piles placed from the right, pile i gets (i - 2) times the gap plus xoff. For
    // pile 0 that is -2 x 2147483647 + 2147483647 = -2147483647. The product alone does not fit in
    // 32 bits, so the sum has to be formed in a wider type before it is stored.
    EXPECT_EQ(g.pile(vlmPileType::tableau, 0).anchor.dx, -2147483647);
    EXPECT_EQ(g.pile(vlmPileType::tableau, 1).anchor.dx, 0);
    EXPECT_EQ(g.pile(vlmPileType::tableau, 2).anchor.dx, 2147483647);
}

} // namespace
