// Interface pictures are read by their first bytes, whatever their name.
#include "DialogTestSupport.h"
#include "shell/vlmInterfaceParts.h"
#include "shell/vlmPictureFile.h"
#include "tests/playerdata/PlayerDataTestSupport.h"

#include <QApplication>
#include <QImage>
#include <gtest/gtest.h>

namespace {

using shelltest::App;

} // namespace

TEST(PictureFile, TheKindComesFromTheFirstBytes) {
    // The bmp head needs its length given: a QByteArray made from a plain C string stops at the
    // first zero byte and would hold three bytes instead of four.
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
    // The message shows the bytes in hex, since most heads hold bytes that do not print.
    for (const auto& c : cases)
        EXPECT_EQ(vlmPictureFormat(c.head), c.format) << c.head.toHex().data();
}

TEST(PictureFile, ReadsEachKindUnderAnInterfaceName) {
    // Pixmaps, unlike images, need a running application.
    App();
    playerdatatest::TempFolder folder;
    // Unequal sides would reveal a swapped width and height, and the single white corner a picture
    // read upside down or mirrored.
    QImage image(7, 5, QImage::Format_RGB32);
    image.fill(QColor(200, 40, 10));
    image.setPixelColor(0, 0, Qt::white);
    for (const std::string format : {"png", "bmp", "jpeg"}) {
        // The ending names no format, so save has to be told it, and the reader has nothing but
        // the content to go by.
        const QString path = QString::fromStdString(folder / (format + ".iface"));
        ASSERT_TRUE(image.save(path, format.c_str())) << format;
        const QPixmap read = vlmReadPictureFile(path);
        ASSERT_EQ(read.size(), image.size()) << format;
        // JPEG is lossy: its size is what it can promise.
        if (format == "jpeg") continue;
        EXPECT_EQ(read.toImage().pixelColor(0, 0), QColor(Qt::white)) << format;
    }
    // Text, a missing file and a broken picture all end the same way, in a null pixmap.
    playerdatatest::WriteText(folder / "text.iface", "not a picture");
    EXPECT_TRUE(vlmReadPictureFile(QString::fromStdString(folder / "text.iface")).isNull());
    EXPECT_TRUE(vlmReadPictureFile(QString::fromStdString(folder / "missing.iface")).isNull());
    // A PNG cut after its signature is no picture either.
    playerdatatest::WriteText(folder / "cut.iface", "\x89PNG\r\n\x1a\n");
    // The eight bytes are enough to be recognised as png, so here the reader is really tried and
    // its failure has to come through as null.
    EXPECT_TRUE(vlmReadPictureFile(QString::fromStdString(folder / "cut.iface")).isNull());
}

// A picture with any transparency comes premultiplied, an opaque one as RGB32. Only images are
// used, so no application is started.
TEST(PictureFile, ComesInTheFormAPixmapKeeps) {
    playerdatatest::TempFolder folder;
    QImage clear(3, 2, QImage::Format_ARGB32);
    // The three kinds of pixel: opaque, half transparent at alpha 128, and fully clear.
    clear.fill(QColor(200, 40, 10));
    clear.setPixelColor(1, 0, QColor(200, 100, 50, 128));
    clear.setPixelColor(2, 1, QColor(0, 0, 0, 0));
    const QString path = QString::fromStdString(folder / "clear.iface");
    ASSERT_TRUE(clear.save(path, "png"));
    const QImage read = vlmReadPicture(path);
    ASSERT_EQ(read.format(), QImage::Format_ARGB32_Premultiplied);
    // Premultiplied as Qt rounds it: 200 * 128 / 255 = 100.4 -> 100.
    EXPECT_EQ(read.pixel(1, 0), qRgba(100, 50, 25, 128));
    EXPECT_EQ(read.pixel(2, 1), 0u);
    EXPECT_EQ(read.pixel(0, 0), qRgba(200, 40, 10, 255));
    EXPECT_EQ(read, clear.convertToFormat(QImage::Format_ARGB32_Premultiplied));

    // The image has an alpha channel but no pixel uses it, so the form must follow from the pixels
    // and not from the format that was saved. It overwrites the earlier file.
    QImage opaque(3, 2, QImage::Format_ARGB32);
    opaque.fill(QColor(10, 20, 30));
    ASSERT_TRUE(opaque.save(path, "png"));
    EXPECT_EQ(vlmReadPicture(path).format(), QImage::Format_RGB32);
}

TEST(PictureFile, TheWindowsPiecesAreCutFromTheirPlaces) {
    App();
    // Every pixel tells where it lies: red the column, green the row.
    QImage sheet(912, 144, QImage::Format_RGB32);
    // A channel holds at most 255 and the sheet is 912 wide, so blue counts the full 256s of the
    // column: column 864 is red 96, blue 3.
    for (int y = 0; y < sheet.height(); ++y)
        for (int x = 0; x < sheet.width(); ++x) sheet.setPixel(x, y, qRgb(x % 256, y, x / 256));
    const vlmInterfaceParts parts(vlmInterfaceCuts::From(sheet));
    // Turns the first pixel of a piece back into its place on the sheet: 96 + 256 * 3 = 864. The
    // piece must not be null.
    const auto origin = [](const QPixmap& piece) {
        const QRgb p = piece.toImage().pixel(0, 0);
        return QPoint(qRed(p) + 256 * qBlue(p), qGreen(p));
    };
    EXPECT_EQ(origin(parts.Cell(0)), QPoint(0, 0));
    EXPECT_EQ(origin(parts.Cell(27)), QPoint(27 * 32, 0));
    EXPECT_EQ(parts.Cell(27).size(), QSize(32, 32));
    EXPECT_TRUE(parts.Cell(28).isNull()) << "912 pixels hold 28 whole cells";
    EXPECT_TRUE(parts.Cell(-1).isNull());
    EXPECT_EQ(origin(parts.Tile()), QPoint(0, 40));
    EXPECT_EQ(parts.Tile().size(), QSize(64, 64));
    EXPECT_EQ(origin(parts.Family(0)), QPoint(64, 40));
    // The family icons start right of the 64-pixel tile and lie 32 apart, so the last, number 19,
    // begins at column 672.
    EXPECT_EQ(origin(parts.Family(19)), QPoint(64 + 19 * 32, 40));
    EXPECT_TRUE(parts.Family(20).isNull());

    // A sheet of tool-bar cells only: the list goes without tile and icons.
    const vlmInterfaceParts cells(vlmInterfaceCuts::From(sheet.copy(0, 0, 640, 32)));
    EXPECT_EQ(origin(cells.Cell(19)), QPoint(19 * 32, 0));
    EXPECT_TRUE(cells.Tile().isNull());
    EXPECT_TRUE(cells.Family(0).isNull());
}
