#include "engine/vlmShuffle.h"

#include "engine/vlmDeck.h"
#include "engine/vlmGameNumber.h"
#include "engine/vlmGroup.h"
#include "engine/vlmRandom.h"

#include <cstddef>
#include <utility>
#include <vector>

namespace {

constexpr int kGeneralPasses = 10;

// Eight standard decks; larger decks shuffle in a heap buffer.
constexpr std::int32_t kLocalCards = 8 * vlmFace::kCardsPerDeck;

// After a rebuild faces are 0..53 and deck indexes below 65536 / 39.
std::uint32_t Pack(const vlmCard& card) {
    return static_cast<std::uint32_t>(card.face) | static_cast<std::uint32_t>(card.deckIndex) << 16;
}

void Unpack(std::uint32_t packed, vlmCard& card) {
    card.face = static_cast<std::int32_t>(packed & 0xFFFFu);
    card.deckIndex = static_cast<std::int32_t>(packed >> 16);
}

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
    vlmCard* cards = deck.CardAt(0);
    // 2147483647 is a fixed point of the generator (every draw would be 1.0),
    // so that game keeps the creation order.
    if (gameNumber != vlmGameNumber::kLast) {
        // A face and its deck index travel together; exchanging them packed in
        // one small array lets the exchanges overlap the chain of draws.
        std::uint32_t local[kLocalCards];
        std::vector<std::uint32_t> heap;
        std::uint32_t* packed = local;
        if (n > kLocalCards) {
            heap.resize(static_cast<std::size_t>(n));
            packed = heap.data();
        }
        for (std::int32_t i = 0; i < n; ++i) packed[i] = Pack(cards[i]);
        vlmRandom::RealStream draws = random.Reals();
        for (int pass = 0; pass < kGeneralPasses; ++pass) {
            for (std::int32_t i = 0; i < n; ++i) {
                // Truncation towards zero; the draws are positive.
                auto j = static_cast<std::int32_t>(draws.Next() * n);
                // A draw of exactly 1.0 (only from a seed the caller should not
                // pass) must not index past the deck.
                if (j >= n) j = n - 1;
                if (j != i) std::swap(packed[i], packed[j]);
            }
        }
        random.Commit(draws);
        for (std::int32_t i = 0; i < n; ++i) Unpack(packed[i], cards[i]);
    }
    if (swap)
        for (std::int32_t i = 0; i < n / 2; ++i) ExchangeFaces(cards[i], cards[n - 1 - i]);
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
