// The game list screen driven headless over a small catalogue: items and
// their column texts, sorting, the status text, views and columns, groups,
// starting games and what is asked of the window.
#include "control/vlmGameList.h"

#include "definitions/vlmGameCatalogue.h"
#include "definitions/vlmGameGroups.h"
#include "engine/vlmRandom.h"
#include "lib/clXMLDocument.h"
#include "playerdata/vlmMemorySettingsStore.h"
#include "playerdata/vlmOptions.h"
#include "playerdata/vlmStatistics.h"

#include <algorithm>
#include <array>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

// The four entries differ on purpose: FreeCell alone has a base name, Spider has a HELP without an
// id and Yukon has no HELP at all. The tests of starting by name, help topics and the status text
// rest on these differences, so a change here moves their expected values.
constexpr const char* kGames = "<VELMORA>"
                               "<GAME name=\"Klondike\"><HELP id=\"20\" icon=\"klondike\"/></GAME>"
                               "<GAME name=\"FreeCell\" base=\"fc\"><HELP id=\"30\" "
                               "icon=\"freecell\"/></GAME>"
                               "<GAME name=\"Spider\"><HELP icon=\"spider\"/></GAME>"
                               "<GAME name=\"Yukon\"/>"
                               "</VELMORA>";

// The order of the groups gives the indexes the tests pass to SetCurrentGroup: 0 All Games, 1 Most
// Played, 2 Not Won, 3 Mine.
constexpr const char* kGroups =
    "<VELMORA version=\"1.1\">"
    "<GROUP name=\"All Games\" type=\"dynamic\" filter=\"allgames\"/>"
    "<GROUP name=\"Most Played\" type=\"dynamic\" filter=\"mostplayed\"/>"
    "<GROUP name=\"Not Won\" type=\"dynamic\" filter=\"notwon\"/>"
    "<GROUP name=\"Mine\" type=\"custom\"><GAME name=\"Yukon\"/></GROUP>"
    "</VELMORA>";

// Stands in for the window: requests from the list are noted in vectors, in the order they arrive,
// so a test can check both that something was asked and how often.
class Host : public vlmGameListHost {
public:
    bool StartGame(const vlmGameInfo& game) override {
        started.push_back(game.name);
        // The name is noted before the answer is given, so a refused start still shows up in
        // started.
        return opens;
    }
    void OpenHelp(std::int32_t topic) override { topics.push_back(topic); }
    void ShowStatistics(const vlmGameInfo& game) override {
        statistics.push_back(game.name);
        // Runs while the list is still inside its call, which lets a test change the store as an
        // open statistics dialog would.
        if (onStatistics) onStatistics();
    }
    bool RestoreStatistics() override { return true; }

    bool opens = true;
    std::vector<std::string> started;
    std::vector<std::int32_t> topics;
    std::vector<std::string> statistics;
    std::function<void()> onStatistics;
};

// Everything defaults to zero, so a test names just the values it cares about.
struct Summary {
    std::uint32_t played = 0, won = 0, best = 0, mean = 0, climbScore = 0, climbGames = 0,
                  climbTime = 0;
    std::uint64_t last = 0;
};

class GameList : public ::testing::Test {
protected:
    // The order matters: the groups are read against the loaded catalogue, and LoadPlayer takes no
    // name, so the current player is named and created before it.
    void SetUp() override {
        auto doc = std::make_unique<clXMLDocument>();
        doc->Parse(kGames);
        ASSERT_TRUE(catalogue.Load(std::move(doc), nullptr));
        clXMLDocument groupsDoc;
        groupsDoc.Parse(kGroups);
        ASSERT_TRUE(groups.Read(groupsDoc, catalogue));
        options.global.player = "Ann";
        ASSERT_TRUE(options.CreatePlayer("Ann"));
        ASSERT_TRUE(options.LoadPlayer());
    }

