#include "shell/vlmPictureFile.h"

#include "lib/clImage.h"

#include <QFile>
#include <QImage>
#include <bit>
#include <cstring>
#include <span>

QByteArray vlmPictureFormat(const QByteArray& head) {
    if (head.startsWith("\x89PNG\r\n\x1a\n")) return "png";
    if (head.startsWith("BM")) return "bmp";
    if (head.startsWith("\xff\xd8\xff")) return "jpeg";
    return {};
}

QImage vlmReadPicture(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    const QByteArray bytes = file.readAll();
    const QByteArray format = vlmPictureFormat(bytes.first(std::min<qsizetype>(8, bytes.size())));
    const std::span<const uint8_t> data(reinterpret_cast<const uint8_t*>(bytes.constData()),
                                        static_cast<std::size_t>(bytes.size()));
    // Our own readers: Qt's would first load its image plugins to pick one.
    clImage image;
    const bool read = format == "png"    ? image.LoadPngMemory(data)
                      : format == "jpeg" ? image.LoadJpegMemory(data)
                      : format == "bmp"  ? image.LoadMemory(data)
                                         : false;
    if (!read) return {};
    // Blue, green, red, alpha bytes are Qt's ARGB32 on a little-endian
    // machine; our rows are stored bottom-up.
    static_assert(std::endian::native == std::endian::little);
    QImage picture(image.Width(), image.Height(), QImage::Format_ARGB32);
    if (picture.isNull()) return {};
    for (int y = 0; y < image.Height(); ++y)
        std::memcpy(picture.scanLine(y), image.Row(y), static_cast<std::size_t>(image.Width()) * 4);
    return picture;
}

QPixmap vlmReadPictureFile(const QString& path) {
    return QPixmap::fromImage(vlmReadPicture(path));
}
