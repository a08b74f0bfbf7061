// Every accelerator of the main window pressed on both screens of the real
// shell: on a game (FreeCell with moves made, one undone and a snapshot) and
// on the game list (a game selected). The keys come from the accelerator
// data and the shown shortcuts from the menu bars; each command either does
// what its row of the command table says or, when the screen disables it,
// is not sent and changes nothing.
#include "ShellFixture.h"
#include "control/vlmMenus.h"
#include "definitions/vlmGameInfo.h"
#include "shell/vlmHelpTopics.h"
#include "shell/vlmQtHelpCenterDialog.h"

#include <QAbstractItemView>
#include <gtest/gtest.h>
#include <map>

namespace {

namespace id = vlmCommandId;
using shelltest::ShellFixture;

// What a key press may change, before and after.
struct Seen {
    bool game = false;
    std::int32_t number = 0;
    std::int32_t position = 0;
    std::int32_t count = 0;
    // Stays -1 while no snapshot exists, so the first snapshot at position 0 still shows as a
    // change.
    std::int32_t snapshotPosition = -1;
    bool paused = false;
    bool minimised = false;
    bool visible = false;
    bool aboutShown = false;
    std::vector<QString> modals;
    std::vector<QUrl> pages;
    std::vector<std::string> asked;

    // Nothing happened at all.
    bool Same(const Seen& o) const {
        return game == o.game && number == o.number && position == o.position && count == o.count &&
               snapshotPosition == o.snapshotPosition && paused == o.paused &&
               minimised == o.minimised && visible == o.visible && aboutShown == o.aboutShown &&
               modals.empty() && pages.empty() && asked.empty();
    }
    bool Modal(const char* title) const { return modals == std::vector<QString>{title}; }
    bool Page(const std::string& path) const {
        return pages == std::vector<QUrl>{QUrl::fromLocalFile(QString::fromStdString(path))};
    }
};

// The about box is looked for among the top-level widgets, since it is checked apart from the
// modal titles; one that exists but is hidden does not count.
bool AboutShown() {
    for (QWidget* top : QApplication::topLevelWidgets())
        if (dynamic_cast<vlmQtAboutBox*>(top) && top->isVisible()) return true;
    return false;
}

// Copies the state out by value, so a look taken before the key press stays as it was. On the game
// list there is no game screen and the game fields keep their defaults.
Seen Look(ShellFixture& f) {
    Seen s;
    if (vlmGameScreen* screen = f.Screen()) {
        const vlmSolitaireGame& game = screen->Session().Game();
        s.game = true;
        s.number = screen->Control().Number();
        s.position = game.History().Position();
        s.count = game.History().Count();
        if (const vlmMoveHistory* snapshot = game.SnapshotHistory())
            s.snapshotPosition = snapshot->Position();
        s.paused = screen->Control().IsPaused();
    }
    s.minimised = f.window.isMinimized();
    s.visible = f.window.isVisible();
    s.aboutShown = AboutShown();
    s.modals = f.modals;
    s.pages = f.pages;
    s.asked = f.prompter.asked;
    return s;
}

using Check = std::function<bool(const Seen& before, const Seen& after)>;

std::string HelpPage(std::int32_t topic) {
    return vlmHelpTopics::PagePath(QUILLON_BUILD_DATA, topic);
}

const vlmGameInfo& Entry(const ShellFixture& f, const char* name) {
    return *f.catalogue.FindByName(name);
}

// The game screen's rows of the command table.
std::map<std::int32_t, Check> GameRows(const ShellFixture& f) {
    // Taken by value into the rules check below, which outlives this function.
    const std::int32_t rules = Entry(f, "FreeCell").helpId;
    const auto nothing = [](const Seen& b, const Seen& a) { return b.Same(a); };
    // The checks rest on PrepareGame: deal 617, position 1 of 2, snapshot at 2. So next must give
    // 618 and previous 616, undo goes to 0, and hint and redo both go to 2. Undo to snapshot goes
    // forward here, from 1 to 2, while a new snapshot moves the mark from 2 to 1. Auto move may
    // play several cards, so only an advance is asked for.
    return {
        {id::close, [](const Seen&, const Seen& a) { return !a.game && a.visible; }},
        {id::newGame,
         [](const Seen& b, const Seen& a) { return a.number != b.number && a.count == 0; }},
        {id::select, [](const Seen& b,
                        const Seen& a) { return a.Modal("Select Game") && a.number == b.number; }},
        {id::next,
         [](const Seen& b, const Seen& a) { return a.number == b.number + 1 && a.count == 0; }},
        {id::previous,
         [](const Seen& b, const Seen& a) { return a.number == b.number - 1 && a.count == 0; }},
        {id::restart,
         [](const Seen& b, const Seen& a) { return a.number == b.number && a.count == 0; }},
        {id::open,
         [](const Seen& b, const Seen& a) { return a.Modal("Open") && a.position == b.position; }},
        {id::save, [](const Seen&, const Seen& a) { return a.Modal("Save"); }},
        {id::about, [](const Seen&, const Seen& a) { return a.aboutShown; }},
        {id::helpCenter, [](const Seen&, const Seen& a) { return a.Modal("Quillon Help Center"); }},
        {id::rules, [rules](const Seen&, const Seen& a) { return a.Page(HelpPage(rules)); }},
        {id::hint, [](const Seen& b, const Seen& a) { return a.position == b.position + 1; }},
        {id::undo, [](const Seen& b, const Seen& a) { return a.position == b.position - 1; }},
        {id::redo, [](const Seen& b, const Seen& a) { return a.position == b.position + 1; }},
        {id::snapshot,
         [](const Seen& b, const Seen& a) { return a.snapshotPosition == b.position; }},
        {id::undoToSnapshot,
         [](const Seen& b, const Seen& a) { return a.position == b.snapshotPosition; }},
        {id::enter, nothing},
        {id::autoMove, [](const Seen& b, const Seen& a) { return a.position > b.position; }},
        {id::pause, [](const Seen& b, const Seen& a) { return a.paused != b.paused; }},
        {id::minimize, [](const Seen&, const Seen& a) { return a.minimised && a.paused; }},
    };
}

// The game list's rows: what a game has and the list lacks does nothing.
std::map<std::int32_t, Check> ListRows(std::int32_t selectedHelp) {
    const auto nothing = [](const Seen& b, const Seen& a) { return b.Same(a); };
    // Exactly one prompt, recorded as a pick, and the list still showing.
    const auto picker = [](const Seen&, const Seen& a) {
        return a.asked.size() == 1 && a.asked[0].starts_with("pick: ") && !a.game;
    };
    // The same commands act differently here: close hides the window instead of leaving a game,
    // enter and new both start a game, and hint opens the selected game's help page while rules
    // opens the general one.
    std::map<std::int32_t, Check> rows = {
        {id::close, [](const Seen&, const Seen& a) { return !a.visible; }},
        {id::newGame, [](const Seen&, const Seen& a) { return a.game; }},
        {id::enter, [](const Seen&, const Seen& a) { return a.game; }},
        {id::about, [](const Seen&, const Seen& a) { return a.aboutShown; }},
        {id::helpCenter, [](const Seen&, const Seen& a) { return a.Modal("Quillon Help Center"); }},
        {id::rules, [](const Seen&,
                       const Seen& a) { return a.Page(HelpPage(vlmGameList::kGeneralHelpTopic)); }},
        {id::hint,
         [selectedHelp](const Seen&, const Seen& a) { return a.Page(HelpPage(selectedHelp)); }},
        // The list's operations 13 and 14: backup and restore of statistics.
        {id::snapshot, picker},
        {id::undoToSnapshot, picker},
        {id::minimize, [](const Seen&, const Seen& a) { return a.minimised; }},
    };
    // These need a row too, because a command with no row stops the test. emplace leaves an
    // existing entry alone, so adding a command here cannot replace its check above.
    for (std::int32_t command : {id::select, id::next, id::previous, id::restart, id::open,
                                 id::save, id::undo, id::redo, id::autoMove, id::pause})
        rows.emplace(command, nothing);
    return rows;
}

// FreeCell 617 with two moves, a snapshot after them and the last move undone.
void PrepareGame(ShellFixture& f) {
    ASSERT_TRUE(f.shell->StartByName("FreeCell"));
    ShellFixture::Settle();
    vlmSolitaireType& control = f.Screen()->Control();
    // A fixed number gives the same cards each run. After two hints the history is 2 of 2, the
    // snapshot keeps position 2, and the undo leaves 1 of 2: undo and redo both have a move to
    // work on, and the snapshot differs from the current position, so returning to it shows.
    control.Select(617);
    control.Hint();
    control.Hint();
    control.Snapshot();
    control.Undo();
    // The calls above went straight to game control and not through the window's commands, so the
    // host is refreshed before the enabled states are read.
    f.host->Refresh();
    ASSERT_EQ(f.Screen()->Session().Game().History().Position(), 1);
}

// The list with its first item selected, as a click would.
std::int32_t PrepareList(ShellFixture& f) {
    vlmGameListView* view = nullptr;
    for (QWidget* child : f.window.findChildren<QWidget*>())
        if (auto* list = dynamic_cast<vlmGameListView*>(child); list && list->isVisible())
            view = list;
    if (!view) return -1;
    QAbstractItemView* items = view->CurrentView();
    items->setCurrentIndex(items->model()->index(0, 0));
    ShellFixture::Settle();
    const QString name = items->model()->index(0, 0).data().toString();
    const vlmGameInfo* game = f.catalogue.FindByName(name.toStdString());
    // A game unknown to the catalogue or without a help topic of its own falls back to the general
    // page, which the hint check then expects.
    return game && game->helpId > 0 ? game->helpId : vlmGameList::kGeneralHelpTopic;
}

// The key as the player presses it, on the widget that has the focus.
void Press(ShellFixture& f, std::string_view keys) {
    // The text is parsed as a key sequence and only its first combination is used. The length is
    // passed because a string_view need not end in a null character.
    const QKeyCombination key =
        QKeySequence(QString::fromUtf8(keys.data(), static_cast<int>(keys.size())))[0];
    QWidget* target = QApplication::focusWidget();
    // With no focus widget, or one in another window, the key goes to the main window itself.
    if (!target || target->window() != &f.window) target = &f.window;
    QTest::keyClick(target, key.key(), key.keyboardModifiers());
    ShellFixture::Settle();
}

void PressEveryAccelerator(bool onGame) {
    for (const vlmAccelerator& accelerator : vlmAccelerators()) {
        SCOPED_TRACE(std::string(onGame ? "game: " : "list: ") + std::string(accelerator.keys));
        // A new shell for each key, so that what one command changed cannot reach the next.
        ShellFixture f;
        f.window.activateWindow();
        std::map<std::int32_t, Check> rows;
        if (onGame) {
            PrepareGame(f);
            rows = GameRows(f);
        } else {
            // The list is prepared before its rows are built, since the hint row needs the help
            // topic of the selected game.
            rows = ListRows(PrepareList(f));
        }
        // Preparation may send commands of its own; only those caused by the key should count.
        f.sent.clear();
        const std::int32_t command = accelerator.command;
        const auto row = rows.find(command);
        // A new accelerator needs a row in both tables, or the test ends here.
        ASSERT_NE(row, rows.end()) << "no row for command " << command;
        const bool enabled = f.window.IsEnabled(command);
        if (onGame) {
            // The window's state is the one game control gives.
            for (const vlmCommandState& state : f.Screen()->MenuState())
                if (state.command == command) {
                    EXPECT_EQ(enabled, state.enabled);
                }
        }
        const Seen before = Look(f);
        Press(f, accelerator.keys);
        const Seen after = Look(f);
        if (!enabled) {
            EXPECT_TRUE(f.sent.empty());
            EXPECT_TRUE(before.Same(after)) << "a disabled command changed something";
            continue;
        }
        // Sent once and alone: a key handled by two paths would show up twice.
        EXPECT_EQ(f.sent, std::vector<std::int32_t>{command});
        EXPECT_TRUE(row->second(before, after)) << "command " << command << " did not act";
    }
}

} // namespace

TEST(Accelerators, MenuShortcutsAreAccelerators) {
    // The text after a menu item's tab is a key that sends that item.
    std::function<void(const std::vector<vlmMenuItem>&)> walk =
        [&](const std::vector<vlmMenuItem>& items) {
            for (const vlmMenuItem& item : items) {
                // Submenus first, whether or not the parent item has a shortcut itself.
                walk(item.children);
                const auto tab = item.text.find('\t');
                if (tab == std::string::npos) continue;
                const std::string keys = item.text.substr(tab + 1);
                bool found = false;
                // The keys and the command must match in the same entry; the right key for another
                // command does not count.
                for (const vlmAccelerator& a : vlmAccelerators())
                    found = found || (a.keys == keys && a.command == item.command);
                EXPECT_TRUE(found) << item.text;
            }
        };
    walk(vlmListMenuBar());
    walk(vlmGameMenuBar({"Quillon"}));
}

TEST(Accelerators, EveryKeyOnTheGameDoesItsCommandOrIsDisabled) {
    PressEveryAccelerator(true);
}

TEST(Accelerators, EveryKeyOnTheGameListDoesItsCommandOrNothing) {
    PressEveryAccelerator(false);
}
