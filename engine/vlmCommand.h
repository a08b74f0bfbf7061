#pragma once
// The commands a player gives a game, as values: moves, clicks, keys, undo,
// redo, snapshots and the rest. The window, quillon-cli and the scenario
// files all send these; each goes through the same game operations, and a
// refusal says why. They also have one text form, used by quillon-cli and
// the scenario files: "T0>F1" (the top card of tableau pile 0 onto
// foundation 1), "T0:3>T5" (the run from card 3 up), "click S0" (the
// pile's action), "rclick T0" and "dclick T0:3" (the action, else the best
// move for the run from that card), "key a" (the pile whose shortcut the key
// completes; "key ." undoes as Delete does), "undo", "redo", "snapshot", "backsnap",
// "restart", "hint", "automove", and for game control "new", "next",
// "previous", "pause".

#include "engine/vlmLegality.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

class vlmSolitaireGame;

struct vlmCommand {
    enum class Kind {
        move,
        undo,
        redo,
        snapshot,
        backsnap,
        restart,
        click,
        rclick,
        dclick,
        hint,
        automove,
        key,
        // Game control's commands: they choose the next deal and pause the
        // clock, so they are run by the control layer (vlmRunControlCommand).
        newGame,
        next,
        previous,
        pause
    };

    Kind kind = Kind::move;
    std::string text; // as written, without surrounding blanks
    // A pile names a type and an index within it; `card` is a card index,
    // -1 for the top card.
    std::int32_t fromType = 0;
    std::int32_t fromIndex = 0;
    std::int32_t card = -1;
    std::int32_t toType = 0;
    std::int32_t toIndex = 0;
    char key = 0;
};

// What became of a command: done, or refused with the reason in words (and
// for moves, the rule that refused it).
struct vlmCommandResult {
    bool done = true;
    vlmRefusal refusal = vlmRefusal::none;
    std::string reason;

    explicit operator bool() const { return done; }
};

// Reads one command in its text form. Nothing, with `why` filled, when the
// text is not a command; a command naming a pile the game lacks is well
// formed (and refused when run).
std::optional<vlmCommand> vlmParseCommand(std::string_view text, std::string* why = nullptr);

// Carries a command out as the player's action. A refused command leaves
// the table as it was.
vlmCommandResult vlmRunCommand(vlmSolitaireGame& game, const vlmCommand& command);
