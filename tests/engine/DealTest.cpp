// The initial deal: the common steps every method shares, then one case per
// DEAL method for what makes it special. Card serials stand for the order of
// dealing (serial i is the i-th card the source hands out), so most cases
// read as "which pile got which card when".
#include "PlayTestSupport.h"
#include "definitions/vlmKeywords.h"
#include "engine/vlmRuleCodes.h"

#include <algorithm>
#include <functional>
#include <set>

namespace {

using namespace quillon::test;
using V = std::vector<int>;
constexpr std::int32_t kTableau = vlmPileType::tableau;
constexpr std::int32_t kFoundation = vlmPileType::foundation;

// Whatever is passed as extra lands before the DEAL element, which is where a CARDS element has to
// go; the layout text ends up inside a LAYOUT of fixed size, 8 by 4.
std::string Deal(std::string_view method, std::string_view layout, std::string_view extra = {}) {
    return std::string(extra) + "<DEAL method=\"" + std::string(method) +
           "\"/><LAYOUT width=\"8\" height=\"4\">" + std::string(layout) + "</LAYOUT>";
}

// No pile's top card may go to a foundation (to an empty one only, when asked).
void ExpectNoTopCardFitsAFoundation(vlmSolitaireGame& g, bool emptyOnly) {
    // Tries each tableau top against each foundation and lets the engine's own IsMoveLegal decide,
    // so the check follows whatever build rules the layout gave the foundations.
    for (vlmPile* t : g.PilesOf(kTableau)) {
        const vlmCard* top = t->Top();
        // An empty pile has no top card to offer, and the move below reads top->serial.
        if (!top) continue;
        for (vlmPile* f : g.PilesOf(kFoundation)) {
            if (emptyOnly && f->Count() > 0) continue;
            // The target index is the foundation's count, the first free place: a foundation
            // holding 3 cards (indexes 0 to 2) is asked to take the card at index 3.
            vlmMove m = vlmMove::CardMove(top->serial, {kTableau, t->typeIndex, t->TopIndex()},
                                          {kFoundation, f->typeIndex, f->Count()});
            EXPECT_FALSE(g.IsMoveLegal(m)) << vlmPileName(*t) << " could still give "
                                           << vlmCardName(*top) << " to " << vlmPileName(*f) << "\n"
                                           << vlmTableText(g);
        }
    }
}

// Foundations built up in suit from the ace, as every standard foundation is.
void ExpectFoundationsBuiltFromAces(vlmSolitaireGame& g) {
    // Index i must hold rank i + 1 in the suit of the bottom card, so index 0 is an ace and index
    // 4 a five. An empty foundation passes, since the inner loop never runs.
    for (vlmPile* f : g.PilesOf(kFoundation))
        for (int i = 0; i < f->Count(); ++i)
            EXPECT_TRUE(f->At(i)->Rank() == i + 1 && f->At(i)->Suit() == f->Bottom()->Suit())
                << vlmTableText(g);
}

// ------------------------------------------------------------------ common steps

TEST(Deal, MissingStartCountsAreFilledIn) {
    struct Case {
        const char* name;
        std::string body;
        V tableau;
        // Expected stock count, or -1 when the layout has no stock pile to look at.
        int stock;
    };
    // The sums behind the numbers: 52 = 8 x 6 + 4, so the first four piles get a seventh card; 1 +
    // 2 + ... + 7 = 28 leaves 24 for the stock; two decks give 104 = 10 x 10 + 4, so four piles
    // get an eleventh.
    const Case cases[] = {
        {"52 cards over 8 piles leave nothing for the stock",
         Deal("default", "<STOCK/><TABLEAU count=\"8\"/>"),
         {7, 7, 7, 7, 6, 6, 6, 6},
         0},
        {"the stock takes what counted piles leave",
         Deal("default", "<STOCK/><TABLEAU count=\"7\"><START type=\"increasing\"/></TABLEAU>"),
         {1, 2, 3, 4, 5, 6, 7},
         24},
        {"two decks over 10 piles",
         "<CARDS decks=\"2\"/>" + Deal("default", "<TABLEAU count=\"10\"/>"),
         {11, 11, 11, 11, 10, 10, 10, 10, 10, 10},
         -1},
    };
    for (const auto& c : cases) {
        PlayGame g(c.body);
        // A game that failed to load must stop the test here, because the lines below dereference
        // it.
        ASSERT_TRUE(g) << c.name;
        EXPECT_EQ(Counts(*g, kTableau), c.tableau) << c.name;
        if (c.stock >= 0) {
            EXPECT_EQ(S(*g, 0).Count(), c.stock) << c.name;
        }
    }
}

TEST(Deal, DefaultGoesRunByRunWhileBroadCrossesTheWholeList) {
    // Two runs of two piles, two cards to a pile: eight cards in all, so serials 0 to 7 show the
    // complete order of dealing.
    const std::string layout = "<TABLEAU count=\"2\"><START count=\"2\"/></TABLEAU><RESERVE "
                               "count=\"2\"><START count=\"2\"/></RESERVE>";
    // The tableau is finished before the reserve starts: 0 and 1 make its first row, 2 and 3 its
    // second, and the reserve takes 4 to 7 the same way.
    PlayGame byRun(Deal("default", layout));
    EXPECT_EQ(Serials(T(*byRun, 0)), (V{0, 2}));
    EXPECT_EQ(Serials(T(*byRun, 1)), (V{1, 3}));
    EXPECT_EQ(Serials(R(*byRun, 0)), (V{4, 6}));
    // Here a pass crosses all four piles before any gets its second card: 0 and 1 to the tableau,
    // 2 and 3 to the reserve, then 4 to 7 in the same order.
    PlayGame broad(Deal("broad", layout));
    EXPECT_EQ(Serials(T(*broad, 0)), (V{0, 4}));
    EXPECT_EQ(Serials(R(*broad, 0)), (V{2, 6}));
    EXPECT_EQ(Serials(R(*broad, 1)), (V{3, 7}));
    // Still run by run, but backwards both ways: the reserve comes before the tableau, and within
    // a run the last pile is served first. Reserve pile 1 therefore gets serials 0 and 2.
    PlayGame reverse(Deal("reverse", layout));
    EXPECT_EQ(Serials(R(*reverse, 1)), (V{0, 2}));
    EXPECT_EQ(Serials(R(*reverse, 0)), (V{1, 3}));
    EXPECT_EQ(Serials(T(*reverse, 1)), (V{4, 6}));
    // Each pile gets both its cards before the next one starts, so pile p in layout order holds 2p
    // and 2p + 1; the last reserve pile is p = 3 and holds 6 and 7.
    PlayGame deep(Deal("deep", layout));
    EXPECT_EQ(Serials(T(*deep, 0)), (V{0, 1}));
    EXPECT_EQ(Serials(R(*deep, 1)), (V{6, 7}));
}

TEST(Deal, FreecellGameOneDealsItsClassicFirstRows) {
    PlayGame g("<CARDS shuffle=\"freecell\"/>" +
               Deal("default", "<RESERVE count=\"4\"/><TABLEAU count=\"8\"/>"));
    // Row 0 is the bottom card of each pile and row 1 the one on it. With eight piles dealt row by
    // row these are the first sixteen cards of the shuffle.
    const char* rows[2][8] = {{"JD", "2D", "9H", "JC", "5D", "7H", "7C", "5H"},
                              {"KD", "KC", "9S", "5S", "AD", "QC", "KH", "3H"}};
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(vlmCardName(*T(*g, i).At(0)), rows[0][i]) << "pile " << i;
        EXPECT_EQ(vlmCardName(*T(*g, i).At(1)), rows[1][i]) << "pile " << i;
    }
    EXPECT_EQ(Counts(*g, kTableau), (V{7, 7, 7, 7, 6, 6, 6, 6}));
    // Neither run has a start count, yet the filling in of missing counts leaves the reserve empty
    // and shares the whole deck among the tableau piles.
    EXPECT_EQ(Counts(*g, vlmPileType::reserve), (V{0, 0, 0, 0}));
}

