// Clicks on piles: stock deals and refreshes with their redeal counting, the
// messages of refused deals, a shuffling redeal replayed exactly, a FORCE
// fill undone with the move that caused it, faces kept through undo, the
// exceptions that admit moves only when they fit, and the matching rules.
#include "PlayTestSupport.h"
#include "TestTable.h"
#include "definitions/vlmKeywords.h"

#include <gtest/gtest.h>
#include <string>
#include <string_view>
#include <vector>

using namespace quillon::test;

namespace {

bool Click(vlmSolitaireGame& game, vlmPile& pile, bool secondary = false) {
    game.PointAt(&pile);
    return pile.Count() == 0 ? game.RunEmptyAction() : game.RunQuickAction(secondary);
}

// Live play, its replay and an undo/redo of every record end on the same table.
void ExpectReplayable(vlmSolitaireGame& game) {
    const std::string live = vlmTableState(game.Table());
    const int cards = CardsOnTable(game);
    EXPECT_TRUE(game.VerifyMoves());
    EXPECT_EQ(vlmTableState(game.Table()), live);
    const std::int32_t n = game.History().Position();
    for (std::int32_t i = 0; i < n; ++i) ASSERT_TRUE(game.Undo());
    for (std::int32_t i = 0; i < n; ++i) ASSERT_TRUE(game.Redo());
    EXPECT_EQ(vlmTableState(game.Table()), live);
    EXPECT_EQ(CardsOnTable(game), cards);
}

std::int32_t ActionCode(std::string_view keyword) {
    for (const auto& k : vlmKeywords::kActions)
        if (k.word == keyword) return k.code;
    ADD_FAILURE() << "no ACTION keyword " << keyword;
    return 0;
}

constexpr const char* kKlondike =
    R"(<LAYOUT><STOCK/><WASTE/><FOUNDATION count="4"/><TABLEAU count="7">
  <START type="increasing" face="top"/></TABLEAU></LAYOUT>
  <RULES><ACTION><STOCK quick="dealstocktowaste" empty="refreshstock" cards="3" limit="2"/></ACTION>
  <FORCE action="revealtopcard"/></RULES>)";

} // namespace

TEST(Actions, StockOfThreeDealsAsOneRecordAndCountsTwoRedeals) {
    PlayGame game(kKlondike);
    vlmPile& stock = S(*game, 0);
    vlmPile& waste = W(*game, 0);
    const std::vector<int> before = Serials(stock);
    ASSERT_TRUE(Click(*game, stock));
    EXPECT_EQ(waste.Count(), 3);
    EXPECT_EQ(game->History().Count(), 1) << "three card moves, one record";
    // The card dealt first lies deepest.
    EXPECT_EQ(waste.At(0)->serial, before.back());
    ASSERT_TRUE(game->Undo());
    EXPECT_EQ(Serials(stock), before);

    for (int redeal = 0; redeal < 2; ++redeal) {
        while (stock.Count() > 0) ASSERT_TRUE(Click(*game, stock));
        ASSERT_TRUE(Click(*game, stock)) << "redeal " << redeal;
        EXPECT_EQ(stock.redealsUsed, redeal + 1);
    }
    EXPECT_EQ(stock.emptySymbol, vlmEmptySymbol::noDeal);
    while (stock.Count() > 0) ASSERT_TRUE(Click(*game, stock));
    EXPECT_FALSE(Click(*game, stock)) << "no redeal left";
    ExpectReplayable(*game);
}

TEST(Actions, SpiderDealWaitsForEveryPileAndSaysSo) {
    PlayGame game(
        R"(<LAYOUT><STOCK/><TABLEAU count="3"><START count="1"/><MOVE type="any"/><BUILD type="any"/></TABLEAU></LAYOUT>
      <RULES><ACTION><STOCK quick="dealspider"/></ACTION></RULES>)");
    EventRecorder events;
    game->SetEvents(&events);
    ASSERT_TRUE(game->PlayMove(vlmMove::CardMove(
        T(*game, 0).At(0)->serial, {vlmPileType::tableau, 0, 0}, {vlmPileType::tableau, 1, 1})));
    EXPECT_FALSE(Click(*game, S(*game, 0)));
    EXPECT_EQ(events.messages,
              std::vector<std::string>{
                  "Fill 'em up!: All tableau piles must be filled prior to a deal."});
    ASSERT_TRUE(game->Undo());
    const int stock = S(*game, 0).Count();
    ASSERT_TRUE(Click(*game, S(*game, 0)));
    EXPECT_EQ(S(*game, 0).Count(), stock - 3);
    EXPECT_EQ(Faces(T(*game, 2)), "UU");
    ExpectReplayable(*game);
}

