#pragma once
// Climb mode: a game played as a ladder of deals 1, 2, 3, ... with one
// recorded result each. Level n is game number n, and the level to deal is
// always the number of climb results plus one. The game-control commands
// (start, the victory dialog) ask these functions what to do; Next and
// Restart of a climb level are game control's (control/vlmSolitaireType).

#include "playerdata/vlmOptions.h"
#include "playerdata/vlmStatistics.h"

#include <cstdint>

namespace vlmClimb {

// The switch: the player's "climbmode" option.
void Toggle(vlmPlayerOptions& options);
// Climb results + 1.
std::int32_t Level(const vlmStatistics& statistics);

// How a game starts when it is opened.
struct StartPlan {
    enum Kind {
        resume,     // open the saved game (the climb one in climb mode)
        deal,       // deal `number`
        freshClimb, // clear the climb statistics, then deal level 1
        randomDeal, // deal a new random game
    };
    Kind kind = randomDeal;
    std::int32_t number = 0;
};
// `currentNumber` 0: nothing dealt since the program started.
StartPlan PlanStart(bool gameSaving, bool climbMode, bool savedGameExists,
                    std::int32_t currentNumber, std::int32_t climbLevel);
// Carries out the statistics side of a fresh climb; the level to deal (1).
std::int32_t StartFresh(vlmStatistics& statistics);

// The victory dialog: "Next" deals the next level; "Exit" returns to the
// game list with the current game number one higher.
enum class VictoryChoice { next, exit };
struct AfterVictory {
    bool backToList = false;
    std::int32_t number = 0; // the level to deal, or the new current game number
};
AfterVictory Victory(const vlmStatistics& statistics, VictoryChoice choice,
                     std::int32_t currentNumber);

} // namespace vlmClimb
