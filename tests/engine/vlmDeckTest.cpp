/*
 * Checks single cards, whole decks and the deck types that fill them. A card is a face number,
 * from which rank, suit and colour are read, so the card tests set a face and read the answers.
 * The deck tests then create decks and compare positions, serials and faces with the creation
 * order. The deck type tests let a type fill a deck and count what it put there. Each test builds
 * its own decks, so no state passes between them.
 */
#include "CardNames.h"
#include "engine/vlmDeckType.h"

#include <gtest/gtest.h>
#include <limits>
#include <set>

namespace {

// Writes the face directly, past the range checks of the setters, so that jokers, 54 and -1 can be
// tested as well.
vlmCard WithFace(int face) {
    vlmCard card;
    card.face = face;
    return card;
}

// A face from 0 to 51 is 13 * (suit - 1) + rank - 1. Face 36 is 13 * 2 + 10, so suit 3 and rank
// 11. Outside that range rank, suit and colour must all read 0.
TEST(vlmCard, QueriesFollowTheFaceId) {
    struct Case {
        int face;
        int rank, suit, colour;
        bool faceCard;
    } cases[] = {
        {0, 1, 1, 1, false},  // ace of clubs
        {13, 1, 2, 2, false}, // ace of diamonds
        {39, 1, 4, 1, false}, // ace of spades
        {36, 11, 3, 2, true}, // jack of hearts
        {51, 13, 4, 1, true}, // king of spades
        {52, 0, 0, 0, false}, // jokers and no face have nothing
        {53, 0, 0, 0, false}, {54, 0, 0, 0, false}, {-1, 0, 0, 0, false},
    };
    for (const auto& c : cases) {
        const vlmCard card = WithFace(c.face);
        EXPECT_EQ(card.Rank(), c.rank) << c.face;
        EXPECT_EQ(card.Suit(), c.suit) << c.face;
        EXPECT_EQ(card.Colour(), c.colour) << c.face;
        EXPECT_EQ(card.IsFaceCard(), c.faceCard) << c.face;
    }
    EXPECT_TRUE(WithFace(39).IsAce());
    EXPECT_TRUE(WithFace(9).IsTen());
    EXPECT_TRUE(WithFace(51).IsKing());
    EXPECT_FALSE(WithFace(52).IsAce());
    // A new card starts as 54, the number for no face, and not as 0, which would be the ace of
    // clubs.
    EXPECT_EQ(vlmCard{}.face, 54);
}

// A setter given a bad value leaves the face alone instead of clamping it. Good values replace one
// part only: face 13 with rank 13 becomes 13 + 12 = 25, and face 4 with suit 4 becomes 39 + 4 =
// 43. Jokers and cards without a face have no rank or suit to replace, so only SetFace and
// SetJoker change what kind of card it is.
TEST(vlmCard, SettersIgnoreValuesOutOfRange) {
    struct Case {
        const char* what;
        int face;
        // A plain function pointer, which works because none of the lambdas in the table captures
        // anything.
        void (*set)(vlmCard&);
        int expected;
    } cases[] = {
        {"rank kept suit", 13, [](vlmCard& c) { c.SetRank(13); }, 25},
        {"rank 0", 13, [](vlmCard& c) { c.SetRank(0); }, 13},
        {"rank 14", 13, [](vlmCard& c) { c.SetRank(14); }, 13},
        {"rank of joker", 52, [](vlmCard& c) { c.SetRank(5); }, 52},
        {"rank of no face", 54, [](vlmCard& c) { c.SetRank(5); }, 54},
        {"suit kept rank", 4, [](vlmCard& c) { c.SetSuit(4); }, 43},
        {"suit of joker", 53, [](vlmCard& c) { c.SetSuit(2); }, 53},
        {"suit 5", 4, [](vlmCard& c) { c.SetSuit(5); }, 4},
        {"face", 54, [](vlmCard& c) { c.SetFace(12, 3); }, 37},
        {"face suit 0", 7, [](vlmCard& c) { c.SetFace(12, 0); }, 7},
        {"face rank 0", 7, [](vlmCard& c) { c.SetFace(0, 2); }, 7},
        {"first joker", 7, [](vlmCard& c) { c.SetJoker(true); }, 52},
        {"second joker", 7, [](vlmCard& c) { c.SetJoker(false); }, 53},
    };
    for (const auto& c : cases) {
        vlmCard card = WithFace(c.face);
        c.set(card);
        EXPECT_EQ(card.face, c.expected) << c.what;
    }
}

TEST(vlmCard, PositionIsNeverNegative) {
    vlmCard card;
    card.SetPosition(2.5, 1.0, 3, -4);
    // One bad coordinate refuses the whole call. The offsets 9, 9 are valid here, yet dy must
    // still be -4 afterwards. NaN needs its own case because a test such as x < 0 is false for it.
    card.SetPosition(-0.1, 5.0, 9, 9);
    card.SetPosition(1.0, std::numeric_limits<double>::quiet_NaN(), 9, 9);
    EXPECT_EQ(card.x, 2.5);
    EXPECT_EQ(card.y, 1.0);
    EXPECT_EQ(card.dy, -4);

    vlmCard other;
    other.SetPosition(3.4, 0.1, 0, 0);
    // Places match with some slack: 2.5 against 3.4 and 1.0 against 0.1 both differ by 0.9 and
    // count as the same. At 3.5 the difference reaches 1.0 and they no longer do.
    EXPECT_TRUE(card.SamePlace(other));
    other.SetPosition(3.5, 0.1, 0, 0);
    EXPECT_FALSE(card.SamePlace(other));
}

TEST(vlmDeck, CreationOrderAndDeckIndexes) {
    vlmDeck deck;
    // Two decks of 52 and three jokers in all, not three per deck, give 107 cards.
    ASSERT_TRUE(deck.CreateStandard(2, 3));
    ASSERT_EQ(deck.Count(), 107);
    EXPECT_EQ(DeckNames(deck, 0, 3), (std::vector<std::string>{"AC", "2C", "3C"}));
    EXPECT_EQ(DeckNames(deck, 12, 2), (std::vector<std::string>{"KC", "AD"}));
    EXPECT_EQ(CardName(*deck.CardAt(51)), "KS");
    EXPECT_EQ(CardName(*deck.CardAt(52)), "AC");
    for (int i = 0; i < 104; ++i) {
        ASSERT_EQ(deck.CardAt(i)->deckIndex, i / 52) << i;
        ASSERT_EQ(deck.CardAt(i)->serial, i);
        // Before any shuffle the order of play is the same as the creation order.
        ASSERT_EQ(deck.OrderAt(i), deck.CardAt(i));
    }
    // Jokers follow the suited cards and alternate between faces 52 and 53. The third one starts
    // again at 52, and its deck index is 0 although it comes after the second deck.
    EXPECT_EQ(deck.CardAt(104)->face, 52);
    EXPECT_EQ(deck.CardAt(105)->face, 53);
    EXPECT_EQ(deck.CardAt(106)->face, 52);
    EXPECT_EQ(deck.CardAt(106)->deckIndex, 0);
    EXPECT_EQ(deck.CardAt(107), nullptr);
    EXPECT_EQ(deck.CardAt(-1), nullptr);
}

// Without clubs a deck has 39 cards, so the deck index is i / 39 and not i / 52. The suits also
// come in another order than in a standard deck: hearts, spades, diamonds.
TEST(vlmDeck, ChineseDeckHasNoClubs) {
    vlmDeck deck;
    ASSERT_TRUE(deck.CreateChinese(2, 0));
    ASSERT_EQ(deck.Count(), 78);
    EXPECT_TRUE(deck.IsChinese());
    EXPECT_EQ(DeckNames(deck, 0, 1), (std::vector<std::string>{"AH"}));
    EXPECT_EQ(DeckNames(deck, 13, 1), (std::vector<std::string>{"AS"}));
    EXPECT_EQ(DeckNames(deck, 26, 1), (std::vector<std::string>{"AD"}));
    for (int i = 0; i < deck.Count(); ++i) {
        // Faces 0 to 12 are the clubs, so 13 is the lowest face allowed.
        EXPECT_GE(deck.CardAt(i)->face, 13) << i;
        EXPECT_EQ(deck.CardAt(i)->deckIndex, i / 39) << i;
    }
}

TEST(vlmDeck, RefusesBadSizesWithoutChange) {
    vlmDeck deck;
    ASSERT_TRUE(deck.CreateStandard(1, 0));
    EXPECT_FALSE(deck.CreateStandard(0, 0));
    EXPECT_FALSE(deck.CreateStandard(1, -1));
    EXPECT_FALSE(deck.CreateChinese(-3, 0));
    // A definition asking for an absurd number of decks must not allocate it
    // (nor overflow the card count).
    EXPECT_FALSE(deck.CreateStandard(2147483647, 0));
    EXPECT_FALSE(deck.CreateStandard(1, 2147483647));
    // The deck created first must survive each refused call, so the sizes have to be checked
    // before the old cards are dropped.
    EXPECT_EQ(deck.Count(), 52);
    EXPECT_EQ(deck.Decks(), 1);

    // A deck that was never created must accept these calls and go on answering null.
    vlmDeck empty;
    empty.Rebuild();
    empty.Reset();
    EXPECT_EQ(empty.CardAt(0), nullptr);
    EXPECT_EQ(empty.CacheOf(nullptr), nullptr);
}

class FakeImage : public vlmCardImage {};

// Reset restores serials, cache slots and the shown flag but keeps faces. Rebuild also restores
// the face and deck index from the card's position: position 5 is the 6C again. Both tell the
// listener.
TEST(vlmDeck, RebuildAndResetRestoreIdentity) {
    vlmDeck deck;
    ASSERT_TRUE(deck.CreateStandard(1, 0));
    int listenerCalls = 0;
    deck.SetResetListener([&] { ++listenerCalls; });
    vlmCard* card = deck.CardAt(5);
    card->face = 40;
    card->deckIndex = 3;
    card->shown = true;
    card->faceDown = true;
    card->serial = 17;
    // The card now borrows slot 17, so the image below lands in the slot that belongs to card 17.
    // Reset must empty that slot too.
    card->cacheSlot = 17;
    deck.CacheOf(card)->image = std::make_unique<FakeImage>();

    deck.Reset();
    EXPECT_EQ(listenerCalls, 1);
    EXPECT_EQ(card->face, 40) << "reset keeps the face";
    EXPECT_EQ(card->serial, 5);
    EXPECT_FALSE(card->shown);
    EXPECT_TRUE(deck.CacheOf(deck.CardAt(17))->IsEmpty());

    deck.Rebuild();
    EXPECT_EQ(listenerCalls, 2);
    EXPECT_EQ(CardName(*card), "6C");
    EXPECT_EQ(card->deckIndex, 0);
    EXPECT_TRUE(card->faceDown) << "rebuild leaves the deal's flags alone";

    // Slot 99 lies past the 52 slots of this deck, and the lookup has to answer null instead of
    // reading beyond them.
    card->cacheSlot = 99;
    EXPECT_EQ(deck.CacheOf(card), nullptr);
}

// perDeck counts the cards created and inPlay those whose rank takes part. Piquet creates 52 but
// plays 8 ranks of 4 suits, 32 cards.
struct DeckTypeCase {
    const char* name;
    vlmDeckType type;
    int perDeck;
    int inPlay;
    std::set<int> ranksInPlay;
};

std::vector<DeckTypeCase> DeckTypeCases() {
    const std::set<int> all = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13};
    return {
        {"standard", {}, 52, 52, all},
        {"onesuit", {.onesuit = true}, 52, 52, all},
        {"twosuits", {.twosuits = true}, 52, 52, all},
        {"chinese", {.chinese = true}, 39, 39, all},
        {"piquet", {.piquet = true}, 52, 32, {1, 7, 8, 9, 10, 11, 12, 13}},
        {"euchre", {.euchre = true}, 52, 24, {1, 9, 10, 11, 12, 13}},
        {"nokings", {.nokings = true}, 52, 48, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}},
        {"nokingsqueens",
         {.nokings = true, .noqueens = true},
         52,
         44,
         {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}},
        {"amazons", {.amazons = true}, 52, 28, {1, 7, 8, 9, 10, 11, 12}},
    };
}