TEST(Deal, StartFacePatterns) {
    // The pattern is read from the bottom card up, four cards to a pile: "top" gives DDDU, with
    // just the last card face up, and "topdown" is its mirror, UUUD.
    const std::pair<const char*, const char*> cases[] = {
        {"up", "UUUU"},   {"down", "DDDD"}, {"top", "DDDU"}, {"topdown", "UUUD"},
        {"even", "UDUD"}, {"odd", "DUDU"},  {"two", "DDUU"}, {"twelve", "DDDD"},
    };
    for (const auto& [face, expected] : cases) {
        PlayGame g(Deal("default", std::string("<TABLEAU><START count=\"4\" face=\"") + face +
                                       "\"/></TABLEAU>"));
        EXPECT_EQ(Faces(T(*g, 0)), expected) << face;
    }
}

TEST(Deal, SpecificFirstCardComesFirstAndSkipsTheFirstPass) {
    PlayGame g(Deal("default",
                    "<TABLEAU><START count=\"2\" rank=\"ace\" suit=\"spades\"/></TABLEAU>"
                    "<TABLEAU count=\"2\"><START count=\"2\"/></TABLEAU>"),
               7);
    // Keep the serial of the ace of spades at hand: where it sat in the deck depends on the
    // shuffle, and the expected order below is built around it.
    const vlmCard& first = *T(*g, 0).At(0);
    EXPECT_EQ(vlmCardName(first), "AS");
    EXPECT_EQ(first.deckIndex, 0);
    // The other cards go out in order, the ace of spades taken from among them.
    V order;
    // Collects the first five serials other than the ace's. If the ace has serial 2, order is 0,
    // 1, 3, 4, 5; if it lies deeper than the first five, order is simply 0 to 4.
    for (int s = 0; order.size() < 5; ++s)
        if (s != first.serial) order.push_back(s);
    // Pile 0 already holds its ace, so the first pass serves just piles 1 and 2 with order[0] and
    // order[1]. The second pass serves all three, which gives pile 0 order[2] and the others
    // order[3] and order[4]. The two TABLEAU elements are dealt as one run.
    EXPECT_EQ(Serials(T(*g, 1)), (V{order[0], order[3]}));
    EXPECT_EQ(Serials(T(*g, 2)), (V{order[1], order[4]}));
    EXPECT_EQ(Serials(T(*g, 0)), (V{first.serial, order[2]}));
}

TEST(Deal, PiquetDeckNeverDealsTwoToSix) {
    PlayGame g("<CARDS type=\"piquet\"/>" +
               Deal("default", "<STOCK/><TABLEAU count=\"4\"><START count=\"5\"/></TABLEAU>"));
    EXPECT_EQ(Counts(*g, kTableau), (V{5, 5, 5, 5}));
    // Leaving out five ranks in four suits takes 20 cards from 52. Of the 32 that remain, 4 x 5 go
    // to the tableau and 12 to the stock.
    EXPECT_EQ(S(*g, 0).Count(), 12);
    EXPECT_EQ(CardsOnTable(*g), 32);
    for (const vlmPile* p : g->AllPiles())
        for (int i = 0; i < p->Count(); ++i)
            EXPECT_FALSE(p->At(i)->Rank() >= 2 && p->At(i)->Rank() <= 6);
}

TEST(Deal, StockTooSmallForTheDeckLosesNoCard) {
    PlayGame g(Deal(
        "default",
        "<STOCK><PILE size=\"10\"/></STOCK><TABLEAU count=\"4\"><START count=\"3\"/></TABLEAU>"));
    EXPECT_EQ(S(*g, 0).Count(), 10) << "the stock is dealt its share like any pile";
    EXPECT_EQ(Counts(*g, kTableau), (V{3, 3, 3, 3}));
    // The stock and tableau hold 10 + 12 = 22 cards, so this total must also take in the 30 that
    // found no room in those piles.
    EXPECT_EQ(CardsOnTable(*g), 52);
}

TEST(Deal, SameNumberSameTable) {
    const std::string body =
        Deal("default", "<STOCK/><WASTE/><FOUNDATION count=\"4\"/>"
                        "<TABLEAU count=\"7\"><START type=\"increasing\" face=\"top\"/></TABLEAU>");
    PlayGame a(body, 31337);
    PlayGame b(body, 31337);
    PlayGame c(body, 31338);
    EXPECT_EQ(vlmTableText(*a), vlmTableText(*b));
    // The neighbouring number has to give another table; without this line a deal that ignored its
    // number would pass.
    EXPECT_NE(vlmTableText(*a), vlmTableText(*c));
    // Deals again in a game that already holds a table, so anything left over from the first deal
    // would show up as a difference from b.
    a->NewDeal(31337);
    EXPECT_EQ(vlmTableText(*a), vlmTableText(*b)) << "dealing the same number again";
}

// Counts that ask for more cards than the deck holds, on every method: each
// deal ends, and no card is lost or dealt twice.
TEST(Deal, EveryMethodEndsAndKeepsEachCardOnceWhenCountsOverflow) {
    // The counts add up to 40 + 3 + 8 + 18 + 210 = 279 cards, more than even two decks (104) can
    // supply, so the source runs dry part way through.
    const std::string layout =
        "<STOCK><START count=\"40\"/></STOCK><WASTE><START count=\"3\"/></WASTE>"
        "<FOUNDATION count=\"4\"><START count=\"2\"/></FOUNDATION>"
        "<RESERVE count=\"2\"><START count=\"9\" face=\"top\"/></RESERVE>"
        "<TABLEAU count=\"7\"><START count=\"30\" face=\"top\"/></TABLEAU>";
    // Goes by number up to and including kLast, so a method added to the enumeration is covered as
    // long as kLast moves with it.
    for (std::int32_t method = 0; method <= vlmDealMethod::kLast; ++method) {
        for (const char* decks : {"1", "2"}) {
            std::string body = std::string("<CARDS decks=\"") + decks + "\"/>" + "<DEAL/><LAYOUT>" +
                               layout + "</LAYOUT>";
            PlayGame g(body);
            ASSERT_TRUE(g);
            // The reader gave the default method; set the one under test and deal again.
            const_cast<vlmTemplateSettings&>(g->TableSettings()).dealMethod = method;
            // The deal made by the constructor used the method from the text. Only this second
            // deal runs the one just set, so the order of these two statements matters.
            g->NewDeal(5);
            EXPECT_EQ(CardsOnTable(*g), g->TotalCards())
                << "method " << method << ", " << decks << " decks";
        }
    }
}

