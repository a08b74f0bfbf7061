#pragma once
// The dialog after a won game: "Results" (template 137: New, Next,
// Previous, Exit and a game number to play) outside climb mode, "Victory"
// (template 138: Next, Exit) in climb mode; green, captioned "Victory", with
// the statistics lists, while the celebration stamps cards on the table
// behind it every 100 ms.

#include "control/vlmVictoryDialog.h"
#include "shell/clDialog.h"
#include "shell/vlmQtTimers.h"

#include <functional>

class vlmGameSession;
class vlmQtReportLists;

class vlmQtVictoryDialog : public clDialog {
public:
    // `stamp` runs on every tick of the celebration while the dialog is open.
    vlmQtVictoryDialog(const vlmStatistics& statistics, bool showDates, bool climbMode,
                       std::int32_t number, std::function<void()> stamp, QWidget* owner);
    const vlmVictoryDialog& Model() const { return model_; }

protected:
    // Enter takes the default button; Esc and the close box are Exit.
    bool Ok() override;
    bool Cancel() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Press(vlmVictoryDialog::Button button);
    QPushButton* AddButton(vlmVictoryDialog::Button button, const char* text);

    vlmQtTickSource ticks_; // before the model, which starts and stops it
    vlmVictoryDialog model_;
};

// ShowVictory: the dialog over the won game of `session`, modally; then its
// button carried out on the game (vlmFinishVictory). True for the exit
// flag: the game is to close.
bool vlmShowVictory(vlmGameSession& session, bool showDates, std::function<void()> stamp,
                    QWidget* owner);
