/*
 * Checks the piles of the table: the settings each type starts with, and what placing, dealing,
 * splitting and taking do to the cards. Placing applies the pile's face rule and then works out
 * anew which cards are blocked, while splitting redoes only the blocking and leaves faces alone.
 * Piles hold pointers to cards owned by a deck, so face and blocked marks belong to the card and
 * go with it from pile to pile. The remaining tests cover card locations, redeal counting and the
 * sets of pile types a pile accepts cards from.
 */
#include "engine/vlmPile.h"

#include "CardNames.h"

#include <gtest/gtest.h>
#include <memory>

namespace {

// One letter per card from the bottom: u/d face up/down, upper case when blocked.
std::string Faces(const vlmGroup& group) {
    std::string text;
    for (int i = 0; i < group.Count(); ++i) {
        const vlmCard& card = *group.At(i);
        const char c = card.faceDown ? 'd' : 'u';
        // Shifts the letter to upper case, 'd' to 'D'. The cast is needed because the arithmetic
        // yields an int.
        text += card.blocked ? static_cast<char>(c - 'a' + 'A') : c;
    }
    return text;
}

class vlmPileTest : public ::testing::Test {
protected:
    // Two decks give 104 cards with serials 0 to 103. The tests use those numbers, and a failed
    // ASSERT here keeps the test body from running.
    void SetUp() override { ASSERT_TRUE(deck.CreateStandard(2, 0)); }

