// The dialogs opened as the player sees them (offscreen), driven with Qt's
// test events; each leaves a screenshot in build/artifacts/dialogs/. The
// picture-faced windows are probed for their buttons and hot spots at the
// pixel places their pictures were drawn for.
#include "DialogTestSupport.h"
#include "control/vlmQuickLaunchDialog.h"
#include "playerdata/vlmMemorySettingsStore.h"
#include "playerdata/vlmOptions.h"
#include "shell/vlmQtHelpCenterDialog.h"
#include "shell/vlmQtPromptDialog.h"
#include "shell/vlmQtQuickLaunchDialog.h"
#include "shell/vlmQtSelectGameDialog.h"
#include "tests/playerdata/PlayerDataTestSupport.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <gtest/gtest.h>

namespace {

using shelltest::App;
using shelltest::Screenshot;

// Looks the control up by the object name that clDialog::NameOf makes from its number. The result
// is null when the dialog has no child of type T under that name, and the name dialog test uses
// this to show that a button is absent.
template <class T> T* Find(QWidget& dialog, int number) {
    return dialog.findChild<T*>(clDialog::NameOf(number));
}

TEST(PromptDialog, YesIsTheDefaultAndEscapeAnswersNo) {
    App();
    vlmQtPromptDialog dialog("Do you want to overwrite the existing file?", "Save Game", nullptr);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    EXPECT_EQ(dialog.windowTitle(), "Save Game");
    // A title and a close box: no minimise or maximise for a question.
    const Qt::WindowFlags flags = dialog.windowFlags();
    EXPECT_TRUE(flags.testFlag(Qt::WindowCloseButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_EQ(Find<QLabel>(dialog, 1000)->text(), "Do you want to overwrite the existing file?");
    EXPECT_TRUE(Find<QPushButton>(dialog, 1)->isDefault());
    EXPECT_TRUE(Screenshot(dialog, "prompt"));
    QTest::keyClick(&dialog, Qt::Key_Escape);
    EXPECT_EQ(dialog.result(), QDialog::Rejected);

    // Through Ask, Enter takes the default "Yes"; the caption defaults.
    QTimer::singleShot(0, [] {
        // vlmAsk does not return before the box is answered, so the key press is queued ahead of
        // the call. The zero timer fires once the box's own event loop runs, and by then the box
        // is the active modal widget.
        QWidget* box = QApplication::activeModalWidget();
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->windowTitle(), "Prompt");
        QTest::keyClick(box, Qt::Key_Return);
    });
    EXPECT_TRUE(vlmAsk("Restart this game?", "", nullptr));
}

// Save, Open and the folder pickers open in the player's own folders.
TEST(PromptDialog, PickersStartInThePlayersDocumentsElseHisHome) {
    App();
    playerdatatest::TempFolder home;
    // The environment belongs to the whole process, so the values found here are put back at the
    // end for the tests that follow. The configuration folder moves along with the home folder,
    // because a user-dirs.dirs file in the real one could name another documents folder.
    const QByteArray oldHome = qgetenv("HOME"), oldConfig = qgetenv("XDG_CONFIG_HOME");
    qputenv("HOME", QByteArray::fromStdString(home.Path()));
    qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString(home / ".config"));
    // The new home has no Documents folder yet, so the home itself is the answer. Once the folder
    // is created the next call finds it, which shows that the place is looked up at each call and
    // not remembered.
    EXPECT_EQ(vlmPickerStartFolder().toStdString(), home.Path());
    std::filesystem::create_directory(home / "Documents");
    EXPECT_EQ(vlmPickerStartFolder().toStdString(), home / "Documents");
    qputenv("HOME", oldHome);
    qputenv("XDG_CONFIG_HOME", oldConfig);
}

TEST(NameDialog, OkWaitsForANameAndTheFirstStartHasNoCancel) {
    App();
    vlmQtNameDialog first(vlmNameDialog::firstStart, "", nullptr);
    first.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&first));
    EXPECT_EQ(Find<QPushButton>(first, 2), nullptr);
    auto* ok = Find<QPushButton>(first, 1);
    EXPECT_FALSE(ok->isEnabled());
    // Calling accept() goes round the disabled button, so the dialog itself has to refuse the
    // empty name.
    first.accept();
    EXPECT_TRUE(first.isVisible()) << "an empty field keeps it open";
    QTest::keyClicks(Find<QLineEdit>(first, 1001), "Ann");
    EXPECT_TRUE(ok->isEnabled());
    EXPECT_TRUE(Screenshot(first, "name-first-start"));
    QTest::mouseClick(ok, Qt::LeftButton);
    EXPECT_EQ(first.result(), QDialog::Accepted);
    EXPECT_EQ(first.Name(), "Ann");

    vlmQtNameDialog add(vlmNameDialog::addPlayer, std::string(70, 'z'), nullptr);
    add.show();
    EXPECT_EQ(add.windowTitle(), "Add Player");
    auto* field = Find<QLineEdit>(add, 1001);
    EXPECT_EQ(field->text().size(), 63) << "the login name, cut";
    // The stored name holds 63 bytes, so typing stops there in any script.
    field->clear();
    // Each of these letters takes two bytes in UTF-8. 31 of them make 62 bytes and a 32nd would
    // need 64, so 31 of the 40 typed stay and the last free byte is left unused.
    for (int i = 0; i < 40; ++i)
        QTest::sendKeyEvent(QTest::Click, field, Qt::Key_unknown, QString(QChar(0xE9)),
                            Qt::NoModifier);
    EXPECT_EQ(field->text(), QString(31, QChar(0xE9)));
    ASSERT_NE(Find<QPushButton>(add, 2), nullptr);
    EXPECT_TRUE(Screenshot(add, "name-add-player"));
    QTest::keyClick(&add, Qt::Key_Escape);
    EXPECT_EQ(add.result(), QDialog::Rejected);
}

