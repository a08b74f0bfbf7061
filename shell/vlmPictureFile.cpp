#include "shell/vlmPictureFile.h"

#include <QFile>
#include <QImage>
#include <QImageReader>

QByteArray vlmPictureFormat(const QByteArray& head) {
    if (head.startsWith("\x89PNG\r\n\x1a\n")) return "png";
    if (head.startsWith("BM")) return "bmp";
    if (head.startsWith("\xff\xd8\xff")) return "jpeg";
    return {};
}

QPixmap vlmReadPictureFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    const QByteArray format = vlmPictureFormat(file.peek(8));
    if (format.isEmpty()) return {};
    QImageReader reader(&file, format);
    reader.setAutoDetectImageFormat(false);
    return QPixmap::fromImage(reader.read());
}
