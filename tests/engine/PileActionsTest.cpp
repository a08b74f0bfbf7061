// Pile actions one code at a time, each on a small dealt table: the record a
// click makes, what the table holds afterwards (written in terms of the
// piles before the click), the redeal it counts, and that undoing the record
// gives back the table before, while redoing it and replaying the history
// give the table after, field for field.
#include "PlayTestSupport.h"

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

using namespace quillon::test;

namespace {

// The cards of every pile before the action, by pile name, bottom to top.
using Before = std::map<std::string, std::vector<std::string>, std::less<>>;

Before Capture(const vlmSolitaireGame& game) {
    Before out;
    for (const vlmPile* pile : game.AllPiles()) {
        std::vector<std::string>& cards = out[vlmPileName(*pile)];
        for (std::int32_t i = 0; i < pile->Count(); ++i) cards.push_back(vlmCardName(*pile->At(i)));
    }
    return out;
}

struct Expected {
    std::string name;
    char face; // 'D' face down, 'U' face up, '?' either
};

int Number(std::string_view text, int otherwise) {
    return text.empty() ? otherwise : std::stoi(std::string(text));
}

// "T0 S0[-1]^ W0~v R0[1:]": cards of the piles before the action. A pile
// name alone is all its cards; [i] one card and [a:b] a slice, counted from
// the top when negative; ~ reverses (cards moved one by one, top first); v
// and ^ say the cards lie face down or face up.
std::vector<Expected> Expand(const Before& before, std::string_view text) {
    std::vector<Expected> out;
    while (!text.empty()) {
        const std::size_t end = std::min(text.find(' '), text.size());
        std::string_view token = text.substr(0, end);
        text.remove_prefix(std::min(end + 1, text.size()));
        if (token.empty()) continue;
        char face = '?';
        if (token.back() == 'v' || token.back() == '^') {
            face = token.back() == 'v' ? 'D' : 'U';
            token.remove_suffix(1);
        }
        const bool reversed = token.back() == '~';
        if (reversed) token.remove_suffix(1);
        const std::size_t bracket = std::min(token.find('['), token.size());
        const auto pile = before.find(token.substr(0, bracket));
        if (pile == before.end()) {
            ADD_FAILURE() << "no pile in " << token;
            continue;
        }
        const std::vector<std::string>& cards = pile->second;
        const int n = static_cast<int>(cards.size());
        auto index = [n](int i) { return i < 0 ? i + n : i; };
        int first = 0, last = n;
        if (bracket < token.size()) {
            const std::string_view inside = token.substr(bracket + 1, token.size() - bracket - 2);
            const std::size_t colon = inside.find(':');
            if (colon == std::string_view::npos) {
                first = index(Number(inside, 0));
                last = first + 1;
            } else {
                first = index(Number(inside.substr(0, colon), 0));
                last = index(Number(inside.substr(colon + 1), n));
            }
        }
        std::vector<std::string> part;
        for (int i = std::max(0, first); i < std::min(n, last); ++i)
            part.push_back(cards[static_cast<std::size_t>(i)]);
        if (reversed) std::reverse(part.begin(), part.end());
        for (std::string& card : part) out.push_back({std::move(card), face});
    }
    return out;
}

// The pile and the expectation written alike; faces shown only where the
// expectation names them.
std::pair<std::string, std::string> Render(const vlmPile& pile,
                                           const std::vector<Expected>& expected) {
    std::string actual, wanted;
    for (std::int32_t i = 0; i < pile.Count(); ++i) {
        const std::size_t k = static_cast<std::size_t>(i);
        const bool showFace = k < expected.size() && expected[k].face != '?';
        const std::string name = vlmCardName(*pile.At(i));
        actual += (i ? " " : "") + (showFace && pile.At(i)->faceDown ? "[" + name + "]" : name);
    }
    for (std::size_t k = 0; k < expected.size(); ++k)
        wanted += (k ? " " : "") +
                  (expected[k].face == 'D' ? "[" + expected[k].name + "]" : expected[k].name);
    return {actual, wanted};
}

// The ACTION entry that runs `keyword` on a click on pile `on`, both when the
// pile holds cards and when it is empty.
std::string ActionEntry(char on, std::string_view keyword, std::string_view attributes) {
    const std::string k(keyword);
    const std::string more = attributes.empty() ? "" : " " + std::string(attributes);
    switch (on) {
    case 'S':
        return "<STOCK quick=\"" + k + "\" empty=\"" + k + "\"" + more + "/>";
    case 'T':
        return "<TABLEAU quick=\"" + k + "\" empty=\"" + k + "\"" + more + "/>";
    case 'R':
        return "<RESERVE quick=\"" + k + "\" empty=\"" + k + "\"" + more + "/>";
    case 'W':
        return "<WASTE quick=\"" + k + "\" empty=\"" + k + "\"" + more + "/>";
    default:
        return "<SYMBOL action=\"" + k + "\"" + more + "/>";
    }
}

struct Case {
    const char* keyword;
    const char* layout; // the children of LAYOUT
    const char* on;     // the pile clicked, "T0:1" pointing at a card
    std::vector<std::pair<const char*, const char*>> after; // pile, cards (see Expand)
    const char* attributes = "";                            // of the ACTION entry
    const char* counted = "";                               // the pile that counts a redeal
    std::int32_t kind = vlmMoveKind::pileAction;            // of the record
    const char* setup = "";                                 // a move made first, "T0>T1"
    std::int32_t number = 1;                                // the game dealt
};

std::unique_ptr<PlayGame> Open(const Case& c, std::string_view rules) {
    return std::make_unique<PlayGame>("<LAYOUT>" + std::string(c.layout) +
                                          "</LAYOUT><RULES><ACTION>" +
                                          ActionEntry(c.on[0], c.keyword, c.attributes) +
                                          "</ACTION>" + std::string(rules) + "</RULES>",
                                      c.number);
}

// The pile named "T0" (what follows the number is ignored).
vlmPile& Named(vlmSolitaireGame& game, std::string_view name) {
    return Pile(game, vlmPileTypeOfLetter(name.front()), std::stoi(std::string(name.substr(1))));
}

// Points at the pile (and card) named "T0" or "T0:1" and clicks it.
bool ClickOn(vlmSolitaireGame& game, std::string_view on) {
    const std::size_t colon = on.find(':');
    vlmPile& pile = Named(game, on);
    game.PointAt(
        &pile, colon == std::string_view::npos ? -1 : std::stoi(std::string(on.substr(colon + 1))));
    return pile.Count() == 0 ? game.RunEmptyAction() : game.RunQuickAction(false);
}

// Clicks the case's pile, checks the table after and the round trip of
// undo, redo and replay.
void Check(const Case& c, std::string_view rules = "",
           const std::function<void(vlmSolitaireGame&, const Before&)>& more = {}) {
    SCOPED_TRACE(std::string(c.keyword) + " on " + c.on);
    const std::unique_ptr<PlayGame> opened = Open(c, rules);
    PlayGame& game = *opened;
    ASSERT_TRUE(game);
    if (*c.setup) {
        const std::string step(c.setup);
        const auto arrow = step.find('>');
        const vlmPile& from = Named(*game, step);
        const vlmPile& to = Named(*game, step.substr(arrow + 1));
        ASSERT_TRUE(game->PlayMove(vlmMove::CardMove(
            from.Top()->serial, {from.PileType(), from.typeIndex, from.TopIndex()},
            {to.PileType(), to.typeIndex, to.Count()})));
    }
    const Before before = Capture(*game);
    const std::string tableBefore = vlmTableState(game->Table());
    const int cards = CardsOnTable(*game);
    const std::int32_t records = game->History().Count();

    ASSERT_TRUE(ClickOn(*game, c.on));
    ASSERT_EQ(game->History().Count(), records + 1) << "one record";
    EXPECT_EQ(game->History().At(records)->kind, c.kind);

    for (const auto& [name, text] : c.after) {
        const auto [actual, wanted] = Render(Named(*game, name), Expand(before, text));
        EXPECT_EQ(actual, wanted) << name << " after, from " << text;
    }
    if (more) more(*game, before);
    if (*c.counted) {
        const vlmPile& p = Named(*game, c.counted);
        EXPECT_EQ(p.redealsUsed, 1) << c.counted << " counts the redeal";
        // The marker says when the allowance is spent.
        EXPECT_EQ(p.emptySymbol == vlmEmptySymbol::noDeal, p.redealLimit == 1) << c.counted;
    }

    const std::string tableAfter = vlmTableState(game->Table());
    EXPECT_EQ(CardsOnTable(*game), cards);
    ASSERT_TRUE(game->Undo());
    EXPECT_EQ(vlmTableState(game->Table()), tableBefore) << "the undo";
    ASSERT_TRUE(game->Redo());
    EXPECT_EQ(vlmTableState(game->Table()), tableAfter) << "the redo";
    EXPECT_TRUE(game->VerifyMoves());
    EXPECT_EQ(vlmTableState(game->Table()), tableAfter) << "the replay";
}

// Stock 33 face down, waste 0 three cards, two reserves of two, four tableau
// piles of three, a symbol pile.
constexpr const char* kTable = R"(<STOCK/><WASTE><START count="3"/></WASTE>
  <RESERVE count="2"><START count="2"/></RESERVE>
  <TABLEAU count="4"><START count="3"/><MOVE type="any"/><BUILD type="any"/></TABLEAU><SYMBOL/>)";
