#include "PlayerDataTestSupport.h"
#include "definitions/vlmGameInfo.h"
#include "playerdata/vlmBackup.h"
#include "playerdata/vlmMemorySettingsStore.h"
#include "playerdata/vlmStatistics.h"
#include "playerdata/vlmStatisticsSummary.h"

#include <deque>

namespace {

using namespace playerdatatest;

// Answers from a script and keeps what it was told and asked.
class ScriptedPrompter : public vlmPrompter {
public:
    std::deque<std::optional<std::string>> folders;
    std::deque<bool> answers;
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

struct Fixture {
    TempFolder home;
    TempFolder target;
    vlmDataFolders folders{home / "Quillon"};
    std::vector<std::string> players{"Ann", "a/b"};

    Fixture() {
        for (const auto& p : players) {
            const std::string f = folders.PlayerFolder(p);
            WriteText(f + "/freecell.log", "log of " + p);
            WriteText(f + "/freecell.CLIMB", "climb of " + p);
            WriteText(f + "/freecell.velmora", "save of " + p);
            WriteText(f + "/klondike.velmorac", "climb save of " + p);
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
    EXPECT_EQ(p.heard, (std::vector<std::string>{
                           "pick: " + std::string(vlmBackupText::kBackupPicker),
                           "tell: Backup Statistics: " + std::string(vlmBackupText::kBackupDone)}));
    const std::string bob = f.target / "backups/Quillon/a%2Fb";
    EXPECT_EQ(ReadText(bob + "/freecell.log"), "log of a/b");
    EXPECT_EQ(ReadText(bob + "/freecell.CLIMB"), "climb of a/b");
    EXPECT_EQ(ReadText(bob + "/klondike.velmorac"), "climb save of a/b");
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
    ASSERT_EQ(p.heard.size(), 3u);
    EXPECT_EQ(p.heard[1], "tell: : " + std::string(vlmBackupText::kNotWritable));
}

TEST(Backup, RestoreOnlyKnownPlayersAfterTheQuestion) {
    Fixture f;
    ScriptedPrompter p;
    p.folders.push_back(f.target.Path());
    ASSERT_EQ(vlmBackup(f.folders, f.players, p), vlmBackupOutcome::done);
    WriteText(f.target / "Quillon/Gone/freecell.log", "a deleted player's log");

    TempFolder fresh;
    vlmDataFolders restored(fresh / "Quillon");
    ScriptedPrompter no;
    no.folders.push_back(f.target.Path());
    no.answers.push_back(false);
    EXPECT_EQ(vlmRestore(restored, {"Ann"}, no), vlmBackupOutcome::cancelled);
    EXPECT_FALSE(Exists(restored.PlayerFolder("Ann") + "/freecell.log"));

    ScriptedPrompter yes;
    yes.folders.push_back(f.target.Path()); // its "Quillon" sub-folder is the source
    yes.answers.push_back(true);
    EXPECT_EQ(vlmRestore(restored, {"Ann", "a/b"}, yes), vlmBackupOutcome::done);
    EXPECT_EQ(ReadText(restored.PlayerFolder("a/b") + "/freecell.velmora"), "save of a/b");
    EXPECT_FALSE(Exists(restored.PlayerFolder("Gone")));
    EXPECT_EQ(yes.heard.back(),
              "tell: Restore Statistics: " + std::string(vlmBackupText::kRestoreDone));
}

// A restore on another machine: the restored logs become the games-played
// figures the game list shows, rebuilt before the closing message.
TEST(Backup, RestoredLogsRebuildTheSummariesBeforeTheMessage) {
    Fixture f;
    vlmMemorySettingsStore before;
    vlmStatistics played(vlmPlayerContext{&before, "Ann", f.folders.PlayerFolder("Ann")});
    played.Load("freecell", "FreeCell", false);
    for (int number : {5, 6}) {
        vlmGameResult result;
        result.number = number;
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

} // namespace
