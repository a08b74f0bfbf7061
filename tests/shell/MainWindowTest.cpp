// The main window built from the command data: a menu item, its button and
// its accelerator all send the same command, and none of them does while
// the command is disabled.
#include "DialogTestSupport.h"
#include "shell/vlmMainWindow.h"
#include "shell/vlmShellStyle.h"

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QMenuBar>
#include <QStatusBar>
#include <QTest>
#include <algorithm>
#include <gtest/gtest.h>
#include <vector>

namespace {

using shelltest::App;

// An action counts only when its data holds the command number and it has a text: toInt() reads
// missing data as 0, so an untitled action such as a separator could otherwise match. The first
// match is returned, null when there is none.
QAction* MenuAction(QWidget* menuOwner, std::int32_t command) {
    for (QAction* action : menuOwner->findChildren<QAction*>())
        if (action->data().toInt() == command && !action->text().isEmpty()) return action;
    return nullptr;
}

} // namespace

// Sends undo through the menu, Ctrl+Z and Backspace, then disables it and tries a key and a direct
// call again.
TEST(MainWindow, MenusButtonsAndKeysSendOneCommandUnlessDisabled) {
    App();
    // Room for 22 tool-bar cells of 32 by 32 pixels, 704 pixels across. One gray does for all of
    // them, since only the commands are looked at here.
    QImage strip(32 * 22, 32, QImage::Format_RGB32);
    strip.fill(Qt::gray);
    vlmMainWindow window{vlmInterfaceParts(vlmInterfaceCuts::From(strip))};
    std::vector<std::int32_t> sent;
    // Every route ends in this one callback, so the vector shows both how many commands were sent
    // and in which order.
    window.OnCommand([&](std::int32_t command) { sent.push_back(command); });
    window.SetMenuBar(vlmGameMenuBar({"Quillon"}));
    window.SetToolBar(vlmGameToolBar(false), true);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    QAction* undo = MenuAction(&window, vlmCommandId::undo);
    ASSERT_NE(undo, nullptr);
    // In a Qt menu the part after the tab is only shown; it binds no key. That Ctrl+Z works is
    // proved by the key click below, not by this text.
    EXPECT_EQ(undo->text(), "&Undo\tCtrl+Z");
    undo->trigger();
    QTest::keyClick(&window, Qt::Key_Z, Qt::ControlModifier);
    QTest::keyClick(&window, Qt::Key_Backspace);
    // One entry each for the menu item, Ctrl+Z and Backspace; a key bound both to the menu and to
    // the window would show up as an extra entry or a missing one.
    EXPECT_EQ(sent, (std::vector<std::int32_t>{vlmCommandId::undo, vlmCommandId::undo,
                                               vlmCommandId::undo}));

    // The two flags are enabled and checked, in that order: undo turns gray, pause stays usable
    // and gets its tick.
    window.SetCommandStates(
        {{vlmCommandId::undo, false, false}, {vlmCommandId::pause, true, true}});
    sent.clear();
    QTest::keyClick(&window, Qt::Key_Z, Qt::ControlModifier);
    // Run passes by the menu action and its shortcut, so the window itself has to hold the command
    // back.
    window.Run(vlmCommandId::undo);
    EXPECT_TRUE(sent.empty()) << "a disabled command is not sent";
    EXPECT_FALSE(undo->isEnabled());
    EXPECT_TRUE(MenuAction(&window, vlmCommandId::pause)->isChecked());

    // The next command was not named in SetCommandStates, and a command without a state stays
    // enabled.
    QTest::keyClick(&window, Qt::Key_F11);
    EXPECT_EQ(sent, std::vector<std::int32_t>{vlmCommandId::next});
}

// Four samples make panes 0 to 3. A text is given back as set, its leading space included, and
// asking for pane 7 yields an empty string instead of failing.
TEST(MainWindow, StatusPanesTakeTheirSampleWidths) {
    App();
    vlmMainWindow window{vlmInterfaceParts()};
    window.SetPanes({"Game #0000000000", " score: 000", "", " 00:00.0"});
    window.SetPaneText(1, " score: 12");
    EXPECT_EQ(window.PaneText(1), " score: 12");
    EXPECT_EQ(window.PaneText(7), QString());
}

