// The statistics window and the Results and Victory dialog as the player
// sees them (offscreen), driven with Qt's test events over real statistics
// in a temporary folder; each leaves a screenshot in build/artifacts/dialogs/.
#include "DialogTestSupport.h"
#include "playerdata/vlmMemorySettingsStore.h"
#include "playerdata/vlmPrompter.h"
#include "shell/vlmQtStatisticsDialog.h"
#include "shell/vlmQtVictoryDialog.h"
#include "tests/playerdata/PlayerDataTestSupport.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QTabBar>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>
#include <set>

namespace {

using shelltest::App;
using shelltest::Screenshot;

// Gives null for a number the dialog has no such widget for, which the tests also use to show that
// a button was not made.
template <class T> T* Find(QWidget& dialog, int number) {
    return dialog.findChild<T*>(clDialog::NameOf(number));
}

// Gives the same answer to every question and keeps each as "title: question", so no message box
// ever blocks a test.
class Answers final : public vlmPrompter {
public:
    explicit Answers(bool yes) : yes_(yes) {}
    std::optional<std::string> PickFolder(const std::string&) override { return std::nullopt; }
    bool Ask(const std::string& question, const std::string& title) override {
        asked.push_back(title + ": " + question);
        return yes_;
    }
    void Tell(const std::string&, const std::string&) override {}
    std::vector<std::string> asked;

private:
    bool yes_;
};

// The date is fixed, so results differ only in what a test passes. Time counts tenths of a second:
// 100 is shown as 00:10.0.
vlmGameResult Result(std::int32_t number, std::int32_t score, std::int32_t time, bool won) {
    vlmGameResult result;
    result.number = number;
    result.score = score;
    result.time = time;
    result.won = won;
    result.date = {2026, 1, 2, 3, 4, 5};
    return result;
}

// Three standard games of FreeCell and one climb level.
struct Played {
    // The statistics keep a pointer to the store and the folder's path, so both are declared first
    // and outlive them. The clock always tells the same moment.
    playerdatatest::TempFolder dir;
    vlmMemorySettingsStore store;
    vlmStatistics statistics{vlmPlayerContext{&store, "Ann", dir.Path(),
                                              [] { return vlmDateTime{2026, 1, 2, 3, 4, 5}; }}};

    Played() {
        statistics.Load("freecell", "FreeCell", false);
        // The last argument files a result under the climb; false makes it a standard game.
        // Number, score and time are each in a different order, so sorting by one column cannot
        // pass for sorting by another.
        EXPECT_TRUE(statistics.Record("freecell", Result(7, 50, 300, true), false));
        EXPECT_TRUE(statistics.Record("freecell", Result(3, 90, 100, true), false));
        EXPECT_TRUE(statistics.Record("freecell", Result(9, -5, 900, false), false));
        EXPECT_TRUE(statistics.Record("freecell", Result(1, 20, 200, true), true));
    }
};

// Reads the cells from top to bottom as the table shows them, so it also tells the sorting.
std::vector<QString> Column(QTableWidget& table, int column) {
    std::vector<QString> texts;
    for (int r = 0; r < table.rowCount(); ++r) texts.push_back(table.item(r, column)->text());
    return texts;
}

// A header takes its clicks on its viewport. 8 pixels inside the section keeps clear of the edge,
// where a press would start resizing the column.
void ClickHeader(QTableWidget& table, int column) {
    QHeaderView* header = table.horizontalHeader();
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(column) + 8, header->height() / 2));
}

