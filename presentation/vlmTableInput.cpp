/*
 * Turns pointer and key events into game commands and into the dragging of a run of cards. Press
 * may pick up a run, Drag moves its pictures, and Release either makes a move or shows the cards
 * again. carried_, pick_ and dragging_ hold that gesture between calls, so a new press, a
 * secondary click, a key or an undo first calls Drop to end it. Hover keeps separate state and
 * never touches the run.
 */
#include "presentation/vlmTableInput.h"

#include "definitions/vlmRuleText.h"
#include "engine/vlmTableText.h"

namespace {

// A pile whose top card is blocked takes no clicks.
bool TopBlocked(const vlmPile& pile) {
    const vlmCard* top = pile.Top();
    return top && top->blocked;
}

vlmCardLocation LocationOf(const vlmPile& pile, std::int32_t card) {
    return {pile.PileType(), pile.typeIndex, card};
}

} // namespace

std::string vlmPileDescription(const vlmSolitaireGame& /*game*/, const vlmPile& pile) {
    return vlmRuleText::Describe(pile);
}

vlmTableInput::vlmTableInput(vlmSolitaireType& control, vlmGraphics& graphics,
                             const vlmTableLayout& layout)
    : control_(control), graphics_(graphics), layout_(layout) {}

// ------------------------------------------------------------------ window level

void vlmTableInput::LeftDown(int x, int y, std::int64_t milliseconds, bool alt, bool systemDouble) {
    if (control_.IsPaused()) return;
    const vlmTablePoint at = layout_.WindowToTable(x, y);
    // With the default 500 ms, presses at 1000 and 1500 on one point pair up, while 1501 is too
    // late. A time earlier than the last press never pairs.
    const bool twice = systemDouble || (pressed_ && at.x == pressX_ && at.y == pressY_ &&
                                        milliseconds - pressTime_ >= 0 &&
                                        milliseconds - pressTime_ <= doubleClickMs_);
    // The press that completes a double click starts no new one.
    pressed_ = !twice;
    pressTime_ = milliseconds;
    pressX_ = at.x;
    pressY_ = at.y;
    if (!at.onTable) return;
    if (twice)
        DoubleClick(at.x, at.y);
    else
        Press(at.x, at.y, alt);
}

// Has no pause check, so letting the button go during a pause still ends a drag.
void vlmTableInput::LeftUp(int x, int y) {
    const vlmTablePoint at = layout_.WindowToTable(x, y);
    Release(at.x, at.y);
}

void vlmTableInput::RightDown(int x, int y) {
    if (control_.IsPaused()) return;
    const vlmTablePoint at = layout_.WindowToTable(x, y);
    if (at.onTable) RightClick(at.x, at.y);
}

void vlmTableInput::MiddleDown() {
    if (control_.IsPaused()) return;
    graphics_.FinishAnimation();
    // The run is let go before the undo, so no carried card pointers are held while the game
    // changes.
    Drop();
    control_.Undo();
}

void vlmTableInput::PointerMoved(int x, int y, bool leftHeld) {
    if (control_.IsPaused()) return;
    const vlmTablePoint at = layout_.WindowToTable(x, y);
    if (leftHeld)
        Drag(at.x, at.y);
    else
        Hover(at.x, at.y);
}

void vlmTableInput::KeyTyped(int code) {
    if (control_.IsPaused()) return;
    Key(code);
}

// ------------------------------------------------------------------ screen operations

bool vlmTableInput::RunOn(vlmCommand::Kind kind, const vlmHit& hit) {
    // The hit must have a pile, since it is used unchecked; callers test the hit first.
    vlmCommand step;
    step.kind = kind;
    step.fromType = hit.pile->PileType();
    step.fromIndex = hit.pile->typeIndex;
    step.card = hit.card;
    step.text = vlmPileLetter(step.fromType) + std::to_string(step.fromIndex);
    return control_.Run(step).done;
}

void vlmTableInput::StartClock() {
    vlmTimer& clock = control_.Clock();
    // These checks let every action call this without restarting a running clock or starting one
    // in a finished game.
    if (!clock.IsRunning() && !control_.IsOver() && !control_.IsPaused()) clock.Start();
}

void vlmTableInput::Sound(vlmSound sound) {
    Game().Table().PlaySound(sound);
}

void vlmTableInput::Carry(const vlmHit& hit) {
    carried_.clear();
    // Takes the hit card and all above it: card 4 of a pile of 7 gives cards 4, 5 and 6. A hit
    // without a card (below 0) must not come here.
    for (std::int32_t i = hit.card; i < hit.pile->Count(); ++i) carried_.push_back(hit.pile->At(i));
    pick_ = LocationOf(*hit.pile, hit.card);
}