TEST(Actions, ShufflingRedealIsReplayedExactly) {
    PlayGame game(
        R"(<LAYOUT><TABLEAU count="8"><START count="13" face="one"/></TABLEAU><SYMBOL/></LAYOUT>
      <CARDS decks="2"/><RULES><ACTION><SYMBOL action="redealtableau" limit="2"/></ACTION></RULES>)");
    vlmPile* symbol = game->PileAt(vlmPileType::symbol, 0);
    ASSERT_NE(symbol, nullptr);
    const std::string dealt = Cards(*game);
    ASSERT_TRUE(Click(*game, *symbol));
    EXPECT_NE(Cards(*game), dealt);
    EXPECT_EQ(symbol->redealsUsed, 1);
    // START face "one": only the first card dealt to each pile lies face down.
    EXPECT_EQ(Faces(T(*game, 0)).substr(0, 2), "DU");
    // Another user of the process-wide generator changes nothing.
    vlmRandom::Global().NextInt();
    ASSERT_TRUE(Click(*game, *symbol));
    // The redeal is recorded, but past the limit it changes nothing.
    const std::string used = Cards(*game);
    Click(*game, *symbol);
    EXPECT_EQ(Cards(*game), used) << "the limit is two";
    ExpectReplayable(*game);
}

TEST(Actions, FillFromStockIsUndoneWithTheMoveThatCausedIt) {
    PlayGame game(
        R"(<LAYOUT><STOCK/><FOUNDATION count="4"/><TABLEAU count="4"><START count="1"/><MOVE type="any"/><BUILD type="any"/></TABLEAU></LAYOUT>
      <RULES><FORCE action="fillspacefromstock3"/></RULES>)");
    const int stock = S(*game, 0).Count();
    const std::string before = Cards(*game);
    ASSERT_TRUE(game->PlayMove(vlmMove::CardMove(
        T(*game, 0).At(0)->serial, {vlmPileType::tableau, 0, 0}, {vlmPileType::tableau, 1, 1})));
    EXPECT_EQ(T(*game, 0).Count(), 3);
    EXPECT_EQ(S(*game, 0).Count(), stock - 3);
    EXPECT_EQ(game->History().Count(), 1);
    ExpectReplayable(*game);
    ASSERT_TRUE(game->Undo());
    EXPECT_EQ(Cards(*game), before);
}

TEST(Actions, Match13RemovesKingsAloneAndPairsToThirteen) {
    PlayGame game(R"(<LAYOUT><TABLEAU count="52"><START count="1"/></TABLEAU></LAYOUT>
      <RULES><ACTION><TABLEAU quick="match13"/></ACTION></RULES>)");
    EventRecorder events;
    game->SetEvents(&events);
    auto pileOf = [&](int rank, int skip = 0) -> vlmPile& {
        for (vlmPile* pile : game->PilesOf(vlmPileType::tableau))
            if (pile->Count() > 0 && pile->Top()->Rank() == rank && skip-- == 0) return *pile;
        throw std::runtime_error("no such card");
    };
    ASSERT_TRUE(Click(*game, pileOf(vlmRank::king)));
    EXPECT_EQ(game->History().Count(), 1);
    ASSERT_TRUE(Click(*game, pileOf(vlmRank::queen)));
    EXPECT_EQ(game->Selection().size(), 1u);
    ASSERT_TRUE(Click(*game, pileOf(2)));
    EXPECT_TRUE(game->Selection().empty()) << "a Queen and a Two do not make 13";
    EXPECT_EQ(events.sounds.back(), vlmSound::warning);
    vlmPile& queen = pileOf(vlmRank::queen);
    ASSERT_TRUE(Click(*game, queen));
    ASSERT_TRUE(Click(*game, queen));
    EXPECT_TRUE(game->Selection().empty()) << "clicking the first card again deselects it";
    ASSERT_TRUE(Click(*game, queen));
    ASSERT_TRUE(Click(*game, pileOf(vlmRank::ace)));
    EXPECT_EQ(game->History().Count(), 2);
    EXPECT_EQ(queen.Count(), 0);
    ExpectReplayable(*game);
    // An undo brings cards back under a selection: it is cleared.
    ASSERT_TRUE(Click(*game, pileOf(vlmRank::queen)));
    ASSERT_EQ(game->Selection().size(), 1u);
    ASSERT_TRUE(game->Undo());
    EXPECT_TRUE(game->Selection().empty());
}

