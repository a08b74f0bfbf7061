/*
 * Checks how results reach a player's log files, the tallies in memory and the summaries in the
 * settings store. Tests that touch files make a fixture with its own folder and store, load the
 * statistics as a new start of the program would, then record, clear or load again and compare
 * files byte by byte. The standard log and the climb log follow different rules: a damaged
 * standard log keeps its readable lines, while the climb must run 1, 2, 3 without a gap, so a bad
 * line cuts off what comes after it.
 */
#include "PlayerDataTestSupport.h"
#include "definitions/vlmGameInfo.h"
#include "lib/clFile.h"
#include "playerdata/vlmGameLog.h"
#include "playerdata/vlmMemorySettingsStore.h"
#include "playerdata/vlmOptions.h"
#include "playerdata/vlmSavedGame.h"
#include "playerdata/vlmStatistics.h"

#include <functional>

namespace {

using namespace playerdatatest;

constexpr vlmDateTime kNow{2025, 6, 1, 12, 0, 0};

// The context keeps a pointer to store and a callback that captures this, so a Fixture must stay
// where it was made; TempFolder, which cannot be copied, sees to that. The context is declared
// after dir and store because its initialiser uses both.
struct Fixture {
    TempFolder dir;
    vlmMemorySettingsStore store;
    std::vector<std::string> told;
    vlmPlayerContext context{&store, "Ann", dir / "Ann", [] { return kNow; },
                             [this](const std::string& message) { told.push_back(message); }};