void vlmTableInput::Press(int x, int y, bool alt) {
    if (alt) {
        RightClick(x, y);
        return;
    }
    graphics_.FinishAnimation();
    Drop();
    vlmHit hit = HitAt(x, y);
    if (!hit) {
        Sound(vlmSound::warning);
        return;
    }
    StartClock();
    if (!TopBlocked(*hit.pile)) {
        // An empty place runs its empty action and nothing else; a pile's
        // quick action, when it acts, is the whole press.
        if (hit.card < 0) {
            RunOn(vlmCommand::Kind::click, hit);
            return;
        }
        if (RunOn(vlmCommand::Kind::click, hit)) return;
        // Looked up again because a command has run since the first hit test.
        hit = HitAt(x, y);
        if (hit && hit.card >= 0 && Game().CanMoveCarriedRun(LocationOf(*hit.pile, hit.card))) {
            Carry(hit);
            return;
        }
    }
    Sound(vlmSound::error);
}

void vlmTableInput::Drag(int x, int y) {
    if (carried_.empty()) return;
    // The drag begins with the first movement, not the press, so a press and release without one
    // lifts no pictures.
    if (!dragging_) {
        graphics_.BeginDrag(carried_, x, y);
        dragging_ = true;
    } else {
        graphics_.DragTo(x, y);
    }
}

void vlmTableInput::Release(int x, int y) {
    if (carried_.empty()) return;
    const std::vector<vlmCard*> cards = std::move(carried_);
    // Emptied before the move is made, so Carrying() is already false while game control works.
    carried_.clear();
    const bool dragged = dragging_;
    if (dragging_) graphics_.EndDrag();
    dragging_ = false;

    const vlmHit target = HitAt(x, y);
    const vlmPile* source = Game().PileAt(pick_);
    if (target && target.pile != source) {
        // An empty place has a card below 0, so Count() is used, the slot after the last card: 0
        // in a pile without cards.
        const vlmCardLocation to =
            LocationOf(*target.pile, target.card < 0 ? target.pile->Count() : target.card);
        vlmMove move = vlmMove::CardMove(cards.front()->serial, pick_, to);
        // Dropped inside a pile rather than on its top card, the run goes
        // to the top when it may.
        if (Game().IsMoveLegal(move) || Game().RetargetToTop(move)) {
            graphics_.FinishAnimation();
            control_.Move(move);
            return;
        }
    }
    // Reached when the run lands on no pile, on its own pile or where it may not go. Without a
    // drag there is nothing to show again.
    if (dragged) graphics_.ShowGroup(cards);
}

void vlmTableInput::Drop() {
    if (carried_.empty()) return;
    const std::vector<vlmCard*> cards = std::move(carried_);
    carried_.clear();
    if (!dragging_) return;
    dragging_ = false;
    graphics_.EndDrag();
    graphics_.ShowGroup(cards);
}

void vlmTableInput::SecondaryClick(int x, int y, vlmCommand::Kind kind) {
    Drop();
    graphics_.FinishAnimation();
    const vlmHit hit = HitAt(x, y);
    if (!hit) {
        Sound(vlmSound::warning);
        return;
    }
    StartClock();
    // The card goes where the game finds it goes best: seen flying there.
    const vlmGraphics::PlayerMoves flown(graphics_);
    // flown is a named object, so it lives until this call has returned; a temporary would be gone
    // before it.
    RunOn(kind, hit);
}

void vlmTableInput::RightClick(int x, int y) {
    SecondaryClick(x, y, vlmCommand::Kind::rclick);
}

void vlmTableInput::DoubleClick(int x, int y) {
    SecondaryClick(x, y, vlmCommand::Kind::dclick);
}

void vlmTableInput::Key(int code) {
    graphics_.FinishAnimation();
    Drop();
    // Even an ignored key has ended the drag by now. Only 1 to 127 go on, which fit in a char
    // whether or not it is signed.
    if (code <= 0 || code > 0x7F) return;
    vlmCommand step;
    step.kind = vlmCommand::Kind::key;
    step.key = static_cast<char>(code);
    step.text = std::string("key ") + step.key;
    // Backspace and Delete undo; any other key plays the pile its shortcut
    // names, and the cards it sends fly as a double click's do.
    const vlmGraphics::PlayerMoves flown(graphics_);
    // Undoing leaves a stopped clock stopped. Since kDelete is 46, a typed '.' counts as Delete
    // here.
    if (control_.Run(step).done && code != kBackspace && code != kDelete) StartClock();
}

void vlmTableInput::Hover(int x, int y) {
    const vlmHit hit = HitAt(x, y, vlmHitPlaces::any);
    const bool empty = hit && hit.pile->Count() == 0;
    // Skips building the text while the pile and its emptiness stay the same. hovered_ lets the
    // first call through even off every pile, when hoverPile_ is null anyway.
    if (hovered_ && hit.pile == hoverPile_ && empty == hoverEmpty_) return;
    hovered_ = true;
    hoverPile_ = hit.pile;
    hoverEmpty_ = empty;
    ShowHint(hit && hintText_ ? hintText_(Game(), *hit.pile) : std::string());
}

void vlmTableInput::ShowHint(std::string text) {
    if (text == hint_) return;
    // Stored before the callback, so HintPaneText() already gives the new text inside it.
    hint_ = std::move(text);
    if (showHint_) showHint_(hint_);
}
