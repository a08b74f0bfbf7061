/*
 * Holds a constant table of game groups and turns it into an XML groups document against a given
 * catalogue. Build walks the table in order, writes one GROUP element per row, and hands the row
 * to WriteMembers, which adds GAME children according to the row's type. Automatic rows test every
 * catalogue entry, fixed rows resolve numbers and names through SiblingName and FindByName, and
 * the other types are written without members. The steps share only the cursor of the document, so
 * each element that was entered must be left before the next one is added. Write runs Build on a
 * fresh document and saves it.
 */
#include "definitions/vlmDefaultGroups.h"

#include "definitions/vlmGameCatalogue.h"
#include "definitions/vlmGameGroups.h"
#include "definitions/vlmGroupCodes.h"
#include "definitions/vlmNumbers.h"
#include "lib/clXMLDocument.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

using T = vlmGroupType::Code;
using F = vlmGroupFilter::Code;
using I = vlmGroupIcon::Code;

// Exclusive upper bound for slot numbers: 759 is the last one looked up, 760 is refused. An entry
// added to kSiblings at or above this value would never be found.
constexpr std::int32_t kSiblingSlots = 760;

// The slots of the sibling table that the default lists use and this
// program knows; the table has room for 760, most of them games we do not
// ship, and a number only ever selects a game the catalogue holds.
struct SiblingSlot {
    std::int32_t slot;
    std::string_view name;
};
// Searched from front to back, so the order is free, but with a slot listed twice the first entry
// would win. A number without an entry here selects nothing: of the "32 39 259 742" row none is
// listed, which leaves that group with its directly named game alone.
constexpr SiblingSlot kSiblings[] = {
    {1, "Klondike"}, {2, "Yukon"}, {10, "Canfield"}, {11, "FreeCell"}, {22, "Spider"},
};

// The games of the fixed lists, by name. They are chosen among the games of
// the shipped file and the traditional games of the extra catalogue.
constexpr std::string_view kLeastFavorite[] = {"Interchange [hard]"};
// The order inside a list is the order of the GAME elements in the file. A name may stand in
// several lists, as "Spider" does here and there, because repeats are only dropped within one row.
// The spelling must match a catalogue name apart from ASCII case; a name without a match is passed
// over.
constexpr std::string_view kKlondikeLks[] = {
    "Klondike",        "Klondike by Threes", "Thoughtful", "Whitehead",
    "Agnes",           "Easthaven",          "Westcliff",  "Somerset",
    "Double Klondike", "Gargantua",          "Saratoga",   "Thumb and Pouch"};
constexpr std::string_view kCanfieldLks[] = {
    "Canfield", "Storehouse", "Rainbow", "Demon", "Superior Canfield", "American Toad", "Beehive"};
constexpr std::string_view kFreeCellLks[] = {
    "FreeCell",        "Baker's Game",      "Eight Off",
    "Penguin",         "Sea Towers",        "Two Cells",
    "Three Cells",     "FreeCell [hard]",   "Baker's Game [hard]",
    "Spidercells",     "Stalactites",       "Sea Towers [hard]",
    "Double FreeCell", "Challenge FreeCell"};
constexpr std::string_view kSpiderLks[] = {
    "Spider",    "Spiderette",  "Scorpion",         "Wasp",
    "Tarantula", "Black Widow", "Will o' the Wisp", "Mrs. Mop"};
constexpr std::string_view kThievesLks[] = {"Forty Thieves", "Lucas",          "Streets",
                                            "Maria",         "Number Ten",     "Limited",
                                            "Indian",        "Rank and File",  "Napoleon's Square",
                                            "Sixty Thieves", "Forty and Eight"};
constexpr std::string_view kFanLks[] = {
    "La Belle Lucie",  "Fan",        "Trefoil",          "Shamrocks", "Bristol",
    "Scotch Patience", "Cloverleaf", "House in the Wood"};
