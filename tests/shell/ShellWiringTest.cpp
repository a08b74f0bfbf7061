// The shell's own commands and rules in the real window: the Options sheet
// whose changes show at once, the card-back chooser and Custom Card Size,
// the start-up windows by their options, closing a game back to the list,
// minimising behind the notification-area icon, climb mode, and saving and
// opening a game.
#include "ShellFixture.h"
#include "control/vlmMenus.h"
#include "definitions/vlmGameInfo.h"
#include "playerdata/vlmStatistics.h"
#include "shell/vlmQtQuickLaunchDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QToolBar>
#include <filesystem>
#include <gtest/gtest.h>

namespace {

namespace id = vlmCommandId;
using shelltest::ShellFixture;

// Looks a control up by its number, through the object name that clDialog::NameOf gives it. A
// number is only good within its dialog: 1001 is the player list in the Options sheet but the line
// edit in the name box. The result is null when no child of type T has the name, and callers use
// it at once, so number and type must both fit.
template <class T> T* Find(QWidget& w, int number) {
    return w.findChild<T*>(clDialog::NameOf(number));
}

// Menu items carry their command in data(). Actions without a text are passed over even when their
// command matches, the first match wins, and null means the window has no such item.
QAction* MenuAction(QWidget& window, std::int32_t command) {
    for (QAction* action : window.findChildren<QAction*>())
        if (action->data().toInt() == command && !action->text().isEmpty()) return action;
    return nullptr;
}

// Searches the application's top-level widgets, as the fixture keeps no pointer to this window.
// One that exists but is hidden counts as not shown.
bool QuickLaunchShown() {
    for (QWidget* top : QApplication::topLevelWidgets())
        if (dynamic_cast<vlmQtQuickLaunchDialog*>(top) && top->isVisible()) return true;
    return false;
}

// The sheet's page with this caption made current (a page applies only
// once it has been shown).
void ShowPage(QDialog& sheet, const char* caption) {
    auto* tabs = sheet.findChild<QTabWidget*>();
    // The '&' marking a tab's shortcut letter is taken out before comparing; tabText returns a
    // copy, so the tab keeps its caption. With no match the current page stays.
    for (int i = 0; i < tabs->count(); ++i)
        if (tabs->tabText(i).remove('&') == caption) tabs->setCurrentIndex(i);
}

// A FreeCell game on a fixed deal, with autosave off before the game starts. The base constructor
// has already shown the list and the window, so the shell can start a game here.
struct GameFixture : ShellFixture {
    GameFixture() {
        options.player.autosave = false;
        if (!shell->StartByName("FreeCell")) throw std::runtime_error("FreeCell did not open");
        Settle();
        // Tests count from this number: the next deal is 618, and opening a file saved here must
        // bring back 617.
        Screen()->Control().Select(617);
        host->Refresh();
    }
};

} // namespace