    // Writes the summary straight into the store, past any list that is already open; such a list
    // shows it after a Refresh or another reload. All values are written, so a second Put for the
    // same game sets those left out back to zero.
    void Put(const std::string& game, const Summary& s, const std::string& player = "Ann") {
        const vlmSettingsKey key = vlmOptions::GameKey(player, game);
        store.WriteNumber(key, "GamesPlayed", s.played);
        store.WriteNumber(key, "GamesWon", s.won);
        store.WriteNumber(key, "BestTime", s.best);
        store.WriteNumber(key, "AverageTime", s.mean);
        store.WriteNumber(key, "ClimbScore", s.climbScore);
        store.WriteNumber(key, "ClimbGames", s.climbGames);
        store.WriteNumber(key, "ClimbTime", s.climbTime);
        // The 64 bit time is stored as two 32 bit numbers: the cast keeps the low half and the
        // shift brings down the high half. Both halves zero stand for no known time.
        store.WriteNumber(key, "LastTimeLow", static_cast<std::uint32_t>(s.last));
        store.WriteNumber(key, "LastTimeHigh", static_cast<std::uint32_t>(s.last >> 32));
    }

    // Klondike played and won, FreeCell played and lost, Spider in climb
    // mode, Yukon never played.
    void PutPlayed() {
        // Times are in tenths of a second: 1234 is 123.4 seconds, shown as 02:03.4, and 2000 is
        // 200 seconds, shown as 03:20.0.
        Put("Klondike", {.played = 4,
                         .won = 2,
                         .best = 1234,
                         .mean = 2000,
                         .last = vlmIntervalsSince1601({2024, 3, 9, 14, 5, 59})});
        Put("FreeCell",
            {.played = 3, .won = 0, .last = vlmIntervalsSince1601({2024, 3, 10, 8, 0, 0})});
        // The last time stays zero although a game was played, so Spider ties with Yukon when
        // sorting by it.
        Put("Spider", {.played = 1,
                       .won = 1,
                       .best = 600,
                       .mean = 600,
                       .climbScore = 120,
                       .climbGames = 3,
                       .climbTime = 4567});
    }

    // Gives the items in their present order. Games outside the current group are among them too,
    // as Items() is not cut down to the group.
    std::vector<std::string> Names(const vlmGameList& list) const {
        std::vector<std::string> names;
        for (const vlmGameListItem& item : list.Items()) names.push_back(item.game->name);
        return names;
    }
    // For a name that is not in the list the result equals the number of items, which is no valid
    // index, so callers pass names they know to be there.
    std::int32_t IndexOf(const vlmGameList& list, const std::string& name) const {
        const auto names = Names(list);
        return static_cast<std::int32_t>(std::find(names.begin(), names.end(), name) -
                                         names.begin());
    }

    vlmGameCatalogue catalogue;
    vlmGameGroups groups;
    vlmMemorySettingsStore store;
    // Declared after store because its initializer uses it, and members are built in the order of
    // declaration.
    vlmOptions options{store};
    Host host;
};

TEST_F(GameList, ColumnsShowTheSummary) {
    PutPlayed();
    vlmGameList list(catalogue, groups, options, host);
    ASSERT_TRUE(list.Initialize());
    // An assertion that stops the test, since the rows below are picked by their position.
    ASSERT_EQ(Names(list), (std::vector<std::string>{"Klondike", "FreeCell", "Spider", "Yukon"}));
    using Texts = std::array<std::string, vlmListColumn::kCount>;
    // The rate is 2 wins of 4 games. It is padded to six characters, as in " 50.0%", so that it
    // lines up with "100.0%". The three climb columns stay empty without a climb score.
    EXPECT_EQ(list.Items()[0].texts, (Texts{"Klondike", "4", "2", " 50.0%", "02:03.4", "03:20.0",
                                            "2024-03-09 14:05", "", "", ""}));
    // A played game without a win shows "0" and a rate of zero, while its best and mean times of
    // zero are left empty.
    EXPECT_EQ(list.Items()[1].texts,
              (Texts{"FreeCell", "3", "0", "  0.0%", "", "", "2024-03-10 08:00", "", "", ""}));
    // The climb time of 4567 tenths is 456.7 seconds, or 7 minutes and 36.7 seconds. The last
    // played text is empty because the stored time is zero.
    EXPECT_EQ(list.Items()[2].texts, (Texts{"Spider", "1", "1", "100.0%", "01:00.0", "01:00.0", "",
                                            "120", "3", "07:36.7"}));
    // With no games played even the counts are empty instead of "0".
    EXPECT_EQ(list.Items()[3].texts, (Texts{"Yukon", "", "", "", "", "", "", "", "", ""}));
}

