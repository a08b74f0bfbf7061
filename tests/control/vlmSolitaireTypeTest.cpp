// Game control on a small game: four heaps of 13 that are cleared by moving
// them whole onto a reserve (won when the tableau is empty). Questions are
// answered from a script, results and auto-save deletions are counted, and
// the clock ticks by hand.
#include "control/vlmSolitaireType.h"

#include "FakeTicks.h"
#include "control/vlmDesktopShortcut.h"
#include "definitions/vlmGameCatalogue.h"
#include "definitions/vlmTemplateReader.h"
#include "lib/clXMLDocument.h"
#include "playerdata/vlmPrompter.h"

#include <cstdio>
#include <deque>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Four piles of 13 make 52 cards, and the score counts those still on the tableau. Each cleared
// pile takes off 13: 52, 39, 26, 13, 0. Any card may be moved and built anywhere, so no test
// depends on how a number is dealt.
constexpr const char* kClear = R"(<VELMORA><GAME name="Clear"><LAYOUT width="5" height="5">
<STOCK/><WASTE/><RESERVE/><TABLEAU count="4"><START count="13"/><MOVE type="any"/><BUILD type="any"/></TABLEAU>
</LAYOUT><GOAL object="empty" scoring="tableau"/></GAME></VELMORA>)";

// The catalogue lives only as long as this call, so the game is built on the definition read from
// it, which is moved in. Failure throws, because a gtest assertion cannot leave a function that
// returns a value.
std::unique_ptr<vlmSolitaireGame> ClearGame() {
    vlmGameCatalogue catalogue;
    auto doc = std::make_unique<clXMLDocument>();
    doc->Parse(kClear);
    vlmGameDefinition definition;
    if (!catalogue.Load(std::move(doc), nullptr) ||
        !vlmTemplateReader::Read(*catalogue.At(0), definition))
        throw std::runtime_error("the test game cannot be read");
    return std::make_unique<vlmSolitaireGame>(std::move(definition), "Clear");
}

// Keeps what the player was asked and told. Picking a folder counts as cancelled.
class Script final : public vlmPrompter {
public:
    std::optional<std::string> PickFolder(const std::string&) override { return std::nullopt; }
    bool Ask(const std::string& question, const std::string& title) override {
        asked.push_back(title + ": " + question);
        // Answers are used up from the front, and an empty script means yes. A test that queues a
        // single "no" therefore gets "yes" from the second question on.
        const bool answer = answers.empty() || answers.front();
        if (!answers.empty()) answers.pop_front();
        return answer;
    }
    void Tell(const std::string& message, const std::string&) override { told.push_back(message); }
    std::deque<bool> answers;
    std::vector<std::string> asked, told;
};

// Counts instead of writing: a result recorded, a dialog shown and an auto-save deleted are
// separate calls, so a test can tell which of them happened.
class Records final : public vlmGameRecords {
public:
    void Record(const vlmGameResult& result) override { results.push_back(result); }
    void DeleteAutoSave() override { ++autoSavesDeleted; }
    void ShowResults(const vlmGameResult&) override { ++dialogs; }
    std::vector<vlmGameResult> results;
    int autoSavesDeleted = 0;
    int dialogs = 0;
};

// The control is declared last because it is built from the four members above it, which must
// exist before it and outlast it. The deal is started in the constructor, with number 5 unless a
// test says otherwise.
struct Control {
    Script script;
    Records records;
    FakeTicks ticks;
    std::unique_ptr<vlmSolitaireGame> rules = ClearGame();
    vlmSolitaireType game{*rules, script, records, ticks, "Ann"};

    explicit Control(std::int32_t number = 5) { game.Start(number); }
    // A legal move of the whole pile T`i` onto the reserve.
    vlmVerdict Clear(std::int32_t i) {
        // The move names the pile's first card, at index 0, so all cards on it go along. The
        // target is the reserve's next free place: 0 for the first pile, 13 for the second.
        const vlmPile* from = game.Game().PileAt(vlmPileType::tableau, i);
        const std::int32_t top = game.Game().PileAt(vlmPileType::reserve, 0)->Count();
        // An empty pile has no first card to take the serial from, so it is refused before At(0)
        // is used.
        if (from->Count() == 0) return vlmVerdict::Refused(vlmRefusal::damaged);
        return game.Move(vlmMove::CardMove(from->At(0)->serial, {vlmPileType::tableau, i, 0},
                                           {vlmPileType::reserve, 0, top}));
    }
    bool Enabled(std::int32_t command) const { return game.StateOf(command)->enabled; }
};