// ------------------------------------------------------------------ one case per method

struct MethodCase {
    const char* method;
    std::string body;
    // Runs after the game has been dealt and looks at the finished table. It returns void, which
    // the ASSERT macros need: a failed one leaves just this check, and the loop over the cases
    // goes on.
    std::function<void(vlmSolitaireGame&)> check;
    // The number of the game to deal, for a case that needs a particular shuffle.
    std::int32_t number = 1;
};

// The auto methods share this layout: 1 + 2 + ... + 7 = 28 cards go to the tableau, and the stock,
// having no count of its own, is left with what remains.
const std::string kKlondike =
    "<STOCK/><WASTE/><FOUNDATION count=\"4\"/>"
    "<TABLEAU count=\"7\"><START type=\"increasing\" face=\"top\"/></TABLEAU>";

// Builds the table of cases at run time, since many bodies are glued together from strings. Each
// entry pairs a layout made to bring out one method with the check for it.
std::vector<MethodCase> MethodCases() {
    std::vector<MethodCase> cases;
    auto add = [&](const char* method, std::string body,
                   std::function<void(vlmSolitaireGame&)> check, std::int32_t number = 1) {
        cases.push_back({method, std::move(body), std::move(check), number});
    };

    // Piles join from the tall end: the first pass serves pile 6 alone, the next piles 5 and 6,
    // and so on. Six passes use 1 + 2 + ... + 6 = 21 cards, serials 0 to 20, so pile 0 comes in
    // with serial 21.
    add("grow", Deal("grow", "<TABLEAU count=\"7\"><START type=\"increasing\"/></TABLEAU>"),
        [](vlmSolitaireGame& g) {
            EXPECT_EQ(T(g, 6).At(0)->serial, 0) << "the tallest pile gets the first card";
            EXPECT_EQ(T(g, 5).At(0)->serial, 1);
            EXPECT_EQ(T(g, 6).At(1)->serial, 2);
            EXPECT_EQ(Serials(T(g, 0)), V{21});
        });
    add("base",
        Deal("base", "<FOUNDATION count=\"4\"><PILE base=\"none\"/></FOUNDATION>"
                     "<TABLEAU count=\"4\"><START count=\"3\"/></TABLEAU>"),
        [](vlmSolitaireGame& g) {
            // The first card of the deck sets the base for all four foundations, though the layout
            // says base "none". Reading it from the deck works wherever the deal has put the card.
            const std::int32_t rank = g.Deck().CardAt(0)->Rank();
            for (int i = 0; i < 4; ++i) {
                EXPECT_EQ(F(g, i).base, rank) << "every base is the rank of the first card";
                EXPECT_TRUE(F(g, i).baseDealt);
                EXPECT_GT(F(g, i).Count(), 0) << "empty foundations are filled from the source";
            }
        });
    // The rank asked for holds for all four cards of the pile, unlike the default method, where a
    // specific first card leaves the rest of the pile to chance.
    add("matchall",
        Deal("matchall", "<TABLEAU><START count=\"4\" rank=\"ace\"/></TABLEAU>"
                         "<TABLEAU count=\"4\"><START count=\"5\"/></TABLEAU>"),
        [](vlmSolitaireGame& g) {
            ASSERT_EQ(T(g, 0).Count(), 4);
            for (int i = 0; i < 4; ++i) EXPECT_TRUE(T(g, 0).At(i)->IsAce());
        });
    // Two piles face top (counts 2, 3) and one face up (count 2): the face-
    // down places go first, the fill phase brings the piles up to 2 cards.
    const std::string downLayout =
        "<TABLEAU><START count=\"2\" face=\"up\"/></TABLEAU>"
        "<TABLEAU count=\"2\"><START type=\"increasing\" count=\"2\" face=\"top\"/></TABLEAU>";
    // Face-down places first: serial 0 to pile 1, then 1 and 2 to pile 2. The fill phase brings
    // piles 0 and 1 up to two cards with 3, 4 and 5, and pile 2 gets its face-up card, 6, last.
    add("downfirst", Deal("downfirst", downLayout), [](vlmSolitaireGame& g) {
        EXPECT_EQ(Serials(T(g, 1)), (V{0, 4}));
        EXPECT_EQ(Serials(T(g, 2)), (V{1, 2, 6}));
        EXPECT_EQ(Faces(T(g, 2)), "DDU");
        EXPECT_EQ(Serials(T(g, 0)), (V{3, 5}));
    });
    // Starts like downfirst with serials 0 to 2, but the rest goes straight across: 3, 4 and 5 to
    // piles 0, 1 and 2, then 6 to pile 0. That is why pile 2 ends with 5 here and with 6 above.
    add("primeminister", Deal("primeminister", downLayout), [](vlmSolitaireGame& g) {
        EXPECT_EQ(Serials(T(g, 1)), (V{0, 4})) << "no fill phase: down cards, then broad";
        EXPECT_EQ(Serials(T(g, 2)), (V{1, 2, 5}));
        EXPECT_EQ(Serials(T(g, 0)), (V{3, 6}));
    });
    // The face-down cards are serial 0 for the reserve, 1 for pile 1, and 2 and 3 for pile 2. The
    // broad pass then starts at the reserve with 4, gives pile 0 the 5, pile 1 the 6 and pile 2
    // the 7.
    add("samara",
        Deal("samara", "<RESERVE><START count=\"2\" face=\"top\"/></RESERVE>" + downLayout),
        [](vlmSolitaireGame& g) {
            EXPECT_EQ(Serials(R(g, 0)), (V{0, 4}))
                << "every run is dealt down first before any broad pass";
            EXPECT_EQ(Serials(T(g, 1)), (V{1, 6}));
            EXPECT_EQ(Serials(T(g, 2)), (V{2, 3, 7}));
        });
    // Only empty foundations are tried here: once the deal ends, no top card may be left that
    // could start one, while a card that fits on a started foundation is allowed to stay.
    add("autobase", Deal("autobase", kKlondike), [](vlmSolitaireGame& g) {
        ExpectNoTopCardFitsAFoundation(g, true);
        ExpectFoundationsBuiltFromAces(g);
    });
    // The stricter form: the tops must fit neither an empty foundation nor one that has been
    // started.
    add("nationale", Deal("nationale", kKlondike), [](vlmSolitaireGame& g) {
        ExpectNoTopCardFitsAFoundation(g, false);
        ExpectFoundationsBuiltFromAces(g);
    });
    // Asks only that whatever reached the foundations is in order; it makes no demand on the top
    // cards that are left.
    add("autofill", Deal("autofill", kKlondike),
        [](vlmSolitaireGame& g) { ExpectFoundationsBuiltFromAces(g); });
    add("autorow", Deal("autorow", kKlondike), [](vlmSolitaireGame& g) {
        ExpectNoTopCardFitsAFoundation(g, false);
        ExpectFoundationsBuiltFromAces(g);
    });
    // The counts are the layout's own 1 to 7, so a pile that lost a card to a foundation and was
    // not refilled would show up here.
    add("autorowfill", Deal("autorowfill", kKlondike), [](vlmSolitaireGame& g) {
        EXPECT_EQ(Counts(g, kTableau), (V{1, 2, 3, 4, 5, 6, 7}))
            << "piles that gave cards away are refilled";
        ExpectFoundationsBuiltFromAces(g);
    });
    add("dummy",
        Deal("dummy", "<STOCK><START count=\"10\" face=\"down\"/></STOCK><TABLEAU "
                      "count=\"4\"><START count=\"3\"/></TABLEAU>"),
        [](vlmSolitaireGame& g) {
            EXPECT_EQ(S(g, 0).Count(), 10) << "the stock is dealt like any other pile";
            EXPECT_EQ(Faces(S(g, 0)), "DDDDDDDDDD");
            EXPECT_EQ(S(g, 0).At(0)->serial, 0);
            // 52 cards less 10 in the stock and 4 x 3 in the tableau.
            EXPECT_EQ(g.Table().Work().Count(), 30) << "the rest stays off the table";
        });
    // The layout asks for all cards face down; the method itself turns the last card of each pile.
    add("revealtop",
        Deal("revealtop", "<TABLEAU count=\"4\"><START count=\"3\" face=\"down\"/></TABLEAU>"),
        [](vlmSolitaireGame& g) {
            for (int i = 0; i < 4; ++i) EXPECT_EQ(Faces(T(g, i)), "DDU");
        });
    const std::string twoDecks = "<CARDS decks=\"2\"/>";
    add("splitdeck",
        twoDecks + Deal("splitdeck", "<TABLEAU count=\"8\"><START count=\"13\"/></TABLEAU>"),
        [](vlmSolitaireGame& g) {
            for (int i = 0; i < 8; ++i)
                for (int row = 0; row < 13; ++row) {
                    // Position in the deal, row by row over eight piles. The border falls inside
                    // row 6: piles 0 to 3 take positions 48 to 51 from deck 0, and pile 4 takes
                    // position 52, the first card of deck 1.
                    const int dealt = row * 8 + i;
                    EXPECT_EQ(T(g, i).At(row)->deckIndex, dealt < 52 ? 0 : 1)
                        << "the first deck is dealt first";
                }
        });
    add("microbe",
        twoDecks + Deal("microbe", "<TABLEAU count=\"8\"><START count=\"13\"/></TABLEAU>"),
        [](vlmSolitaireGame& g) {
            // Deck 0 goes back as one block, so its deepest card comes out first.
            std::int32_t deepest = -1;
            // There is no break on purpose: each hit overwrites the last, so the loop ends with
            // the highest serial of deck 0.
            for (std::int32_t s = 0; s < g.Deck().Count(); ++s)
                if (g.Deck().CardAt(s)->deckIndex == 0) deepest = s;
            EXPECT_EQ(T(g, 0).At(0)->serial, deepest);
            // Position 6 x 8 + 3 = 51 is the last card of the deck 0 block, and position 52, in
            // the next pile, the first of deck 1. Looking at both sides of the border pins down
            // the size of the block.
            EXPECT_EQ(T(g, 3).At(6)->deckIndex, 0);
            EXPECT_EQ(T(g, 4).At(6)->deckIndex, 1);
        });
    add("princeserg",
        twoDecks +
            Deal("princeserg", "<STOCK/><TABLEAU count=\"4\"><START count=\"13\"/></TABLEAU>"),
        [](vlmSolitaireGame& g) {
            EXPECT_EQ(S(g, 0).Count(), 0) << "no stock count is filled in";
            // The tableau uses 4 x 13 = 52 of the 104 cards. The other 52 must stay in the work
            // pile and not drift into the stock, which is why both counts are checked.
            EXPECT_EQ(g.Table().Work().Count(), 52);
            for (int i = 0; i < 4; ++i) EXPECT_EQ(T(g, i).Top()->deckIndex, 0);
        });
    add("alliance",
        twoDecks + Deal("alliance",
                        "<TABLEAU count=\"4\"><START count=\"7\"/></TABLEAU><RESERVE><START "
                        "count=\"2\"/></RESERVE>"),
        [](vlmSolitaireGame& g) {
            for (int i = 0; i < 4; ++i) {
                // The layout names no face pattern, so two cards down and five up come from the
                // method. The next lines check that the pile's own start count and face still read
                // as the layout gave them.
                EXPECT_EQ(Faces(T(g, i)), "DDUUUUU");
                EXPECT_EQ(T(g, i).startCount, 7);
                EXPECT_EQ(T(g, i).startFace, vlmFacePattern::up);
                EXPECT_EQ(T(g, i).At(0)->deckIndex, 0);
            }
        });
    add("yukon",
        Deal("yukon", "<TABLEAU><START count=\"1\"/></TABLEAU><TABLEAU count=\"6\"><START "
                      "type=\"increasing\" count=\"6\"/></TABLEAU>"),
        [](vlmSolitaireGame& g) {
            // Pile i has i cards face down; the piles after the first add five face up. The sizes
            // 1, 6, 7, 8, 9, 10 and 11 add up to the whole deck of 52.
            const char* faces[] = {"U",         "DUUUUU",     "DDUUUUU",    "DDDUUUUU",
                                   "DDDDUUUUU", "DDDDDUUUUU", "DDDDDDUUUUU"};
            for (int i = 0; i < 7; ++i) EXPECT_EQ(Faces(T(g, i)), faces[i]) << "pile " << i;
            // Pile 3 is the third of the increasing run that starts at 6, hence 6 + 2 = 8.
            EXPECT_EQ(T(g, 3).startCount, 8) << "counts are restored";
        });
    add("nestor", Deal("nestor", "<TABLEAU count=\"8\"><START count=\"6\"/></TABLEAU>"),
        [](vlmSolitaireGame& g) {
            for (int i = 0; i < 8; ++i) {
                // A fresh set for each pile: insert reports false in its second value when the
                // rank is already there, so a pair inside one pile fails, while the same rank in
                // two piles is fine.
                std::set<int> ranks;
                for (int k = 0; k < T(g, i).Count(); ++k)
                    EXPECT_TRUE(ranks.insert(T(g, i).At(k)->Rank()).second) << vlmTableText(g);
            }
        });
    add("annodomini", Deal("annodomini", "<FOUNDATION count=\"4\"/><TABLEAU count=\"4\"/>"),
        [](vlmSolitaireGame& g) {
            // Year 2026 of the test clock: 2 -> 3, 0 -> 11, 2 -> 3, 6 -> 7.
            EXPECT_EQ(F(g, 0).base, 3);
            EXPECT_EQ(F(g, 1).base, 11);
            EXPECT_EQ(F(g, 2).base, 3);
            EXPECT_EQ(F(g, 3).base, 7);
            EXPECT_EQ(F(g, 1).emptySymbol, 13);
        });
    add("archway",
        Deal(
            "archway",
            "<STOCK/><RESERVE><PILE base=\"ace\"/></RESERVE><RESERVE><PILE base=\"two\"/></RESERVE>"
            "<TABLEAU count=\"4\"><START count=\"10\"/></TABLEAU>"),
        [](vlmSolitaireGame& g) {
            for (int i = 0; i < 2; ++i) {
                EXPECT_EQ(R(g, i).suitRestriction, vlmSuitSelector::none);
                // The first reserve may hold nothing but aces and the second nothing but twos. How
                // many they get depends on the shuffle, and an empty one passes.
                for (int k = 0; k < R(g, i).Count(); ++k) EXPECT_EQ(R(g, i).At(k)->Rank(), i + 1);
            }
            const vlmCard* top = S(g, 0).Top();
            // Must hold before the rank is read; an ASSERT and not an EXPECT, so that a null top
            // ends this check instead of being dereferenced.
            ASSERT_NE(top, nullptr);
            EXPECT_GT(top->Rank(), 2)
                << "dealing to the reserves stops at the first card none takes";
        });
    add("bakersdozen", Deal("bakersdozen", "<TABLEAU count=\"13\"><START count=\"4\"/></TABLEAU>"),
        [](vlmSolitaireGame& g) {
            for (int i = 0; i < 13; ++i) {
                const vlmPile& p = T(g, i);
                // Comparing neighbours is enough: if no king lies directly on another rank, all
                // kings of a pile are at its bottom. King, king, 5, 3 passes; 5, king fails.
                for (int k = 1; k < p.Count(); ++k)
                    EXPECT_FALSE(p.At(k)->IsKing() && !p.At(k - 1)->IsKing())
                        << "kings go under the other cards";
            }
            EXPECT_EQ(CardsOnTable(g), 52);
        });
    add("brisbane", Deal("brisbane", "<TABLEAU count=\"7\"><START count=\"5\"/></TABLEAU>"),
        [](vlmSolitaireGame& g) {
            // The last two piles get one and two cards beyond the count of 5, which makes 38 cards
            // in all. The start count checked below must still read 5 afterwards.
            EXPECT_EQ(Counts(g, kTableau), (V{5, 5, 5, 5, 5, 6, 7}));
            EXPECT_EQ(T(g, 6).At(0)->serial, 6);
            EXPECT_EQ(T(g, 0).startCount, 5);
        });
    add("citadel", Deal("citadel", "<FOUNDATION count=\"4\"/><TABLEAU count=\"8\"/>"),
        [](vlmSolitaireGame& g) {
            EXPECT_EQ(g.Table().Work().Count(), 0)
                << "the whole deck goes out, whatever the counts say";
            ExpectFoundationsBuiltFromAces(g);
        });
    add("cloverleaf", Deal("cloverleaf", "<FOUNDATION count=\"4\"/><TABLEAU count=\"8\"/>"),
        [](vlmSolitaireGame& g) {
            // The shuffle decides whether the first foundation starts with an ace or a king, so
            // the expectations branch on it. With an ace, foundations 0 and 1 start from aces and
            // the first builds up, while foundation 2 starts from a king; with a king it is the
            // other way round.
            const bool ace = F(g, 0).startRank == vlmRank::ace;
            EXPECT_EQ(F(g, 1).startRank, F(g, 0).startRank);
            EXPECT_EQ(F(g, 2).startRank, ace ? vlmRank::king : vlmRank::ace);
            EXPECT_EQ(F(g, 0).buildSeq, ace ? vlmSequence::up : vlmSequence::down);
            for (int i = 0; i < 4; ++i) {
                ASSERT_EQ(F(g, i).Count(), 1);
                EXPECT_EQ(F(g, i).Bottom()->Rank(), F(g, i).startRank);
            }
            // The two foundations that share a start rank also share a colour, and the third has
            // the other one. Starting with a red ace, for instance, means two red aces, and a
            // black king on foundation 2.
            EXPECT_EQ(F(g, 0).Bottom()->Colour(), F(g, 1).Bottom()->Colour());
            EXPECT_NE(F(g, 0).Bottom()->Colour(), F(g, 2).Bottom()->Colour());
        });
    add("doublefives",
        twoDecks + Deal("doublefives", "<STOCK><START count=\"52\"/></STOCK><RESERVE/>"
                                       "<TABLEAU count=\"10\"><START count=\"4\"/></TABLEAU>"),
        [](vlmSolitaireGame& g) {
            // The first deck fills the stock exactly. The second deck of 52 is the reserve, which
            // pays out 10 x 4 cards to the tableau and so keeps 12.
            EXPECT_EQ(S(g, 0).Count(), 52);
            for (int k = 0; k < 52; ++k) EXPECT_EQ(S(g, 0).At(k)->deckIndex, 0);
            for (int i = 0; i < 10; ++i)
                EXPECT_EQ(T(g, i).At(0)->deckIndex, 1) << "the tableau comes from the reserve";
            EXPECT_EQ(R(g, 0).Count(), 12);
        });
    add("doubleorquits",
        Deal("doubleorquits", "<STOCK/><FOUNDATION><START count=\"1\"/></FOUNDATION>"
                              "<TABLEAU count=\"8\"><START count=\"5\"/></TABLEAU>"),
        [](vlmSolitaireGame& g) {
            EXPECT_FALSE(F(g, 0).Bottom()->IsKing());
            for (int i = 0; i < 8; ++i)
                EXPECT_FALSE(T(g, i).Bottom()->IsKing()) << "kings are put aside first";
            // One foundation card and 8 x 5 tableau cards make 41. The remaining 11, returned
            // kings among them, may lie in the stock or in the work pile, so only their sum is
            // checked.
            EXPECT_EQ(S(g, 0).Count() + g.Table().Work().Count(), 52 - 41);
        });
    add("fiveanddiamond",
        Deal("fiveanddiamond",
             "<FOUNDATION><START count=\"1\"/><PILE base=\"none\"/></FOUNDATION><FOUNDATION "
             "count=\"5\"/><TABLEAU count=\"4\"/>"),
        [](vlmSolitaireGame& g) {
            std::int32_t expected = F(g, 0).base;
            const bool firstBlack = F(g, 0).Bottom()->Colour() == vlmColour::black;
            for (int i = 1; i < 6; ++i) {
                // Bases climb by two and come back in at 3 or 4: 12 + 2 = 14 becomes 3, and 13 + 2
                // = 15 becomes 4. From a first base of 10 the others are 12, 3, 5, 7 and 9.
                expected += 2;
                if (expected > 13) expected -= 11;
                EXPECT_EQ(F(g, i).base, expected);
                EXPECT_EQ(F(g, i).terminus, 0);
                // Colours alternate from the first card on. After a black one the odd foundations
                // are red and the even ones black; after a red one the comparison flips both.
                const bool red = (i % 2 == 1) == firstBlack;
                EXPECT_EQ(F(g, i).suitRestriction,
                          red ? vlmSuitSelector::red : vlmSuitSelector::black);
            }
        });
    add("floradora",
        Deal("floradora", "<FOUNDATION><PILE base=\"king\"/></FOUNDATION><TABLEAU "
                          "count=\"6\"><START count=\"6\"/></TABLEAU>"),
        [](vlmSolitaireGame& g) {
            // Looks at the top card only, so a king buried in a pile is no failure. The counts
            // below show that a king sent to the foundation has been replaced.
            for (int i = 0; i < 6; ++i) EXPECT_FALSE(T(g, i).Top()->IsKing()) << vlmTableText(g);
            for (int k = 0; k < F(g, 0).Count(); ++k) EXPECT_TRUE(F(g, 0).At(k)->IsKing());
            EXPECT_EQ(Counts(g, kTableau), (V{6, 6, 6, 6, 6, 6}));
        });
    add("frog",
        Deal("frog", "<STOCK/><RESERVE><START count=\"13\"/></RESERVE><FOUNDATION count=\"8\"/>"),
        [](vlmSolitaireGame& g) {
            // An ace that leaves the reserve is made up for with another card, so the count stays
            // at 13 however many aces turned up.
            EXPECT_EQ(R(g, 0).Count(), 13);
            for (int k = 0; k < R(g, 0).Count(); ++k)
                EXPECT_FALSE(R(g, 0).At(k)->IsAce()) << "aces leave the reserve";
            ASSERT_EQ(F(g, 0).Count(), 1)
                << "one ace at least, from the reserve or met in the stock";
            for (vlmPile* f : g.PilesOf(kFoundation))
                for (int k = 0; k < f->Count(); ++k) EXPECT_TRUE(f->At(k)->IsAce());
            EXPECT_EQ(CardsOnTable(g), 52);
        });
    add("hypotenuse",
        Deal("hypotenuse",
             "<STOCK/><TABLEAU count=\"4\"><START count=\"2\" face=\"down\"/></TABLEAU>"),
        [](vlmSolitaireGame& g) {
            // Two cards face down as the layout says, plus one face up that the method adds. That
            // makes 4 x 3 = 12 on the tableau and 40 in the stock.
            for (int i = 0; i < 4; ++i) EXPECT_EQ(Faces(T(g, i)), "DDU");
            EXPECT_EQ(S(g, 0).Count(), 40);
        });
    add("intelligence",
        twoDecks + Deal("intelligence", "<STOCK/><FOUNDATION count=\"8\"/><TABLEAU "
                                        "count=\"6\"><START count=\"3\"/></TABLEAU>"),
        [](vlmSolitaireGame& g) {
            for (int i = 0; i < 6; ++i)
                for (int k = 0; k < T(g, i).Count(); ++k) EXPECT_FALSE(T(g, i).At(k)->IsAce());
            for (vlmPile* f : g.PilesOf(kFoundation))
                if (f->Count()) {
                    EXPECT_TRUE(f->Bottom()->IsAce());
                }
        });
    add("interregnum",
        Deal("interregnum", "<FOUNDATION count=\"2\"/><RESERVE count=\"2\"><START "
                            "count=\"1\"/></RESERVE><TABLEAU count=\"4\"/>"),
        [](vlmSolitaireGame& g) {
            for (int i = 0; i < 2; ++i) {
                // One rank above the reserve card, with the king going round to the ace: a 5 gives
                // 6, a queen (12) gives 13, a king gives 13 % 13 + 1 = 1.
                EXPECT_EQ(F(g, i).base, R(g, i).Top()->Rank() % 13 + 1);
                // Each reserve is tied to the foundation with its own index, and neither to the
                // other one nor to the first tableau pile.
                EXPECT_TRUE(R(g, i).sourceSet.Contains(kFoundation, i));
                EXPECT_FALSE(R(g, i).sourceSet.Contains(kFoundation, 1 - i));
                EXPECT_FALSE(R(g, i).sourceSet.Contains(kTableau, 0));
            }
        });
    add("kings", Deal("kings", "<FOUNDATION count=\"4\"/><TABLEAU count=\"4\"/>"),
        [](vlmSolitaireGame& g) {
            // Only ranks are compared, ace upwards; suits are not looked at. No pile has a count
            // in this layout, and still nothing may stay in the work pile.
            for (int i = 0; i < 4; ++i)
                for (int k = 0; k < F(g, i).Count(); ++k) EXPECT_EQ(F(g, i).At(k)->Rank(), k + 1);
            EXPECT_EQ(CardsOnTable(g), 52);
            EXPECT_EQ(g.Table().Work().Count(), 0);
        });
    // With 4 x 13 = 52 cards on the table, the bottom of pile 0 and the top of pile 3 are the
    // first and the last place of the deal, which the queen and king of hearts must hold.
    add("marriage", Deal("marriage", "<TABLEAU count=\"4\"><START count=\"13\"/></TABLEAU>"),
        [](vlmSolitaireGame& g) {
            EXPECT_EQ(vlmCardName(*T(g, 0).Bottom()), "QH");
            EXPECT_EQ(vlmCardName(*T(g, 3).Top()), "KH");
        });
    add("needle", Deal("needle", "<TABLEAU count=\"4\"><START count=\"5\"/></TABLEAU><RESERVE/>"),
        [](vlmSolitaireGame& g) {
            // The first sixteen cards go out in two blocks of eight, two to a pile: pile 0 gets 0
            // and 2, then 8 and 10, and pile 3 gets 5 and 7, then 13 and 15. The fifth row is one
            // plain pass, with 16 for pile 0 and 19 for pile 3.
            EXPECT_EQ(Serials(T(g, 0)), (V{0, 2, 8, 10, 16}));
            EXPECT_EQ(Serials(T(g, 3)), (V{5, 7, 13, 15, 19}));
        });
    add("numeration",
        Deal("numeration", "<FOUNDATION><PILE base=\"ace\"/></FOUNDATION><FOUNDATION><PILE "
                           "base=\"two\"/></FOUNDATION>"
                           "<FOUNDATION><PILE base=\"three\"/></FOUNDATION><FOUNDATION><PILE "
                           "base=\"four\"/></FOUNDATION>"
                           "<FOUNDATION count=\"4\"/><TABLEAU count=\"4\"/>"),
        [](vlmSolitaireGame& g) {
            std::set<int> suits;
            for (int i = 0; i < 4; ++i) {
                ASSERT_EQ(F(g, i).Count(), 1);
                EXPECT_EQ(F(g, i).Bottom()->Rank(), i + 1);
                EXPECT_TRUE(suits.insert(F(g, i).Bottom()->Suit()).second)
                    << "one suit per foundation";
                // Suits count from 1 (clubs) to 4 (spades), while the suit selectors run the other
                // way, so 7 less the suit is the matching selector: spades give 3, clubs give 6.
                EXPECT_EQ(F(g, i + 4).suitRestriction, 7 - F(g, i).Bottom()->Suit());
            }
        });
    add("openpeek",
        Deal("openpeek", "<FOUNDATION><START count=\"1\"/></FOUNDATION><TABLEAU count=\"4\"><START "
                         "count=\"12\"/></TABLEAU>"),
        [](vlmSolitaireGame& g) {
            const std::int32_t rank = F(g, 0).Bottom()->Rank();
            for (int i = 0; i < 4; ++i) {
                const vlmPile& p = T(g, i);
                // For each card of the foundation's first rank, no card above it in the pile may
                // share its suit. The rank test sits in the inner loop's condition, so other cards
                // are passed over at once.
                for (int k = 0; k < p.Count(); ++k)
                    for (int j = k + 1; j < p.Count() && p.At(k)->Rank() == rank; ++j)
                        EXPECT_NE(p.At(j)->Suit(), p.At(k)->Suit()) << vlmTableText(g);
            }
        });
    add("rightandleft", Deal("rightandleft", "<TABLEAU count=\"6\"><START count=\"4\"/></TABLEAU>"),
        [](vlmSolitaireGame& g) {
            for (int i = 0; i < 6; ++i) {
                // Serials from the bottom card up; a higher serial at the bottom means the pile
                // was laid in reverse.
                const V s = Serials(T(g, i));
                const bool reversed = s.front() > s.back();
                // Four cards whose ends are 3 apart were dealt one after another to the same pile,
                // in one direction or the other.
                EXPECT_EQ(std::abs(s.back() - s.front()), 3);
                // The card the pile would have got first is the lowest serial.
                const std::int32_t firstRank =
                    g.Deck().CardAt(std::min(s.front(), s.back()))->Rank();
                // If a pile's cards are serials 4 to 7 and card 4 has rank 5, the pile must read
                // 7, 6, 5, 4 from the bottom; if card 4 is a queen, it reads 4, 5, 6, 7.
                EXPECT_EQ(reversed, firstRank <= 7) << "pile " << i;
            }
        });
    add("rittenhouse", Deal("rittenhouse", "<FOUNDATION count=\"8\"/><TABLEAU count=\"9\"/>"),
        [](vlmSolitaireGame& g) {
            // Nine piles face eight foundations, so index 4 has no partner of its own. Piles
            // before it pair with the foundation of the same index, and those after it with one
            // less, as pile 5 with foundation 4.
            EXPECT_TRUE(T(g, 0).sourceSet.Contains(kFoundation, 0));
            EXPECT_FALSE(T(g, 0).sourceSet.Contains(kFoundation, 1));
            EXPECT_TRUE(T(g, 5).sourceSet.Contains(kFoundation, 4))
                << "the middle pile is passed over";
            EXPECT_TRUE(T(g, 4).sourceSet.Contains(kFoundation, 7))
                << "the middle pile keeps every foundation";
            EXPECT_EQ(g.Table().Work().Count(), 0);
        });
    add("seniorwrangler",
        twoDecks +
            Deal("seniorwrangler",
                 "<RESERVE count=\"8\"/><TABLEAU count=\"8\"><START count=\"12\"/></TABLEAU>"),
        [](vlmSolitaireGame& g) {
            // One card on each reserve pile, ranks 1 to 8 in order. With 8 x 12 on the tableau
            // that accounts for all 104 cards.
            for (int h = 0; h < 8; ++h) {
                ASSERT_EQ(R(g, h).Count(), 1);
                EXPECT_EQ(R(g, h).Bottom()->Rank(), h + 1);
                EXPECT_EQ(Faces(R(g, h)), "U");
            }
        });
    add("speculation",
        Deal(
            "speculation",
            "<STOCK/><FOUNDATION count=\"4\"/><TABLEAU count=\"4\"><START count=\"6\"/></TABLEAU>"),
        [](vlmSolitaireGame& g) {
            // Any number of cards may have reached the foundations, none included, so the check is
            // on their order and on the total of 52.
            ExpectFoundationsBuiltFromAces(g);
            EXPECT_EQ(CardsOnTable(g), 52);
        });
    add("suityourself",
        Deal(
            "suityourself",
            "<STOCK/><WASTE><START count=\"1\"/></WASTE>" +
                [] {
                    std::string f;
                    // One foundation for each rank in ascending order, so that the foundation for
                    // rank r has index r - 1, which the check below depends on.
                    for (const char* r : {"ace", "two", "three", "four", "five", "six", "seven",
                                          "eight", "nine", "ten", "jack", "queen", "king"})
                        f += std::string("<FOUNDATION><PILE base=\"") + r + "\"/></FOUNDATION>";
                    return f;
                }()),
        [](vlmSolitaireGame& g) {
            const vlmCard& first = *g.Deck().CardAt(0);
            const vlmPile& home = F(g, first.Rank() - 1);
            ASSERT_EQ(home.Count(), 1);
            // Compares addresses, so it has to be the very card the deck dealt first and not just
            // one of the same rank.
            EXPECT_EQ(home.Bottom(), &first) << "the waste card goes to the foundation of its rank";
            EXPECT_EQ(F(g, 0).suitRestriction, 7 - first.Suit());
            EXPECT_EQ(W(g, 0).Count(), 1) << "the stock's top card takes its place";
        });
    add("suspenseful",
        Deal("suspenseful", "<FOUNDATION count=\"4\"/><TABLEAU count=\"4\"/><TABLEAU "
                            "count=\"6\"><START count=\"3\"/></TABLEAU><STOCK/>"),
        [](vlmSolitaireGame& g) {
            std::set<int> suits;
            for (int k = 0; k < 4; ++k) {
                // The first four tableau piles have no start count and still get one card each,
                // all of different suits. Foundation k takes both its base rank and its suit from
                // the card on pile k.
                ASSERT_EQ(T(g, k).Count(), 1);
                EXPECT_TRUE(suits.insert(T(g, k).Bottom()->Suit()).second);
                EXPECT_EQ(F(g, k).base, T(g, k).Bottom()->Rank());
                EXPECT_EQ(F(g, k).suitRestriction, 7 - T(g, k).Bottom()->Suit());
            }
        });
    add("thatcher",
        Deal("thatcher", "<STOCK/><RESERVE><START count=\"4\"/></RESERVE><TABLEAU "
                         "count=\"4\"><START count=\"5\"/></TABLEAU>"),
        [](vlmSolitaireGame& g) {
            // All four must be there first, or the loop below would index past the cards the
            // reserve holds.
            ASSERT_EQ(R(g, 0).Count(), 4);
            for (int k = 0; k < 4; ++k)
                EXPECT_LE(R(g, 0).At(k)->Rank(), 6) << "low cards lead the dealing";
        });
    add("thirteenpacks",
        Deal("thirteenpacks",
             "<STOCK/><WASTE><PILE symbol=\"five\"/></WASTE><TABLEAU count=\"13\"/>"),
        [](vlmSolitaireGame& g) {
            // Tableau pile i is based on rank i + 1, so the fifth pile stands for the fives. The
            // layout gives the waste the symbol "five", and the deal must turn it into a blank.
            EXPECT_EQ(T(g, 4).base, 5);
            EXPECT_EQ(W(g, 0).emptySymbol, vlmEmptySymbol::blank);
            EXPECT_GT(S(g, 0).Count(), 4);
            EXPECT_EQ(CardsOnTable(g), 52);
            EXPECT_EQ(g.Table().Work().Count(), 0);
        });
    return cases;
}

