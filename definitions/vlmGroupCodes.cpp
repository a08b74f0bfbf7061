/*
 * Decides which catalogue games a group's filter or icon condition lets through. Filter codes
 * select a rule from a table of functions that share one signature, and vlmFilterAdmits turns a
 * code without a rule into `none` before the lookup. The card-size rules go through
 * vlmCardSizeClass, the others look only at the game or at nothing.
 */
#include "definitions/vlmGroupCodes.h"

#include "definitions/vlmGameInfo.h"
#include "engine/vlmRuleTable.h"

#include <algorithm>

namespace {

// Codes run from 0 to kLast, so 21 rows are expected. Only the number of rows is checked, not that
// each code has its own.
static_assert(std::size(kGroupFilters) == vlmGroupFilter::kLast + 1);
static_assert(std::size(kGroupIcons) == vlmGroupIcon::kLast + 1);

using Filter = bool (*)(const vlmGameInfo&, vlmDisplaySize);

bool Always(const vlmGameInfo&, vlmDisplaySize) {
    return true;
}
// Favourites, play counts and dates belong to a player, not to the catalogue.
bool PlayerData(const vlmGameInfo&, vlmDisplaySize) {
    return false;
}
bool Popular(const vlmGameInfo& game, vlmDisplaySize) {
    return game.popular;
}
bool New(const vlmGameInfo& game, vlmDisplaySize) {
    return game.isNew;
}

// The class is a template argument because the table holds plain function pointers, which cannot
// carry a value of their own.
template <std::int32_t SizeClass> bool CardsOfClass(const vlmGameInfo& game, vlmDisplaySize d) {
    return vlmCardSizeClass(d, game.layoutWidth, game.layoutHeight) == SizeClass;
}
template <std::int32_t Decks> bool DecksExactly(const vlmGameInfo& game, vlmDisplaySize) {
    return game.decks == Decks;
}
// DecksAbove<1> means two or more: a game of three decks passes threeDecks, multipleDecks and
// manyDecks.
template <std::int32_t Decks> bool DecksAbove(const vlmGameInfo& game, vlmDisplaySize) {
    return game.decks > Decks;
}

constexpr auto kFilters = vlmRuleTable<Filter, vlmGroupFilter::kLast>({
    {vlmGroupFilter::none, Always},
    {vlmGroupFilter::allGames, Always},
    {vlmGroupFilter::favorites, PlayerData},
    {vlmGroupFilter::mostPopular, Popular},
    {vlmGroupFilter::mostPlayed, PlayerData},
    {vlmGroupFilter::mostRecent, PlayerData},
    {vlmGroupFilter::newGames, New},
    {vlmGroupFilter::notPlayed, PlayerData},
    {vlmGroupFilter::notWon, PlayerData},
    {vlmGroupFilter::notLost, PlayerData},
    {vlmGroupFilter::hugeCards, CardsOfClass<vlmCardSizeCode::huge>},
    {vlmGroupFilter::largeCards, CardsOfClass<vlmCardSizeCode::large>},
    {vlmGroupFilter::mediumCards, CardsOfClass<vlmCardSizeCode::medium>},
    {vlmGroupFilter::smallCards, CardsOfClass<vlmCardSizeCode::small>},
    {vlmGroupFilter::tinyCards, CardsOfClass<vlmCardSizeCode::tiny>},
    {vlmGroupFilter::oneDeck, DecksExactly<1>},
    {vlmGroupFilter::twoDecks, DecksExactly<2>},
    {vlmGroupFilter::threeDecks, DecksExactly<3>},
    {vlmGroupFilter::fourDecks, DecksExactly<4>},
    {vlmGroupFilter::multipleDecks, DecksAbove<1>},
    {vlmGroupFilter::manyDecks, DecksAbove<2>},
});
static_assert(kFilters.complete, "every group filter has its rule");

} // namespace

std::int32_t vlmCardSizeClass(vlmDisplaySize display, std::int32_t layoutWidth,
                              std::int32_t layoutHeight) {
    // A layout without a size (a damaged or sparse definition) counts as one
    // card, rather than dividing by zero.
    const std::int32_t a = display.width / std::max(layoutWidth, 1);
    const std::int32_t c = display.height / std::max(layoutHeight, 1);
    // Both measures must exceed their limits, so the tighter one decides. A display of 1280 x 800
    // with a layout of 10 x 5 gives 128 x 160: 160 is not above 160, so the class is medium, not
    // large. An unknown display of 0 x 0 gives tiny.
    if (a > 150 && c > 200) return vlmCardSizeCode::huge;
    if (a > 120 && c > 160) return vlmCardSizeCode::large;
    if (a > 90 && c > 120) return vlmCardSizeCode::medium;
    if (a > 71 && c > 96) return vlmCardSizeCode::small;
    return vlmCardSizeCode::tiny;
}

bool vlmFilterAdmits(std::int32_t filter, const vlmGameInfo& game, vlmDisplaySize display) {
    // Must come before the lookup, since the code may be outside the table.
    if (!kFilters.Has(filter)) filter = vlmGroupFilter::none;
    return kFilters[filter](game, display);
}

bool vlmIconAdmits(std::int32_t icon, const vlmGameInfo& game) {
    // Group codes are one higher because 0 is taken by `none`: klondike is 7 here and 6 in the
    // catalogue.
    return icon == vlmGroupIcon::none || game.icon == icon - 1;
}
