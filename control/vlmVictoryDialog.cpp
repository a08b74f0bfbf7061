/*
 * Celebrates a win on a repeating tick, notes the button that closes the dialog and, once it is
 * closed, turns that button into the next game command.
 */
#include "control/vlmVictoryDialog.h"

#include "control/vlmGame.h"
#include "control/vlmGameSession.h"
#include "control/vlmTimer.h"

vlmVictoryDialog::vlmVictoryDialog(const vlmStatistics& statistics, bool showDates, bool climbMode,
                                   std::int32_t currentNumber, vlmTickSource& ticks,
                                   std::function<void()> stamp)
    : vlmReportDialog(statistics, showDates, climbMode, climbMode ? climbTab : standardTab),
      field(climbMode ? 0 : currentNumber), ticks_(ticks) {
    ticks_.Start(kCelebrationMs, std::move(stamp));
}

vlmVictoryDialog::~vlmVictoryDialog() {
    Close();
}

bool vlmVictoryDialog::Shows(Button button) const {
    if (IsResults()) return true;
    return button == next || button == exitGame;
}

void vlmVictoryDialog::Close() {
    // Only the first close stops the ticks; the destructor comes here again after Press has closed
    // the dialog.
    if (!open_) return;
    open_ = false;
    ticks_.Stop();
}

bool vlmVictoryDialog::Press(Button button) {
    // Once closed, a further press changes nothing and repeats the first answer.
    if (!open_) return pressed_ == exitGame;
    if (!Shows(button)) return false;
    if (button == play) {
        const auto number = field.Number();
        // Play without a number, or with 0, leaves the dialog open and pressed_ as it was.
        if (!number || *number == 0) return false;
        played_ = static_cast<std::int32_t>(*number);
    }
    pressed_ = button;
    Close();
    return button == exitGame;
}

void vlmVictoryDialog::CarryOut(vlmGame& game) const {
    if (open_) return;
    switch (pressed_) {
    case newGame:
        game.New();
        break;
    case next:
        game.Next();
        break;
    case previous:
        game.Previous();
        break;
    case play:
        game.Select(played_);
        break;
    case exitGame:
        break;
    }
}

bool vlmFinishVictory(const vlmVictoryDialog& dialog, vlmGameSession& session) {
    if (dialog.IsOpen()) return false;
    // CarryOut does nothing for this button, so the session is moved on here instead.
    if (dialog.Pressed() == vlmVictoryDialog::exitGame) {
        session.AdvanceOnClose();
        return true;
    }
    // A climb's Next counts the level as begun, which would ask whether to
    // resign the level just won.
    vlmSolitaireType& game = session.Control();
    const bool confirm = game.Options().confirmResign;
    // The command runs Resign inside CarryOut, so the player's option is off for that one call and
    // is put back after it.
    game.Options().confirmResign = false;
    dialog.CarryOut(game);
    game.Options().confirmResign = confirm;
    return false;
}
