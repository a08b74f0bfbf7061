// Hints, the end of a game and its score. A hint search on a freecell table
// in the middle of a game should take under 20 us; the end test and the
// score together under 2 us; a whole game played by hints alone (hint, carry
// it out, repeat until there is none or the game is won) under 5 ms.
#include "definitions/vlmGameCatalogue.h"
#include "definitions/vlmTemplateReader.h"
#include "engine/vlmGameEnd.h"
#include "engine/vlmSolitaireGame.h"

#include <benchmark/benchmark.h>
#include <memory>
#include <stdexcept>

namespace {

std::unique_ptr<vlmSolitaireGame> FreeCell() {
    vlmGameCatalogue catalogue;
    if (!catalogue.Load(QUILLON_FREECELL_FILE)) throw std::runtime_error("no game file");
    const vlmGameInfo* entry = catalogue.FindByName("FreeCell");
    vlmGameDefinition definition;
    if (!entry || !vlmTemplateReader::Read(*entry, definition, nullptr))
        throw std::runtime_error("FreeCell cannot be read");
    return std::make_unique<vlmSolitaireGame>(std::move(definition), "FreeCell");
}

// Plays hints until none is left, the game is won or `limit` moves were made.
int PlayByHints(vlmSolitaireGame& game, int limit) {
    int moves = 0;
    while (moves < limit && !vlmCheckGameEnd(game.Table()) && game.PlayHint()) ++moves;
    return moves;
}

// Game 1 after 20 hinted moves: cards in the cells and on the foundations.
std::unique_ptr<vlmSolitaireGame> MidGame() {
    auto game = FreeCell();
    game->NewDeal(1);
    PlayByHints(*game, 20);
    return game;
}

void BM_FindHintFreeCellMidGame(benchmark::State& state) {
    auto game = MidGame();
    vlmMove move;
    for (auto _ : state) benchmark::DoNotOptimize(game->FindHint(move));
}
BENCHMARK(BM_FindHintFreeCellMidGame);

void BM_CheckGameEndAndScore(benchmark::State& state) {
    auto game = MidGame();
    for (auto _ : state) {
        benchmark::DoNotOptimize(vlmCheckGameEnd(game->Table()));
        benchmark::DoNotOptimize(vlmGetScore(game->Table()));
    }
}
BENCHMARK(BM_CheckGameEndAndScore);

void BM_WholeGameByHints(benchmark::State& state) {
    auto game = FreeCell();
    int moves = 0;
    for (auto _ : state) {
        game->NewDeal(1);
        moves = PlayByHints(*game, 2000);
    }
    state.counters["moves"] = moves;
}
BENCHMARK(BM_WholeGameByHints)->Unit(benchmark::kMillisecond);

} // namespace