TEST(Actions, PairRulesFollowTheirKeyword) {
    struct Case {
        const char* keyword;
        const char* first;
        const char* second;
        bool pair;
    };
    const Case cases[] = {
        {"match15", "AC", "AD", true},
        {"matchblockten", "TC", "TD", false},
        {"matchblockten", "JC", "JD", true},
        {"matchexit", "QC", "KC", false},
        {"matchexit", "QC", "KD", true},
        {"matchsixteens", "AC", "5D", false},
        {"matchsixteens", "AC", "2D", true},
        {"matchadjacent", "AC", "KD", true},
        {"matchconsecutive", "AC", "KD", false},
        {"match10pairs", "TC", "TD", true},
        {"matchrankandcolor", "5C", "5S", true},
        {"matchrankandcolor", "5C", "5D", false},
        // A single card (a = b) where the rule removes one alone.
        {"match13", "KC", nullptr, true},
        {"match13", "QC", nullptr, false},
        {"match13pairs", "KC", nullptr, true},
        {"match13pairs", "5C", "5D", true},
        {"match15aces", "AC", nullptr, true},
        {"match15aces", "AC", "AD", false},
        {"match10", "TC", nullptr, true},
        {"matchtens", "TC", nullptr, false},
        {"matchnines", "9C", nullptr, true},
        {"comparesuit", "5C", nullptr, true},
        {"groupeighteens", "AC", nullptr, true},
        {"groupeighteens", "5C", "6D", false},
        // The sums and nearness of each keyword.
        {"matchrank", "5C", "6D", false},
        {"match14", "6C", "8D", true},
        {"match15", "7C", "8D", true},
        {"matchnear", "5C", "5D", true},
        {"matchnear", "5C", "7D", false},
        {"matchsuitorrank", "5C", "9C", true},
        {"matchsuitorrank", "5C", "9D", false},
        {"match10", "3C", "7D", true},
        {"matchtens", "4C", "6D", true},
        {"matchnines", "4C", "5D", true},
        {"matchelevens", "5C", "6D", true},
        {"matchdozen", "5C", "7D", true},
        {"matchdozen", "QC", "KD", true},
        {"matchseventeens", "8C", "9D", true},
        {"groupfifteens", "7C", "8D", false},
        // Keywords that pair by another keyword's rule.
        {"matchrankordealtableau", "5C", "5D", true},
        {"revealmatchrank", "5C", "5D", true},
        {"match13ordealstock", "6C", "7D", true},
        {"match14orfillspace", "6C", "8D", true},
        {"matchbackwards", "6C", "8D", true},
    };
    for (const Case& c : cases) {
        vlmRulesSettings rules;
        vlmTestTable t(std::string("T0: ") + c.first + " | T1: " + (c.second ? c.second : ""),
                       rules);
        const std::int32_t code = ActionCode(c.keyword);
        t["T0"].quickAction = t["T1"].quickAction = code;
        const std::int32_t a = t.card("T0").serial;
        const std::int32_t b = c.second ? t.card("T1").serial : a;
        EXPECT_EQ(t.game().IsMoveLegal(vlmMove::Pair(a, b)), c.pair)
            << c.keyword << " " << c.first << " " << (c.second ? c.second : "alone");
    }
}

// The FORCE and LEGALITY exceptions admit moves the base rule refuses, but
// not a run the destination has no room for: carrying it out would fail.
TEST(Actions, ExceptionsAdmitOnlyRunsThatFit) {
    vlmRulesSettings force;
    force.forceAction = vlmForce::fillReserveFromStock;
    vlmTestTable cell("S0: [5C] [6D] [7H] | R0/1:", force);
    EXPECT_TRUE(cell.Legal("S0>R0"));
    EXPECT_EQ(cell.Refusal("S0:1>R0"), vlmRefusal::drop);
    EXPECT_FALSE(cell.Play("S0:1>R0"));
    EXPECT_EQ(cell.Cards("S0"), "[5C] [6D] [7H]");

    vlmRulesSettings junction;
    junction.legality = vlmLegality::junction; // a Seven may go onto its Ace
    vlmTestTable ace("W0: 7H 8C | F0/2: AH", junction);
    EXPECT_EQ(ace.Refusal("W0:0>F0"), vlmRefusal::drop);
}

// Cards dealt to the waste lie face up; taking the deal back puts them on
// the stock face down again, as a replay of the history has them.
TEST(Actions, StockDealsFaceUpAndTheUndoTurnsThemDown) {
    PlayGame game(kKlondike);
    const std::string before = Cards(*game);
    ASSERT_TRUE(Click(*game, S(*game, 0)));
    EXPECT_EQ(Faces(W(*game, 0)), "UUU");
    ASSERT_TRUE(game->Undo());
    EXPECT_EQ(Cards(*game), before);
    ASSERT_TRUE(game->Redo());
    ExpectReplayable(*game);
}

