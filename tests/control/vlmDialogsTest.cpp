// What the dialogs decide, without a window: the number field and its
// "Play" button, the name boxes, the card-back strip, the custom size, the
// places on the picture-faced windows, the statistics tabs with Clear, and
// the buttons of the Results and Victory dialog.
#include "FakeTicks.h"
#include "control/vlmCardBackDialog.h"
#include "control/vlmCustomSizeDialog.h"
#include "control/vlmGame.h"
#include "control/vlmHelpCenterDialog.h"
#include "control/vlmNameDialog.h"
#include "control/vlmQuickLaunchDialog.h"
#include "control/vlmSelectGameDialog.h"
#include "control/vlmStatisticsDialog.h"
#include "control/vlmVictoryDialog.h"
#include "engine/vlmRandom.h"
#include "playerdata/vlmMemorySettingsStore.h"
#include "playerdata/vlmPrompter.h"
#include "tests/playerdata/PlayerDataTestSupport.h"

#include <gtest/gtest.h>

namespace {

TEST(GameNumberField, PlayButtonFollowsTheField) {
    struct Case {
        const char* typed;
        const char* text;
        bool enabled;
    };
    // Leading zeros vanish and other characters are dropped, so "1x2" plays 12. The largest number
    // is 2147483647, the top of a signed 32-bit integer; one more, or a far longer run of digits,
    // disables the button instead of wrapping round.
    for (const Case& c :
         {Case{"12", "Play #12", true}, Case{"", "Play", false}, Case{"0", "Play", false},
          Case{"000", "Play", false}, Case{"0042", "Play #42", true},
          Case{"2147483647", "Play #2147483647", true}, Case{"2147483648", "Play", false},
          Case{"99999999999999999999", "Play", false}, Case{"1x2", "Play #12", true}}) {
        vlmGameNumberField field;
        field.SetText(c.typed);
        EXPECT_EQ(field.PlayText(), c.text) << c.typed;
        EXPECT_EQ(field.PlayEnabled(), c.enabled) << c.typed;
    }
}

TEST(GameNumberField, ArrowsWrapAtBothEnds) {
    // The arrows move in a ring from 1 to 2147483647 that leaves out 0: Down from 1 goes straight
    // to the top, and Up from the top goes back to 1. A typed 0 also steps down to the top.
    vlmGameNumberField field(1);
    field.Down();
    EXPECT_EQ(field.Text(), "2147483647");
    field.Up();
    EXPECT_EQ(field.Text(), "1");
    field.SetText("");
    field.Up();
    EXPECT_EQ(field.Text(), "1") << "an empty field counts as 0";
    field.SetText("0");
    field.Down();
    EXPECT_EQ(field.Text(), "2147483647");
    field.SetText("500");
    field.Down();
    EXPECT_EQ(field.Text(), "499");
}

TEST(SelectGameDialog, OkNeedsANumberAboveZeroAndRandomNeverProposesZero) {
    vlmSelectGameDialog dialog(77);
    EXPECT_EQ(dialog.field.Text(), "77");
    EXPECT_EQ(dialog.Accept(), 77);
    dialog.field.SetText("0");
    EXPECT_EQ(dialog.Accept(), std::nullopt);
    dialog.field.SetText("");
    EXPECT_EQ(dialog.Accept(), std::nullopt);

    // Two generators with the same seed give the same sequence. The dialog draws from one and the
    // test from its twin, so a draw too many or too few in Random would put them out of step for
    // the rest of the loop.
    vlmRandom random;
    random.Seed(5);
    vlmRandom same;
    same.Seed(5);
    for (int i = 0; i < 200; ++i) {
        dialog.Random(random);
        ASSERT_TRUE(dialog.Accept().has_value());
        EXPECT_EQ(*dialog.Accept(), same.NextInt(0, 0)) << "the generator's next value";
    }
}

TEST(NameDialog, TextsAndAcceptedNames) {
    const vlmNameDialog first(vlmNameDialog::firstStart);
    EXPECT_STREQ(first.Caption(), "Quillon");
    EXPECT_FALSE(first.HasCancel());
    const vlmNameDialog add(vlmNameDialog::addPlayer);
    EXPECT_STREQ(add.Caption(), "Add Player");
    EXPECT_STREQ(add.Text(), "Please enter a player name.");
    EXPECT_TRUE(add.HasCancel());

    // Surrounding blanks are trimmed before the test for emptiness, so a name made only of spaces
    // is refused like an empty one.
    EXPECT_EQ(vlmNameDialog::Accept(""), std::nullopt);
    EXPECT_EQ(vlmNameDialog::Accept("   "), std::nullopt);
    EXPECT_EQ(vlmNameDialog::Accept("  Ann "), "Ann");
    EXPECT_EQ(vlmNameDialog::Initial(std::string(80, 'x')), std::string(63, 'x'));
    // The stored name holds 63 bytes: 31 characters of two bytes each,
    // never cut inside one.
    std::string wide;
    for (int i = 0; i < 70; ++i) wide += "\xC3\xA9";
    EXPECT_EQ(vlmNameDialog::Cut(wide).size(), 62u);
}

// A host that keeps the chosen back in a plain field and logs the sets it was asked for in order,
// so a test can see what Cancel undoes. The returned value is the number of backs in the set: 20
// for "Big" and 3 for the others.
class FakeBackSets final : public vlmBackSetHost {
public:
    int UseBackSet(const std::string& description) override {
        used.push_back(description);
        return description == "Big" ? 20 : 3;
    }
    int CurrentBack() const override { return back; }
    void SetBack(int index) override { back = index; }

