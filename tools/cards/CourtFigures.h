#pragma once
// The drawn figures of the twelve court cards: a king, queen and jack for
// each suit, each with its own headgear, hair, robe and held object, in the
// traditional red, blue, yellow and black of printed decks.

#include "tools/cards/CardArt.h"
#include "tools/cards/SuitShapes.h"

#include <QPainter>
#include <QRectF>

namespace quillon::art {

// One end of the court card: the figure from the waist up, filling `half`
// (the upper half of the picture panel; the card shows it twice, turned).
void PaintCourtFigure(QPainter& p, const CardMetrics& m, QRectF half, int rank, Suit suit);

} // namespace quillon::art