// A pile with a face rule turns what it receives; the undo gives the cards
// back with the faces they had.
TEST(Actions, UndoRestoresFacesAPileTurned) {
    PlayGame game(R"(<LAYOUT><RESERVE><PILE face="down"/></RESERVE><TABLEAU count="2">
      <START count="2"/><MOVE type="any"/><BUILD type="any"/></TABLEAU></LAYOUT>)");
    const std::string before = Cards(*game);
    ASSERT_TRUE(game->PlayMove(vlmMove::CardMove(
        T(*game, 0).At(0)->serial, {vlmPileType::tableau, 0, 0}, {vlmPileType::reserve, 0, 0})));
    EXPECT_EQ(Faces(R(*game, 0)), "DD");
    ASSERT_TRUE(game->Undo());
    EXPECT_EQ(Cards(*game), before);
}

// Fills that take four cards from the waste build them onto the pile they
// began; a replay admits those moves as live play made them.
TEST(Actions, WasteFillOfFourReplays) {
    PlayGame game(R"(<LAYOUT><STOCK/><WASTE/><FOUNDATION><PILE base="any"/>
      <BUILD sequence="any" pattern="any"/></FOUNDATION><TABLEAU count="2"><START count="1"/>
      <BUILD type="none"/></TABLEAU></LAYOUT><RULES><FORCE action="fillspacefromwastestock4"/></RULES>)");
    for (int i = 0; i < 3; ++i) {
        const vlmPile& stock = S(*game, 0);
        ASSERT_TRUE(game->PlayMove(vlmMove::CardMove(stock.Top()->serial,
                                                     {vlmPileType::stock, 0, stock.TopIndex()},
                                                     {vlmPileType::waste, 0, i})));
    }
    ASSERT_TRUE(game->PlayMove(vlmMove::CardMove(
        T(*game, 0).Top()->serial, {vlmPileType::tableau, 0, 0}, {vlmPileType::foundation, 0, 0})));
    EXPECT_EQ(T(*game, 0).Count(), 4) << "three from the waste, one from the stock";
    EXPECT_EQ(W(*game, 0).Count(), 0);
    ExpectReplayable(*game);
}

namespace {

// Clicks the top cards of the named piles of a table whose tableau piles all
// run the matching rule `code`.
void ClickTops(vlmTestTable& t, std::initializer_list<const char*> piles) {
    for (const char* pile : piles) {
        t.game().PointAt(&t[pile]);
        t.game().RunQuickAction(false);
    }
}

vlmTestTable Matching(const char* layout, std::int32_t code) {
    vlmRulesSettings rules;
    rules.tableau.quick = code;
    vlmTestTable t(layout, rules);
    for (vlmPile* pile : t.game().PilesOf(vlmPileType::tableau)) pile->quickAction = code;
    return t;
}

} // namespace

// Marriage: two neighbouring cards leave when the cards just outside them
// share a suit or a rank; the first and last piles of the row never do.
TEST(Actions, MarriageRemovesTheCardsBetweenAMatch) {
    const char* kRow = "T0: 5H | T1: 9C | T2: KD | T3: 2H | T4: 7S";
    vlmTestTable t = Matching(kRow, vlmAction::matchMarriage);
    ClickTops(t, {"T1", "T2"});
    EXPECT_EQ(t.Cards("T1") + "|" + t.Cards("T2"), "|") << "5H and 2H share a suit";
    EXPECT_EQ(t.Cards("T0") + t.Cards("T3"), "5H2H");

    vlmTestTable apart =
        Matching("T0: 5H | T1: 9C | T2: KD | T3: 2S | T4: 7S", vlmAction::matchMarriage);
    ClickTops(apart, {"T1", "T2"});
    EXPECT_EQ(apart.Cards("T1") + apart.Cards("T2"), "9CKD") << "5H and 2S match neither way";
    EXPECT_TRUE(apart.game().Selection().empty());

    vlmTestTable edge = Matching(kRow, vlmAction::matchMarriage);
    ClickTops(edge, {"T0", "T1"});
    EXPECT_EQ(edge.Cards("T0") + edge.Cards("T1"), "5H9C") << "the first pile has no left side";
}

