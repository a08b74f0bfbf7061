/*
 * Runs one game at a time in the main window. Open makes a session for the current player,
 * prepares the drawing surface on first use and puts the game screen behind the table widget;
 * Close detaches and destroys the screen, while the surface stays for the next game. In between,
 * commands enter through Dispatch, and table changes and clock ticks lead to Refresh, which passes
 * on to the window what differs from before. While screen_ is null no game is open, and Refresh,
 * Close and the two dialogs do nothing.
 */
#include "shell/vlmGameHost.h"

#include "definitions/vlmGameInfo.h"
#include "playerdata/vlmPrompter.h"
#include "shell/vlmQtCardBackDialog.h"
#include "shell/vlmQtSelectGameDialog.h"

namespace {

// The shell's own commands; every other goes to the game screen.
struct vlmShellCommand {
    std::int32_t command;
    void (vlmGameHost::*run)();
};

} // namespace

vlmGameHost::vlmGameHost(Parts parts) : parts_(std::move(parts)) {
    ReadCardChoice();
    cardSets_.Scan(parts_.programFolder,
                   parts_.contextOf ? parts_.contextOf(parts_.options.global.player).folder : "");

    // The surface, its background and the cards wait for the first game:
    // the game list needs none of them.
    table_ = new vlmTableWidget(display_);
    parts_.window.setCentralWidget(table_);
    // Animation steps and scrolling change the surface; the clock the panes.
    animationTimer_.SetAfter([this] { table_->Flush(); });
    scrollTimer_.SetAfter([this] { table_->Flush(); });
    ticks_.SetAfter([this] { Refresh(); });
    table_->OnChanged([this] { Refresh(); });
}

// Cards are dropped only when one of the four fields differs, so calling this again with unchanged
// options keeps the ones already loaded.
void vlmGameHost::ReadCardChoice() {
    const vlmPlayerOptions& player = parts_.options.player;
    if (choice_.cardset == player.cardset && choice_.backs == player.backs &&
        choice_.symbols == player.symbols && choice_.cardback == player.cardback)
        return;
    choice_.cardset = player.cardset;
    choice_.backs = player.backs;
    choice_.symbols = player.symbols;
    choice_.cardback = player.cardback;
    display_.InvalidateCards();
}

// Closing here, before the members are destroyed, means the screen still has the display and
// timers it was given.
vlmGameHost::~vlmGameHost() {
    Close();
}

bool vlmGameHost::PrepareDisplay(clFailure* failure) {
    if (display_.Surface().Valid()) return true;
    if (!display_.Initialize(table_->TableArea(), failure)) return false;
    // Both members are declared before display_, so they are destroyed after it and pointers it
    // keeps stay valid.
    display_.SetCardSource(&cardSets_, &choice_);
    return true;
}

bool vlmGameHost::Open(const std::string& name, clFailure* failure) {
    // The old game is closed before the new name is looked up, so after a failed Open no game is
    // open, even when only the name was unknown.
    Close();
    const vlmGameInfo* entry = parts_.catalogue.FindByName(name);
    if (!entry)
        return clFailure::Report(failure, "vlmGameList::StartGame",
                                 "the catalogue has no game named \"" + name + "\"");
    vlmGameSession::Services services{parts_.options, parts_.prompter, ticks_, parts_.contextOf,
                                      &saveTicks_};
    auto session = vlmGameSession::Open(*entry, services, failure);
    if (!session || !PrepareDisplay(failure)) return false;
    // The player may have changed on the list: his own cards.
    ReadCardChoice();
    vlmScreenServices screen{display_,
                             parts_.options,
                             animationTimer_,
                             scrollTimer_,
                             parts_.programFolder,
                             parts_.sound,
                             [this](const std::string& text, const std::string& title) {
                                 parts_.prompter.Tell(text, title);
                             }};
    screen_ =
        vlmGameScreen::Open(std::move(session), std::move(screen), table_->TableArea(), failure);
    if (!screen_) return false;

    std::vector<std::string> descriptions;
    for (const vlmCardSetInfo& set : cardSets_.Sets()) descriptions.push_back(set.description);
    parts_.window.SetMenuBar(vlmGameMenuBar(descriptions));
    parts_.window.SetToolBar(vlmGameToolBar(parts_.options.player.climbmode),
                             parts_.options.player.gamelabels);
    // The menu and tool bars are new and know nothing of the states sent to the old ones.
    // Forgetting what was last sent makes the Refresh below send it again.
    samples_.clear();
    states_.clear();
    table_->SetScreen(screen_.get());
    table_->setFocus();
    Refresh();
    return true;
}

