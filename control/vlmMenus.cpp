/*
 * Builds the menus, shortcuts and tool bar as plain data keyed by command numbers, and turns such
 * numbers back into what they select. The builders make new item trees at each call, while the
 * shortcut and web page tables are constants. On the way back vlmWebPageOf finds a command's page
 * and vlmWebPageAddress makes the address from it; the card-set and card-size functions subtract
 * the first number of their range. Those two rely on the builders numbering their items
 * consecutively, so both sides have to change together.
 */
#include "control/vlmMenus.h"

#include <array>

namespace {

namespace id = vlmCommandId;
using Items = std::vector<vlmMenuItem>;

// The text is copied into the item, so the item does not depend on the caller's string staying
// alive.
vlmMenuItem Item(std::int32_t command, std::string_view text) {
    return {command, std::string(text), {}};
}
// A default item has command 0 and no children, which is just what IsSeparator() tests for.
vlmMenuItem Separator() {
    return {};
}
// With command 0, it is the children that tell a submenu from a separator; an empty list here
// would make IsSeparator() true.
vlmMenuItem Submenu(std::string_view text, Items children) {
    return {0, std::string(text), std::move(children)};
}

// The Internet menu; the list's "View High Scores" lists all games, the
// game's shows its own.
vlmMenuItem InternetMenu(std::int32_t highScoresPage) {
    // The "Games" items take their numbers from otherGamesFirst on, and kPages lists the same
    // numbers in the same order, so a reordering here needs one there.
    return Submenu("&Internet", {Item(id::webSite, "Quillon on the Web"),
                                 Item(id::latestVersion, "Download Latest Version"),
                                 Item(id::cardSetsPage, "Download Additional Card Sets"),
                                 Item(highScoresPage, "View High Scores"), Separator(),
                                 Item(id::newsletter, "Free Email Newsletter"),
                                 Item(id::customerService, "Customer Service"),
                                 Item(id::forum, "Discussion Forum"), Separator(),
                                 Submenu("&Games", {Item(id::otherGamesFirst, "Quillon Mahjong"),
                                                    Item(id::otherGamesFirst + 1, "Quillon Spider"),
                                                    Item(id::otherGamesLast, "Quillon Hearts")})});
}

// Several keys may send one command: Ctrl+Z, Ctrl+U and Backspace all undo. The keys shown after
// the tab in the menu texts are written separately, so a changed shortcut has to be changed in
// both places.
constexpr vlmAccelerator kAccelerators[] = {
    {"Ctrl+X", id::close},   {"Ctrl+N", id::newGame},  {"Ctrl+S", id::select},
    {"F11", id::next},       {"F12", id::previous},    {"Ctrl+G", id::restart},
    {"F5", id::open},        {"F6", id::save},         {"F3", id::about},
    {"Ctrl+A", id::about},   {"F2", id::helpCenter},   {"F1", id::rules},
    {"Ctrl+H", id::hint},    {"Ctrl+Z", id::undo},     {"Ctrl+U", id::undo},
    {"Backspace", id::undo}, {"Ctrl+Y", id::redo},     {"Ctrl+R", id::redo},
    {"Space", id::redo},     {"Ctrl+P", id::snapshot}, {"Ctrl+Q", id::undoToSnapshot},
    {"Return", id::enter},   {"Enter", id::enter},     {"Ctrl+M", id::autoMove},
    {"Esc", id::pause},      {"Pause", id::pause},     {"Ctrl+Del", id::minimize},
};

struct PageRow {
    std::int32_t command;
    vlmWebPage page;
};
// The sub-name is joined straight onto the page name, so the latestVersion row leads to
// "latest440.html". Two commands may share a page, as cardSetsPage and moreCardSets do.
constexpr PageRow kPages[] = {
    {id::webSite, {"index", {}}},
    {id::latestVersion, {"latest", "440"}},
    {id::cardSetsPage, {"cardsets", {}}},
    {id::moreCardSets, {"cardsets", {}}},
    {id::newsletter, {"newsletter", {}}},
    {id::customerService, {"customer", {}}},
    {id::forum, {"forum", {}}},
    {id::otherGamesFirst, {"mahjong", {}}},
    {id::otherGamesFirst + 1, {"spider", {}}},
    {id::otherGamesLast, {"hearts", {}}},
};

// The same digits stand as the sub-name in the latestVersion row above.
constexpr std::string_view kVersionQuery = "v=440";

} // namespace