TEST(ShellWiring, OptionsSheetChangesShowAtOnceInTheGame) {
    GameFixture f;
    const int wideBefore = f.host->Display().Cards().faces.Width();
    // The fixture's closer timer calls this while the sheet is the active modal dialog, after
    // noting its title. The answer has to close the dialog, or the next tick would note the title
    // and call it again.
    f.dialogAnswer = [](QDialog& sheet) {
        ShowPage(sheet, "Interface");
        Find<QCheckBox>(sheet, 1045)->setChecked(false); // tool bar
        Find<QCheckBox>(sheet, 1047)->setChecked(false); // status bar
        ShowPage(sheet, "Graphics");
        Find<QComboBox>(sheet, 1036)->setCurrentIndex(5); // tiny
        sheet.accept();
    };
    f.window.Run(id::options);
    ShellFixture::Settle();
    ASSERT_EQ(f.modals, std::vector<QString>{"Options"});
    EXPECT_FALSE(f.window.ToolBar()->isVisible());
    EXPECT_FALSE(f.window.statusBar()->isVisible());
    EXPECT_EQ(f.options.player.minsize, 5);
    EXPECT_EQ(f.options.player.maxsize, 5);
    EXPECT_LT(f.host->Display().Cards().faces.Width(), wideBefore) << "the cards are drawn tiny";
    // The size commands run on from cardSizeAutomatic in the order of the sheet's list: index 5
    // gives minsize and maxsize 5 and ticks the item cardSizeAutomatic + 5.
    EXPECT_TRUE(MenuAction(f.window, id::cardSizeAutomatic + 5)->isChecked());

    // Labels off: the game's tool bar is made again without texts, its
    // buttons keeping their states.
    f.modals.clear();
    f.dialogAnswer = [](QDialog& sheet) {
        ShowPage(sheet, "Interface");
        Find<QCheckBox>(sheet, 1045)->setChecked(true);
        Find<QCheckBox>(sheet, 1047)->setChecked(true);
        Find<QCheckBox>(sheet, 1000)->setChecked(false); // labels within games
        sheet.accept();
    };
    f.window.Run(id::options);
    ShellFixture::Settle();
    EXPECT_TRUE(f.window.ToolBar()->isVisible());
    EXPECT_TRUE(f.window.statusBar()->isVisible());
    EXPECT_EQ(f.window.ToolBar()->toolButtonStyle(), Qt::ToolButtonIconOnly);
    // No move has been made since the deal was selected, so undo must still be disabled on the bar
    // as made again.
    for (QAction* action : f.window.ToolBar()->actions())
        if (action->data().toInt() == id::undo) {
            EXPECT_FALSE(action->isEnabled());
        }
}

TEST(ShellWiring, GameSavingItemAndTheGeneralPageShareTheOption) {
    GameFixture f; // saving off
    // The option goes round once: the menu command turns it on, the sheet must open with the box
    // ticked, and unticking it there must clear both the option and the menu's tick.
    f.window.Run(id::gameSaving);
    EXPECT_TRUE(f.options.player.autosave);
    EXPECT_TRUE(MenuAction(f.window, id::gameSaving)->isChecked());
    f.dialogAnswer = [](QDialog& sheet) {
        EXPECT_TRUE(Find<QCheckBox>(sheet, 1039)->isChecked());
        Find<QCheckBox>(sheet, 1039)->setChecked(false);
        sheet.accept();
    };
    f.window.Run(id::options);
    ShellFixture::Settle();
    EXPECT_FALSE(f.options.player.autosave);
    EXPECT_FALSE(MenuAction(f.window, id::gameSaving)->isChecked());
}

TEST(ShellWiring, OptionsSheetSwitchesTheGameToAnotherPlayer) {
    GameFixture f;
    // Bob has to exist before the sheet opens for its list to hold him. The title checked at the
    // end shows that the player changed while FreeCell stayed open.
    f.options.CreatePlayer("Bob");
    f.dialogAnswer = [](QDialog& sheet) {
        ShowPage(sheet, "Players");
        auto* players = Find<QListWidget>(sheet, 1001);
        for (int i = 0; i < players->count(); ++i)
            if (players->item(i)->text() == "Bob") players->setCurrentRow(i);
        sheet.accept();
    };
    f.window.Run(id::options);
    ShellFixture::Settle();
    EXPECT_EQ(f.options.global.player, "Bob");
    EXPECT_EQ(f.window.windowTitle(), "Quillon: FreeCell [Bob]");
}

