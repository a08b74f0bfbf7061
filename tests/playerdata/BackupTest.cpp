/*
 * Runs vlmBackup and vlmRestore on real temporary folders, with a scripted prompter in place of
 * the dialogs. A Fixture fills the data folder of two players, a test queues the folders to pick
 * and the answers to give, and afterwards compares the outcome, the dialogs in their order and the
 * files on disk. Many tests take a Tree of the data folder before the call and compare it after,
 * which shows whether a refused or cancelled run left the player's files alone.
 */
#include "PlayerDataTestSupport.h"
#include "definitions/vlmGameInfo.h"
#include "playerdata/vlmBackup.h"
#include "playerdata/vlmGameLog.h"
#include "playerdata/vlmMemorySettingsStore.h"
#include "playerdata/vlmSavedGame.h"
#include "playerdata/vlmStatistics.h"
#include "playerdata/vlmStatisticsSummary.h"

#include <deque>
#include <map>

namespace {

using namespace playerdatatest;

// Answers from a script and keeps what it was told and asked.
class ScriptedPrompter : public vlmPrompter {
public:
    // The picks in order. A nullopt entry is a picker closed without a choice, and so is an empty
    // queue, which ends a run that keeps opening the picker again.
    std::deque<std::optional<std::string>> folders;
    // With no answer queued, Ask says no. A queued answer that is not needed stays unused, so
    // queuing "yes" does not prove that a question came; `heard` does.
    std::deque<bool> answers;
    // Picks, questions and messages in the order they came, as "kind: title: text", or "pick:
    // title" for a picker. A message without a title therefore reads "tell: : ...".
    std::vector<std::string> heard;

    std::optional<std::string> PickFolder(const std::string& title) override {
        heard.push_back("pick: " + title);
        if (folders.empty()) return std::nullopt;
        auto f = folders.front();
        folders.pop_front();
        return f;
    }
    bool Ask(const std::string& question, const std::string& title) override {
        heard.push_back("ask: " + title + ": " + question);
        if (answers.empty()) return false;
        const bool a = answers.front();
        answers.pop_front();
        return a;
    }
    void Tell(const std::string& message, const std::string& title) override {
        heard.push_back("tell: " + title + ": " + message);
    }
};

// A log of `count` results starting at game `first` (climb logs number
// their lines from 1).
std::string Log(int count, int first = 1) {
    // Odd games are won and the score is ten times the number, so Log(3) holds games 1 to 3 with
    // scores 10, 20 and 30. Logs of different counts differ, which lets a test tell from the
    // contents where a file came from.
    std::string text = std::string(vlmGameLog::kHeader) + "\r\n";
    for (int n = first; n < first + count; ++n) {
        vlmGameResult r;
        r.number = n;
        r.won = n % 2 == 1;
        r.score = 10 * n;
        r.date = {2026, 3, 4, 5, 6, 7};
        text += vlmGameLog::FormatLine(r);
    }
    return text;
}

// Encodes a saved game with a single move. `saved` keeps just a pointer to the local history, so
// the encoding has to happen before this function returns. If it fails, the text is empty.
std::string Save(const std::string& game, int number) {
    vlmMoveHistory history;
    history.Add(vlmMove::Pair(1, 2));
    vlmSavedGame saved;
    saved.name = game;
    saved.number = number;
    saved.history = &history;
    return vlmEncodeSavedGame(saved).value_or("");
}

// Every file of a folder tree with its contents, by path inside it.
std::map<std::string, std::string> Tree(const std::string& root) {
    // Folders have no entry of their own, so an empty folder that was added or left behind does
    // not show in a comparison of two trees.
    std::map<std::string, std::string> files;
    for (const auto& e : std::filesystem::recursive_directory_iterator(root))
        if (e.is_regular_file())
            files[std::filesystem::relative(e.path(), root).string()] = ReadText(e.path());
    return files;
}

// The folders beside `folder` whose names begin with its own and `mark`.
std::vector<std::string> Beside(const std::string& folder, const std::string& mark) {
    std::vector<std::string> found;
    const std::filesystem::path f(folder);
    const std::string prefix = f.filename().string() + mark;
    for (const auto& e : std::filesystem::directory_iterator(f.parent_path()))
        if (e.path().filename().string().starts_with(prefix)) found.push_back(e.path().string());
    return found;
}

// Two players with the same files in a data folder of their own. Four of the six files belong in a
// backup: a log, a climb log with its ending in capitals, and two saved games. The other two must
// stay behind.
struct Fixture {
    TempFolder home;
    TempFolder target;
    // Built from `home`, which therefore has to be declared before it.
    vlmDataFolders folders{home / "Quillon"};
    std::vector<std::string> players{"Ann", "a/b"};