// Fifteens: cards below Ten leave together once they make fifteen; a Ten
// cannot join a selection of low cards.
TEST(Actions, FifteensRemovesAGroupWhenItMakesFifteen) {
    vlmTestTable t =
        Matching("T0: 7C | T1: 5D | T2: 3H | T3: TS | T4: 2S", vlmAction::groupFifteens);
    ClickTops(t, {"T0", "T3"});
    EXPECT_TRUE(t.game().Selection().empty()) << "a Ten does not join a Seven";
    ClickTops(t, {"T0", "T1"});
    EXPECT_EQ(t.game().Selection().size(), 2u);
    ClickTops(t, {"T2"});
    EXPECT_EQ(t.Cards("T0") + t.Cards("T1") + t.Cards("T2"), "") << "7 + 5 + 3 = 15";
    EXPECT_EQ(t.game().History().Count(), 1);
    EXPECT_EQ(t.game().History().At(0)->kind, vlmMoveKind::valueList);
}

// A pair of matching ranks is no pair when its piles run different rules.
TEST(Actions, APairNeedsTheSameRuleOnBothPiles) {
    vlmTestTable t = Matching("T0: 5C | T1: 5D", vlmAction::matchRank);
    const vlmMove pair = vlmMove::Pair(t.card("T0").serial, t.card("T1").serial);
    EXPECT_TRUE(t.game().IsMoveLegal(pair));
    t["T1"].quickAction = vlmAction::matchNear;
    EXPECT_FALSE(t.game().IsMoveLegal(pair));
}

// The stock's edge cases: the last cards of a three-card deal, the rush that
// deals one card fewer each pass, and the allowance an empty action gives.
TEST(Actions, StockDealsAtTheEndOfTheStockAndUnderARush) {
    // Seven deals of three leave two cards (one record of two moves) or one
    // (a plain card move).
    for (const auto& [reserve, kind] :
         {std::pair{"1", vlmMoveKind::compound}, std::pair{"2", vlmMoveKind::cardMove}}) {
        PlayGame three(std::string(R"(<LAYOUT><STOCK/><WASTE/><RESERVE><START count=")") + reserve +
                       R"("/></RESERVE><TABLEAU count="7"><START type="increasing"/>
          </TABLEAU></LAYOUT><RULES><ACTION><STOCK quick="dealstocktowaste" cards="3"/>
          </ACTION></RULES>)");
        vlmPile& stock = S(*three, 0);
        while (stock.Count() > 3) ASSERT_TRUE(Click(*three, stock));
        ASSERT_TRUE(Click(*three, stock));
        EXPECT_EQ(stock.Count(), 0) << "the last cards are dealt together";
        EXPECT_EQ(three->History().At(three->History().Count() - 1)->kind, kind);
    }

    PlayGame rush(
        R"(<LAYOUT><STOCK/><WASTE/><TABLEAU count="7"><START count="6"/></TABLEAU></LAYOUT>
      <RULES><ACTION><STOCK quick="dealstocktowasterush" empty="refreshstock" cards="3" limit="2"/>
      </ACTION></RULES>)");
    vlmPile& s = S(*rush, 0);
    for (const int expected : {3, 2, 1}) {
        const int before = s.Count();
        ASSERT_TRUE(Click(*rush, s));
        EXPECT_EQ(before - s.Count(), expected) << "after " << s.redealsUsed << " redeals";
        while (s.Count() > 0) ASSERT_TRUE(Click(*rush, s));
        Click(*rush, s); // the redeal, refused after the second
    }
    EXPECT_EQ(s.redealsUsed, 2);
    ExpectReplayable(*rush);

    // Without a limit an empty action redeals without end; without one, never.
    struct Allowance {
        const char* stock;
        std::int32_t limit;
    };
    for (const Allowance& a :
         {Allowance{R"(<STOCK quick="dealstocktowaste" empty="refreshstock"/>)", -1},
          Allowance{R"(<STOCK quick="dealstocktowaste"/>)", 0}}) {
        PlayGame game(std::string("<LAYOUT><STOCK/><WASTE/></LAYOUT><RULES><ACTION>") + a.stock +
                      "</ACTION></RULES>");
        EXPECT_EQ(S(*game, 0).redealLimit, a.limit) << a.stock;
    }
}

