/*
 * Exercises the climb, a run of numbered levels in which winning one level opens the next. The
 * fixture supplies statistics backed by an in-memory settings store and a temporary folder.
 * Results recorded in those statistics move the level, and the level then feeds the start plan and
 * the victory choice. The climb log lies on disk, so loading the statistics a second time shows
 * what recording really wrote.
 */
#include "PlayerDataTestSupport.h"
#include "playerdata/vlmClimb.h"
#include "playerdata/vlmGameLog.h"
#include "playerdata/vlmMemorySettingsStore.h"

namespace {

using namespace playerdatatest;

// The order of the members matters: the context is built from the store's address and a path in
// the folder, so both must be declared before it. The clock is fixed, which keeps the dates of new
// records the same in each run.
struct Fixture {
    TempFolder dir;
    vlmMemorySettingsStore store;
    vlmPlayerContext context{&store, "Ann", dir / "Ann",
                             [] { return vlmDateTime{2025, 1, 2, 3, 4, 5}; }};
    vlmStatistics Load() {
        vlmStatistics s(context);
        s.Load("klondike", "Klondike", true);
        return s;
    }
};

vlmGameResult Win(std::int32_t level) {
    vlmGameResult r;
    r.number = level;
    r.won = true;
    r.score = 52;
    r.time = 900;
    return r;
}

TEST(Climb, AFreshPlayerStartsAtLevelOne) {
    Fixture f;
    vlmStatistics s = f.Load();
    EXPECT_EQ(vlmClimb::Level(s), 1);
    const auto plan = vlmClimb::PlanStart(true, true, false, 0, vlmClimb::Level(s));
    EXPECT_EQ(plan.kind, vlmClimb::StartPlan::freshClimb);
    EXPECT_EQ(vlmClimb::StartFresh(s), 1);
    ASSERT_TRUE(s.Record("klondike", Win(1), true));
    // Won level 1: level 2 follows.
    EXPECT_EQ(vlmClimb::Level(s), 2);
    EXPECT_EQ(s.Climb().Games(), 1);
}

TEST(Climb, StartRules) {
    using vlmClimb::StartPlan;
    struct Case {
        bool saving, climb, saved;
        std::int32_t current;
        StartPlan::Kind kind;
        std::int32_t number;
    };
    // The climb level passed below is 4. A climb with no saved game but a current deal of 9 goes
    // to deal 4, while a current deal of 0 starts a fresh climb at 1 despite that level. A saved
    // game is resumed when either saving or climbing is on; with both off, deal 9 is dealt again.
    const Case cases[] = {
        {true, false, true, 9, StartPlan::resume, 0},
        {false, true, true, 9, StartPlan::resume, 0},
        {false, false, true, 9, StartPlan::deal, 9},
        {false, true, false, 9, StartPlan::deal, 4},
        {false, true, false, 0, StartPlan::freshClimb, 1},
        {true, false, false, 0, StartPlan::randomDeal, 0},
    };
    for (const Case& c : cases) {
        const auto plan = vlmClimb::PlanStart(c.saving, c.climb, c.saved, c.current, 4);
        EXPECT_EQ(plan.kind, c.kind);
        EXPECT_EQ(plan.number, c.number);
    }
}

TEST(Climb, VictoryChoices) {
    Fixture f;
    vlmStatistics s = f.Load();
    ASSERT_TRUE(s.Record("klondike", Win(1), true));
    // Both choices name level 2 after the win at level 1; only backToList tells them apart.
    const auto next = vlmClimb::Victory(s, vlmClimb::VictoryChoice::next, 1);
    EXPECT_FALSE(next.backToList);
    EXPECT_EQ(next.number, 2);
    const auto exit = vlmClimb::Victory(s, vlmClimb::VictoryChoice::exit, 1);
    EXPECT_TRUE(exit.backToList);
    EXPECT_EQ(exit.number, 2);
    vlmPlayerOptions options;
    vlmClimb::Toggle(options);
    EXPECT_TRUE(options.climbmode);
}

TEST(Climb, ADamagedClimbLogGoesOnAfterItsReadableLevels) {
    Fixture f;
    std::string log = "#VELMORA V1\r\n";
    // Each line is valid by itself, but 5 does not follow 1, so the climb counts level 1 only and
    // goes on at 2.
    for (int level : {1, 5}) log += vlmGameLog::FormatLine(Win(level));
    WriteText(f.context.FileOf("klondike", ".climb"), log);
    vlmStatistics s = f.Load();
    EXPECT_EQ(vlmClimb::Level(s), 2);
    ASSERT_TRUE(s.Record("klondike", Win(2), true));
    EXPECT_EQ(vlmClimb::Level(f.Load()), 3) << "the climb log holds levels 1 and 2";
}

} // namespace
