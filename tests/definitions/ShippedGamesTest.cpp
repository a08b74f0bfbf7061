// The twelve shipped games against their usual rules, read from the packed
// game file the build puts in the data folder: the catalogue's order, where
// every deal of the numbers 1 to 1000 puts the cards, what may start an
// empty column, what builds on a column and on a foundation, and the rules a
// few games add of their own.
#include "tests/engine/PlayTestSupport.h"
#include "tests/support/CliRun.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using namespace quillon::test;

const std::string kDataDir = QUILLON_BUILD_DATA;

// What an empty column takes.
enum class Space { anyCard, kings, nothing, belowBeak };
// What a column takes on its top card.
enum class Build { downAlternating, downInSuit, downInSuitRound, nothing };
// What a foundation takes: up in suit from the Ace; up in suit from the
// beak's rank, round the corner; up by one whatever the suit, round the
// corner; only a whole King-to-Ace run.
enum class Home { upInSuit, upInSuitRound, upAnySuitRound, wholeRuns };

struct Shipped {
    const char* name;
    std::vector<int> columns;     // cards dealt to each tableau pile
    std::vector<int> cells;       // cards dealt to each cell
    std::vector<int> foundations; // cards dealt to each foundation
    Space space;
    Build build;
    Home home;
    int runAtDeal; // longest run that may leave a column after the deal; 0 = any
};

const std::vector<int> kEightColumns{7, 7, 7, 7, 6, 6, 6, 6};
const std::vector<int> kOfSix(8, 6);
const std::vector<int> kOfFive(10, 5);
const std::vector<int> kNone4(4, 0);

const std::vector<Shipped> kShipped{
    {"FreeCell", kEightColumns, kNone4, kNone4, Space::anyCard, Build::downAlternating,
     Home::upInSuit, 5},
    {"Baker's Game", kEightColumns, kNone4, kNone4, Space::anyCard, Build::downInSuit,
     Home::upInSuit, 5},
    {"Eight Off",
     kOfSix,
     {1, 1, 1, 1, 0, 0, 0, 0},
     kNone4,
     Space::kings,
     Build::downInSuit,
     Home::upInSuit,
     5},
    {"Penguin",
     std::vector<int>(7, 7),
     std::vector<int>(7, 0),
     {1, 1, 1, 0},
     Space::belowBeak,
     Build::downInSuitRound,
     Home::upInSuitRound,
     0},
    {"Sea Towers",
     kOfFive,
     {0, 1, 1, 0},
     kNone4,
     Space::kings,
     Build::downInSuit,
     Home::upInSuit,
     3},
    {"Spidercells", kEightColumns, kNone4, kNone4, Space::anyCard, Build::downAlternating,
     Home::wholeRuns, 5},
    {"Stalactites",
     kOfSix,
     {0, 0},
     {1, 1, 1, 1},
     Space::nothing,
     Build::nothing,
     Home::upAnySuitRound,
     1},
    {"Two Cells",
     kEightColumns,
     {0, 0},
     kNone4,
     Space::anyCard,
     Build::downAlternating,
     Home::upInSuit,
     3},
    {"Three Cells",
     kEightColumns,
     {0, 0, 0},
     kNone4,
     Space::anyCard,
     Build::downAlternating,
     Home::upInSuit,
     4},
    {"FreeCell [hard]", kEightColumns, kNone4, kNone4, Space::kings, Build::downAlternating,
     Home::upInSuit, 5},
    {"Baker's Game [hard]", kEightColumns, kNone4, kNone4, Space::kings, Build::downInSuit,
     Home::upInSuit, 5},
    {"Sea Towers [hard]",
     kOfFive,
     {0, 1, 1, 0},
     kNone4,
     Space::nothing,
     Build::downInSuit,
     Home::upInSuit,
     3},
};

const vlmGameCatalogue& Catalogue() {
    static const auto catalogue = [] {
        auto c = std::make_unique<vlmGameCatalogue>();
        clFailure failure;
        EXPECT_TRUE(c->Load(kDataDir + "/quillon.vlmgames", {}, &failure)) << failure.Text();
        return c;
    }();
    return *catalogue;
}

