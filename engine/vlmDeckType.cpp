/*
 * Turns the composition flags into card counts, the list of removed ranks and a finished deck.
 * IsInPlay and CardsInPlayPerDeck both derive from RanksOutOfPlay, so the ranks of a reduced type
 * are stated in that one place. CreateDeck builds the card records first and folds their suits
 * afterwards.
 */
#include "engine/vlmDeckType.h"

std::int32_t vlmDeckType::CardsPerDeck() const {
    return chinese ? vlmDeck::kChineseCardsPerDeck : vlmFace::kCardsPerDeck;
}

std::vector<std::int32_t> vlmDeckType::RanksOutOfPlay() const {
    std::vector<std::int32_t> ranks;
    if (piquet || euchre)
        for (std::int32_t r = vlmRank::two; r <= vlmRank::six; ++r) ranks.push_back(r);
    // Euchre goes on from the ranks it shares with piquet and drops two to eight, leaving ace and
    // nine to king.
    if (euchre) {
        ranks.push_back(vlmRank::seven);
        ranks.push_back(vlmRank::eight);
    }
    if (nokings || amazons) ranks.push_back(vlmRank::king);
    if (noqueens) ranks.push_back(vlmRank::queen);
    if (amazons)
        for (std::int32_t r = vlmRank::two; r <= vlmRank::six; ++r) ranks.push_back(r);
    return ranks;
}

bool vlmDeckType::IsInPlay(std::int32_t rank) const {
    for (std::int32_t out : RanksOutOfPlay())
        if (out == rank) return false;
    return true;
}

// Asks rank by rank, so a rank listed twice is still dropped once. Piquet keeps 8 ranks in 52 / 13
// = 4 suits: 32 cards.
std::int32_t vlmDeckType::CardsInPlayPerDeck() const {
    const std::int32_t suits = CardsPerDeck() / vlmFace::kRanksPerSuit;
    std::int32_t ranks = 0;
    for (std::int32_t r = vlmRank::ace; r <= vlmRank::king; ++r)
        if (IsInPlay(r)) ++ranks;
    return ranks * suits;
}

void vlmDeckType::RemapSuits(vlmDeck& deck, bool freecellShuffle) const {
    if (!onesuit && !twosuits) return;
    for (std::int32_t i = 0; i < deck.Count(); ++i) {
        vlmCard* card = deck.CardAt(i);
        const std::int32_t suit = card->Suit();
        // One suit wins when both flags are set.
        if (onesuit) {
            card->SetSuit(vlmSuit::spades);
        } else if (freecellShuffle) {
            // Keeps colours: clubs become spades, diamonds become hearts.
            if (suit == vlmSuit::clubs)
                card->SetSuit(vlmSuit::spades);
            else if (suit == vlmSuit::diamonds)
                card->SetSuit(vlmSuit::hearts);
        } else {
            if (suit == vlmSuit::diamonds)
                card->SetSuit(vlmSuit::spades);
            else if (suit == vlmSuit::clubs)
                card->SetSuit(vlmSuit::hearts);
        }
    }
}

bool vlmDeckType::CreateDeck(vlmDeck& deck, std::int32_t decks, bool freecellShuffle) const {
    const bool made = chinese ? deck.CreateChinese(decks, 0) : deck.CreateStandard(decks, 0);
    // A failed build returns before any suit is touched.
    if (!made) return false;
    RemapSuits(deck, freecellShuffle);
    return true;
}
