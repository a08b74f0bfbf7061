/*
 * Climb progress has no counter here: the level follows from the number of climb results, so
 * recording or clearing results is what moves it.
 */
#include "playerdata/vlmClimb.h"

namespace vlmClimb {

void Toggle(vlmPlayerOptions& options) {
    options.climbmode = !options.climbmode;
}

std::int32_t Level(const vlmStatistics& statistics) {
    return statistics.Climb().Games() + 1;
}

StartPlan PlanStart(bool gameSaving, bool climbMode, bool savedGameExists,
                    std::int32_t currentNumber, std::int32_t climbLevel) {
    // Climb mode resumes a saved game even when game saving is off.
    if ((gameSaving || climbMode) && savedGameExists) return {StartPlan::resume, 0};
    if (currentNumber != 0) return {StartPlan::deal, climbMode ? climbLevel : currentNumber};
    if (climbMode) return {StartPlan::freshClimb, 1};
    return {StartPlan::randomDeal, 0};
}

std::int32_t StartFresh(vlmStatistics& statistics) {
    statistics.ClearClimb();
    return 1;
}

AfterVictory Victory(const vlmStatistics& statistics, VictoryChoice choice,
                     std::int32_t currentNumber) {
    if (choice == VictoryChoice::exit) return {true, currentNumber + 1};
    // Relies on the win being counted already: as the fourth climb result it makes the next level
    // 5.
    return {false, Level(statistics)};
}

} // namespace vlmClimb