TEST(SelectGameDialog, ArrowsRandomAndPlayFollowTheField) {
    App();
    // The dialog opens at the top of its range, the largest signed 32-bit number, so the first
    // arrow has to wrap round to 1 and the other one back from 1 to the top. Adding one without
    // the wrap would overflow.
    vlmQtSelectGameDialog dialog(2147483647, nullptr);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    auto* play = Find<QPushButton>(dialog, 1);
    auto* field = Find<QLineEdit>(dialog, 1026);
    EXPECT_EQ(play->text(), "Play #2147483647");
    QTest::mouseClick(Find<QWidget>(dialog, 1024), Qt::LeftButton);
    EXPECT_EQ(field->text(), "1");
    QTest::mouseClick(Find<QWidget>(dialog, 1025), Qt::LeftButton);
    EXPECT_EQ(field->text(), "2147483647");
    // An empty field leaves no number to play: the button loses the number from its text and
    // cannot be pressed.
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Delete);
    EXPECT_EQ(play->text(), "Play");
    EXPECT_FALSE(play->isEnabled());
    // The field lets 0 be typed although no game has that number, so the refusal has to come from
    // accept().
    QTest::keyClicks(field, "0");
    dialog.accept();
    EXPECT_TRUE(dialog.isVisible()) << "0 keeps it open";
    // The number drawn is not known beforehand. What can be checked is that it can be played and
    // has replaced the 0.
    QTest::mouseClick(Find<QPushButton>(dialog, 1029), Qt::LeftButton);
    EXPECT_TRUE(play->isEnabled());
    EXPECT_NE(field->text(), "0");
    // With the old number selected, the first key replaces it. The letters are dropped as they are
    // typed and the digits around them close up, so 12ab3 becomes 123.
    field->selectAll();
    QTest::keyClicks(field, "12ab3");
    EXPECT_EQ(play->text(), "Play #123");
    EXPECT_TRUE(Screenshot(dialog, "select-game"));
    QTest::keyClick(field, Qt::Key_Return);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.Number(), 123);
}

// The options work on the store, so the store is declared first: members are built in this order
// and destroyed in the reverse one.
struct PictureFixture {
    vlmMemorySettingsStore store;
    vlmOptions options{store};
};

