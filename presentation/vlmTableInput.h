#pragma once
// The pointer and the keys on the table of one game: which card a press
// lands on, picking a run up and dragging it, dropping it on a pile, clicks
// that run a pile's actions, right and double clicks that send a card where
// it goes best, keyboard shortcuts, and the hint text of the pile under the
// pointer. What a click or key does to the game is the engine's (its click,
// rclick, dclick and key commands); this decides only where the pointer is
// and which command that makes. Everything goes through game control, so
// the clock, the statistics and the victory check follow every action.
//
// The window calls the window-level operations (window coordinates, times in
// milliseconds); they find the table point and call the screen operations.

#include "control/vlmSolitaireType.h"
#include "presentation/vlmGraphics.h"
#include "presentation/vlmHitTest.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// The text that describes a pile in the status bar's hint pane.
using vlmPileHintText = std::function<std::string(const vlmSolitaireGame&, const vlmPile&)>;
// The status bar's line for a pile: its class, building and moving rules,
// or the game's own HINT texts where it gives them.
std::string vlmPileDescription(const vlmSolitaireGame& game, const vlmPile& pile);

class vlmTableInput {
public:
    static constexpr int kDefaultDoubleClickMs = 500;
    static constexpr int kBackspace = 8;
    static constexpr int kDelete = 46; // the Delete key passes its key number, '.'

    // All three must outlive this.
    vlmTableInput(vlmSolitaireType& control, vlmGraphics& graphics, const vlmTableLayout& layout);

    // The system's double-click time.
    void SetDoubleClickTime(int milliseconds) { doubleClickMs_ = milliseconds; }
    void SetHintText(vlmPileHintText text) { hintText_ = std::move(text); }
    // Called whenever the hint pane's text changes.
    void OnHintChanged(std::function<void(const std::string&)> show) {
        showHint_ = std::move(show);
    }

    // ------------------------------------------------------------ window level

    // A press of the left button: a double click when it comes within the
    // double-click time at the same point as the press before, or when the
    // window system already says it is one (`systemDouble`); else a press.
    void LeftDown(int x, int y, std::int64_t milliseconds, bool alt, bool systemDouble = false);
    void LeftUp(int x, int y);
    void RightDown(int x, int y);
    // The middle button undoes.
    void MiddleDown();
    void PointerMoved(int x, int y, bool leftHeld);
    // A typed character's code, or the key number of Clear, Page Up, Page
    // Down, End, Home, the arrows, Insert and Delete.
    void KeyTyped(int code);

    // ------------------------------------------------------------ screen operations (surface
    // points)

    void Press(int x, int y, bool alt = false);
    void Drag(int x, int y);
    void Release(int x, int y);
    void RightClick(int x, int y);
    void DoubleClick(int x, int y);
    void Key(int code);
    void Hover(int x, int y);

    // Puts back whatever is carried (a new deal, a pause, a closing game).
    void Drop();
    bool Carrying() const { return !carried_.empty(); }
    bool Dragging() const { return dragging_; }
    const std::vector<vlmCard*>& Carried() const { return carried_; }
    const std::string& HintPaneText() const { return hint_; }

private:
    vlmSolitaireGame& Game() { return control_.Game(); }
    vlmHit HitAt(int x, int y, vlmHitPlaces places = vlmHitPlaces::empty) {
        return vlmHitTest(Game(), layout_, x, y, places);
    }
    // Runs a pile command through game control; true when it did something.
    bool RunOn(vlmCommand::Kind kind, const vlmHit& hit);
    void StartClock();
    void Sound(vlmSound sound);
    void Carry(const vlmHit& hit);
    void SecondaryClick(int x, int y, vlmCommand::Kind kind);
    void ShowHint(std::string text);

    vlmSolitaireType& control_;
    vlmGraphics& graphics_;
    const vlmTableLayout& layout_;
    vlmPileHintText hintText_ = vlmPileDescription;
    std::function<void(const std::string&)> showHint_;
    int doubleClickMs_ = kDefaultDoubleClickMs;

    std::vector<vlmCard*> carried_;
    vlmCardLocation pick_;
    bool dragging_ = false;

    bool pressed_ = false; // a left press was remembered
    std::int64_t pressTime_ = 0;
    int pressX_ = 0;
    int pressY_ = 0;

    const vlmPile* hoverPile_ = nullptr;
    bool hoverEmpty_ = false;
    bool hovered_ = false;
    std::string hint_;
};