// The list reuses command numbers of the game screen under other captions: newGame is "Play" and
// hint is "Rules" here, so what a number means depends on the screen that sends it.
std::vector<vlmMenuItem> vlmListMenuBar() {
    return {
        Submenu("&Game", {Item(id::random, "&Random"), Separator(),
                          Item(id::backupStatistics, "&Backup Statistics..."),
                          Item(id::restoreStatistics, "Restore Statistics..."), Separator(),
                          Item(id::close, "E&xit\tCtrl+X")}),
        Submenu("&Action", {Item(id::newGame, "&Play"), Item(id::hint, "&Rules"),
                            Item(id::statistics, "St&atistics")}),
        Submenu("&Options",
                {Item(id::options, "&Options..."), Item(id::highScores, "&High Scores..."),
                 Item(id::climbMode, "&Climb Mode"),
                 Submenu("&View", {Item(id::viewLargeIcons, "Large Icons"),
                                   Item(id::viewSmallIcons, "Small Icons"),
                                   Item(id::viewList, "List"), Item(id::viewDetails, "Details"),
                                   Separator(), Item(id::viewReset, "Reset")})}),
        InternetMenu(id::highScoreList),
        Submenu("&Help", {Item(id::rules, "&Games\tF1"), Item(id::helpCenter, "&Help Center\tF2"),
                          Item(id::quickLaunch, "&Quick Launch"), Separator(),
                          Item(id::customerService, "Customer Service"), Separator(),
                          Item(id::about, "&About\tF3")}),
    };
}

std::vector<vlmMenuItem> vlmGameMenuBar(const std::vector<std::string>& cardSets) {
    Items sets;
    // The second bound keeps the numbers within cardSetFirst..cardSetLast, the range
    // vlmCardSetOfCommand accepts; sets beyond it are left out of the menu. The position in
    // cardSets is the offset, so the caller must keep the same order when it maps a command back.
    for (std::size_t i = 0; i < cardSets.size() && i <= id::cardSetLast - id::cardSetFirst; ++i)
        sets.push_back(Item(id::cardSetFirst + static_cast<std::int32_t>(i), cardSets[i]));
    // Without card sets there is nothing to divide, and the submenu would open with a stray line.
    // The download item below is added in either case, so the submenu never ends up empty.
    if (!sets.empty()) sets.push_back(Separator());
    sets.push_back(Item(id::moreCardSets, "Download Additional Card Sets"));
    return {
        Submenu("&Game", {Item(id::newGame, "&New\tCtrl+N"), Item(id::select, "S&elect...\tCtrl+S"),
                          Item(id::next, "Nex&t\tF11"), Item(id::previous, "&Previous\tF12"),
                          Item(id::restart, "&Restart\tCtrl+G"), Separator(),
                          Item(id::open, "&Open...\tF5"), Item(id::save, "&Save...\tF6"),
                          Separator(), Item(id::shortcut, "&Create Desktop Shortcut"), Separator(),
                          Item(id::close, "E&xit\tCtrl+X")}),
        Submenu("&Action",
                {Item(id::hint, "&Hint\tCtrl+H"), Separator(), Item(id::undo, "&Undo\tCtrl+Z"),
                 Item(id::redo, "&Redo\tCtrl+Y"), Separator(),
                 Item(id::snapshot, "&Take Snapshot\tCtrl+P"),
                 Item(id::undoToSnapshot, "&Back to Snapshot\tCtrl+Q"), Separator(),
                 Item(id::autoMove, "&AutoMove\tCtrl+M"), Item(id::pause, "&Pause\tEsc")}),
        Submenu("&Options",
                {Item(id::options, "&Options..."), Item(id::statistics, "St&atistics"), Separator(),
                 Item(id::gameSaving, "Game &Saving"), Item(id::autoPlay, "&AutoPlay"),
                 Item(id::favorite, "&Favorite"), Separator(),
                 Item(id::cardBacks, "Card &Backs..."), Submenu("Card Se&t", std::move(sets)),
                 Submenu("Card Si&ze",
                         {Item(id::cardSizeAutomatic, "Automatic"), Separator(),
                          Item(id::cardSizeAutomatic + 1, "Huge"),
                          Item(id::cardSizeAutomatic + 2, "Large"),
                          Item(id::cardSizeAutomatic + 3, "Medium"),
                          Item(id::cardSizeAutomatic + 4, "Small"), Item(id::cardSizeTiny, "Tiny"),
                          Separator(), Item(id::cardSizeCustom, "Custom...")})}),
        InternetMenu(id::gameHighScores),
        Submenu("&Help", {Item(id::rules, "&Rules\tF1"), Item(id::helpCenter, "&Help Center\tF2"),
                          Separator(), Item(id::customerService, "Customer Service"), Separator(),
                          Item(id::about, "&About\tF3")}),
    };
}

