/*
 * Turns a tally into the text of two lists: the columns and rows of single results, which can be
 * sorted, and the summary lines. Nothing is kept between calls; the figures come from the tally's
 * counters and its ring. Each row carries a pointer to its record in that ring, and sorting
 * compares the records, not the row texts. Rows are therefore fit for sorting only while the tally
 * lives and has not been cleared or had their slots overwritten.
 */
#include "playerdata/vlmStatisticsLists.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {

std::string Format(const char* format, auto... values) {
    char text[160];
    // snprintf stops at 159 characters and the closing zero, so a longer line is cut short. Values
    // pass through a C variadic call, which is why strings must come as c_str().
    std::snprintf(text, sizeof text, format, values...);
    return text;
}

} // namespace

std::string vlmFormatTime(std::int32_t tenths) {
    // 754 tenths give 754 / 600 = 1 minute, 75 % 60 = 15 seconds and 4 tenths, "01:15.4".
    return Format("%02d:%02d.%1d", tenths / 600, tenths / 10 % 60, tenths % 10);
}

std::string vlmOrdinal(std::int32_t n) {
    const std::int32_t last = std::abs(n % 10);
    // The tens digit is tested first: 112 ends in 2 but has tens digit 1 and gets "th", while 22
    // gets "nd".
    const char* suffix = std::abs(n / 10 % 10) == 1 ? "th"
                         : last == 1                ? "st"
                         : last == 2                ? "nd"
                         : last == 3                ? "rd"
                                                    : "th";
    return Format("%d%s", n, suffix);
}

std::vector<vlmResultColumn> vlmResultColumns(bool showDates) {
    std::vector<vlmResultColumn> columns{{"Score", 60}, {"Time", 60}, {"Game #", 90}};
    if (showDates) columns.push_back({"Date Played", 120});
    return columns;
}

std::vector<vlmResultRow> vlmResultRows(const vlmTally& tally) {
    std::vector<vlmResultRow> rows;
    for (const vlmGameResult* r : tally.Recent()) {
        const vlmDateTime& d = r->date;
        rows.push_back(
            {r, r->won, Format("%d", r->score), vlmFormatTime(r->time),
             Format(r->climb ? "%d+" : "%d", r->number),
             Format("%04d-%02d-%02d %02d:%02d", d.year, d.month, d.day, d.hour, d.minute)});
    }
    return rows;
}

void vlmSortResultRows(std::vector<vlmResultRow>& rows, int column, bool reversed) {
    auto key = [column](const vlmResultRow& a, const vlmResultRow& b) {
        const vlmGameResult& x = *a.result;
        const vlmGameResult& y = *b.result;
        switch (column) {
        case vlmResultSort::score:
            return x.score > y.score;
        case vlmResultSort::time:
            return x.time < y.time;
        case vlmResultSort::game:
            return x.number < y.number;
        default:
            return x.date < y.date;
        }
    };
    std::stable_sort(rows.begin(), rows.end(), [&](const vlmResultRow& a, const vlmResultRow& b) {
        // Swapping the arguments, unlike negating the result, still yields false for equal rows,
        // as stable_sort requires. Ties keep their present order in both directions.
        return reversed ? key(b, a) : key(a, b);
    });
}

std::vector<std::string> vlmSummaryRows(const vlmTally& t, bool climbTally, bool climbMode) {
    std::vector<std::string> rows;
    const bool games = t.Games() > 0;
    const bool wins = t.Wins() > 0;
    const std::string none = "(n/a)";
    if (climbTally) {
        rows.push_back(Format("Total Score: %d", t.TotalScore()));
        // The climb tally averages time over every game, so one game is enough here; the other
        // tallies average over wins and need one.
        rows.push_back("Average Time: " + (games ? vlmFormatTime(t.AverageTime()) : none));
        rows.emplace_back();
    }
    // 3 wins in 8 games give "(37.5%)"; with no games the division is skipped and the text stays
    // empty.
    const std::string percent =
        games ? Format("(%4.1f%%)", t.Wins() * 100.0 / t.Games()) : std::string();
    rows.push_back(Format("Games: %d, Wins: %d, Losses: %d  %s", t.Games(), t.Wins(), t.Losses(),
                          percent.c_str()));
    rows.push_back(t.Streak() == 0
                       ? std::string("(no games played)")
                       : Format("%s Streak: %u Games", t.StreakIsWinning() ? "Winning" : "Losing",
                                t.Streak()));
    rows.push_back("Best Winning Time: " + (wins ? vlmFormatTime(t.BestWinningTime()) : none));
    rows.push_back("Average Score: " + (games ? Format("%d", t.AverageScore()) : none));
    if (!climbTally)
        rows.push_back("Average Winning Time: " + (wins ? vlmFormatTime(t.AverageTime()) : none));
    // Fewer wins than games means a loss has been counted; without one the tally only holds its
    // starting 0.
    rows.push_back("Highest Non-Winning Score: " +
                   (t.Wins() < t.Games() ? Format("%d", t.HighestNonWinningScore()) : none));
    if (!climbTally || climbMode) {
        for (std::int32_t n : {10, 100}) {
            // No more games are counted than the tally has: after 7 games, the line for 100 still
            // adds up to 7.
            const auto last = t.LastGames(n);
            rows.push_back(
                Format("Last %d Games - Wins: %d, Losses: %d", n, last.wins, last.losses));
        }
    }
    return rows;
}
