// The game list on screen over the shipped catalogue: the columns show the
// player's statistics, header clicks sort, the views switch, the widths and
// order are kept, double click and Enter ask the window to start the game,
// the pop-up menu and the player box. Screenshots of the views are kept in
// the build's artifacts/list folder.
#include "DialogTestSupport.h"
#include "definitions/vlmGameCatalogue.h"
#include "definitions/vlmGameGroups.h"
#include "definitions/vlmGameInfo.h"
#include "lib/clXMLDocument.h"
#include "playerdata/vlmMemorySettingsStore.h"
#include "playerdata/vlmOptions.h"
#include "playerdata/vlmStatistics.h"
#include "shell/vlmGameListView.h"
#include "shell/vlmPictureFile.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QHeaderView>
#include <QListWidget>
#include <QMenu>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>
#include <memory>

namespace {

using shelltest::App;

// Plays the part of the main window: it records what the list asks for, so that the tests can
// compare the requests and their order.
class Host : public vlmGameListHost {
public:
    bool StartGame(const vlmGameInfo& game) override {
        started.push_back(game.name);
        // The answer decides what becomes of the list: after true it closes, after false it stays
        // open with its games.
        return opens;
    }
    void OpenHelp(std::int32_t topic) override { topics.push_back(topic); }
    void ShowStatistics(const vlmGameInfo& game) override { statistics.push_back(game.name); }

    bool opens = true;
    std::vector<std::string> started;
    std::vector<std::int32_t> topics;
    std::vector<std::string> statistics;
};

// Gives each test the shipped catalogue, one group with all games, and the players Ann and Bob,
// Ann being the current one. A test first writes statistics with Put and then calls Open, which
// builds the list and its widget over them.
class GameListView : public ::testing::Test {
protected:
    void SetUp() override {
        // A failed ASSERT in SetUp keeps the test body from running, so the tests can rely on the
        // 12 games and their row numbers.
        ASSERT_TRUE(catalogue.Load(QUILLON_BUILD_DATA "/quillon.vlmgames"));
        ASSERT_EQ(catalogue.Count(), 12);
        clXMLDocument groupsDoc;
        // The group names no games, only a filter, so the catalogue it is read against has to be
        // loaded by now.
        groupsDoc.Parse("<VELMORA version=\"1.1\">"
                        "<GROUP name=\"All Games\" type=\"dynamic\" filter=\"allgames\"/>"
                        "</VELMORA>");
        ASSERT_TRUE(groups.Read(groupsDoc, catalogue));
        for (const char* player : {"Ann", "Bob"}) ASSERT_TRUE(options.CreatePlayer(player));
        // LoadPlayer takes no name. It works on the player set here, who must have been created
        // before.
        options.global.player = "Ann";
        ASSERT_TRUE(options.LoadPlayer());
        pictures = vlmInterfaceParts(
            vlmInterfaceCuts::From(vlmReadPicture(QUILLON_BUILD_DATA "/quillon.iface")));
    }

    // Writes one game's statistics straight into the store, under the player's key for that game.
    // Times are in tenths of a second: a best time of 1234 shows as 02:03.4, and the average made
    // from it, 1334, as 02:13.4. A best time of 0 stands for none and makes the average 0 as well.
    void Put(const std::string& game, std::uint32_t played, std::uint32_t won,
             std::uint32_t best = 0, const std::string& player = "Ann") {
        const vlmSettingsKey key = vlmOptions::GameKey(player, game);
        store.WriteNumber(key, "GamesPlayed", played);
        store.WriteNumber(key, "GamesWon", won);
        store.WriteNumber(key, "BestTime", best);
        store.WriteNumber(key, "AverageTime", best ? best + 100 : 0);
        // The time is a 64-bit count but is stored as two 32-bit numbers. The first cast keeps the
        // low half, the shift brings down the high one.
        const std::uint64_t last = vlmIntervalsSince1601({2024, 5, 1, 20, 15, 0});
        store.WriteNumber(key, "LastTimeLow", static_cast<std::uint32_t>(last));
        store.WriteNumber(key, "LastTimeHigh", static_cast<std::uint32_t>(last >> 32));
    }

    // A list shown in `view`, the widget at the size of a 640-pixel table.
    void Open(std::int32_t view) {
        // The view is set in the options before the list is made, because the list is handed
        // nothing else that says how to open.
        options.player.view = view;
        list = std::make_unique<vlmGameList>(catalogue, groups, options, host);
        ASSERT_TRUE(list->Initialize());
        widget = std::make_unique<vlmGameListView>(*list, pictures);
        widget->resize(760, 420);
        widget->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(widget.get()));
    }