constexpr std::string_view kAdditionLks[] = {"Fourteens", "Block Ten", "Elevens",    "Tens",
                                             "Fifteens",  "Eighteens", "Seventeens", "Nines"};
constexpr std::string_view kCastleLks[] = {
    "Beleaguered Castle", "Citadel", "Streets and Alleys", "Fortress", "Chessboard",
    "Castles in Spain",   "Bastion", "Stronghold"};
constexpr std::string_view kYukonLks[] = {"Yukon",       "Russian Solitaire",   "Alaska",
                                          "Moosehide",   "Australian Patience", "Odessa",
                                          "Double Yukon"};
constexpr std::string_view kTerraceLks[] = {"Terrace", "Queen of Italy", "Falling Star", "Signora",
                                            "Blondes and Brunettes"};
constexpr std::string_view kTwoDeckLks[] = {
    "Spider", "Forty Thieves", "Double Klondike", "Gargantua",     "Napoleon's Square",
    "Lucas",  "Streets",       "Sultan",          "Miss Milligan", "Double FreeCell"};
constexpr std::string_view kManyDeckLks[] = {"Sixty Thieves", "Triple Klondike",
                                             "Quadruple Klondike"};
// The three table-size lists share no name, so a game falls into one size group at most. The
// "[hard]" variants are in none of them. Keep a game out of the other two lists when adding it to
// one.
constexpr std::string_view kSmallTableLks[] = {"Accordion",   "Clock",   "Golf",     "Pyramid",
                                               "Monte Carlo", "Aces Up", "Fourteens"};
constexpr std::string_view kRegularTableLks[] = {
    "Klondike",    "FreeCell",    "Baker's Game", "Eight Off",          "Penguin",
    "Yukon",       "Canfield",    "Scorpion",     "Beleaguered Castle", "Two Cells",
    "Three Cells", "Spidercells", "Stalactites"};
constexpr std::string_view kLargeTableLks[] = {"Spider",        "Forty Thieves",      "Gaps",
                                               "Montana",       "Baker's Dozen",      "Sea Towers",
                                               "Sixty Thieves", "Grandfather's Clock"};
constexpr std::string_view kSimple[] = {"Clock",       "Golf",      "Accordion",
                                        "Monte Carlo", "Pyramid",   "Aces Up",
                                        "Klondike",    "Fourteens", "Grandfather's Clock"};
// Each of these five names is also in kOpen and kAllSkill. The "[hard]" suffix is part of the name
// that is compared, so "FreeCell [hard]" and "FreeCell" are two different games to the lookup.
constexpr std::string_view kOriginal[] = {"Two Cells", "Three Cells", "FreeCell [hard]",
                                          "Baker's Game [hard]", "Sea Towers [hard]"};
constexpr std::string_view kOpen[] = {"FreeCell",
                                      "Baker's Game",
                                      "Eight Off",
                                      "Penguin",
                                      "Sea Towers",
                                      "Spidercells",
                                      "Stalactites",
                                      "Two Cells",
                                      "Three Cells",
                                      "FreeCell [hard]",
                                      "Baker's Game [hard]",
                                      "Sea Towers [hard]",
                                      "Baker's Dozen",
                                      "Beleaguered Castle",
                                      "Citadel",
                                      "Streets and Alleys",
                                      "Gaps",
                                      "Montana",
                                      "Golf",
                                      "Monte Carlo",
                                      "Grandfather's Clock",
                                      "La Belle Lucie",
                                      "Fourteens"};
// Feeds the fixed "Most Popular [LKS]" row. The dynamic "Most Popular" row has no list and gets no
// members in the file, so editing this one does not change it.
constexpr std::string_view kMostPopularLks[] = {
    "Klondike", "FreeCell", "Spider",        "Yukon",     "Pyramid",       "Golf",
    "Canfield", "Scorpion", "Forty Thieves", "Eight Off", "Baker's Dozen", "Sea Towers"};
