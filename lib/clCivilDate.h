#pragma once
// The civil date (proleptic Gregorian) of a count of days since 1970-01-01.
// Pure arithmetic with no library call, so it may also run inside a signal
// handler.

#include <cstdint>

struct clCivilDate {
    std::int64_t year;
    std::int64_t month; // 1..12
    std::int64_t day;   // 1..31
};

constexpr clCivilDate clCivilFromDays(std::int64_t days) {
    const std::int64_t z = days + 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const std::int64_t doe = z - era * 146097;
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const std::int64_t mp = (5 * doy + 2) / 153;
    const std::int64_t day = doy - (153 * mp + 2) / 5 + 1;
    const std::int64_t month = mp < 10 ? mp + 3 : mp - 9;
    return {yoe + era * 400 + (month <= 2 ? 1 : 0), month, day};
}

static_assert(clCivilFromDays(0).year == 1970 && clCivilFromDays(0).day == 1);
static_assert(clCivilFromDays(20802).year == 2026 && clCivilFromDays(20802).month == 12 &&
              clCivilFromDays(20802).day == 15);