// The same with one card in each reserve.
constexpr const char* kOneInReserves = R"(<STOCK/><WASTE/>
  <RESERVE count="2"><START count="1"/></RESERVE><TABLEAU count="4"><START count="3"/></TABLEAU>
  <SYMBOL/>)";
// Two wastes of two cards.
constexpr const char* kTwoWastes = R"(<STOCK/><WASTE count="2"><START count="2"/></WASTE>
  <TABLEAU count="4"><START count="3"/></TABLEAU>)";
// Four tableau piles of one card, the stock holds 48.
constexpr const char* kSingles = R"(<STOCK/><TABLEAU count="4"><START count="1"/></TABLEAU>)";
// Tableau piles of 2, 0, 2 and 0 cards.
constexpr const char* kSpaces = R"(<STOCK/><TABLEAU><START count="2"/></TABLEAU>
  <TABLEAU><START count="0"/></TABLEAU><TABLEAU><START count="2"/></TABLEAU>
  <TABLEAU><START count="0"/></TABLEAU>)";

} // namespace

TEST(PileActions, RefreshesTurnTheirPilesOntoTheStockFaceDown) {
    const Case cases[] = {
        {"refreshstock",
         kTable,
         "S0",
         {{"S0", "S0v W0~v"}, {"W0", ""}},
         R"(limit="2")",
         "S0",
         vlmMoveKind::redeal},
        {"refreshstockfromreservewaste",
         kTable,
         "S0",
         {{"S0", "S0v R0[-1]v W0~v"}, {"R0", "R0[:-1]"}, {"W0", ""}, {"R1", "R1"}},
         R"(limit="1")",
         "S0"},
        // With reserve 0 empty it is the plain refresh, a kind 2 record.
        {"refreshstockfromreservewaste",
         R"(<STOCK/><WASTE><START count="3"/></WASTE><RESERVE/>)",
         "S0",
         {{"S0", "S0v W0~v"}, {"W0", ""}},
         R"(limit="2")",
         "S0",
         vlmMoveKind::redeal},
        {"refreshstockfromtableau",
         kTable,
         "S0",
         {{"S0", "S0v T3~v T2~v T1~v T0~v"}, {"T0", ""}, {"T3", ""}},
         R"(limit="2")",
         "S0"},
        {"refreshstockfromtableaureverse",
         kTable,
         "S0",
         {{"S0", "S0v T0~v T1~v T2~v T3~v"}, {"T0", ""}, {"T3", ""}},
         R"(limit="2")",
         "S0"},
        {"refreshstockfromtableaupiles",
         kTable,
         "S0",
         {{"S0", "S0v T0v T1v T2v T3v"}, {"T1", ""}},
         R"(limit="2")",
         "S0"},
        {"refreshstockfromreserves",
         kTable,
         "S0",
         {{"S0", "S0v R0~v R1~v"}, {"R0", ""}, {"R1", ""}, {"W0", "W0"}},
         R"(limit="2")",
         "S0"},
        {"refreshstockfromwastes",
         kTwoWastes,
         "S0",
         {{"S0", "S0v W1~v W0~v"}, {"W0", ""}, {"W1", ""}},
         R"(limit="2")",
         "S0"},
        // The reserves count no redeal of their own.
        {"refreshstockfromreservetableau",
         kTable,
         "S0",
         {{"S0", "S0v R1~v R0~v T3~v T2~v T1~v T0~v"}, {"R0", ""}},
         R"(limit="2")",
         "S0"},
        // Back onto the stock in pile order, then four passes out again.
        {"refreshstocktournament",
         kSingles,
         "S0",
         {{"T0", "T3^ S0[-1]^ S0[-5]^ S0[-9]^"},
          {"T1", "T2 S0[-2] S0[-6] S0[-10]"},
          {"T3", "T0 S0[-4] S0[-8] S0[-12]"},
          {"S0", "S0[:-12]v"}},
         R"(limit="2")",
         "S0"},
        // The bottom cards of the waste, as many as reserve 0 holds.
        {"dealkingsway",
         kTable,
         "S0",
         {{"S0", "S0v W0[:2]v"}, {"W0", "W0[2:]"}},
         R"(limit="2")",
         "S0"},
    };
    for (const Case& c : cases) Check(c);
}

