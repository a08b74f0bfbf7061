#pragma once
// Opening a saved game into a running game: the Open command, the file given
// at start-up and the auto-save all go this way.

#include <cstdint>
#include <string>

class vlmSolitaireGame;

struct vlmOpenOutcome {
    enum Kind {
        opened,     // the position stands; the clock takes `elapsed`
        unreadable, // not a saved game (or no file): the game goes on untouched
        damaged,    // records unreadable: the game's number is dealt afresh
        otherGame,  // saved for `gameName`: open that game, then this file
        refused,    // the moves do not replay: the stored number is dealt afresh
    };
    Kind kind = unreadable;
    std::string gameName;
    std::int32_t number = 0;
    std::int32_t elapsed = 0;
};

// Reads the file, re-deals its number and verifies every move (with the
// snapshot it holds, if any). Game names are compared without regard to case.
vlmOpenOutcome vlmOpenSavedGame(vlmSolitaireGame& game, const std::string& path);

// Deletes the auto-save of a game in the player's folder (on resignation,
// restart and victory); true when none is left.
bool vlmDeleteAutoSave(const std::string& folder, const std::string& baseName, bool climbMode);
