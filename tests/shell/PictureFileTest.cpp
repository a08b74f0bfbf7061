// Interface pictures are read by their first bytes, whatever their name.
#include "DialogTestSupport.h"
#include "shell/vlmPictureFile.h"
#include "tests/playerdata/PlayerDataTestSupport.h"

#include <QApplication>
#include <QImage>
#include <gtest/gtest.h>

namespace {

using shelltest::App;

} // namespace

TEST(PictureFile, TheKindComesFromTheFirstBytes) {
    const struct {
        QByteArray head;
        QByteArray format;
    } cases[] = {
        {QByteArray("\x89PNG\r\n\x1a\n"), "png"},
        {QByteArray("BM\x36\x00", 4), "bmp"},
        {QByteArray("\xff\xd8\xff\xe0"), "jpeg"},
        // A PNG signature cut short, text, nothing: no reader is tried.
        {QByteArray("\x89PNG\r\n"), ""},
        {QByteArray("GIF89a"), ""},
        {QByteArray(), ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(vlmPictureFormat(c.head), c.format) << c.head.toHex().data();
}

TEST(PictureFile, ReadsEachKindUnderAnInterfaceName) {
    App();
    playerdatatest::TempFolder folder;
    QImage image(7, 5, QImage::Format_RGB32);
    image.fill(QColor(200, 40, 10));
    image.setPixelColor(0, 0, Qt::white);
    for (const std::string format : {"png", "bmp", "jpeg"}) {
        const QString path = QString::fromStdString(folder / (format + ".iface"));
        ASSERT_TRUE(image.save(path, format.c_str())) << format;
        const QPixmap read = vlmReadPictureFile(path);
        ASSERT_EQ(read.size(), image.size()) << format;
        // JPEG is lossy: its size is what it can promise.
        if (format == "jpeg") continue;
        EXPECT_EQ(read.toImage().pixelColor(0, 0), QColor(Qt::white)) << format;
    }
    playerdatatest::WriteText(folder / "text.iface", "not a picture");
    EXPECT_TRUE(vlmReadPictureFile(QString::fromStdString(folder / "text.iface")).isNull());
    EXPECT_TRUE(vlmReadPictureFile(QString::fromStdString(folder / "missing.iface")).isNull());
    // A PNG cut after its signature is no picture either.
    playerdatatest::WriteText(folder / "cut.iface", "\x89PNG\r\n\x1a\n");
    EXPECT_TRUE(vlmReadPictureFile(QString::fromStdString(folder / "cut.iface")).isNull());
}
