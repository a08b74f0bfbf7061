#pragma once
// Seamless table textures: every one wraps at its edges, so the tiled
// background mode shows no seams.

#include <QColor>
#include <QImage>

namespace quillon::art {

QImage Felt(QColor base, int size, unsigned seed);
QImage Wood(QColor light, QColor dark, int size, unsigned seed);
QImage Slate(int size, unsigned seed);
QImage Linen(QColor base, int size, unsigned seed);

} // namespace quillon::art