// Card-level actions on the card under the pointer, and the once-a-deal draw.
TEST(Actions, CardActionsMoveAndTurnThePointedCard) {
    PlayGame game(R"(<LAYOUT><TABLEAU count="2"><START count="4" face="top"/></TABLEAU></LAYOUT>
      <RULES><ACTION><TABLEAU quick="movecardtobottom"/></ACTION><KLUDGE type="merci"/></RULES>)");
    vlmPile& pile = T(*game, 0);
    std::vector<int> order = Serials(pile);
    game->PointAt(&pile, 3);
    ASSERT_TRUE(game->RunQuickAction(false));
    EXPECT_EQ(Serials(pile), (std::vector<int>{order[3], order[0], order[1], order[2]}));

    // The merci draw: a covered card comes to the top, once a deal.
    order = Serials(pile);
    game->PointAt(&pile, 1);
    ASSERT_TRUE(game->DrawCovered());
    EXPECT_EQ(pile.Top()->serial, order[1]);
    game->PointAt(&T(*game, 1), 0);
    EXPECT_FALSE(game->DrawCovered()) << "one draw a deal";
    ExpectReplayable(*game);
    EXPECT_EQ(game->Table().SpecialMovesUsed(), 1) << "the replay counts the draw again";

    PlayGame last(R"(<LAYOUT><RESERVE/><TABLEAU><START count="2" face="down"/></TABLEAU></LAYOUT>
      <RULES><ACTION><TABLEAU quick="reveallastchance"/></ACTION></RULES>)");
    last->PointAt(&T(*last, 0));
    ASSERT_TRUE(last->RunQuickAction(false)) << "the reserve is empty";
    EXPECT_EQ(Faces(T(*last, 0)), "DU");
}

// The KLUDGE types that change how a card move is judged or carried out.
TEST(Actions, KludgesOnCardMoves) {
    vlmRulesSettings swap;
    swap.kludge = vlmKludge::foundationSwap;
    vlmTestTable f("F0: 5C | F1: 3D", swap);
    f["F0"].base = vlmRank::three;
    f["F1"].base = vlmRank::five;
    ASSERT_TRUE(f.Play("F0>F1"));
    EXPECT_EQ(f.Cards("F0") + "|" + f.Cards("F1"), "3D|5C") << "each card to its own base";

    vlmRulesSettings same;
    same.kludge = vlmKludge::orSameRank;
    vlmTestTable t("T0: 7C | T1: 7D", same);
    EXPECT_TRUE(t.Legal("T0>T1")) << "a Seven onto a Seven, whatever the BUILD rule";
    EXPECT_FALSE(vlmTestTable("T0: 7C | T1: 7D").Legal("T0>T1"));

    vlmRulesSettings discard;
    discard.kludge = vlmKludge::tableauDiscard;
    vlmTestTable d("W0: | T0: 9H 8S | T1: 7D | T2: 4C", discard);
    d["T0"].buildSeq = vlmSequence::any;
    d["T0"].buildPattern = vlmPattern::any;
    ASSERT_TRUE(d.Play("T1>T0"));
    EXPECT_EQ(d.Cards("T0"), "7D");
    EXPECT_EQ(d.Cards("W0"), "9H* 8S") << "the covered pile is discarded";
}

// KLUDGE rightquick: a pile's quick action answers the right button only.
// KLUDGE amazons: a card played from the tableau gives the stock its
// redeals back.
TEST(Actions, KludgesOnClicksAndRedeals) {
    PlayGame right(R"(<LAYOUT><TABLEAU><START count="2" face="down"/></TABLEAU></LAYOUT>
      <RULES><ACTION><TABLEAU quick="reveal"/></ACTION><KLUDGE type="rightquick"/></RULES>)");
    EXPECT_FALSE(Click(*right, T(*right, 0)));
    EXPECT_TRUE(Click(*right, T(*right, 0), true));
    EXPECT_EQ(Faces(T(*right, 0)), "DU");

    PlayGame amazons(R"(<CARDS type="amazons"/><LAYOUT><STOCK/><FOUNDATION count="4">
      <PILE size="7"/></FOUNDATION><TABLEAU count="4"><START count="1"/></TABLEAU></LAYOUT>
      <RULES><ACTION><STOCK quick="dealamazons" empty="refreshstockfromtableau" limit="1"/>
      </ACTION><KLUDGE type="amazons"/></RULES>)");
    // The first deal that shows an Ace on the tableau.
    const vlmPile* ace = nullptr;
    for (std::int32_t number = 1; number < 200 && !ace; ++number) {
        amazons->NewDeal(number);
        for (const vlmPile* pile : amazons->PilesOf(vlmPileType::tableau))
            if (pile->Top()->Rank() == vlmRank::ace) ace = pile;
    }
    ASSERT_NE(ace, nullptr);
    vlmPile& stock = S(*amazons, 0);
    stock.CountRedeal();
    ASSERT_FALSE(stock.CanRedeal());
    ASSERT_TRUE(amazons->PlayMove(vlmMove::CardMove(ace->Top()->serial,
                                                    {vlmPileType::tableau, ace->typeIndex, 0},
                                                    {vlmPileType::foundation, 0, 0})));
    EXPECT_TRUE(stock.CanRedeal()) << "the redeal is given back";
}

