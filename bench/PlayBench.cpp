// Dealing and replaying. A new game is a shuffle and a deal; undoing a redeal
// and opening a saved game rebuild the position by replaying the whole
// history on a fresh deal. Goals: a freecell-shaped deal well under 10 us,
// a replay or verification of 5000 records under 25 ms. The deal-only and
// replay-only figures show how a rebuild splits between the two.
#include "definitions/vlmGameCatalogue.h"
#include "definitions/vlmTemplateReader.h"
#include "engine/vlmDealer.h"
#include "engine/vlmRandom.h"
#include "engine/vlmShuffle.h"
#include "engine/vlmSolitaireGame.h"
#include "lib/clXMLDocument.h"

#include <benchmark/benchmark.h>
#include <memory>
#include <stdexcept>

namespace {

constexpr const char* kCells = R"(<VELMORA><GAME name="Cells"><CARDS shuffle="freecell"/>
<LAYOUT width="8" height="5"><RESERVE count="4"><PILE size="1"/></RESERVE><FOUNDATION count="4"/>
<TABLEAU count="8"><MOVE type="downalternating"/><BUILD type="downalternating"/></TABLEAU></LAYOUT>
</GAME></VELMORA>)";

std::unique_ptr<vlmSolitaireGame> MakeCells() {
    vlmGameCatalogue catalogue;
    auto doc = std::make_unique<clXMLDocument>();
    doc->Parse(kCells);
    vlmGameDefinition definition;
    if (!catalogue.Load(std::move(doc), nullptr) ||
        !vlmTemplateReader::Read(*catalogue.At(0), definition))
        throw std::runtime_error("the benchmark game cannot be read");
    return std::make_unique<vlmSolitaireGame>(std::move(definition), "Cells");
}

vlmMove CellMove(vlmSolitaireGame& g, std::int32_t from, std::int32_t to) {
    const vlmPile& origin = *g.PileAt(vlmPileType::reserve, from);
    return vlmMove::CardMove(origin.Top()->serial, {vlmPileType::reserve, from, 0},
                             {vlmPileType::reserve, to, 0});
}

// Game 1 with `records` legal records: a card to a free cell, then carried
// from cell to cell.
std::unique_ptr<vlmSolitaireGame> PlayedCells(int records) {
    auto game = MakeCells();
    game->NewDeal(1);
    const vlmPile& t6 = *game->PileAt(vlmPileType::tableau, 6);
    const vlmMove first = vlmMove::CardMove(
        t6.Top()->serial, {vlmPileType::tableau, 6, t6.TopIndex()}, {vlmPileType::reserve, 0, 0});
    if (!game->PlayMove(first)) throw std::runtime_error("first move refused");
    for (int i = 1; i < records; ++i)
        if (!game->PlayMove(CellMove(*game, (i + 1) % 2, i % 2)))
            throw std::runtime_error("move refused");
    return game;
}

void BM_ShuffleAndDealCells(benchmark::State& state) {
    auto game = MakeCells();
    std::int32_t number = 1;
    for (auto _ : state) {
        vlmRandom::Global().Seed(number);
        const vlmTemplateSettings& t = game->TableSettings();
        vlmShuffleDeck(game->Table().Deck(), vlmRandom::Global(), number,
                       {t.deckType, t.freecellShuffle, t.swap});
        game->Table().Clear();
        vlmDeal(game->Table());
        benchmark::DoNotOptimize(game->PileAt(vlmPileType::tableau, 7)->Top());
        number = number % 1000000 + 1;
    }
}
BENCHMARK(BM_ShuffleAndDealCells)->Unit(benchmark::kMicrosecond);

void BM_DealOnlyCells(benchmark::State& state) {
    auto game = MakeCells();
    game->NewDeal(1);
    for (auto _ : state) {
        for (vlmPile* pile : game->AllPiles()) pile->RemoveAll();
        vlmDeal(game->Table());
        benchmark::DoNotOptimize(game->PileAt(vlmPileType::tableau, 7)->Top());
    }
}
BENCHMARK(BM_DealOnlyCells)->Unit(benchmark::kMicrosecond);

void BM_Replay5000(benchmark::State& state) {
    auto game = PlayedCells(5000);
    for (auto _ : state) {
        game->Replay();
        benchmark::DoNotOptimize(game->History().Position());
    }
}
BENCHMARK(BM_Replay5000)->Unit(benchmark::kMillisecond);

void BM_Verify5000(benchmark::State& state) {
    auto game = PlayedCells(5000);
    for (auto _ : state)
        if (!game->VerifyMoves()) state.SkipWithError("verification failed");
}
BENCHMARK(BM_Verify5000)->Unit(benchmark::kMillisecond);

// The records alone, on a position already dealt: replay minus the deal.
void BM_PerformOnly5000(benchmark::State& state) {
    auto game = PlayedCells(5000);
    std::vector<vlmMove> records;
    for (int i = 0; i < game->History().Count(); ++i) records.push_back(*game->History().At(i));
    for (auto _ : state) {
        state.PauseTiming();
        vlmRandom::Global().Seed(1);
        const vlmTemplateSettings& t = game->TableSettings();
        vlmShuffleDeck(game->Table().Deck(), vlmRandom::Global(), 1,
                       {t.deckType, t.freecellShuffle, t.swap});
        game->Table().Clear();
        vlmDeal(game->Table());
        state.ResumeTiming();
        for (const vlmMove& m : records) benchmark::DoNotOptimize(game->PerformMove(m));
    }
}
BENCHMARK(BM_PerformOnly5000)->Unit(benchmark::kMillisecond);

} // namespace
