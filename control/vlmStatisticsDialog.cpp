/*
 * Picks the opening tab, empties the shown tally once the player agrees, and tells the caller
 * through Cleared when it must go on to RestartClimb.
 */
#include "control/vlmStatisticsDialog.h"

#include "control/vlmSolitaireType.h"
#include "playerdata/vlmPrompter.h"

vlmStatisticsDialog::vlmStatisticsDialog(vlmStatistics& statistics, bool showDates, bool climbMode,
                                         bool overGame)
    : vlmReportDialog(statistics, showDates, climbMode, FirstTab(overGame, climbMode)),
      mutable_(statistics), overGame_(overGame) {}

std::string vlmStatisticsDialog::Caption() const {
    return "Statistics for " + statistics_.GameName();
}

vlmReportDialog::Tab vlmStatisticsDialog::FirstTab(bool overGame, bool climbMode) {
    if (!overGame) return allTab;
    return climbMode ? climbTab : standardTab;
}

vlmStatisticsDialog::Cleared vlmStatisticsDialog::Clear(vlmPrompter& prompter) {
    // ClearEnabled is tested first, so nothing is asked when the shown tab has no games.
    if (!ClearEnabled() || !prompter.Ask(kClearQuestion, kClearTitle)) return Cleared::no;
    switch (Shown()) {
    case allTab:
        mutable_.ClearAll();
        break;
    case climbTab:
        mutable_.ClearClimb();
        break;
    case standardTab:
        mutable_.ClearStandard();
        break;
    }
    Refill();
    return climbMode_ && overGame_ ? Cleared::restartClimb : Cleared::yes;
}

void vlmStatisticsDialog::RestartClimb(vlmSolitaireType& game) {
    // The climb tally is empty now, so dealing takes its level 1.
    game.Game().History().Clear();
    // Goes past Resign, which could record the open level as a loss in the tally just emptied.
    game.DealCurrent();
}