TEST(PileActions, DealsTurnStockCardsUpOntoTheirPiles) {
    const Case cases[] = {
        {"dealstocktotableau",
         kTable,
         "S0",
         {{"T0", "T0 S0[-1]^"}, {"T1", "T1 S0[-2]^"}, {"T3", "T3 S0[-4]^"}, {"S0", "S0[:-4]"}}},
        {"dealspider", kTable, "S0", {{"T0", "T0 S0[-1]^"}, {"T3", "T3 S0[-4]^"}}},
        {"dealstocktotableau2",
         kTable,
         "S0",
         {{"T0", "T0 S0[-1] S0[-5]"}, {"T3", "T3 S0[-4] S0[-8]"}, {"S0", "S0[:-8]"}}},
        {"dealstocktotableau3",
         kTable,
         "S0",
         {{"T0", "T0 S0[-1] S0[-5] S0[-9]"}, {"S0", "S0[:-12]"}}},
        {"dealstocktotableau4",
         kTable,
         "S0",
         {{"T3", "T3 S0[-4] S0[-8] S0[-12] S0[-16]"}, {"S0", "S0[:-16]"}}},
        {"dealstocktoreserve",
         kTable,
         "S0",
         {{"R0", "R0 S0[-1]^"}, {"R1", "R1 S0[-2]^"}, {"T0", "T0"}}},
        {"dealstocktoreserverepeat",
         kTable,
         "S0",
         {{"R0", "R0 S0[-1] S0[-3]"}, {"R1", "R1 S0[-2] S0[-4]"}},
         R"(cards="2")"},
        {"dealstocktotableaureserve",
         kTable,
         "S0",
         {{"T0", "T0 S0[-1]"}, {"T3", "T3 S0[-4]"}, {"R0", "R0 S0[-5]"}, {"R1", "R1 S0[-6]"}}},
        {"dealstocktoreservetowaste",
         kTable,
         "S0",
         {{"W0", "W0 R0"}, {"R0", "S0[-1]^"}, {"S0", "S0[:-1]"}, {"R1", "R1"}}},
        {"dealvirginiareel",
         R"(<STOCK/><FOUNDATION count="2"><PILE base="any"/><START count="1"/></FOUNDATION>
           <FOUNDATION/><RESERVE count="2"/>)",
         "S0",
         {{"R0", "S0[-1]"}, {"R1", "S0[-2]"}}},
        // The reserves take the rest when they are at least as many ...
        {"dealcone",
         R"(<STOCK/><RESERVE count="2"><START count="1"/></RESERVE>
           <TABLEAU count="4"><START count="11"/></TABLEAU>)",
         "S0",
         {{"T0", "T0 S0[-1]"}, {"R0", "R0 S0[-5]"}, {"R1", "R1 S0[-6]"}, {"S0", ""}}},
        // ... and nothing when they are fewer.
        {"dealcone",
         R"(<STOCK/><RESERVE><START count="1"/></RESERVE><RESERVE/>
           <TABLEAU count="4"><START count="11"/></TABLEAU>)",
         "S0",
         {{"R0", "R0"}, {"R1", ""}, {"S0", "S0[:-4]"}}},
        // Twice to the reserves while the stock holds more cards than there
        // are tableau piles, else once to the tableau.
        {"dealalgerian",
         kTable,
         "S0",
         {{"R0", "R0 S0[-1] S0[-3]"}, {"R1", "R1 S0[-2] S0[-4]"}, {"T0", "T0"}}},
        {"dealalgerian",
         R"(<STOCK/><RESERVE count="2"/><TABLEAU count="4"><START count="12"/></TABLEAU>)",
         "S0",
         {{"T0", "T0 S0[-1]"}, {"T3", "T3 S0[-4]"}, {"R0", ""}, {"S0", ""}}},
        // Five piles while the stock holds more than nine cards, else as
        // many as it holds.
        {"dealfivepiles",
         R"(<STOCK/><TABLEAU count="6"><START count="1"/></TABLEAU>)",
         "S0",
         {{"T0", "T0 S0[-1]"}, {"T4", "T4 S0[-5]"}, {"T5", "T5"}}},
        {"dealfivepiles",
         R"(<STOCK/><TABLEAU count="6"><START count="8"/></TABLEAU>)",
         "S0",
         {{"T3", "T3 S0[-4]"}, {"T4", "T4"}, {"S0", ""}}},
        {"dealstocktospace", kSpaces, "S0", {{"T1", "S0[-1]^"}, {"T3", ""}, {"T0", "T0"}}},
        {"dealstocktononspace",
         kSpaces,
         "S0",
         {{"T0", "T0 S0[-1]"}, {"T1", ""}, {"T2", "T2 S0[-2]"}, {"T3", ""}}},
        // Not onto the pile whose foundation is full.
        {"dealamazons",
         R"(<STOCK/><FOUNDATION><PILE size="1" base="any"/><START count="1"/></FOUNDATION>
           <FOUNDATION count="3"/><TABLEAU count="4"><START count="1"/></TABLEAU>)",
         "S0",
         {{"T0", "T0"}, {"T1", "T1 S0[-1]"}, {"T3", "T3 S0[-3]"}}},
        // With the stock out: a redeal counted, the piles but one card of
        // tableau pile k (the redeals left) back to the stock, dealt round.
        {"dealmatrimony",
         R"(<STOCK/><TABLEAU count="4"><START count="13"/></TABLEAU>)",
         "S0",
         {{"T0", "T0 T1[1]^ T1[5]^ T1[9]^"},
          {"T1", "T1[0] T1[2] T1[6] T1[10]"},
          {"T3", "T3 T1[4] T1[8] T1[12]"},
          {"S0", ""}},
         R"(limit="2")",
         "S0"},
        {"dealmatrimony", kTable, "S0", {{"T0", "T0 S0[-1]"}, {"T3", "T3 S0[-4]"}}, R"(limit="2")"},
        // While a redeal is allowed the wastes go onto reserve 0 first.
        {"dealdoublefives",
         kTable,
         "S0",
         {{"R0", "R0 W0~v"}, {"W0", "S0[-1]^"}, {"S0", "S0[:-1]"}},
         R"(limit="1")"},
        // Not onto a pile whose bottom card is its base, face up.
        {"dealstocktononbase",
         R"(<STOCK/><TABLEAU><START count="2" rank="king"/><PILE base="king"/></TABLEAU>
           <TABLEAU><START count="1" rank="king"/><PILE base="king" face="down"/></TABLEAU>
           <TABLEAU><START count="1"/><PILE base="ace"/></TABLEAU>
           <TABLEAU><START count="0"/></TABLEAU>)",
         "S0",
         {{"T0", "T0"}, {"T1", "T1v S0[-1]"}, {"T2", "T2 S0[-2]"}, {"T3", "S0[-3]"}}},
        // A King goes to the first space (pile 0 when there is none), any
        // other card to the pile before the first space. Deal 27 has a King
        // on the stock, deal 1 none.
        {"dealsaliclaw",
         kSpaces,
         "S0",
         {{"T1", "S0[-1]^"}, {"T0", "T0"}},
         "",
         "",
         vlmMoveKind::pileAction,
         "",
         27},
        {"dealsaliclaw",
         kSingles,
         "S0",
         {{"T0", "T0 S0[-1]^"}, {"T1", "T1"}},
         "",
         "",
         vlmMoveKind::pileAction,
         "",
         27},
        {"dealsaliclaw", kSpaces, "S0", {{"T0", "T0 S0[-1]^"}, {"T1", ""}}},
        {"dealstocktosamewaste",
         kTable,
         "S0",
         {{"W0", "W0 S0[-1]^"}},
         "",
         "",
         vlmMoveKind::cardMove},
    };
    for (const Case& c : cases) Check(c);
}