// A FORCE shift that closes several spaces at once carries each pile past
// all of them; the replay of the record must admit every move live play
// made, whatever the accordion rule and its discard say about distances,
// and in either direction.
TEST(Actions, AShiftAcrossSeveralSpacesReplays) {
    struct Case {
        const char* rules;
        std::vector<int> dealt; // cards per tableau pile
        std::int32_t from, to;  // the player's move
        std::vector<int> after;
    };
    const Case cases[] = {
        {R"(<FORCE action="movetableauleft"/><LEGALITY type="accordion"/>)",
         {1, 0, 0, 1, 1, 1, 1},
         3,
         2,
         {1, 1, 1, 1, 1, 0, 0}},
        {R"(<FORCE action="movetableauleft"/><LEGALITY type="accordion"/>
            <KLUDGE type="tableaudiscard"/>)",
         {1, 0, 0, 1, 1, 1, 1},
         3,
         2,
         {1, 1, 1, 1, 1, 0, 0}},
        {R"(<FORCE action="movetableauleft"/>)",
         {1, 0, 0, 1, 1, 1, 1},
         3,
         2,
         {1, 1, 1, 1, 1, 0, 0}},
        // The move onto T3 leaves three spaces on the right.
        {R"(<FORCE action="movetableauright"/>)",
         {1, 1, 1, 1, 0, 0, 1},
         6,
         3,
         {0, 0, 0, 1, 1, 1, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rules);
        // An empty tableau pile takes only a King, so only the FORCE action
        // admits the shifts.
        std::string layout = "<LAYOUT><WASTE/>";
        for (const int n : c.dealt)
            layout += R"(<TABLEAU><START count=")" + std::to_string(n) +
                      R"("/><PILE base="king"/><MOVE type="any"/><BUILD type="any"/></TABLEAU>)";
        PlayGame game(layout + "</LAYOUT><RULES>" + c.rules + "</RULES>");
        ASSERT_EQ(Counts(*game, vlmPileType::tableau), c.dealt);
        const vlmPile& from = T(*game, c.from);
        ASSERT_TRUE(game->PlayMove(
            vlmMove::CardMove(from.Top()->serial, {vlmPileType::tableau, c.from, 0},
                              {vlmPileType::tableau, c.to, T(*game, c.to).Count()})));
        EXPECT_EQ(Counts(*game, vlmPileType::tableau), c.after);
        EXPECT_EQ(game->History().Count(), 1);
        ExpectReplayable(*game);
    }
}

