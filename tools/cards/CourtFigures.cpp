/*
 * Paints the king, queen or jack of a suit into one half of a court card. PaintCourtFigure takes
 * the figure's attributes from PortraitOf, clips to the given half and paints from back to front:
 * clothes, hair, face, headgear, then the held object, the hand and the suit sign. Later shapes
 * hide the joins of earlier ones, so the order matters. The headgear functions return outlines for
 * the caller to colour, while PaintHeld sets its own pens and brushes. Measures are mostly
 * fractions of the half, with lower limits that keep strokes visible on small cards.
 */
#include "tools/cards/CourtFigures.h"

#include "tools/cards/Palette.h"

#include <QPainterPath>
#include <cmath>

namespace quillon::art {

namespace {

// The traditional court palette.
const QColor kRobeRed(196, 32, 40);
const QColor kRobeBlue(34, 64, 150);
const QColor kRobeYellow(242, 190, 44);
const QColor kRobeBlack(26, 26, 32);
const QColor kSkin(250, 222, 192);
const QColor kSteel(184, 190, 200);
const QColor kLeaf(40, 128, 70);

// The box is a guide, not a limit: the balls on the outer points are centred on its sides, and the
// middle ball rises slightly above its top.
QPainterPath KingCrown(QRectF b) {
    const double x = b.left(), y = b.top(), w = b.width(), h = b.height();
    // The points stand above this line and the solid band fills the remaining 28 per cent down to
    // the foot of the box.
    const double band = y + 0.72 * h;
    QPainterPath crown;
    crown.moveTo(x, band);
    crown.lineTo(x, y + 0.26 * h);
    crown.lineTo(x + 0.25 * w, y + 0.56 * h);
    crown.lineTo(x + 0.5 * w, y + 0.1 * h);
    crown.lineTo(x + 0.75 * w, y + 0.56 * h);
    crown.lineTo(x + w, y + 0.26 * h);
    crown.lineTo(x + w, band);
    crown.closeSubpath();
    crown.addRect(QRectF(x, band, w, h - 0.72 * h));
    const double r = 0.085 * h;
    crown.addEllipse(QPointF(x, y + 0.26 * h - r * 0.6), r, r);
    crown.addEllipse(QPointF(x + 0.5 * w, y + 0.1 * h - r * 0.6), r * 1.15, r * 1.15);
    crown.addEllipse(QPointF(x + w, y + 0.26 * h - r * 0.6), r, r);
    return crown.simplified();
}

QPainterPath QueenTiara(QRectF b) {
    const double x = b.left(), y = b.top(), w = b.width(), h = b.height();
    const double band = y + 0.74 * h;
    QPainterPath tiara;
    tiara.addEllipse(QPointF(x + 0.5 * w, y + 0.52 * h), 0.2 * w, 0.4 * h);
    tiara.addEllipse(QPointF(x + 0.22 * w, y + 0.62 * h), 0.16 * w, 0.27 * h);
    tiara.addEllipse(QPointF(x + 0.78 * w, y + 0.62 * h), 0.16 * w, 0.27 * h);
    QPainterPath keep;
    // Much wider and taller than the ovals, so that only its lower edge cuts them, flat along the
    // top of the band.
    keep.addRect(QRectF(x - w, y - h, 3 * w, band - (y - h)));
    tiara = tiara.intersected(keep);
    tiara.addRoundedRect(QRectF(x + 0.04 * w, band, 0.92 * w, 0.24 * h), 0.06 * h, 0.06 * h);
    const double r = 0.07 * h;
    // Each pearl is centred one r above the top of its oval: the middle oval peaks at 0.52 - 0.4 =
    // 0.12 of the height, the side ones at 0.62 - 0.27 = 0.35.
    tiara.addEllipse(QPointF(x + 0.5 * w, y + 0.12 * h - r), r, r);
    tiara.addEllipse(QPointF(x + 0.22 * w, y + 0.35 * h - r), r * 0.85, r * 0.85);
    tiara.addEllipse(QPointF(x + 0.78 * w, y + 0.35 * h - r), r * 0.85, r * 0.85);
    return tiara.simplified();
}

QPainterPath JackCap(QRectF b) {
    // A page's bonnet: a low crown over a broad brim.
    const double x = b.left(), y = b.top(), w = b.width(), h = b.height();
    const double brim = y + 0.72 * h;
    QPainterPath cap;
    // The ellipse is centred on the brim line, so the cut below leaves its upper half as a dome.
    cap.addEllipse(QPointF(x + 0.46 * w, brim), 0.3 * w, 0.42 * h);
    QPainterPath keep;
    keep.addRect(QRectF(x - w, y - h, 3 * w, brim - (y - h)));
    cap = cap.intersected(keep);
    cap.addEllipse(QPointF(x + 0.46 * w, brim + 0.08 * h), 0.44 * w, 0.14 * h);
    return cap.simplified();
}

// Uses the same box as JackCap. Both ends of the quill lie inside the cap's dome, so the feather
// has to be painted first for the cap to cover them.
QPainterPath JackFeather(QRectF b) {
    const double x = b.left(), y = b.top(), w = b.width(), h = b.height();
    QPainterPath feather;
    feather.moveTo(x + 0.5 * w, y + 0.5 * h);
    feather.cubicTo(x + 0.62 * w, y + 0.08 * h, x + 0.88 * w, y - 0.02 * h, x + 1.0 * w,
                    y + 0.04 * h);
    feather.cubicTo(x + 0.94 * w, y + 0.26 * h, x + 0.82 * w, y + 0.46 * h, x + 0.64 * w,
                    y + 0.62 * h);
    feather.closeSubpath();
    return feather;
}

enum class Held {
    Sword,
    Axe,
    Sceptre,
    Orb,
    Rose,
    Tulip,
    Fan,
    Sceptrette,
    Halberd,
    Leaf,
    Torch,
    Bow
};

// Who each of the twelve is: what they hold, which way they look, the colours
// of robe, trim and hair, and whether the king wears a beard.
struct Portrait {
    Held held;
    int facing; // -1 looks left, 1 looks right
    // The robe colours the tunic and the jack's cap. The trim colours the mantle, the jack's
    // feather and the jewel on a crown or tiara. The hair colour also serves for the king's beard.
    QColor robe, trim, hair;
};

Portrait PortraitOf(int rank, Suit suit) {
    // Used as an index into the tables below, so Suit has to number clubs, diamonds, hearts and
    // spades from 0 to 3 in that order.
    const int s = static_cast<int>(suit);
    static const Portrait kings[4] = {
        {Held::Orb, 1, kRobeBlue, kRobeRed, QColor(90, 60, 30)},        // clubs
        {Held::Axe, -1, kRobeRed, kRobeBlue, QColor(150, 110, 60)},     // diamonds
        {Held::Sword, 1, kRobeRed, kRobeYellow, QColor(200, 200, 205)}, // hearts
        {Held::Sceptre, -1, kRobeBlack, kRobeRed, QColor(60, 40, 26)}}; // spades
    static const Portrait queens[4] = {
        {Held::Tulip, -1, kRobeBlue, kRobeYellow, QColor(60, 40, 26)},
        {Held::Fan, 1, kRobeRed, kRobeBlack, QColor(200, 150, 60)},
        {Held::Rose, -1, kRobeRed, kRobeBlue, QColor(150, 90, 40)},
        {Held::Sceptrette, 1, kRobeBlack, kRobeYellow, QColor(40, 30, 24)}};
    static const Portrait jacks[4] = {
        {Held::Bow, 1, kRobeRed, kRobeBlue, QColor(120, 80, 40)},
        {Held::Leaf, -1, kRobeBlue, kRobeRed, QColor(200, 160, 70)},
        {Held::Torch, 1, kRobeYellow, kRobeRed, QColor(140, 70, 30)},
        {Held::Halberd, -1, kRobeBlue, kRobeYellow, QColor(50, 36, 24)}};
    // Rank 13 is a king and 12 a queen; any other rank gives a jack.
    return rank == 13 ? kings[s] : rank == 12 ? queens[s] : jacks[s];
}

// The object, standing upright in the box `b`.
void PaintHeld(QPainter& p, Held held, QRectF b, double line) {
    const double cx = b.center().x(), w = b.width(), h = b.height(), top = b.top();
    QPen outline(kRobeBlack, line);
    p.setPen(outline);
    // Draws a shaft a fifth of the box wide, from the given fraction of the height down to the
    // bottom. It leaves its colour set as the brush, so the next part has to choose its own.
    auto rod = [&](QColor colour, double from) {
        p.setBrush(colour);
        p.drawRect(QRectF(cx - w * 0.1, top + h * from, w * 0.2, h * (1 - from)));
    };
    switch (held) {
    case Held::Sword: {
        p.setBrush(kSteel);
        QPainterPath blade;
        blade.moveTo(cx, top);
        blade.lineTo(cx + w * 0.16, top + h * 0.1);
        blade.lineTo(cx + w * 0.16, top + h * 0.7);
        blade.lineTo(cx - w * 0.16, top + h * 0.7);
        blade.lineTo(cx - w * 0.16, top + h * 0.1);
        blade.closeSubpath();
        p.drawPath(blade);
        p.setBrush(kGold);
        // The guard spans 0.7 to 0.77 of the height, joining the end of the blade to the start of
        // the grip.
        p.drawRect(QRectF(cx - w * 0.5, top + h * 0.7, w, h * 0.07));
        rod(kGoldDark, 0.77);
        break;
    }
    case Held::Axe: {
        // The shaft comes first so that the head lies over it. The head swings out to the left
        // beyond the box, which is allowed because nothing clips to the box itself.
        rod(QColor(130, 84, 40), 0.05);
        p.setBrush(kSteel);
        QPainterPath head;
        head.moveTo(cx, top + h * 0.08);
        head.quadTo(cx - w * 0.9, top + h * 0.02, cx - w * 0.75, top + h * 0.2);
        head.quadTo(cx - w * 0.9, top + h * 0.36, cx, top + h * 0.32);
        head.closeSubpath();
        p.drawPath(head);
        break;
    }
    case Held::Sceptre:
    case Held::Sceptrette: {
        rod(kGold, 0.16);
        p.setBrush(held == Held::Sceptre ? kRobeRed : kRobeBlue);
        // Both radii come from the width, which keeps the knob round however tall the box is.
        p.drawEllipse(QPointF(cx, top + h * 0.09), w * 0.34, w * 0.34);
        p.setBrush(kGold);
        p.drawRect(QRectF(cx - w * 0.35, top + h * 0.17, w * 0.7, h * 0.04));
        break;
    }
    case Held::Orb: {
        p.setBrush(kGold);
        // The orb sits low in the box so that the hand, painted later at 0.8 of the half's height,
        // overlaps it.
        p.drawEllipse(QPointF(cx, top + h * 0.72), w * 0.5, w * 0.5);
        p.setBrush(kRobeBlue);
        p.drawRect(QRectF(cx - w * 0.5, top + h * 0.7, w, h * 0.04));
        p.drawRect(QRectF(cx - w * 0.06, top + h * 0.5, w * 0.12, h * 0.12));
        break;
    }
    case Held::Rose:
    case Held::Tulip: {
        p.setBrush(kLeaf);
        p.drawRect(QRectF(cx - w * 0.06, top + h * 0.2, w * 0.12, h * 0.8));
        p.drawEllipse(QPointF(cx + w * 0.22, top + h * 0.45), w * 0.22, h * 0.06);
        p.setBrush(held == Held::Rose ? kRobeRed : kRobeYellow);
        if (held == Held::Rose) {
            p.drawEllipse(QPointF(cx, top + h * 0.14), w * 0.42, w * 0.42);
            p.setBrush(kRobeRed.darker(130));
            p.drawEllipse(QPointF(cx, top + h * 0.14), w * 0.18, w * 0.18);
        } else {
            QPainterPath cup;
            cup.moveTo(cx - w * 0.4, top);
            cup.lineTo(cx - w * 0.14, top + h * 0.08);
            cup.lineTo(cx, top);
            cup.lineTo(cx + w * 0.14, top + h * 0.08);
            cup.lineTo(cx + w * 0.4, top);
            cup.quadTo(cx + w * 0.44, top + h * 0.24, cx, top + h * 0.24);
            // The last curve ends where the cup began, so the outline is complete without being
            // closed explicitly.
            cup.quadTo(cx - w * 0.44, top + h * 0.24, cx - w * 0.4, top);
            p.drawPath(cup);
        }
        break;
    }
    case Held::Fan: {
        rod(kRobeBlack, 0.5);
        p.setBrush(kRobeYellow);
        QPainterPath fan;
        fan.moveTo(cx, top + h * 0.52);
        // Angles run anticlockwise from the right, so 45 plus a sweep of 90 opens the fan upwards.
        // The starting point at 0.52 of the height is also the centre of this rectangle (0.1 plus
        // half of 0.84), which makes both straight sides run out from the pivot.
        fan.arcTo(QRectF(cx - w * 0.7, top + h * 0.1, w * 1.4, h * 0.84), 45, 90);
        fan.closeSubpath();
        p.drawPath(fan);
        break;
    }
    case Held::Halberd: {
        rod(QColor(130, 84, 40), 0.02);
        p.setBrush(kSteel);
        QPainterPath blade;
        blade.moveTo(cx, top);
        blade.lineTo(cx + w * 0.12, top + h * 0.1);
        blade.lineTo(cx + w * 0.7, top + h * 0.12);
        blade.quadTo(cx + w * 0.6, top + h * 0.26, cx + w * 0.1, top + h * 0.26);
        blade.lineTo(cx - w * 0.4, top + h * 0.2);
        blade.lineTo(cx - w * 0.1, top + h * 0.12);
        blade.closeSubpath();
        p.drawPath(blade);
        break;
    }
    case Held::Leaf: {
        p.setBrush(kLeaf);
        QPainterPath leaf;
        leaf.moveTo(cx, top + h * 0.6);
        leaf.quadTo(cx - w * 0.7, top + h * 0.3, cx, top);
        leaf.quadTo(cx + w * 0.7, top + h * 0.3, cx, top + h * 0.6);
        p.drawPath(leaf);
        // A single line serves as the leaf's midrib and, below 0.6 of the height, as its stalk.
        p.drawLine(QPointF(cx, top + h * 0.1), QPointF(cx, top + h));
        break;
    }
    case Held::Torch: {
        rod(QColor(130, 84, 40), 0.3);
        p.setBrush(kRobeRed);
        QPainterPath flame;
        flame.moveTo(cx, top);
        flame.quadTo(cx + w * 0.55, top + h * 0.2, cx + w * 0.3, top + h * 0.3);
        flame.lineTo(cx - w * 0.3, top + h * 0.3);
        flame.quadTo(cx - w * 0.55, top + h * 0.2, cx, top);
        p.drawPath(flame);
        p.setBrush(kRobeYellow);
        p.drawEllipse(QPointF(cx, top + h * 0.22), w * 0.16, h * 0.06);
        break;
    }
    case Held::Bow: {
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(QColor(130, 84, 40), std::max(line * 2, w * 0.16)));
        // drawArc counts in sixteenths of a degree, so this runs from -75 to 75 degrees and bulges
        // to the right. Its ends fall near cx - 0.145 w, at about 0.02 and 0.98 of the height,
        // which is where the string below is placed.
        p.drawArc(QRectF(cx - w * 0.9, top, w * 1.2, h), -75 * 16, 150 * 16);
        p.setPen(QPen(kRobeBlack, line));
        p.drawLine(QPointF(cx - w * 0.15, top + h * 0.03), QPointF(cx - w * 0.15, top + h * 0.97));
        break;
    }
    }
}

} // namespace