std::unique_ptr<vlmSolitaireGame> Open(std::string_view name) {
    const vlmGameInfo* entry = Catalogue().FindByName(name);
    vlmGameDefinition definition;
    clFailure failure;
    if (!entry || !vlmTemplateReader::Read(*entry, definition, &failure)) {
        ADD_FAILURE() << "cannot read " << name << ": " << failure.Text();
        return nullptr;
    }
    auto game = std::make_unique<vlmSolitaireGame>(std::move(definition), entry->name);
    game->SetLayoutSize(entry->layoutWidth, entry->layoutHeight);
    return game;
}

// The first card dealt in Penguin, at the bottom of the first column; its
// rank is the foundations' base.
int Beak(vlmSolitaireGame& game) {
    return T(game, 0).Bottom()->Rank();
}

// Takes the card of face `face` from wherever it lies (the work pile too)
// and puts it face up and free on top of `to`, the way a position is set up
// by hand; the pile rules are then brought up to date.
vlmCard* Lift(vlmSolitaireGame& game, std::int32_t face, vlmPile& to) {
    std::vector<vlmPile*> piles(game.AllPiles().begin(), game.AllPiles().end());
    piles.push_back(&game.Table().Work());
    for (vlmPile* pile : piles) {
        for (std::int32_t i = 0; i < pile->Count(); ++i) {
            if (pile->At(i)->face != face) continue;
            vlmCard* card = pile->RemoveAt(i);
            EXPECT_TRUE(to.Push(card));
            card->faceDown = false;
            card->blocked = false;
            game.UpdatePiles();
            return card;
        }
    }
    ADD_FAILURE() << "no card " << face;
    return nullptr;
}

// The top card of `from` onto `to`.
bool TopMoves(vlmSolitaireGame& game, const vlmPile& from, const vlmPile& to) {
    const vlmCardLocation origin{from.PileType(), from.typeIndex, from.Count() - 1};
    const vlmCardLocation destination{to.PileType(), to.typeIndex, to.Count()};
    return game.IsMoveLegal(vlmMove::CardMove(from.Top()->serial, origin, destination));
}

int Face(int suit, int rank) {
    return (suit - 1) * vlmRank::kRanks + rank - 1;
}
std::string Named(int face) {
    vlmCard card;
    card.face = face;
    return vlmCardName(card);
}

bool SpaceTakes(Space space, int beak, const vlmCard& card) {
    switch (space) {
    case Space::anyCard:
        return true;
    case Space::kings:
        return card.IsKing();
    case Space::nothing:
        return false;
    case Space::belowBeak:
        return card.Rank() == vlmRank::Wrap(beak, -1);
    }
    return false;
}

bool BuildTakes(Build build, const vlmCard& top, const vlmCard& card) {
    const bool below = !top.IsAce() && card.Rank() == top.Rank() - 1;
    switch (build) {
    case Build::downAlternating:
        return below && card.Colour() != top.Colour();
    case Build::downInSuit:
        return below && card.Suit() == top.Suit();
    case Build::downInSuitRound:
        return card.Rank() == vlmRank::Wrap(top.Rank(), -1) && card.Suit() == top.Suit();
    case Build::nothing:
        return false;
    }
    return false;
}

// `foundation` as dealt; `beak` is Penguin's base rank.
bool HomeTakes(Home home, int beak, const vlmPile& foundation, const vlmCard& card) {
    const vlmCard* top = foundation.Top();
    const bool next = top && card.Rank() == vlmRank::Wrap(top->Rank(), 1);
    switch (home) {
    case Home::upInSuit:
        return top ? !top->IsKing() && next && card.Suit() == top->Suit() : card.IsAce();
    case Home::upInSuitRound:
        return top ? next && card.Suit() == top->Suit() : card.Rank() == beak;
    case Home::upAnySuitRound:
        return top ? next : false;
    case Home::wholeRuns:
        return false;
    }
    return false;
}

