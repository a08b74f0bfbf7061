#pragma once
// One solitaire game on screen, without a toolkit: the game opened for the
// player (vlmGameSession), its drawing on the display, the pointer and keys
// on its table, automatic scrolling, and what the window shows around the
// table - the title, the status-bar panes and the state of the commands.
// It listens to the game's events: cards and piles go to the drawing,
// sounds and messages to the sinks the window gives. The window forwards
// pointer, keys, commands and the table area; after each it repaints the
// display's damage and refreshes the bars.

#include "control/vlmGameSession.h"
#include "engine/vlmGameEvents.h"
#include "presentation/clDisplay.h"
#include "presentation/vlmAutoScroll.h"
#include "presentation/vlmGraphics.h"
#include "presentation/vlmTableInput.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// What the screen needs from the program; everything must outlive it.
struct vlmScreenServices {
    clDisplay& display;
    vlmOptions& options;
    vlmAnimationTimer& animationTimer;
    vlmAnimationTimer& scrollTimer;
    // The program's folder: "quillon.iface" and background pictures.
    std::string programFolder;
    std::function<void(vlmSound)> sound;
    // An information box; an empty title stands for the program's name.
    std::function<void(const std::string& text, const std::string& title)> message;
};

class vlmGameScreen final : public vlmGameEvents {
public:
    // The session's table drawn on the display for the table area `area`.
    // Nothing, with `failure` filled, when the key labels of "quillon.iface"
    // cannot be read (the game does not open).
    static std::unique_ptr<vlmGameScreen> Open(std::unique_ptr<vlmGameSession> session,
                                               vlmScreenServices services, const clRect& area,
                                               clFailure* failure = nullptr);
    ~vlmGameScreen() override;
    vlmGameScreen(const vlmGameScreen&) = delete;
    vlmGameScreen& operator=(const vlmGameScreen&) = delete;

    vlmGameSession& Session() { return *session_; }
    vlmSolitaireType& Control() { return session_->Control(); }
    const vlmSolitaireType& Control() const { return session_->Control(); }
    vlmGraphics& Graphics() { return *graphics_; }
    vlmTableInput& Input() { return *input_; }
    vlmAutoScroll& AutoScroll() { return autoScroll_; }

    // ------------------------------------------------------------ from the window

    // A menu, tool-bar or accelerator command; false when the game screen
    // does not handle it (the shell's own commands).
    bool Command(std::int32_t command);
    // What every command does first: a running flight ends and carried
    // cards go back (the shell calls it before its own game commands).
    void Settle();
    // The window's table area changed (window pixels). True when the
    // surface or the cards changed: the whole table is drawn again.
    bool SetTableArea(const clRect& area);
    // The player's options changed (the Options sheet's Apply): the card
    // set, backs, symbols, card back, card size, background and drawing
    // options read again and the table drawn again.
    void OptionsChanged();
    // What the Custom Card Size dialog chose: a variant of the face set at
    // its native size, or a size in pixels (ignored unless both are above
    // 0). Either sets "minsize" and "maxsize" to 0 and ticks "Custom...".
    void SetFixedVariant(int index);
    void SetCustomSize(int width, int height);
    // The native sizes of the face set in use, in file order.
    std::vector<vlmCardSize> FaceVariants() const;
    // A pointer move: the input and automatic scrolling.
    void PointerMoved(int x, int y, bool leftHeld);
    // Called after every tick of automatic scrolling that moved the table.
    void OnScrolled(std::function<void()> scrolled) { scrolled_ = std::move(scrolled); }
    // Leaving the game: the auto-save and its settings stored.
    bool Close();

    // ------------------------------------------------------------ for the window's bars

    std::string Title() const { return Control().Title(); }
    // The game's commands and the card size in use.
    std::vector<vlmCommandState> MenuState() const;
    // The status-bar panes, left to right: the sample texts that size them
    // (empty: the pane that takes the room left) and what they show now.
    std::vector<std::string> PaneSamples() const;
    std::vector<std::string> PaneTexts() const;

    // ------------------------------------------------------------ the game's events

    void CardsMoved(const vlmPile* from, const vlmPile& to, int count,
                    vlmMoveReason reason) override;
    void PileChanged(const vlmPile& pile) override;
    void TableChanged() override;
    void Highlight(const vlmCard& card, bool on) override;
    void PileCompleted(const vlmPile& pile) override;
    void Sound(vlmSound sound) override;
    void Message(const std::string& text, const std::string& title) override;

private:
    vlmGameScreen(std::unique_ptr<vlmGameSession> session, vlmScreenServices services);
    // Card sizes 0 (automatic) to 5 from the Card Size menu.
    void SetSizeNumber(int number);
    // Card set `index` of the list for faces and symbols (the Card Set
    // menu), stored in the player's options.
    void UseCardSet(int index);
    // The cards read again for the size wanted and the table drawn anew.
    void ReloadCards();
    // The table as it stands: the cards hidden while the game is paused.
    void Redraw();
    // `sizes`: the card size from the player's numbers too (else the mode
    // chosen from the menu or the dialog stays).
    void ApplyOptions(bool sizes = true);

    std::unique_ptr<vlmGameSession> session_;
    vlmScreenServices services_;
    vlmBackgroundChoice background_;
    std::unique_ptr<vlmGraphics> graphics_;
    std::unique_ptr<vlmTableInput> input_;
    vlmAutoScroll autoScroll_;
    std::function<void()> scrolled_;
    int pointerX_ = 0;
    int pointerY_ = 0;
    bool stockPane_ = false;
    bool redealPane_ = false;
};
