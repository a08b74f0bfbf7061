// The pointer and keys on a drawn table, through game control: presses that
// may not pick up, the empty table, drags refused and accepted (also onto a
// pile's lower card), double and right clicks and Alt+click to the
// foundations, double-click timing, keys with two-key shortcuts and Delete,
// the hover text, and automatic scrolling on a fake clock.
#include "presentation/vlmTableInput.h"

#include "DrawingScene.h"
#include "control/vlmSolitaireType.h"
#include "definitions/vlmRuleText.h"
#include "playerdata/vlmPrompter.h"
#include "presentation/vlmAutoScroll.h"
#include "tests/control/FakeTicks.h"

#include <functional>
#include <vector>

namespace {

using namespace drawtest;

class Yes final : public vlmPrompter {
public:
    std::optional<std::string> PickFolder(const std::string&) override { return std::nullopt; }
    bool Ask(const std::string&, const std::string&) override { return true; }
    void Tell(const std::string&, const std::string&) override {}
};

class NoRecords final : public vlmGameRecords {
public:
    void Record(const vlmGameResult&) override {}
    void DeleteAutoSave() override {}
};

// The drawing keeps listening; the sounds are written down.
class Recorder final : public vlmGameEvents {
public:
    explicit Recorder(vlmGraphics& graphics) : graphics_(graphics) {}
    void CardsMoved(const vlmPile* from, const vlmPile& to, int count,
                    vlmMoveReason reason) override {
        graphics_.CardsMoved(from, to, count, reason);
    }
    void PileChanged(const vlmPile& pile) override { graphics_.PileChanged(pile); }
    void TableChanged() override { graphics_.TableChanged(); }
    void Sound(vlmSound sound) override { sounds.push_back(sound); }
    std::vector<vlmSound> sounds;

private:
    vlmGraphics& graphics_;
};

// FreeCell #1 on the scene's table: T5 holds 7H QC AS AC 2C 3D, T6 7C KH AH
// 4D JH 8C, T0 ends in 6S and T1 in 9C.
class vlmTableInputTest : public Scene {
protected:
    void SetUp() override {
        Scene::SetUp();
        Attach();
    }
    void Attach() {
        recorder = std::make_unique<Recorder>(*graphics);
        Game().SetEvents(recorder.get());
        control = std::make_unique<vlmSolitaireType>(Game(), yes, records, ticks, "Ann");
        input = std::make_unique<vlmTableInput>(*control, *graphics, display.Layout());
    }
    void TearDown() override {
        Game().SetEvents(graphics.get());
        input.reset();
        control.reset();
    }

    // A point on the part of card i of a pile that no other card covers.
    vlmPixelPoint On(std::int32_t type, std::int32_t index, std::int32_t card = -1) {
        const vlmPile& pile = Pile(type, index);
        const clRect r = card < 0 && pile.Count() == 0
                             ? graphics->PileRect(pile)
                             : graphics->CardRect(*pile.At(card < 0 ? pile.TopIndex() : card));
        return {r.x + 5, r.y + 3};
    }
    vlmPixelPoint T(std::int32_t i, std::int32_t card = -1) {
        return On(vlmPileType::tableau, i, card);
    }
    void Step(const char* text) {
        const auto command = vlmParseCommand(text);
        ASSERT_TRUE(command);
        ASSERT_TRUE(control->Run(*command).done) << text;
    }
    void DragDrop(vlmPixelPoint from, vlmPixelPoint to) {
        input->Press(from.x, from.y);
        input->Drag(from.x + 20, from.y + 20);
        input->Drag(to.x, to.y);
        input->Release(to.x, to.y);
    }
    std::string State() { return vlmTableState(Game().Table()); }
    std::string Top(std::int32_t type, std::int32_t index) {
        const vlmCard* top = Pile(type, index).Top();
        return top ? vlmCardName(*top) : "-";
    }

