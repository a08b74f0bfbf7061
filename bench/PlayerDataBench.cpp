// Player data: loading a long statistics log into the tallies, and a saved
// game of 5000 moves written, read back and verified on a real deal.
#include "definitions/vlmGameCatalogue.h"
#include "definitions/vlmTemplateReader.h"
#include "engine/vlmCommand.h"
#include "engine/vlmSolitaireGame.h"
#include "playerdata/vlmGameLog.h"
#include "playerdata/vlmMemorySettingsStore.h"
#include "playerdata/vlmSavedGame.h"
#include "playerdata/vlmStatistics.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace {

// Creates the folder as well as naming it: mkdtemp replaces the X's in place, so pattern holds the
// real path when it is returned. The caller has to remove the folder.
std::string TempFolder() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "quillon-bench-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) std::abort();
    return pattern;
}

void LoadLog(benchmark::State& state) {
    const std::string folder = TempFolder();
    const auto lines = static_cast<std::int32_t>(state.range(0));
    {
        // The enclosing block ends the stream's life, which flushes and closes the log before Load
        // reads it.
        std::ofstream log(folder + "/freecell.log", std::ios::binary);
        log << "#VELMORA V1\r\n";
        for (std::int32_t i = 1; i <= lines; ++i) {
            vlmGameResult r;
            r.number = i;
            // Every third game is lost: of 100000 lines, 33333 are losses and 66667 wins.
            r.won = i % 3 != 0;
            r.score = i % 53;
            r.time = 600 + i % 7000;
            r.date = {2024, 3, 5, 7, 4, static_cast<std::int16_t>(i % 60)};
            log << vlmGameLog::FormatLine(r);
        }
    }
    vlmMemorySettingsStore store;
    vlmPlayerContext context{&store, "Ann", folder};
    vlmStatistics statistics(context);
    for (auto _ : state) {
        statistics.Load("freecell", "FreeCell", false);
        benchmark::DoNotOptimize(statistics.All().Games());
    }
    // The log is loaded once per round, so the count matches only if a load replaces the earlier
    // tallies instead of adding to them.
    if (statistics.Standard().Games() != lines) state.SkipWithError("lines lost");
    state.counters["lines"] = lines;
    // Computed, not measured: sizeof covers the object alone, so the ring's results are added by
    // hand, for one tally here and three below.
    state.counters["tally_bytes"] = sizeof(vlmTally) + vlmTally::kRing * sizeof(vlmGameResult);
    state.counters["statistics_bytes"] =
        sizeof(vlmStatistics) + 3 * vlmTally::kRing * sizeof(vlmGameResult);
    std::filesystem::remove_all(folder);
}
BENCHMARK(LoadLog)->Arg(100000)->Unit(benchmark::kMillisecond);

void SaveReadVerify(benchmark::State& state) {
    vlmGameCatalogue catalogue;
    if (!catalogue.Load(QUILLON_FREECELL_FILE)) {
        state.SkipWithError("no game file");
        return;
    }
    vlmGameDefinition definition;
    vlmTemplateReader::Read(*catalogue.FindByName("FreeCell"), definition, nullptr);
    vlmSolitaireGame game(std::move(definition), "FreeCell");
    game.NewDeal(1);
    // A card into a free cell, then from cell to cell: every move legal.
    auto play = [&game](const char* text) {
        // The parsed command is dereferenced at once, so text has to be one that parses.
        return vlmRunCommand(game, *vlmParseCommand(text)).done;
    };
    const auto moves = static_cast<std::int32_t>(state.range(0));
    bool ok = play("T0>R0");
    // Odd i moves the card to R1 and even i back to R0; with the first move this makes exactly
    // `moves` records. A refused move ends the loop.
    for (std::int32_t i = 1; ok && i < moves; ++i) ok = play(i % 2 ? "R0>R1" : "R1>R0");
    if (!ok || game.History().Count() != moves) {
        state.SkipWithError("moves refused");
        return;
    }
    const std::string folder = TempFolder();
    const std::string path = folder + "/freecell.velmora";
    vlmSavedGame saved;
    saved.name = "FreeCell";
    saved.number = 1;
    saved.history = &game.History();
    // Outlives the rounds, so each read goes into the same history object.
    vlmMoveHistory read;
    for (auto _ : state) {
        if (!vlmWriteSavedGame(saved, path)) state.SkipWithError("write failed");
        vlmSavedGame back;
        back.history = &read;
        if (!vlmReadSavedGame(back, path)) state.SkipWithError("read failed");
        // Verification thus runs on the records that came from the file. As saved.history points
        // at this same history, the next round writes them out again.
        game.History().CopyFrom(read);
        if (!game.VerifyMoves()) state.SkipWithError("verify failed");
    }
    state.counters["moves"] = moves;
    // The size has to be taken before the folder is removed.
    state.counters["file_bytes"] = static_cast<double>(std::filesystem::file_size(path));
    std::filesystem::remove_all(folder);
}
BENCHMARK(SaveReadVerify)->Arg(5000)->Unit(benchmark::kMillisecond);

} // namespace
