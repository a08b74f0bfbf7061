/*
 * Holds one item per catalogue game with the current player's statistics and turns commands and
 * clicks into a new order, a changed option or a started game. Fill rebuilds the items from the
 * store and ends in Sort; where only the view, sort key or group has changed, Sort alone is
 * enough. Both move items, so they carry the selection over by game pointer and not by index.
 * View, sort key and group live in the shared options and may hold stale values, so the code reads
 * them through View, SortKey and CurrentGroup, which replace values out of range.
 */
#include "control/vlmGameList.h"

#include "definitions/vlmGameCatalogue.h"
#include "definitions/vlmGameGroups.h"
#include "engine/vlmRandom.h"
#include "playerdata/vlmOptions.h"

#include <algorithm>

namespace {

struct TipRow {
    std::int32_t command;
    std::string_view tip;
};
constexpr TipRow kTips[] = {
    {vlmCommandId::close, "Exit"},           {vlmCommandId::random, "Random"},
    {vlmCommandId::options, "Options"},      {vlmCommandId::highScores, "High Scores"},
    {vlmCommandId::climbMode, "Climb Mode"}, {vlmCommandId::webSite, "Web Site"},
    {vlmCommandId::toolBarHelp, "Help"},
};

// Indexed by view code, so the order must follow vlmListView: large icons 0 up to details 3. The
// assertion below checks the number of entries, not their order.
constexpr std::int32_t kViewCommands[] = {vlmCommandId::viewLargeIcons,
                                          vlmCommandId::viewSmallIcons, vlmCommandId::viewList,
                                          vlmCommandId::viewDetails};
static_assert(std::size(kViewCommands) == vlmListView::kLast + 1);

// The filters answered from the player's own data. PassesPlayerFilter must have a case for each of
// them: one named only here would fall to its default and admit nothing but the games the group
// lists by name.
bool IsPlayerFilter(std::int32_t filter) {
    switch (filter) {
    case vlmGroupFilter::favorites:
    case vlmGroupFilter::mostPlayed:
    case vlmGroupFilter::mostRecent:
    case vlmGroupFilter::notPlayed:
    case vlmGroupFilter::notWon:
    case vlmGroupFilter::notLost:
        return true;
    default:
        return false;
    }
}

} // namespace

vlmGameList::vlmGameList(const vlmGameCatalogue& catalogue, const vlmGameGroups& groups,
                         vlmOptions& options, vlmGameListHost& host)
    : catalogue_(catalogue), groups_(groups), options_(options), host_(host) {
    player_ = options.global.player;
}

bool vlmGameList::Initialize() {
    if (catalogue_.Count() == 0) {
        message_ = kCatalogueFailed;
        return false;
    }
    closed_ = false;
    // Reached only with a filled catalogue. After a failed start columnsRead_ is still false, so
    // Close writes no columns.
    columns_ = vlmListColumnSettings::Read(options_.Store(), player_);
    columnsRead_ = true;
    // Writes the corrected group back: with 5 groups a stored filter of 12 becomes 0.
    options_.player.filter = CurrentGroup();
    Fill();
    return true;
}

void vlmGameList::Close() {
    if (columnsRead_ && View() == vlmListView::details) columns_.Write(options_.Store(), player_);
    closed_ = true;
}

// ------------------------------------------------------------------ filling

void vlmGameList::Fill() {
    // Taken before the items are cleared. The pointer leads into the catalogue, which outlives the
    // items, so it still identifies the game afterwards.
    const vlmGameInfo* selected = selected_ >= 0 ? items_[size_t(selected_)].game : nullptr;
    items_.clear();
    items_.reserve(size_t(catalogue_.Count()));
    for (const vlmGameInfo& game : catalogue_.Entries()) {
        vlmGameListItem item;
        item.game = &game;
        item.summary = vlmReadStatisticsSummary(options_.Store(), player_, game.name);
        item.texts = vlmListColumnTexts(game, item.summary);
        items_.push_back(std::move(item));
    }
    // Sort reads items_[selected_] itself. The old index would now name another game, or none, so
    // it is cleared first and the game is looked up once the order is final. If nothing was
    // selected, no item matches and -1 stays.
    selected_ = -1;
    Sort();
    for (size_t i = 0; i < items_.size(); ++i)
        if (items_[i].game == selected) selected_ = static_cast<std::int32_t>(i);
}

