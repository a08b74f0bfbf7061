// Reading one game's definition from the loaded catalogue, as opening a game
// does: the ten-pile fixture game of the definition tests.
#include "definitions/vlmGameCatalogue.h"
#include "definitions/vlmTemplateReader.h"

#include <benchmark/benchmark.h>
#include <cstdlib>

static void BM_ReadTenPileDefinition(benchmark::State& state) {
    vlmGameCatalogue catalogue;
    const vlmGameInfo* game = nullptr;
    if (catalogue.Load(QUILLON_DEFINITION_FIXTURE)) game = catalogue.FindByName("Ten Piles");
    if (!game) {
        state.SkipWithError("cannot load " QUILLON_DEFINITION_FIXTURE);
        return;
    }
    for (auto _ : state) {
        vlmGameDefinition definition;
        if (!vlmTemplateReader::Read(*game, definition) || definition.piles.Count() != 10) {
            state.SkipWithError("the fixture game did not read as ten piles");
            return;
        }
        benchmark::DoNotOptimize(definition.piles.At(9)->maxLength);
    }
}
BENCHMARK(BM_ReadTenPileDefinition)->Unit(benchmark::kMicrosecond);
