#pragma once
// A dealt game drawn on a display with a small card set written by the
// test: cells of 60 x 80 whose pixels say which picture they come from
// (blue = cell, green = x, red = y), with transparent corners.
#include "CardFiles.h"
#include "engine/vlmCommand.h"
#include "presentation/clDisplay.h"
#include "presentation/vlmCardSetList.h"
#include "presentation/vlmGraphics.h"
#include "tests/engine/PlayTestSupport.h"

#include <cstring>
#include <functional>
#include <memory>

namespace drawtest {

inline constexpr int kCardWidth = 60;
inline constexpr int kCardHeight = 80;

// Empty places of three marker kinds, four foundations (ace markers) and
// the whole deck dealt to eight tableau piles with number keys.
inline constexpr const char* kGame = R"(
  <CARDS shuffle="freecell"/>
  <LAYOUT width="8" height="4">
    <RESERVE><PILE size="1" symbol="none"/><POSITION x="0" y="0"/></RESERVE>
    <RESERVE><PILE size="1" symbol="nomove"/><POSITION x="1" y="0"/></RESERVE>
    <RESERVE><PILE size="1" symbol="blank"/><POSITION x="2" y="0"/></RESERVE>
    <FOUNDATION count="4"><POSITION type="left" x="4" y="0"/></FOUNDATION>
    <TABLEAU count="8">
      <MOVE type="downalternating"/>
      <BUILD type="downalternating"/>
      <POSITION type="across" x="0" y="1.2" space="0"/>
      <SPREAD type="tableau"/>
      <SHORTCUT type="numbers"/>
    </TABLEAU>
  </LAYOUT>)";

// A stock dealing three cards to a fanned waste on a click.
inline constexpr const char* kStockGame = R"(
  <LAYOUT width="8" height="4">
    <STOCK><POSITION x="0" y="0"/></STOCK>
    <WASTE><PILE face="up"/><POSITION x="1.2" y="0"/><SPREAD type="fan"/></WASTE>
    <TABLEAU count="4"><START count="3"/><POSITION type="across" x="0" y="1.2"/>
      <SPREAD type="tableau"/></TABLEAU>
  </LAYOUT>
  <RULES><ACTION><STOCK quick="dealstocktowaste" cards="3"/></ACTION></RULES>)";

// A one-shot timer the test fires by hand.
class FakeTimer final : public vlmAnimationTimer {
public:
    void Arm(int milliseconds, std::function<void()> tick) override {
        delay = milliseconds;
        tick_ = std::move(tick);
        ++armed;
    }
    void Cancel() override { tick_ = nullptr; }
    bool Armed() const { return tick_ != nullptr; }
    void Fire() {
        auto tick = std::exchange(tick_, nullptr);
        if (tick) tick();
    }
    int delay = 0;
    int armed = 0;

private:
    std::function<void()> tick_;
};

inline bool SamePixels(const clImage& a, const clImage& b) {
    if (a.Width() != b.Width() || a.Height() != b.Height()) return false;
    for (int y = 0; y < a.Height(); ++y)
        if (std::memcmp(a.Row(y), b.Row(y), static_cast<size_t>(a.Width()) * 4) != 0) return false;
    return true;
}

class Scene : public cardtest::Folder {
protected:
    void SetUp() override {
        Folder::SetUp();
        ASSERT_TRUE(cardtest::Complete(kCardWidth, kCardHeight).Save(Path("test.cards")));
        list.Scan(dir_.string());
        choice.cardset = choice.backs = choice.symbols = "test.cards";
        choice.cardback = 1;
        vlmTableLayout& layout = display.Layout();
        layout.Sizes().mode = vlmSizeMode::custom;
        layout.Sizes().custom = {kCardWidth, kCardHeight};
        layout.SetLayout(8, 4);
        ASSERT_TRUE(display.Initialize(kArea));
        display.SetCardSource(&list, &choice);
        display.SetBackground(&background, dir_.string());
        display.Relayout(kArea);
        ASSERT_TRUE(display.Cards().faces.Loaded());
        Open(kGame);
    }

    void Open(const char* body) {
        graphics.reset();
        game = std::make_unique<quillon::test::PlayGame>(body);
        ASSERT_TRUE(*game);
        graphics = std::make_unique<vlmGraphics>(display, **game, &timer);
        graphics->SetOptions(options);
        graphics->RedrawTable();
    }

    vlmSolitaireGame& Game() { return **game; }
    vlmPile& Pile(std::int32_t type, std::int32_t index) {
        return quillon::test::Pile(Game(), type, index);
    }
    // What the table looks like drawn afresh from the game as it stands.
    clImage Fresh() {
        const clImage now = display.Surface().Clone();
        graphics->RedrawTable();
        clImage fresh = display.Surface().Clone();
        display.Surface().Copy(now, 0, 0);
        return fresh;
    }
    const uint8_t* At(int x, int y) { return display.Surface().Pixel(x, y); }
    void Run(const char* text) {
        auto command = vlmParseCommand(text);
        ASSERT_TRUE(command);
        ASSERT_TRUE(vlmRunCommand(Game(), *command).done) << text;
    }
    // Plays the first move the hints offer, as a drag would.
    void PlayFirstHint() {
        const auto hints = Game().ListHints();
        ASSERT_FALSE(hints.empty());
        auto command = vlmParseCommand(vlmMoveText(hints.front()));
        ASSERT_TRUE(command);
        ASSERT_TRUE(vlmRunCommand(Game(), *command).done);
    }

    static constexpr clRect kArea{0, 0, 640, 480};
    vlmCardSetList list;
    vlmCardChoice choice;
    vlmBackgroundChoice background{vlmBackgroundMode::solid, 0x204060, "quillon.png"};
    clDisplay display;
    FakeTimer timer;
    vlmGraphicsOptions options{.animation = false};
    std::unique_ptr<quillon::test::PlayGame> game;
    std::unique_ptr<vlmGraphics> graphics;
};

} // namespace drawtest