TEST(vlmSolitaireType, NextAndPreviousWrapAtTheEndsOfTheNumbers) {
    // Numbers run from 1 to 2147483647, the largest signed 32-bit value. Stepping past either end
    // leads to the other, so neither 0 nor an overflow comes up.
    Control c(1);
    c.game.Previous();
    EXPECT_EQ(c.game.Number(), 2147483647);
    c.game.Next();
    EXPECT_EQ(c.game.Number(), 1);
    c.game.Select(77);
    EXPECT_EQ(c.game.Number(), 77);
    c.game.Select(0); // not a game number: the current one is dealt again
    EXPECT_EQ(c.game.Number(), 77);
}

TEST(vlmSolitaireType, AnUntouchedDealIsLeftWithoutAQuestionOrALoss) {
    Control c;
    // Confirmation is switched on to show that it is the lack of moves that keeps the question
    // away.
    c.game.Options().confirmResign = true;
    c.game.New();
    c.game.Next();
    EXPECT_TRUE(c.script.asked.empty());
    EXPECT_TRUE(c.records.results.empty());
}

TEST(vlmSolitaireType, ResigningAGameWithMovesRecordsALoss) {
    Control c;
    // The clock has been running since the deal, so these 30 tenths count although no card has
    // moved yet.
    c.ticks.Tick(30);
    ASSERT_TRUE(c.Clear(0));
    c.game.Next(); // confirm-resign off: no question
    EXPECT_TRUE(c.script.asked.empty());
    ASSERT_EQ(c.records.results.size(), 1u);
    EXPECT_EQ(c.records.results[0].number, 5);
    EXPECT_FALSE(c.records.results[0].won);
    // 52 cards less the 13 of the cleared pile.
    EXPECT_EQ(c.records.results[0].score, 39);
    EXPECT_EQ(c.records.results[0].time, 30);
    EXPECT_EQ(c.game.Number(), 6);

    c.game.Options().confirmResign = true;
    ASSERT_TRUE(c.Clear(1));
    // The answer is asked for before anything is given up: after a "no" the game is still number 6
    // and no second loss is added.
    c.script.answers = {false};
    c.game.New();
    EXPECT_EQ(c.script.asked.back(), "New Game: Do you want to resign the current game?");
    EXPECT_EQ(c.game.Number(), 6); // "no" keeps the game
    EXPECT_EQ(c.records.results.size(), 1u);
}

TEST(vlmSolitaireType, RestartNeverRecordsALoss) {
    Control c;
    ASSERT_TRUE(c.Clear(0));
    c.game.Options().confirmRestart = true;
    // Just the first restart is refused. The script is empty at the second, which counts as yes,
    // so the move is taken back to an empty history and the auto-save is deleted once.
    c.script.answers = {false};
    c.game.Restart();
    EXPECT_EQ(c.game.Game().History().Count(), 1); // "no" cancels
    c.game.Restart();
    EXPECT_EQ(c.script.asked.back(),
              "Restart Game: Are you sure that you want to restart this game?");
    EXPECT_EQ(c.game.Game().History().Count(), 0);
    EXPECT_TRUE(c.records.results.empty());
    EXPECT_TRUE(c.game.IsStarted());
    EXPECT_EQ(c.records.autoSavesDeleted, 1);
}

TEST(vlmSolitaireType, AWinIsRecordedOnceTheClockHasRun) {
    Control c;
    c.ticks.Tick(12);
    // The fourth pile leaves the tableau empty and the game won. Recording, the dialog, the
    // cleared history and the stopped clock all follow from that last move, with no further call.
    for (int i = 0; i < 4; ++i) ASSERT_TRUE(c.Clear(i));
    ASSERT_EQ(c.records.results.size(), 1u);
    EXPECT_TRUE(c.records.results[0].won);
    EXPECT_EQ(c.records.results[0].time, 12);
    EXPECT_TRUE(c.game.IsOver());
    EXPECT_EQ(c.records.dialogs, 1);
    EXPECT_EQ(c.game.Game().History().Count(), 0);
    EXPECT_FALSE(c.game.Clock().IsRunning());
    EXPECT_FALSE(c.Clear(0)); // nothing more is played on a won game
}

TEST(vlmSolitaireType, AWinBeforeTheFirstTickShowsNothing) {
    // The same four moves as above but with the clock still at 0: neither a result nor a dialog
    // follows, so tests that need a recorded win have to tick first.
    Control c;
    for (int i = 0; i < 4; ++i) ASSERT_TRUE(c.Clear(i));
    EXPECT_TRUE(c.records.results.empty());
    EXPECT_EQ(c.records.dialogs, 0);
}

