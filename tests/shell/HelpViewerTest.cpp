// Help pages open in the desktop's browser when it takes them, else in the
// program's own window; a page that is missing is said to be.
#include "DialogTestSupport.h"
#include "shell/vlmHelpViewer.h"
#include "tests/playerdata/PlayerDataTestSupport.h"

#include <QApplication>
#include <QMessageBox>
#include <QTextBrowser>
#include <QTimer>
#include <fstream>
#include <gtest/gtest.h>

TEST(HelpViewer, WithoutABrowserAPageOpensInTheProgramsOwnWindow) {
    shelltest::App();
    playerdatatest::TempFolder folder;
    std::ofstream(folder / "index.html") << "<html><head><title>Contents</title></head>"
                                            "<body><a href=\"rules.html\">Rules</a></body></html>";
    const QUrl page = QUrl::fromLocalFile(QString::fromStdString(folder / "index.html"));
    QWidget* window = vlmHelpViewer::Window();
    window->hide();

    // A browser that takes the page: nothing of ours opens.
    QUrl handed;
    vlmHelpViewer::Open(
        page,
        [&](const QUrl& url) {
            handed = url;
            return true;
        },
        nullptr);
    EXPECT_EQ(handed, page);
    EXPECT_FALSE(window->isVisible());

    // No browser: the page shows in the program's window, query and all.
    QUrl tagged = page;
    tagged.setQuery("source=test");
    vlmHelpViewer::Open(
        tagged, [](const QUrl&) { return false; }, nullptr);
    ASSERT_TRUE(window->isVisible());
    auto* browser = qobject_cast<QTextBrowser*>(window);
    ASSERT_NE(browser, nullptr);
    EXPECT_EQ(browser->documentTitle(), "Contents");
    EXPECT_TRUE(browser->toPlainText().contains("Rules"));
    window->hide();
}

TEST(HelpViewer, AMissingPageIsToldNotIgnored) {
    shelltest::App();
    playerdatatest::TempFolder folder;
    const QUrl missing = QUrl::fromLocalFile(QString::fromStdString(folder / "nowhere.html"));
    QString told;
    QTimer::singleShot(0, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            told = box->text();
            box->close();
        }
    });
    bool asked = false;
    vlmHelpViewer::Open(
        missing,
        [&](const QUrl&) {
            asked = true;
            return true;
        },
        nullptr);
    EXPECT_FALSE(asked) << "nothing to hand to a browser";
    EXPECT_TRUE(told.contains("nowhere.html")) << told.toStdString();
}
