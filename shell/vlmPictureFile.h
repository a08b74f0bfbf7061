#pragma once
// Reading a picture file of the program's own (the "*.iface" interface
// pictures: PNG, BMP or JPEG files under a name no image reader knows; the
// window icons). The kind is told from the file's first bytes and the
// picture read with our own decoders: Qt's image reader would first load
// every image plugin to ask each whether it knows the file.

#include <QByteArray>
#include <QPixmap>
#include <QString>

// The image reader's format name for a file beginning with `head`; empty
// when the bytes are none of the three kinds.
QByteArray vlmPictureFormat(const QByteArray& head);

// The picture, or a null pixmap when it cannot be read.
QPixmap vlmReadPictureFile(const QString& path);