// However narrow the window and long the message, no pane is laid over the
// next: a pane that does not fit is cut short.
TEST(MainWindow, StatusPanesNeverOverlap) {
    App();
    vlmMainWindow window{vlmInterfaceParts()};
    window.SetPanes({"Game #0000000000", " score: 000", "", " 00:00.0"});
    window.SetPaneText(0, "Game #2147483647");
    window.SetPaneText(1, " score: 52");
    // Far wider than its pane can be at 320 pixels, so it is the text that would push over its
    // neighbours.
    window.SetPaneText(2,
                       "Move the Four of Hearts to the empty free cell on the left (a long hint)");
    window.SetPaneText(3, " 12:34.5");
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // The same window shrinks step by step, so a pane that kept its earlier, wider size would be
    // caught.
    for (const int width : {1000, 640, 320}) {
        window.resize(width, 240);
        // The new size reaches the labels through layout events; without this the old geometry
        // would be read.
        QApplication::processEvents();
        std::vector<QRect> panes;
        for (QLabel* label : window.statusBar()->findChildren<QLabel*>())
            if (label->isVisible()) panes.push_back(label->geometry());
        ASSERT_EQ(panes.size(), 4u) << width;
        // findChildren follows the order of the children, not their place on screen, and the loop
        // below compares neighbours.
        std::sort(panes.begin(), panes.end(),
                  [](const QRect& a, const QRect& b) { return a.left() < b.left(); });
        // QRect::right() is left + width - 1: a pane at 0 that is 100 wide ends at 99, and a
        // neighbour starting at 100 passes.
        for (std::size_t i = 1; i < panes.size(); ++i)
            EXPECT_LE(panes[i - 1].right(), panes[i].left()) << "at " << width << " pane " << i;
        EXPECT_LE(panes.back().right(), window.statusBar()->width()) << width;
    }
}

// Run is used throughout, so the result depends on the window's own record of disabled commands
// and not on a menu item.
TEST(MainWindow, AScreensDisabledCommandsDoNotOutliveItsMenus) {
    App();
    QImage strip(32 * 22, 32, QImage::Format_RGB32);
    strip.fill(Qt::gray);
    vlmMainWindow window{vlmInterfaceParts(vlmInterfaceCuts::From(strip))};
    std::vector<std::int32_t> sent;
    window.OnCommand([&](std::int32_t command) { sent.push_back(command); });
    // The list disables Statistics while no game is selected ...
    window.SetMenuBar(vlmListMenuBar());
    window.SetCommandStates({{vlmCommandId::statistics, false, false}});
    window.Run(vlmCommandId::statistics);
    EXPECT_TRUE(sent.empty());
    // ... a game's menus offer it without a state of their own.
    window.SetMenuBar(vlmGameMenuBar({"Quillon"}));
    // Setting the new menu bar must have dropped the old state: nothing enables Statistics again
    // in between, so a state kept from the list would leave the vector empty.
    window.Run(vlmCommandId::statistics);
    EXPECT_EQ(sent, (std::vector<std::int32_t>{vlmCommandId::statistics}));
}

// Compares the two arrow icons pixel by pixel through their alpha, so their colour plays no part.
TEST(MainWindow, TheStyleDrawsTheToolBarExtensionArrowsAndLeavesTheRest) {
    App();
    vlmShellStyle style;
    const QImage right = style.standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton)
                             .pixmap(16, 16)
                             .toImage()
                             .convertToFormat(QImage::Format_ARGB32);
    const QImage down = style.standardIcon(QStyle::SP_ToolBarVerticalExtensionButton)
                            .pixmap(16, 16)
                            .toImage()
                            .convertToFormat(QImage::Format_ARGB32);
    // A missing icon would give an empty image; stopping here keeps the pixel reads below inside
    // the picture.
    ASSERT_EQ(right.size(), QSize(16, 16));
    // Ink where the chevrons run, none in the corners; the downward arrows
    // are the same turned.
    EXPECT_GT(qAlpha(right.pixel(6, 6)), 0);
    EXPECT_EQ(qAlpha(right.pixel(0, 0)), 0);
    EXPECT_EQ(qAlpha(right.pixel(15, 15)), 0);
    // Turned here means mirrored on the diagonal: the pixel at column 10, row 4 of the right arrow
    // must match column 4, row 10 of the downward one.
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            ASSERT_EQ(qAlpha(right.pixel(x, y)), qAlpha(down.pixel(y, x))) << x << "," << y;
    // An icon the style does not draw itself still has to come from the style beneath it.
    EXPECT_FALSE(style.standardIcon(QStyle::SP_DialogOkButton).isNull());
}
