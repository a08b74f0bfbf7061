#pragma once
// What a game tells the outside world. The engine reports what happened -
// cards that moved and why, piles and texts that changed, a sound to play, a
// message to show - and the presentation decides how that looks and sounds.
// Nothing here is about pixels or frames. The null implementation serves the
// tests and the command-line tool.

#include <string>

class vlmCard;
class vlmPile;

// The sound kinds, numbered as the sound service stores them.
enum class vlmSound : int {
    startup = 0,
    error = 1,
    warning = 2,
    shuffle = 3,
    card = 4,
    move = 5,
    undo = 6,
    select = 7,
    victory = 8,
    loss = 9,
};

// Why cards moved, so the presentation can choose to animate or not.
enum class vlmMoveReason {
    deal,   // the initial deal
    play,   // a move carried out for the player, a hint or automatic play
    replay, // rebuilding a position (never reported while drawing is suspended)
    undo,
};

class vlmGameEvents {
public:
    virtual ~vlmGameEvents() = default;

    // `count` cards now on top of `to` came from `from` (null when they came
    // from no pile, e.g. loaded from the deck).
    virtual void CardsMoved(const vlmPile* /*from*/, const vlmPile& /*to*/, int /*count*/,
                            vlmMoveReason /*reason*/) {}
    // Cards of a pile changed in place (turned, reordered, removed).
    virtual void PileChanged(const vlmPile& /*pile*/) {}
    // The whole table must be drawn again.
    virtual void TableChanged() {}
    // Score, stock/waste counts or menu states may have changed.
    virtual void StatusChanged() {}
    virtual void Sound(vlmSound /*sound*/) {}
    // A card joined (on) or left (off) the selection of a matching game.
    virtual void Highlight(const vlmCard& /*card*/, bool /*on*/) {}
    // A foundation or tableau pile the goal finds complete, to be marked
    // while the player's option asks for it.
    virtual void PileCompleted(const vlmPile& /*pile*/) {}
    // An information box; an empty title stands for the program's name.
    virtual void Message(const std::string& /*text*/, const std::string& /*title*/) {}
};

// Does nothing; the engine uses it whenever no sink is attached.
class vlmNullGameEvents final : public vlmGameEvents {
public:
    static vlmNullGameEvents& Instance() {
        static vlmNullGameEvents instance;
        return instance;
    }
};
