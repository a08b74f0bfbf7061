#include "control/vlmStatisticsRecords.h"

#include "playerdata/vlmClimb.h"
#include "playerdata/vlmOpenSavedGame.h"

void vlmStatisticsRecords::Record(const vlmGameResult& result) {
    vlmGameResult dated = result;
    const vlmPlayerContext& context = statistics_.Context();
    if (context.clock) dated.date = context.clock();
    const vlmRecordOutcome outcome = statistics_.Record(baseName_, dated, climbMode_);
    // The game goes on (the tallies count the result until the game is
    // closed), but the player must know his result is not kept.
    if (outcome.kind == vlmRecordOutcome::notSaved) context.Tell(outcome.failure.message);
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
