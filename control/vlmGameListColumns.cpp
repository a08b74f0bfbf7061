/*
 * Produces the column texts of a game, sorts list items by a signed key, and loads and stores
 * column widths and order. A key selects one comparison from a table indexed by column, and its
 * sign decides the order of the arguments. Comparisons return 0 for ties and the sort is stable,
 * so the caller settles ties by the order in which it passes the items. Stored settings are laid
 * over the defaults, and an unusable value leaves the default in place.
 */
#include "control/vlmGameListColumns.h"

#include "definitions/vlmGameInfo.h"
#include "engine/vlmRuleTable.h"
#include "lib/clLittleEndian.h"
#include "playerdata/vlmOptions.h"
#include "playerdata/vlmStatisticsLists.h"

#include <algorithm>
#include <cstdio>

const std::array<vlmListColumnInfo, vlmListColumn::kCount> kListColumns = {{
    {"Name", 200},
    {"Games", 52},
    {"Wins", 52},
    {"Rate", 56},
    {"Best", 56},
    {"Mean", 56},
    {"Last Played", 140},
    {"Score", 76},
    {"Level", 52},
    {"Time", 56},
}};

namespace {

// Largest stored width that Read accepts, in pixels.
constexpr std::int32_t kMaxWidth = 4096;

// Three-way comparisons: below 0 puts A first. The larger value first:
int MoreFirst(std::int64_t a, std::int64_t b) {
    // Compares instead of subtracting, as a 64-bit difference could overflow or lose its sign when
    // cut to int.
    return a > b ? -1 : a < b ? 1 : 0;
}

using Compare = int (*)(const vlmGameListItem&, const vlmGameListItem&);

// Folds only the letters A to Z, so the order doesn't depend on the locale. Bytes are compared
// unsigned, which puts those above 127 after all ASCII characters.
int ByName(const vlmGameListItem& a, const vlmGameListItem& b) {
    const std::string& x = a.game->name;
    const std::string& y = b.game->name;
    const size_t n = std::min(x.size(), y.size());
    for (size_t i = 0; i < n; ++i) {
        unsigned char p = static_cast<unsigned char>(x[i]), q = static_cast<unsigned char>(y[i]);
        if (p >= 'A' && p <= 'Z') p = static_cast<unsigned char>(p - 'A' + 'a');
        if (q >= 'A' && q <= 'Z') q = static_cast<unsigned char>(q - 'A' + 'a');
        if (p != q) return p < q ? -1 : 1;
    }
    // When one name begins the other, the shorter comes first: "Ace" before "Aces".
    return x.size() < y.size() ? -1 : x.size() > y.size() ? 1 : 0;
}
int ByGames(const vlmGameListItem& a, const vlmGameListItem& b) {
    return MoreFirst(a.summary.gamesPlayed, b.summary.gamesPlayed);
}
int ByWins(const vlmGameListItem& a, const vlmGameListItem& b) {
    // Games without a win would all tie, so they are ranked by games played: 0 wins in 12 games
    // stands before 0 in 3. Equal wins above 0 remain a tie.
    if (a.summary.gamesWon == 0 && b.summary.gamesWon == 0) return ByGames(a, b);
    return MoreFirst(a.summary.gamesWon, b.summary.gamesWon);
}
// Games never played come after every played one, even one never won.
double Rate(const vlmStatisticsSummary& s) {
    return s.gamesPlayed > 0 ? double(s.gamesWon) * 100.0 / s.gamesPlayed : -1.0;
}
int ByRate(const vlmGameListItem& a, const vlmGameListItem& b) {
    const double x = Rate(a.summary), y = Rate(b.summary);
    return x > y ? -1 : x < y ? 1 : 0;
}
int ByBest(const vlmGameListItem& a, const vlmGameListItem& b) {
    // Two games without a time are ranked by games played, as in ByWins; ByMean does the same.
    if (a.summary.bestTime == 0 && b.summary.bestTime == 0) return ByGames(a, b);
    return MoreFirst(a.summary.bestTime, b.summary.bestTime);
}
int ByMean(const vlmGameListItem& a, const vlmGameListItem& b) {
    if (a.summary.averageTime == 0 && b.summary.averageTime == 0) return ByGames(a, b);
    return MoreFirst(a.summary.averageTime, b.summary.averageTime);
}
int ByLastPlayed(const vlmGameListItem& a, const vlmGameListItem& b) {
    // Compared as unsigned 64-bit values, since MoreFirst takes signed ones and would read those
    // from 2^63 up as negative.
    const std::uint64_t x = a.summary.lastPlayed, y = b.summary.lastPlayed;
    return x > y ? -1 : x < y ? 1 : 0;
}
int ByScore(const vlmGameListItem& a, const vlmGameListItem& b) {
    if (a.summary.climbScore != b.summary.climbScore)
        return MoreFirst(a.summary.climbScore, b.summary.climbScore);
    // Negated so that the shorter time wins between equal scores: for times 90 and 120 MoreFirst
    // gives 1, which becomes -1 and puts the 90 first.
    return -MoreFirst(a.summary.climbTime, b.summary.climbTime);
}
int ByLevel(const vlmGameListItem& a, const vlmGameListItem& b) {
    return MoreFirst(a.summary.climbGames, b.summary.climbGames);
}
int ByTime(const vlmGameListItem& a, const vlmGameListItem& b) {
    if (a.summary.climbTime != b.summary.climbTime)
        return MoreFirst(a.summary.climbTime, b.summary.climbTime);
    // Equal times fall back to the higher score.
    return MoreFirst(a.summary.climbScore, b.summary.climbScore);
}

// A new column needs a row here, or the assertion below stops the build.
constexpr auto kOrders = vlmRuleTable<Compare, vlmListColumn::kCount - 1>({
    {vlmListColumn::name, ByName},
    {vlmListColumn::games, ByGames},
    {vlmListColumn::wins, ByWins},
    {vlmListColumn::rate, ByRate},
    {vlmListColumn::best, ByBest},
    {vlmListColumn::mean, ByMean},
    {vlmListColumn::lastPlayed, ByLastPlayed},
    {vlmListColumn::score, ByScore},
    {vlmListColumn::level, ByLevel},
    {vlmListColumn::time, ByTime},
});
static_assert(kOrders.complete, "every column has its order");

std::string Decimal(std::int64_t v) {
    return std::to_string(v);
}

} // namespace

