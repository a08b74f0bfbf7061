#pragma once
// The deck composition selected by a game's CARDS type, as the flags the
// definition reader sets ("nokingsqueens" sets both nokings and noqueens),
// and what each composition does to the deck.

#include "engine/vlmDeck.h"

#include <cstdint>
#include <vector>

struct vlmDeckType {
    bool onesuit = false;
    bool twosuits = false;
    bool chinese = false;
    bool piquet = false;
    bool euchre = false;
    bool nokings = false;
    bool noqueens = false;
    bool amazons = false;

    bool operator==(const vlmDeckType&) const = default;

    // Records built per physical deck: 39 for the three-suit deck, else 52.
    std::int32_t CardsPerDeck() const;
    // Cards left once the reduced types have taken ranks out of play.
    std::int32_t CardsInPlayPerDeck() const;
    // Ranks the deal takes out of play, in the order it removes them.
    std::vector<std::int32_t> RanksOutOfPlay() const;
    bool IsInPlay(std::int32_t rank) const;

    // Rewrites suits for "onesuit" and "twosuits". The freecell shuffle keeps
    // each card's colour when folding to two suits; the general one swaps it.
    void RemapSuits(vlmDeck& deck, bool freecellShuffle) const;

    // Builds `deck` for `decks` physical decks without jokers and remaps its
    // suits. False when the deck could not be created.
    bool CreateDeck(vlmDeck& deck, std::int32_t decks, bool freecellShuffle) const;
};