// The figure is drawn upright inside the half. Painter state, including the clip, is restored at
// the end, so the caller's settings survive.
void PaintCourtFigure(QPainter& p, const CardMetrics& m, QRectF half, int rank, Suit suit) {
    const Portrait who = PortraitOf(rank, suit);
    // One pixel at a card width of 150. At 53 the quotient is 0.35 and the floor of 0.6 applies.
    const double line = std::max(0.6, m.width / 150.0);
    const double w = half.width(), h = half.height(), left = half.left(), top = half.top();
    const double right = left + w, bottom = top + h;
    // The figure stands 4 per cent off centre, away from where it looks: facing right puts it at
    // 0.46 of the width and leaves more room for the suit sign.
    const double cx = left + w * (0.5 - who.facing * 0.04);
    const QPen outline(kRobeBlack, line);
    p.save();
    p.setClipRect(half);

    // The body fills the lower part of the half from edge to edge: a tunic
    // down the middle between the two sides of a mantle, so the colours run
    // down the figure like cloth, not across it.
    const double shoulder = top + h * 0.54, neck = top + h * 0.48;
    QPainterPath body;
    // The path runs one pixel past the sides and the bottom, so the clip removes the outline there
    // and the cloth seems to continue beyond the half.
    body.moveTo(left - 1, bottom + 1);
    body.lineTo(left - 1, shoulder + h * 0.04);
    body.quadTo(left + w * 0.1, neck, cx - w * 0.16, neck);
    body.lineTo(cx + w * 0.16, neck);
    body.quadTo(right - w * 0.1, neck, right + 1, shoulder + h * 0.04);
    body.lineTo(right + 1, bottom + 1);
    body.closeSubpath();
    p.setPen(outline);
    p.setBrush(who.robe);
    p.drawPath(body);

    // The mantle: each side falls from the neck to the bottom in the trim
    // colour, its front edge hemmed in gold and its folds drawn down it.
    const double hem = std::max(1.0, w * 0.035);
    // The side is a sign that mirrors every horizontal offset about cx, so both halves of the
    // mantle share the same numbers.
    for (int side : {-1, 1}) {
        const double edge = side < 0 ? left - 1 : right + 1;
        QPainterPath mantle;
        mantle.moveTo(cx + side * w * 0.12, neck);
        mantle.cubicTo(QPointF(cx + side * w * 0.2, top + h * 0.72),
                       QPointF(cx + side * w * 0.14, top + h * 0.88),
                       QPointF(cx + side * w * 0.18, bottom + 1));
        mantle.lineTo(edge, bottom + 1);
        mantle.lineTo(edge, shoulder + h * 0.04);
        mantle.quadTo(side < 0 ? left + w * 0.1 : right - w * 0.1, neck, cx + side * w * 0.12,
                      neck);
        mantle.closeSubpath();
        p.setPen(outline);
        p.setBrush(who.trim);
        // The mantle starts closer to the centre line than the body's shoulder curve does, so
        // cutting it with the body keeps the trim from spilling over the shoulders.
        p.drawPath(body.intersected(mantle));
        // The gold hem along the front edge.
        QPainterPath front;
        // Repeats the mantle's front curve as an open path, so that the gold follows just that
        // edge. The two sets of points have to be changed together.
        front.moveTo(cx + side * w * 0.12, neck);
        front.cubicTo(QPointF(cx + side * w * 0.2, top + h * 0.72),
                      QPointF(cx + side * w * 0.14, top + h * 0.88),
                      QPointF(cx + side * w * 0.18, bottom + 1));
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(kRobeYellow, hem, Qt::SolidLine, Qt::FlatCap));
        // Moving the stroke outwards by 0.8 of its width lays it on the mantle, from 0.3 to 1.3
        // hem widths beyond the edge, and leaves the tunic clear.
        p.drawPath(front.translated(side * hem * 0.8, 0));
        // Folds: darker lines falling from the shoulder.
        p.setPen(QPen(who.trim.darker(160), line, Qt::SolidLine, Qt::RoundCap));
        for (double at : {0.3, 0.55}) {
            // The two folds fall 0.335 and 0.4475 of the width from cx. Even on the side nearer
            // the edge, where cx is 0.46 away, the outer one starts just inside the half.
            const double x0 = cx + side * w * (0.2 + at * 0.45);
            QPainterPath fold;
            fold.moveTo(x0, shoulder + h * 0.06);
            fold.quadTo(x0 + side * w * 0.04, top + h * 0.8, x0 + side * w * 0.02, bottom + 1);
            p.drawPath(fold);
        }
    }
    // The tunic's pattern: a row of gold lozenges down its middle.
    const double lozenge = std::max(1.2, w * 0.045);
    p.setPen(Qt::NoPen);
    p.setBrush(kRobeYellow);
    // Lozenges are two units tall and 3.2 apart, which leaves gaps of 1.2. The clip cuts off one
    // that crosses the bottom.
    for (double y = top + h * 0.72; y < bottom; y += lozenge * 3.2) {
        QPainterPath l;
        l.moveTo(cx, y - lozenge);
        l.lineTo(cx + lozenge * 0.8, y);
        l.lineTo(cx, y + lozenge);
        l.lineTo(cx - lozenge * 0.8, y);
        l.closeSubpath();
        p.drawPath(l);
    }

    // Collar.
    p.setPen(outline);
    p.setBrush(rank == 11 ? kCardWhite : kRobeYellow);
    p.drawEllipse(QPointF(cx, neck + h * 0.02), w * 0.22, h * 0.06);

    // Hair behind the head: long for the queens, a page's bob to the jaw for
    // the jacks, a full mane for the kings.
    const double headR = std::min(w * 0.21, h * 0.18);
    const QPointF head(cx, top + h * 0.42);
    p.setBrush(who.hair);
    // Measured from the head's centre, the queen's hair reaches 1.75 radii down and the jack's
    // 1.15, just below the chin at 1.05. The face is painted over the hair, so what remains
    // visible is the part around it.
    if (rank == 12)
        p.drawRoundedRect(QRectF(cx - headR * 1.4, head.y() - headR, headR * 2.8, headR * 2.75),
                          headR, headR);
    else if (rank == 11)
        p.drawRoundedRect(QRectF(cx - headR * 1.3, head.y() - headR, headR * 2.6, headR * 2.15),
                          headR * 0.8, headR * 0.8);
    else
        p.drawEllipse(head + QPointF(-who.facing * headR * 0.2, -headR * 0.1), headR * 1.35,
                      headR * 1.25);

    // The face, turned a little towards where the figure looks.
    p.setBrush(kSkin);
    p.drawEllipse(head, headR * 0.9, headR * 1.05);
    if (rank == 13) {
        // The king's beard.
        p.setBrush(who.hair);
        QPainterPath beard;
        beard.moveTo(head + QPointF(-headR * 0.88, 0));
        beard.quadTo(head + QPointF(-headR * 0.8, headR * 1.7), head + QPointF(0, headR * 1.8));
        beard.quadTo(head + QPointF(headR * 0.8, headR * 1.7), head + QPointF(headR * 0.88, 0));
        // The beard's upper edge sags to 0.35 of the radius in the middle, so the mouth at 0.5
        // lies on the beard and has to be painted after it.
        beard.quadTo(head + QPointF(0, headR * 0.7), head + QPointF(-headR * 0.88, 0));
        p.drawPath(beard);
    }
    // Eyes and mouth as plain strokes.
    p.setPen(QPen(kRobeBlack, std::max(0.7, headR * 0.16), Qt::SolidLine, Qt::RoundCap));
    // Eyes and mouth move together by this amount, which turns the face while the head's outline
    // stays symmetrical.
    const double look = who.facing * headR * 0.15;
    // A point drawn with a round cap becomes a dot as wide as the pen, so the pen width sets the
    // size of the eyes.
    for (int side : {-1, 1}) p.drawPoint(head + QPointF(side * headR * 0.38 + look, -headR * 0.12));
    p.setPen(QPen(kRobeRed.darker(120), std::max(0.6, headR * 0.14), Qt::SolidLine, Qt::RoundCap));
    p.drawLine(head + QPointF(-headR * 0.22 + look, headR * 0.5),
               head + QPointF(headR * 0.22 + look, headR * 0.5));

    // Headgear over the head.
    const double gw = headR * (rank == 11 ? 2.9 : 2.8), gh = headR * 1.6;
    // The box ends 0.64 radii above the head's centre, so the headgear covers the forehead but
    // stays clear of the eyes at 0.12.
    const QRectF gearBox(cx - gw / 2, head.y() - headR * 0.8 - gh * 0.9, gw, gh);
    p.setPen(QPen(kGoldDark, line));
    if (rank == 11) {
        p.setBrush(who.trim);
        p.drawPath(JackFeather(gearBox));
        p.setBrush(who.robe);
        p.drawPath(JackCap(gearBox));
    } else {
        p.setBrush(kGold);
        p.drawPath(rank == 13 ? KingCrown(gearBox) : QueenTiara(gearBox));
        p.setPen(Qt::NoPen);
        p.setBrush(who.trim);
        // At 0.84 of the height the jewel falls within both bands, the crown's from 0.72 to 1 and
        // the tiara's from 0.74 to 0.98.
        p.drawEllipse(QPointF(gearBox.center().x(), gearBox.top() + gh * 0.84), gh * 0.1, gh * 0.1);
    }

    // The held object stands on the side the figure looks away from, held
    // in a hand at the chest; the suit sign fills the other side.
    const double objectW = w * 0.3;
    // For a figure facing right, cx is at 0.46 of the width and the object at 0.16, so its box
    // spans 0.01 to 0.31. The suit sign is centred at 0.8, clear of it.
    const double objectX = cx - who.facing * w * 0.3;
    PaintHeld(p, who.held, QRectF(objectX - objectW / 2, top + h * 0.03, objectW, h * 0.97), line);
    p.setPen(outline);
    p.setBrush(kSkin);
    // Painted after the object so that the hand appears to close round it.
    p.drawEllipse(QPointF(objectX, top + h * 0.8), std::max(1.2, w * 0.07),
                  std::max(1.2, w * 0.06));
    const double pipH = std::min(h * 0.34, w * 0.34);
    const double pipX = cx + who.facing * w * 0.34;
    QPainterPath pip = SuitPath(suit, QPointF(pipX, top + h * 0.2), pipH);
    // Passes on the four-colour setting, so the sign follows the ink scheme chosen in the card's
    // metrics.
    p.fillPath(pip, SuitInk(suit, m.fourColour));
    p.restore();
}

} // namespace quillon::art