// The five difficulty lists, from here to kVeryHard, split 30 names between them (4, 6, 10, 7 and
// 3) with no name in two lists. Moving a game to another difficulty means removing it from its old
// list as well, or it will show up in both groups.
constexpr std::string_view kVeryEasy[] = {"Eight Off", "Sea Towers", "Stalactites",
                                          "Grandfather's Clock"};
constexpr std::string_view kEasy[] = {"FreeCell", "Three Cells", "Baker's Dozen",
                                      "Penguin",  "Monte Carlo", "Fourteens"};
constexpr std::string_view kMedium[] = {
    "Baker's Game", "Two Cells",          "Spidercells", "Klondike", "Yukon",
    "Scorpion",     "Beleaguered Castle", "Gaps",        "Montana",  "Golf"};
constexpr std::string_view kHard[] = {"FreeCell [hard]", "Sea Towers [hard]", "Spider", "Canfield",
                                      "Forty Thieves",   "Pyramid",           "Aces Up"};
constexpr std::string_view kVeryHard[] = {"Baker's Game [hard]", "Accordion", "Clock"};
// The five luck and skill lists, from here to kAllSkill, divide the same 30 names as the
// difficulty lists (1, 5, 7, 3 and 14), again without overlap. A game added to one of the two
// scales needs a place on the other to keep them matched.
constexpr std::string_view kAllLuck[] = {"Clock"};
constexpr std::string_view kMostlyLuck[] = {"Golf", "Monte Carlo", "Pyramid", "Aces Up",
                                            "Fourteens"};
constexpr std::string_view kBalanced[] = {"Klondike",      "Canfield", "Spider",   "Yukon",
                                          "Forty Thieves", "Scorpion", "Accordion"};
constexpr std::string_view kMostlySkill[] = {"Montana", "Gaps", "Grandfather's Clock"};
constexpr std::string_view kAllSkill[] = {
    "FreeCell",    "Baker's Game",    "Eight Off",           "Sea Towers",        "Two Cells",
    "Three Cells", "FreeCell [hard]", "Baker's Game [hard]", "Sea Towers [hard]", "Penguin",
    "Spidercells", "Stalactites",     "Baker's Dozen",       "Beleaguered Castle"};

// An empty span for rows without direct names; looping over it or inserting from it does nothing,
// so no row needs a special case.
constexpr std::span<const std::string_view> kNone;

