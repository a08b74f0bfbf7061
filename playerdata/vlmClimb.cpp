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
    if ((gameSaving || climbMode) && savedGameExists) return {StartPlan::resume, 0};
    if (currentNumber != 0) return {StartPlan::deal, climbMode ? climbLevel : currentNumber};
    if (climbMode) return {StartPlan::freshClimb, 1};
    return {StartPlan::randomDeal, 0};
}

std::int32_t StartFresh(vlmStatistics& statistics) {
    statistics.ClearClimb();
    return 1;
}

std::int32_t Next(vlmStatistics& statistics, const std::string& baseName, std::int32_t level,
                  std::int32_t givenUpScore, std::int32_t elapsed) {
    if (statistics.Climb().Games() != level) {
        vlmGameResult loss;
        loss.number = level;
        loss.score = givenUpScore;
        loss.time = elapsed;
        loss.won = false;
        loss.date = statistics.Context().clock();
        statistics.Record(baseName, loss, true);
    }
    return Level(statistics);
}

std::int32_t ElapsedAfterRestart(bool climbMode, std::int32_t elapsed) {
    return climbMode ? elapsed : 0;
}

AfterVictory Victory(const vlmStatistics& statistics, VictoryChoice choice,
                     std::int32_t currentNumber) {
    if (choice == VictoryChoice::exit) return {true, currentNumber + 1};
    return {false, Level(statistics)};
}

} // namespace vlmClimb