// The selections of the adding games, click by click: face cards a rule
// ignores, groups of three or four, single cards, the memory game, and the
// keywords that deal or fill when nothing is selected.
TEST(Actions, MatchingSelectionsByKeyword) {
    struct Case {
        const char* keyword;
        const char* layout;
        std::vector<const char*> clicks;
        std::vector<std::pair<const char*, const char*>> after; // pile, cards
        std::int32_t records;
        bool secondary = false;
        std::int32_t force = vlmForce::none;
    };
    const Case cases[] = {
        {"match10", "T0: KC | T1: 3D | T2: 7H", {"T0", "T1", "T2"}, {{"T0", "KC"}, {"T2", ""}}, 1},
        {"match10", "T0: TC", {"T0"}, {{"T0", ""}}, 1},
        {"matchelevens", "T0: JC | T1: QD | T2: KH", {"T0", "T1", "T2"}, {{"T2", ""}}, 1},
        {"matchelevens", "T0: JC | T1: JD", {"T0", "T1"}, {{"T0", "JC"}, {"T1", "JD"}}, 0},
        {"matchelevens", "T0: 5C | T1: 6D", {"T0", "T1"}, {{"T0", ""}, {"T1", ""}}, 1},
        {"matchnines",
         "T0: TC | T1: JD | T2: QH | T3: KS",
         {"T0", "T1", "T2", "T3"},
         {{"T0", ""}, {"T3", ""}},
         1},
        {"matchnines", "T0: TC | T1: JD | T2: TH", {"T0", "T1", "T2"}, {{"T0", "TC"}}, 0},
        {"matchnines", "T0: 9C", {"T0"}, {{"T0", ""}}, 1},
        {"matchtens",
         "T0: TC | T1: TD | T2: TH | T3: TS",
         {"T0", "T1", "T2", "T3"},
         {{"T3", ""}},
         1},
        {"matchtens", "T0: TC | T1: JD", {"T0", "T1"}, {{"T0", "TC"}, {"T1", "JD"}}, 0},
        {"matchseventeens", "T0: AC | T1: 2D | T2: 3H", {"T0", "T1", "T2"}, {{"T2", ""}}, 1},
        {"matchseventeens", "T0: 8C | T1: 9D", {"T0", "T1"}, {{"T1", ""}}, 1},
        {"groupeighteens",
         "T0: KC | T1: 5D | T2: 6H | T3: 7S",
         {"T0", "T1", "T2", "T3"},
         {{"T0", ""}, {"T3", ""}},
         1},
        // The fourth card needs a face card among the four.
        {"groupeighteens",
         "T0: 5D | T1: 6H | T2: 3S | T3: 4C",
         {"T0", "T1", "T2", "T3"},
         {{"T0", "5D"}, {"T3", "4C"}},
         0},
        {"groupeighteens", "T0: AC", {"T0"}, {{"T0", ""}}, 1},
        // A card leaves when a tableau top of its suit is higher.
        {"comparesuit", "T0: 5C | T1: 9C", {"T0"}, {{"T0", ""}}, 1},
        {"comparesuit", "T0: 5C | T1: 9C", {"T1"}, {{"T1", "9C"}}, 0},
        // Memory: two cards shown are compared when a third is clicked.
        {"revealmatchrank",
         "T0: [5C] | T1: [5D] | T2: [9H]",
         {"T0", "T1", "T2"},
         {{"T0", ""}, {"T1", ""}, {"T2", "9H"}},
         4},
        {"revealmatchrank",
         "T0: [5C] | T1: [6D] | T2: [9H]",
         {"T0", "T1", "T2"},
         {{"T0", "[5C]"}, {"T1", "[6D]"}, {"T2", "9H"}},
         4},
        // Nothing selected: the stock's card is offered to every pile (here
        // a FORCE action lets stock cards onto any pile).
        {"matchrankordealtableau",
         "S0: [2C] [3C] | T0: 4D | T1: 9C",
         {"S0"},
         {{"T0", "4D [3C]"}, {"T1", "9C [2C]"}, {"S0", ""}},
         2,
         false,
         vlmForce::fillSpaceFromStock2},
        // Nothing selected: the stock deals instead.
        {"match13ordealstock", "S0: [2C] [3C] | W0: | T0: 5D", {"S0"}, {{"W0", "3C"}}, 1},
        // The right button moves the card into a space instead.
        {"match14orfillspace",
         "T0: 6C | T1: | T2: 8D",
         {"T0"},
         {{"T0", ""}, {"T1", "6C"}},
         1,
         true},
        // With the stock and reserve 0 empty the card goes to the reserve
        // first, and pairs from there.
        {"matchbackwards",
         "S0: | R0: | T0: 6C | T1: 8D",
         {"T0", "T1"},
         {{"T0", ""}, {"R0", ""}, {"T1", ""}},
         2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.keyword) + ": " + c.layout);
        const std::int32_t code = ActionCode(c.keyword);
        vlmRulesSettings rules;
        rules.tableau.quick = code;
        rules.forceAction = c.force;
        vlmTestTable t(c.layout, rules);
        for (vlmPile* pile : t.game().AllPiles()) pile->quickAction = code;
        for (const char* click : c.clicks) {
            t.game().PointAt(&t[click]);
            t.game().RunQuickAction(c.secondary);
        }
        for (const auto& [pile, cards] : c.after) EXPECT_EQ(t.Cards(pile), cards) << pile;
        EXPECT_EQ(t.game().History().Count(), c.records);
        EXPECT_TRUE(t.game().Selection().empty());
    }
}

// KLUDGE draw: the covered card is drawn only once the symbol pile has no
// redeal left, and only once a deal.
TEST(Actions, DrawWaitsForTheLastRedeal) {
    PlayGame game(R"(<LAYOUT><TABLEAU count="2"><START count="4"/></TABLEAU><SYMBOL/></LAYOUT>
      <RULES><ACTION><SYMBOL action="redealcrescent" limit="1"/></ACTION><KLUDGE type="draw"/>
      </RULES>)");
    vlmPile& pile = T(*game, 0);
    game->PointAt(&pile, 1);
    EXPECT_FALSE(game->DrawCovered()) << "a redeal is left";
    ASSERT_TRUE(Click(*game, Pile(*game, vlmPileType::symbol, 0)));
    const int covered = pile.At(1)->serial;
    game->PointAt(&pile, 1);
    ASSERT_TRUE(game->DrawCovered());
    EXPECT_EQ(pile.Top()->serial, covered);
    game->PointAt(&pile, 0);
    EXPECT_FALSE(game->DrawCovered()) << "once a deal";
    ExpectReplayable(*game);
}