TEST(vlmSolitaireType, PauseDisablesUndoRedoAndHint) {
    Control c;
    ASSERT_TRUE(c.Clear(0));
    ASSERT_TRUE(c.Clear(1));
    // Two moves and one undo leave something to undo and something to redo. Both commands are
    // enabled before the pause, so it must be the pause that disables them.
    c.game.Undo();
    EXPECT_TRUE(c.Enabled(vlmCommandId::undo));
    EXPECT_TRUE(c.Enabled(vlmCommandId::redo));
    c.game.Pause();
    EXPECT_TRUE(c.game.IsPaused());
    EXPECT_EQ(c.game.Status().message, "Game PAUSED - Press <ESC> to resume.");
    EXPECT_FALSE(c.Enabled(vlmCommandId::undo));
    EXPECT_FALSE(c.Enabled(vlmCommandId::redo));
    EXPECT_FALSE(c.Enabled(vlmCommandId::hint));
    EXPECT_TRUE(c.game.StateOf(vlmCommandId::pause)->checked);
    c.ticks.Tick(10);
    EXPECT_EQ(c.game.Clock().Elapsed(), 0);
    // Called directly, past the disabled commands, Hint and Undo still do nothing while paused:
    // the position stays at 1.
    c.game.Hint();
    c.game.Undo();
    EXPECT_EQ(c.game.Game().History().Position(), 1);
    // The same command resumes the game. The ten ticks during the pause are lost and the ten after
    // it count.
    c.game.Pause();
    EXPECT_EQ(c.game.Status().message, "");
    c.ticks.Tick(10);
    EXPECT_EQ(c.game.Clock().Elapsed(), 10);
}

TEST(vlmSolitaireType, StatusTitleAndTools) {
    Control c;
    EXPECT_EQ(c.game.Title(), "Quillon: Clear [Ann]");
    EXPECT_EQ(c.game.Status().gameNumber, "Game #5");
    EXPECT_EQ(c.game.Status().score, " score: 52");
    EXPECT_EQ(c.game.Status().stockWaste, " Stock: 0  Waste: 0");
    EXPECT_EQ(c.game.Status().redeals, "");
    ASSERT_TRUE(c.Clear(2));
    EXPECT_EQ(c.game.Status().score, " score: 39");

    // A changed option shows after Refresh. 123 ticks are 123 tenths, which is 12.3 seconds.
    c.game.Options().clock = true;
    c.game.Refresh();
    c.ticks.Tick(123);
    EXPECT_EQ(c.game.Status().clock, "00:12.3");

    c.game.Options().climbMode = true;
    c.game.Refresh();
    EXPECT_EQ(c.game.Title(), "Quillon: Clear [Ann] - Climb Mode");
    EXPECT_FALSE(c.Enabled(vlmCommandId::newGame));
    // Climb mode shows game saving as checked although this test never switched that option on.
    EXPECT_TRUE(c.game.StateOf(vlmCommandId::gameSaving)->checked);

    EXPECT_EQ(c.game.ToolTip(vlmCommandId::undoToSnapshot), "Undo to Snapshot");
    EXPECT_EQ(c.game.ToolTip(vlmCommandId::pause), "");
    const auto bar = vlmGameToolBar(false);
    ASSERT_EQ(bar.size(), 16u);
    EXPECT_EQ(bar[4], (vlmToolButton{15, vlmCommandId::undoToSnapshot, "UndoSnap"}));
    EXPECT_EQ(bar[7], (vlmToolButton{9, vlmCommandId::newGame, "New Game"}));
    // The climb bar is one button shorter. Place 7 holds New Game in the normal bar and Next Game
    // here, so places must not be taken as the same in both.
    const auto climb = vlmGameToolBar(true);
    ASSERT_EQ(climb.size(), 15u);
    EXPECT_EQ(climb[7], (vlmToolButton{21, vlmCommandId::next, "Next Game"}));
}

TEST(vlmSolitaireType, AHintCountsAsTheStartOfTheGame) {
    Control c;
    // The hint is recorded in the history like a move, which is what makes the game count as
    // started.
    c.game.Hint();
    EXPECT_EQ(c.game.Game().History().Count(), 1);
    EXPECT_TRUE(c.game.IsStarted());
    EXPECT_EQ(c.game.Status().message, "");
}