void vlmGameList::Sort() {
    const vlmGameInfo* selected = selected_ >= 0 ? items_[size_t(selected_)].game : nullptr;
    // From catalogue order, so items that compare equal always stand in it.
    std::sort(items_.begin(), items_.end(),
              [](const auto& a, const auto& b) { return a.game < b.game; });
    // With key 0 this does nothing and the catalogue order made above remains, which is how an
    // earlier column order is undone.
    vlmSortListItems(items_, EffectiveSortKey());
    selected_ = -1;
    for (size_t i = 0; i < items_.size(); ++i)
        if (items_[i].game == selected) selected_ = static_cast<std::int32_t>(i);
}

// Only the details view obeys the stored sort key. Elsewhere a most played group sorts by key 2
// (column 1 forward) and a most recent group by key 7 (column 6 forward), both of which put the
// largest value first; other groups keep catalogue order.
std::int32_t vlmGameList::EffectiveSortKey() const {
    if (View() == vlmListView::details) return SortKey();
    const vlmGameGroup* group = groups_.At(CurrentGroup());
    if (!group) return vlmListSort::kNone;
    if (group->filter == vlmGroupFilter::mostPlayed)
        return vlmListSort::KeyOf(vlmListColumn::games, false);
    if (group->filter == vlmGroupFilter::mostRecent)
        return vlmListSort::KeyOf(vlmListColumn::lastPlayed, false);
    return vlmListSort::kNone;
}

// ---------------------------------------------------------------- commands

void vlmGameList::Start(const vlmGameInfo& game) {
    // Closing depends on the host's answer: a game that fails to open leaves closed_ false and the
    // list usable.
    if (host_.StartGame(game)) Close();
}

void vlmGameList::New() {
    if (selected_ >= 0) Start(*items_[size_t(selected_)].game);
}

void vlmGameList::Enter() {
    New();
}

void vlmGameList::Random() {
    // Without items there is no index to draw.
    if (items_.empty()) return;
    vlmRandom& random = vlmRandom::Global();
    random.Seed(vlmRandom::CRand());
    // Draws among all items, whatever the current group. The result is used directly as an index,
    // so the size must act as an exclusive bound: 3 items give 0 to 2.
    const std::int32_t at = random.NextInt(0, static_cast<std::int32_t>(items_.size()));
    Start(*items_[size_t(at)].game);
}

void vlmGameList::Hint() {
    const vlmGameInfo* game = selected_ >= 0 ? items_[size_t(selected_)].game : nullptr;
    // Falls back to the general topic both without a selection and for a game whose helpId is 0.
    host_.OpenHelp(game && game->helpId != 0 ? game->helpId : kGeneralHelpTopic);
}

void vlmGameList::Rules() {
    host_.OpenHelp(kGeneralHelpTopic);
}

void vlmGameList::Statistics() {
    if (selected_ < 0) return;
    host_.ShowStatistics(*items_[size_t(selected_)].game);
    // The summaries are copies made by Fill, so changes made in the dialog show only after reading
    // them again.
    Fill();
}

void vlmGameList::Snapshot() {
    host_.BackupStatistics();
}

void vlmGameList::UndoToSnapshot() {
    if (host_.RestoreStatistics()) Fill();
}

void vlmGameList::SetView(std::int32_t view) {
    if (view < 0 || view > vlmListView::kLast) return;
    options_.player.view = view;
    // The effective key depends on the view: leaving details drops the column order for that of
    // the group.
    Sort();
}

// Resets widths and column order only; view, sort key and group stay. The defaults reach the store
// with the next column write, in Close or PlayerChanged.
void vlmGameList::ResetView() {
    columns_ = vlmListColumnSettings::Defaults();
    Fill();
}

// The order matters: the former player's columns and options are written while player_ and
// global.player still name him, and only then do both names change. Unlike Close, this writes the
// columns in whatever view is current.
void vlmGameList::PlayerChanged(const std::string& player) {
    if (columnsRead_) columns_.Write(options_.Store(), player_);
    options_.SavePlayer();
    options_.global.player = player;
    player_ = player;
    // A new player starts from the defaults, not from the former player's
    // values that his key may lack.
    options_.player = vlmPlayerOptions{};
    // A player who cannot be loaded is created and then loaded; if creating fails too, the
    // defaults set above stay in force.
    if (!options_.LoadPlayer() && options_.CreatePlayer(player)) options_.LoadPlayer();
    columns_ = vlmListColumnSettings::Read(options_.Store(), player_);
    columnsRead_ = true;
    options_.player.filter = CurrentGroup();
    // Keeps Fill from carrying the former player's selection over to the new one.
    selected_ = -1;
    Fill();
}

