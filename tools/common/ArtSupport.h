#pragma once
// Helpers every picture generator shares: the fonts we draw with, saving
// pictures all-or-nothing, and turning painted images into card-file pixels.

#include "lib/clImage.h"

#include <QFont>
#include <QImage>
#include <QString>

namespace quillon::art {

// Registers the DejaVu fonts from the system font folder with Qt, so text looks
// the same on every machine regardless of the font configuration. Returns false
// when a needed font file is missing.
bool LoadFonts();

enum class Face { Sans, SansBold, SansCondensedBold, Serif, SerifBold };

// A font at an exact pixel size, with full hinting for crisp small text.
QFont ArtFont(Face face, double pixelSize);

// Encodes as PNG (keeping alpha) and writes to a temporary file renamed into place.
bool SavePng(const QImage& image, const QString& path);
// JPEG at the given quality (no alpha), likewise atomically.
bool SaveJpeg(const QImage& image, const QString& path, int quality);
// An uncompressed BMP, likewise atomically: 24-bit when every pixel is
// opaque, else 32-bit keeping the alpha. For the pictures read at every
// start, where decoding a PNG would cost more than reading the larger file.
bool SaveBmp(const QImage& image, const QString& path);

// Straight-alpha BGRA pixels of an image (any format). With `bleed`, fully
// transparent pixels take the colour of the nearest visible pixels, so that a
// resampling reader does not pull dark fringes into the edges; without it they
// stay black (a mask must be black where it is empty). An image of no pixels
// when memory runs out.
clImage ToImage(const QImage& image, bool bleed = true);
// The other way, for saving sheets as PNG pictures to look at.
QImage ToQImage(const clImage& image);

} // namespace quillon::art