    std::vector<std::string> used;
    int back = 0;
};

TEST(CardBackDialog, StripStartsSoTheSelectionShows) {
    struct Case {
        int count;
        int current;
        int first;
        bool scroll;
    };
    // The strip shows six backs. With 20 backs and number 10 current it starts at 9, leaving one
    // back to the left of the selection. With 8 backs it can start no later than 8 - 6 = 2. Back 5
    // of 7 already lies in the first six, so the strip stays at 0. A current index past the end, 9
    // of 6, leaves it at 0 too.
    for (const Case& c : {Case{5, 2, 0, false}, Case{20, 10, 9, true}, Case{8, 6, 2, true},
                          Case{7, 5, 0, true}, Case{6, 9, 0, false}}) {
        FakeBackSets host;
        host.back = c.current;
        vlmCardBackDialog dialog(host, {"Standard"}, "Standard", c.count);
        EXPECT_EQ(dialog.First(), c.first) << c.count << " backs, current " << c.current;
        EXPECT_EQ(dialog.ScrollEnabled(), c.scroll) << c.count;
    }

    FakeBackSets host;
    host.back = 4;
    vlmCardBackDialog five(host, {"Standard"}, "Standard", 5);
    const auto cells = five.Cells();
    ASSERT_EQ(cells.size(), 6u);
    EXPECT_EQ(cells[5].back, -1) << "the sixth cell stays empty";
    EXPECT_TRUE(cells[4].selected);
}

TEST(CardBackDialog, PressScrollChooseSetOkAndCancel) {
    FakeBackSets host;
    host.back = 1;
    vlmCardBackDialog dialog(host, {"Standard", "Big"}, "Standard", 3);
    // Cells are 71 + 4 = 75 pixels apart, so x = 160 falls 10 pixels into the third cell, which is
    // back 2. The next press, at x = 375, reaches the sixth cell, which has no back in a set of
    // three, and the selection stays.
    dialog.Press(2 * (71 + 4) + 10, 71);
    EXPECT_EQ(dialog.Selected(), 2);
    dialog.Press(5 * (71 + 4), 71);
    EXPECT_EQ(dialog.Selected(), 2) << "never past the last back";
    EXPECT_FALSE(dialog.ScrollBy(vlmCardBackDialog::Scroll::pageRight)) << "fewer than six backs";

    EXPECT_TRUE(dialog.ChooseSet("Big"));
    EXPECT_EQ(dialog.Count(), 20);
    // The press on back 2 is forgotten when the set changes; the selection is again 1, which the
    // host still reports as its current back.
    EXPECT_EQ(dialog.Selected(), 1);
    // With 20 backs the last start is 20 - 6 = 14. A scroll that cannot move the strip returns
    // false, and a page is six backs, so pageLeft goes from 14 to 8.
    EXPECT_TRUE(dialog.ScrollBy(vlmCardBackDialog::Scroll::end));
    EXPECT_EQ(dialog.First(), 14);
    EXPECT_FALSE(dialog.ScrollBy(vlmCardBackDialog::Scroll::lineRight));
    EXPECT_TRUE(dialog.ScrollBy(vlmCardBackDialog::Scroll::pageLeft));
    EXPECT_EQ(dialog.First(), 8);
    EXPECT_TRUE(dialog.ScrollBy(vlmCardBackDialog::Scroll::thumb, 99));
    EXPECT_EQ(dialog.First(), 14) << "held within the range";
    EXPECT_FALSE(dialog.ScrollBy(vlmCardBackDialog::Scroll::other));
    // x = 225 is the fourth cell, and the strip starts at 14, so the press selects 14 + 3 = 17.
    dialog.Press(3 * 75, 71);
    EXPECT_EQ(dialog.Selected(), 17);

    dialog.Cancel();
    EXPECT_EQ(host.used, (std::vector<std::string>{"Big", "Standard"}))
        << "Cancel brings back the set it opened with";
    EXPECT_EQ(host.back, 1) << "Cancel keeps the back";
    // The selection made by pressing stays in the dialog and reaches the host through Ok. It is
    // still 17 after Cancel, which is why this call can follow on the same dialog.
    dialog.Ok();
    EXPECT_EQ(host.back, 17);
}

TEST(CustomSizeDialog, ListsVariantsAndAcceptsTheChosenSide) {
    // The dialog writes the accepted side back into this variable, so the variable has to outlive
    // the dialog.
    auto remembered = vlmCustomSizeDialog::Side::native;
    vlmCustomSizeDialog dialog({{71, 96}, {150, 200}}, {90, 120}, remembered);
    EXPECT_EQ(dialog.VariantTexts(),
              (std::vector<std::string>{"Set #0: 71 x 96", "Set #1: 150 x 200"}));
    EXPECT_EQ(dialog.width, "90");
    EXPECT_TRUE(dialog.NativeEnabled());
    EXPECT_FALSE(dialog.CustomEnabled());
    dialog.variant = 1;
    auto result = dialog.Accept();
    ASSERT_TRUE(result);
    EXPECT_EQ(result->variant, 1);

    dialog.Choose(vlmCustomSizeDialog::Side::custom);
    EXPECT_TRUE(dialog.CustomEnabled());
    // Zero, an empty text, a value that is too large and digits followed by a letter all block
    // accepting. Unlike the game number field, this one does not drop the letter and carry on with
    // 12.
    for (const char* bad : {"0", "", "1001", "12a"}) {
        dialog.width = bad;
        EXPECT_FALSE(dialog.CanAccept()) << bad;
    }
    // Choosing a side changes the dialog alone; the remembered side follows when Accept succeeds,
    // as checked further down.
    EXPECT_EQ(remembered, vlmCustomSizeDialog::Side::native);
    dialog.width = "100";
    dialog.height = "140";
    result = dialog.Accept();
    ASSERT_TRUE(result);
    EXPECT_EQ(result->size.width, 100);
    EXPECT_EQ(result->size.height, 140);
    EXPECT_EQ(remembered, vlmCustomSizeDialog::Side::custom);
    vlmCustomSizeDialog again({}, {90, 120}, remembered);
    EXPECT_TRUE(again.CustomEnabled()) << "the side last chosen";
}

TEST(QuickLaunchDialog, ButtonsArePlacedByTheFormula) {
    // 540 wide, buttons 100 x 24: e = (540 - 300 - 164) / 4 = 19,
    // l = (126 - 72) / 4 = 13, g = 164 + 19 + 119 / 2 = 242, y4 = 190 + 54 / 8.
    const auto places = vlmQuickLaunchDialog::ButtonPlaces(540, 100, 24);
    // Columns are 100 + 19 = 119 apart and rows 24 + 13 = 37 apart, with the first column at 164 +
    // 19 = 183. The last three rows hold two buttons, shifted by 119 / 2 = 59 to sit centred under
    // the three columns. Divisions drop the remainder, so 54 / 8 gives 6 and the fourth row lies
    // at 196.
    const vlmPixelPoint expected[12] = {{183, 45},  {302, 45},  {421, 45},  {183, 82},
                                        {302, 82},  {421, 82},  {242, 119}, {361, 119},
                                        {242, 196}, {361, 196}, {242, 233}, {361, 233}};
    // The expected places are in the order of kQuickButtons, so reordering that table means
    // reordering them as well.
    for (int i = 0; i < 12; ++i) {
        EXPECT_EQ(places[i].x, expected[i].x) << kQuickButtons[i].game;
        EXPECT_EQ(places[i].y, expected[i].y) << kQuickButtons[i].game;
    }
    const auto check = vlmQuickLaunchDialog::CheckPlace(540, 200);
    // The check box is centred in the area right of x = 164: 176 pixels are left over, half of
    // them is 88, and so x is 252.
    EXPECT_EQ(check.x, 164 + (540 - 200 - 164) / 2);
    EXPECT_EQ(check.y, 274);
}

TEST(HelpCenterDialog, HotSpotsIncludeLeftTopAndExcludeRightBottom) {
    auto at = [](int x, int y) { return vlmHelpCenterDialog::HitTest(x, y); };
    ASSERT_TRUE(at(8, 16));
    EXPECT_EQ(at(8, 16)->page, "logo");
    // The logo spot begins at (8, 16), and that corner belongs to it; x = 169 and y = 128 are the
    // first positions outside.
    EXPECT_FALSE(at(169, 16));
    EXPECT_FALSE(at(8, 128));
    EXPECT_EQ(at(300, 470)->kind, vlmHelpAction::mail);
    EXPECT_EQ(at(186, 214)->topic, 1000);
    EXPECT_EQ(at(397, 226)->topic, 930);
    EXPECT_EQ(at(650, 490)->topic, 912);
    EXPECT_EQ(at(200, 200)->kind, vlmHelpAction::helpContents);
    EXPECT_EQ(at(184, 248)->sub, "440");
    EXPECT_FALSE(at(704, 512)) << "the Play button is no hot spot";
}

// Gives the same answer to every question and keeps the last one with its title, joined by a bar,
// so a test can check both texts in one comparison.
class Answer final : public vlmPrompter {
public:
    explicit Answer(bool yes) : yes_(yes) {}
    std::optional<std::string> PickFolder(const std::string&) override { return std::nullopt; }
    bool Ask(const std::string& question, const std::string& title) override {
        asked = question + "|" + title;
        return yes_;
    }
    void Tell(const std::string&, const std::string&) override {}
    std::string asked;

private:
    bool yes_;
};

vlmGameResult Result(std::int32_t number, std::int32_t score, std::int32_t time, bool won) {
    vlmGameResult result;
    result.number = number;
    result.score = score;
    result.time = time;
    result.won = won;
    result.date = {2026, 1, 2, 3, 4, 5};
    return result;
}

// Three results go to the standard tally, two won and one lost, and one won result goes to the
// climb tally; the last argument of Record picks which. The member order matters: statistics is
// built from the folder path and the address of the store, so both must be declared before it, and
// they are also destroyed after it.
struct StatisticsFixture {
    playerdatatest::TempFolder dir;
    vlmMemorySettingsStore store;
    vlmStatistics statistics{vlmPlayerContext{&store, "Ann", dir.Path(),
                                              [] { return vlmDateTime{2026, 1, 2, 3, 4, 5}; }}};