    // The names in the order of the rows on screen. Column 0 is the logical column, so the result
    // stays right when the player has moved the columns.
    std::vector<std::string> DetailsNames() const {
        std::vector<std::string> names;
        QTreeWidget* details = widget->DetailsView();
        for (int i = 0; i < details->topLevelItemCount(); ++i)
            names.push_back(details->topLevelItem(i)->text(0).toStdString());
        return names;
    }

    // Takes the logical column and finds where it lies now. The click goes to the middle of the
    // heading, since a press near its edge would start a change of width instead of a sort.
    void ClickHeader(int column, bool twice = false) {
        QHeaderView* header = widget->DetailsView()->header();
        const QPoint at(header->sectionViewportPosition(column) + header->sectionSize(column) / 2,
                        header->height() / 2);
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, at);
        if (twice) {
            // The second click of a double click as the window system
            // delivers it: press, double click, release.
            QTest::mousePress(header->viewport(), Qt::LeftButton, {}, at);
            QTest::mouseDClick(header->viewport(), Qt::LeftButton, {}, at);
            QTest::mouseRelease(header->viewport(), Qt::LeftButton, {}, at);
        }
    }

    void Screenshot(const QString& name) {
        const QString dir = QUILLON_TEST_ARTIFACTS;
        QDir().mkpath(dir);
        EXPECT_TRUE(widget->grab().save(dir + "/" + name));
    }

    // First: the pictures below need the application.
    QApplication& app = App();
    // The list is given the catalogue, groups, options and host, and the widget is given the list
    // and the pictures. Members are destroyed in reverse order, so keep the widget last and the
    // list just before it.
    vlmGameCatalogue catalogue;
    vlmGameGroups groups;
    vlmMemorySettingsStore store;
    vlmOptions options{store};
    Host host;
    vlmInterfaceParts pictures;
    std::unique_ptr<vlmGameList> list;
    std::unique_ptr<vlmGameListView> widget;
};

TEST_F(GameListView, DetailsColumnsShowThePlayersStatistics) {
    Put("FreeCell", 4, 2, 1234);
    Put("Penguin", 3, 0);
    Open(vlmListView::details);
    QTreeWidget* details = widget->DetailsView();
    ASSERT_EQ(widget->CurrentView(), details);
    ASSERT_EQ(details->topLevelItemCount(), 12);
    for (int column = 0; column < vlmListColumn::kCount; ++column) {
        EXPECT_EQ(details->headerItem()->text(column).toStdString(),
                  kListColumns[size_t(column)].heading);
        EXPECT_EQ(details->header()->sectionSize(column),
                  kListColumns[size_t(column)].defaultWidth);
    }
    // Collects one row as text, column by column, so that a whole row is compared at once and a
    // failure prints all of it.
    auto texts = [&](int row) {
        std::vector<std::string> out;
        for (int c = 0; c < vlmListColumn::kCount; ++c)
            out.push_back(details->topLevelItem(row)->text(c).toStdString());
        return out;
    };
    using Row = std::vector<std::string>;
    // 2 wins in 4 games give 50.0%, padded on the left to the width of "100.0%". The last three
    // columns stay empty because nothing was stored for them.
    EXPECT_EQ(texts(0), (Row{"FreeCell", "4", "2", " 50.0%", "02:03.4", "02:13.4",
                             "2024-05-01 20:15", "", "", ""}));
    // Games without a win show a rate of 0.0%, but times of 0 are left empty and not shown as
    // zero.
    EXPECT_EQ(texts(3),
              (Row{"Penguin", "3", "0", "  0.0%", "", "", "2024-05-01 20:15", "", "", ""}));
    // A game with nothing stored shows empty counts too, not zeros.
    EXPECT_EQ(texts(1), (Row{"Baker's Game", "", "", "", "", "", "", "", "", ""}));
    EXPECT_FALSE(details->topLevelItem(0)->icon(0).isNull()) << "the family icon";

    EXPECT_EQ(widget->StatusText(), " 12 games");
    std::vector<QString> statuses;
    // The status text is read inside the callback, to show that it is already up to date when the
    // change is announced. One click may announce more than one change, so only the last text is
    // compared.
    widget->OnChanged([&] { statuses.push_back(widget->StatusText()); });
    QTest::mouseClick(details->viewport(), Qt::LeftButton, {},
                      details->visualItemRect(details->topLevelItem(0)).center());
    EXPECT_EQ(list->Selected(), 0);
    ASSERT_FALSE(statuses.empty());
    EXPECT_EQ(statuses.back(), " FreeCell [FreeCell Type] -  50.0% (Games: 4)");
    Screenshot("game-list-details.png");
}