TEST_F(GameList, HeaderClicksSortAndReverse) {
    PutPlayed();
    // The sort by column takes effect in the details view, so the clicks would not reorder the
    // items in the default view.
    options.player.view = vlmListView::details;
    vlmGameList list(catalogue, groups, options, host);
    ASSERT_TRUE(list.Initialize());
    // Names the clicked column with the order after the first and after the second click. Ties
    // fall back to catalogue order in both directions: by score, Klondike, FreeCell and Yukon have
    // none and keep that order whether Spider stands before or after them. Wins are the exception,
    // where equal counts are decided by games played.
    struct Case {
        std::int32_t column;
        std::vector<std::string> first, second;
    } cases[] = {
        {vlmListColumn::games,
         {"Klondike", "FreeCell", "Spider", "Yukon"},
         {"Yukon", "Spider", "FreeCell", "Klondike"}},
        {vlmListColumn::name,
         {"FreeCell", "Klondike", "Spider", "Yukon"},
         {"Yukon", "Spider", "Klondike", "FreeCell"}},
        {vlmListColumn::rate,
         {"Spider", "Klondike", "FreeCell", "Yukon"},
         {"Yukon", "FreeCell", "Klondike", "Spider"}},
        // No wins on either side: as Games.
        {vlmListColumn::wins,
         {"Klondike", "Spider", "FreeCell", "Yukon"},
         {"Yukon", "FreeCell", "Spider", "Klondike"}},
        {vlmListColumn::lastPlayed,
         {"FreeCell", "Klondike", "Spider", "Yukon"},
         {"Spider", "Yukon", "Klondike", "FreeCell"}},
        {vlmListColumn::score,
         {"Spider", "Klondike", "FreeCell", "Yukon"},
         {"Klondike", "FreeCell", "Yukon", "Spider"}},
    };
    // All cases run on one list, so each also shows that the first click on a new column starts in
    // that column's own direction, although the column before was left reversed.
    for (const Case& c : cases) {
        list.ClickColumn(c.column);
        // The key is the column plus one, which leaves 0 free to mean unsorted even for column 0.
        EXPECT_EQ(list.SortKey(), c.column + 1);
        EXPECT_EQ(Names(list), c.first) << "column " << c.column;
        list.ClickColumn(c.column);
        // The complement is the negative of the first key: for column 1 the keys are 2 and then
        // -2. The sign holds the direction and the size holds the column.
        EXPECT_EQ(list.SortKey(), ~c.column);
        EXPECT_EQ(Names(list), c.second) << "column " << c.column << " reversed";
    }
    EXPECT_EQ(options.player.sort, ~vlmListColumn::score) << "kept in the options";

    // Clears the sort, and the items return to catalogue order instead of keeping the last
    // arrangement.
    list.DoubleClickHeader();
    EXPECT_EQ(list.SortKey(), 0);
    EXPECT_EQ(Names(list), (std::vector<std::string>{"Klondike", "FreeCell", "Spider", "Yukon"}));
}

