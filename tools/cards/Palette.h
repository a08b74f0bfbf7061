#pragma once
// Colours shared by the card pictures and the interface art.

#include "tools/cards/SuitShapes.h"

#include <QColor>

namespace quillon::art {

inline const QColor kInkRed(192, 18, 42);
inline const QColor kInkBlack(22, 22, 30);
inline const QColor kCardWhite(255, 255, 253);
inline const QColor kCardBorder(112, 112, 116);
inline const QColor kGold(214, 170, 56);
inline const QColor kGoldDark(120, 86, 18);
inline const QColor kCream(252, 246, 230);

inline const QColor kInkGreen(18, 120, 52);
inline const QColor kInkBlue(22, 70, 184);

// The two-colour inks, or with `fourColour` clubs green and diamonds blue, so
// every suit can be told from the others by colour alone.
inline QColor SuitInk(Suit suit, bool fourColour = false) {
    if (fourColour && suit == Suit::Clubs) return kInkGreen;
    if (fourColour && suit == Suit::Diamonds) return kInkBlue;
    return IsRed(suit) ? kInkRed : kInkBlack;
}

// The jewel colour of each suit's court cards, so the four kings differ at a
// glance beyond their pips.
inline QColor SuitAccent(Suit suit) {
    switch (suit) {
    case Suit::Clubs:
        return QColor(36, 118, 74);
    case Suit::Diamonds:
        return QColor(226, 120, 24);
    case Suit::Hearts:
        return QColor(196, 24, 88);
    case Suit::Spades:
        return QColor(40, 76, 160);
    }
    return kGold;
}

} // namespace quillon::art
