#include <QPainter>
#include <cmath>

#include "tools/cards/CardArt.h"
#include "tools/cards/TextOutline.h"

namespace quillon::art {

namespace {

const char* const kRankText[] = {"A", "2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K"};

// Markers lie on the table, so they are drawn in translucent white: they read
// on any background colour without hiding it.
QColor Chalk(int alpha) { return QColor(255, 255, 255, alpha); }

} // namespace

int SymbolCount() { return 21; }

QImage PaintSymbol(CardLook look, const CardMetrics& m, int code) {
    QImage image(m.width, m.height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    if (code == 16 || code == 18 || code < 0 || code >= SymbolCount()) return image;
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const double strength = code == 17 ? 0.5 : 1.0;
    const double line = std::max(1.0, std::round(m.width / 60.0));
    const double h = line / 2;
    p.setPen(QPen(Chalk(static_cast<int>(150 * strength)), line));
    p.setBrush(Chalk(static_cast<int>(34 * strength)));
    p.drawRoundedRect(QRectF(h, h, m.width - line, m.height - line), m.radius, m.radius);

    const QPointF c(m.width / 2.0, m.height / 2.0);
    const double rad = m.width * 0.24;
    const double stroke = std::max(1.5, m.width / 22.0);
    if (code == 0) {
        // No more deals: a ring with a bar across it.
        p.setPen(QPen(QColor(255, 150, 150, 220), stroke, Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(c, rad, rad);
        const double d = rad * std::sqrt(0.5);
        p.drawLine(c + QPointF(-d, -d), c + QPointF(d, d));
    } else if (code == 1) {
        // Deal again: an arrow running round.
        p.setPen(QPen(Chalk(220), stroke, Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        const QRectF ring(c.x() - rad, c.y() - rad, 2 * rad, 2 * rad);
        p.drawArc(ring, 60 * 16, 290 * 16);
        // Arrowhead at the arc's start (60 degrees), pointing along the turn.
        const double a = 60.0 * 3.14159265358979 / 180.0;
        const QPointF tip(c.x() + rad * std::cos(a), c.y() - rad * std::sin(a));
        const QPointF along(std::sin(a), std::cos(a)); // clockwise direction on screen
        const QPointF out(std::cos(a), -std::sin(a));
        const double head = stroke * 2.4;
        p.setPen(Qt::NoPen);
        p.setBrush(Chalk(220));
        p.drawPolygon(QPolygonF({tip + along * head * 0.9, tip + out * head * 0.8 - along * head * 0.3,
                                 tip - out * head * 0.8 - along * head * 0.3}));
    } else if (code >= 3 && code <= 15) {
        const double cap = m.height * (look == CardLook::Standard ? 0.3 : 0.38);
        const QPainterPath text = TextOutline(Face::SansBold, kRankText[code - 3], cap, m.width * 0.6, 0.04);
        p.fillPath(SnapCentred(text, c.x(), c.y() - cap / 2), Chalk(190));
    }
    return image;
}

} // namespace quillon::art
