#pragma once
// The summary values of one game's statistics as the game list shows them,
// read from the game's key of a player in the settings without opening the
// logs (vlmStatistics::WriteSummary writes them).

#include "playerdata/vlmGameResult.h"
#include "playerdata/vlmSettingsStore.h"

#include <cstdint>
#include <string>

struct vlmStatisticsSummary {
    std::int32_t gamesPlayed = 0;
    std::int32_t gamesWon = 0;
    std::int32_t bestTime = 0;    // tenths of a second
    std::int32_t averageTime = 0; // tenths of a second
    std::uint64_t lastPlayed = 0; // 100-ns intervals since 1601 of a local time; 0: never
    std::int32_t climbScore = 0;
    std::int32_t climbGames = 0;
    std::int32_t climbTime = 0;
    std::int32_t victories = 0;

    bool operator==(const vlmStatisticsSummary&) const = default;
};

// A value that is missing reads as 0.
vlmStatisticsSummary vlmReadStatisticsSummary(const vlmSettingsStore& store,
                                              const std::string& player,
                                              const std::string& gameName);

// The local date and time of a last-played moment (vlmIntervalsSince1601
// backwards), to the second.
vlmDateTime vlmDateFromIntervals(std::uint64_t intervals);