TEST(PileActions, TableauRedealsThatKeepTheOrder) {
    const Case cases[] = {
        // Gathered last pile first, dealt four at a time in their order.
        {"redealcruel",
         kTable,
         "Y0",
         {{"T0", "T1[2] T0"}, {"T1", "T2[1:] T1[:2]"}, {"T2", "T3 T2[0]"}, {"T3", ""}}},
        // More cards than fours for every pile: the rest go round again.
        {"redealcruel",
         R"(<STOCK/><TABLEAU count="2"><START count="5"/></TABLEAU><SYMBOL/>)",
         "Y0",
         {{"T0", "T0[1:] T1[:2]"}, {"T1", "T1[2:] T0[0]"}}},
        // Gathered card by card, then each pile filled to its START count.
        {"redealripple",
         kTable,
         "Y0",
         {{"T0", "T0 T1[0]"}, {"T1", "T1[1:]"}, {"T2", "T2"}, {"T3", "T3"}},
         "",
         "",
         vlmMoveKind::pileAction,
         "T0>T1"},
        {"redealsthelena",
         kTable,
         "Y0",
         {{"T0", "T3[0] T2[1] T1[2]"},
          {"T1", "T3[1] T2[2] T0[0]"},
          {"T2", "T3[2] T1[0] T0[1]"},
          {"T3", "T2[0] T1[1] T0[2]"}},
         R"(limit="2")",
         "Y0"},
        {"redealsevenbyseven",
         kOneInReserves,
         "Y0",
         {{"T0", "T3[2] T2[1] T1[0]"},
          {"T1", "T3[1] T2[0] T0[2]"},
          {"T3", "T2[2] T1[1] T0[0]"},
          {"R0", "R1"},
          {"R1", "R0"}},
         R"(limit="1")",
         "Y0"},
        {"redealcrescent",
         kTable,
         "Y0",
         {{"T0", "T0[1:] T0[0]^"}, {"T3", "T3[1:] T3[0]^"}},
         R"(limit="2")",
         "Y0"},
        {"redealrainbow",
         kTable,
         "S0",
         {{"T0", "T0[-1] T0[:-1]"}, {"T3", "T3[-1] T3[:-1]"}},
         R"(limit="2")",
         "S0"},
        // The first redeal deals tableau pile 0 round from itself.
        {"redealseniorwrangler",
         kTable,
         "Y0",
         {{"T0", "T0[0]"}, {"T1", "T1 T0[1]"}, {"T2", "T2 T0[2]"}, {"T3", "T3"}},
         R"(limit="3")",
         "Y0"},
        {"fillmontecarlo",
         R"(<STOCK/><TABLEAU><START count="1"/></TABLEAU><TABLEAU><START count="0"/></TABLEAU>
           <TABLEAU><START count="1"/></TABLEAU><TABLEAU><START count="0"/></TABLEAU>
           <TABLEAU><START count="1"/></TABLEAU>)",
         "S0",
         {{"T0", "T0"}, {"T1", "T2"}, {"T2", "T4"}, {"T3", "S0[-1]^"}, {"T4", "S0[-2]^"}}},
        {"fillfourteens",
         R"(<TABLEAU><START count="0"/></TABLEAU><TABLEAU count="9"><START count="1"/></TABLEAU>)",
         "T0",
         {{"T0", "T9"}, {"T9", ""}, {"T8", "T8"}}},
        {"movecardtotop",
         kTable,
         "T0:1",
         {{"T0", "T0[0] T0[2] T0[1]"}},
         "",
         "",
         vlmMoveKind::cardState},
    };
    for (const Case& c : cases) Check(c);
}