TEST(ShellWiring, AddingAPlayerOnTheListMakesHimCurrentWithHisSummaries) {
    ShellFixture f;
    // A log of Cy's from an earlier install: his summary is rebuilt from it.
    std::filesystem::create_directories(f.dir / "Cy");
    const vlmGameInfo& freeCell = *f.catalogue.FindByName("FreeCell");
    {
        vlmStatistics stats(vlmPlayerContext{&f.store, "Cy", f.dir / "Cy"});
        stats.Load(freeCell.baseName, freeCell.name, false);
        vlmGameResult won;
        won.won = true;
        won.number = 3;
        won.time = 1200;
        won.date = vlmLocalNow();
        ASSERT_TRUE(stats.Record(freeCell.baseName, won, false));
    }
    // Removes what the store holds under Cy's key and leaves the log in his folder. The GamesWon
    // of 1 read at the end therefore has to come from the one win in that log.
    f.store.DeleteKey(vlmOptions::PlayerKey("Cy"));
    f.dialogAnswer = [](QDialog& sheet) {
        ShowPage(sheet, "Players");
        // The name box opens from inside the sheet; it is answered once up.
        QTimer::singleShot(20, [] {
            auto* name = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (!name) return;
            Find<QLineEdit>(*name, 1001)->setText("Cy");
            name->accept();
        });
        // The single shot must be set before this click, which opens the name box from within the
        // closer's own timeout. Qt does not deliver a timer again while its handler runs, so the
        // closer cannot answer the inner box.
        Find<QPushButton>(sheet, 1072)->click();
        sheet.accept();
    };
    f.window.Run(id::options);
    ShellFixture::Settle();
    EXPECT_EQ(f.options.global.player, "Cy");
    EXPECT_EQ(f.window.windowTitle(), "Quillon [Cy]");
    EXPECT_EQ(f.store.ReadNumber(vlmOptions::GameKey("Cy", "FreeCell"), "GamesWon"), 1u);
}

TEST(ShellWiring, CardBackAndCustomSizeApplyTheirChoice) {
    GameFixture f;
    ASSERT_GE(f.host->Display().Cards().backs.ImageCount(), 2);
    f.dialogAnswer = [&f](QDialog& chooser) {
        QWidget* strip = Find<QWidget>(chooser, 1031);
        const int w = f.host->Display().Cards().backs.Width();
        // The backs stand side by side, 4 pixels apart, and the click goes to the middle of the
        // second. With a width of 71, x is 75 + 35 = 110, inside the back that spans 75 to 145,
        // which gives index 1.
        QTest::mouseClick(strip, Qt::LeftButton, {}, QPoint((w + 4) + w / 2, 10));
        chooser.accept();
    };
    f.window.Run(id::cardBacks);
    ShellFixture::Settle();
    EXPECT_EQ(f.modals, std::vector<QString>{"Select Card Back"});
    EXPECT_EQ(f.options.player.cardback, 1);
    EXPECT_EQ(f.host->Display().BackIndex(), 1);

    // The first native size of the face set, with the numbered sizes ended.
    f.options.player.minsize = f.options.player.maxsize = 3;
    // Accepts the dialog with the size it proposes. Both limits were set to 3 just before, so
    // finding them at 0 afterwards proves that the custom size ended the numbered one.
    f.dialogAnswer = [](QDialog& dialog) { dialog.accept(); };
    f.window.Run(id::cardSizeCustom);
    ShellFixture::Settle();
    const vlmCardSetInfo* faces = f.host->CardSets().Entry(f.host->CardSets().faces);
    ASSERT_TRUE(faces && !faces->faces.empty());
    EXPECT_EQ(f.host->Display().Cards().faces.Size(), faces->faces.front());
    EXPECT_EQ(f.options.player.minsize, 0);
    EXPECT_EQ(f.options.player.maxsize, 0);
    for (int n = 0; n <= 5; ++n)
        EXPECT_FALSE(MenuAction(f.window, id::cardSizeAutomatic + n)->isChecked()) << n;
    EXPECT_TRUE(MenuAction(f.window, id::cardSizeCustom)->isChecked());
}

TEST(ShellWiring, WebPagesCarryTheSourceAndShortcutsTheirGame) {
    GameFixture f;
    // The source is expected as the last part of the page's query, "&club". The fixture records
    // the URL, so no browser opens.
    f.options.global.source = "club";
    f.window.Run(id::latestVersion);
    ASSERT_EQ(f.pages.size(), 1u);
    EXPECT_TRUE(f.pages[0].path().endsWith("/help/latest440.html"))
        << f.pages[0].toString().toStdString();
    EXPECT_TRUE(f.pages[0].query().endsWith("&club")) << f.pages[0].query().toStdString();

    f.window.Run(id::shortcut);
    ASSERT_EQ(f.desktop.written.size(), 1u);
    EXPECT_NE(f.desktop.written[0].second.find("\"Ann\" \"FreeCell\""), std::string::npos)
        << f.desktop.written[0].second;
}