void vlmGameHost::Close() {
    if (!screen_) return;
    // The widget lets go of the screen first, since it holds a plain pointer that would dangle
    // after the reset.
    table_->SetScreen(nullptr);
    screen_->Close();
    screen_.reset();
}

void vlmGameHost::CloseWindow() {
    parts_.window.close();
}

// The game-number dialog, opening on the current number.
void vlmGameHost::SelectGame() {
    if (!screen_) return;
    const std::optional<std::int32_t> number =
        vlmSelectGame(screen_->Control().Number(), &parts_.window);
    if (!number) return;
    // Settling waits until a number has been chosen, so cancelling the dialog leaves the game as
    // it was.
    screen_->Settle();
    screen_->Control().Select(*number);
    table_->Flush();
}

void vlmGameHost::ChooseCustomSize() {
    if (!screen_) return;
    // Unlike in SelectGame, the game is settled before the dialog opens, and so also when the
    // player then cancels.
    screen_->Settle();
    std::vector<vlmPixelSize> variants;
    for (const vlmCardSize& size : screen_->FaceVariants())
        variants.push_back({size.width, size.height});
    const vlmCardSize current = display_.Layout().CardSize();
    vlmCustomSizeDialog model(std::move(variants), {current.width, current.height}, customSide_);
    const auto chosen = vlmChooseCustomSize(model, &parts_.window);
    if (!chosen) return;
    if (chosen->side == vlmCustomSizeDialog::Side::native)
        screen_->SetFixedVariant(chosen->variant);
    else
        screen_->SetCustomSize(chosen->size.width, chosen->size.height);
    table_->Relayout();
}

void vlmGameHost::OptionsChanged() {
    // On the list, which shows no cards, the next game loads them.
    ReadCardChoice();
    if (!screen_) return;
    screen_->OptionsChanged();
    table_->Relayout();
}

bool vlmGameHost::Dispatch(std::int32_t command) {
    static constexpr vlmShellCommand kShellCommands[] = {
        {vlmCommandId::close, &vlmGameHost::CloseWindow},
        {vlmCommandId::select, &vlmGameHost::SelectGame},
        {vlmCommandId::cardSizeCustom, &vlmGameHost::ChooseCustomSize},
    };
    for (const vlmShellCommand& entry : kShellCommands) {
        // A shell command counts as handled even when it had nothing to do: select with no game
        // open still gives true.
        if (entry.command != command) continue;
        (this->*entry.run)();
        return true;
    }
    if (!screen_ || !screen_->Command(command)) return false;
    // A card size or set can re-make the surface; other commands change
    // only what their events drew.
    if (vlmCardSizeOfCommand(command) ||
        vlmCardSetOfCommand(command, static_cast<std::int32_t>(cardSets_.Sets().size())))
        table_->Relayout();
    else
        table_->Flush();
    return true;
}

// Runs on clock ticks as well as after table changes, so each part is compared first and an
// unchanged window is not touched.
void vlmGameHost::Refresh() {
    if (!screen_) return;
    vlmMainWindow& window = parts_.window;
    const QString title = QString::fromStdString(screen_->Title());
    if (window.windowTitle() != title) window.setWindowTitle(title);
    const std::vector<std::string> samples = screen_->PaneSamples();
    // New samples set up the panes anew, so they go before the texts that fill them.
    if (samples != samples_) {
        samples_ = samples;
        std::vector<QString> texts;
        for (const std::string& sample : samples) texts.push_back(QString::fromStdString(sample));
        window.SetPanes(texts);
    }
    const std::vector<std::string> texts = screen_->PaneTexts();
    for (int i = 0; i < static_cast<int>(texts.size()); ++i) {
        const QString text = QString::fromStdString(texts[static_cast<size_t>(i)]);
        // The text is compared with what the pane itself shows, not with a saved copy, so panes
        // that were just set up are filled too.
        if (window.PaneText(i) != text) window.SetPaneText(i, text);
    }
    std::vector<vlmCommandState> states = screen_->MenuState();
    if (states != states_) {
        states_ = states;
        window.SetCommandStates(states);
    }
}
