/*
 * Paints the icons of the game families side by side into one transparent strip. FamilyIcons walks
 * the codes from zero, moves the origin to the cell of that code and calls Paint, which picks a
 * drawing built from the small helpers above it. The code alone decides the place in the strip, so
 * changing a case number moves its picture to another cell. Helpers leave their pen and brush set;
 * the save and restore round each cell stop that from reaching the next one.
 */
#include "tools/cards/Palette.h"
#include "tools/cards/SuitShapes.h"
#include "tools/cards/TextOutline.h"
#include "tools/iface/Interface.h"

#include <QPainter>
#include <QPainterPath>
#include <cmath>

namespace quillon::art {

namespace {

const QColor kEdge(40, 44, 52);
const QColor kBack(44, 76, 150);

// A tiny card, face up with one pip, or face down.
void Card(QPainter& p, QPointF topLeft, bool faceUp = true, Suit suit = Suit::Spades, double w = 9,
          double h = 12) {
    const QRectF r(topLeft, QSizeF(w, h));
    p.setPen(QPen(kEdge, 0.8));
    p.setBrush(faceUp ? kCardWhite : kBack);
    p.drawRoundedRect(r, 1.5, 1.5);
    // The pip is sized from the card height, 5.4 units on the usual 12, so taller cards get larger
    // pips.
    if (faceUp) p.fillPath(SuitPath(suit, r.center(), h * 0.45), SuitInk(suit));
}

void Column(QPainter& p, double x, double y, int cards, double step, bool lastUp = true) {
    // With lastUp the last card is face up and those before it show their backs. Without it the
    // whole column is face up, not face down. Suits repeat after four cards.
    for (int i = 0; i < cards; ++i)
        Card(p, QPointF(x, y + i * step), lastUp ? i == cards - 1 : true, static_cast<Suit>(i % 4));
}

void Label(QPainter& p, const QString& text, double cap, QColor colour = kInkBlack) {
    // Half the cap height is taken off to centre the text on y 16: a cap of 13 starts at 9.5.
    p.fillPath(SnapCentred(TextOutline(Face::SansBold, text, cap, 28), 16, 16 - cap / 2), colour);
}

void Decks(QPainter& p, int n) {
    // The stack is drawn from the back, so deck 0 comes last, white and on top. The ones behind
    // step 4 right and 2 down and grow lighter.
    for (int i = n - 1; i >= 0; --i) {
        p.setPen(QPen(kEdge, 0.8));
        p.setBrush(i == 0 ? kCardWhite : kBack.lighter(100 + 15 * i));
        p.drawRoundedRect(QRectF(6 + i * 4, 4 + i * 2, 15, 21), 2, 2);
    }
    // The number is centred on the front card: 6 + 15 / 2 = 13.5 across, and 4 + (21 - 10) / 2 =
    // 9.5 for its top.
    p.fillPath(SnapCentred(TextOutline(Face::SansBold, QString::number(n), 10), 13.5, 9.5),
               kInkRed);
}

void Paint(QPainter& p, int code) {
    switch (code) {
    case 0: { // Castle: a tower of cards
        QPainterPath tower;
        tower.addRect(QRectF(8, 10, 16, 19));
        for (int i = 0; i < 3; ++i) tower.addRect(QRectF(8 + i * 6, 5, 4, 6));
        p.setPen(QPen(kEdge, 1));
        p.setBrush(QColor(176, 168, 150));
        // The battlements overlap the wall by one unit. Simplifying joins the rectangles into one
        // outline, so no lines cross the tower where they meet.
        p.drawPath(tower.simplified());
        p.setBrush(QColor(60, 50, 40));
        p.drawRoundedRect(QRectF(13.5, 20.5, 5, 8.5), 2.5, 2.5);
        break;
    }
    case 1: // Golf: a flag on the green
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(80, 160, 80));
        p.drawEllipse(QRectF(3, 22, 26, 8));
        p.setPen(QPen(kEdge, 1.2));
        // The pole ends at y 26, inside the green that spans 22 to 30, so it looks planted.
        p.drawLine(QPointF(15, 26), QPointF(15, 4));
        p.setPen(QPen(kEdge, 0.8));
        p.setBrush(kInkRed);
        p.drawPolygon(QPolygonF({QPointF(15.5, 4), QPointF(25, 7.5), QPointF(15.5, 11)}));
        break;
    case 2:
        Label(p, "21", 13);
        break;
    case 3:
        Label(p, "+", 18, kInkRed);
        break;
    case 4: // Pyramid
        // A row starts 5 units further left than the one above, at x 11, 6 and 1, and its cards
        // are 10 apart. Rows are 8 apart and cards 11 high, so each row covers the foot of the
        // last.
        for (int row = 0; row < 3; ++row)
            for (int i = 0; i <= row; ++i)
                Card(p, QPointF(16 - 4.5 - row * 5 + i * 10 - 0.5, 3 + row * 8), true,
                     static_cast<Suit>((row + i) % 4), 8, 11);
        break;
    case 5: // FreeCell: four cells over a column
        p.setPen(QPen(kEdge, 0.8));
        p.setBrush(QColor(255, 255, 255, 60));
        for (int i = 0; i < 4; ++i) p.drawRect(QRectF(1.5 + i * 7.5, 2.5, 6, 8));
        Column(p, 11, 13, 3, 4, false);
        break;
    case 6: // Klondike: growing columns with backs
        // The columns hold 2, 3 and 4 cards, with the last one of each face up.
        for (int c = 0; c < 3; ++c) Column(p, 2 + c * 10, 3, c + 2, 4);
        break;
    case 7: // Fan
        for (int i = 0; i < 4; ++i) {
            p.save();
            p.translate(16, 28);
            // The four cards turn about (16, 28) at -36, -12, 12 and 36 degrees, even on both
            // sides.
            p.rotate(-36 + 24 * i);
            Card(p, QPointF(-5, -22), true, static_cast<Suit>(i), 10, 14);
            p.restore();
        }
        break;
    case 8: // Yukon: a long face-up run
        Column(p, 6, 2, 6, 3.2, false);
        Column(p, 17, 5, 4, 3.2, false);
        break;
    case 9: { // Spider
        p.setPen(QPen(kEdge, 1.2));
        for (int side : {-1, 1})
            for (int i = 0; i < 4; ++i) {
                const double y = 11 + i * 3.5;
                QPainterPath leg;
                leg.moveTo(16, 16);
                leg.quadTo(16 + side * 8, y - 6, 16 + side * 13, y + 4);
                // Without this the open curve of the leg would be filled. The body is drawn
                // afterwards and hides the point where the legs meet.
                p.setBrush(Qt::NoBrush);
                p.drawPath(leg);
            }
        p.setBrush(kInkBlack);
        p.drawEllipse(QPointF(16, 18), 4.5, 5.5);
        p.drawEllipse(QPointF(16, 11), 3, 3);
        break;
    }
    case 10: // Pelmanism: a grid of backs, one turned
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 3; ++x)
                Card(p, QPointF(1.5 + x * 10, 3 + y * 14), x == 1 && y == 0, Suit::Hearts);
        break;
    case 11: // Matching: a pair
        Card(p, QPointF(4, 6), true, Suit::Hearts, 11, 15);
        Card(p, QPointF(17, 11), true, Suit::Diamonds, 11, 15);
        break;
    case 12: // Gaps: a row with a hole
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 3; ++x)
                if (!(x == 1 && y == 1))
                    Card(p, QPointF(1.5 + x * 10, 3 + y * 14), true, static_cast<Suit>(x));
        break;
    case 13: // Canfield: reserve pile beside foundations
        // Four cards shifted by 0.8 read as a thick pile, and just the last one, on top, shows its
        // face.
        for (int i = 0; i < 4; ++i)
            Card(p, QPointF(2 + i * 0.8, 8 + i * 0.8), i == 3, Suit::Clubs, 11, 15);
        Card(p, QPointF(17, 4), true, Suit::Hearts, 11, 15);
        Card(p, QPointF(19, 12), true, Suit::Spades, 11, 15);
        break;
    case 14: // Forty Thieves: many columns
        for (int c = 0; c < 4; ++c) Column(p, 1 + c * 7.5, 3, 3, 4, false);
        break;
    case 16:
        Decks(p, 1);
        break;
    case 17:
        Decks(p, 2);
        break;
    case 18:
        Decks(p, 3);
        break;
    case 19:
        Decks(p, 4);
        break;
    // Codes without a case of their own, such as 15, get a single spade card, so no cell stays
    // empty.
    default:
        Card(p, QPointF(9, 5), true, Suit::Spades, 14, 20);
        break;
    }
}

} // namespace

QImage FamilyIcons() {
    QImage strip(iface::kFamilyIcon * iface::kFamilyIcons, iface::kFamilyIcon,
                 QImage::Format_ARGB32_Premultiplied);
    strip.fill(Qt::transparent);
    QPainter p(&strip);
    p.setRenderHint(QPainter::Antialiasing);
    for (int code = 0; code < iface::kFamilyIcons; ++code) {
        p.save();
        p.translate(code * iface::kFamilyIcon, 0);
        // The clip is set after the move, so it is in cell coordinates and keeps a drawing that
        // runs over the edge out of its neighbour.
        p.setClipRect(0, 0, iface::kFamilyIcon, iface::kFamilyIcon);
        Paint(p, code);
        p.restore();
    }
    return strip;
}

} // namespace quillon::art