namespace {

// The cards of the piles of the given types, sorted: what a shuffle keeps.
std::vector<std::string> CardsOf(const Before& piles, std::string_view types) {
    std::vector<std::string> out;
    for (const auto& [name, cards] : piles)
        if (types.find(name.front()) != std::string_view::npos)
            out.insert(out.end(), cards.begin(), cards.end());
    std::sort(out.begin(), out.end());
    return out;
}

std::vector<std::string> TableauOrder(const Before& piles) {
    std::vector<std::string> out;
    for (const auto& [name, cards] : piles)
        if (name.front() == 'T') out.insert(out.end(), cards.begin(), cards.end());
    return out;
}

// Gaps and Montana: four rows of thirteen single-card spaces, the Aces out
// of play.
std::string Grid() {
    std::string rows;
    for (int row = 0; row < 4; ++row)
        rows += R"(<TABLEAU><PILE base="two" size="1"/><START count="1"/></TABLEAU>
          <TABLEAU count="12"><PILE size="1"/><START count="1"/></TABLEAU>)";
    return rows + "<SYMBOL/>";
}

} // namespace

// The redeals that shuffle: the same cards, shuffled with the game's
// generator (so the undo, redo and replay of the round trip give the same
// order), dealt by each code's rule.
TEST(PileActions, ShufflingRedeals) {
    struct Shuffle {
        Case c;
        const char* types;       // the piles whose cards are shuffled together
        std::vector<int> counts; // tableau piles after
        const char* faces = "";  // of T0 after
        const char* rules = "";
    };
    constexpr const char* kUneven = R"(<TABLEAU><START count="2" face="top"/></TABLEAU>
      <TABLEAU><START count="4" face="even"/></TABLEAU><SYMBOL/>)";
    const std::string grid = Grid();
    constexpr const char* kFull = R"(<TABLEAU count="4"><START count="13"/></TABLEAU><SYMBOL/>)";
    const Shuffle shuffles[] = {
        // In rotation, each card faced by its pile's START face.
        {{"redealtableau", kUneven, "Y0", {}, R"(limit="2")", "Y0"}, "T", {3, 3}, "DDU"},
        {{"redealdemonfan", kUneven, "Y0", {}, R"(limit="2")", "Y0"}, "T", {3, 3}, "DDU"},
        // Each pile filled to its START count in turn.
        {{"redealfans", kUneven, "Y0", {}, R"(limit="2")", "Y0"}, "T", {2, 4}, "DU"},
        // The Kings to the bottom of their piles.
        {{"redealperseverance",
          R"(<STOCK/><TABLEAU count="4"><START count="13"/></TABLEAU>)",
          "S0",
          {},
          R"(limit="2")",
          "S0"},
         "T",
         {13, 13, 13, 13}},
        // Through the stock; Aces (foundation 0's base) to the foundations.
        {{"redealintelligence",
          R"(<STOCK/><FOUNDATION count="4"><PILE base="ace"/></FOUNDATION>
            <TABLEAU count="4"><START count="3"/></TABLEAU>)",
          "S0",
          {},
          R"(limit="2")",
          "S0"},
         "TSF",
         {}},
        {{"redealgaps", grid.c_str(), "Y0", {}, R"(limit="2")", "Y0"},
         "T",
         {},
         "",
         R"(<UPDATE type="gaps"/>)"},
        {{"redealmontana", grid.c_str(), "Y0", {}, R"(limit="2")", "Y0"},
         "T",
         {},
         "",
         R"(<UPDATE type="gaps"/>)"},
        // On piles of many cards, Aces among them, the gathered cards that
        // the spaces cannot take go round the tableau; none is lost and
        // none doubled.
        {{"redealgaps", kFull, "Y0", {}, R"(limit="2")", "Y0"}, "T", {13, 13, 13, 13}},
        {{"redealmontana", kFull, "Y0", {}, R"(limit="2")", "Y0"}, "T", {13, 13, 13, 13}},
    };
    for (const Shuffle& s : shuffles) {
        Check(s.c, s.rules, [&](vlmSolitaireGame& game, const Before& before) {
            const Before after = Capture(game);
            EXPECT_EQ(CardsOf(after, s.types), CardsOf(before, s.types)) << "the same cards";
            EXPECT_NE(TableauOrder(after), TableauOrder(before)) << "shuffled";
            if (!s.counts.empty()) {
                EXPECT_EQ(Counts(game, vlmPileType::tableau), s.counts);
            }
            if (*s.faces) {
                EXPECT_EQ(Faces(T(game, 0)), s.faces);
            }
            const std::string_view code = s.c.keyword;
            if (code == "redealperseverance") {
                for (const vlmPile* pile : game.PilesOf(vlmPileType::tableau))
                    for (std::int32_t i = 1; i < pile->Count(); ++i) {
                        EXPECT_FALSE(pile->At(i)->IsKing() && !pile->At(i - 1)->IsKing())
                            << vlmPileLine(*pile) << ": a King above another card";
                    }
            }
            if (code == "redealintelligence") {
                int dealt = 0;
                for (const vlmPile* pile : game.PilesOf(vlmPileType::foundation))
                    for (std::int32_t i = 0; i < pile->Count(); ++i, ++dealt)
                        EXPECT_TRUE(pile->At(i)->IsAce()) << vlmPileLine(*pile);
                for (const int n : Counts(game, vlmPileType::tableau)) dealt += n;
                EXPECT_EQ(dealt, 12) << "three passes over four piles";
            }
            const bool inGrid = s.c.layout == grid.c_str();
            if (inGrid) {
                // The Aces go round with the rest and leave again: four spaces.
                const std::vector<int> counts = Counts(game, vlmPileType::tableau);
                EXPECT_EQ(std::count(counts.begin(), counts.end(), 0), 4);
            }
            if (inGrid && code == "redealmontana") {
                // Each row keeps its run of Two, Three ... in the suit of its
                // first card, and the space after that run stays empty.
                constexpr std::string_view kRanks = "23456789TJQK";
                for (int row = 0; row < 4; ++row) {
                    const auto name = [&](int i) {
                        const auto& cards = before.at("T" + std::to_string(13 * row + i));
                        return cards.empty() ? std::string() : cards.front();
                    };
                    int kept = 0;
                    while (kept < 12 && name(kept).size() == 2 &&
                           name(kept)[0] == kRanks[static_cast<std::size_t>(kept)] &&
                           name(kept)[1] == name(0)[1])
                        ++kept;
                    EXPECT_EQ(T(game, 13 * row + kept).Count(), 0) << "row " << row;
                    for (int i = 0; i < kept; ++i)
                        EXPECT_EQ(vlmCardName(*T(game, 13 * row + i).Top()), name(i));
                }
            }
        });
    }
}

