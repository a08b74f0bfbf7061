#pragma once
// The statistics dialog's two lists as data: the columns and rows of the
// result list, and the lines of the summary list. The dialog only shows them.

#include "playerdata/vlmTally.h"

#include <cstdint>
#include <string>
#include <vector>

// "%02d:%02d.%1d": minutes (not limited to two digits), seconds, tenths.
std::string vlmFormatTime(std::int32_t tenths);
// 1st, 2nd, 3rd, 4th, 11th, 12th, 13th, 21st, 101st, 111th, 112th ...
std::string vlmOrdinal(std::int32_t n);

struct vlmResultColumn {
    const char* title;
    std::int32_t width; // pixels
};

namespace vlmResultSort {
enum Column : int { score = 0, time = 1, game = 2, date = 3 };
}

struct vlmResultRow {
    const vlmGameResult* result; // the tally's own record, for sorting
    bool won;                    // picks the won or lost image
    std::string score;
    std::string time;
    std::string game; // "%d", or "%d+" for a climb result
    std::string date; // "YYYY-MM-DD hh:mm"
};

// "Score", "Time", "Game #" and, when dates are shown, "Date Played".
std::vector<vlmResultColumn> vlmResultColumns(bool showDates);
// One row per result held, oldest first.
std::vector<vlmResultRow> vlmResultRows(const vlmTally& tally);
// Score highest first, time shortest first, game smallest first, date
// earliest first; `reversed` for the second click on the same header.
void vlmSortResultRows(std::vector<vlmResultRow>& rows, int column, bool reversed);

// The summary lines of a tally; `climbTally` adds the climb lines and drops
// the average winning time; the last-games lines are left out for the climb
// tally while climb mode is off.
std::vector<std::string> vlmSummaryRows(const vlmTally& tally, bool climbTally, bool climbMode);