std::string vlmWinRateText(const vlmStatisticsSummary& s) {
    // Also keeps the division below from meeting a zero.
    if (s.gamesPlayed <= 0) return {};
    char text[32];
    // The number is padded to five characters, so rates below 100 line up: 3 of 8 gives " 37.5%"
    // and 1 of 1 gives "100.0%".
    std::snprintf(text, sizeof text, "%5.1f%%", double(s.gamesWon) * 100.0 / s.gamesPlayed);
    return text;
}

std::array<std::string, vlmListColumn::kCount> vlmListColumnTexts(const vlmGameInfo& game,
                                                                  const vlmStatisticsSummary& s) {
    std::array<std::string, vlmListColumn::kCount> t;
    t[vlmListColumn::name] = game.name;
    if (s.gamesPlayed != 0) {
        t[vlmListColumn::games] = Decimal(s.gamesPlayed);
        t[vlmListColumn::wins] = Decimal(s.gamesWon);
        t[vlmListColumn::rate] = vlmWinRateText(s);
        // A game played but never won shows 0 wins and a 0.0% rate, but no times.
        if (s.gamesWon > 0) {
            t[vlmListColumn::best] = vlmFormatTime(s.bestTime);
            t[vlmListColumn::mean] = vlmFormatTime(s.averageTime);
        }
    }
    // Depends on lastPlayed alone, not on the number of games.
    if (s.lastPlayed != 0) {
        const vlmDateTime d = vlmDateFromIntervals(s.lastPlayed);
        char text[48];
        std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d", d.year, d.month, d.day, d.hour,
                      d.minute);
        t[vlmListColumn::lastPlayed] = text;
    }
    if (s.climbGames != 0) {
        t[vlmListColumn::score] = Decimal(s.climbScore);
        t[vlmListColumn::level] = Decimal(s.climbGames);
        t[vlmListColumn::time] = vlmFormatTime(s.climbTime);
    }
    return t;
}