void vlmGameList::Refresh() {
    Fill();
    // Stores the corrected index, should the old one now lie beyond the groups.
    SetCurrentGroup(CurrentGroup());
}

std::string vlmGameList::ToolTip(std::int32_t command) const {
    for (const TipRow& row : kTips)
        if (row.command == command) return std::string(row.tip);
    return {};
}

// Commands on a single game follow the selection, and resetting the view follows the details view.
// Just one of the four view rows ends in true, because View() always yields a code from 0 to 3.
std::vector<vlmCommandState> vlmGameList::MenuState() const {
    const bool selected = selected_ >= 0;
    std::vector<vlmCommandState> state = {
        {vlmCommandId::newGame, selected, false},
        {vlmCommandId::hint, selected, false},
        {vlmCommandId::statistics, selected, false},
        {vlmCommandId::viewReset, View() == vlmListView::details, false},
        {vlmCommandId::climbMode, true, options_.player.climbmode},
    };
    for (std::int32_t view = 0; view <= vlmListView::kLast; ++view)
        state.push_back({kViewCommands[view], true, View() == view});
    return state;
}

// ------------------------------------------------------- the player's actions

void vlmGameList::SelectItem(std::int32_t index) {
    if (index >= -1 && index < static_cast<std::int32_t>(items_.size())) selected_ = index;
}

void vlmGameList::Activate(std::int32_t index) {
    if (index < 0 || index >= static_cast<std::int32_t>(items_.size())) return;
    Start(*items_[size_t(index)].game);
}

bool vlmGameList::StartByName(std::string_view name) {
    // Full names are tried across the whole catalogue before base names, so a game with this full
    // name wins over an earlier one with it as base name.
    const vlmGameInfo* game = catalogue_.FindByName(name);
    if (!game) game = catalogue_.FindByBaseName(name);
    if (!game) return false;
    Start(*game);
    // Start returns nothing; closed_, set through Close, tells whether the game opened.
    return closed_;
}

void vlmGameList::ClickColumn(std::int32_t column) {
    if (column < 0 || column >= vlmListColumn::kCount) return;
    // Clicking column 3 repeatedly gives the keys 4, -4, 4 and so on; a click on another column
    // starts with its forward key.
    options_.player.sort = vlmListSort::AfterClick(SortKey(), column);
    Sort();
}

void vlmGameList::DoubleClickHeader() {
    options_.player.sort = vlmListSort::kNone;
    // Fill and not just Sort, so the statistics are read afresh as well.
    Fill();
}

void vlmGameList::SetColumnWidth(std::int32_t column, std::int32_t width) {
    if (column < 0 || column >= vlmListColumn::kCount || width < 0) return;
    columns_.widths[size_t(column)] = width;
}

// Ten entries, each from 0 to 9 and none repeated, must name every column once. The order is
// assigned only after the whole check, so a refused one changes nothing.
void vlmGameList::SetColumnOrder(const std::array<std::int32_t, vlmListColumn::kCount>& order) {
    std::array<bool, vlmListColumn::kCount> seen{};
    for (std::int32_t c : order) {
        if (c < 0 || c >= vlmListColumn::kCount || seen[size_t(c)]) return;
        seen[size_t(c)] = true;
    }
    columns_.order = order;
}

void vlmGameList::SetCurrentGroup(std::int32_t index) {
    options_.player.filter = index >= 0 && index < groups_.Count() ? index : 0;
    // In the views without columns the group decides the order.
    Sort();
}

// --------------------------------------------------------------- what shows

std::int32_t vlmGameList::View() const {
    const std::int32_t view = options_.player.view;
    return view >= 0 && view <= vlmListView::kLast ? view : vlmListView::largeIcons;
}

std::int32_t vlmGameList::SortKey() const {
    const std::int32_t key = options_.player.sort;
    return key >= -vlmListColumn::kCount && key <= vlmListColumn::kCount ? key : vlmListSort::kNone;
}

std::int32_t vlmGameList::CurrentGroup() const {
    const std::int32_t index = options_.player.filter;
    return index >= 0 && index < groups_.Count() ? index : 0;
}

