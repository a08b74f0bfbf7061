/*
 * Folds a result into one word by table lookups: the first call fills the tables, and later calls
 * in the run share them unchanged. Older log lines are recognised only while the generator's
 * constants, the fill order and the field order stay exactly as they are.
 */
#include "playerdata/vlmCheckValue.h"

#include <algorithm>
#include <array>

namespace {

constexpr int kFields = 10;
constexpr int kTables = kFields * 4;
using Tables = std::array<std::array<std::uint32_t, 256>, kTables>;

Tables MakeTables() {
    Tables tables{};
    std::uint64_t state = 0x51C0DE5EED4C0FFEull;
    auto next = [&state] {
        state += 0x9E3779B97F4A7C15ull;
        std::uint64_t z = state;
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return static_cast<std::uint32_t>((z ^ (z >> 31)) >> 32);
    };
    for (auto& table : tables) {
        for (std::size_t i = 0; i < table.size(); ++i) {
            std::uint32_t word;
            do word = next();
            // A word already in this table is drawn again, which uses up a generator output and so
            // shifts every entry after it.
            while (std::find(table.begin(), table.begin() + static_cast<std::ptrdiff_t>(i), word) !=
                   table.begin() + static_cast<std::ptrdiff_t>(i));
            table[i] = word;
        }
    }
    return tables;
}

} // namespace

std::uint32_t vlmCheckValue(const vlmGameResult& r) {
    static const Tables tables = MakeTables();
    const std::int32_t fields[kFields] = {r.number,      r.won ? 1 : 0, r.score,    r.time,
                                          r.date.year,   r.date.month,  r.date.day, r.date.hour,
                                          r.date.minute, r.date.second};
    std::uint32_t value = 0;
    for (int f = 0; f < kFields; ++f) {
        // A score of -1 becomes 0xFFFFFFFF and selects entry 255 in each of its four tables.
        const auto bits = static_cast<std::uint32_t>(fields[f]);
        for (int b = 0; b < 4; ++b)
            value ^= tables[static_cast<std::size_t>(f * 4 + b)][(bits >> (8 * b)) & 0xFF];
    }
    return value;
}