// name, type, filter, icon, enabled, permanent, numbers, names
constexpr vlmDefaultGroup kGroups[] = {
    {"All Games", T::dynamic, F::allGames, I::none, true, true, {}, kNone},
    {"Favorites", T::favorite, F::favorites, I::none, true, true, {}, kNone},
    {"Most Popular", T::dynamic, F::mostPopular, I::none, true, true, {}, kNone},
    {"Most Played", T::dynamic, F::mostPlayed, I::none, true, true, {}, kNone},
    {"Most Recent", T::dynamic, F::mostRecent, I::none, true, true, {}, kNone},
    {"New Games", T::dynamic, F::newGames, I::none, true, false, {}, kNone},
    {"Windows Games", T::fixed, F::none, I::none, false, false, "1 11 22", kNone},
    {"Least Favorite Games", T::fixed, F::none, I::none, false, false, "32 39 259 742",
     kLeastFavorite},
    {"Klondike Type", T::automatic, F::none, I::klondike, true, false, {}, kNone},
    {"Canfield Type", T::automatic, F::none, I::canfield, true, false, {}, kNone},
    {"FreeCell Type", T::automatic, F::none, I::freecell, true, false, {}, kNone},
    {"Spider Type", T::automatic, F::none, I::spider, true, false, {}, kNone},
    {"Forty Thieves Type", T::automatic, F::none, I::thieves, true, false, {}, kNone},
    {"Fan Type", T::automatic, F::none, I::fan, true, false, {}, kNone},
    {"Addition Type", T::automatic, F::none, I::addition, true, false, {}, kNone},
    {"Castle Type", T::automatic, F::none, I::castle, true, false, {}, kNone},
    {"Yukon Type", T::automatic, F::none, I::yukon, true, false, {}, kNone},
    {"Terrace Type", T::automatic, F::none, I::terrace, true, false, {}, kNone},
    {"Gaps Type", T::automatic, F::none, I::gaps, true, false, {}, kNone},
    {"Golf Type", T::automatic, F::none, I::golf, true, false, {}, kNone},
    {"Matching Type", T::automatic, F::none, I::matching, true, false, {}, kNone},
    {"Pyramid Type", T::automatic, F::none, I::pyramid, true, false, {}, kNone},
    {"BlackJack Type", T::automatic, F::none, I::blackjack, false, false, {}, kNone},
    {"Pelmanism Type", T::automatic, F::none, I::pelmanism, false, false, {}, kNone},
    {"One Deck Type", T::automatic, F::none, I::oneDeck, false, false, {}, kNone},
    {"Two Deck Type", T::automatic, F::none, I::twoDeck, false, false, {}, kNone},
    {"Three Deck Type", T::automatic, F::none, I::threeDecks, false, false, {}, kNone},
    {"Four Deck Type", T::automatic, F::none, I::fourDeck, false, false, {}, kNone},
    {"1 Deck Games", T::automatic, F::oneDeck, I::none, true, false, {}, kNone},
    {"2 Deck Games", T::automatic, F::twoDecks, I::none, true, false, {}, kNone},
    {"3 Deck Games", T::automatic, F::threeDecks, I::none, false, false, {}, kNone},
    {"4 Deck Games", T::automatic, F::fourDecks, I::none, false, false, {}, kNone},
    {"Multiple Deck Games", T::automatic, F::multipleDecks, I::none, false, false, {}, kNone},
    {"Many Deck Games", T::automatic, F::manyDecks, I::none, true, false, {}, kNone},
    {"Klondike Type [LKS]", T::fixed, F::none, I::none, false, false, {}, kKlondikeLks},
    {"Canfield Type [LKS]", T::fixed, F::none, I::none, false, false, {}, kCanfieldLks},
    {"FreeCell Type [LKS]", T::fixed, F::none, I::none, false, false, {}, kFreeCellLks},
    {"Spider Type [LKS]", T::fixed, F::none, I::none, false, false, {}, kSpiderLks},
    {"Forty Thieves Type [LKS]", T::fixed, F::none, I::none, false, false, {}, kThievesLks},
    {"Fan Type [LKS]", T::fixed, F::none, I::none, false, false, {}, kFanLks},
    {"Addition Type [LKS]", T::fixed, F::none, I::none, false, false, {}, kAdditionLks},
    {"Castle Type [LKS]", T::fixed, F::none, I::none, false, false, {}, kCastleLks},
    {"Yukon Type [LKS]", T::fixed, F::none, I::none, false, false, {}, kYukonLks},
    {"Terrace Type [LKS]", T::fixed, F::none, I::none, false, false, {}, kTerraceLks},
    {"2 Deck Games [LKS]", T::fixed, F::none, I::none, false, false, {}, kTwoDeckLks},
    {"3 and 4 Deck Games [LKS]", T::fixed, F::none, I::none, false, false, {}, kManyDeckLks},
    {"Small Table Games [LKS]", T::fixed, F::none, I::none, false, false, {}, kSmallTableLks},
    {"Regular Table Games [LKS]", T::fixed, F::none, I::none, false, false, {}, kRegularTableLks},
    {"Large Table Games [LKS]", T::fixed, F::none, I::none, false, false, {}, kLargeTableLks},
    {"Simple Games", T::fixed, F::none, I::none, true, false, {}, kSimple},
    {"Original Games", T::fixed, F::none, I::none, true, false, {}, kOriginal},
    {"Open Games", T::fixed, F::none, I::none, true, false, {}, kOpen},
    {"Most Popular [LKS]", T::fixed, F::none, I::none, false, false, {}, kMostPopularLks},
    {"Huge Card Set", T::dynamic, F::hugeCards, I::none, false, false, {}, kNone},
    {"Large Card Set", T::dynamic, F::largeCards, I::none, false, false, {}, kNone},
    {"Medium Card Set", T::dynamic, F::mediumCards, I::none, false, false, {}, kNone},
    {"Small Card Set", T::dynamic, F::smallCards, I::none, false, false, {}, kNone},
    {"Tiny Card Set", T::dynamic, F::tinyCards, I::none, false, false, {}, kNone},
    {"Very Easy Games", T::fixed, F::none, I::none, true, false, {}, kVeryEasy},
    {"Easy Games", T::fixed, F::none, I::none, true, false, {}, kEasy},
    {"Medium Games", T::fixed, F::none, I::none, true, false, {}, kMedium},
    {"Hard Games", T::fixed, F::none, I::none, true, false, {}, kHard},
    {"Very Hard Games", T::fixed, F::none, I::none, true, false, {}, kVeryHard},
    {"All Luck Games", T::fixed, F::none, I::none, true, false, {}, kAllLuck},
    {"Mostly Luck Games", T::fixed, F::none, I::none, true, false, {}, kMostlyLuck},
    {"Skill/Luck Balanced Games", T::fixed, F::none, I::none, true, false, {}, kBalanced},
    {"Mostly Skill Games", T::fixed, F::none, I::none, true, false, {}, kMostlySkill},
    {"All Skill Games", T::fixed, F::none, I::none, true, false, {}, kAllSkill},
    {"Not Played", T::dynamic, F::notPlayed, I::none, true, false, {}, kNone},
    {"Not Won", T::dynamic, F::notWon, I::none, true, false, {}, kNone},
    {"Not Lost", T::dynamic, F::notLost, I::none, false, false, {}, kNone},
};