// Short decks are still created in full, and IsInPlay tells which ranks belong to the game. The
// count per deck, the cards found in the deck and the set of ranks have to agree.
TEST(vlmDeckType, CardsInPlayOfEveryType) {
    for (const auto& c : DeckTypeCases()) {
        vlmDeck deck;
        ASSERT_TRUE(c.type.CreateDeck(deck, 2, false)) << c.name;
        EXPECT_EQ(deck.Count(), 2 * c.perDeck) << c.name;
        EXPECT_EQ(c.type.CardsInPlayPerDeck(), c.inPlay) << c.name;
        int inPlay = 0;
        for (int i = 0; i < deck.Count(); ++i)
            if (c.type.IsInPlay(deck.CardAt(i)->Rank())) ++inPlay;
        EXPECT_EQ(inPlay, 2 * c.inPlay) << c.name;
        std::set<int> ranks;
        for (int r = 1; r <= 13; ++r)
            if (c.type.IsInPlay(r)) ranks.insert(r);
        EXPECT_EQ(ranks, c.ranksInPlay) << c.name;
    }
}

TEST(vlmDeckType, SuitRemapping) {
    auto suitsOf = [](const vlmDeck& deck) {
        std::multiset<int> suits;
        for (int i = 0; i < deck.Count(); ++i) suits.insert(deck.CardAt(i)->Suit());
        return suits;
    };
    vlmDeck deck;
    vlmDeckType onesuit{.onesuit = true};
    ASSERT_TRUE(onesuit.CreateDeck(deck, 1, false));
    EXPECT_EQ(suitsOf(deck).count(4), 52u);
    // Only the suit is replaced: card 14 was the 2D and is still a Two.
    EXPECT_EQ(deck.CardAt(14)->Rank(), 2);

    // Clubs and diamonds fold onto spades and hearts. The freecell variant
    // keeps every card's colour; the other one swaps it.
    vlmDeckType twosuits{.twosuits = true};
    for (bool freecell : {true, false}) {
        ASSERT_TRUE(twosuits.CreateDeck(deck, 1, freecell));
        EXPECT_EQ(suitsOf(deck).count(3), 26u);
        EXPECT_EQ(suitsOf(deck).count(4), 26u);
        vlmDeck plain;
        plain.CreateStandard(1, 0);
        for (int i = 0; i < 52; ++i) {
            const bool sameColour = deck.CardAt(i)->Colour() == plain.CardAt(i)->Colour();
            // Hearts and spades keep their colour either way. Clubs and diamonds keep it only in
            // the freecell variant, so with false a club must turn red and a diamond black.
            EXPECT_EQ(sameColour, freecell || plain.CardAt(i)->Suit() >= 3) << i;
            EXPECT_EQ(deck.CardAt(i)->Rank(), plain.CardAt(i)->Rank());
        }
    }
}

// These are vectors, so the order counts, which the sets used above cannot show. Kings leave
// first, then queens, and amazons drops the King before the low ranks 2 to 6.
TEST(vlmDeckType, RemovalOrder) {
    EXPECT_EQ((vlmDeckType{.euchre = true}.RanksOutOfPlay()),
              (std::vector<int>{2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ((vlmDeckType{.nokings = true, .noqueens = true}.RanksOutOfPlay()),
              (std::vector<int>{13, 12}));
    EXPECT_EQ((vlmDeckType{.amazons = true}.RanksOutOfPlay()),
              (std::vector<int>{13, 2, 3, 4, 5, 6}));
}

} // namespace