// One window goes through sorting, the climb tab, clearing it and the tab of all games, so each
// step builds on the state the last one left.
TEST(StatisticsWindow, TabsSortingAndClearOverAGame) {
    App();
    Played p;
    Answers yes(true);
    // The three flags are dates shown, climb running and opened over a game; the last two decide
    // the tab the window starts on.
    vlmQtStatisticsDialog dialog(p.statistics, true, false, true, yes, nullptr);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    EXPECT_EQ(dialog.windowTitle(), "Statistics for FreeCell");
    auto* tabs = Find<QTabBar>(dialog, 1017);
    auto* results = Find<QTableWidget>(dialog, 1013);
    auto* summary = Find<QListWidget>(dialog, 1014);
    auto* clear = Find<QPushButton>(dialog, vlmQtStatisticsDialog::kClear);
    // The pointers are used without further checks below, so a missing widget ends the test here.
    ASSERT_TRUE(tabs && results && summary && clear);
    ASSERT_EQ(tabs->count(), 3);
    EXPECT_EQ(tabs->tabText(0), "FreeCell");
    EXPECT_EQ(tabs->currentIndex(), 2) << "over a game outside a climb: the Solitaire tab";
    EXPECT_EQ(results->columnCount(), 4) << "dates shown";
    EXPECT_EQ(results->horizontalHeaderItem(3)->text(), "Date Played");
    EXPECT_FALSE(results->verticalScrollBar()->isVisible()) << "three rows need no scroll bar";
    EXPECT_EQ(Column(*results, 2), (std::vector<QString>{"7", "3", "9"}));
    // The climb win is left out: 2 of 3 standard games are 66.7%.
    EXPECT_EQ(summary->item(0)->text(), "Games: 3, Wins: 2, Losses: 1  (66.7%)");
    // Every summary line fits its list, with larger fonts too.
    for (int i = 0; i < summary->count(); ++i)
        EXPECT_LE(summary->fontMetrics().horizontalAdvance(summary->item(i)->text()),
                  summary->viewport()->width());

    // Scores start with the highest, and a second click on the same header turns the order around.
    ClickHeader(*results, 0);
    EXPECT_EQ(Column(*results, 0), (std::vector<QString>{"90", "50", "-5"}));
    ClickHeader(*results, 0);
    EXPECT_EQ(Column(*results, 0), (std::vector<QString>{"-5", "50", "90"})) << "reversed";
    // A new column starts in its own direction, not in the reversed one left by the scores: the
    // shortest of 300, 100 and 900 tenths comes first.
    ClickHeader(*results, 1);
    EXPECT_EQ(Column(*results, 1).front(), "00:10.0") << "shortest time first";
    EXPECT_TRUE(Screenshot(dialog, "statistics"));

    // The climb tab holds the one climb result, its number shown as 1+, and its summary opens with
    // the total score instead of a count of games.
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center());
    EXPECT_EQ(Column(*results, 2), (std::vector<QString>{"1+"}));
    EXPECT_EQ(summary->item(0)->text().toStdString(), "Total Score: 20");
    EXPECT_TRUE(clear->isEnabled());
    // The question is answered inside the click, so the table is already empty on the next line.
    QTest::mouseClick(clear, Qt::LeftButton);
    ASSERT_EQ(yes.asked.size(), 1u);
    EXPECT_EQ(yes.asked[0], "Clear Statistics: Are you sure you want to clear the statistics?");
    EXPECT_EQ(results->rowCount(), 0);
    EXPECT_FALSE(clear->isEnabled());
    EXPECT_TRUE(dialog.isVisible()) << "no climb running: the window stays";
    EXPECT_EQ(p.statistics.Standard().Games(), 3) << "only the climb tab was cleared";

    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(0).center());
    // The tab of all games has dropped from four rows to the three standard games, so the clearing
    // reached it too.
    EXPECT_EQ(results->rowCount(), 3);
    EXPECT_TRUE(clear->isEnabled()) << "Clear follows the tab shown";
    QTest::keyClick(&dialog, Qt::Key_Return);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // The climb's results were cleared, but no climb was running, so there is nothing to start
    // again.
    EXPECT_FALSE(dialog.RestartClimb());
}

