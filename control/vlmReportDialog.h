#pragma once
// What the statistics, Results and Victory dialogs share: the tab strip of
// one game's three tallies (the game's name for all games, "Climb Mode",
// "Solitaire"), the result list with its sorting and the summary list. The
// online section belongs to score submission.

#include "playerdata/vlmStatistics.h"
#include "playerdata/vlmStatisticsLists.h"

#include <array>
#include <string>
#include <vector>

class vlmReportDialog {
public:
    enum Tab { allTab = 0, climbTab = 1, standardTab = 2 };

    // `showDates`: the player's "datetime" option; `climbMode` his
    // "climbmode".
    vlmReportDialog(const vlmStatistics& statistics, bool showDates, bool climbMode, Tab first);

    std::array<std::string, 3> TabTitles() const;
    Tab Shown() const { return tab_; }
    // The tally kind (vlmTallyKind) of a tab.
    static int KindOf(Tab tab);
    // Refills both lists; the sort order starts afresh.
    void ShowTab(Tab tab);
    // Refills both lists for the shown tab, keeping the sort order.
    void Refill();

    // Whether the result list shows the date column ("datetime" option).
    bool ShowsDates() const { return showDates_; }
    const std::vector<vlmResultColumn>& Columns() const { return columns_; }
    const std::vector<vlmResultRow>& Rows() const { return rows_; }
    const std::vector<std::string>& Summary() const { return summary_; }
    // A click on a column header: sorts by it; the same header again
    // reverses the order.
    void SortBy(int column);
    bool ShownHasGames() const;

protected:
    const vlmStatistics& statistics_;
    bool climbMode_;

private:
    bool showDates_;
    Tab tab_;
    std::vector<vlmResultColumn> columns_;
    std::vector<vlmResultRow> rows_;
    std::vector<std::string> summary_;
    int sortColumn_ = -1;
    bool reversed_ = false;
};