TEST(vlmSolitaireType, DesktopShortcutNamesThePlayerAndTheGame) {
    // Declared ahead of the control, so it is still there for as long as the game keeps the
    // pointer to it.
    class Platform final : public vlmShortcutPlatform {
    public:
        std::optional<std::string> DesktopFolder() override { return "/d"; }
        std::string ProgramPath() override { return "/q"; }
        bool WriteLauncher(const std::string& p, const std::string&) override {
            path = p;
            return true;
        }
        std::string path;
    } platform;
    Control c;
    c.game.DesktopShortcut(); // no platform: nothing
    EXPECT_TRUE(c.script.told.empty());
    c.game.SetShortcutPlatform(&platform);
    c.game.DesktopShortcut();
    EXPECT_EQ(platform.path, "/d/Ann's Clear.desktop");
    EXPECT_EQ(c.script.told,
              std::vector<std::string>{"A desktop shortcut has been created for Clear."});
}

TEST(vlmSolitaireType, LeavingAndComingBackContinuesTheAutoSavedGame) {
    const std::string path = testing::TempDir() + "/clear-autosave.velmora";
    // The temp folder may hold a file from an earlier run, which would be taken for this game's
    // auto-save.
    std::remove(path.c_str());
    {
        Control c;
        c.game.Options().gameSaving = true;
        c.ticks.Tick(40);
        ASSERT_TRUE(c.Clear(1));
        ASSERT_TRUE(c.game.Leave(path));
    }
    // A fresh control shares nothing with the first but the file. Number 5, the one move and the
    // 40 tenths can therefore come from nowhere else, as Begin was told to deal 9.
    Control back(0);
    back.game.Options().gameSaving = true;
    back.game.Begin(9, 0, path);
    EXPECT_EQ(back.game.Number(), 5);
    EXPECT_EQ(back.game.Game().History().Count(), 1);
    EXPECT_EQ(back.game.Clock().Elapsed(), 40);
    EXPECT_TRUE(back.game.IsStarted());

    back.game.Options().gameSaving = false; // saving off: the stored number
    back.game.Begin(9, 0, path);
    EXPECT_EQ(back.game.Number(), 9);
    EXPECT_EQ(back.game.Game().History().Count(), 0);
    std::remove(path.c_str());
}

TEST(vlmSolitaireType, AnUntouchedGameIsNotAutoSavedAndAFreshClimbStartsAtOne) {
    const std::string path = testing::TempDir() + "/clear-untouched.velmora";
    std::remove(path.c_str());
    Control c;
    c.game.Options().gameSaving = true;
    // Leaving succeeds although nothing is written: with no move made there is nothing worth
    // continuing.
    ASSERT_TRUE(c.game.Leave(path));
    EXPECT_FALSE(std::filesystem::exists(path));

    Control climb(0);
    climb.game.Options().climbMode = true;
    climb.game.Begin(0, 1, path);
    EXPECT_EQ(climb.game.Number(), 1);
}

