#include "tools/cards/SuitShapes.h"

#include <QTransform>
#include <cmath>
#include <numbers>

namespace quillon::art {

namespace {

QPainterPath Circle(double cx, double cy, double r) {
    QPainterPath p;
    p.addEllipse(QPointF(cx, cy), r, r);
    return p;
}

// Two round lobes meeting in a point. Drawn with the point at the bottom in a
// 100-unit box; `lobeY` is the lobes' centre height, `tipY` the point.
QPainterPath HeartBody(double lobeDx, double lobeY, double lobeR, double tipY) {
    const double cxL = 50 - lobeDx, cxR = 50 + lobeDx;
    QPainterPath body = Circle(cxL, lobeY, lobeR).united(Circle(cxR, lobeY, lobeR));
    // Leave each lobe 150 degrees round from its right-hand side and curve
    // into the point, meeting the circle's tangent so the outline stays smooth.
    const double a = 150.0 * std::numbers::pi / 180.0;
    const QPointF tL(cxL + lobeR * std::cos(a), lobeY + lobeR * std::sin(a));
    const QPointF dirL(-std::sin(a) * -1.0, std::cos(a) * -1.0); // downward along the tangent
    const QPointF tip(50, tipY);
    const double reach = (tipY - tL.y()) * 0.42;
    const QPointF c1 = tL + dirL * reach;
    const QPointF c2 = tip - QPointF(0.62, 0.78) * reach;
    auto mirror = [](QPointF p) { return QPointF(100 - p.x(), p.y()); };
    QPainterPath sides;
    sides.moveTo(tL);
    sides.cubicTo(c1, c2, tip);
    sides.cubicTo(mirror(c2), mirror(c1), mirror(tL));
    sides.lineTo(cxR, lobeY);
    sides.lineTo(cxL, lobeY);
    sides.closeSubpath();
    return body.united(sides);
}

// The flared foot of clubs and spades, from (50, top) down to `bottom`.
QPainterPath Stem(double top, double bottom, double halfFoot, double halfNeck) {
    QPainterPath stem;
    stem.moveTo(50 - halfNeck, top);
    stem.quadTo(50 - halfNeck, bottom - 6, 50 - halfFoot, bottom);
    stem.lineTo(50 + halfFoot, bottom);
    stem.quadTo(50 + halfNeck, bottom - 6, 50 + halfNeck, top);
    stem.closeSubpath();
    return stem;
}

QPainterPath MakeUnitShape(Suit suit) {
    QPainterPath shape;
    switch (suit) {
    case Suit::Hearts:
        shape = HeartBody(23, 29, 26, 98);
        break;
    case Suit::Spades: {
        QPainterPath body = HeartBody(23, 29, 24, 94);
        body = QTransform(1, 0, 0, -1, 0, 100).map(body); // point upwards
        shape = body.united(Stem(58, 100, 15, 3.5));
        break;
    }
    case Suit::Clubs: {
        shape = Circle(50, 25, 22).united(Circle(24, 58, 22)).united(Circle(76, 58, 22));
        shape = shape.united(Circle(50, 52, 12));
        shape = shape.united(Stem(56, 100, 15, 3.5));
        break;
    }
    case Suit::Diamonds: {
        // A full-bodied lozenge, as wide as printed decks draw it, so a
        // diamond pip holds as much colour as the other suits'.
        shape.moveTo(50, 0);
        shape.quadTo(66, 27, 90, 50);
        shape.quadTo(66, 73, 50, 100);
        shape.quadTo(34, 73, 10, 50);
        shape.quadTo(34, 27, 50, 0);
        shape.closeSubpath();
        break;
    }
    }
    shape = shape.simplified();
    // Normalise to height 1 centred on the origin.
    const QRectF box = shape.boundingRect();
    QTransform t;
    t.scale(1.0 / box.height(), 1.0 / box.height());
    t.translate(-box.center().x(), -box.center().y());
    return t.map(shape);
}

const QPainterPath& UnitShape(Suit suit) {
    static const QPainterPath shapes[4] = {
        MakeUnitShape(Suit::Clubs), MakeUnitShape(Suit::Diamonds), MakeUnitShape(Suit::Hearts),
        MakeUnitShape(Suit::Spades)};
    return shapes[static_cast<int>(suit)];
}

} // namespace

double SuitAspect(Suit suit) {
    return UnitShape(suit).boundingRect().width();
}

QPainterPath SuitPath(Suit suit, QPointF centre, double height, bool inverted) {
    QTransform t;
    t.translate(centre.x(), centre.y());
    if (inverted) t.rotate(180);
    t.scale(height, height);
    return t.map(UnitShape(suit));
}

QPainterPath StarPath(QPointF centre, double radius) {
    QPainterPath star;
    for (int i = 0; i < 10; ++i) {
        const double r = i % 2 ? radius * 0.42 : radius;
        const double a = -std::numbers::pi / 2 + i * std::numbers::pi / 5;
        const QPointF p(centre.x() + r * std::cos(a), centre.y() + r * std::sin(a));
        if (i == 0)
            star.moveTo(p);
        else
            star.lineTo(p);
    }
    star.closeSubpath();
    return star;
}

} // namespace quillon::art
