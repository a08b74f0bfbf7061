/*
 * Feeds game results to a tally and checks both its figures and the text rows built from them.
 * Results go in one at a time through Add, because streaks, duplicate detection and the row order
 * depend on the order of arrival. The tests then read the getters or hand the tally to the row
 * functions and compare strings. A tally built with true is a climb tally, which averages time
 * over lost games too.
 */
#include "playerdata/vlmStatisticsLists.h"
#include "playerdata/vlmTally.h"

#include <gtest/gtest.h>

namespace {

// The date is the same for every result, so two calls with equal arguments give results that Add
// can treat as duplicates.
vlmGameResult Result(std::int32_t number, bool won, std::int32_t score, std::int32_t time) {
    vlmGameResult r;
    r.number = number;
    r.won = won;
    r.score = score;
    r.time = time;
    r.date = {2024, 3, 5, 7, 4, 9};
    return r;
}

TEST(Tally, CountsStreaksAndAverages) {
    vlmTally t;
    EXPECT_TRUE(t.Add(Result(1, true, 52, 1200)));
    EXPECT_FALSE(t.Add(Result(1, true, 52, 1200))) << "a duplicate of the last result";
    EXPECT_TRUE(t.Add(Result(2, true, 40, 900)));
    EXPECT_TRUE(t.Add(Result(3, false, 10, 300)));
    EXPECT_TRUE(t.Add(Result(4, false, -3, 100)));
    EXPECT_TRUE(t.Add(Result(1, true, 52, 1200))) << "equal to an older result only";
    EXPECT_EQ(t.Games(), 5);
    EXPECT_EQ(t.Wins(), 3);
    EXPECT_EQ(t.Losses(), 2);
    EXPECT_EQ(t.Streak(), 1u);
    EXPECT_TRUE(t.StreakIsWinning());
    // 52 + 40 + 10 - 3 + 52 = 151, and the average 151 / 5 = 30.2 is cut to 30.
    EXPECT_EQ(t.TotalScore(), 151);
    EXPECT_EQ(t.AverageScore(), 30);
    EXPECT_EQ(t.BestWinningTime(), 900);
    EXPECT_EQ(t.AverageTime(), 1100) << "won games only";
    EXPECT_EQ(t.HighestNonWinningScore(), 10);
    EXPECT_EQ(t.BestResult().number, 1);

    vlmTally climb(true);
    climb.Add(Result(1, true, 52, 1200));
    climb.Add(Result(2, false, -7, 301));
    // (1200 + 301) / 2 = 750.5 and (52 - 7) / 2 = 22.5; both drop the half.
    EXPECT_EQ(climb.AverageTime(), 750) << "every climb game";
    EXPECT_EQ(climb.AverageScore(), 22);
    EXPECT_EQ(climb.Streak(), 1u);
    EXPECT_FALSE(climb.StreakIsWinning());
}

TEST(Tally, BestResultPrefersWinsThenScoreThenStrictlyShorterTime) {
    vlmTally t;
    t.Add(Result(1, false, 90, 100));
    t.Add(Result(2, true, 10, 500));
    EXPECT_EQ(t.BestResult().number, 2) << "a win beats a loss";
    t.Add(Result(3, false, 99, 10));
    EXPECT_EQ(t.BestResult().number, 2);
    t.Add(Result(4, true, 10, 500));
    EXPECT_EQ(t.BestResult().number, 2) << "an equal time keeps the older";
    t.Add(Result(5, true, 10, 499));
    EXPECT_EQ(t.BestResult().number, 5);
    // Score is compared before time, so one more point wins despite 9999 against 499.
    t.Add(Result(6, true, 11, 9999));
    EXPECT_EQ(t.BestResult().number, 6);
}

TEST(Tally, RingKeepsTheLast2000) {
    vlmTally t;
    for (int i = 1; i <= 2001; ++i) t.Add(Result(i, i % 3 == 0, i, i));
    EXPECT_EQ(t.Games(), 2001);
    // Games() keeps counting past the ring's capacity, but rows exist for stored results only:
    // adding game 2001 pushes out game 1.
    const auto rows = vlmResultRows(t);
    ASSERT_EQ(rows.size(), 2000u);
    EXPECT_EQ(rows.front().game, "2");
    EXPECT_EQ(rows.back().game, "2001");
    const auto last10 = t.LastGames(10); // games 1992..2001
    // Multiples of 3 are wins: 1992, 1995, 1998 and 2001.
    EXPECT_EQ(last10.wins, 4);
    EXPECT_EQ(last10.losses, 6);

    vlmTally five;
    for (int i = 1; i <= 5; ++i) five.Add(Result(i, i == 2, 0, i));
    const auto summary = vlmSummaryRows(five, false, false);
    // With five games stored, both windows cover just those five and give equal counts.
    EXPECT_EQ(summary.end()[-2], "Last 10 Games - Wins: 1, Losses: 4");
    EXPECT_EQ(summary.back(), "Last 100 Games - Wins: 1, Losses: 4");
}

TEST(StatisticsLists, TimesOrdinalsAndPercentages) {
    // Times are tenths of a second: 7235 is 723.5 seconds, so 12 minutes and 3.5 seconds. Minutes
    // never roll over into hours.
    const std::pair<int, const char*> times[] = {
        {0, "00:00.0"}, {7235, "12:03.5"}, {1534, "02:33.4"}, {60000, "100:00.0"}};
    for (const auto& [tenths, text] : times) EXPECT_EQ(vlmFormatTime(tenths), text);
    // 11, 12 and 13 take "th" whatever their last digit, and so do 111 and 112, while 21 and 101
    // follow the last digit.
    const std::pair<int, const char*> ordinals[] = {
        {1, "1st"},   {2, "2nd"},   {3, "3rd"},   {4, "4th"},     {11, "11th"},   {12, "12th"},
        {13, "13th"}, {21, "21st"}, {22, "22nd"}, {101, "101st"}, {111, "111th"}, {112, "112th"}};
    for (const auto& [n, text] : ordinals) EXPECT_EQ(vlmOrdinal(n), text);

    vlmTally t;
    t.Add(Result(1, true, 5, 10));
    t.Add(Result(2, false, 5, 10));
    t.Add(Result(3, false, 6, 10));
    EXPECT_EQ(vlmSummaryRows(t, false, false)[0], "Games: 3, Wins: 1, Losses: 2  (33.3%)");
    vlmTally all;
    for (int i = 1; i <= 3; ++i) all.Add(Result(i, true, 5, 10));
    EXPECT_EQ(vlmSummaryRows(all, false, false)[0], "Games: 3, Wins: 3, Losses: 0  (100.0%)");
}

TEST(StatisticsLists, SummaryOfEachTally) {
    vlmTally empty(true);
    EXPECT_EQ(vlmSummaryRows(empty, true, false),
              (std::vector<std::string>{"Total Score: 0", "Average Time: (n/a)", "",
                                        "Games: 0, Wins: 0, Losses: 0  ", "(no games played)",
                                        "Best Winning Time: (n/a)", "Average Score: (n/a)",
                                        "Highest Non-Winning Score: (n/a)"}));
    vlmTally loss;
    loss.Add(Result(9, false, -5, 70));
    EXPECT_EQ(vlmSummaryRows(loss, false, false),
              (std::vector<std::string>{
                  "Games: 1, Wins: 0, Losses: 1  ( 0.0%)", "Losing Streak: 1 Games",
                  "Best Winning Time: (n/a)", "Average Score: -5", "Average Winning Time: (n/a)",
                  "Highest Non-Winning Score: 0", "Last 10 Games - Wins: 0, Losses: 1",
                  "Last 100 Games - Wins: 0, Losses: 1"}));
}

TEST(StatisticsLists, ResultRowsAndSorting) {
    vlmTally t(true);
    vlmGameResult a = Result(1, true, 30, 200);
    a.climb = true;
    vlmGameResult b = Result(2, false, 50, 100);
    b.climb = true;
    b.date.day = 4;
    t.Add(a);
    t.Add(b);
    auto rows = vlmResultRows(t);
    EXPECT_EQ(rows[0].game, "1+");
    EXPECT_EQ(rows[0].score, "30");
    EXPECT_EQ(rows[0].time, "00:20.0");
    EXPECT_EQ(rows[0].date, "2024-03-05 07:04");
    EXPECT_TRUE(rows[0].won);
    // The flag does not mean ascending or descending for all columns: with false, score puts 50
    // before 30, yet date puts the 4th before the 5th.
    vlmSortResultRows(rows, vlmResultSort::score, false);
    EXPECT_EQ(rows[0].game, "2+");
    vlmSortResultRows(rows, vlmResultSort::date, false);
    EXPECT_EQ(rows[0].game, "2+");
    vlmSortResultRows(rows, vlmResultSort::game, true);
    EXPECT_EQ(rows[0].game, "2+");
    EXPECT_EQ(vlmResultColumns(false).size(), 3u);
    EXPECT_STREQ(vlmResultColumns(true)[3].title, "Date Played");
}

} // namespace
