#include "shell/vlmPictureFile.h"

#include "lib/clImage.h"

#include <QFile>
#include <QImage>
#include <algorithm>
#include <bit>
#include <cstring>
#include <vector>

QByteArray vlmPictureFormat(const QByteArray& head) {
    if (head.startsWith("\x89PNG\r\n\x1a\n")) return "png";
    if (head.startsWith("BM")) return "bmp";
    if (head.startsWith("\xff\xd8\xff")) return "jpeg";
    return {};
}

QImage vlmReadPicture(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    std::vector<uint8_t> bytes(static_cast<std::size_t>(std::max<qint64>(file.size(), 0)));
    if (file.read(reinterpret_cast<char*>(bytes.data()), static_cast<qint64>(bytes.size())) !=
        static_cast<qint64>(bytes.size()))
        return {};
    const QByteArray format = vlmPictureFormat(
        QByteArray::fromRawData(reinterpret_cast<const char*>(bytes.data()),
                                static_cast<qsizetype>(std::min<std::size_t>(8, bytes.size()))));
    // Our own readers: Qt's would first load its image plugins to pick one.
    // A 32-bit BMP keeps the file's bytes as its pixels.
    clImage image;
    const bool read = format == "png"    ? image.LoadPngMemory(bytes)
                      : format == "jpeg" ? image.LoadJpegMemory(bytes)
                      : format == "bmp"  ? image.LoadMemory(std::move(bytes))
                                         : false;
    if (!read) return {};
    // Blue, green, red, alpha bytes are Qt's 32-bit formats on a
    // little-endian machine; our rows are stored bottom-up. The picture is
    // made in the form a pixmap keeps, opaque or premultiplied, so that
    // making the pixmap on the window's thread converts nothing.
    static_assert(std::endian::native == std::endian::little);
    bool opaque = true;
    for (int y = 0; y < image.Height() && opaque; ++y) {
        const uint8_t* row = image.Row(y);
        for (int x = 0; x < image.Width(); ++x)
            if (row[x * 4 + 3] != 255) {
                opaque = false;
                break;
            }
    }
    QImage picture(image.Width(), image.Height(), QImage::Format_ARGB32);
    if (picture.isNull()) return {};
    for (int y = 0; y < image.Height(); ++y)
        std::memcpy(picture.scanLine(y), image.Row(y), static_cast<std::size_t>(image.Width()) * 4);
    // Both in place: the same pixels read as opaque, or premultiplied.
    if (opaque)
        picture.reinterpretAsFormat(QImage::Format_RGB32);
    else
        picture.convertTo(QImage::Format_ARGB32_Premultiplied);
    return picture;
}

QPixmap vlmReadPictureFile(const QString& path) {
    return QPixmap::fromImage(vlmReadPicture(path));
}