bool vlmGameList::PassesPlayerFilter(const vlmGameListItem& item, std::int32_t filter) const {
    const vlmStatisticsSummary& s = item.summary;
    // Among the `most` highest of `value`, and not 0.
    auto amongTop = [&](auto value, std::int32_t most) {
        // A game with value 0 never counts as a top one, even when fewer than `most` games have a
        // value.
        if (value(item) == 0) return false;
        std::int32_t above = 0;
        // Counts strictly larger values, so equal games share a rank and more than `most` can
        // pass: of 9, 7, 7 and 2 with `most` 2, the 9 has none above it and each 7 has one, so
        // three pass; the 2 has three above it and fails. Every call walks the whole list.
        for (const vlmGameListItem& other : items_) above += value(other) > value(item);
        return above < most;
    };
    switch (filter) {
    case vlmGroupFilter::favorites:
        // Read from the store on each call, as the item holds no copy; a missing value counts as
        // not a favourite.
        return options_.Store()
                   .ReadNumber(vlmOptions::GameKey(player_, item.game->name), "Favorite")
                   .value_or(0) != 0;
    case vlmGroupFilter::mostPlayed:
        return amongTop(
            [](const vlmGameListItem& i) { return std::uint64_t(i.summary.gamesPlayed); },
            options_.player.played);
    case vlmGroupFilter::mostRecent:
        return amongTop([](const vlmGameListItem& i) { return i.summary.lastPlayed; },
                        options_.player.recent);
    case vlmGroupFilter::notPlayed:
        return s.gamesPlayed == 0;
    case vlmGroupFilter::notWon:
        // Needs at least one game played, so unplayed games appear under notPlayed alone.
        return s.gamesPlayed > 0 && s.gamesWon == 0;
    case vlmGroupFilter::notLost:
        return s.gamesPlayed > 0 && s.gamesWon == s.gamesPlayed;
    default:
        return false;
    }
}

bool vlmGameList::InCurrentGroup(std::int32_t index) const {
    if (index < 0 || index >= static_cast<std::int32_t>(items_.size())) return false;
    const vlmGameGroup* group = groups_.At(CurrentGroup());
    // Without a group nothing is filtered out.
    if (!group) return true;
    const vlmGameListItem& item = items_[size_t(index)];
    const vlmGameInfo& game = *item.game;
    const bool listedOnly =
        group->type == vlmGroupType::fixed || group->type == vlmGroupType::custom;
    // Fixed and custom groups, and filters that need no player data, are decided by the group
    // itself.
    if (listedOnly || !IsPlayerFilter(group->filter)) return group->Admits(game, display_);
    // A game the group lists by name belongs at once; any other must pass both the player filter
    // and the group's icon.
    return group->Lists(game.name) ||
           (PassesPlayerFilter(item, group->filter) && vlmIconAdmits(group->icon, game));
}

std::string vlmGameList::StatusText() const {
    if (selected_ < 0) {
        // Counts the whole list, not just the current group.
        const size_t n = items_.size();
        return " " + std::to_string(n) + (n == 1 ? " game" : " games");
    }
    const vlmGameListItem& item = items_[size_t(selected_)];
    const vlmStatisticsSummary& s = item.summary;
    const std::string head = " " + item.game->name + " [" + item.game->typeName + "]";
    if (options_.player.climbmode) {
        if (s.climbGames == 0) return head;
        return head + " - Score: " + std::to_string(s.climbScore) +
               " (Level: " + std::to_string(s.climbGames) + ")";
    }
    if (s.gamesPlayed == 0) return head;
    // With 3 wins in 8 games the tail reads " -  37.5% (Games: 8)"; the second space comes from
    // the padded rate.
    return head + " - " + vlmWinRateText(s) + " (Games: " + std::to_string(s.gamesPlayed) + ")";
}

std::vector<vlmMenuItem> vlmGameList::PopupMenu() const {
    return vlmListPopupMenu();
}

std::vector<vlmToolButton> vlmGameList::ToolBar() const {
    std::vector<vlmToolButton> bar = vlmListToolBar(options_.player.climbmode);
    // Only the captions are emptied; the buttons themselves stay.
    if (!options_.player.listlabels)
        for (vlmToolButton& button : bar) button.caption = {};
    return bar;
}

std::vector<std::string> vlmGameList::PlayerNames() const {
    return options_.Players();
}

std::int32_t vlmGameList::CurrentPlayerIndex() const {
    const std::vector<std::string> names = PlayerNames();
    for (size_t i = 0; i < names.size(); ++i)
        if (names[i] == player_) return static_cast<std::int32_t>(i);
    return -1;
}