    // Reads the files afresh into a new object, so a second call shows what reached the disk and
    // not what an earlier object still holds in memory.
    vlmStatistics Load() {
        vlmStatistics s(context);
        s.Load("freecell", "FreeCell", false);
        return s;
    }
    std::string File(const char* ending) const { return context.FileOf("freecell", ending); }
    std::uint32_t Summary(const char* name) const {
        // A missing value turns into 0xDEADBEEF, so it cannot pass for a summary of 0.
        return store.ReadNumber(vlmOptions::GameKey("Ann", "FreeCell"), name).value_or(0xDEADBEEF);
    }
};

vlmGameResult Result(std::int32_t number, bool won, std::int32_t score, std::int32_t time = 100) {
    vlmGameResult r;
    r.number = number;
    r.won = won;
    r.score = score;
    r.time = time;
    // Not the date of the fixture's clock, so a test can tell which of the two was used.
    r.date = {2024, 3, 5, 7, 4, 9};
    return r;
}

std::string ClimbLog(std::initializer_list<std::int32_t> numbers) {
    std::string text = "#VELMORA V1\r\n";
    // FormatLine brings its own line end. The score is 10 * n here and in ClimbLogOf, because
    // texts from the two are compared byte by byte.
    for (std::int32_t n : numbers) text += vlmGameLog::FormatLine(Result(n, true, 10 * n));
    return text;
}

// A climb log of levels 1..n.
std::string ClimbLogOf(std::int32_t levels) {
    std::string text = "#VELMORA V1\r\n";
    for (std::int32_t n = 1; n <= levels; ++n)
        text += vlmGameLog::FormatLine(Result(n, true, 10 * n));
    return text;
}

TEST(Statistics, FirstResultCreatesTheLogAndSummaries) {
    Fixture f;
    vlmStatistics s = f.Load();
    // Loading alone makes no log; the first result does.
    EXPECT_FALSE(Exists(f.File(".log")));
    ASSERT_TRUE(s.Record("freecell", Result(1, true, 52, 2000), false));
    EXPECT_FALSE(s.Record("freecell", Result(1, true, 52, 2000), false))
        << "the same result twice counts once";
    EXPECT_EQ(ReadText(f.File(".log")),
              "#VELMORA V1\r\n" + vlmGameLog::FormatLine(Result(1, true, 52, 2000)));
    EXPECT_EQ(s.All().Games(), 1);
    EXPECT_EQ(f.Summary("GamesPlayed"), 1u);
    EXPECT_EQ(f.Summary("GamesWon"), 1u);
    EXPECT_EQ(f.Summary("AverageScore"), 52u);
    EXPECT_EQ(f.Summary("BestTime"), 2000u);
    EXPECT_EQ(f.Summary("Victories"), 1u);
    // Last played: the result's own date.
    const std::uint64_t stamp = vlmIntervalsSince1601({2024, 3, 5, 7, 4, 9});
    // The 64-bit stamp is stored as two 32-bit numbers: the cast keeps the low half, the shift by
    // 32 gives the high one.
    EXPECT_EQ(f.Summary("LastTimeLow"), static_cast<std::uint32_t>(stamp));
    EXPECT_EQ(f.Summary("LastTimeHigh"), static_cast<std::uint32_t>(stamp >> 32));

    ASSERT_TRUE(s.Record("freecell", Result(1, false, 7), true));
    EXPECT_TRUE(Exists(f.File(".climb")));
    // Level 1 counts as done although it was recorded as lost, so 2 is next. The refused level 3
    // reaches neither the tally nor the file, as the reload below shows.
    const auto skipped = s.Record("freecell", Result(3, false, 7), true);
    EXPECT_EQ(skipped.kind, vlmRecordOutcome::notSaved) << "level 2 comes next, not 3";
    EXPECT_NE(skipped.failure.message.find("the climb is at level 2"), std::string::npos);
    EXPECT_EQ(s.Climb().Games(), 1);
    const vlmStatistics again = f.Load();
    EXPECT_EQ(again.Standard().Games(), 1);
    EXPECT_EQ(again.Climb().Games(), 1);
    EXPECT_TRUE(f.told.empty());
}

TEST(Statistics, IntervalsSince1601) {
    EXPECT_EQ(vlmIntervalsSince1601({1601, 1, 1, 0, 0, 0}), 0u);
    // The unit is 100 nanoseconds, so one second adds 10,000,000 to the 11,644,473,600 seconds
    // that lie between 1601 and 1970.
    EXPECT_EQ(vlmIntervalsSince1601({1970, 1, 1, 0, 0, 1}), 116444736000000000ull + 10000000ull);
}

TEST(Statistics, LoadingTheStandardLog) {
    Fixture f;
    const std::string line = vlmGameLog::FormatLine(Result(5, true, 40));
    // The last line repeats game 5 without its line end. Had it counted, the total would be 3,
    // since game 6 and a bad line stand between it and the first two.
    WriteText(f.File(".log"), "#VELMORA V1\r\n" + line + line +
                                  vlmGameLog::FormatLine(Result(6, false, 3)) + "garbage\r\n" +
                                  line.substr(0, line.size() - 2));
    vlmStatistics s = f.Load();
    EXPECT_EQ(s.Standard().Games(), 2)
        << "identical consecutive lines count once; bad lines skipped";
    EXPECT_EQ(s.All().Games(), 2);
}

// The readable lines of a damaged log count and go to a fresh log; the
// damaged file is kept aside, and the player is told once.
TEST(Statistics, ADamagedStandardLogIsSetAsideAndItsResultsKept) {
    const std::string five = vlmGameLog::FormatLine(Result(5, true, 40));
    const std::string six = vlmGameLog::FormatLine(Result(6, false, 3));
    const std::string kept = "#VELMORA V1\r\n" + five + six;
    struct Case {
        const char* what;
        std::string log;
        std::int32_t games;
    };
    const Case cases[] = {
        {"header line removed", five + six, 2},
        {"byte-order mark", "\xEF\xBB\xBF#VELMORA V1\r\n" + five + "bad\r\n" + six, 2},
        {"lower-case header", "#velmora v1\r\n" + five + six, 2},
        {"other version", "#VELMORA V0\r\n" + five + six, 2},
        {"nothing readable", "#VELMORA\r\nbad\r\n", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Fixture f;
        WriteText(f.File(".log"), c.log);
        // The name .log.damaged is already taken, so the new file must become .log.damaged.2 and
        // the earlier one must keep its text.
        WriteText(f.File(".log.damaged"), "an earlier one");

        const vlmStatistics s = f.Load();
        EXPECT_EQ(s.Standard().Games(), c.games);
        EXPECT_EQ(s.All().Games(), c.games);
        EXPECT_EQ(f.Summary("GamesPlayed"), static_cast<std::uint32_t>(c.games));
        EXPECT_EQ(ReadText(f.File(".log.damaged.2")), c.log);
        EXPECT_EQ(ReadText(f.File(".log.damaged")), "an earlier one");
        // With no readable line there is nothing to put in a fresh log, so none is made, and
        // ReadText then gives empty text for the missing file.
        EXPECT_EQ(Exists(f.File(".log")), c.games > 0);
        EXPECT_EQ(ReadText(f.File(".log")), c.games > 0 ? kept : "");
        ASSERT_EQ(f.told.size(), 1u);
        // The closing quote is part of the search: without it the longer name .log.damaged.2 in
        // the same message would match too.
        EXPECT_NE(f.told[0].find(f.File(".log") + "\""), std::string::npos) << f.told[0];
        EXPECT_NE(f.told[0].find(f.File(".log.damaged.2")), std::string::npos) << f.told[0];

        // This load finds either the fresh log in good order or no log, and so has nothing to
        // tell.
        EXPECT_EQ(f.Load().Standard().Games(), c.games);
        EXPECT_EQ(f.told.size(), 1u) << "told once";
    }
}

TEST(Statistics, ADamagedClimbLogKeepsItsReadableLevels) {
    struct Case {
        const char* what;
        std::string log;
        std::int32_t levels;
    };
    // Levels are kept up to the first line that is unreadable or out of turn: 1, 5, 3 keeps one
    // level, and a bad first line keeps none although level 1 follows it. The header is 13 bytes
    // with its line end, so substr(13) leaves just the lines.
    const Case cases[] = {
        {"valid", ClimbLog({1, 2, 3}), 3},
        {"third line holds game 4", ClimbLog({1, 2, 4}), 2},
        {"second line holds game 5", ClimbLog({1, 5, 3}), 1},
        {"wrong header", "#VELMORA\r\n" + ClimbLog({1, 2}).substr(13), 2},
        {"header line removed", ClimbLog({1, 2}).substr(13), 2},
        {"bad line", ClimbLog({1, 2}) + "3,W,1,1,2024-03-05 07:04:09,00000000\r\n", 2},
        {"cut-off last line", ClimbLog({1, 2}) + "3", 2},
        {"first level bad", "#VELMORA V1\r\nbad\r\n" + ClimbLog({1}).substr(13), 0},
    };
    // The climb's saved game goes on only when it is the level after those kept.
    for (std::int32_t savedLevel : {2, 3}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + ", saved level " + std::to_string(savedLevel));
            Fixture f;
            // One standard result beside the climb shows that the damage stays within one log: the
            // total must be 1 + levels.
            WriteText(f.File(".log"), ClimbLog({7}));
            WriteText(f.File(".climb"), c.log);
            vlmMoveHistory history;
            vlmSavedGame saved;
            saved.name = "FreeCell";
            saved.number = savedLevel;
            saved.history = &history;
            ASSERT_TRUE(vlmWriteSavedGame(saved, f.File(".velmorac")));
            const std::string savedBytes = ReadText(f.File(".velmorac"));

            const vlmStatistics s = f.Load();
            EXPECT_EQ(s.Climb().Games(), c.levels);
            EXPECT_EQ(s.All().Games(), 1 + c.levels);
            EXPECT_EQ(f.Summary("ClimbGames"), static_cast<std::uint32_t>(c.levels));
            // The valid log is the one case with 3 levels, so the count tells it apart.
            const bool damaged = c.levels != 3;
            ASSERT_EQ(f.told.size(), damaged ? 1u : 0u);
            if (!damaged) continue;
            EXPECT_EQ(ReadText(f.File(".climb.damaged")), c.log);
            EXPECT_EQ(Exists(f.File(".climb")), c.levels > 0);
            EXPECT_EQ(ReadText(f.File(".climb")), c.levels > 0 ? ClimbLogOf(c.levels) : "");
            // With 2 levels kept, a saved level 3 stays in place, while a saved level 2 is set
            // aside as .velmorac.damaged with its bytes unchanged.
            const bool next = savedLevel == c.levels + 1;
            EXPECT_EQ(Exists(f.File(".velmorac")), next);
            EXPECT_EQ(ReadText(f.File(next ? ".velmorac" : ".velmorac.damaged")), savedBytes);
            EXPECT_NE(f.told[0].find(f.File(".climb.damaged")), std::string::npos) << f.told[0];

            const vlmStatistics again = f.Load();
            EXPECT_EQ(again.Climb().Games(), c.levels);
            EXPECT_EQ(f.told.size(), 1u) << "told once";
        }
    }
}

