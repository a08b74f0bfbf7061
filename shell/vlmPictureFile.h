#pragma once
// Reading a picture file of the program's own (the "*.iface" interface
// pictures: PNG, BMP or JPEG files under a name no image reader knows; the
// window icons). The kind is told from the file's first bytes and the
// picture read with our own decoders: Qt's image reader would first load
// every image plugin to ask each whether it knows the file.

#include <QByteArray>
#include <QImage>
#include <QPixmap>
#include <QString>

// The image reader's format name for a file beginning with `head`; empty
// when the bytes are none of the three kinds.
QByteArray vlmPictureFormat(const QByteArray& head);

// The picture, or a null image when it cannot be read. Safe on any thread.
// It comes in the form a pixmap keeps (RGB32 when every pixel is opaque,
// else premultiplied ARGB32), so a pixmap made from it converts nothing.
QImage vlmReadPicture(const QString& path);
// The same as a pixmap (the thread of the windows only).
QPixmap vlmReadPictureFile(const QString& path);
