#pragma once
// The game list's ten columns: headings and default widths, the texts of an
// item from its statistics summary, the sort keys and their orders, and the
// stored widths and order of the columns.

#include "playerdata/vlmSettingsStore.h"
#include "playerdata/vlmStatisticsSummary.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class vlmGameInfo;

namespace vlmListColumn {
enum Code : std::int32_t {
    name = 0,
    games = 1,
    wins = 2,
    rate = 3,
    best = 4,
    mean = 5,
    lastPlayed = 6,
    score = 7,
    level = 8,
    time = 9,
};
inline constexpr std::int32_t kCount = 10;
} // namespace vlmListColumn

struct vlmListColumnInfo {
    std::string_view heading;
    std::int32_t defaultWidth; // pixels
};
// Indexed by column.
extern const std::array<vlmListColumnInfo, vlmListColumn::kCount> kListColumns;

// One game of the list: its catalogue entry (with the handles a game is
// opened from), its summary and the texts of its columns.
struct vlmGameListItem {
    const vlmGameInfo* game = nullptr;
    vlmStatisticsSummary summary;
    std::array<std::string, vlmListColumn::kCount> texts;
};

// The texts of the columns; the statistics columns are empty while the game
// has no games, wins or climb games to show.
std::array<std::string, vlmListColumn::kCount> vlmListColumnTexts(const vlmGameInfo& game,
                                                                  const vlmStatisticsSummary& s);
// wins * 100 / games as "%5.1f%%".
std::string vlmWinRateText(const vlmStatisticsSummary& s);

// Sort keys: 0 none; k > 0 column k - 1; ~c (that is -(c + 1)) column c
// reversed. Keys outside -10..10 sort nothing.
namespace vlmListSort {
inline constexpr std::int32_t kNone = 0;
constexpr std::int32_t KeyOf(std::int32_t column, bool reversed) {
    return reversed ? ~column : column + 1;
}
// A header click on `column`: its key, or the reverse when it is the key.
constexpr std::int32_t AfterClick(std::int32_t key, std::int32_t column) {
    return key == KeyOf(column, false) ? KeyOf(column, true) : KeyOf(column, false);
}
} // namespace vlmListSort

// Sorts by `key`; items that compare equal keep their order.
void vlmSortListItems(std::vector<vlmGameListItem>& items, std::int32_t key);

// Widths and display order of the columns, stored in the player's key as
// "column0".."column9" and "columnorder" (ten 32-bit indices).
struct vlmListColumnSettings {
    std::array<std::int32_t, vlmListColumn::kCount> widths{};
    std::array<std::int32_t, vlmListColumn::kCount> order{};

    static vlmListColumnSettings Defaults();
    bool IsDefaultOrder() const;
    // Stored values replace the defaults where they are usable: a width
    // from 0 to 4096 pixels, an order that names each column once.
    static vlmListColumnSettings Read(const vlmSettingsStore& store, const std::string& player);
    void Write(vlmSettingsStore& store, const std::string& player) const;

    bool operator==(const vlmListColumnSettings&) const = default;
};
