#pragma once
// A game of the catalogue in the main window: the table widget in the
// middle, the game screen behind it with its timers, sounds and messages,
// and the window's title, game menus, tool bar and status panes kept in
// step with it. Commands arrive through Dispatch: a small table of the
// shell's own commands in front of the game screen's.

#include "control/vlmCustomSizeDialog.h"
#include "definitions/vlmGameCatalogue.h"
#include "presentation/clDisplay.h"
#include "presentation/vlmCardSetList.h"
#include "presentation/vlmGameScreen.h"
#include "shell/vlmMainWindow.h"
#include "shell/vlmQtTimers.h"
#include "shell/vlmTableWidget.h"

#include <functional>
#include <memory>
#include <string>

class vlmGameHost {
public:
    // What the host uses of the program; all must outlive it.
    struct Parts {
        vlmMainWindow& window;
        vlmOptions& options;
        const vlmGameCatalogue& catalogue;
        vlmPrompter& prompter;
        std::string programFolder;
        std::function<vlmPlayerContext(const std::string& player)> contextOf;
        std::function<void(vlmSound)> sound;
    };

    explicit vlmGameHost(Parts parts);
    ~vlmGameHost();
    vlmGameHost(const vlmGameHost&) = delete;
    vlmGameHost& operator=(const vlmGameHost&) = delete;

    // Opens the game named (letter case aside) for the current player; false,
    // with `failure` filled, when the catalogue lacks it or it cannot open.
    bool Open(const std::string& name, clFailure* failure = nullptr);
    // Leaves the game: auto-save and settings stored.
    void Close();
    // A command of the menus, tool bar or accelerators; false when nothing
    // handles it.
    bool Dispatch(std::int32_t command);
    // The title, panes and command states from the game as it stands.
    void Refresh();
    // The player's options changed (the Options sheet's Apply): the card
    // set, card back, symbols, card size and background are read again and
    // the table is drawn again. On the game list the next game reads them.
    void OptionsChanged();

    // The surface, background and card source, made when the first game
    // opens (or the card-back chooser needs the cards on the list).
    bool PrepareDisplay(clFailure* failure);
    vlmGameScreen* Screen() { return screen_.get(); }
    vlmPrompter& Prompter() { return parts_.prompter; }
    vlmPlayerContext ContextOf(const std::string& player) const {
        return parts_.contextOf ? parts_.contextOf(player) : vlmPlayerContext{};
    }
    vlmTableWidget& Table() { return *table_; }
    clDisplay& Display() { return display_; }
    const vlmCardSetList& CardSets() const { return cardSets_; }

private:
    void CloseWindow();
    void SelectGame();
    // "Custom...": the Custom Card Size dialog, then its choice.
    void ChooseCustomSize();
    void ReadCardChoice();

    Parts parts_;
    vlmCardSetList cardSets_;
    vlmCardChoice choice_;
    clDisplay display_;
    vlmQtOneShot animationTimer_;
    vlmQtOneShot scrollTimer_;
    vlmQtTickSource ticks_;
    vlmQtTickSource saveTicks_; // the wait before the game is saved after a move
    vlmTableWidget* table_;     // owned by the window
    std::unique_ptr<vlmGameScreen> screen_;
    std::vector<std::string> samples_;
    std::vector<vlmCommandState> states_;
    // The side of the Custom Card Size dialog last chosen, while the
    // program runs.
    vlmCustomSizeDialog::Side customSide_ = vlmCustomSizeDialog::Side::native;
};
