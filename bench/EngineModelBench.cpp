/*
 * Times the general shuffle and the freecell shuffle on one standard deck, built before the loop
 * and reused by each iteration with the next deal number.
 */
#include "engine/vlmDeck.h"
#include "engine/vlmRandom.h"
#include "engine/vlmShuffle.h"

#include <benchmark/benchmark.h>

// Every deal and every replay of a saved game starts with one of these.
static void BM_GeneralShuffleOneDeck(benchmark::State& state) {
    vlmDeck deck;
    deck.CreateStandard(1, 0);
    vlmRandom random;
    std::int32_t number = 1;
    for (auto _ : state) {
        vlmGeneralShuffle(deck, random, number, {}, true);
        benchmark::DoNotOptimize(deck.CardAt(0)->face);
        // Keeps the number within 1 to 1000000: 999999 gives 1000000, which gives 0 + 1 and starts
        // over.
        number = number % 1000000 + 1;
    }
}
BENCHMARK(BM_GeneralShuffleOneDeck)->Unit(benchmark::kMicrosecond);

static void BM_FreecellShuffle(benchmark::State& state) {
    vlmDeck deck;
    deck.CreateStandard(1, 0);
    std::int32_t number = 1;
    for (auto _ : state) {
        benchmark::DoNotOptimize(vlmFreecellShuffle(deck, number, {}));
        number = number % 1000000 + 1;
    }
}
BENCHMARK(BM_FreecellShuffle)->Unit(benchmark::kMicrosecond);