TEST(ShippedGames, TheCatalogueAndQuillonCliListTheTwelveInOrder) {
    std::vector<std::string> expected;
    for (const Shipped& s : kShipped) expected.push_back(s.name);

    std::vector<std::string> read;
    for (std::int32_t i = 0; i < Catalogue().Count(); ++i) {
        const vlmGameInfo& e = *Catalogue().At(i);
        read.push_back(e.name);
        EXPECT_EQ(e.icon, 5) << e.name; // the FreeCell family
        EXPECT_EQ(e.code, static_cast<std::uint32_t>(i + 1)) << e.name;
        EXPECT_NE(e.helpId, 0) << e.name;
    }
    EXPECT_EQ(read, expected);

    const clitest::CliRun games = clitest::RunCli({"--data", kDataDir, "games"});
    ASSERT_EQ(games.status, 0) << games.err;
    std::vector<std::string> listed;
    constexpr std::string_view kName = " name=\"";
    for (auto at = games.out.find(kName); at != std::string::npos; at = games.out.find(kName, at)) {
        at += kName.size();
        listed.push_back(games.out.substr(at, games.out.find('"', at) - at));
    }
    EXPECT_EQ(listed, expected);
}

TEST(ShippedGames, EveryDealOfTheFirstThousandNumbersLaysOutTheTableByTheRules) {
    for (const Shipped& s : kShipped) {
        SCOPED_TRACE(s.name);
        auto game = Open(s.name);
        ASSERT_TRUE(game);
        EXPECT_EQ(game->CountOf(vlmPileType::stock), 0);
        EXPECT_EQ(game->CountOf(vlmPileType::waste), 0);
        for (const vlmPile* cell : game->PilesOf(vlmPileType::reserve))
            EXPECT_EQ(cell->Capacity(), 1u);
        for (std::int32_t number = 1; number <= 1000; ++number) {
            game->NewDeal(number);
            ASSERT_EQ(Counts(*game, vlmPileType::tableau), s.columns) << "#" << number;
            ASSERT_EQ(Counts(*game, vlmPileType::reserve), s.cells) << "#" << number;
            ASSERT_EQ(Counts(*game, vlmPileType::foundation), s.foundations) << "#" << number;
            ASSERT_EQ(CardsOnTable(*game), 52) << "#" << number;
            for (const vlmPile* pile : game->AllPiles())
                for (std::int32_t i = 0; i < pile->Count(); ++i)
                    ASSERT_FALSE(pile->At(i)->faceDown) << vlmPileName(*pile) << " #" << number;

            // Bases: a foundation holding a card starts from that card's
            // rank; Penguin's empty one and its columns follow the beak.
            const int beak = Beak(*game);
            for (const vlmPile* f : game->PilesOf(vlmPileType::foundation)) {
                const int base = f->Count() > 0                  ? f->Bottom()->Rank()
                                 : s.home == Home::wholeRuns     ? int{vlmRank::king}
                                 : s.home == Home::upInSuitRound ? beak
                                                                 : int{vlmRank::ace};
                ASSERT_EQ(f->base, base) << vlmPileName(*f) << " #" << number;
            }
            const int columnBase = s.space == Space::anyCard   ? int{vlmRank::any}
                                   : s.space == Space::kings   ? int{vlmRank::king}
                                   : s.space == Space::nothing ? int{vlmRank::none}
                                                               : vlmRank::Wrap(beak, -1);
            for (const vlmPile* t : game->PilesOf(vlmPileType::tableau))
                ASSERT_EQ(t->base, columnBase) << vlmPileName(*t) << " #" << number;
            ASSERT_EQ(T(*game, 0).moveMax, s.runAtDeal) << "#" << number;
        }
    }
}

// The deals below are chosen so that a King lies on a foundation where a
// game builds round the corner, and on the first column's top otherwise.
std::int32_t DealWithAKingOn(vlmSolitaireGame& game, const vlmPile& pile) {
    for (std::int32_t number = 1; number <= 1000; ++number) {
        game.NewDeal(number);
        if (pile.Top() && pile.Top()->IsKing()) return number;
    }
    ADD_FAILURE() << "no King on " << vlmPileName(pile);
    return 1;
}

TEST(ShippedGames, AnEmptyColumnTakesWhatTheGameAllows) {
    for (const Shipped& s : kShipped) {
        SCOPED_TRACE(s.name);
        auto game = Open(s.name);
        ASSERT_TRUE(game);
        for (int face = 0; face < 52; ++face) {
            game->NewDeal(1);
            const int beak = Beak(*game);
            vlmPile& space = T(*game, 0);
            space.MoveTo(game->Table().Work(), 0);
            const vlmCard* card = Lift(*game, face, T(*game, 1));
            ASSERT_TRUE(card);
            EXPECT_EQ(TopMoves(*game, T(*game, 1), space), SpaceTakes(s.space, beak, *card))
                << Named(face);
        }
    }
}