    StatisticsFixture() {
        statistics.Load("freecell", "FreeCell", false);
        EXPECT_TRUE(statistics.Record("freecell", Result(7, 50, 300, true), false));
        EXPECT_TRUE(statistics.Record("freecell", Result(3, 90, 100, true), false));
        EXPECT_TRUE(statistics.Record("freecell", Result(9, -5, 900, false), false));
        EXPECT_TRUE(statistics.Record("freecell", Result(1, 20, 200, true), true));
    }
};

TEST(StatisticsDialog, TabsOpenAsCalledAndHeadersSortBothWays) {
    StatisticsFixture f;
    vlmStatisticsDialog fromList(f.statistics, false, false, false);
    EXPECT_EQ(fromList.Caption(), "Statistics for FreeCell");
    EXPECT_EQ(fromList.TabTitles()[0], "FreeCell");
    // With the first flag false the dialog opens on the tab that joins both tallies, hence 3 + 1 =
    // 4 rows. With it true, the second flag chooses between climb and standard.
    EXPECT_EQ(fromList.Shown(), vlmReportDialog::allTab);
    EXPECT_EQ(fromList.Rows().size(), 4u);
    EXPECT_EQ(fromList.Columns().size(), 3u) << "no dates column";
    EXPECT_EQ(vlmStatisticsDialog::FirstTab(true, true), vlmReportDialog::climbTab);
    EXPECT_EQ(vlmStatisticsDialog::FirstTab(true, false), vlmReportDialog::standardTab);

    fromList.ShowTab(vlmReportDialog::standardTab);
    ASSERT_EQ(fromList.Rows().size(), 3u);
    EXPECT_EQ(fromList.Summary()[0], "Games: 3, Wins: 2, Losses: 1  (66.7%)");
    // The first click on the score puts the highest on top and the second the lowest, while the
    // first click on the game number starts with the lowest, 3 out of 3, 7 and 9.
    fromList.SortBy(vlmResultSort::score);
    EXPECT_EQ(fromList.Rows()[0].score, "90");
    fromList.SortBy(vlmResultSort::score);
    EXPECT_EQ(fromList.Rows()[0].score, "-5") << "the second click reverses";
    fromList.SortBy(vlmResultSort::game);
    EXPECT_EQ(fromList.Rows()[0].game, "3");
    fromList.ShowTab(vlmReportDialog::climbTab);
    ASSERT_EQ(fromList.Rows().size(), 1u);
    EXPECT_EQ(fromList.Rows()[0].game, "1+");
}

TEST(StatisticsDialog, ClearEmptiesTheShownTallyAndRestartsARunningClimb) {
    StatisticsFixture f;
    Answer no(false);
    vlmStatisticsDialog dialog(f.statistics, true, false, true);
    ASSERT_TRUE(dialog.ClearEnabled());
    // A refusal must leave the tally untouched, so the question is asked before anything is
    // cleared.
    EXPECT_EQ(dialog.Clear(no), vlmStatisticsDialog::Cleared::no);
    EXPECT_EQ(no.asked, "Are you sure you want to clear the statistics?|Clear Statistics");
    EXPECT_EQ(f.statistics.Standard().Games(), 3);

    Answer yes(true);
    EXPECT_EQ(dialog.Clear(yes), vlmStatisticsDialog::Cleared::yes);
    EXPECT_EQ(f.statistics.Standard().Games(), 0);
    EXPECT_EQ(f.statistics.Climb().Games(), 1) << "only the shown tab";
    EXPECT_TRUE(dialog.Rows().empty());
    EXPECT_FALSE(dialog.ClearEnabled());

    // The standard tally is empty by now, but the climb result is still there to clear. The
    // separate return value tells the caller that the climb has to start again as well.
    vlmStatisticsDialog climb(f.statistics, true, true, true);
    EXPECT_EQ(climb.Clear(yes), vlmStatisticsDialog::Cleared::restartClimb);
    EXPECT_EQ(f.statistics.Climb().Games(), 0);
}

// Each call adds its name and a space, so comparing the whole string also catches a second or
// unwanted call.
class RecordingGame final : public vlmGame {
public:
    void New() override { calls += "new "; }
    void Next() override { calls += "next "; }
    void Previous() override { calls += "previous "; }
    void Select(std::int64_t typed) override { calls += "select " + std::to_string(typed) + " "; }
    std::string calls;
};

TEST(VictoryDialog, ButtonsCloseStopTheCelebrationAndCarryOut) {
    StatisticsFixture f;
    struct Case {
        vlmVictoryDialog::Button button;
        const char* field;
        bool exits;
        const char* calls;
    };
    using B = vlmVictoryDialog::Button;
    for (const Case& c :
         {Case{B::newGame, "", false, "new "}, Case{B::next, "", false, "next "},
          Case{B::previous, "", false, "previous "}, Case{B::play, "1", false, "select 1 "},
          Case{B::exitGame, "", true, ""}}) {
        // The tick source and the counter are declared before the dialog because the dialog and
        // its callback use them, so they must live longer.
        FakeTicks ticks;
        int stamps = 0;
        vlmVictoryDialog dialog(f.statistics, false, false, 12, ticks, [&] { ++stamps; });
        EXPECT_EQ(ticks.period, 100);
        EXPECT_EQ(dialog.field.Text(), "12");
        EXPECT_EQ(dialog.Shown(), vlmReportDialog::standardTab);
        ticks.Tick(3);
        // An empty text in the table means the field keeps 12, the number the dialog was opened
        // with.
        if (*c.field) dialog.field.SetText(c.field);
        // Press closes the dialog and reports whether the program should exit; the game is not
        // touched until CarryOut runs. The three ticks before it leave three stamps, and the three
        // after it add none.
        EXPECT_EQ(dialog.Press(c.button), c.exits);
        EXPECT_FALSE(dialog.IsOpen());
        ticks.Tick(3);
        EXPECT_EQ(stamps, 3) << "the celebration stops with the dialog";
        RecordingGame game;
        dialog.CarryOut(game);
        EXPECT_EQ(game.calls, c.calls);
    }
}

TEST(VictoryDialog, ClimbShowsOnlyNextAndExitAndPlayNeedsANumber) {
    StatisticsFixture f;
    FakeTicks ticks;
    vlmVictoryDialog climb(f.statistics, false, true, 4, ticks, [] {});
    EXPECT_EQ(climb.Shown(), vlmReportDialog::climbTab);
    EXPECT_EQ(climb.DefaultButton(), vlmVictoryDialog::next);
    EXPECT_FALSE(climb.Shows(vlmVictoryDialog::newGame));
    // Press also returns false when a button other than exit closes the dialog, so IsOpen is
    // needed to show that this press was ignored.
    EXPECT_FALSE(climb.Press(vlmVictoryDialog::play));
    EXPECT_TRUE(climb.IsOpen());

    // The climb dialog is still open and its callback occupies the first source, which holds just
    // one, so the second dialog gets its own.
    FakeTicks ticks2;
    vlmVictoryDialog results(f.statistics, false, false, 4, ticks2, [] {});
    results.field.SetText("0");
    EXPECT_FALSE(results.Press(vlmVictoryDialog::play));
    EXPECT_TRUE(results.IsOpen()) << "Play is disabled without a number";
}

} // namespace
