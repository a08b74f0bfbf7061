#pragma once
// Text as outlines scaled to an exact cap height, so corner indices line up
// with the pixel grid and "10" can be set tighter than the font would.

#include "tools/common/ArtSupport.h"

#include <QPainterPath>
#include <QString>

namespace quillon::art {

// The ink of `text`: cap top at y = 0, baseline at y = capHeight, centred on
// x = 0. Letters are set `tracking` cap heights apart (ink to ink); a result
// wider than maxWidth (when above 0) is narrowed to fit.
QPainterPath TextOutline(Face face, const QString& text, double capHeight, double maxWidth = 0,
                         double tracking = 0.08);

// The "10" of a card index, cap top at y = 0 and centred on x = 0: a plain
// stem for the one beside a condensed nought, at the full weight of the other
// indices, so the pair is as narrow as on a printed deck without squeezing it.
QPainterPath TenOutline(double capHeight);

// Moves a path so its ink box's left and top edges fall on whole pixels,
// keeping it centred on cx as nearly as that allows.
QPainterPath SnapCentred(const QPainterPath& path, double cx, double top);

} // namespace quillon::art
