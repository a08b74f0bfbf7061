#pragma once
// The two deck shuffles and the pile shuffle of redeal actions. Emptying the
// piles after a shuffle is the game's part.

#include "engine/vlmDeckType.h"

#include <cstdint>

class vlmDeck;
class vlmGroup;
class vlmRandom;

struct vlmShuffleSettings {
    vlmDeckType deckType{};
    bool freecellShuffle = false; // CARDS shuffle="freecell"
    bool swap = true;             // DEAL swap: reverse the deck afterwards
};

// Rebuilds the deck, remaps suits, seeds `random` with the game number and
// makes ten passes of exchanges (none for 2147483647); then the optional swap.
void vlmGeneralShuffle(vlmDeck& deck, vlmRandom& random, std::int32_t gameNumber,
                       const vlmDeckType& deckType, bool swap);

// The classic numbering for games 1..10000000 of one 52-card deck. Declines
// (false) above that, for a deck of fewer than 52 cards, or without a deck,
// leaving the C-style generator seeded with the number.
bool vlmFreecellShuffle(vlmDeck& deck, std::int32_t gameNumber, const vlmDeckType& deckType);

// The game's shuffle: the freecell one when selected and it accepts the
// number, else the general one.
void vlmShuffleDeck(vlmDeck& deck, vlmRandom& random, std::int32_t gameNumber,
                    const vlmShuffleSettings& settings);

// Shuffles the card pointers of one pile in place (redeal actions).
void vlmShufflePile(vlmGroup& pile, vlmRandom& random);