TEST_F(GameListView, HeaderClicksSortThenReverseAndDoubleClickRestoresOrder) {
    Put("Eight Off", 9, 1);
    Put("Two Cells", 5, 5);
    Put("FreeCell", 7, 0);
    Open(vlmListView::details);
    // Kept to show later that the double click brings back exactly this order.
    const std::vector<std::string> catalogueOrder = DetailsNames();

    // The first click puts the most played game on top: 9, 7, 5. Only three rows are compared,
    // because the other games have no statistics to order them by.
    ClickHeader(vlmListColumn::games);
    EXPECT_EQ(options.player.sort, vlmListSort::KeyOf(vlmListColumn::games, false));
    std::vector<std::string> names = DetailsNames();
    EXPECT_EQ((std::vector<std::string>(names.begin(), names.begin() + 3)),
              (std::vector<std::string>{"Eight Off", "FreeCell", "Two Cells"}));

    // A second click on the same heading turns the order round. The games without statistics now
    // come first and the three end the list as 5, 7, 9.
    ClickHeader(vlmListColumn::games);
    EXPECT_EQ(options.player.sort, vlmListSort::KeyOf(vlmListColumn::games, true));
    names = DetailsNames();
    EXPECT_EQ((std::vector<std::string>(names.end() - 3, names.end())),
              (std::vector<std::string>{"Two Cells", "FreeCell", "Eight Off"}));

    // Another heading starts with its own first order and not with the reversed one left by the
    // column before. The rates are 5 of 5, 1 of 9 and 0 of 7.
    ClickHeader(vlmListColumn::rate);
    EXPECT_EQ(DetailsNames().front(), "Two Cells") << "100% first";

    // The first click of the pair still sorts, and the double click then drops the sort
    // altogether: no key, no arrow, the order of the catalogue.
    ClickHeader(vlmListColumn::rate, true);
    EXPECT_EQ(options.player.sort, vlmListSort::kNone);
    EXPECT_EQ(DetailsNames(), catalogueOrder);
    EXPECT_FALSE(widget->DetailsView()->header()->isSortIndicatorShown());
}

TEST_F(GameListView, ColumnWidthsAndOrderAreKeptAndResetRestoresThem) {
    Open(vlmListView::details);
    QHeaderView* header = widget->DetailsView()->header();
    header->resizeSection(vlmListColumn::name, 150);
    // moveSection counts in positions on screen, so the logical column is first turned into its
    // present position. Position 1 is right behind the name.
    header->moveSection(header->visualIndex(vlmListColumn::lastPlayed), 1);
    // The list is closed before the next one opens, as when the player leaves it. Both lists share
    // the same options, and through them the widths and the order reach the second one.
    list->Close();

    Open(vlmListView::details);
    // The second Open replaced the widget, and the old header went with it, so the pointer must be
    // fetched again.
    header = widget->DetailsView()->header();
    EXPECT_EQ(header->sectionSize(vlmListColumn::name), 150);
    EXPECT_EQ(header->logicalIndex(1), vlmListColumn::lastPlayed);

    EXPECT_TRUE(widget->Run(vlmCommandId::viewReset));
    EXPECT_EQ(header->sectionSize(vlmListColumn::name), 200);
    // The columns are back in their first order when each logical number equals its position.
    for (int position = 0; position < vlmListColumn::kCount; ++position)
        EXPECT_EQ(header->logicalIndex(position), position);
}

TEST_F(GameListView, ViewCommandsSwitchTheViewAndItsMenuChecks) {
    Open(vlmListView::largeIcons);
    QListWidget* icons = widget->IconView();
    struct Case {
        std::int32_t command;
        QAbstractItemView* shown;
        QListView::ViewMode mode;
        QListView::Flow flow;
        int icon;
    };
    // The list opens with large icons, so that case comes last and each command really changes the
    // view. Mode and flow are left blank for the details view, where they are not compared.
    const Case cases[] = {
        {vlmCommandId::viewSmallIcons, icons, QListView::ListMode, QListView::LeftToRight, 16},
        {vlmCommandId::viewList, icons, QListView::ListMode, QListView::TopToBottom, 16},
        {vlmCommandId::viewDetails, widget->DetailsView(), {}, {}, 16},
        {vlmCommandId::viewLargeIcons, icons, QListView::IconMode, QListView::LeftToRight, 32},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        EXPECT_TRUE(widget->Run(c.command));
        // The four commands are numbered in the same order as the views, so the distance from the
        // first command is the view that is stored. A command put between them would break this.
        EXPECT_EQ(options.player.view, c.command - vlmCommandId::viewLargeIcons);
        EXPECT_EQ(widget->CurrentView(), c.shown);
        EXPECT_TRUE(c.shown->isVisible());
        EXPECT_EQ(c.shown->iconSize(), QSize(c.icon, c.icon));
        if (c.shown == icons) {
            EXPECT_EQ(icons->viewMode(), c.mode);
            EXPECT_EQ(icons->flow(), c.flow);
            EXPECT_EQ(icons->count(), 12);
        }
        // The menu is made anew for each view, so its check marks must come from the current
        // state.
        const std::unique_ptr<QMenu> menu = widget->CreatePopupMenu();
        for (QAction* action : menu->actions()) {
            const int command = action->data().toInt();
            if (command >= vlmCommandId::viewLargeIcons && command <= vlmCommandId::viewDetails) {
                EXPECT_EQ(action->isChecked(), command == c.command) << command;
            }
            // Resetting the columns can be chosen only where there are columns to reset.
            if (command == vlmCommandId::viewReset) {
                EXPECT_EQ(action->isEnabled(), c.command == vlmCommandId::viewDetails);
            }
            if (command == vlmCommandId::newGame) {
                EXPECT_FALSE(action->isEnabled());
            }
        }
    }
    // Run answers false for a command that does not belong to the list.
    EXPECT_FALSE(widget->Run(vlmCommandId::undo));
    Screenshot("game-list-large-icons.png");
    widget->Run(vlmCommandId::viewList);
    Screenshot("game-list-list.png");
}