// Repeats the commands of the list's Action and View menus, so a choice here is handled like the
// same choice in the menu bar.
std::vector<vlmMenuItem> vlmListPopupMenu() {
    return {Item(id::newGame, "Play"),
            Item(id::hint, "Rules"),
            Item(id::statistics, "Statistics"),
            Separator(),
            Item(id::viewLargeIcons, "Large Icons"),
            Item(id::viewSmallIcons, "Small Icons"),
            Item(id::viewList, "List"),
            Item(id::viewDetails, "Details"),
            Separator(),
            Item(id::viewReset, "Reset")};
}

std::vector<vlmMenuItem> vlmTrayMenu() {
    return {Item(id::restoreWindow, "Quillon"), Separator(), Item(id::close, "Exit")};
}

std::span<const vlmAccelerator> vlmAccelerators() {
    return kAccelerators;
}

// Climb mode changes just the first number of its button, 19 when on and 20 when off; the command
// stays the same, so the bar has to be built again after the mode changes.
std::vector<vlmToolButton> vlmListToolBar(bool climb) {
    return {{2, id::random, " Random "},
            {3, id::options, " Options "},
            {4, id::webSite, " Web Site "},
            {5, id::highScores, " High Scores "},
            {},
            {climb ? 19 : 20, id::climbMode, " Climb Mode "},
            {},
            {0, id::toolBarHelp, " Help "},
            {},
            {1, id::close, " Exit "}};
}

// A command without a row gives nothing, and that includes the two high-score commands of the
// Internet menus, whose addresses the caller has to find another way. The returned views point at
// string literals and stay valid.
std::optional<vlmWebPage> vlmWebPageOf(std::int32_t command) {
    for (const PageRow& row : kPages)
        if (row.command == command) return row.page;
    return std::nullopt;
}

// The address must come without a query, since a '?' is put in regardless. A source "s=1" gives
// "?v=440&s=1" at the end, and an empty one leaves no trailing '&'. The source is added as it
// stands, without escaping.
std::string vlmWebAddress(std::string_view address, std::string_view source) {
    std::string out(address);
    out += '?';
    out += kVersionQuery;
    if (!source.empty()) {
        out += '&';
        out += source;
    }
    return out;
}

// The base has to end with its own slash, as none is added: "b/" with page "latest" and sub "440"
// gives "b/latest440.html?v=440". An empty sub-name adds nothing.
std::string vlmWebPageAddress(std::string_view base, const vlmWebPage& page,
                              std::string_view source) {
    std::string address(base);
    address += page.page;
    address += page.sub;
    address += ".html";
    return vlmWebAddress(address, source);
}

// The range test comes first so that the difference cannot be negative. With a count of 3,
// cardSetFirst + 2 gives 2 and cardSetFirst + 3 gives nothing; a count of 0 refuses them all.
std::optional<std::int32_t> vlmCardSetOfCommand(std::int32_t command, std::int32_t count) {
    if (command < id::cardSetFirst || command > id::cardSetLast) return std::nullopt;
    const std::int32_t index = command - id::cardSetFirst;
    if (index >= count) return std::nullopt;
    return index;
}

// The menu's order is the numbering: Automatic gives 0, Huge 1, and so on down to Small, 4. An
// item put in between would shift the sizes after it.
std::optional<std::int32_t> vlmCardSizeOfCommand(std::int32_t command) {
    if (command < id::cardSizeAutomatic || command > id::cardSizeTiny) return std::nullopt;
    return command - id::cardSizeAutomatic;
}
