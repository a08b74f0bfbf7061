// The game clock on a fake tick source.
#include "control/vlmTimer.h"

#include "FakeTicks.h"

#include <gtest/gtest.h>

namespace {

TEST(vlmTimer, CountsTenthsWhileRunningAndStopsAt9959Point9) {
    FakeTicks ticks;
    vlmTimer timer(ticks);
    // The timer asks for a tick every 100 ms, so each tick is a tenth of a second.
    EXPECT_EQ(ticks.period, 100);
    ticks.Tick(5);
    EXPECT_EQ(timer.Elapsed(), 0); // not started
    timer.Restart();
    ticks.Tick(5);
    EXPECT_EQ(timer.Elapsed(), 5);
    timer.Stop();
    ticks.Tick(5);
    EXPECT_EQ(timer.Elapsed(), 5);

    std::string shown;
    timer.ShowClock(true, [&shown](const std::string& text) { shown = text; });
    // Nine ticks lead from 59990 to 59999, the last value the display can hold. The other eleven
    // change nothing because the clock has stopped.
    timer.SetElapsed(59990);
    timer.Start();
    ticks.Tick(20);
    EXPECT_EQ(timer.Elapsed(), 59999);
    EXPECT_FALSE(timer.IsRunning());
    EXPECT_EQ(shown, "99:59.9");
    timer.Kill();
    timer.Restart();
    ticks.Tick(3);
    EXPECT_EQ(timer.Elapsed(), 0); // no ticks after Kill
}

TEST(vlmTimer, ClockText) {
    EXPECT_EQ(vlmTimer::Text(0), "00:00.0");
    EXPECT_EQ(vlmTimer::Text(123), "00:12.3");
    // 6015 tenths are 601.5 seconds: 10 minutes and 1.5 seconds.
    EXPECT_EQ(vlmTimer::Text(6015), "10:01.5");
    EXPECT_EQ(vlmTimer::Text(59999), "99:59.9");
}

} // namespace