TEST(ShellWiring, CardBackChooserOpensFromTheSheetOnTheList) {
    ShellFixture f;
    QString chooser;
    int backs = 0;
    f.dialogAnswer = [&](QDialog& sheet) {
        ShowPage(sheet, "Graphics");
        // The chooser opens from inside the sheet; it is read and left.
        QTimer::singleShot(20, [&] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (!dialog) return;
            chooser = dialog->windowTitle();
            // Counted while the chooser is still up: no game has been started in this test, so the
            // backs must have been loaded for the chooser itself.
            backs = f.host->Display().Cards().backs.ImageCount();
            dialog->reject();
        });
        Find<QPushButton>(sheet, 1052)->click();
        sheet.reject();
    };
    f.window.Run(id::options);
    ShellFixture::Settle();
    EXPECT_EQ(chooser, "Select Card Back");
    EXPECT_GT(backs, 0) << "the backs are loaded without a game";
}

TEST(ShellWiring, StartUpWindowsFollowTheirOptions) {
    for (const bool on : {true, false}) {
        SCOPED_TRACE(on);
        ShellFixture f;
        f.options.global.help = f.options.global.quick = on;
        // Unticking the box and leaving stores the option.
        f.dialogAnswer = [](QDialog& help) {
            Find<QCheckBox>(help, 1006)->setChecked(false);
            help.reject();
        };
        // The Help Center is modal, so the closer notes its title and runs the answer above. Quick
        // Launch never appears in modals and is looked for among the top-level windows instead.
        f.shell->ShowHelpCenterAtStart();
        f.shell->ShowQuickLaunchAtStart();
        ShellFixture::Settle();
        EXPECT_EQ(f.modals,
                  on ? std::vector<QString>{"Quillon Help Center"} : std::vector<QString>{});
        EXPECT_FALSE(f.options.global.help);
        EXPECT_EQ(QuickLaunchShown(), on);
        if (!on) continue;
        // A game button starts its game from the list and closes the window.
        QPushButton* eightOff = nullptr;
        for (QWidget* top : QApplication::topLevelWidgets())
            if (dynamic_cast<vlmQtQuickLaunchDialog*>(top) && top->isVisible())
                eightOff = Find<QPushButton>(*top, 1242);
        ASSERT_NE(eightOff, nullptr);
        eightOff->click();
        ShellFixture::Settle();
        EXPECT_FALSE(QuickLaunchShown());
        ASSERT_TRUE(f.shell->IsGameShown());
        EXPECT_EQ(f.Screen()->Session().Game().Name(), "Eight Off");
    }
}

TEST(ShellWiring, ClosingAGameShowsTheListThenClosingTheListEnds) {
    for (const bool quick : {true, false}) {
        SCOPED_TRACE(quick);
        GameFixture f;
        f.options.global.quick = quick;
        // The fixture passes a close of the window on to shell->Close(). The first close only
        // leaves the game, and Quick Launch comes up with the list if its option is on; the
        // second, made on the list, hides the window.
        f.window.close();
        ShellFixture::Settle();
        EXPECT_FALSE(f.shell->IsGameShown());
        EXPECT_TRUE(f.window.isVisible());
        EXPECT_EQ(QuickLaunchShown(), quick);
        f.window.close();
        ShellFixture::Settle();
        EXPECT_FALSE(f.window.isVisible());
        EXPECT_FALSE(QuickLaunchShown()) << "Quick Launch goes with the window";
    }
}