TEST(HelpCenterDialog, PlayCheckAndHotSpotsSitOnThePicture) {
    App();
    PictureFixture f;
    std::vector<std::string> acted;
    vlmQtHelpCenterDialog dialog(
        QUILLON_BUILD_DATA, f.options,
        [&](const vlmHelpAction& a) {
            // Page and topic are joined into one string so that both kinds of action fit one list:
            // a page with topic 0 reads "logo#0", a topic without a page "#1000".
            acted.push_back(std::string(a.page) + "#" + std::to_string(a.topic));
        },
        nullptr);
    // The places checked below are pixels of the picture, so without it the rest of the test would
    // mean nothing.
    ASSERT_TRUE(dialog.HasPicture());
    EXPECT_EQ(dialog.size(), QSize(800, 560));
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    auto* play = Find<QPushButton>(dialog, 1);
    EXPECT_EQ(play->geometry(), QRect(704, 512, 72, 24));
    EXPECT_EQ(Find<QCheckBox>(dialog, 1006)->geometry(), QRect(184, 520, 12, 12));
    EXPECT_TRUE(Find<QCheckBox>(dialog, 1006)->isChecked()) << "the help option is on";
    // The button covers its place: the pixels there are the button's, not
    // the picture's.
    const QImage bare = dialog.Picture().toImage();
    // The button spans 704 to 775 across and 512 to 535 down, so the pixel at (740, 524) is in its
    // middle. The pixel at (100, 300) is under no control and must be the same in both images.
    const QImage shown = dialog.grab().toImage();
    EXPECT_NE(shown.pixelColor(740, 524), bare.pixelColor(740, 524));
    EXPECT_EQ(shown.pixelColor(100, 300), bare.pixelColor(100, 300)) << "elsewhere the picture";

    // Pointer moves sent to the dialog itself: on a real X server
    // QTest::mouseMove warps the pointer and the move arrives later.
    const auto moveTo = [&dialog](QPoint at) {
        QMouseEvent move(QEvent::MouseMove, at, dialog.mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QApplication::sendEvent(&dialog, &move);
    };
    moveTo(QPoint(200, 198));
    EXPECT_EQ(dialog.cursor().shape(), Qt::PointingHandCursor);
    moveTo(QPoint(600, 400));
    EXPECT_EQ(dialog.cursor().shape(), Qt::ArrowCursor);
    // Three clicks give only two actions: a click that misses the hot spots must not reach the
    // callback.
    QTest::mouseClick(&dialog, Qt::LeftButton, {}, QPoint(8, 16));
    QTest::mouseClick(&dialog, Qt::LeftButton, {}, QPoint(186, 214));
    QTest::mouseClick(&dialog, Qt::LeftButton, {}, QPoint(169, 16));
    EXPECT_EQ(acted, (std::vector<std::string>{"logo#0", "#1000"}));

    EXPECT_TRUE(Screenshot(dialog, "help-center"));
    // The box was checked when the dialog opened, so this click clears it, and Escape must then
    // store the cleared state.
    QTest::mouseClick(Find<QCheckBox>(dialog, 1006), Qt::LeftButton);
    QTest::keyClick(&dialog, Qt::Key_Escape);
    EXPECT_FALSE(f.options.global.help) << "Esc stores the box too";
}

TEST(HelpCenterDialog, WithoutItsPictureTheBoxOpensUnchecked) {
    App();
    PictureFixture f;
    // The help option is on in a new fixture, as the test above shows, so the unchecked box comes
    // from the missing picture and not from the option.
    vlmQtHelpCenterDialog dialog("/nonexistent", f.options, {}, nullptr);
    EXPECT_FALSE(dialog.HasPicture());
    EXPECT_FALSE(Find<QCheckBox>(dialog, 1006)->isChecked());
}

TEST(AboutBox, VersionLineAndOkAtTheirPlacesAndOnlyOneAtATime) {
    App();
    vlmQtAboutBox* box = vlmShowAbout(QUILLON_BUILD_DATA, nullptr);
    ASSERT_NE(box, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(box));
    EXPECT_EQ(box->windowTitle(), "About Quillon");
    EXPECT_EQ(box->size(), box->Picture().size());
    EXPECT_EQ(vlmShowAbout(QUILLON_BUILD_DATA, nullptr), nullptr) << "one is open";
    EXPECT_EQ(Find<QPushButton>(*box, 1)->geometry(), QRect(404, 320, 80, 24));
    // White letters lie in the version line's box, and nowhere above it.
    const QImage shown = box->grab().toImage();
    // The shape of the letters depends on the font, so the test counts pixels instead of comparing
    // an image. Only fully white ones count, not the blended edges of the letters, and the limit
    // of 50 is kept low.
    int white = 0;
    for (int y = 40; y < 60; ++y)
        for (int x = 16; x < 300; ++x)
            if (shown.pixelColor(x, y) == Qt::white) ++white;
    EXPECT_GT(white, 50);
    EXPECT_TRUE(Screenshot(*box, "about"));
    QTest::mouseClick(Find<QPushButton>(*box, 1), Qt::LeftButton);
    // Closing the box leaves its deletion waiting as a posted event. It is carried out here, so
    // that the null below comes from the missing picture and not from a box that still counts as
    // open.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(vlmShowAbout("/nonexistent", nullptr), nullptr) << "no picture, no box";
}

TEST(QuickLaunchDialog, ButtonsArePlacedByTheFormulaAndStartTheirGame) {
    App();
    PictureFixture f;
    std::string started;
    vlmQtQuickLaunchDialog* window = vlmShowQuickLaunch(
        QUILLON_BUILD_DATA, f.options, [&](const std::string& game) { started = game; }, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    EXPECT_EQ(window->windowTitle(), "Quillon Quick Launch");
    // The left 164 pixels belong to the emblem. Three columns of buttons share the rest with four
    // equal gaps e, and three rows share 126 pixels of height with four gaps l. In a window 640
    // wide, buttons of 100 give e = (640 - 300 - 164) / 4 = 44, so the columns start at 208, 352
    // and 496.
    const int w = window->width();
    const QSize b = Find<QPushButton>(*window, 1240)->size();
    const int e = (w - 3 * b.width() - 164) / 4;
    const int l = (126 - 3 * b.height()) / 4;
    EXPECT_EQ(Find<QPushButton>(*window, 1240)->pos(), QPoint(164 + e, 32 + l));
    EXPECT_EQ(Find<QPushButton>(*window, 1245)->pos(),
              QPoint(164 + 3 * e + 2 * b.width(), 32 + 2 * l + b.height()));
    // The lower group starts half a column step further right. With the numbers above, g = 208 +
    // 72 = 280 and its second column starts at 424. Its first row lies half a gap below 190.
    const int g = 164 + e + (b.width() + e) / 2;
    const int y4 = 190 + (126 - 3 * b.height()) / 8;
    EXPECT_EQ(Find<QPushButton>(*window, 1253)->pos(),
              QPoint(g + e + b.width(), y4 + l + b.height()));
    for (const vlmQuickButton& game : kQuickButtons) {
        auto* button = Find<QPushButton>(*window, game.control);
        EXPECT_EQ(button->size(), b) << game.game;
        EXPECT_GE(button->x(), 164) << "the emblem stays free";
        EXPECT_LE(button->geometry().right(), w);
    }
    EXPECT_EQ(Find<QCheckBox>(*window, 1076)->y(), 274);
    EXPECT_TRUE(Screenshot(*window, "quick-launch"));

    // A new request replaces the window.
    QPointer<vlmQtQuickLaunchDialog> old = window;
    window = vlmShowQuickLaunch(
        QUILLON_BUILD_DATA, f.options, [&](const std::string& game) { started = game; }, nullptr);
    // A QPointer becomes null when its object is destroyed, so this shows that the first window is
    // deleted at once and not just hidden. Its buttons must not be used after the second call.
    EXPECT_TRUE(old.isNull());
    // The box is cleared before the game is started, because starting a game closes the window and
    // the option is stored then.
    Find<QCheckBox>(*window, 1076)->setChecked(false);
    QTest::mouseClick(Find<QPushButton>(*window, 1246), Qt::LeftButton);
    EXPECT_EQ(started, "Stalactites");
    EXPECT_FALSE(f.options.global.quick) << "closing stores the box";
    // The window was given f.options, so it must not outlive the fixture of this test.
    vlmCloseQuickLaunch();
}

} // namespace