// Four rows are the three standard games and the climb level together. Answering No must leave
// both the table and the statistics behind it as they were.
TEST(StatisticsWindow, FromTheListItOpensOnAllGamesAndNoKeepsEverything) {
    App();
    Played p;
    Answers no(false);
    vlmQtStatisticsDialog dialog(p.statistics, false, false, false, no, nullptr);
    dialog.show();
    EXPECT_EQ(Find<QTabBar>(dialog, 1017)->currentIndex(), 0);
    auto* results = Find<QTableWidget>(dialog, 1013);
    EXPECT_EQ(results->columnCount(), 3) << "no dates column";
    EXPECT_EQ(results->rowCount(), 4);
    QTest::mouseClick(Find<QPushButton>(dialog, vlmQtStatisticsDialog::kClear), Qt::LeftButton);
    EXPECT_EQ(results->rowCount(), 4);
    EXPECT_EQ(p.statistics.All().Games(), 4);
    QTest::keyClick(&dialog, Qt::Key_Escape);
    EXPECT_FALSE(dialog.isVisible());
}

// The results of a climb in progress are gone, so the window closes itself and RestartClimb tells
// the caller to begin the climb anew.
TEST(StatisticsWindow, ClearingARunningClimbClosesTheWindow) {
    App();
    Played p;
    Answers yes(true);
    vlmQtStatisticsDialog dialog(p.statistics, false, true, true, yes, nullptr);
    dialog.show();
    EXPECT_EQ(Find<QTabBar>(dialog, 1017)->currentIndex(), 1) << "the climb tab in a climb";
    QTest::mouseClick(Find<QPushButton>(dialog, vlmQtStatisticsDialog::kClear), Qt::LeftButton);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_TRUE(dialog.RestartClimb());
    EXPECT_EQ(p.statistics.Climb().Games(), 0);
}

// Lets the event loop run until `done` holds, at most a few seconds.
template <class F> bool WaitFor(F done) {
    // At most 50 waits of 100 ms, five seconds. The condition is asked once more at the end, so
    // one met during the last wait still counts; it is called many times and must change nothing.
    for (int i = 0; i < 50 && !done(); ++i) QTest::qWait(100);
    return done();
}

TEST(ResultsDialog, GreenWithTheCelebrationAndTheNumberToPlay) {
    App();
    Played p;
    int stamps = 0;
    // The second flag says whether a climb is running, and 12 is the number first offered in the
    // field. The callback runs once for each step of the celebration.
    vlmQtVictoryDialog dialog(
        p.statistics, false, false, 12, [&] { ++stamps; }, nullptr);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    EXPECT_EQ(dialog.windowTitle(), "Victory");
    for (int button : {1019, 1020, 1021, 1023, 1027})
        EXPECT_NE(Find<QPushButton>(dialog, button), nullptr) << button;
    EXPECT_EQ(Find<QPushButton>(dialog, 1022), nullptr) << "Restart is never shown";
    EXPECT_TRUE(Find<QPushButton>(dialog, 1019)->isDefault()) << "New";
    EXPECT_EQ(Find<QTabBar>(dialog, 1017)->currentIndex(), 2);
    // Two pixels in from the lower left corner no control covers the dialog, so its own background
    // shows.
    const QImage shown = dialog.grab().toImage();
    EXPECT_EQ(shown.pixelColor(2, shown.height() - 2), QColor(0, 128, 0)) << "the green face";
    EXPECT_TRUE(WaitFor([&] { return stamps > 0; })) << "the 100 ms celebration runs";

    auto* field = Find<QLineEdit>(dialog, 1026);
    auto* play = Find<QPushButton>(dialog, 1027);
    EXPECT_EQ(field->text(), "12");
    EXPECT_EQ(play->text(), "Play #12");
    // 1024 raises the number by one, and the text of the button follows the field.
    QTest::mouseClick(Find<QWidget>(dialog, 1024), Qt::LeftButton);
    EXPECT_EQ(play->text(), "Play #13");
    // Typing replaces the selected 13. No game has the number 0, so it cannot be played.
    field->selectAll();
    QTest::keyClicks(field, "0");
    EXPECT_FALSE(play->isEnabled());
    // Return in a dialog normally presses the default button, here New, so the field has to keep
    // the key to itself.
    QTest::keyClick(field, Qt::Key_Return);
    EXPECT_TRUE(dialog.isVisible()) << "Enter with 0 neither plays nor takes New";
    EXPECT_TRUE(Screenshot(dialog, "results"));
    field->selectAll();
    QTest::keyClicks(field, "1");
    // With a playable number the same key takes Play and closes the dialog.
    QTest::keyClick(field, Qt::Key_Return);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.Model().Pressed(), vlmVictoryDialog::play);
    const int stamped = stamps;
    // 300 ms would be room for about three more steps, had the timer gone on after closing.
    QTest::qWait(300);
    EXPECT_EQ(stamps, stamped) << "the celebration stops with the dialog";
}

