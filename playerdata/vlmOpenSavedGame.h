#pragma once
// Opening a saved game into a running game: the Open command, the file given
// at start-up and the auto-save all go this way.

#include <cstdint>
#include <string>

class vlmSolitaireGame;
struct vlmSavedGame;

struct vlmOpenOutcome {
    enum Kind {
        opened,     // the position stands; the clock takes `elapsed`
        unreadable, // not a saved game (or no file): the game goes on untouched
        damaged,    // records unreadable or no game number: the game's number is
                    // dealt afresh
        otherGame,  // saved for `gameName`: open that game, then this file
        refused,    // the moves do not replay (or not to the table the file
                    // was saved with): the stored number is dealt afresh
    };
    Kind kind = unreadable;
    // Why the file was not opened, as a phrase to follow its name ("is not a
    // saved game"); empty when it opened.
    std::string problem;
    std::string gameName;
    std::int32_t number = 0;
    std::int32_t elapsed = 0;
};

// Reads the file, re-deals its number and verifies every move (with the
// snapshot it holds, if any). Game names are compared without regard to case.
// A file that names no pile for its pile actions (written before they were
// kept) has each given the one pile whose click runs that action; when
// several piles could have run it the file is refused, as it is when the
// replayed table is not the one the file was saved with.
vlmOpenOutcome vlmOpenSavedGame(vlmSolitaireGame& game, const std::string& path);

// The check value of a table: where every card lies, face up or down, and
// the redeals each pile has used. A saved game keeps it, so a replay that
// leads elsewhere is noticed.
std::uint64_t vlmTableCheck(const vlmSolitaireGame& game);
// The saved game of `game` as it stands: name, number, history, snapshot
// and (unless the game has ended) the check value of the table, with
// `elapsed` on its clock.
vlmSavedGame vlmSavedGameOf(vlmSolitaireGame& game, std::int32_t elapsed);

// Deletes the auto-save of a game in the player's folder (on resignation,
// restart and victory); true when none is left.
bool vlmDeleteAutoSave(const std::string& folder, const std::string& baseName, bool climbMode);
