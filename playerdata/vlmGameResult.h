#pragma once
// One finished game (won, or given up after a move) as the statistics keep
// it. Times are tenths of a second; the date is the local wall-clock time at
// which the result was recorded.

#include <compare>
#include <cstdint>

struct vlmDateTime {
    std::int16_t year = 0;
    std::int16_t month = 0;
    std::int16_t day = 0;
    std::int16_t hour = 0;
    std::int16_t minute = 0;
    std::int16_t second = 0;

    bool operator==(const vlmDateTime&) const = default;
    auto operator<=>(const vlmDateTime&) const = default;
};

struct vlmGameResult {
    static constexpr std::int32_t kNoTime = 60000; // 100 minutes

    std::int32_t number = 0; // in climb mode the level
    std::int32_t score = 0;
    std::int32_t time = kNoTime;
    bool won = false;
    bool climb = false; // follows from the log a line is in, never written
    vlmDateTime date;

    bool operator==(const vlmGameResult&) const = default;
};

// The local clock, as the statistics read it.
vlmDateTime vlmLocalNow();