    vlmDeck deck;
};

TEST(vlmPileClasses, Defaults) {
    const vlmStock stock;
    const vlmFoundation foundation;
    const vlmStore tableau;
    const vlmReserve reserve;
    const vlmWaste waste;
    const vlmSymbol symbol;
    const vlmPile bare;
    struct Case {
        const char* name;
        // A reference, so each derived pile is read as it was constructed and is not cut down to
        // its base class.
        const vlmPile& pile;
        int type;
        unsigned capacity;
        bool locked, moveFrom, buildOn;
        int emptySymbol, base, terminus, moveSeq, movePattern, moveMax, buildSeq, buildPattern,
            buildMax, shortcutKey, quickAction;
        bool anchorActive;
    } cases[] = {
        {"stock", stock, 1, 216, false, true, false, 0, 0, 0, 0, 0, 0, 0, 0, 0, 9, 0, false},
        {"foundation", foundation, 2, 13, false, true, true, 3, 1, 13, 1, 0, 1, 2, 1, 1, 0, 0,
         false},
        {"tableau", tableau, 3, 216, false, true, true, 2, 14, 1, 3, 1, 0, 3, 1, 0, 0, 0, false},
        {"reserve", reserve, 4, 216, false, true, true, 2, 14, 0, 1, 0, 0, 1, 0, 0, 0, 0, false},
        {"waste", waste, 5, 216, false, true, true, 2, 0, 0, 1, 0, 1, 0, 0, 0, 87, 0, false},
        {"symbol", symbol, 6, 1, false, false, false, 1, 0, 0, 0, 0, 0, 0, 0, 0, 9, 1, true},
        {"bare", bare, 0, 216, true, false, false, 18, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, false},
    };
    // The steps of 1 and the source set are the same for each type listed, so they are checked
    // here and have no column in the table.
    for (const auto& c : cases) {
        const vlmPile& p = c.pile;
        EXPECT_EQ(p.PileType(), c.type) << c.name;
        EXPECT_EQ(p.Capacity(), c.capacity) << c.name;
        EXPECT_EQ(p.locked, c.locked) << c.name;
        EXPECT_EQ(p.canMoveFrom, c.moveFrom) << c.name;
        EXPECT_EQ(p.canBuildOn, c.buildOn) << c.name;
        EXPECT_EQ(p.emptySymbol, c.emptySymbol) << c.name;
        EXPECT_EQ(p.base, c.base) << c.name;
        EXPECT_EQ(p.terminus, c.terminus) << c.name;
        EXPECT_EQ(p.moveSeq, c.moveSeq) << c.name;
        EXPECT_EQ(p.movePattern, c.movePattern) << c.name;
        EXPECT_EQ(p.moveMax, c.moveMax) << c.name;
        EXPECT_EQ(p.buildSeq, c.buildSeq) << c.name;
        EXPECT_EQ(p.buildPattern, c.buildPattern) << c.name;
        EXPECT_EQ(p.buildMax, c.buildMax) << c.name;
        EXPECT_EQ(p.shortcutKey, c.shortcutKey) << c.name;
        EXPECT_EQ(p.quickAction, c.quickAction) << c.name;
        EXPECT_EQ(p.anchorActive, c.anchorActive) << c.name;
        EXPECT_EQ(p.moveStep, 1) << c.name;
        EXPECT_EQ(p.buildStep, 1) << c.name;
        EXPECT_EQ(p.sourceSet, vlmPileTypeSet{}) << c.name;
        EXPECT_TRUE(p.IsEmpty()) << c.name;
    }
}

TEST_F(vlmPileTest, PlaceAppliesTheFaceRuleAndBlockedWindow) {
    // Blocking works from both ends. A maximum of 2 on five cards blocks the lower three, UUUuu,
    // and a minimum of 3 blocks the top two, uuuUU. Face rules 6 to 17 turn down the lowest cards,
    // as many as the code less 5: rule 8 gives ddduu and rule 17 leaves only the thirteenth card
    // up.
    struct Case {
        int faceRule, moveMax, moveMin, cards;
        const char* before; // faces of the cards arriving, empty = all up
        const char* expected;
    } cases[] = {
        {0, 0, 0, 4, "dudu", "dudu"}, // faces kept; the window unblocks all
        {1, 0, 0, 3, "ddd", "uuu"},
        {2, 0, 0, 3, "", "ddd"},
        {3, 0, 0, 4, "", "dddu"},
        {3, 1, 0, 4, "", "DDDu"},
        {0, 1, 0, 4, "", "UUUu"},
        {4, 0, 0, 5, "", "ududu"},
        {5, 0, 0, 5, "", "dudud"},
        {6, 0, 0, 3, "", "duu"},             // "one"
        {8, 0, 0, 5, "", "ddduu"},           // "three"
        {17, 0, 0, 13, "", "ddddddddddddu"}, // "twelve"
        {18, 0, 0, 3, "", "uuD"},
        {18, 0, 2, 4, "", "uuuD"}, // the top card of topdown is always blocked
        // A MOVE minimum blocks the top min - 1 cards, so a run of exactly
        // the minimum can still be picked up; a minimum of 1 blocks nothing.
        {0, 0, 3, 5, "", "uuuUU"},
        {0, 0, 1, 3, "", "uuu"},
        {0, 2, 1, 5, "", "UUUuu"},
        {0, 9, 9, 3, "", "uuu"}, // limits beyond the pile do nothing
        {3, 0, 0, 1, "", "u"},
        {99, 0, 0, 2, "dd", "dd"}, // unknown face rules leave faces alone
    };
    for (const auto& c : cases) {
        vlmStore pile;
        pile.faceRule = c.faceRule;
        pile.moveMax = c.moveMax;
        pile.moveMin = c.moveMin;
        vlmGroup carried(20);
        for (int i = 0; i < c.cards; ++i) {
            // The same deck cards serve each row, so both marks are set again here; otherwise the
            // result of the row before would leak in.
            vlmCard* card = deck.CardAt(i);
            // The first character is tested before indexing, because the empty string stands for
            // all face up and has nothing at the later positions.
            card->faceDown = c.before[0] != 0 && c.before[i] == 'd';
            // Starts out blocked, so that a "u" in the result proves that placing cleared the
            // mark.
            card->blocked = true;
            carried.Push(card);
        }
        pile.Place(carried);
        EXPECT_EQ(carried.Count(), 0);
        EXPECT_EQ(Faces(pile), c.expected)
            << "face rule " << c.faceRule << " max " << c.moveMax << " min " << c.moveMin;
    }
}

TEST_F(vlmPileTest, PlaceLaysThePileOut) {
    struct Counter : vlmPileArranger {
        int calls = 0;
        void Arrange(vlmPile& pile) override {
            ++calls;
            pile.arranged = true;
        }
    } counter;
    vlmStore pile;
    pile.arranged = true;
    vlmGroup carried(deck.CardAt(0));
    pile.Place(carried);
    EXPECT_FALSE(pile.arranged) << "without an arranger the layout is only marked stale";
    pile.SetArranger(&counter);
    vlmGroup more(deck.CardAt(1));
    pile.Place(more);
    vlmGroup lifted(5);
    pile.SplitAt(lifted, 1);
    // One call for the second Place and one for SplitAt; the first Place came before the arranger
    // was set.
    EXPECT_EQ(counter.calls, 2);
    EXPECT_TRUE(pile.arranged);
}

TEST_F(vlmPileTest, DealCardSetsTheGivenFace) {
    vlmStore pile;
    pile.faceRule = 1;
    // The first flag is face up, the second says whether the card may move. Both hold for the card
    // just dealt. When the next one arrives, the cards below are set again by the face rule and
    // the blocked window, so card 0, dealt face down and blocked, ends up as "u".
    pile.DealCard(deck, 0, false, false);
    pile.DealCard(deck, 1, false, true);
    pile.DealCard(deck, 2, false, false);
    EXPECT_EQ(Faces(pile), "uuD") << "the face rule turns up the cards already there";
    // Serial 104 is one past the last card and -1 lies before the first; both are ignored and the
    // pile stays as it is.
    pile.DealCard(deck, 104, true, true);
    pile.DealCard(deck, -1, true, true);
    EXPECT_EQ(Faces(pile), "uuD");

    vlmSymbol symbol;
    symbol.DealCard(deck, 5, true, true);
    symbol.DealCard(deck, 6, true, true);
    EXPECT_EQ(symbol.Count(), 1) << "a full pile takes no more";
    EXPECT_EQ(symbol.Top(), deck.CardAt(5));
    // Place reports the refusal by returning false, and the carried card must not be lost or half
    // moved.
    vlmGroup carried(deck.CardAt(7));
    EXPECT_FALSE(symbol.Place(carried));
    EXPECT_EQ(carried.Top(), deck.CardAt(7)) << "a refused placing keeps the cards";
}

TEST_F(vlmPileTest, SplitAtRecomputesOnlyTheBlockedWindow) {
    vlmStore pile;
    pile.faceRule = 2;
    pile.moveMax = 2;
    // Each deal covers the card before it, and rule 2 turns the covered cards down. With a maximum
    // of 2, five cards have their lower three blocked.
    for (int i = 0; i < 5; ++i) pile.DealCard(deck, i, true, true);
    EXPECT_EQ(Faces(pile), "DDDdu"); // only the last card dealt keeps its given face
    vlmGroup lifted(10);
    // Lifts the cards from index 3 up, 5 - 3 = 2 of them. The window then slides down: of the
    // three left only the lowest is blocked, and none is turned over.
    EXPECT_TRUE(pile.SplitAt(lifted, 3));
    EXPECT_EQ(Faces(pile), "Ddd");
    EXPECT_EQ(lifted.Count(), 2);
    // A position beyond the pile or below 0 returns false and moves nothing, so three cards
    // remain.
    EXPECT_FALSE(pile.SplitAt(lifted, 7));
    EXPECT_FALSE(pile.SplitAt(lifted, -1));
    EXPECT_EQ(pile.Count(), 3);
}

TEST_F(vlmPileTest, TakeSearchesDeckByDeck) {
    // Two decks shuffled together: deck 1's king of spades lies below deck 0's.
    vlmStock pile;
    // From the bottom: KS', AC, KS, AD, AC', AH, KD', AS (primes are deck 1).
    const int order[] = {103, 0, 51, 13, 52, 26, 77, 39};
    for (int i : order) pile.Push(deck.CardAt(i));
    // Take removes what it finds, so the rows depend on their order. Rank 14 and suit 0 match any
    // card. Without ignoreDecks the whole pile is searched for deck 0 before deck 1: near the end
    // the Ace of hearts, 26, is taken ahead of deck 1's Ace of clubs, 52, which lies lower. A rank
    // of 14 does not follow that order, since it takes the bottom card, 103, first.
    struct Case {
        int rank, suit;
        bool ignoreDecks;
        int expectedSerial; // -1: none
    } cases[] = {
        {14, 0, false, 103}, // the bottom card
        {13, 3, false, 51},  // deck 0 first
        {13, 3, false, -1},  // deck 1's was taken by the first case
        {1, 6, true, 0},     // any deck, lowest first
        {1, 1, false, 13},   // red ace: the diamond lies below the heart
        {1, 2, false, 39},   // black ace of deck 0 before the club of deck 1
        {14, 5, false, 77},  // any rank of diamonds: deck 1's king
        {1, 7, false, -1},   // suit "none" matches nothing
        {0, 0, false, -1},   {15, 0, false, -1}, {1, 0, false, 26},
        {1, 0, false, 52},   {14, 0, false, -1}, // empty
    };
    for (const auto& c : cases) {
        const vlmCard* card = pile.Take(c.rank, c.suit, c.ignoreDecks);
        // Take returns null when nothing matches, so the pointer is tested before the serial is
        // read, and -1 stands for none.
        EXPECT_EQ(card ? card->serial : -1, c.expectedSerial) << c.rank << " " << c.suit;
    }
}

TEST_F(vlmPileTest, TakeFindsNoCardOfAFifthDeckUnlessDecksAreIgnored) {
    vlmDeck five;
    ASSERT_TRUE(five.CreateStandard(5, 0));
    vlmStock pile;
    pile.Push(five.CardAt(4 * 52)); // ace of clubs of deck 4
    // This search must leave the card in place, since the next line expects to take the same one.
    EXPECT_EQ(pile.Take(1, 0, false), nullptr);
    EXPECT_EQ(pile.Take(1, 0, true), five.CardAt(4 * 52));
}

TEST_F(vlmPileTest, GetLocation) {
    vlmStore tableau(4);
    // Filled with 9s so that a field left unwritten would show. An empty pile returns false but
    // still gives its type, index and a card index of 0.
    vlmCardLocation location{9, 9, 9};
    int serial = -1;
    EXPECT_FALSE(tableau.GetLocation(location, serial));
    EXPECT_EQ(location.pileType, 3);
    EXPECT_EQ(location.pileIndex, 4);
    EXPECT_EQ(location.cardIndex, 0);

    tableau.Push(deck.CardAt(8));
    tableau.Push(deck.CardAt(30));
    EXPECT_TRUE(tableau.GetLocation(location, serial));
    EXPECT_EQ(location.cardIndex, 1);
    EXPECT_EQ(serial, 30);

    vlmSymbol symbol(2);
    symbol.Push(deck.CardAt(3));
    serial = -1;
    // A symbol pile returns false even when it holds a card, and serial keeps the -1 set just
    // before.
    EXPECT_FALSE(symbol.GetLocation(location, serial));
    EXPECT_EQ(location.pileType, 6);
    EXPECT_EQ(location.pileIndex, 2);
    EXPECT_EQ(location.cardIndex, 0);
    EXPECT_EQ(serial, -1);

    vlmPile work;
    work.Push(deck.CardAt(3));
    EXPECT_TRUE(work.GetLocation(location, serial));
    EXPECT_EQ(location.pileType, 0);
}

TEST_F(vlmPileTest, RedealBookkeeping) {
    vlmStock stock;
    stock.SetRedealLimit(2);
    EXPECT_EQ(stock.emptySymbol, 1);
    EXPECT_TRUE(stock.anchorActive);
    // Returns 2 although one redeal is left afterwards, so use RedealsLeft for the remaining
    // number.
    EXPECT_EQ(stock.CountRedeal(), 2);
    EXPECT_EQ(stock.RedealsLeft(), 1);
    EXPECT_TRUE(stock.CanRedeal());
    // The second of two redeals. With none left, the empty symbol falls back to 0 and the anchor
    // is no longer active.
    stock.CountRedeal();
    EXPECT_FALSE(stock.CanRedeal());
    EXPECT_EQ(stock.emptySymbol, 0);
    EXPECT_FALSE(stock.anchorActive);
    stock.ResetRedeals();
    EXPECT_EQ(stock.redealsUsed, 0);
    EXPECT_EQ(stock.emptySymbol, 1);

    stock.SetRedealLimit(0);
    EXPECT_EQ(stock.emptySymbol, 0);
    EXPECT_FALSE(stock.CanRedeal());

    // -1 means no limit: counting returns -1 and redealsUsed does not rise, so the redeals never
    // run out.
    stock.SetRedealLimit(-1);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(stock.CountRedeal(), -1);
    EXPECT_EQ(stock.RedealsLeft(), -1);
    EXPECT_TRUE(stock.CanRedeal());
    EXPECT_EQ(stock.redealsUsed, 0);

    // "none" is never touched by the bookkeeping.
    vlmSymbol symbol;
    symbol.emptySymbol = 16;
    // Set beforehand so that a reset by SetRedealLimit would be noticed.
    symbol.redealsUsed = 1;
    symbol.SetRedealLimit(1);
    EXPECT_EQ(symbol.redealsUsed, 1);
    EXPECT_EQ(symbol.emptySymbol, 16);
    symbol.ResetRedeals();
    symbol.CountRedeal();
    EXPECT_EQ(symbol.emptySymbol, 16);
    EXPECT_FALSE(symbol.CanRedeal());
}

// What equality looks at depends on the pile type. Type 0 ignores both indexes and type 6 ignores
// the card index, while types 7 and -1 are unequal even to an identical location. SamePile leaves
// out the card index, so {3,4,2} and {3,4,3} share a pile without being equal.
TEST(vlmCardLocation, EqualityRules) {
    struct Case {
        vlmCardLocation a, b;
        bool equal, samePile;
    } cases[] = {
        {{0, 1, 2}, {0, 5, 7}, true, true},    {{3, 4, 2}, {3, 4, 2}, true, true},
        {{3, 4, 2}, {3, 4, 3}, false, true},   {{3, 4, 2}, {3, 5, 2}, false, false},
        {{3, 4, 2}, {4, 4, 2}, false, false},  {{6, 1, 0}, {6, 1, 5}, true, true},
        {{6, 1, 0}, {6, 2, 0}, false, false},  {{7, 1, 0}, {7, 1, 0}, false, true},
        {{-1, 0, 0}, {-1, 0, 0}, false, true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.a == c.b, c.equal)
            << c.a.pileType << " " << c.a.pileIndex << " " << c.a.cardIndex;
        EXPECT_EQ(c.a.SamePile(c.b), c.samePile) << c.a.pileType;
    }
}

TEST(vlmPileTypeSet, Membership) {
    // An entry reads allowed, high, low. A high of 0 covers the whole type, -1 covers only the
    // pile at low, and any other high covers low to high inclusive. With allowed 0 the range is
    // left out instead, so {0,4,2} takes in pile 1 and {1,4,2} takes in piles 2 to 4.
    struct Case {
        vlmPileTypeSetEntry entry;
        int index;
        bool member;
    } cases[] = {
        {{1, 0, 0}, 7, true},           {{0, 0, 0}, 7, false},  {{1, -1, 3}, 3, true},
        {{1, -1, 3}, 4, false},         {{0, -1, 0}, 0, false}, // every pile but the first
        {{0, -1, 0}, 1, true},          {{1, 4, 2}, 2, true},   {{1, 4, 2}, 4, true},
        {{1, 4, 2}, 5, false},          {{0, 4, 2}, 1, true},   {{1, 2147483647, 3}, 100, true},
        {{0, 2147483647, 0}, 0, false},
    };
    for (const auto& c : cases) {
        vlmPileTypeSet set;
        *set.Entry(vlmPileType::tableau) = c.entry;
        EXPECT_EQ(set.Contains(vlmPileType::tableau, c.index), c.member)
            << c.entry.allowed << " " << c.entry.highIndex << " " << c.entry.lowIndex << " @"
            << c.index;
        // Only the tableau entry was changed, so the reserve has to stay fully allowed as in a new
        // set.
        EXPECT_TRUE(set.Contains(vlmPileType::reserve, c.index));
    }
    const vlmPileTypeSet fresh;
    EXPECT_FALSE(fresh.Contains(vlmPileType::symbol, 0)) << "symbols are in no set";
    EXPECT_FALSE(fresh.Contains(vlmPileType::none, 0));
    EXPECT_FALSE(fresh.Contains(42, 0));
    // Symbols have no entry, so the result has to be checked for null before writing through it
    // when the type may be 6.
    EXPECT_EQ(fresh.Entry(6), nullptr);
}

} // namespace