// Clicks whose condition fails: nothing is recorded, or a record that
// changes nothing, with the error sound or the message the game gives.
TEST(PileActions, ClicksWhoseConditionFails) {
    struct Refusal {
        Case c;
        int spend;     // clicks made first, spending the allowance
        bool recorded; // the click still makes a record
        const char* message = "";
        bool error = false; // the error sound
    };
    constexpr const char* kNoStock = R"(<STOCK/><WASTE/><RESERVE/>
      <TABLEAU count="4"><START count="13"/></TABLEAU>)";
    const Refusal refusals[] = {
        {{"redealcrescent", kTable, "Y0", {}, R"(limit="1")"}, 1, false, "", true},
        {{"redealrainbow", kTable, "S0", {}, R"(limit="1")"}, 1, false, "", true},
        {{"redealfans", kTable, "Y0", {}, R"(limit="1")"}, 1, false, "", true},
        {{"dealvirginiareel",
          R"(<STOCK/><FOUNDATION><PILE base="any"/><START count="1"/></FOUNDATION>
            <FOUNDATION count="2"/><RESERVE count="2"/>)",
          "S0",
          {}},
         0,
         false,
         "Fill 'em up!: All foundation rows must be filled prior to a deal."},
        {{"dealcone", kSpaces, "S0", {}},
         0,
         false,
         "Fill 'em up!: All tableau piles must be filled prior to a deal."},
        {{"dealstocktospace", kTable, "S0", {}}, 0, true, "", true},
        // The stock is out and its one redeal spent.
        {{"dealmatrimony", kNoStock, "S0", {}, R"(limit="1")"}, 1, true, "", true},
        {{"dealdoublefives", kNoStock, "S0", {}, R"(limit="1")"}, 1, true, "", true},
        {{"refreshstockfromreserves", kNoStock, "S0", {}, R"(limit="2")"}, 0, false},
        {{"dealstocktoreservetowaste", kNoStock, "S0", {}}, 0, false},
        // Three cards a deal are never dealt to the same waste.
        {{"dealstocktosamewaste", kTable, "S0", {}, R"(cards="3")"}, 0, false},
    };
    for (const Refusal& r : refusals) {
        SCOPED_TRACE(r.c.keyword);
        const std::unique_ptr<PlayGame> game = Open(r.c, "");
        for (int i = 0; i < r.spend; ++i) ASSERT_TRUE(ClickOn(**game, r.c.on));
        EventRecorder events;
        (*game)->SetEvents(&events);
        const std::string before = vlmTableState((*game)->Table());
        const std::int32_t records = (*game)->History().Count();
        EXPECT_EQ(ClickOn(**game, r.c.on), r.recorded);
        EXPECT_EQ((*game)->History().Count(), records + (r.recorded ? 1 : 0));
        EXPECT_EQ(vlmTableState((*game)->Table()), before) << "nothing changes";
        EXPECT_EQ(events.messages,
                  *r.message ? std::vector<std::string>{r.message} : std::vector<std::string>{});
        EXPECT_EQ(std::count(events.sounds.begin(), events.sounds.end(), vlmSound::error) > 0,
                  r.error);
    }
}