TEST_F(GameList, StoredSortAppliesInDetailsAndGroupsOrderTheOtherViews) {
    PutPlayed();
    // The flag asks for the reversed order, the one a second click gives: games played rise from
    // Yukon's 0 over 1 and 3 to Klondike's 4.
    options.player.sort = vlmListSort::KeyOf(vlmListColumn::games, true);
    options.player.view = vlmListView::details;
    vlmGameList list(catalogue, groups, options, host);
    ASSERT_TRUE(list.Initialize());
    EXPECT_EQ(Names(list), (std::vector<std::string>{"Yukon", "Spider", "FreeCell", "Klondike"}));

    // Outside the details view the stored key has no effect and the group decides the order.
    list.SetView(vlmListView::list);
    EXPECT_EQ(Names(list), (std::vector<std::string>{"Klondike", "FreeCell", "Spider", "Yukon"}))
        << "All Games keeps catalogue order";
    list.SetCurrentGroup(1); // Most Played
    // With 4, 3, 1 and 0 games the most played order happens to equal catalogue order, so this
    // alone does not tell them apart. Yukon's nine games below do.
    EXPECT_EQ(Names(list), (std::vector<std::string>{"Klondike", "FreeCell", "Spider", "Yukon"}));
    Put("Yukon", {.played = 9});
    // The list works from the summaries it has read, so the new count needs a reload before it can
    // move Yukon to the front.
    list.Refresh();
    EXPECT_EQ(Names(list), (std::vector<std::string>{"Yukon", "Klondike", "FreeCell", "Spider"}));
    // The chosen group is kept in the player's options by its index.
    EXPECT_EQ(options.player.filter, 1);
}

TEST_F(GameList, StatusTextFollowsTheSelection) {
    PutPlayed();
    vlmGameList list(catalogue, groups, options, host);
    ASSERT_TRUE(list.Initialize());
    // Nothing is selected yet, so the text counts the games.
    EXPECT_EQ(list.StatusText(), " 4 games");
    list.SelectItem(IndexOf(list, "Klondike"));
    // The two spaces before 50.0% come from the dash's own space and the padding of the rate.
    EXPECT_EQ(list.StatusText(), " Klondike [Klondike Type] -  50.0% (Games: 4)");
    list.SelectItem(IndexOf(list, "Yukon"));
    // Yukon has not been played, so the rate and the number of games are left out as well.
    EXPECT_EQ(list.StatusText(), " Yukon []") << "no HELP: no type name";
    list.SelectItem(99);
    EXPECT_EQ(list.Selected(), IndexOf(list, "Yukon")) << "out of range is ignored";
    // The option is changed behind the list's back; the selections that follow pick it up.
    options.player.climbmode = true;
    list.SelectItem(IndexOf(list, "Spider"));
    // The level comes from the climb games, which are 3, and not from the single game played.
    EXPECT_EQ(list.StatusText(), " Spider [Spider Type] - Score: 120 (Level: 3)");
    list.SelectItem(IndexOf(list, "FreeCell"));
    // FreeCell has three standard games but no climb score, so in climb mode nothing follows the
    // type.
    EXPECT_EQ(list.StatusText(), " FreeCell [FreeCell Type]");
    // Unlike 99, which leaves the selection alone, -1 clears it and the count returns.
    list.SelectItem(-1);
    EXPECT_EQ(list.StatusText(), " 4 games");

    // A catalogue of one game is needed to see the singular. The groups still come from the
    // fixture, while the count follows the list's own catalogue.
    vlmGameCatalogue one;
    auto doc = std::make_unique<clXMLDocument>();
    doc->Parse("<VELMORA><GAME name=\"Solo\"/></VELMORA>");
    ASSERT_TRUE(one.Load(std::move(doc), nullptr));
    vlmGameList single(one, groups, options, host);
    ASSERT_TRUE(single.Initialize());
    EXPECT_EQ(single.StatusText(), " 1 game");
}

TEST_F(GameList, StartsGamesAndStaysWhenOneFails) {
    vlmGameList list(catalogue, groups, options, host);
    ASSERT_TRUE(list.Initialize());
    list.New();
    EXPECT_TRUE(host.started.empty()) << "nothing selected";

    // From here the host refuses to open a game, so the list has to stay open.
    host.opens = false;
    list.SelectItem(1);
    list.Enter();
    EXPECT_EQ(host.started, std::vector<std::string>{"FreeCell"});
    EXPECT_FALSE(list.IsClosed());
    // An unknown name fails before the host is asked, so nothing is added to started.
    EXPECT_FALSE(list.StartByName("Nothing"));
    // Found through the base name "fc", whatever the case. It is false because the host refuses;
    // the second FreeCell in started proves that the game was found.
    EXPECT_FALSE(list.StartByName("FC"));
    EXPECT_EQ(host.started, (std::vector<std::string>{"FreeCell", "FreeCell"}));

    host.opens = true;
    // Names match without regard to case too, and now that the host accepts, the start closes the
    // list.
    EXPECT_TRUE(list.StartByName("spider"));
    EXPECT_TRUE(list.IsClosed());
    // Activate takes a position, not a name, and still reaches the host on a closed list.
    list.Activate(3);
    EXPECT_EQ(host.started.back(), "Yukon");
}