TEST(vlmSolitaireType, TheGameIsSavedShortlyAfterEachMoveAndNoWaitingSaveOutlivesItsEnd) {
    const std::string path = testing::TempDir() + "/clear-timed.velmora";
    std::remove(path.c_str());
    Control c;
    // A second tick source, apart from the game's clock, lets a test fire the waiting save without
    // any playing time passing.
    FakeTicks saves;
    c.game.SaveAfterMoves(&saves, [&path] { return path; });
    ASSERT_TRUE(c.Clear(0));
    EXPECT_FALSE(c.game.TimedSavePending()) << "saving off: nothing is saved on leaving either";

    c.game.Options().gameSaving = true;
    ASSERT_TRUE(c.Clear(1));
    ASSERT_TRUE(c.game.TimedSavePending());
    EXPECT_EQ(saves.period, vlmSolitaireType::kSaveDelayMs);
    EXPECT_FALSE(std::filesystem::exists(path)) << "not written at once";
    // One tick writes the file and ends the wait. The next save has to be started by another move.
    saves.Tick();
    EXPECT_FALSE(c.game.TimedSavePending());
    ASSERT_TRUE(std::filesystem::exists(path));
    {
        // What a killed program leaves is the game as it stood.
        Control back(0);
        back.game.Options().gameSaving = true;
        back.game.Begin(9, 0, path);
        // Two moves, although the first was made while saving was off: a save holds the whole
        // history and not just what came after the last one.
        EXPECT_EQ(back.game.Game().History().Count(), 2);
    }

    // Restart, resignation and victory delete the auto-save: a save still
    // waiting must not write it again afterwards.
    const std::vector<std::pair<const char*, std::function<void(Control&)>>> endings = {
        {"restart", [](Control& g) { g.game.Restart(); }},
        {"resignation", [](Control& g) { g.game.Next(); }},
        {"victory",
         [](Control& g) {
             // A win with the clock at 0 is not recorded, so it has to tick first. Pile 2 is
             // already empty by then and its turn in the loop is refused, which does no harm.
             g.ticks.Tick(5);
             for (std::int32_t i = 0; i < 4; ++i) g.Clear(i);
             EXPECT_TRUE(g.game.IsOver());
         }},
    };
    for (const auto& [what, end] : endings) {
        SCOPED_TRACE(what);
        Control g;
        g.game.SaveAfterMoves(&saves, [&path] { return path; });
        g.game.Options().gameSaving = true;
        ASSERT_TRUE(g.Clear(2));
        ASSERT_TRUE(g.game.TimedSavePending());
        end(g);
        // The file is removed before the tick, so one found afterwards could just have been
        // written by a save that was still waiting.
        std::remove(path.c_str()); // as the records delete it
        EXPECT_FALSE(g.game.TimedSavePending());
        saves.Tick();
        EXPECT_FALSE(std::filesystem::exists(path));
    }

    // A save that cannot be written is told, once until one succeeds.
    const std::string plain = testing::TempDir() + "/clear-plain";
    {
        // An ordinary file standing where the path below needs a folder, so that every write to it
        // fails.
        std::FILE* f = std::fopen(plain.c_str(), "w");
        std::fclose(f);
    }
    std::string target = plain + "/clear.velmora";
    Control g;
    g.game.SaveAfterMoves(&saves, [&target] { return target; });
    g.game.Options().gameSaving = true;
    // Two moves give two failed saves but a single message.
    for (std::int32_t i = 0; i < 2; ++i) {
        ASSERT_TRUE(g.Clear(i));
        saves.Tick();
    }
    ASSERT_EQ(g.script.told.size(), 1u);
    EXPECT_NE(g.script.told[0].find("could not be saved to \"" + target + "\""), std::string::npos)
        << g.script.told[0];
    // The path is asked for anew at each save, so changing the string the lambda refers to is
    // enough to redirect the next one.
    target = path;
    ASSERT_TRUE(g.Clear(2));
    saves.Tick();
    EXPECT_TRUE(std::filesystem::exists(path));
    std::remove(path.c_str());
    std::remove(plain.c_str());
}

TEST(vlmSolitaireType, AnAutoSaveThatCannotBeContinuedIsSetAsideAndThePlayerTold) {
    const std::string folder = testing::TempDir() + "/clear-damaged";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    const std::string path = folder + "/clear.velmora";
    // The length is given because the text contains zero bytes: 4 for the mark, 4 for the number 1
    // and 5 for "Clear" make 13. The header is then filled with zeros to 88 bytes, with the record
    // count starting at byte 80.
    std::string header("LOSX\1\0\0\0Clear", 13);
    header.resize(88, '\0');
    header[80] = 3; // three records, none there
    const std::string damaged = header + "garbage";
    // Sound in form but for another game: "Other" replaces the five letters at byte 8, and a count
    // of 0 matches the absence of records.
    std::string other = header;
    other.replace(8, 5, "Other");
    other[80] = 0;
    for (const std::string& bytes : {damaged, other}) {
        FILE* f = std::fopen(path.c_str(), "wb");
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
        Control c(0);
        c.game.Options().gameSaving = true;
        c.game.Begin(9, 0, path);
        EXPECT_EQ(c.game.Number(), 9) << "dealt as before";
        ASSERT_EQ(c.script.told.size(), 1u);
        EXPECT_NE(c.script.told[0].find("cannot be continued"), std::string::npos);
        EXPECT_FALSE(std::filesystem::exists(path));
        // The file has been moved away, so the second Begin finds none and has nothing to tell.
        c.game.Begin(9, 0, path);
        EXPECT_EQ(c.script.told.size(), 1u) << "told once";
    }
    // The folder is kept between the two rounds. The first file took the plain name, so the second
    // one is numbered.
    EXPECT_TRUE(std::filesystem::exists(path + ".damaged"));
    EXPECT_TRUE(std::filesystem::exists(path + ".damaged.2")) << "the first one kept";
    std::filesystem::remove_all(folder);
}

} // namespace