TEST(ShellWiring, MinimisingHidesBehindTheIconOnlyWithTheOptionAndATray) {
    struct Case {
        bool option, tray, hidden;
    };
    for (const Case c :
         {Case{false, true, false}, Case{true, false, false}, Case{true, true, true}}) {
        SCOPED_TRACE(std::to_string(c.option) + std::to_string(c.tray));
        GameFixture f;
        f.options.player.taskbaricon = c.option;
        // Must follow the fixture, whose constructor sets trayThere back to false.
        shelltest::trayThere = c.tray;
        // Maximised first, so that the check after Exit can tell a window restored to its former
        // state from one merely shown.
        f.window.showMaximized();
        ShellFixture::Settle();
        f.window.Run(id::minimize);
        ShellFixture::Settle();
        EXPECT_TRUE(f.Screen()->Control().IsPaused()) << "minimising pauses the game";
        EXPECT_EQ(f.shell->Tray().WindowHidden(), c.hidden);
        EXPECT_EQ(f.window.isVisible(), !c.hidden);
        if (!c.hidden) continue;
        // Exit from the icon's menu brings the window back as it was, and
        // ends nothing.
        QAction* exit = nullptr;
        // The icon's Exit carries the same command as closing, yet with the window hidden it must
        // only bring it back, with the game still shown.
        for (QAction* action : f.shell->Tray().Menu().actions())
            if (action->data().toInt() == id::close) exit = action;
        ASSERT_NE(exit, nullptr);
        exit->trigger();
        ShellFixture::Settle();
        EXPECT_FALSE(f.shell->Tray().WindowHidden());
        EXPECT_TRUE(f.window.isVisible());
        EXPECT_TRUE(f.window.isMaximized());
        EXPECT_TRUE(f.shell->IsGameShown());
    }
}

TEST(ShellWiring, ClimbModeTogglesItsTickAndButton) {
    ShellFixture f;
    // Looks the button up afresh at each use, so no pointer is kept to an action of a tool bar
    // that may be made again.
    auto climbButton = [&f] {
        for (QAction* action : f.window.ToolBar()->actions())
            if (action->data().toInt() == id::climbMode) return action;
        return static_cast<QAction*>(nullptr);
    };
    ASSERT_NE(climbButton(), nullptr);
    // QIcon has no comparison of its own, so the button's look is compared as rendered images.
    const QImage off = climbButton()->icon().pixmap(32, 32).toImage();
    f.window.Run(id::climbMode);
    EXPECT_TRUE(f.options.player.climbmode);
    EXPECT_TRUE(MenuAction(f.window, id::climbMode)->isChecked());
    EXPECT_NE(climbButton()->icon().pixmap(32, 32).toImage(), off) << "the button shows climb mode";
    f.window.Run(id::climbMode);
    EXPECT_FALSE(f.options.player.climbmode);
    EXPECT_FALSE(MenuAction(f.window, id::climbMode)->isChecked());
}