// Repeats the draw by hand and compares it with what the list starts, so the exact sequence of
// calls to the generators is part of what is tested.
TEST_F(GameList, RandomDrawsFromTheListWithTheSeededGenerator) {
    vlmGameList list(catalogue, groups, options, host);
    ASSERT_TRUE(list.Initialize());
    std::vector<std::string> picks;
    for (std::uint32_t seed : {1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u}) {
        vlmRandom::CSeed(seed);
        // The first number from the shared generator becomes the seed of a separate vlmRandom,
        // which makes the real draw.
        const std::int32_t c = vlmRandom::CRand();
        vlmRandom expected;
        expected.Seed(c);
        // The upper bound is exclusive: four games give an index from 0 to 3.
        const std::int32_t at = expected.NextInt(0, 4);
        // Taking the number above moved the shared generator on, so it is seeded again to let
        // Random see the same first number.
        vlmRandom::CSeed(seed);
        list.Random();
        EXPECT_EQ(host.started.back(), Names(list)[size_t(at)]) << "seed " << seed;
        picks.push_back(host.started.back());
    }
    std::sort(picks.begin(), picks.end());
    // The picks are sorted first because unique removes just neighbouring duplicates. More than
    // one name must remain of the eight, so a draw that ignored the seed would fail.
    EXPECT_GT(std::unique(picks.begin(), picks.end()) - picks.begin(), 1);
}

TEST_F(GameList, HelpStatisticsAndMenuState) {
    vlmGameList list(catalogue, groups, options, host);
    ASSERT_TRUE(list.Initialize());
    // Asks for the menu state anew at each call, so it follows the selection and the view. A
    // command that is not listed comes back as disabled and unchecked.
    auto state = [&](std::int32_t command) {
        for (const vlmCommandState& s : list.MenuState())
            if (s.command == command) return s;
        return vlmCommandState{0, false, false};
    };
    EXPECT_FALSE(state(vlmCommandId::newGame).enabled);
    EXPECT_FALSE(state(vlmCommandId::hint).enabled);
    EXPECT_FALSE(state(vlmCommandId::statistics).enabled);
    // Without a selection Hint still opens topic 1000, although its menu entry is disabled, while
    // Statistics asks nothing of the host.
    list.Hint();
    list.Statistics();
    EXPECT_TRUE(host.statistics.empty());

    list.SelectItem(IndexOf(list, "FreeCell"));
    EXPECT_TRUE(state(vlmCommandId::newGame).enabled);
    EXPECT_TRUE(state(vlmCommandId::statistics).enabled);
    list.Hint();
    list.Rules();
    list.SelectItem(IndexOf(list, "Yukon"));
    list.Hint();
    // In order: Hint without a selection, Hint for FreeCell with its own id 30, Rules, and Hint
    // for Yukon, which has no id and falls back to 1000.
    EXPECT_EQ(host.topics, (std::vector<std::int32_t>{1000, 30, 1000, 1000}));

    // The dialog may change the statistics: the list shows them afterwards.
    host.onStatistics = [&] { Put("Yukon", {.played = 2, .won = 1}); };
    list.Statistics();
    EXPECT_EQ(host.statistics, std::vector<std::string>{"Yukon"});
    // The count was empty before the call. It is read again after the host returns, and the
    // selection survives that.
    EXPECT_EQ(list.Items()[size_t(list.Selected())].texts[vlmListColumn::games], "2");

    // Reset concerns the columns, so it is enabled in the details view and not in the icon view
    // the list starts with.
    EXPECT_FALSE(state(vlmCommandId::viewReset).enabled);
    EXPECT_TRUE(state(vlmCommandId::viewLargeIcons).checked);
    list.SetView(vlmListView::details);
    EXPECT_TRUE(state(vlmCommandId::viewReset).enabled);
    EXPECT_TRUE(state(vlmCommandId::viewDetails).checked);
    EXPECT_FALSE(state(vlmCommandId::viewLargeIcons).checked);
    // A number that is no known view leaves the present one in place.
    list.SetView(7);
    EXPECT_EQ(list.View(), vlmListView::details);

    const std::vector<vlmMenuItem> popup = list.PopupMenu();
    std::vector<std::string> texts;
    for (const vlmMenuItem& item : popup) texts.push_back(item.text);
    EXPECT_EQ(texts, (std::vector<std::string>{"Play", "Rules", "Statistics", "", "Large Icons",
                                               "Small Icons", "List", "Details", "", "Reset"}));
    // The positions count the separators, whose texts are empty: 7 is Details and 9 is Reset.
    EXPECT_TRUE(state(popup[7].command).checked);
    EXPECT_TRUE(state(popup[9].command).enabled);
    EXPECT_EQ(list.Title(), "Quillon [Ann]");
}