// Each case is one way out of the dialog and the button the model must report for it. Closing the
// window or pressing Escape counts as Exit, Return as New.
TEST(ResultsDialog, EscapeAndTheButtonsEachCloseWithTheirChoice) {
    App();
    Played p;
    struct Case {
        std::function<void(QDialog&)> act;
        vlmVictoryDialog::Button pressed;
    };
    const Case cases[] = {
        {[](QDialog& d) { QTest::keyClick(&d, Qt::Key_Escape); }, vlmVictoryDialog::exitGame},
        {[](QDialog& d) { d.close(); }, vlmVictoryDialog::exitGame},
        {[](QDialog& d) { QTest::keyClick(&d, Qt::Key_Return); }, vlmVictoryDialog::newGame},
        {[](QDialog& d) { QTest::mouseClick(Find<QPushButton>(d, 1020), Qt::LeftButton); },
         vlmVictoryDialog::next},
        {[](QDialog& d) { QTest::mouseClick(Find<QPushButton>(d, 1021), Qt::LeftButton); },
         vlmVictoryDialog::previous},
        {[](QDialog& d) { QTest::mouseClick(Find<QPushButton>(d, 1023), Qt::LeftButton); },
         vlmVictoryDialog::exitGame},
    };
    for (const Case& c : cases) {
        // A dialog is finished after one choice, so each case gets a fresh one over the same
        // statistics.
        vlmQtVictoryDialog dialog(
            p.statistics, false, false, 5, [] {}, nullptr);
        dialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        // Each button has a mnemonic of its own (the Xvfb run uses Alt+E).
        std::set<QString> keys;
        for (int button : {1019, 1020, 1021, 1023})
            keys.insert(Find<QPushButton>(dialog, button)->shortcut().toString());
        // A set drops duplicates, so two buttons sharing a key, or one without any, would make it
        // differ.
        EXPECT_EQ(keys, (std::set<QString>{"Alt+N", "Alt+X", "Alt+P", "Alt+E"}));
        c.act(dialog);
        EXPECT_FALSE(dialog.isVisible());
        // The model has to be closed along with the window, whichever way was taken.
        EXPECT_FALSE(dialog.Model().IsOpen());
        EXPECT_EQ(dialog.Model().Pressed(), c.pressed);
    }
}

// With a climb running, New, Previous and the number field are not made at all, only hidden ones
// would still be found. Next becomes the default button.
TEST(VictoryDialog, AClimbOffersOnlyNextAndExit) {
    App();
    Played p;
    vlmQtVictoryDialog dialog(
        p.statistics, false, true, 2, [] {}, nullptr);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    EXPECT_EQ(dialog.windowTitle(), "Victory");
    EXPECT_EQ(Find<QTabBar>(dialog, 1017)->currentIndex(), 1) << "the climb tab";
    EXPECT_EQ(Find<QPushButton>(dialog, 1019), nullptr);
    EXPECT_EQ(Find<QPushButton>(dialog, 1021), nullptr);
    EXPECT_EQ(Find<QLineEdit>(dialog, 1026), nullptr);
    EXPECT_TRUE(Find<QPushButton>(dialog, 1020)->isDefault());
    EXPECT_TRUE(Screenshot(dialog, "victory-climb"));
    // The same key that means New outside a climb takes Next here, since it presses the default
    // button.
    QTest::keyClick(&dialog, Qt::Key_Return);
    EXPECT_EQ(dialog.Model().Pressed(), vlmVictoryDialog::next);
}

} // namespace
