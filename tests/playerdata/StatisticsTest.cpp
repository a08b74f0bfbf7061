#include "PlayerDataTestSupport.h"
#include "definitions/vlmGameInfo.h"
#include "playerdata/vlmGameLog.h"
#include "playerdata/vlmMemorySettingsStore.h"
#include "playerdata/vlmOptions.h"
#include "playerdata/vlmStatistics.h"

namespace {

using namespace playerdatatest;

constexpr vlmDateTime kNow{2025, 6, 1, 12, 0, 0};

struct Fixture {
    TempFolder dir;
    vlmMemorySettingsStore store;
    vlmPlayerContext context{&store, "Ann", dir / "Ann", [] { return kNow; }};

    vlmStatistics Load() {
        vlmStatistics s(context);
        s.Load("freecell", "FreeCell", false);
        return s;
    }
    std::string File(const char* ending) const { return context.FileOf("freecell", ending); }
    std::uint32_t Summary(const char* name) const {
        return store.ReadNumber(vlmOptions::GameKey("Ann", "FreeCell"), name).value_or(0xDEADBEEF);
    }
};

vlmGameResult Result(std::int32_t number, bool won, std::int32_t score, std::int32_t time = 100) {
    vlmGameResult r;
    r.number = number;
    r.won = won;
    r.score = score;
    r.time = time;
    r.date = {2024, 3, 5, 7, 4, 9};
    return r;
}

std::string ClimbLog(std::initializer_list<std::int32_t> numbers) {
    std::string text = "#VELMORA V1\r\n";
    for (std::int32_t n : numbers) text += vlmGameLog::FormatLine(Result(n, true, 10 * n));
    return text;
}

TEST(Statistics, FirstResultCreatesTheLogAndSummaries) {
    Fixture f;
    vlmStatistics s = f.Load();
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
    EXPECT_EQ(f.Summary("LastTimeLow"), static_cast<std::uint32_t>(stamp));
    EXPECT_EQ(f.Summary("LastTimeHigh"), static_cast<std::uint32_t>(stamp >> 32));

    s.Record("freecell", Result(2, false, 7), true);
    EXPECT_TRUE(Exists(f.File(".climb")));
    const vlmStatistics again = f.Load();
    EXPECT_EQ(again.Standard().Games(), 1);
    EXPECT_EQ(again.Climb().Games(), 0) << "climb line 1 holds game 2: wiped";
}

TEST(Statistics, IntervalsSince1601) {
    EXPECT_EQ(vlmIntervalsSince1601({1601, 1, 1, 0, 0, 0}), 0u);
    EXPECT_EQ(vlmIntervalsSince1601({1970, 1, 1, 0, 0, 1}), 116444736000000000ull + 10000000ull);
}

TEST(Statistics, LoadingTheStandardLog) {
    Fixture f;
    const std::string line = vlmGameLog::FormatLine(Result(5, true, 40));
    WriteText(f.File(".log"), "#VELMORA V1\r\n" + line + line +
                                  vlmGameLog::FormatLine(Result(6, false, 3)) + "garbage\r\n" +
                                  line.substr(0, line.size() - 2));
    vlmStatistics s = f.Load();
    EXPECT_EQ(s.Standard().Games(), 2)
        << "identical consecutive lines count once; bad lines skipped";
    EXPECT_EQ(s.All().Games(), 2);

    WriteText(f.File(".log"), "#VELMORA V0\r\n" + line);
    s = f.Load();
    EXPECT_EQ(s.Standard().Games(), 0);
    EXPECT_FALSE(Exists(f.File(".log"))) << "a wrong header deletes the log";
    EXPECT_EQ(f.Summary("LastTimeLow"), static_cast<std::uint32_t>(vlmIntervalsSince1601(kNow)));
}

TEST(Statistics, ADamagedClimbLogWipesTheClimb) {
    struct Case {
        const char* what;
        std::string log;
        std::int32_t games;
    };
    const Case cases[] = {
        {"valid", ClimbLog({1, 2, 3}), 3},
        {"third line holds game 4", ClimbLog({1, 2, 4}), 0},
        {"second line holds game 5", ClimbLog({1, 5}), 0},
        {"wrong header", "#VELMORA\r\n" + ClimbLog({1}).substr(13), 0},
        {"bad line", ClimbLog({1, 2}) + "2,W,1,1,2024-03-05 07:04:09,00000000\r\n", 0},
        {"cut-off last line", ClimbLog({1, 2}) + "3", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Fixture f;
        WriteText(f.File(".log"), ClimbLog({7}));
        WriteText(f.File(".climb"), c.log);
        WriteText(f.File(".velmorac"), "saved");
        const vlmStatistics s = f.Load();
        EXPECT_EQ(s.Climb().Games(), c.games);
        EXPECT_EQ(s.All().Games(), 1 + c.games);
        EXPECT_EQ(Exists(f.File(".climb")), c.games > 0);
        EXPECT_EQ(Exists(f.File(".velmorac")), c.games > 0);
        EXPECT_EQ(f.Summary("ClimbGames"), static_cast<std::uint32_t>(c.games));
    }
}

TEST(Statistics, Clearing) {
    Fixture f;
    vlmStatistics s = f.Load();
    s.Record("freecell", Result(3, true, 9), false);
    s.Record("freecell", Result(1, true, 8), true);
    WriteText(f.File(".velmorac"), "saved");
    EXPECT_EQ(s.All().Games(), 2);
    s.ClearClimb();
    EXPECT_EQ(s.All().Games(), 1);
    EXPECT_FALSE(Exists(f.File(".climb")));
    EXPECT_FALSE(Exists(f.File(".velmorac")));
    s.ClearStandard();
    EXPECT_EQ(s.All().Games(), 0);
    EXPECT_FALSE(Exists(f.File(".log")));
    EXPECT_EQ(f.Summary("GamesPlayed"), 0u);
}

TEST(Statistics, BaseNamesNeverLeaveTheFolder) {
    Fixture f;
    EXPECT_EQ(f.context.FileOf("../x", ".log"), "");
    EXPECT_EQ(f.context.FileOf("a/b", ".log"), "");
    EXPECT_EQ(f.context.FileOf("", ".log"), "");
    vlmStatistics s(f.context);
    s.Load("../evil", "Evil", false);
    s.Record("../evil", Result(1, true, 1), false);
    EXPECT_FALSE(Exists(f.dir / "evil.log"));
}

TEST(Statistics, RebuildAllSummaries) {
    Fixture f;
    std::vector<vlmGameInfo> games(2);
    games[0].name = "FreeCell";
    games[0].baseName = "freecell";
    games[1].name = "Baker's Game";
    games[1].baseName = "bakersgame";
    std::filesystem::create_directories(f.context.folder + "/sub");
    vlmRebuildAllSummaries(f.context, games);
    EXPECT_FALSE(f.store.KeyExists(vlmOptions::GameKey("Ann", "FreeCell")))
        << "no file: nothing done";

    WriteText(f.File(".log"), ClimbLog({4, 5}));
    vlmRebuildAllSummaries(f.context, games);
    EXPECT_EQ(f.Summary("GamesPlayed"), 2u);
    EXPECT_EQ(f.store.ReadNumber(vlmOptions::GameKey("Ann", "FreeCell"), "LastTimeLow"),
              std::nullopt);
    EXPECT_EQ(f.store.ReadNumber(vlmOptions::GameKey("Ann", "Baker's Game"), "GamesPlayed"), 0u);
}

TEST(Statistics, FailedAppendKeepsTheLogAndStillCounts) {
    Fixture f;
    vlmStatistics s = f.Load();
    s.Record("freecell", Result(1, true, 1), false);
    const std::string before = ReadText(f.File(".log"));
    EXPECT_TRUE(s.Record("freecell", Result(2, true, 1), false, FailingWriter{10}));
    EXPECT_EQ(ReadText(f.File(".log")), before);
    EXPECT_EQ(s.Standard().Games(), 2);
}

} // namespace
