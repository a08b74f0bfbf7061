/*
 * Runs the deck shuffles and compares the cards by position with fixed deals or with a second deck
 * dealt another way. A shuffle takes a game number and rearranges a vlmDeck in place; the general
 * one also needs a vlmRandom, the Freecell one does not. The tie-break and the C generator state
 * are static in vlmRandom, so they outlive any one object and carry over between tests. Where an
 * expected order depends on the tie-break, it has to be set or restored just before the shuffle.
 */
#include "engine/vlmShuffle.h"

#include "CardNames.h"
#include "engine/vlmGroup.h"
#include "engine/vlmRandom.h"

#include <gtest/gtest.h>

namespace {

using Names = std::vector<std::string>;

TEST(vlmShuffle, GeneralShuffleOfGameOne) {
    vlmDeck deck;
    ASSERT_TRUE(deck.CreateStandard(1, 0));
    vlmRandom random;
    vlmRandom::SetTieBreak(0);
    vlmGeneralShuffle(deck, random, 1, {}, true);
    EXPECT_EQ(DeckNames(deck, 0, 8), (Names{"QS", "KC", "4C", "JS", "5C", "JD", "7D", "2D"}));
    // The slot table and the order table must still name the same record, so code that holds card
    // pointers over a shuffle sees new faces on old records.
    for (int i = 0; i < 52; ++i) {
        EXPECT_EQ(deck.CardAt(i)->serial, i) << "exchanges move faces, not records";
        EXPECT_EQ(deck.OrderAt(i), deck.CardAt(i));
    }
}

TEST(vlmShuffle, GeneralShuffleIsAPermutationThatCarriesDeckIndexes) {
    vlmDeck deck;
    ASSERT_TRUE(deck.CreateStandard(2, 0));
    vlmRandom random;
    vlmGeneralShuffle(deck, random, 617, {}, false);
    // Two decks give each face twice, once per deck index. If an exchange moved the face but left
    // the index behind, some pair would count 0 or 2 instead of 1.
    int perFaceAndDeck[52][2] = {};
    bool moved = false;
    for (int i = 0; i < 104; ++i) {
        const vlmCard& card = *deck.CardAt(i);
        ++perFaceAndDeck[card.face][card.deckIndex];
        // A shuffle that did nothing would pass the counts, so one card away from creation order
        // is required as well.
        moved = moved || card.face != i % 52;
    }
    for (const auto& counts : perFaceAndDeck) {
        EXPECT_EQ(counts[0], 1);
        EXPECT_EQ(counts[1], 1);
    }
    EXPECT_TRUE(moved);
}

TEST(vlmShuffle, LastGameNumberKeepsCreationOrder) {
    vlmDeck deck;
    ASSERT_TRUE(deck.CreateStandard(1, 0));
    vlmRandom random;
    vlmGeneralShuffle(deck, random, 2147483647, {}, true);
    EXPECT_EQ(CardName(*deck.CardAt(0)), "KS");
    EXPECT_EQ(CardName(*deck.CardAt(51)), "AC");
    // The deck is still in its swapped order here, with KS first. Getting face i at position i
    // shows that the shuffle starts again from creation order.
    vlmGeneralShuffle(deck, random, 2147483647, {}, false);
    for (int i = 0; i < 52; ++i) ASSERT_EQ(deck.CardAt(i)->face, i);
}

TEST(vlmShuffle, SameNumberSameDealWhateverCameBefore) {
    // The deck is rebuilt first, so an earlier deal leaves no trace.
    vlmDeck a, b;
    ASSERT_TRUE(a.CreateStandard(1, 0));
    ASSERT_TRUE(b.CreateStandard(1, 0));
    vlmRandom random;
    vlmGeneralShuffle(a, random, 99, {}, true);
    // Taken between the two deals of a, then restored for b, so that both runs of 1234 start from
    // the same static state and differ only in the deal of 99 before.
    const auto tieBreak = vlmRandom::TieBreak();
    vlmGeneralShuffle(a, random, 1234, {}, true);
    vlmRandom::SetTieBreak(tieBreak);
    vlmGeneralShuffle(b, random, 1234, {}, true);
    EXPECT_EQ(DeckNames(a, 0, 52), DeckNames(b, 0, 52));
}

TEST(vlmShuffle, FreecellNumbering) {
    vlmDeck deck;
    ASSERT_TRUE(deck.CreateStandard(1, 0));
    ASSERT_TRUE(vlmFreecellShuffle(deck, 1, {}));
    EXPECT_EQ(DeckNames(deck, 0, 16), (Names{"JD", "2D", "9H", "JC", "5D", "7H", "7C", "5H", "KD",
                                             "KC", "9S", "5S", "AD", "QC", "KH", "3H"}));
    // Dealt on the deck that deal 1 has already rearranged, so it also checks that the result does
    // not build on the previous order.
    ASSERT_TRUE(vlmFreecellShuffle(deck, 11982, {}));
    EXPECT_EQ(DeckNames(deck, 0, 4), (Names{"AH", "AS", "4H", "AC"}));
}

TEST(vlmShuffle, FreecellDeclinesAboveTenMillion) {
    vlmDeck deck;
    ASSERT_TRUE(deck.CreateStandard(1, 0));
    // Ten million itself is still dealt; the first number refused is one above it.
    EXPECT_TRUE(vlmFreecellShuffle(deck, 10000000, {}));
    EXPECT_FALSE(vlmFreecellShuffle(deck, 10000001, {}));
    EXPECT_EQ(vlmRandom::CState(), 10000001u) << "declining leaves the generator seeded";

    // The game's shuffle then falls back to the general one.
    vlmDeck general;
    ASSERT_TRUE(general.CreateStandard(1, 0));
    vlmRandom random;
    vlmRandom::SetTieBreak(0);
    vlmGeneralShuffle(general, random, 10000001, {}, false);
    // The general shuffle above may have moved the shared tie-break, so it goes back to 0 for a
    // like comparison.
    vlmRandom::SetTieBreak(0);
    vlmShuffleDeck(deck, random, 10000001, {.freecellShuffle = true, .swap = false});
    EXPECT_EQ(DeckNames(deck, 0, 52), DeckNames(general, 0, 52));
}

TEST(vlmShuffle, FreecellWithTwoSuitsKeepsColours) {
    vlmDeck plain, folded;
    ASSERT_TRUE(plain.CreateStandard(1, 0));
    ASSERT_TRUE(folded.CreateStandard(1, 0));
    ASSERT_TRUE(vlmFreecellShuffle(plain, 5, {}));
    ASSERT_TRUE(vlmFreecellShuffle(folded, 5, {.twosuits = true}));
    // Both decks hold deal 5, so position i is the same card apart from the folding, which may
    // change the suit but not the rank or colour.
    for (int i = 0; i < 52; ++i) {
        EXPECT_EQ(folded.CardAt(i)->Rank(), plain.CardAt(i)->Rank());
        EXPECT_EQ(folded.CardAt(i)->Colour(), plain.CardAt(i)->Colour());
        EXPECT_GE(folded.CardAt(i)->Suit(), 3);
    }
}

TEST(vlmShuffle, FreecellCannotRunOnAShortDeck) {
    vlmDeck deck;
    ASSERT_TRUE(deck.CreateChinese(1, 0));
    EXPECT_FALSE(vlmFreecellShuffle(deck, 1, {.chinese = true}));
    vlmDeck none;
    EXPECT_FALSE(vlmFreecellShuffle(none, 1, {}));
    vlmRandom random;
    vlmGeneralShuffle(none, random, 1, {}, true); // no deck: nothing happens
}

TEST(vlmShuffle, PileShuffleDrawsFromTheTop) {
    vlmDeck deck;
    ASSERT_TRUE(deck.CreateStandard(1, 0));
    vlmGroup pile(10);
    for (int i = 0; i < 5; ++i) pile.Push(deck.CardAt(i)); // AC..5C
    vlmRandom random;
    // A pile shuffle gets no game number, so the caller must seed the generator to make the order
    // repeatable.
    random.Seed(1);
    vlmShufflePile(pile, random);
    Names names;
    for (int i = 0; i < pile.Count(); ++i) names.push_back(CardName(*pile.At(i)));
    EXPECT_EQ(names, (Names{"4C", "5C", "AC", "3C", "2C"}));

    vlmGroup empty(3);
    vlmShufflePile(empty, random);
    EXPECT_EQ(empty.Count(), 0);
}

} // namespace
