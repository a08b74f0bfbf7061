#include "playerdata/vlmStatisticsSummary.h"

#include "playerdata/vlmOptions.h"

vlmStatisticsSummary vlmReadStatisticsSummary(const vlmSettingsStore& store,
                                              const std::string& player,
                                              const std::string& gameName) {
    const vlmSettingsKey key = vlmOptions::GameKey(player, gameName);
    auto get = [&](const char* name) {
        return static_cast<std::int32_t>(store.ReadNumber(key, name).value_or(0));
    };
    vlmStatisticsSummary s;
    s.gamesPlayed = get("GamesPlayed");
    s.gamesWon = get("GamesWon");
    s.bestTime = get("BestTime");
    s.averageTime = get("AverageTime");
    s.lastPlayed = std::uint64_t{store.ReadNumber(key, "LastTimeHigh").value_or(0)} << 32 |
                   store.ReadNumber(key, "LastTimeLow").value_or(0);
    s.climbScore = get("ClimbScore");
    s.climbGames = get("ClimbGames");
    s.climbTime = get("ClimbTime");
    s.victories = get("Victories");
    return s;
}

vlmDateTime vlmDateFromIntervals(std::uint64_t intervals) {
    const std::int64_t seconds = static_cast<std::int64_t>(intervals / 10000000u);
    const std::int64_t days = seconds / 86400 - 134774; // from 1970-01-01
    const std::int64_t rest = seconds % 86400;
    // Civil date from a day count (proleptic Gregorian).
    const std::int64_t z = days + 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const std::int64_t doe = z - era * 146097;
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const std::int64_t mp = (5 * doy + 2) / 153;
    const std::int64_t day = doy - (153 * mp + 2) / 5 + 1;
    const std::int64_t month = mp < 10 ? mp + 3 : mp - 9;
    const std::int64_t year = yoe + era * 400 + (month <= 2);
    vlmDateTime d;
    d.year = static_cast<std::int16_t>(year);
    d.month = static_cast<std::int16_t>(month);
    d.day = static_cast<std::int16_t>(day);
    d.hour = static_cast<std::int16_t>(rest / 3600);
    d.minute = static_cast<std::int16_t>(rest / 60 % 60);
    d.second = static_cast<std::int16_t>(rest % 60);
    return d;
}
