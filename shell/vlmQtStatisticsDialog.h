#pragma once
// The statistics window of one game (template 136) and the lists it shares
// with the Results and Victory dialog: the tab strip of the three tallies,
// the result list that a click on a header sorts, and the summary list.

#include "control/vlmStatisticsDialog.h"
#include "shell/clDialog.h"

#include <QIcon>
#include <QWidget>
#include <functional>

class QListWidget;
class QPushButton;
class QTabBar;
class QTableWidget;
class vlmPrompter;

// The tab strip 1017 over the result list 1013 and the summary list 1014.
class vlmQtReportLists : public QWidget {
public:
    vlmQtReportLists(vlmReportDialog& model, QWidget* parent);
    // Both lists as the model holds them now.
    void Show();
    // Runs after the player changed tabs (the buttons that follow the tally).
    void OnTabChanged(std::function<void()> changed) { changed_ = std::move(changed); }

private:
    void ShowRows();

    vlmReportDialog& model_;
    QTabBar* tabs_;
    QTableWidget* results_;
    QListWidget* summary_;
    QIcon won_, lost_; // the result list's images
    std::function<void()> changed_;
};

class vlmQtStatisticsDialog : public clDialog {
public:
    static constexpr int kClear = 1011;

    // `overGame`: opened over a running game rather than from the game list.
    vlmQtStatisticsDialog(vlmStatistics& statistics, bool showDates, bool climbMode, bool overGame,
                          vlmPrompter& prompter, QWidget* owner);
    // True when Clear emptied the climb of the running game, which then
    // starts again at level 1.
    bool RestartClimb() const { return restartClimb_; }

private:
    void Clear();

    vlmStatisticsDialog model_;
    vlmPrompter& prompter_;
    vlmQtReportLists* lists_;
    QPushButton* clear_;
    bool restartClimb_ = false;
};

// The statistics of a game, modally; true when the running game's climb
// must start again (vlmStatisticsDialog::RestartClimb).
bool vlmShowStatistics(vlmStatistics& statistics, bool showDates, bool climbMode, bool overGame,
                       vlmPrompter& prompter, QWidget* owner);
