#pragma once
// Finished games of one game and player into that player's statistics, the
// auto-save file deleted from that player's folder, and the climb's levels
// read from the climb log.

#include "control/vlmSolitaireType.h"
#include "playerdata/vlmStatistics.h"

#include <functional>
#include <string>

class vlmStatisticsRecords : public vlmGameRecords {
public:
    // `statistics` must outlive this; `climbMode` is read at every record.
    vlmStatisticsRecords(vlmStatistics& statistics, std::string baseName, const bool& climbMode)
        : statistics_(statistics), baseName_(std::move(baseName)), climbMode_(climbMode) {}

    void Record(const vlmGameResult& result) override;
    void DeleteAutoSave() override;
    void ShowResults(const vlmGameResult& result) override {
        if (showResults_) showResults_(result);
    }
    void StartFreshClimb() override;
    std::int32_t ClimbLevel() const override;

    // Who shows the results (or, in a climb, the victory) dialog.
    void OnResults(std::function<void(const vlmGameResult&)> show) {
        showResults_ = std::move(show);
    }

private:
    vlmStatistics& statistics_;
    std::string baseName_;
    const bool& climbMode_;
    std::function<void(const vlmGameResult&)> showResults_;
};
