/*
 * Turns one tally of the statistics, picked by the tab, into result rows and a summary. Both are
 * copies, so Refill must run after the statistics change; the statistics object itself is held by
 * reference and must outlive the dialog.
 */
#include "control/vlmReportDialog.h"

vlmReportDialog::vlmReportDialog(const vlmStatistics& statistics, bool showDates, bool climbMode,
                                 Tab first)
    : statistics_(statistics), climbMode_(climbMode), showDates_(showDates), tab_(first),
      columns_(vlmResultColumns(showDates)) {
    ShowTab(first);
}

std::array<std::string, 3> vlmReportDialog::TabTitles() const {
    return {statistics_.GameName(), "Climb Mode", "Solitaire"};
}

int vlmReportDialog::KindOf(Tab tab) {
    switch (tab) {
    case climbTab:
        return vlmTallyKind::climb;
    case standardTab:
        return vlmTallyKind::standard;
    default:
        return vlmTallyKind::all;
    }
}

void vlmReportDialog::ShowTab(Tab tab) {
    tab_ = tab;
    sortColumn_ = -1;
    reversed_ = false;
    Refill();
}

void vlmReportDialog::Refill() {
    const int kind = KindOf(tab_);
    rows_ = vlmResultRows(statistics_.Of(kind));
    // The rows were just rebuilt, so the chosen order has to be applied again; -1 keeps the order
    // they came in.
    if (sortColumn_ >= 0) vlmSortResultRows(rows_, sortColumn_, reversed_);
    summary_ = vlmSummaryRows(statistics_.Of(kind), kind == vlmTallyKind::climb, climbMode_);
}

void vlmReportDialog::SortBy(int column) {
    if (column < 0 || column >= static_cast<int>(columns_.size())) return;
    // Compares with the previous column before it is overwritten: clicking 2, 2, 0 gives forward,
    // reversed, forward.
    reversed_ = column == sortColumn_ ? !reversed_ : false;
    sortColumn_ = column;
    vlmSortResultRows(rows_, sortColumn_, reversed_);
}

bool vlmReportDialog::ShownHasGames() const {
    return statistics_.Of(KindOf(tab_)).Games() > 0;
}
