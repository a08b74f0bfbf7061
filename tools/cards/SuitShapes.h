#pragma once
// The four suit symbols as vector outlines, so every size is drawn crisply
// from the same shapes instead of from font glyphs.

#include <QPainterPath>
#include <QPointF>

namespace quillon::art {

enum class Suit { Clubs = 0, Diamonds = 1, Hearts = 2, Spades = 3 };

inline bool IsRed(Suit suit) {
    return suit == Suit::Diamonds || suit == Suit::Hearts;
}

// Width of the symbol divided by its height.
double SuitAspect(Suit suit);

// The symbol `height` pixels high, centred on `centre`; turned half a turn
// when `inverted` (pips in the lower half of a card face the other way).
QPainterPath SuitPath(Suit suit, QPointF centre, double height, bool inverted = false);

// A five-pointed star of the given outer radius (the joker's index mark).
QPainterPath StarPath(QPointF centre, double radius);

} // namespace quillon::art