// A redeal counts on the pile last pointed at; with none, on the first
// symbol pile, in live play and in the replay of its record alike. An
// unlimited allowance counts nothing and keeps its marker.
TEST(PileActions, TheActionPileAndTheAllowance) {
    PlayGame game(R"(<LAYOUT><TABLEAU count="4"><START count="13"/></TABLEAU><SYMBOL/></LAYOUT>
      <RULES><ACTION><SYMBOL action="redealtableau" limit="2"/></ACTION></RULES>)");
    vlmPile& symbol = Pile(*game, vlmPileType::symbol, 0);
    game->PointAt(nullptr);
    ASSERT_TRUE(game->RunAction(vlmAction::redealTableau));
    EXPECT_EQ(symbol.redealsUsed, 1);
    // A tableau pile allows no redeal: the record changes nothing.
    const std::string dealt = Cards(*game);
    game->PointAt(&T(*game, 0));
    ASSERT_TRUE(game->RunAction(vlmAction::redealTableau));
    EXPECT_EQ(Cards(*game), dealt);
    EXPECT_EQ(symbol.redealsUsed, 1);
    const std::string live = vlmTableState(game->Table());
    EXPECT_TRUE(game->VerifyMoves());
    EXPECT_EQ(vlmTableState(game->Table()), live);

    PlayGame open(R"(<LAYOUT><STOCK/><WASTE/></LAYOUT><RULES><ACTION>
      <STOCK quick="dealstocktowaste" empty="refreshstock"/></ACTION></RULES>)");
    vlmPile& stock = S(*open, 0);
    const std::int32_t marker = stock.emptySymbol;
    for (int pass = 0; pass < 2; ++pass) {
        open->PointAt(&stock);
        while (stock.Count() > 0) ASSERT_TRUE(open->RunQuickAction(false));
        ASSERT_TRUE(open->RunEmptyAction()) << "pass " << pass;
    }
    EXPECT_EQ(stock.redealsUsed, 0);
    EXPECT_EQ(stock.emptySymbol, marker);
}