// The names a fixed row selects, numbers first, in list order.
std::vector<std::string_view> ListedNames(const vlmDefaultGroup& row) {
    // The views point at the constant tables of names, not at the local string of numbers below,
    // so they stay valid after the return.
    std::vector<std::string_view> names;
    // A copy with its own storage, so that each number can be cut out as a string ending in a
    // null, which a view into the table would not give.
    const std::string numbers(row.numbers);
    for (size_t at = 0; at < numbers.size();) {
        // The last number has no blank after it; find then gives npos and min turns that into the
        // length. For "1 11 22" the ends are 1, 4 and 7, giving the tokens "1", "11" and "22", and
        // the next start of 8 ends the loop.
        const size_t end = std::min(numbers.find(' ', at), numbers.size());
        const std::string token = numbers.substr(at, end - at);
        at = end + 1;
        // Two blanks in a row, or a leading one, give an empty token, which must not reach the
        // number parser.
        if (token.empty()) continue;
        const std::string_view name =
            vlmDefaultGroups::SiblingName(vlmNumbers::ParseDecimal(token.c_str()));
        // An unknown slot gives an empty name and is dropped here, so one unknown number does not
        // stop the numbers after it.
        if (!name.empty()) names.push_back(name);
    }
    // Direct names come after the numbered ones. A game reached both ways is not filtered here but
    // in WriteMembers, which compares catalogue entries instead of spellings.
    names.insert(names.end(), row.names.begin(), row.names.end());
    return names;
}

void AddMember(clXMLDocument& doc, const std::string& name) {
    // When no element was added the cursor has not moved, so leaving would climb out of the GROUP
    // and put later games in the wrong place.
    if (!doc.AddElement("GAME")) return;
    doc.SetAttribute("name", name.c_str());
    doc.LeaveElement();
}

