#include "tools/cards/CardArt.h"
#include "tools/cards/TextOutline.h"

#include <QPainter>
#include <QPainterPathStroker>
#include <cmath>

namespace quillon::art {

namespace {

const char* const kRankText[] = {"A", "2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K"};

// Markers lie on tables of any colour, light or dark, so every line is drawn
// in two tones: a near-white line inside a dark rim. Whatever the table, one
// of the two stands out from it, and together they keep the shape.
const QColor kLight(252, 252, 248, 255);
const QColor kRim(12, 14, 18, 240);

// Fills `shape` in the light tone over a dark rim `rim` pixels wide all round.
void TwoTone(QPainter& p, const QPainterPath& shape, double rim, double strength) {
    QPainterPathStroker stroker;
    stroker.setWidth(2 * rim);
    stroker.setJoinStyle(Qt::RoundJoin);
    stroker.setCapStyle(Qt::RoundCap);
    QColor dark = kRim, light = kLight;
    dark.setAlphaF(dark.alphaF() * strength);
    light.setAlphaF(light.alphaF() * strength);
    p.fillPath(stroker.createStroke(shape).united(shape), dark);
    p.fillPath(shape, light);
}

// A line of `width` along `path` as a filled outline, so it can be rimmed.
QPainterPath Stroke(const QPainterPath& path, double width) {
    QPainterPathStroker stroker;
    stroker.setWidth(width);
    stroker.setCapStyle(Qt::RoundCap);
    stroker.setJoinStyle(Qt::RoundJoin);
    return stroker.createStroke(path).simplified();
}

} // namespace

int SymbolCount() {
    return 21;
}

QImage PaintSymbol(CardLook look, const CardMetrics& m, int code) {
    QImage image(m.width, m.height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    if (code == 16 || code == 18 || code < 0 || code >= SymbolCount()) return image;
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const double strength = code == 17 ? 0.55 : 1.0;
    const double line = std::max(2.0, std::round(m.width / 40.0));
    const double rim = std::max(1.0, std::round(m.width / 36.0));

    // The place of the pile: a faint wash inside a rimmed outline.
    const double inset = rim + line / 2;
    QPainterPath place;
    place.addRoundedRect(QRectF(inset, inset, m.width - 2 * inset, m.height - 2 * inset), m.radius,
                         m.radius);
    p.fillPath(place, QColor(255, 255, 255, static_cast<int>(30 * strength)));
    TwoTone(p, Stroke(place, line), rim, strength);

    const QPointF c(m.width / 2.0, m.height / 2.0);
    const double rad = m.width * 0.24;
    const double stroke = std::max(2.0, m.width / 16.0);
    // Signs are thinner than they are tall; a rim of two pixels or more keeps
    // them whole on the mid-toned wood tables.
    const double signRim = std::max(2.0, rim);
    if (code == 0) {
        // No more deals: a ring with a bar across it.
        QPainterPath sign;
        sign.addEllipse(c, rad, rad);
        const double d = rad * std::sqrt(0.5);
        sign.moveTo(c + QPointF(-d, -d));
        sign.lineTo(c + QPointF(d, d));
        TwoTone(p, Stroke(sign, stroke), signRim, strength);
    } else if (code == 1) {
        // Deal again: an arrow running round.
        const QRectF ring(c.x() - rad, c.y() - rad, 2 * rad, 2 * rad);
        QPainterPath arc;
        arc.arcMoveTo(ring, 60);
        arc.arcTo(ring, 60, 290);
        // Arrowhead at the arc's start (60 degrees), pointing along the turn.
        const double a = 60.0 * 3.14159265358979 / 180.0;
        const QPointF tip(c.x() + rad * std::cos(a), c.y() - rad * std::sin(a));
        const QPointF along(std::sin(a), std::cos(a)); // clockwise direction on screen
        const QPointF out(std::cos(a), -std::sin(a));
        const double head = stroke * 2.0;
        QPainterPath arrow;
        arrow.addPolygon(
            QPolygonF({tip + along * head * 0.9, tip + out * head * 0.9 - along * head * 0.4,
                       tip - out * head * 0.9 - along * head * 0.4}));
        arrow.closeSubpath();
        TwoTone(p, Stroke(arc, stroke).united(arrow), signRim, strength);
    } else if (code >= 3 && code <= 15) {
        const double cap = m.height * (look == CardLook::Standard ? 0.3 : 0.38);
        const QPainterPath text =
            code == 12 ? TenOutline(cap) : TextOutline(Face::SansBold, kRankText[code - 3], cap);
        TwoTone(p, SnapCentred(text, c.x(), c.y() - cap / 2), signRim, strength);
    }
    return image;
}

} // namespace quillon::art
