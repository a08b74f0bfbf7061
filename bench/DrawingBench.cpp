// Drawing speed on a 1920 x 1080 surface: moving one card with save-unders
// (hide and show), drawing a whole 104-card table, and one step of a drag
// (with the damaged area it leaves to repaint).
#include "definitions/vlmGameCatalogue.h"
#include "definitions/vlmTemplateReader.h"
#include "lib/clXMLDocument.h"
#include "presentation/clDisplay.h"
#include "presentation/vlmCardSetWriter.h"
#include "presentation/vlmGraphics.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

constexpr clRect kScreen{0, 0, 1920, 1080};
constexpr int kWidth = 150;
constexpr int kHeight = 200;

// Cells with rounded-off transparent corners and noisy paint, like cards.
clImage Sheet(int cells) {
    clImage picture;
    // Rounds up to whole rows: 56 cells give 4 rows, while 3 or 4 cells still give one full row of
    // 14, its spare cells painted too.
    const int columns = 14, rows = (cells + columns - 1) / columns;
    picture.Create(columns * kWidth, rows * kHeight);
    // The fixed seed makes each call paint the same noise, so runs compare like with like.
    std::mt19937 random(5);
    for (int y = 0; y < picture.Height(); ++y)
        for (int x = 0; x < picture.Width(); ++x) {
            uint8_t* p = picture.Pixel(x, y);
            const int cx = x % kWidth, cy = y % kHeight;
            // Cuts a 3 x 3 square out of each corner: x 0 to 2 or 147 to 149 together with y 0 to
            // 2 or 197 to 199 gets alpha 0.
            const bool corner = (cx < 3 || cx >= kWidth - 3) && (cy < 3 || cy >= kHeight - 3);
            p[0] = static_cast<uint8_t>(random());
            p[1] = static_cast<uint8_t>(cx);
            p[2] = static_cast<uint8_t>(cy);
            p[3] = corner ? 0 : 255;
        }
    return picture;
}

std::string CardSetFolder() {
    // The static runs the lambda once per process, so the set is painted and saved for the first
    // Table only; later calls just return the path.
    static const std::string folder = [] {
        const fs::path dir =
            fs::temp_directory_path() / ("quillon-draw-bench-" + std::to_string(::getpid()));
        fs::create_directories(dir);
        vlmCardSetWriter w;
        w.AddVersion(1, 0);
        w.AddType(1);
        w.AddVariant(vlmChunkType::faces, kWidth, kHeight,
                     vlmCardSetWriter::Grid(56, 14, kWidth, kHeight), Sheet(56));
        w.AddVariant(vlmChunkType::backs, kWidth, kHeight,
                     vlmCardSetWriter::Grid(3, 14, kWidth, kHeight), Sheet(3));
        w.AddVariant(vlmChunkType::symbols, kWidth, kHeight,
                     vlmCardSetWriter::Grid(4, 14, kWidth, kHeight), Sheet(4));
        w.Save((dir / "bench.cards").string());
        // atexit takes a plain function, so the lambda can't capture `dir` and builds the same
        // path again from the process id.
        std::atexit([] {
            fs::remove_all(fs::temp_directory_path() /
                           ("quillon-draw-bench-" + std::to_string(::getpid())));
        });
        return dir.string();
    }();
    return folder;
}

// Two decks dealt to ten columns: 104 cards on the table.
constexpr const char* kTwoDecks = R"(<VELMORA><GAME name="Two Decks">
  <CARDS decks="2"/>
  <LAYOUT width="12" height="5">
    <FOUNDATION count="8"><POSITION type="left" x="1" y="0"/></FOUNDATION>
    <TABLEAU count="10">
      <POSITION type="across" x="0" y="1.2" space="0.2"/>
      <SPREAD type="tableau"/>
    </TABLEAU>
  </LAYOUT></GAME></VELMORA>)";

// Members are destroyed in reverse order, so `graphics` goes before the display and game it was
// built on, and the display before the list, choice and background whose addresses it was given.
// Keep this order.
struct Table {
    vlmGameCatalogue catalogue;
    std::unique_ptr<vlmSolitaireGame> game;
    vlmCardSetList list;
    vlmCardChoice choice;
    vlmBackgroundChoice background;
    clDisplay display;
    std::unique_ptr<vlmGraphics> graphics;