void WriteMembers(clXMLDocument& doc, const vlmDefaultGroup& row,
                  const vlmGameCatalogue& catalogue) {
    // Membership of an automatic group is settled now, in catalogue order: a game must pass both
    // the filter and the icon test. "2 Deck Games" sets only a filter and "Klondike Type" only an
    // icon. Games added to the catalogue later are not in a file already written.
    if (row.type == vlmGroupType::automatic) {
        for (const vlmGameInfo& game : catalogue.Entries())
            if (vlmFilterAdmits(row.filter, game, {}) && vlmIconAdmits(row.icon, game))
                AddMember(doc, game.name);
        return;
    }
    // Dynamic and favorite rows end here with an empty GROUP; their filter code is all the file
    // says about their content.
    if (row.type != vlmGroupType::fixed) return;
    // Entries already written for this row. The pointers lead into the catalogue, which is const
    // here and so keeps its entries in place while they are used.
    std::vector<const vlmGameInfo*> written;
    for (std::string_view name : ListedNames(row)) {
        const vlmGameInfo* game = catalogue.FindByName(name);
        // Comparing entries catches a game listed by number and by name, or in two spellings,
        // since both lead to the same first match. The search is linear, which is enough for lists
        // of a few dozen names.
        if (!game || std::find(written.begin(), written.end(), game) != written.end()) continue;
        written.push_back(game);
        // Writes the name as the catalogue spells it, not as the list does, so that the file
        // agrees with the catalogue even in letter case.
        AddMember(doc, game->name);
    }
}

} // namespace

namespace vlmDefaultGroups {

std::span<const vlmDefaultGroup> Table() {
    return kGroups;
}

std::string_view SiblingName(std::int32_t slot) {
    // Also stops zero and negative numbers, so a caller may pass whatever it parsed without
    // checking it first.
    if (slot < 1 || slot >= kSiblingSlots) return {};
    for (const SiblingSlot& s : kSiblings)
        if (s.slot == slot) return s.name;
    return {};
}

void Build(clXMLDocument& doc, const vlmGameCatalogue& catalogue) {
    // Drops what the document held before, so that calling Build again on the same document does
    // not add a second set of groups.
    doc.Clear();
    doc.AddElement(vlmGameGroups::kRootName);
    doc.SetAttribute("version", vlmGameGroups::kVersion);
    for (const vlmDefaultGroup& row : kGroups) {
        // The skip must come before any attribute or LeaveElement: without a new GROUP the cursor
        // is still on the root, and both would act on that instead.
        if (!doc.AddElement("GROUP")) continue;
        doc.SetAttribute("name", std::string(row.name).c_str());
        doc.SetAttribute("type", std::string(vlmKeywords::NameOf(kGroupTypes, row.type)).c_str());
        // Attributes with default values are left out, which makes "none" the meaning of a missing
        // filter or icon. "All Games" thus gets a filter but no icon.
        if (row.filter != vlmGroupFilter::none)
            doc.SetAttribute("filter",
                             std::string(vlmKeywords::NameOf(kGroupFilters, row.filter)).c_str());
        if (row.icon != vlmGroupIcon::none)
            doc.SetAttribute("icon",
                             std::string(vlmKeywords::NameOf(kGroupIcons, row.icon)).c_str());
        // The defaults are enabled and not permanent, so just the exceptions are written. "Windows
        // Games" gets enabled as false and no permanent attribute; "Favorites" gets permanent as
        // true and no enabled attribute.
        if (!row.enabled) doc.SetAttributeBool("enabled", false);
        if (row.permanent) doc.SetAttributeBool("permanent", true);
        // AddMember returns the cursor to the GROUP after each game, so the single LeaveElement
        // below leads back to the root for the next row.
        WriteMembers(doc, row, catalogue);
        doc.LeaveElement();
    }
    doc.LeaveElement();
}

// Build reports nothing, so the result speaks for the save alone. A group that ended up without
// games is still written and does not count as a failure.
bool Write(const std::string& path, const vlmGameCatalogue& catalogue) {
    clXMLDocument doc;
    Build(doc, catalogue);
    return doc.Save(path.c_str());
}

} // namespace vlmDefaultGroups