TEST_F(GameList, ColumnsAreStoredAndReset) {
    options.player.view = vlmListView::details;
    {
        vlmGameList list(catalogue, groups, options, host);
        ASSERT_TRUE(list.Initialize());
        EXPECT_EQ(list.Columns(), vlmListColumnSettings::Defaults());
        list.SetColumnWidth(vlmListColumn::name, 250);
        // Swaps the first two columns. An order has to name all ten columns once; the next one
        // names 1 twice and lacks 0, so this one stands.
        list.SetColumnOrder({1, 0, 2, 3, 4, 5, 6, 7, 8, 9});
        list.SetColumnOrder({1, 1, 2, 3, 4, 5, 6, 7, 8, 9}); // ignored
        // The first list is closed and gone before the second is built, so what the second shows
        // has come through the stored settings.
        list.Close();
    }
    // The window hands each new list the current player before showing it;
    // the columns the last list stored survive that.
    vlmGameList list(catalogue, groups, options, host);
    list.PlayerChanged(options.global.player);
    ASSERT_TRUE(list.Initialize());
    EXPECT_EQ(list.Columns().widths[0], 250);
    // Still the swapped order, not the refused one that was set after it.
    EXPECT_EQ(list.Columns().order[0], 1);

    list.ResetView();
    EXPECT_EQ(list.Columns().widths,
              (std::array<std::int32_t, 10>{200, 52, 52, 56, 56, 56, 140, 76, 52, 56}));
    EXPECT_TRUE(list.Columns().IsDefaultOrder());

    // A damaged stored order is not used.
    store.WriteBytes(vlmOptions::PlayerKey("Ann"), "columnorder",
                     std::vector<unsigned char>(40, 0xFF));
    // Forty bytes are room for ten 32 bit entries, and with all bits set none of them is a column
    // from 0 to 9, so the default order is used.
    EXPECT_TRUE(vlmListColumnSettings::Read(store, "Ann").IsDefaultOrder());
}