TEST_F(GameListView, DoubleClickAndEnterAskTheWindowToStartTheGame) {
    Open(vlmListView::largeIcons);
    QListWidget* icons = widget->IconView();
    // The host refuses first, so the same list can be used again for the Enter key below.
    host.opens = false;
    // A real double click: the first click, then the double-click event.
    const QPoint at = icons->visualItemRect(icons->item(2)).center();
    QTest::mouseClick(icons->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(icons->viewport(), Qt::LeftButton, {}, at);
    // The two clicks of a double click must ask for the game only once.
    EXPECT_EQ(host.started, std::vector<std::string>{"Eight Off"});
    EXPECT_FALSE(list->IsClosed()) << "a game that does not open leaves the list";
    EXPECT_EQ(icons->count(), 12);

    QTest::mouseClick(icons->viewport(), Qt::LeftButton, {},
                      icons->visualItemRect(icons->item(4)).center());
    EXPECT_EQ(list->Selected(), 4);
    // Now the host accepts, so the same request also closes the list.
    host.opens = true;
    QTest::keyClick(icons, Qt::Key_Return);
    EXPECT_EQ(host.started, (std::vector<std::string>{"Eight Off", "Sea Towers"}));
    EXPECT_TRUE(list->IsClosed());
}

TEST_F(GameListView, RulesAndStatisticsGoToTheHost) {
    Open(vlmListView::details);
    // With no game selected, hint and rules both lead to the general topic 1000. With Baker's Game
    // selected, hint leads to that game's own topic, 102.
    widget->Run(vlmCommandId::hint);
    widget->Run(vlmCommandId::rules);
    QTreeWidget* details = widget->DetailsView();
    QTest::mouseClick(details->viewport(), Qt::LeftButton, {},
                      details->visualItemRect(details->topLevelItem(1)).center());
    widget->Run(vlmCommandId::hint);
    widget->Run(vlmCommandId::statistics);
    EXPECT_EQ(host.topics, (std::vector<std::int32_t>{1000, 1000, 102}));
    EXPECT_EQ(host.statistics, std::vector<std::string>{"Baker's Game"});
    EXPECT_EQ(list->Selected(), 1) << "the selection outlives the refill";
}

TEST_F(GameListView, PlayerBoxSwitchesThePlayer) {
    // Ann has no statistics here, so the 2 found in row 6 at the end can only be Bob's.
    Put("Stalactites", 2, 1, 500, "Bob");
    Open(vlmListView::details);
    // The caller owns the new box, which has no parent yet, so it is held here until the test
    // ends.
    std::unique_ptr<QWidget> gap(widget->CreatePlayerBox());
    EXPECT_EQ(gap->width(), vlmGameList::kPlayerGap);
    auto* box = gap->findChild<QComboBox*>();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->pos(), QPoint(vlmGameList::kPlayerBoxX, vlmGameList::kPlayerBoxY));
    ASSERT_EQ(box->count(), 2);
    EXPECT_EQ(box->currentText(), "Ann");

    gap->show();
    box->setFocus();
    // On a closed combo box the Down key takes the next entry at once, so a single key goes from
    // Ann to Bob without opening the list of names.
    QTest::keyClick(box, Qt::Key_Down);
    EXPECT_EQ(options.global.player, "Bob");
    EXPECT_EQ(box->currentText(), "Bob");
    EXPECT_EQ(widget->DetailsView()->topLevelItem(6)->text(vlmListColumn::games), "2");
}

} // namespace
