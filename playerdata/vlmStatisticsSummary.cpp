/*
 * Reads one game's stored summary values from the settings into a plain struct, and turns a stored
 * last-played moment back into calendar fields. The moment is kept as two 32-bit halves that are
 * joined on reading; converting it is a separate step left to the caller.
 */
#include "playerdata/vlmStatisticsSummary.h"

#include "lib/clCivilDate.h"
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
    // The high half is widened to 64 bits before the shift, and the shift binds tighter than the
    // |. High 1 and low 5 give 4294967301.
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
    // 134774 days lie between 1 January 1601 and 1 January 1970. Day 134775 with 3661 seconds left
    // over becomes 2 January 1970, 01:01:01. An input of 0 gives 1 January 1601, so a caller must
    // test for "never" beforehand.
    const std::int64_t days = seconds / 86400 - 134774; // from 1970-01-01
    const std::int64_t rest = seconds % 86400;
    const clCivilDate date = clCivilFromDays(days);
    vlmDateTime d;
    d.year = static_cast<std::int16_t>(date.year);
    d.month = static_cast<std::int16_t>(date.month);
    d.day = static_cast<std::int16_t>(date.day);
    d.hour = static_cast<std::int16_t>(rest / 3600);
    d.minute = static_cast<std::int16_t>(rest / 60 % 60);
    d.second = static_cast<std::int16_t>(rest % 60);
    return d;
}