TEST(ShellWiring, SaveAndOpenAGameAndAFileOfAnotherGame) {
    GameFixture f;
    vlmSolitaireType& control = f.Screen()->Control();
    // Each hint here adds a move to the history, so the file is first saved at position 2.
    control.Hint();
    control.Hint();
    const std::string path = f.dir / "mine.velmora";
    f.dialogAnswer = [&path](QDialog& dialog) {
        auto* files = qobject_cast<QFileDialog*>(&dialog);
        if (!files) return dialog.reject();
        files->selectFile(QString::fromStdString(path));
        // QFileDialog::accept is protected. Called through QDialog it is public, and being virtual
        // it still runs the file dialog's own version.
        static_cast<QDialog*>(files)->accept();
    };
    f.window.Run(id::save);
    ASSERT_TRUE(std::filesystem::exists(path));
    EXPECT_TRUE(f.prompter.asked.empty());

    // A second save to the same file asks first; "no" keeps the file.
    f.prompter.answer = false;
    // Takes the game to position 3. Had the refused save written the file all the same, opening it
    // below would give 3 and not 2.
    f.Screen()->Control().Hint();
    f.window.Run(id::save);
    EXPECT_EQ(f.prompter.asked,
              std::vector<std::string>{"ask: Do you want to overwrite the existing file?"});

    f.window.Run(id::next);
    ASSERT_EQ(f.Screen()->Control().Number(), 618);
    // The same answer serves both kinds of file dialog, so Open picks the file that Save wrote.
    f.window.Run(id::open);
    EXPECT_EQ(f.modals, (std::vector<QString>{"Save", "Save", "Open"}));
    EXPECT_EQ(f.Screen()->Control().Number(), 617);
    EXPECT_EQ(f.Screen()->Session().Game().History().Position(), 2) << "the file as first saved";

    // A file of Eight Off opened from FreeCell opens Eight Off.
    ASSERT_TRUE(f.shell->StartByName("Eight Off"));
    f.Screen()->Control().Select(5);
    f.Screen()->Control().Hint();
    const std::string eightOff = f.dir / "eight.velmora";
    f.dialogAnswer = [&eightOff](QDialog& dialog) {
        auto* files = qobject_cast<QFileDialog*>(&dialog);
        files->selectFile(QString::fromStdString(eightOff));
        static_cast<QDialog*>(files)->accept();
    };
    f.window.Run(id::save);
    ASSERT_TRUE(f.shell->StartByName("FreeCell"));
    // FreeCell is on screen at this point, so the file has to bring its own game, deal 5 and the
    // single move made by the hint.
    f.shell->OpenRequest("", eightOff);
    ShellFixture::Settle();
    ASSERT_TRUE(f.shell->IsGameShown());
    EXPECT_EQ(f.Screen()->Session().Game().Name(), "Eight Off");
    EXPECT_EQ(f.Screen()->Control().Number(), 5);
    EXPECT_EQ(f.Screen()->Session().Game().History().Position(), 1);
}

TEST(ShellWiring, AFailedSaveIsToldAndAFileOpenedFromTheListOpensItsGame) {
    GameFixture f;
    f.Screen()->Control().Hint();
    playerdatatest::WriteText(f.dir / "plain", "x");
    // "plain" is an ordinary file, so no path can lie beneath it and the save is bound to fail.
    const std::string nowhere = f.dir / "plain/mine.velmora";
    const std::string path = f.dir / "mine.velmora";
    std::string chosen = nowhere;
    f.dialogAnswer = [&chosen](QDialog& dialog) {
        auto* files = qobject_cast<QFileDialog*>(&dialog);
        if (!files) return dialog.reject();
        files->selectFile(QString::fromStdString(chosen));
        static_cast<QDialog*>(files)->accept();
    };
    f.window.Run(id::save);
    ASSERT_EQ(f.prompter.asked.size(), 1u);
    EXPECT_NE(f.prompter.asked[0].find("tell: The game could not be saved to \"" + nowhere + "\""),
              std::string::npos)
        << f.prompter.asked[0];
    // The answer holds chosen by reference, so this change alone sends the next save to a path
    // that works.
    chosen = path;
    f.window.Run(id::save);
    ASSERT_TRUE(std::filesystem::exists(path));

    // A file given at start-up is opened from the game list (climb mode
    // turned off first): its game is shown at the saved position.
    f.shell->ShowList();
    ShellFixture::Settle();
    ASSERT_FALSE(f.shell->IsGameShown());
    f.options.player.climbmode = true;
    f.shell->OpenRequest("", path);
    ShellFixture::Settle();
    ASSERT_TRUE(f.shell->IsGameShown());
    EXPECT_FALSE(f.options.player.climbmode) << "a file given turns climb mode off first";
    EXPECT_EQ(f.Screen()->Session().Game().Name(), "FreeCell");
    EXPECT_EQ(f.Screen()->Control().Number(), 617);
    EXPECT_EQ(f.Screen()->Session().Game().History().Position(), 1);

    // One that cannot be opened says why.
    f.prompter.asked.clear();
    // Replaces the good save with text that is no saved game. The message list was emptied just
    // before, so the single entry found must be this refusal.
    playerdatatest::WriteText(path, "LOSX but nothing more");
    f.shell->OpenRequest("", path);
    ASSERT_EQ(f.prompter.asked.size(), 1u);
    EXPECT_EQ(f.prompter.asked[0], "tell: \"" + path + "\" is not a saved game.");
}