TEST(ShippedGames, AColumnTakesWhatTheGameBuildsOnItsTopCard) {
    for (const Shipped& s : kShipped) {
        SCOPED_TRACE(s.name);
        auto game = Open(s.name);
        ASSERT_TRUE(game);
        // Tops of one black and one red suit, every card offered to each.
        for (int suit : {1, 3}) {
            for (int rank = 1; rank <= 13; ++rank) {
                for (int face = 0; face < 52; ++face) {
                    if (face == Face(suit, rank)) continue;
                    game->NewDeal(1);
                    const vlmCard* top = Lift(*game, Face(suit, rank), T(*game, 1));
                    const vlmCard* card = Lift(*game, face, T(*game, 2));
                    ASSERT_TRUE(top && card);
                    EXPECT_EQ(TopMoves(*game, T(*game, 2), T(*game, 1)),
                              BuildTakes(s.build, *top, *card))
                        << Named(face) << " on " << Named(Face(suit, rank));
                }
            }
        }
    }
}

TEST(ShippedGames, AFoundationTakesWhatTheGameBuildsOnIt) {
    for (const Shipped& s : kShipped) {
        SCOPED_TRACE(s.name);
        auto game = Open(s.name);
        ASSERT_TRUE(game);
        const bool round = s.home == Home::upInSuitRound || s.home == Home::upAnySuitRound;
        const std::int32_t number = round ? DealWithAKingOn(*game, F(*game, 0)) : 1;
        for (std::int32_t f = 0; f < game->CountOf(vlmPileType::foundation); ++f) {
            for (int face = 0; face < 52; ++face) {
                game->NewDeal(number);
                const int beak = Beak(*game);
                const vlmPile& foundation = F(*game, f);
                if (foundation.Top() && foundation.Top()->face == face) continue;
                const vlmCard* card = Lift(*game, face, T(*game, 1));
                ASSERT_TRUE(card);
                EXPECT_EQ(TopMoves(*game, T(*game, 1), foundation),
                          HomeTakes(s.home, beak, foundation, *card))
                    << Named(face) << " to " << vlmPileName(foundation) << " #" << number;
            }
        }
    }
}

TEST(ShippedGames, StalactitesCellsGiveOnlyToTheFoundations) {
    auto game = Open("Stalactites");
    ASSERT_TRUE(game);
    game->NewDeal(1);
    const vlmPile& home = F(*game, 0);
    const int next = vlmRank::Wrap(home.Top()->Rank(), 1);
    const int face = Face(home.Top()->Suit() % 4 + 1, next); // another suit, the next rank
    Lift(*game, face, R(*game, 0));
    EXPECT_TRUE(TopMoves(*game, R(*game, 0), home));
    EXPECT_FALSE(TopMoves(*game, R(*game, 0), R(*game, 1)));
    EXPECT_TRUE(TopMoves(*game, T(*game, 0), R(*game, 1)));
    EXPECT_FALSE(TopMoves(*game, home, R(*game, 1))) << "a foundation gives nothing back";
}

TEST(ShippedGames, SpidercellsFinishedRunsGoHomeByThemselvesAndWin) {
    auto game = Open("Spidercells");
    ASSERT_TRUE(game);
    game->NewDeal(1);
    for (vlmPile* pile : game->AllPiles()) pile->MoveTo(game->Table().Work(), 0);
    // King to Ace in alternating colours: spades with hearts, clubs with
    // diamonds, each suit heading one run.
    const int pairs[4][2] = {{4, 3}, {3, 4}, {1, 2}, {2, 1}};
    for (int run = 0; run < 4; ++run)
        for (int rank = 13; rank >= 1; --rank)
            Lift(*game, Face(pairs[run][rank % 2], rank), T(*game, run));
    EXPECT_EQ(T(*game, 0).Count(), 13);
    EXPECT_FALSE(game->CheckGameEnd());

    // Four free columns and four free cells give a whole run room to move.
    int steps = 0;
    while (game->AutoPlayStep() && steps < 10) ++steps;
    EXPECT_EQ(steps, 4);
    EXPECT_EQ(Counts(*game, vlmPileType::foundation), std::vector<int>(4, 13));
    EXPECT_TRUE(game->CheckGameEnd());
}

} // namespace
