#include "engine/vlmShuffle.h"

#include "engine/vlmDeck.h"
#include "engine/vlmGameNumber.h"
#include "engine/vlmGroup.h"
#include "engine/vlmRandom.h"

#include <cmath>
#include <utility>

namespace {

constexpr int kGeneralPasses = 10;

void ExchangeFaces(vlmCard& a, vlmCard& b) {
    std::swap(a.face, b.face);
    std::swap(a.deckIndex, b.deckIndex);
}

} // namespace

void vlmGeneralShuffle(vlmDeck& deck, vlmRandom& random, std::int32_t gameNumber,
                       const vlmDeckType& deckType, bool swap) {
    if (deck.IsEmpty()) return;
    deck.Rebuild();
    deckType.RemapSuits(deck, false);
    random.Seed(gameNumber);
    random.NextReal();

    const std::int32_t n = deck.Count();
    // 2147483647 is a fixed point of the generator (every draw would be 1.0),
    // so that game keeps the creation order.
    if (gameNumber != vlmGameNumber::kLast) {
        for (int pass = 0; pass < kGeneralPasses; ++pass) {
            for (std::int32_t i = 0; i < n; ++i) {
                auto j = static_cast<std::int32_t>(std::trunc(random.NextReal() * n));
                // A draw of exactly 1.0 (only from a seed the caller should not
                // pass) must not index past the deck.
                if (j >= n) j = n - 1;
                if (j != i) ExchangeFaces(*deck.CardAt(i), *deck.CardAt(j));
            }
        }
    }
    if (swap)
        for (std::int32_t i = 0; i < n / 2; ++i) ExchangeFaces(*deck.CardAt(i), *deck.CardAt(n - 1 - i));
}

bool vlmFreecellShuffle(vlmDeck& deck, std::int32_t gameNumber, const vlmDeckType& deckType) {
    if (deck.IsEmpty()) return false;
    deck.Reset();
    vlmRandom::CSeed(static_cast<std::uint32_t>(gameNumber));
    if (gameNumber > vlmGameNumber::kLastFreecell) return false;
    // The numbering is defined for 52 cards only; a smaller deck cannot run it.
    if (deck.Count() < vlmFace::kCardsPerDeck) return false;

    std::int32_t left[vlmFace::kCardsPerDeck];
    for (std::int32_t k = 0; k < vlmFace::kCardsPerDeck; ++k) left[k] = k;
    std::int32_t m = vlmFace::kCardsPerDeck;
    for (std::int32_t k = 0; k < vlmFace::kCardsPerDeck; ++k) {
        const std::int32_t pick = vlmRandom::CRand() % m;
        const std::int32_t v = left[pick];
        deck.CardAt(k)->face = vlmCard::FaceOf(v / 4 + 1, v % 4 + 1);
        left[pick] = left[m - 1];
        --m;
    }
    deckType.RemapSuits(deck, true);
    return true;
}

void vlmShuffleDeck(vlmDeck& deck, vlmRandom& random, std::int32_t gameNumber,
                    const vlmShuffleSettings& settings) {
    if (settings.freecellShuffle && vlmFreecellShuffle(deck, gameNumber, settings.deckType)) return;
    vlmGeneralShuffle(deck, random, gameNumber, settings.deckType, settings.swap);
}

void vlmShufflePile(vlmGroup& pile, vlmRandom& random) {
    // Fisher-Yates from the top down, one draw per card.
    std::int32_t a = pile.Count();
    for (std::int32_t i = 0; i < pile.Count(); ++i) {
        const std::int32_t x = random.NextInt(0, a);
        if (x != a - 1) pile.SwapCards(a - 1, x);
        --a;
    }
}