TEST(Statistics, Clearing) {
    Fixture f;
    vlmStatistics s = f.Load();
    ASSERT_TRUE(s.Record("freecell", Result(3, true, 9), false));
    ASSERT_TRUE(s.Record("freecell", Result(1, true, 8), true));
    WriteText(f.File(".velmorac"), "saved");
    EXPECT_EQ(s.All().Games(), 2);
    // The climb's saved game has to go with its log, since the climb starts again at level 1.
    s.ClearClimb();
    EXPECT_EQ(s.All().Games(), 1);
    EXPECT_FALSE(Exists(f.File(".climb")));
    EXPECT_FALSE(Exists(f.File(".velmorac")));
    s.ClearStandard();
    EXPECT_EQ(s.All().Games(), 0);
    EXPECT_FALSE(Exists(f.File(".log")));
    // The value must be 0 and not missing: clearing rewrites the summaries, where a deleted one
    // would show as 0xDEADBEEF.
    EXPECT_EQ(f.Summary("GamesPlayed"), 0u);
}

TEST(Statistics, BaseNamesNeverLeaveTheFolder) {
    Fixture f;
    EXPECT_EQ(f.context.FileOf("../x", ".log"), "");
    EXPECT_EQ(f.context.FileOf("a/b", ".log"), "");
    EXPECT_EQ(f.context.FileOf("", ".log"), "");
    vlmStatistics s(f.context);
    s.Load("../evil", "Evil", false);
    EXPECT_EQ(s.Record("../evil", Result(1, true, 1), false).kind, vlmRecordOutcome::notSaved);
    // The player's folder is dir/Ann, so ../evil would land one level up, in dir itself.
    EXPECT_FALSE(Exists(f.dir / "evil.log"));
}