TEST(Deal, MethodsDoWhatMakesThemSpecial) {
    for (const MethodCase& c : MethodCases()) {
        SCOPED_TRACE(c.method);
        PlayGame g(c.body, c.number);
        ASSERT_TRUE(g);
        // Makes sure the reader took the keyword for the method meant. If it had fallen back to
        // another one, the check would report failures in the wrong place. As an ASSERT in the
        // test body it ends the whole test, not just this case.
        ASSERT_EQ(vlmKeywords::NameOf(vlmKeywords::kDealMethods, g->TableSettings().dealMethod),
                  c.method);
        c.check(*g);
    }
}

TEST(Deal, ExitMovesTheMiddleJackToTheReserve) {
    const std::string layout = "<RESERVE><START count=\"1\"/></RESERVE><WASTE/><TABLEAU "
                               "count=\"3\"><START count=\"13\"/></TABLEAU>";
    int seen = 0;
    // Three jacks in one pile depend on the shuffle, so game numbers are tried in turn until three
    // such piles have been seen or the numbers run out at 399.
    for (std::int32_t number = 1; number < 400 && seen < 3; ++number) {
        // The same number and layout dealt twice: the plain deal shows where the jacks would lie,
        // and the exit deal is compared with it.
        PlayGame plain(Deal("default", layout), number);
        PlayGame exit(Deal("exit", layout), number);
        for (int i = 0; i < 3; ++i) {
            // Filled from the bottom of the pile up, so with three jacks found jacks[1] is the
            // middle one.
            std::vector<const vlmCard*> jacks;
            for (int k = 0; k < T(*plain, i).Count(); ++k)
                if (T(*plain, i).At(k)->IsJack()) jacks.push_back(T(*plain, i).At(k));
            if (jacks.size() != 3) continue;
            ++seen;
            // The two games hold separate card objects, so the cards are matched by serial and not
            // by address.
            EXPECT_EQ(R(*exit, 0).Top()->serial, jacks[1]->serial) << "game " << number;
            // The pile that gave up its jack must still have 13 cards, and nothing may be left
            // behind on the waste.
            EXPECT_EQ(T(*exit, i).Count(), 13);
            EXPECT_EQ(W(*exit, 0).Count(), 0);
        }
    }
    // Without this the test would pass without having checked anything, should no game number give
    // such a pile.
    EXPECT_GT(seen, 0) << "no deal with three jacks in one pile";
}

} // namespace