    Fixture() {
        for (const auto& p : players) {
            const std::string f = folders.PlayerFolder(p);
            // Both names have 3 characters, so each player's log has 3 games and each FreeCell
            // save is number 3.
            WriteText(f + "/freecell.log", Log(p.size()));
            WriteText(f + "/freecell.CLIMB", Log(2));
            WriteText(f + "/freecell.velmora", Save("FreeCell", static_cast<int>(p.size())));
            WriteText(f + "/klondike.velmorac", Save("Klondike", 1));
            WriteText(f + "/notes.txt", "not copied");
            WriteText(f + "/.log", "not copied either");
        }
    }
};

TEST(Backup, IntoANewFolderCreatesQuillonAndAsksNothing) {
    Fixture f;
    ScriptedPrompter p;
    p.folders.push_back(f.target / "backups");
    std::filesystem::create_directories(f.target / "backups");
    EXPECT_EQ(vlmBackup(f.folders, f.players, p), vlmBackupOutcome::done);
    // The whole list is compared, so an extra question would fail the test as well.
    EXPECT_EQ(p.heard, (std::vector<std::string>{
                           "pick: " + std::string(vlmBackupText::kBackupPicker),
                           "tell: Backup Statistics: " + std::string(vlmBackupText::kBackupDone)}));
    // The slash in the player's name is written as %2F, which keeps the folder a single one
    // directly under "Quillon".
    const std::string bob = f.target / "backups/Quillon/a%2Fb";
    EXPECT_EQ(ReadText(bob + "/freecell.log"), Log(3));
    EXPECT_EQ(ReadText(bob + "/freecell.CLIMB"), Log(2));
    EXPECT_EQ(ReadText(bob + "/klondike.velmorac"), Save("Klondike", 1));
    EXPECT_FALSE(Exists(bob + "/notes.txt"));
    EXPECT_FALSE(Exists(bob + "/.log"));

    // Again into the same place: now it is not empty, and "no" ends.
    ScriptedPrompter again;
    again.folders.push_back(f.target / "backups");
    again.answers.push_back(false);
    EXPECT_EQ(vlmBackup(f.folders, f.players, again), vlmBackupOutcome::cancelled);
    EXPECT_EQ(again.heard.back(),
              "ask: Backup Statistics: " + std::string(vlmBackupText::kNotEmpty));
}

TEST(Backup, AFolderNamedQuillonIsUsedAsItIs) {
    Fixture f;
    ScriptedPrompter p;
    // "Quillon" somewhere in the name is enough: the players' folders then go straight into the
    // chosen one, with no "Quillon" folder below it.
    const std::string chosen = f.target / "MyQuillonCopy";
    std::filesystem::create_directories(chosen);
    p.folders.push_back(chosen);
    EXPECT_EQ(vlmBackup(f.folders, f.players, p), vlmBackupOutcome::done);
    EXPECT_TRUE(Exists(chosen + "/Ann/freecell.log"));
}

TEST(Backup, AnUnwritableChoiceOpensThePickerAgain) {
    Fixture f;
    ScriptedPrompter p;
    p.folders.push_back(f.target / "does/not/exist");
    p.folders.push_back(std::nullopt);
    EXPECT_EQ(vlmBackup(f.folders, f.players, p), vlmBackupOutcome::cancelled);
    // Three entries: the pick, the message and the second pick, which is closed and so cancels the
    // backup.
    ASSERT_EQ(p.heard.size(), 3u);
    EXPECT_EQ(p.heard[1], "tell: : " + std::string(vlmBackupText::kNotWritable));
}

TEST(Backup, RestoreOnlyKnownPlayersAfterTheQuestion) {
    Fixture f;
    ScriptedPrompter p;
    p.folders.push_back(f.target.Path());
    ASSERT_EQ(vlmBackup(f.folders, f.players, p), vlmBackupOutcome::done);
    // A player who is in the backup but not in the list passed to vlmRestore.
    WriteText(f.target / "Quillon/Gone/freecell.log", Log(1));

    TempFolder fresh;
    vlmDataFolders restored(fresh / "Quillon");
    ScriptedPrompter no;
    no.folders.push_back(f.target.Path());
    no.answers.push_back(false);
    EXPECT_EQ(vlmRestore(restored, {"Ann"}, no), vlmBackupOutcome::cancelled);
    // Answering no must leave the new data folder without the player's files.
    EXPECT_FALSE(Exists(restored.PlayerFolder("Ann") + "/freecell.log"));

    ScriptedPrompter yes;
    yes.folders.push_back(f.target.Path()); // its "Quillon" sub-folder is the source
    yes.answers.push_back(true);
    EXPECT_EQ(vlmRestore(restored, {"Ann", "a/b"}, yes), vlmBackupOutcome::done);
    // Number 3 is the one the Fixture saved for "a/b", so the file went through both the backup
    // and the restore unchanged.
    EXPECT_EQ(ReadText(restored.PlayerFolder("a/b") + "/freecell.velmora"), Save("FreeCell", 3));
    EXPECT_FALSE(Exists(restored.PlayerFolder("Gone")));
    EXPECT_EQ(yes.heard.back(),
              "tell: Restore Statistics: " + std::string(vlmBackupText::kRestoreDone));
}

// A restore on another machine: the restored logs become the games-played
// figures the game list shows, rebuilt before the closing message.
TEST(Backup, RestoredLogsRebuildTheSummariesBeforeTheMessage) {
    Fixture f;
    // The Fixture's log is removed so that the log holds just the two games recorded below.
    std::filesystem::remove(f.folders.PlayerFolder("Ann") + "/freecell.log");
    // The games are recorded with this store and the summary is read from another, empty one, so
    // the figures at the end can come from the restored files alone.
    vlmMemorySettingsStore before;
    vlmStatistics played(vlmPlayerContext{&before, "Ann", f.folders.PlayerFolder("Ann")});
    played.Load("freecell", "FreeCell", false);
    for (int number : {5, 6}) {
        vlmGameResult result;
        result.number = number;
        // Game 5 is won and game 6 lost, which gives the 2 played and 1 won expected at the end.
        result.won = number == 5;
        result.date = {2026, 1, 2, 3, 4, 5};
        ASSERT_TRUE(played.Record("freecell", result, false));
    }
    ScriptedPrompter backup;
    backup.folders.push_back(f.target.Path());
    ASSERT_EQ(vlmBackup(f.folders, f.players, backup), vlmBackupOutcome::done);

    TempFolder fresh;
    vlmDataFolders elsewhere(fresh / "Quillon");
    vlmMemorySettingsStore store;
    vlmGameInfo freecell;
    freecell.name = "FreeCell";
    freecell.baseName = "freecell";
    ScriptedPrompter p;
    p.folders.push_back(f.target.Path());
    p.answers.push_back(true);
    // The callback leaves its own mark in `heard`, so its place among the dialogs can be checked:
    // it must come directly before the closing message.
    const auto outcome = vlmRestore(elsewhere, {"Ann"}, p, [&] {
        p.heard.push_back("rebuilt");
        vlmRebuildAllSummaries(vlmPlayerContext{&store, "Ann", elsewhere.PlayerFolder("Ann")},
                               std::span<const vlmGameInfo>(&freecell, 1));
    });
    EXPECT_EQ(outcome, vlmBackupOutcome::done);
    ASSERT_GE(p.heard.size(), 2u);
    EXPECT_EQ(p.heard[p.heard.size() - 2], "rebuilt");
    const vlmStatisticsSummary summary = vlmReadStatisticsSummary(store, "Ann", "FreeCell");
    EXPECT_EQ(summary.gamesPlayed, 2);
    EXPECT_EQ(summary.gamesWon, 1);
}

// A backup cut short must not cost the player the data he has: the check
// comes first, and nothing is touched.
TEST(Backup, ADamagedOrEmptyBackupRestoresNothingAndSaysWhy) {
    Fixture f;
    const std::string ann = f.folders.PlayerFolder("Ann");
    WriteText(ann + "/freecell.log", Log(11));
    const auto before = Tree(f.folders.Root());

    const std::string backup = f.target / "Quillon/Ann";
    // Three kinds of damage: a log without the first 5 characters of its header, a saved game cut
    // to 50 characters, and a climb log that starts at 2. The fourth file is good. It must not be
    // named in the message, and it must not be restored either, since one bad file stops the whole
    // restore.
    WriteText(backup + "/freecell.log", Log(11).substr(5));
    WriteText(backup + "/freecell.velmora", Save("FreeCell", 7).substr(0, 50));
    WriteText(backup + "/klondike.climb", Log(3, 2)); // a climb log starts at level 1
    WriteText(backup + "/ok.log", Log(2));
    ScriptedPrompter p;
    p.folders.push_back(f.target.Path());
    p.answers.push_back(true);
    bool rebuilt = false;
    EXPECT_EQ(vlmRestore(f.folders, f.players, p, [&] { rebuilt = true; }),
              vlmBackupOutcome::failed);
    EXPECT_FALSE(rebuilt);
    EXPECT_EQ(Tree(f.folders.Root()), before);
    // The pick and the message alone. The queued yes is never asked for.
    ASSERT_EQ(p.heard.size(), 2u) << "no question before a backup that cannot be restored";
    const std::string& told = p.heard[1];
    EXPECT_TRUE(told.starts_with("tell: Restore Statistics: "));
    for (const char* named : {"Ann/freecell.log", "Ann/freecell.velmora", "Ann/klondike.climb"})
        EXPECT_NE(told.find(named), std::string::npos) << named << " in " << told;
    EXPECT_EQ(told.find("ok.log"), std::string::npos) << told;
    EXPECT_NE(told.find("Nothing was restored"), std::string::npos) << told;

    // An empty folder, and one with only a player the store does not know.
    for (const std::string& content : {std::string(), std::string("Quillon/Gone/freecell.log")}) {
        TempFolder empty;
        // For the empty text no file is written and the chosen folder stays bare. Otherwise the
        // backup holds just a player who is not in the list, which counts as nothing to restore.
        if (!content.empty()) WriteText(empty / content, Log(1));
        ScriptedPrompter q;
        q.folders.push_back(empty.Path());
        q.answers.push_back(true);
        EXPECT_EQ(vlmRestore(f.folders, f.players, q), vlmBackupOutcome::failed);
        EXPECT_EQ(q.heard.back(),
                  "tell: Restore Statistics: " + std::string(vlmBackupText::kRestoreNothing));
        EXPECT_EQ(Tree(f.folders.Root()), before);
    }
}

TEST(Backup, ARestoreKeepsTheDataItReplacesBesideIt) {
    Fixture f;
    const std::string ann = f.folders.PlayerFolder("Ann");
    const auto before = Tree(ann);
    WriteText(f.target / "Quillon/Ann/freecell.log", Log(5));
    WriteText(f.target / "Quillon/Ann/spider.velmora", Save("Spider", 9));
    ScriptedPrompter p;
    p.folders.push_back(f.target.Path());
    p.answers.push_back(true);
    ASSERT_EQ(vlmRestore(f.folders, f.players, p), vlmBackupOutcome::done);

    // The backup's files over the old ones; what the backup lacks stays.
    auto expected = before;
    expected["freecell.log"] = Log(5);
    expected["spider.velmora"] = Save("Spider", 9);
    EXPECT_EQ(Tree(ann), expected);
    const auto kept = Beside(ann, ".before-restore-");
    ASSERT_EQ(kept.size(), 1u);
    // The folder kept beside the player's own holds all the old files and not just the replaced
    // log, and the closing message tells where it is.
    EXPECT_EQ(Tree(kept[0]), before);
    EXPECT_NE(p.heard.back().find(kept[0]), std::string::npos) << p.heard.back();
    // The player without files in the backup is left alone.
    EXPECT_TRUE(Beside(f.folders.PlayerFolder("a/b"), ".before-restore-").empty());
    // A restore must not leave working folders in the data folder, where they would sit among
    // those of the players.
    for (const auto& e : std::filesystem::directory_iterator(f.folders.Root()))
        EXPECT_EQ(e.path().string().find("staging"), std::string::npos) << e.path();
}

TEST(Backup, ABackupReplacesTheOlderOneAsAWhole) {
    Fixture f;
    // An older backup with a log the player no longer has and a longer FreeCell log.
    const std::string old = f.target / "Quillon/Ann";
    WriteText(old + "/spider.log", Log(4));
    WriteText(old + "/freecell.log", Log(9));
    ScriptedPrompter p;
    p.folders.push_back(f.target.Path());
    p.answers.push_back(true);
    ASSERT_EQ(vlmBackup(f.folders, f.players, p), vlmBackupOutcome::done);
    // Unlike a restore, a backup does not merge: spider.log is gone and the log has the player's 3
    // games, not the older 9. Leftovers would mix two states in a later restore.
    EXPECT_EQ(Tree(old), (std::map<std::string, std::string>{
                             {"freecell.CLIMB", Log(2)},
                             {"freecell.log", Log(3)},
                             {"freecell.velmora", Save("FreeCell", 3)},
                             {"klondike.velmorac", Save("Klondike", 1)},
                         }));
    // Two players with four files each, so no copy of the older backup remains beside the new one.
    EXPECT_EQ(Tree(f.target.Path()).size(), 8u) << "nothing else is left in the backup";
}

// A backup straight into the data folder would replace the player's own
// folders with copies of themselves.
TEST(Backup, TheDataFolderItselfIsNoBackupFolder) {
    Fixture f;
    const auto before = Tree(f.folders.Root());
    // Three ways to reach the same data: the folder itself, its parent, where a "Quillon"
    // sub-folder would be the data folder again, and a player's folder inside it.
    for (const std::string& chosen :
         {f.folders.Root(), f.home.Path(), f.folders.PlayerFolder("Ann")}) {
        ScriptedPrompter p;
        p.folders.push_back(chosen);
        p.answers.push_back(true);
        EXPECT_EQ(vlmBackup(f.folders, f.players, p), vlmBackupOutcome::cancelled) << chosen;
        // The pick, the refusal and a second pick, which finds the queue empty and cancels. The
        // waiting yes is not used, so no question comes before the refusal.
        ASSERT_EQ(p.heard.size(), 3u) << chosen;
        EXPECT_EQ(p.heard[1], "tell: : " + std::string(vlmBackupText::kDataFolder));
        EXPECT_EQ(Tree(f.folders.Root()), before);
    }
}

} // namespace