    Table() {
        auto doc = std::make_unique<clXMLDocument>();
        doc->Parse(kTwoDecks);
        catalogue.Load(std::move(doc), nullptr);
        vlmGameDefinition definition;
        vlmTemplateReader::Read(*catalogue.At(0), definition);
        game = std::make_unique<vlmSolitaireGame>(std::move(definition), "Two Decks");
        // The 12 by 5 repeats the LAYOUT size in kTwoDecks and is given to the display's layout as
        // well; change all three together.
        game->SetLayoutSize(12, 5);
        game->NewDeal(1);
        list.Scan(CardSetFolder());
        // Must match the file name that CardSetFolder saves; one file serves faces, backs and
        // symbols.
        choice.cardset = choice.backs = choice.symbols = "bench.cards";
        display.Layout().SetLayout(12, 5);
        display.Initialize(kScreen);
        display.SetCardSource(&list, &choice);
        display.SetBackground(&background, CardSetFolder());
        display.Relayout(kScreen);
        graphics = std::make_unique<vlmGraphics>(display, *game);
        // The first full drawing happens here, so the timed loops start from a table already
        // drawn.
        graphics->RedrawTable();
    }
};

void BM_RedrawTable104Cards(benchmark::State& state) {
    Table t;
    int cards = 0;
    // Sums every pile, the foundations included, so the counter shows whether all 104 cards were
    // really in the game.
    for (const vlmPile* pile : t.game->AllPiles()) cards += pile->Count();
    for (auto _ : state) t.graphics->RedrawTable();
    state.counters["cards"] = cards;
    state.counters["card_width"] = t.display.Layout().CardSize().width;
}
BENCHMARK(BM_RedrawTable104Cards)->Unit(benchmark::kMillisecond);

// Hide and show again of one card: the one under the most others (the
// bottom card of a column, covered by the whole column) and a top card.
void BM_MoveOneCard(benchmark::State& state) {
    Table t;
    const vlmPile& column = *t.game->PilesOf(vlmPileType::tableau)[3];
    const vlmCard& card = state.range(0) == 0 ? *column.At(0) : *column.Top();
    // Showing the card again puts the table back for the next iteration; the figure is the cost of
    // the pair.
    for (auto _ : state) {
        t.graphics->HideCard(card);
        t.graphics->ShowCard(card);
    }
    state.SetLabel(state.range(0) == 0 ? "under the column" : "top card");
}
BENCHMARK(BM_MoveOneCard)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// One pointer move of a three-card drag, and the area it damages.
void BM_DragStep(benchmark::State& state) {
    Table t;
    const vlmPile& column = *t.game->PilesOf(vlmPileType::tableau)[5];
    // Deepest card first. The column must hold at least three cards, or TopIndex() - 2 falls below
    // zero; 104 cards over ten columns average 10.4.
    vlmCard* const lifted[3] = {column.At(column.TopIndex() - 2), column.At(column.TopIndex() - 1),
                                column.Top()};
    t.graphics->BeginDrag(lifted, 900, 500);
    // Discards the damage left by drawing the table and lifting the cards, so the first step
    // reports only its own.
    t.display.TakeDamage();
    int x = 900;
    double damaged = 0;
    for (auto _ : state) {
        // Swings between 905 and 900, so every step moves 5 pixels and the drag never drifts off
        // the surface.
        x = x == 900 ? 905 : 900;
        t.graphics->DragTo(x, 500);
        const clRect d = t.display.TakeDamage();
        // Overwritten by each step, so the counter holds the last step's area, to be read against
        // the 2073600 pixels of the surface.
        damaged = double(d.width) * d.height;
    }
    state.counters["damaged_px"] = damaged;
    state.counters["surface_px"] = double(kScreen.width) * kScreen.height;
}
BENCHMARK(BM_DragStep)->Unit(benchmark::kMicrosecond);

} // namespace
