#pragma once
// Finished games of one game and player into that player's statistics, and
// the auto-save file deleted from that player's folder.

#include "control/vlmSolitaireType.h"
#include "playerdata/vlmStatistics.h"

#include <string>

class vlmStatisticsRecords : public vlmGameRecords {
public:
    // `statistics` must outlive this; `climbMode` is read at every record.
    vlmStatisticsRecords(vlmStatistics& statistics, std::string baseName, const bool& climbMode)
        : statistics_(statistics), baseName_(std::move(baseName)), climbMode_(climbMode) {}

    void Record(const vlmGameResult& result) override;
    void DeleteAutoSave() override;

private:
    vlmStatistics& statistics_;
    std::string baseName_;
    const bool& climbMode_;
};