// Open a pack: the stock's card goes onto the waste, whose marker then shows
// its rank, and the tableau pile of that rank is spread over the reserves.
TEST(PileActions, OpenPackDealsTheNextRank) {
    const Case c{"openpack",
                 R"(<STOCK/><WASTE/><RESERVE count="2"/>
                   <TABLEAU count="13"><START count="2"/></TABLEAU>)",
                 "S0",
                 {{"W0", "S0[-1]^"}, {"S0", "S0[:-1]"}}};
    Check(c, "", [](vlmSolitaireGame& game, const Before& before) {
        const vlmCard& shown = *W(game, 0).Top();
        EXPECT_EQ(W(game, 0).emptySymbol, vlmEmptySymbol::ForRank(shown.Rank()));
        const std::string pile = "T" + std::to_string(shown.Rank() - 1);
        const std::vector<std::string>& spread = before.at(pile);
        ASSERT_EQ(spread.size(), 2u);
        EXPECT_EQ(Named(game, pile).Count(), 0);
        EXPECT_EQ(Named(game, pile).base, vlmRank::none);
        // Top card first, onto the last reserve first.
        EXPECT_EQ(vlmCardName(*R(game, 1).Top()), spread[1]);
        EXPECT_EQ(vlmCardName(*R(game, 0).Top()), spread[0]);
    });
}

// Codes a click never runs, and pile-action records no click makes: a saved
// history holding one fails its verification and leaves the deal as it was.
TEST(PileActions, CodesThatAreNoPileAction) {
    PlayGame game(R"(<LAYOUT><STOCK/><WASTE/><TABLEAU count="4"><START count="3"/></TABLEAU>
      <SYMBOL/></LAYOUT>)");
    const std::string dealt = vlmTableState(game->Table());
    for (const std::int32_t code : {-1, 0, 8, 21, 87, 88}) {
        EXPECT_FALSE(game->RunAction(code)) << code;
        EXPECT_EQ(game->History().Count(), 0) << code;
    }
    for (const std::int32_t code : {0, 8, 9, 13, 23, 87, 500}) {
        game->NewDeal(1);
        game->History().Add(vlmMove::PileAction(code));
        EXPECT_FALSE(game->VerifyMoves()) << code;
        EXPECT_EQ(vlmTableState(game->Table()), dealt) << code;
    }
}