    Yes yes;
    NoRecords records;
    FakeTicks ticks;
    std::unique_ptr<Recorder> recorder;
    std::unique_ptr<vlmSolitaireType> control;
    std::unique_ptr<vlmTableInput> input;
};

TEST_F(vlmTableInputTest, PressesThatPickNothingUpSoundAndChangeNothing) {
    const std::string before = State();
    EXPECT_FALSE(control->Clock().IsRunning());
    // 2S is the third card of T0, under four others: it may not be lifted.
    const vlmPixelPoint buried = T(0, 2);
    input->Press(buried.x, buried.y);
    EXPECT_FALSE(input->Carrying());
    ASSERT_EQ(recorder->sounds, std::vector<vlmSound>{vlmSound::error});
    EXPECT_TRUE(control->Clock().IsRunning()) << "a press on a pile starts the clock";
    input->Release(buried.x, buried.y);
    // The table's corner holds no pile.
    input->Press(3, 3);
    EXPECT_EQ(recorder->sounds.back(), vlmSound::warning);
    EXPECT_EQ(State(), before);
    EXPECT_TRUE(SamePixels(display.Surface(), Fresh()));
    // A press on the top card picks it up; a release where it lies puts it back.
    const vlmPixelPoint top = T(0);
    input->Press(top.x, top.y);
    ASSERT_TRUE(input->Carrying());
    EXPECT_EQ(input->Carried().front(), Pile(vlmPileType::tableau, 0).Top());
    input->Release(top.x, top.y);
    EXPECT_FALSE(input->Carrying());
    EXPECT_EQ(State(), before);
    EXPECT_EQ(Game().History().Count(), 0);
}

// A single press on an empty pile runs its empty action, as "click S0"
// does: the waste goes back onto an empty stock.
TEST_F(vlmTableInputTest, APressOnAnEmptyPileRunsItsEmptyAction) {
    std::string body = kStockGame;
    body.replace(body.find("cards=\"3\""), 9, "cards=\"3\" empty=\"refreshstock\"");
    Open(body.c_str());
    Attach();
    const vlmPile& stock = Pile(vlmPileType::stock, 0);
    const vlmPile& waste = Pile(vlmPileType::waste, 0);
    while (stock.Count() > 0) Step("click S0");
    const std::int32_t cards = waste.Count();
    ASSERT_GT(cards, 0);
    const vlmPixelPoint at = On(vlmPileType::stock, 0);
    input->Press(at.x, at.y);
    input->Release(at.x, at.y);
    EXPECT_EQ(stock.Count(), cards);
    EXPECT_EQ(waste.Count(), 0);
}

TEST_F(vlmTableInputTest, DragsRefusedReturnAndDragsAllowedMove) {
    const std::string before = State();
    // 6S may not go on 9C: it comes back, drawn where it was.
    DragDrop(T(0), T(1));
    EXPECT_FALSE(input->Dragging());
    EXPECT_EQ(State(), before);
    EXPECT_TRUE(SamePixels(display.Surface(), Fresh()));
    // Nowhere at all: back as well.
    DragDrop(T(0), {3, 3});
    EXPECT_EQ(State(), before);

    // Onto an empty cell's place.
    DragDrop(T(5), On(vlmPileType::reserve, 2));
    EXPECT_EQ(Top(vlmPileType::reserve, 2), "3D");
    Step("T5>R0");
    Step("T5>F0");
    Step("R0>F0");
    Step("T5>F1");
    Step("T6>R0");
    // JH dropped on the lowest card of T5 goes to its top, the QC.
    DragDrop(T(6), T(5, 0));
    EXPECT_EQ(Top(vlmPileType::tableau, 5), "JH");
    EXPECT_EQ(Game().History().Count(), 7);
    EXPECT_TRUE(SamePixels(display.Surface(), Fresh()));
}

TEST_F(vlmTableInputTest, DoubleRightAndAltClicksSendCardsToTheFoundations) {
    Step("T5>R2");
    Step("T5>R0");
    const vlmPixelPoint ace = T(5);
    input->DoubleClick(ace.x, ace.y);
    EXPECT_EQ(Top(vlmPileType::foundation, 0), "AC");
    const vlmPixelPoint two = On(vlmPileType::reserve, 0);
    input->RightClick(two.x, two.y);
    EXPECT_EQ(Top(vlmPileType::foundation, 0), "2C");
    const vlmPixelPoint spade = T(5);
    input->Press(spade.x, spade.y, /*alt=*/true);
    EXPECT_EQ(Top(vlmPileType::foundation, 1), "AS");
    EXPECT_FALSE(input->Carrying()) << "an Alt+click picks nothing up";
    EXPECT_TRUE(SamePixels(display.Surface(), Fresh()));

    // A right click on a card that may not be lifted: the error sound.
    recorder->sounds.clear();
    const std::string before = State();
    const vlmPixelPoint stuck = T(1, 2);
    input->RightClick(stuck.x, stuck.y);
    EXPECT_EQ(State(), before);
    EXPECT_EQ(recorder->sounds, std::vector<vlmSound>{vlmSound::error});
}

TEST_F(vlmTableInputTest, WithAnimationOnCardsSentByClicksAndKeysFlyAndDroppedOnesDoNot) {
    graphics->SetOptions({.animation = true});
    // Dropped: drawn where it was let go at once, nothing in the air.
    DragDrop(T(5), On(vlmPileType::reserve, 2));
    EXPECT_EQ(Top(vlmPileType::reserve, 2), "3D");
    EXPECT_FALSE(graphics->Animating());
    EXPECT_TRUE(SamePixels(display.Surface(), Fresh()));
    Step("T5>R0");

    // Each sends one card home, seen flying there in eight steps.
    struct Case {
        const char* name;
        std::function<void()> send;
        std::int32_t foundation;
        const char* lands;
    };
    const Case cases[] = {
        {"double click on T5", [&] { input->DoubleClick(T(5).x, T(5).y); }, 0, "AC"},
        {"right click on the cell",
         [&] { input->RightClick(On(vlmPileType::reserve, 0).x, On(vlmPileType::reserve, 0).y); },
         0, "2C"},
        {"T5's key", [&] { input->Key('6'); }, 1, "AS"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.send();
        EXPECT_EQ(Top(vlmPileType::foundation, c.foundation), c.lands);
        ASSERT_TRUE(graphics->Animating());
        const vlmCard& card = *Pile(vlmPileType::foundation, c.foundation).Top();
        EXPECT_FALSE(graphics->SpriteOf(card)->Shown()) << "in the air, not yet home";
        int steps = 0;
        while (timer.Armed() && steps < 50) {
            timer.Fire();
            ++steps;
        }
        EXPECT_EQ(steps, vlmGraphics::kMoveSteps);
        EXPECT_TRUE(graphics->SpriteOf(card)->Shown());
        EXPECT_TRUE(SamePixels(display.Surface(), Fresh()));
    }
}

TEST_F(vlmTableInputTest, TwoPressesAtOnePointWithinTheTimeAreADoubleClick) {
    Step("T5>R2");
    Step("T5>R0");
    input->SetDoubleClickTime(400);
    const vlmPixelPoint ace = T(5);
    const vlmPixelPoint beside{ace.x + 1, ace.y};
    struct Case {
        vlmPixelPoint second;
        std::int64_t after;
        bool moved;
    } cases[] = {
        {beside, 100, false}, // another point
        {ace, 401, false},    // too late
        {ace, 400, true},
    };
    for (const Case& c : cases) {
        input->LeftDown(ace.x, ace.y, 1000, false);
        input->LeftUp(ace.x, ace.y);
        input->LeftDown(c.second.x, c.second.y, 1000 + c.after, false);
        input->LeftUp(c.second.x, c.second.y);
        EXPECT_EQ(Pile(vlmPileType::foundation, 0).Count() == 1, c.moved) << c.after;
        // Long after: the next pair starts afresh.
        input->LeftDown(0, 0, 100000, false);
    }
}

TEST_F(vlmTableInputTest, KeysPlayShortcutsAndDeleteUndoes) {
    Open(R"(
      <CARDS shuffle="freecell"/>
      <LAYOUT width="8" height="4">
        <RESERVE count="4"><PILE size="1"/><POSITION type="left" x="0" y="0"/>
          <SHORTCUT type="grid" columns="4" rows="1"/></RESERVE>
        <FOUNDATION count="4"><POSITION type="left" x="4" y="0"/></FOUNDATION>
        <TABLEAU count="8"><MOVE type="downalternating"/><BUILD type="downalternating"/>
          <POSITION type="across" x="0" y="1.2" space="0"/><SPREAD type="tableau"/>
          <SHORTCUT type="numbers"/></TABLEAU>
      </LAYOUT>)");
    Attach();
    // '1' is T0: its 6S goes to the first cell.
    input->KeyTyped('1');
    EXPECT_EQ(Top(vlmPileType::reserve, 0), "6S");
    // The cells answer "1" then a letter: "a" after "1" plays cell 0.
    input->KeyTyped('a');
    EXPECT_EQ(Top(vlmPileType::reserve, 0), "-");
    EXPECT_EQ(Top(vlmPileType::reserve, 1), "6S");
    // "a" after "a" selects nothing.
    const std::string before = State();
    input->KeyTyped('a');
    EXPECT_EQ(State(), before);
    // Delete passes its key number, 46, and undoes one record.
    input->KeyTyped(vlmTableInput::kDelete);
    EXPECT_EQ(Top(vlmPileType::reserve, 0), "6S");
    input->KeyTyped(vlmTableInput::kBackspace);
    EXPECT_EQ(Pile(vlmPileType::reserve, 0).Count(), 0);
    EXPECT_TRUE(SamePixels(display.Surface(), Fresh()));
}

TEST_F(vlmTableInputTest, HoverShowsThePilesTextOnlyWhenThePileChanges) {
    // By default the line describes the pile's rules.
    std::string first;
    input->OnHintChanged([&](const std::string& text) {
        if (first.empty()) first = text;
    });
    const vlmPixelPoint column = T(3);
    input->Hover(column.x, column.y);
    EXPECT_EQ(first, vlmRuleText::Describe(Pile(vlmPileType::tableau, 3)));
    EXPECT_NE(first.find("Tableau"), std::string::npos) << first;
    input->Hover(3, 3);

    int asked = 0;
    input->SetHintText([&](const vlmSolitaireGame&, const vlmPile& pile) {
        ++asked;
        return std::string(1, vlmPileLetter(pile.PileType())) + std::to_string(pile.typeIndex) +
               (pile.Count() == 0 ? " empty" : "");
    });
    std::vector<std::string> shown;
    input->OnHintChanged([&](const std::string& text) { shown.push_back(text); });
    const vlmPixelPoint a = T(3), b = T(3, 0), cell = On(vlmPileType::reserve, 0);
    input->Hover(a.x, a.y);
    input->Hover(b.x, b.y);
    input->Hover(cell.x, cell.y);
    input->Hover(3, 3);
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(shown, (std::vector<std::string>{"T3", "R0 empty", ""}));
    EXPECT_EQ(input->HintPaneText(), "");
}

TEST(vlmAutoScroll, NearAnEdgeItScrollsALineEveryTwentyMillisecondsAfterAHundred) {
    vlmTableLayout layout;
    layout.SetLayout(8, 4);
    layout.SetTableArea({0, 0, 400, 300}); // the surface stays 640 x 480
    ASSERT_TRUE(layout.Scrolling());
    FakeTimer timer;
    int scrolled = 0;
    vlmAutoScroll scroll(layout, timer, [&] { ++scrolled; });

    scroll.PointerAt(380, 150); // 19 pixels from the right edge: too far to start
    EXPECT_FALSE(timer.Armed());
    scroll.PointerAt(390, 150); // within 10
    ASSERT_TRUE(timer.Armed());
    EXPECT_EQ(timer.delay, 100);
    EXPECT_EQ(layout.ScrollX(), 0) << "nothing before the first tick";
    for (int tick = 1; tick <= 3; ++tick) {
        timer.Fire();
        EXPECT_EQ(layout.ScrollX(), 4 * tick);
        EXPECT_EQ(timer.delay, 20);
    }
    scroll.PointerAt(375, 290); // 24 from the right, 9 from the bottom: both ways
    timer.Fire();
    EXPECT_EQ(layout.ScrollX(), 16);
    EXPECT_EQ(layout.ScrollY(), 4);
    scroll.PointerAt(200, 150); // off the edges: the next tick stops
    timer.Fire();
    EXPECT_FALSE(timer.Armed());
    EXPECT_FALSE(scroll.Running());
    EXPECT_EQ(scrolled, 4);

    // Off while the option is off, and while the table fits the window.
    scroll.SetEnabled(false);
    scroll.PointerAt(395, 150);
    EXPECT_FALSE(timer.Armed());
    scroll.SetEnabled(true);
    layout.SetTableArea({0, 0, 800, 600});
    scroll.PointerAt(795, 150);
    EXPECT_FALSE(timer.Armed());
}

} // namespace
