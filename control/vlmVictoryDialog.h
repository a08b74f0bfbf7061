#pragma once
// The dialog after a won game: "Results" (New, Next, Previous, Exit and a
// game number to play) outside climb mode, "Victory" (Next, Exit) in climb
// mode; both captioned "Victory" once open, with the statistics tabs of the
// report dialogs and a 100-millisecond celebration on the table behind them
// for as long as they are open.

#include "control/vlmReportDialog.h"
#include "control/vlmSelectGameDialog.h"

#include <functional>

class vlmGame;
class vlmGameSession;
class vlmTickSource;

class vlmVictoryDialog : public vlmReportDialog {
public:
    static constexpr const char* kCaption = "Victory";
    static constexpr std::int32_t kCelebrationMs = 100;
    static constexpr std::uint32_t kBackground = 0x008000; // 0xBBGGRR: green
    static constexpr std::uint32_t kText = 0xFFFFFF;

    enum Button { newGame = 1019, next = 1020, previous = 1021, exitGame = 1023, play = 1027 };

    // Starts the celebration: `stamp` runs on every tick until the dialog
    // closes. `currentNumber` opens the number field (Results only).
    vlmVictoryDialog(const vlmStatistics& statistics, bool showDates, bool climbMode,
                     std::int32_t currentNumber, vlmTickSource& ticks, std::function<void()> stamp);
    ~vlmVictoryDialog();

    // Results has New, Next, Previous, Exit and the number group; Victory
    // only Next and Exit. "Restart" is never shown.
    bool IsResults() const { return !climbMode_; }
    bool Shows(Button button) const;
    Button DefaultButton() const { return IsResults() ? newGame : next; }

    // A button, Esc (exit) or the close box (exit): the dialog closes and
    // the celebration stops. True for the exit flag.
    bool Press(Button button);
    bool IsOpen() const { return open_; }
    Button Pressed() const { return pressed_; }
    // After closing: the pressed button's operation on the current game.
    // "Play" deals the number in the field (the game's Select, which deals
    // game p as setting p - 1 and taking Next would).
    void CarryOut(vlmGame& game) const;

    vlmGameNumberField field;

private:
    void Close();

    vlmTickSource& ticks_;
    bool open_ = true;
    Button pressed_ = exitGame;
    std::int32_t played_ = 0;
};

// After the dialog closed, on the game it reports: its button carried out
// (the won game is over, so nothing is asked about giving it up), or, for
// Exit, the number after the won one kept for the next opening and the clock
// cleared. True when the game is to close (Exit).
bool vlmFinishVictory(const vlmVictoryDialog& dialog, vlmGameSession& session);
