#include "control/vlmStatisticsRecords.h"

#include "playerdata/vlmClimb.h"
#include "playerdata/vlmOpenSavedGame.h"

void vlmStatisticsRecords::Record(const vlmGameResult& result) {
    vlmGameResult dated = result;
    const vlmPlayerContext& context = statistics_.Context();
    if (context.clock) dated.date = context.clock();
    statistics_.Record(baseName_, dated, climbMode_);
}

void vlmStatisticsRecords::DeleteAutoSave() {
    vlmDeleteAutoSave(statistics_.Context().folder, baseName_, climbMode_);
}

void vlmStatisticsRecords::StartFreshClimb() {
    vlmClimb::StartFresh(statistics_);
}

std::int32_t vlmStatisticsRecords::ClimbLevel() const {
    return vlmClimb::Level(statistics_);
}
