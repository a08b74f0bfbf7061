#pragma once
// The steps of `quillon-cli play`: a player's actions written as text, such
// as "T0>F1" (the top card of tableau pile 0 onto foundation 1), "T0:3>T5"
// (the run from card 3 up), "undo", "redo", "snapshot", "backsnap". Each step
// goes through the same game operations the window uses.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

class vlmSolitaireGame;

namespace quillon::cli {

struct PlayStep {
    enum class Kind { move, undo, redo, snapshot, backsnap, restart, click, rclick, dclick, hint, automove, key };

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

// Reads one step. Nothing, with `why` filled, when the text is not a step;
// a step naming a pile the game lacks is well formed (and refused later).
std::optional<PlayStep> ParsePlayStep(std::string_view text, std::string* why = nullptr);

// Carries a step out as the player's action. False, with `why` filled and the
// table unchanged, when the game refuses it.
bool CarryOutStep(vlmSolitaireGame& game, const PlayStep& step, std::string* why = nullptr);

} // namespace quillon::cli