void vlmSortListItems(std::vector<vlmGameListItem>& items, std::int32_t key) {
    if (key == vlmListSort::kNone || key > vlmListColumn::kCount || key < -vlmListColumn::kCount)
        return;
    const bool reversed = key < 0;
    // Both signs lead to the same column: key 4 gives 4 - 1 = 3 and key -4 gives ~(-4) = 3. The
    // range check above keeps the index within 0 to 9.
    const Compare compare = kOrders[reversed ? ~key : key - 1];
    std::stable_sort(items.begin(), items.end(), [&](const auto& a, const auto& b) {
        // Reverses by swapping the arguments, not by turning the finished list round, so tied
        // items keep their incoming order in both directions.
        return reversed ? compare(b, a) < 0 : compare(a, b) < 0;
    });
}

vlmListColumnSettings vlmListColumnSettings::Defaults() {
    vlmListColumnSettings s;
    for (std::int32_t c = 0; c < vlmListColumn::kCount; ++c) {
        s.widths[c] = kListColumns[c].defaultWidth;
        s.order[c] = c;
    }
    return s;
}

bool vlmListColumnSettings::IsDefaultOrder() const {
    for (std::int32_t c = 0; c < vlmListColumn::kCount; ++c)
        if (order[c] != c) return false;
    return true;
}

vlmListColumnSettings vlmListColumnSettings::Read(const vlmSettingsStore& store,
                                                  const std::string& player) {
    vlmListColumnSettings s = Defaults();
    const vlmSettingsKey key = vlmOptions::PlayerKey(player);
    for (std::int32_t c = 0; c < vlmListColumn::kCount; ++c) {
        const auto width = store.ReadNumber(key, "column" + std::to_string(c));
        // Each width is judged by itself; a missing or too large one costs only that column its
        // stored value.
        if (width && *width <= kMaxWidth) s.widths[c] = static_cast<std::int32_t>(*width);
    }
    constexpr size_t kOrderSize = 4 * vlmListColumn::kCount;
    const auto bytes = store.ReadBytes(key, "columnorder", kOrderSize);
    // Ten indices of 4 bytes make 40; any other length leaves the default order but keeps the
    // widths read above.
    if (!bytes || bytes->size() != kOrderSize) return s;
    // Collected apart from s, so that an order refused halfway leaves the default one whole.
    std::array<std::int32_t, vlmListColumn::kCount> order{};
    std::array<bool, vlmListColumn::kCount> seen{};
    for (std::int32_t c = 0; c < vlmListColumn::kCount; ++c) {
        const std::uint32_t v = clGetLE32(bytes->data() + 4 * c);
        // Read as unsigned, so one test catches negative values too: a stored -1 arrives as
        // 4294967295.
        if (v >= vlmListColumn::kCount || seen[v]) return s;
        seen[v] = true;
        order[c] = static_cast<std::int32_t>(v);
    }
    s.order = order;
    return s;
}

void vlmListColumnSettings::Write(vlmSettingsStore& store, const std::string& player) const {
    if (player.empty()) return;
    const vlmSettingsKey key = vlmOptions::PlayerKey(player);
    // A negative width is written as 0; converted to unsigned it would become a huge number that
    // Read rejects.
    for (std::int32_t c = 0; c < vlmListColumn::kCount; ++c)
        store.WriteNumber(key, "column" + std::to_string(c),
                          static_cast<std::uint32_t>(std::max(widths[c], 0)));
    // The store has no way to delete one value, so the natural order is
    // written like any other; it reads back the same as a missing value.
    std::vector<unsigned char> bytes;
    // Little-endian like the reading side, whatever the byte order of the machine.
    for (std::int32_t c : order) clPutLE32(bytes, static_cast<std::uint32_t>(c));
    store.WriteBytes(key, "columnorder", bytes);
}