TEST_F(GameList, GroupsAndPlayers) {
    PutPlayed();
    // There are four groups, so 17 is no valid index and the list falls back to the first.
    options.player.filter = 17;
    vlmGameList list(catalogue, groups, options, host);
    ASSERT_TRUE(list.Initialize());
    EXPECT_EQ(list.CurrentGroup(), 0) << "beyond the groups";

    // Goes through all items and keeps those in the current group, in the order the list has them.
    auto members = [&] {
        std::vector<std::string> names;
        for (std::int32_t i = 0; i < static_cast<std::int32_t>(list.Items().size()); ++i)
            if (list.InCurrentGroup(i)) names.push_back(list.Items()[size_t(i)].game->name);
        return names;
    };
    EXPECT_EQ(members().size(), 4u);
    list.SetCurrentGroup(2); // Not Won
    // Yukon has no wins either, but a game that was never played does not count as not won.
    EXPECT_EQ(members(), std::vector<std::string>{"FreeCell"});
    list.SetCurrentGroup(3); // Mine
    EXPECT_EQ(members(), std::vector<std::string>{"Yukon"});
    list.SetCurrentGroup(1); // Most Played, the five most played
    // Yukon is left out although there would be room for it among five, because it has no games.
    EXPECT_EQ(members(), (std::vector<std::string>{"Klondike", "FreeCell", "Spider"}));

    // Another player brings his own options and statistics.
    options.player.view = vlmListView::details;
    list.SetColumnWidth(vlmListColumn::games, 99);
    ASSERT_TRUE(options.CreatePlayer("Bob"));
    // Written directly to the store, so the view seen later can come only from loading Bob's
    // settings.
    store.WriteNumber(vlmOptions::PlayerKey("Bob"), "view", vlmListView::list);
    Put("Yukon", {.played = 7, .won = 7}, "Bob");
    // The change has two halves: Ann's view and column width are stored under her key, then Bob's
    // options and summaries are loaded.
    list.PlayerChanged("Bob");
    EXPECT_EQ(list.Title(), "Quillon [Bob]");
    EXPECT_EQ(list.View(), vlmListView::list);
    // The four games were Ann's; Bob has no entry for Klondike.
    EXPECT_EQ(list.Items()[size_t(IndexOf(list, "Klondike"))].texts[vlmListColumn::games], "");
    EXPECT_EQ(list.Items()[size_t(IndexOf(list, "Yukon"))].texts[vlmListColumn::games], "7");
    EXPECT_EQ(list.PlayerNames(), (std::vector<std::string>{"Ann", "Bob"}));
    EXPECT_EQ(list.CurrentPlayerIndex(), 1);
    // Widths are stored by column index, and games is column 1.
    EXPECT_EQ(store.ReadNumber(vlmOptions::PlayerKey("Ann"), "column1"), 99u);
    EXPECT_EQ(store.ReadNumber(vlmOptions::PlayerKey("Ann"), "view"),
              std::optional<std::uint32_t>(vlmListView::details));
}

TEST_F(GameList, ToolBarAndTips) {
    vlmGameList list(catalogue, groups, options, host);
    ASSERT_TRUE(list.Initialize());
    std::vector<vlmToolButton> bar = list.ToolBar();
    ASSERT_EQ(bar.size(), 10u);
    EXPECT_EQ(bar[0], (vlmToolButton{2, vlmCommandId::random, " Random "}));
    // Separators count as entries of the bar, so they shift the positions tested here.
    EXPECT_TRUE(bar[4].IsSeparator());
    EXPECT_EQ(bar[5], (vlmToolButton{20, vlmCommandId::climbMode, " Climb Mode "}));
    EXPECT_EQ(bar[9], (vlmToolButton{1, vlmCommandId::close, " Exit "}));
    options.player.listlabels = false;
    options.player.climbmode = true;
    // The bar is a copy made at the time of the call, so it is fetched again after the options
    // change. Climb mode swaps image 20 for 19 and switching the labels off empties the text.
    bar = list.ToolBar();
    EXPECT_EQ(bar[5], (vlmToolButton{19, vlmCommandId::climbMode, ""}));
    // Tips are given even with the labels off, and without the spaces around the label.
    EXPECT_EQ(list.ToolTip(vlmCommandId::close), "Exit");
    EXPECT_EQ(list.ToolTip(vlmCommandId::highScores), "High Scores");
    // A command that is not on this bar has an empty tip.
    EXPECT_EQ(list.ToolTip(vlmCommandId::undo), "");
}

TEST_F(GameList, AnEmptyCatalogueKeepsTheListClosed) {
    vlmGameCatalogue empty;
    vlmGameList list(empty, groups, options, host);
    // Nothing was loaded into this catalogue, so there is no game to show and the list gives its
    // reason in Message().
    EXPECT_FALSE(list.Initialize());
    EXPECT_EQ(list.Message(), vlmGameList::kCatalogueFailed);
    // With no items there is no index to draw, so the host must not be asked.
    list.Random();
    EXPECT_TRUE(host.started.empty());
}

} // namespace
