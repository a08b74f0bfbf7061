// The splash lets its picture go once painted and reads it again from the
// file for any later paint.
#include "DialogTestSupport.h"
#include "shell/vlmPictureFile.h"
#include "shell/vlmSplash.h"
#include "tests/playerdata/PlayerDataTestSupport.h"

#include <QDialog>
#include <QImage>
#include <gtest/gtest.h>

TEST(Splash, PaintsTheSamePictureEveryTime) {
    shelltest::App();
    playerdatatest::TempFolder folder;
    QImage picture(300, 120, QImage::Format_RGB32);
    picture.fill(QColor(20, 90, 160));
    const QString path = QString::fromStdString(folder / "splash.iface");
    ASSERT_TRUE(picture.save(path, "bmp"));

    vlmSplash splash(vlmReadPictureFile(path), path);
    ASSERT_TRUE(splash.IsValid());
    EXPECT_EQ(splash.size(), picture.size());
    const QImage first = splash.grab().toImage();
    const QImage again = splash.grab().toImage();
    EXPECT_EQ(first, again);
    EXPECT_EQ(first.pixelColor(5, 5), QColor(20, 90, 160));
    // The version is written over it, white on its shadow.
    bool white = false;
    for (int x = 156; x < 276 && !white; ++x)
        for (int y = 84; y < 106 && !white; ++y) white = first.pixelColor(x, y) == Qt::white;
    EXPECT_TRUE(white);
    splash.close();

    vlmSplash missing(QPixmap(), path);
    EXPECT_FALSE(missing.IsValid());
}

// A question asked during start-up is never hidden under the splash, which
// stays on top of the main window only.
TEST(Splash, StepsAsideForAQuestion) {
    shelltest::App();
    playerdatatest::TempFolder folder;
    QImage picture(200, 100, QImage::Format_RGB32);
    picture.fill(Qt::darkBlue);
    const QString path = QString::fromStdString(folder / "splash.iface");
    ASSERT_TRUE(picture.save(path, "bmp"));

    vlmSplash splash(vlmReadPictureFile(path), path);
    ASSERT_TRUE(splash.isVisible());
    QWidget window;
    window.show();
    EXPECT_TRUE(splash.isVisible()) << "the main window stays under it";
    QDialog question;
    question.setModal(true);
    question.show();
    EXPECT_FALSE(splash.isVisible());
    splash.Finish(); // a start-up that goes on does not bring it back
    EXPECT_FALSE(splash.isVisible());
}