namespace {

using quillon::test::PlayGame;

// The bases the end of every deal gives: foundations based on the card dealt
// to them (with a terminus on the far side of the base), tableau piles based
// one step from the first foundation ("dynamic"), and empty foundations
// based on the first started foundation before them ("foundation").
TEST(Deal, TheEndOfTheDealFixesDynamicBases) {
    // The piece the foundation runs share: one card dealt to each pile and no base of their own,
    // so the end of the deal has to set it from that card.
    const std::string dealt = "<PILE base=\"none\"/><START count=\"1\"/>";
    struct Case {
        const char* name;
        std::string layout;
        // The expected base and terminus of a pile from b, the rank dealt
        // to the pile itself when it holds a card, else to the first foundation.
        std::string pile;
        std::function<int(int)> base;
        // Left null where the case makes no claim about the terminus.
        std::function<int(int)> terminus;
    };
    // Steps past the ace or the king are left to the engine's own Wrap, so a change there also
    // shifts what these cases expect.
    const auto wrap = [](int rank, int delta) { return vlmRank::Wrap(rank, delta); };
    // In the first case a 5 dealt to F0 gives base 5 and terminus 4; the same card on a foundation
    // built down gives terminus 6. For the dynamic tableaux, a 5 on the first foundation means
    // base 4 when they build down and 6 when they build up.
    const Case cases[] = {
        {"built up: the terminus is the rank below the base",
         "<FOUNDATION count=\"4\">" + dealt + "<BUILD type=\"upinsuit\"/></FOUNDATION><TABLEAU/>",
         "F0", [](int b) { return b; }, [&](int b) { return wrap(b, -1); }},
        {"built down: the rank above",
         "<FOUNDATION count=\"4\">" + dealt + "<BUILD type=\"downinsuit\"/></FOUNDATION><TABLEAU/>",
         "F2", [](int b) { return b; }, [&](int b) { return wrap(b, 1); }},
        {"built by twos: no terminus",
         "<FOUNDATION count=\"4\">" + dealt +
             "<BUILD type=\"upinsuit\" step=\"2\"/></FOUNDATION><TABLEAU/>",
         "F1", [](int b) { return b; }, [](int) { return vlmRank::none; }},
        {"built in any order: the terminus stays",
         "<FOUNDATION count=\"4\">" + dealt + "<BUILD type=\"any\"/></FOUNDATION><TABLEAU/>", "F3",
         [](int b) { return b; }, [](int) { return vlmRank::king; }},
        {"a tableau built down starts one below",
         "<FOUNDATION count=\"4\">" + dealt +
             "</FOUNDATION><TABLEAU count=\"4\"><PILE base=\"dynamic\"/><BUILD "
             "type=\"downalternating\"/></TABLEAU>",
         "T2", [&](int b) { return wrap(b, -1); }, nullptr},
        {"a tableau built up starts one above",
         "<FOUNDATION count=\"4\">" + dealt +
             "</FOUNDATION><TABLEAU count=\"4\"><PILE base=\"dynamic\"/><BUILD "
             "type=\"upinsuit\"/></TABLEAU>",
         "T0", [&](int b) { return wrap(b, 1); }, nullptr},
        {"a tableau in any order goes against foundations built up",
         "<FOUNDATION count=\"4\">" + dealt +
             "</FOUNDATION><TABLEAU count=\"4\"><PILE base=\"dynamic\"/><BUILD "
             "type=\"any\"/></TABLEAU>",
         "T3", [&](int b) { return wrap(b, -1); }, nullptr},
        {"an empty foundation follows the first started one",
         "<FOUNDATION count=\"1\">" + dealt +
             "</FOUNDATION><FOUNDATION count=\"3\"><PILE "
             "base=\"foundation\"/></FOUNDATION><TABLEAU/>",
         "F3", [](int b) { return b; }, nullptr},
        {"one built the other way starts a step on",
         "<FOUNDATION count=\"1\">" + dealt +
             "</FOUNDATION><FOUNDATION count=\"3\"><PILE base=\"foundation\"/><BUILD "
             "type=\"downinsuit\"/></FOUNDATION><TABLEAU/>",
         "F1", [&](int b) { return wrap(b, -1); }, nullptr},
    };
    for (const Case& c : cases) {
        // Three shuffles for each case, so that a base that happens to be right for one dealt rank
        // does not pass for the rule.
        for (int number : {1, 2, 3}) {
            PlayGame g(Deal("default", c.layout), number);
            ASSERT_TRUE(g) << c.name;
            const vlmPile& first = F(*g, 0);
            // The rank everything is measured from is read off this card, so there is no point in
            // going on without it.
            ASSERT_EQ(first.Count(), 1) << c.name;
            // "T2" is split into the letter for the pile type and one digit for the index, which
            // limits these names to piles 0 to 9.
            const vlmPile& pile = Pile(*g, vlmPileType::OfLetter(c.pile[0]), c.pile[1] - '0');
            // Foundations in one run may each hold a different card, so F2 is judged by its own.
            // Tableau piles and empty foundations are judged by the card on F0.
            const bool dealtToIt = pile.PileType() == vlmPileType::foundation && pile.Count() > 0;
            const int b = (dealtToIt ? pile : first).Bottom()->Rank();
            EXPECT_EQ(first.base, first.Bottom()->Rank()) << c.name;
            EXPECT_EQ(pile.base, c.base(b)) << c.name << ", game " << number;
            // The symbol shown on the empty pile has to follow the new base, and not the one the
            // layout was read with.
            EXPECT_EQ(pile.emptySymbol, vlmEmptySymbol::ForRank(pile.base)) << c.name;
            // Calling an empty std::function throws, so the cases that pass nullptr have to be
            // skipped here.
            if (c.terminus) {
                EXPECT_EQ(pile.terminus, c.terminus(b)) << c.name << ", game " << number;
            }
        }
    }
}

} // namespace