TEST(Statistics, RebuildAllSummaries) {
    Fixture f;
    std::vector<vlmGameInfo> games(2);
    games[0].name = "FreeCell";
    games[0].baseName = "freecell";
    games[1].name = "Baker's Game";
    games[1].baseName = "bakersgame";
    // Makes the player's folder exist without a log in it, so the first rebuild meets an empty
    // folder and not a missing one.
    std::filesystem::create_directories(f.context.folder + "/sub");
    vlmRebuildAllSummaries(f.context, games);
    EXPECT_FALSE(f.store.KeyExists(vlmOptions::GameKey("Ann", "FreeCell")))
        << "no file: nothing done";

    WriteText(f.File(".log"), ClimbLog({4, 5}));
    vlmRebuildAllSummaries(f.context, games);
    EXPECT_EQ(f.Summary("GamesPlayed"), 2u);
    // The rebuild gives no last played date. A game without a file still gets a count of 0 once
    // another game has one.
    EXPECT_EQ(f.store.ReadNumber(vlmOptions::GameKey("Ann", "FreeCell"), "LastTimeLow"),
              std::nullopt);
    EXPECT_EQ(f.store.ReadNumber(vlmOptions::GameKey("Ann", "Baker's Game"), "GamesPlayed"), 0u);
}

// A result that cannot be written is not reported as saved: the caller
// learns which file and why. The tallies still count it.
TEST(Statistics, AResultThatCannotBeWrittenIsAnError) {
    struct Case {
        const char* what;
        // Runs after one result has been saved, so each case spoils a log that was already
        // working.
        std::function<void(Fixture&)> spoil;
        // Left empty in the cases that fail on the folder or on the log itself.
        cl::WriteCall write;
        const char* why;
    };
    // 10 bytes is less than one log line, so the full disk strikes in the middle of a line and the
    // part already written has to come out again.
    const Case cases[] = {
        {"full disk", [](Fixture&) {}, FailingWriter{10}, "No space left on device"},
        {"data folder is a file",
         [](Fixture& f) {
             std::filesystem::remove_all(f.context.folder);
             WriteText(f.context.folder, "a file");
         },
         {},
         "cannot be made"},
        {"log is a folder",
         [](Fixture& f) {
             std::filesystem::remove(f.File(".log"));
             std::filesystem::create_directories(f.File(".log"));
         },
         {},
         "Is a directory"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Fixture f;
        vlmStatistics s = f.Load();
        ASSERT_TRUE(s.Record("freecell", Result(1, true, 1), false));
        const std::string before = ReadText(f.File(".log"));
        c.spoil(f);
        const vlmRecordOutcome outcome = s.Record("freecell", Result(2, true, 1), false, c.write);
        EXPECT_FALSE(outcome);
        EXPECT_EQ(outcome.kind, vlmRecordOutcome::notSaved);
        EXPECT_NE(outcome.failure.message.find("game 2 could not be saved"), std::string::npos)
            << outcome.failure.message;
        EXPECT_NE(outcome.failure.message.find(c.why), std::string::npos)
            << outcome.failure.message;
        // Just the full disk case still has its log to compare; the other two replaced the folder
        // or the log.
        if (c.write) {
            EXPECT_EQ(ReadText(f.File(".log")), before) << "cut back";
        }
        EXPECT_EQ(s.Standard().Games(), 2);
    }
}

} // namespace
