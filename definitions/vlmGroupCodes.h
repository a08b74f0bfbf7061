#pragma once
// The codes of the groups file: group types, filters and icon conditions
// with their keywords, the card-size class of a game on a display, and which
// catalogue games a filter or an icon condition admits.

#include "definitions/vlmKeywords.h"

#include <cstdint>

class vlmGameInfo;

namespace vlmGroupType {
enum Code : std::int32_t { dynamic = 0, favorite = 1, automatic = 2, fixed = 3, custom = 4 };
} // namespace vlmGroupType
inline constexpr vlmKeyword kGroupTypes[] = {
    {"dynamic", vlmGroupType::dynamic},     {"favorite", vlmGroupType::favorite},
    {"automatic", vlmGroupType::automatic}, {"fixed", vlmGroupType::fixed},
    {"custom", vlmGroupType::custom},
};

namespace vlmGroupFilter {
enum Code : std::int32_t {
    none = 0,
    allGames = 1,
    favorites = 2,
    mostPopular = 3,
    mostPlayed = 4,
    mostRecent = 5,
    newGames = 6,
    notPlayed = 7,
    notWon = 8,
    notLost = 9,
    hugeCards = 10,
    largeCards = 11,
    mediumCards = 12,
    smallCards = 13,
    tinyCards = 14,
    oneDeck = 15,
    twoDecks = 16,
    threeDecks = 17,
    fourDecks = 18,
    multipleDecks = 19,
    manyDecks = 20,
};
inline constexpr std::int32_t kLast = 20;
} // namespace vlmGroupFilter
inline constexpr vlmKeyword kGroupFilters[] = {
    {"none", vlmGroupFilter::none},
    {"allgames", vlmGroupFilter::allGames},
    {"favorites", vlmGroupFilter::favorites},
    {"mostpopular", vlmGroupFilter::mostPopular},
    {"mostplayed", vlmGroupFilter::mostPlayed},
    {"mostrecent", vlmGroupFilter::mostRecent},
    {"newgames", vlmGroupFilter::newGames},
    {"notplayed", vlmGroupFilter::notPlayed},
    {"notwon", vlmGroupFilter::notWon},
    {"notlost", vlmGroupFilter::notLost},
    {"hugecards", vlmGroupFilter::hugeCards},
    {"largecards", vlmGroupFilter::largeCards},
    {"mediumcards", vlmGroupFilter::mediumCards},
    {"smallcards", vlmGroupFilter::smallCards},
    {"tinycards", vlmGroupFilter::tinyCards},
    {"onedeck", vlmGroupFilter::oneDeck},
    {"twodecks", vlmGroupFilter::twoDecks},
    {"threedecks", vlmGroupFilter::threeDecks},
    {"fourdecks", vlmGroupFilter::fourDecks},
    {"multipledecks", vlmGroupFilter::multipleDecks},
    {"manydecks", vlmGroupFilter::manyDecks},
};

// A group icon k other than none admits the games whose catalogue icon code
// is k - 1.
namespace vlmGroupIcon {
enum Code : std::int32_t {
    none = 0,
    castle = 1,
    golf = 2,
    blackjack = 3,
    addition = 4,
    pyramid = 5,
    freecell = 6,
    klondike = 7,
    fan = 8,
    yukon = 9,
    spider = 10,
    pelmanism = 11,
    matching = 12,
    gaps = 13,
    canfield = 14,
    thieves = 15,
    terrace = 16,
    oneDeck = 17,
    twoDeck = 18,
    threeDecks = 19,
    fourDeck = 20,
};
inline constexpr std::int32_t kLast = 20;
} // namespace vlmGroupIcon
inline constexpr vlmKeyword kGroupIcons[] = {
    {"none", vlmGroupIcon::none},         {"castle", vlmGroupIcon::castle},
    {"golf", vlmGroupIcon::golf},         {"blackjack", vlmGroupIcon::blackjack},
    {"addition", vlmGroupIcon::addition}, {"pyramid", vlmGroupIcon::pyramid},
    {"freecell", vlmGroupIcon::freecell}, {"klondike", vlmGroupIcon::klondike},
    {"fan", vlmGroupIcon::fan},           {"yukon", vlmGroupIcon::yukon},
    {"spider", vlmGroupIcon::spider},     {"pelmanism", vlmGroupIcon::pelmanism},
    {"matching", vlmGroupIcon::matching}, {"gaps", vlmGroupIcon::gaps},
    {"canfield", vlmGroupIcon::canfield}, {"thieves", vlmGroupIcon::thieves},
    {"terrace", vlmGroupIcon::terrace},   {"onedeck", vlmGroupIcon::oneDeck},
    {"twodeck", vlmGroupIcon::twoDeck},   {"threedecks", vlmGroupIcon::threeDecks},
    {"fourdeck", vlmGroupIcon::fourDeck},
};

// The drawing surface in pixels; 0 where it is not known yet.
struct vlmDisplaySize {
    std::int32_t width = 0;
    std::int32_t height = 0;
};

namespace vlmCardSizeCode {
enum Class : std::int32_t { huge = 1, large = 2, medium = 3, small = 4, tiny = 5 };
} // namespace vlmCardSizeCode

// How large a game's cards can be drawn: 1 huge to 5 tiny, from the pixels a
// card of its layout (in card widths and heights) gets on the display.
std::int32_t vlmCardSizeClass(vlmDisplaySize display, std::int32_t layoutWidth,
                              std::int32_t layoutHeight);

// Whether a catalogue game passes a filter. The filters that depend on a
// player's statistics or favourites admit nothing here; codes outside the
// table admit every game, as "none" does.
bool vlmFilterAdmits(std::int32_t filter, const vlmGameInfo& game, vlmDisplaySize display);
// Whether a catalogue game passes an icon condition (none: every game).
bool vlmIconAdmits(std::int32_t icon, const vlmGameInfo& game);
