#pragma once
// The statistics dialog of one game: its three tabs, and "Clear", which
// empties the shown tally after asking. Clearing a running game's climb
// starts the climb again at level 1 and closes the dialog.

#include "control/vlmReportDialog.h"

class vlmPrompter;
class vlmSolitaireType;

class vlmStatisticsDialog : public vlmReportDialog {
public:
    static constexpr const char* kClearQuestion = "Are you sure you want to clear the statistics?";
    static constexpr const char* kClearTitle = "Clear Statistics";

    // `overGame`: opened over a running game rather than from the game list.
    vlmStatisticsDialog(vlmStatistics& statistics, bool showDates, bool climbMode, bool overGame);

    // "Statistics for %s".
    std::string Caption() const;
    // The tab it opens on: all games from the game list, else the climb tab
    // in climb mode and the standard tab otherwise.
    static Tab FirstTab(bool overGame, bool climbMode);
    bool ClearEnabled() const { return ShownHasGames(); }

    enum class Cleared {
        no,           // the player said no, or there was nothing to clear
        yes,          // the lists show the emptied tally
        restartClimb, // the running game deals level 1 afresh; the dialog closes
    };
    Cleared Clear(vlmPrompter& prompter);
    // After Cleared::restartClimb: the running game's history goes and the
    // climb's first level is dealt without asking (nothing is resigned).
    static void RestartClimb(vlmSolitaireType& game);

private:
    vlmStatistics& mutable_;
    bool overGame_;
};
