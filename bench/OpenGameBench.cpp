// Opening a game from the game list, up to its first drawn table, with the
// shipped catalogue, card sets and interface picture: the game read and
// dealt, the surface made, the cards loaded for the window, the whole table
// drawn. The first game of a run also makes the surface and reads the cards;
// a later one finds them loaded unless the card size changes.
#include "control/vlmGameSession.h"
#include "definitions/vlmGameCatalogue.h"
#include "definitions/vlmGameInfo.h"
#include "playerdata/vlmMemorySettingsStore.h"
#include "playerdata/vlmPrompter.h"
#include "presentation/vlmGameScreen.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// The table area of a window without a saved placement, and a large one.
constexpr clRect kStartArea{0, 0, 640, 480};
constexpr clRect kLargeArea{0, 0, 1920, 1000};

class Quiet final : public vlmPrompter {
public:
    std::optional<std::string> PickFolder(const std::string&) override { return std::nullopt; }
    bool Ask(const std::string&, const std::string&) override { return true; }
    void Tell(const std::string&, const std::string&) override {}
};

class NoTicks final : public vlmTickSource {
public:
    void Start(std::int32_t, std::function<void()>) override {}
    void Stop() override {}
};

class NoTimer final : public vlmAnimationTimer {
public:
    void Arm(int, std::function<void()>) override {}
    void Cancel() override {}
};

struct Program {
    Program() {
        if (!catalogue.Load(std::string(QUILLON_DATA_FOLDER) + "/quillon.vlmgames"))
            throw std::runtime_error("no catalogue in " QUILLON_DATA_FOLDER);
        cards.Scan(QUILLON_DATA_FOLDER);
        options.CreatePlayer("Ann");
        options.global.player = "Ann";
        options.LoadPlayer();
        options.player.autosave = false;
        fs::create_directories(folder);
    }
    ~Program() {
        std::error_code error;
        fs::remove_all(folder, error);
    }

    // What the window does when the list starts a game.
    std::unique_ptr<vlmGameScreen> Open(clDisplay& display, const std::string& name,
                                        const clRect& area) {
        const vlmGameInfo* entry = catalogue.FindByName(name);
        vlmGameSession::Services services{options, quiet, ticks, [this](const std::string& p) {
                                              return vlmPlayerContext{&store, p, folder + "/" + p};
                                          }};
        auto session = vlmGameSession::Open(*entry, services);
        if (!session) return nullptr;
        if (!display.Surface().Valid()) {
            display.Initialize(area);
            display.SetCardSource(&cards, &choice);
        }
        vlmScreenServices parts{display, options, animation, scrolling, QUILLON_DATA_FOLDER,
                                {},      {}};
        return vlmGameScreen::Open(std::move(session), std::move(parts), area);
    }

    const std::string folder =
        (fs::temp_directory_path() / ("quillon-open-bench-" + std::to_string(::getpid()))).string();
    vlmGameCatalogue catalogue;
    vlmCardSetList cards;
    vlmCardChoice choice;
    vlmMemorySettingsStore store;
    vlmOptions options{store};
    Quiet quiet;
    NoTicks ticks;
    NoTimer animation;
    NoTimer scrolling;
};

Program& Shared() {
    static Program program;
    return program;
}

// The first game after start-up: a new display, so the surface is made and
// the cards are read from the card-set file.
void BM_OpenFirstGame(benchmark::State& state, const char* name, clRect area) {
    Program& program = Shared();
    for (auto _ : state) {
        clDisplay display;
        auto screen = program.Open(display, name, area);
        if (!screen) {
            state.SkipWithError("the game does not open (are the card sets and pictures built?)");
            break;
        }
        benchmark::DoNotOptimize(display.Surface().Pixels());
        screen->Close();
    }
}
BENCHMARK_CAPTURE(BM_OpenFirstGame, FreeCell_640x480, "FreeCell", kStartArea)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_OpenFirstGame, FreeCell_1920x1000, "FreeCell", kLargeArea)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_OpenFirstGame, EightOff_1920x1000, "Eight Off", kLargeArea)
    ->Unit(benchmark::kMillisecond);

// A game opened after another was closed: the display and its cards stay.
void BM_OpenAnotherGame(benchmark::State& state, const char* name, clRect area) {
    Program& program = Shared();
    clDisplay display;
    program.Open(display, name, area)->Close();
    for (auto _ : state) {
        auto screen = program.Open(display, name, area);
        if (!screen) {
            state.SkipWithError("the game does not open (are the card sets and pictures built?)");
            break;
        }
        benchmark::DoNotOptimize(display.Surface().Pixels());
        screen->Close();
    }
}
BENCHMARK_CAPTURE(BM_OpenAnotherGame, FreeCell_1920x1000, "FreeCell", kLargeArea)
    ->Unit(benchmark::kMillisecond);

} // namespace
