/*
 * Paints a card back as an image in one of ten designs. PaintBack draws the white card with its
 * border, works out a Panel inside it, clips to the panel's rounded outline and lets Pattern
 * choose a painter by design number. A painter first fills the panel and then adds its ornament,
 * which may run past the edges because the clip trims it. Sizes derive from the panel's unit, hair
 * or rectangle, so the same code serves large and small cards. Painters may change pens, brushes
 * and hints freely, since PaintBack saves and restores the painter around them.
 */
#include "tools/cards/CardArt.h"
#include "tools/cards/Palette.h"
#include "tools/cards/SuitShapes.h"
#include "tools/cards/TextOutline.h"

#include <QPainter>
#include <QRandomGenerator>
#include <cmath>
#include <numbers>

namespace quillon::art {

namespace {

// Everything a pattern needs: the panel inside the white border and a unit
// that is one pixel on a 150-pixel-wide card.
struct Panel {
    QRectF rect;
    double unit;
    // PaintBack sets this to the unit but never below one pixel, so strokes on small cards do not
    // fade away.
    double hair; // the thinnest line worth drawing at this size
    // A pattern step in pixels: whole, and never so small that it turns to mush.
    double Step(double atHuge, double least = 4) const {
        // On a 150-pixel card Step(9) is 9. On a 53-pixel card 9 * 0.353 rounds to 3 and the floor
        // lifts it to 4.
        return std::max(least, std::round(atHuge * unit));
    }
    // The limit falls at a card width of 105 pixels, so widths 53, 71 and 90 count as small and
    // 120, with a unit of 0.8, does not.
    bool Small() const { return unit < 0.7; }
};

void Lattice(QPainter& p, const Panel& panel, QColor ground, QColor line) {
    p.fillRect(panel.rect, ground);
    const double s = panel.Step(9);
    p.setPen(QPen(line, panel.hair));
    const QRectF r = panel.rect;
    // A corner's diagonal lies at most half of width plus height from the centre, so offsets from
    // -span to span cover the whole panel with room to spare.
    const double span = r.width() + r.height();
    // The added half puts the centre in the middle of a pixel rather than on the boundary between
    // two.
    const double cx = std::floor(r.center().x()) + 0.5, cy = std::floor(r.center().y()) + 0.5;
    // Small cards get aliased one-pixel diagonals: a clean staircase lattice
    // instead of the moire that smoothing makes at a four-pixel pitch.
    p.setRenderHint(QPainter::Antialiasing, !panel.Small());
    // Lines through the centre so the lattice is symmetric on the card.
    for (double d = -span; d <= span; d += s) {
        p.drawLine(QPointF(cx + d - span, cy - span), QPointF(cx + d + span, cy + span));
        p.drawLine(QPointF(cx + d + span, cy - span), QPointF(cx + d - span, cy + span));
    }
    p.setRenderHint(QPainter::Antialiasing);
    if (panel.Small()) return;
    // Small dots where the lines cross give the lattice a woven look.
    p.setPen(Qt::NoPen);
    p.setBrush(line);
    const double r2 = std::max(0.8, s * 0.16);
    for (double y = cy - std::floor(r.height() / s) * s; y <= r.bottom(); y += s)
        for (double x = cx - std::floor(r.width() / s) * s; x <= r.right(); x += s)
            p.drawEllipse(QPointF(x, y), r2, r2);
}

void Rosette(QPainter& p, const Panel& panel) {
    const QRectF r = panel.rect;
    QLinearGradient g(r.topLeft(), r.bottomRight());
    g.setColorAt(0, QColor(26, 96, 66));
    g.setColorAt(1, QColor(16, 64, 44));
    p.fillRect(r, g);
    const QColor gold(226, 196, 110, 210);
    // Fine guilloche: families of rotated ellipses about the centre and about
    // each end, like the engine turning on a bank note.
    const int n = panel.rect.width() < 60 ? 10 : 20;
    p.setPen(QPen(gold, panel.hair * 0.8));
    p.setBrush(Qt::NoBrush);
    auto flower = [&](QPointF c, double a, double b) {
        for (int i = 0; i < n; ++i) {
            p.save();
            p.translate(c);
            // An ellipse looks the same after half a turn, so spreading n copies over 180 degrees
            // fills the flower without duplicates. Twenty copies stand 9 degrees apart. The
            // rotation follows the translation so that it turns about c and not about the image's
            // origin.
            p.rotate(180.0 * i / n);
            p.drawEllipse(QPointF(0, 0), a, b);
            p.restore();
        }
    };
    flower(r.center(), r.width() * 0.4, r.width() * 0.14);
    p.drawEllipse(r.center(), r.width() * 0.1, r.width() * 0.1);
    // The small flowers must stay shorter than their distance to the panel's end. On a 132 by 182
    // panel the reach is 22.4 pixels and the centre lies 27.3 from the end.
    const double a = r.width() * 0.17;
    flower(QPointF(r.center().x(), r.top() + r.height() * 0.15), a, a * 0.32);
    flower(QPointF(r.center().x(), r.bottom() - r.height() * 0.15), a, a * 0.32);
}

void Tartan(QPainter& p, const Panel& panel) {
    const QRectF r = panel.rect;
    p.fillRect(r, QColor(128, 18, 36));
    const double period = panel.Step(40, 14);
    const double wide = std::round(period * 0.32);
    const double thin = std::max(1.0, std::round(period * 0.05));
    const QColor green(20, 70, 44, 170), navy(16, 30, 70, 150), yellow(236, 200, 80, 200);
    // Each pass lays one vertical and one horizontal set of stripes at the same offset, which
    // keeps the check square. The colours are translucent, so crossings blend as in woven cloth,
    // and changing the drawing order changes the blend. The longer side sets the limit for both
    // directions.
    for (double o = -period; o < std::max(r.width(), r.height()) + period; o += period) {
        p.fillRect(QRectF(r.left() + o, r.top(), wide, r.height()), green);
        p.fillRect(QRectF(r.left(), r.top() + o, r.width(), wide), green);
        p.fillRect(QRectF(r.left() + o + wide + period * 0.18, r.top(), thin * 2, r.height()),
                   navy);
        p.fillRect(QRectF(r.left(), r.top() + o + wide + period * 0.18, r.width(), thin * 2), navy);
        p.fillRect(QRectF(r.left() + o + period * 0.7, r.top(), thin, r.height()), yellow);
        p.fillRect(QRectF(r.left(), r.top() + o + period * 0.7, r.width(), thin), yellow);
    }
}

void Waves(QPainter& p, const Panel& panel) {
    const QRectF r = panel.rect;
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, QColor(18, 110, 122));
    g.setColorAt(0.5, QColor(12, 78, 96));
    g.setColorAt(1, QColor(18, 110, 122));
    p.fillRect(r, g);
    const double s = panel.Step(7);
    // At a pitch of 7 the waves swing 2.66 pixels either way and repeat every 22.4 pixels. All
    // rows share the same phase, so neighbouring lines keep their distance and do not cross.
    const double amp = s * 0.38, wave = s * 3.2;
    p.setPen(QPen(QColor(230, 248, 250, 120), panel.hair));
    p.setBrush(Qt::NoBrush);
    // Starting one pitch above the panel and ending beyond its foot keeps both edges filled, as
    // the swing is smaller than the pitch.
    for (double y = r.top() - s; y < r.bottom() + s; y += s) {
        QPainterPath line;
        for (double x = r.left() - 2; x <= r.right() + 2; x += 0.5) {
            const double yy =
                y + amp * std::sin((x - r.center().x()) / wave * 2 * std::numbers::pi);
            // The exact comparison holds because x starts from this very expression; if the loop's
            // start changes, this must change with it.
            if (x == r.left() - 2)
                line.moveTo(x, yy);
            else
                line.lineTo(x, yy);
        }
        p.drawPath(line);
    }
}

void Scales(QPainter& p, const Panel& panel) {
    const QRectF r = panel.rect;
    const QColor ground(24, 24, 28);
    p.fillRect(r, ground);
    const double rad = panel.Step(9, 4);
    p.setPen(QPen(QColor(204, 166, 74), panel.hair));
    // Rows from the bottom up, each scale covering the lower part of the ones above.
    const int rows = static_cast<int>(r.height() / (rad * 0.75)) + 3;
    // The row number falls, so each row is painted over the tops of the row beneath it and the
    // lower rims stay visible. The count has spare rows to run past the bottom, and row -1 covers
    // the top edge.
    for (int j = rows; j >= -1; --j) {
        const double y = r.top() + j * rad * 0.75;
        // Circles in a row just touch, two radii apart, and odd rows move by one radius to fill
        // the gaps. The remainder for row -1 is -1, which still counts as odd.
        const double shift = (j % 2) ? rad : 0;
        for (double x = r.left() - 2 * rad + shift; x < r.right() + 2 * rad; x += 2 * rad) {
            // The light spot sits below the circle's centre because the upper part is hidden by
            // the next row painted.
            QRadialGradient g(QPointF(x, y + rad * 0.4), rad * 1.2);
            g.setColorAt(0, QColor(60, 52, 36));
            g.setColorAt(1, ground);
            p.setBrush(g);
            p.drawEllipse(QPointF(x, y), rad, rad);
        }
    }
}

void Stars(QPainter& p, const Panel& panel) {
    const QRectF r = panel.rect;
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, QColor(16, 22, 64));
    g.setColorAt(1, QColor(38, 52, 116));
    p.fillRect(r, g);
    // A fixed seed repeats the same number sequence on each run, so the sky does not change from
    // one build of the pictures to the next.
    QRandomGenerator random(4401);
    // One star for 90 square pixels keeps the density even across sizes: a 132 by 182 panel gets
    // 266 and a 47 by 66 panel gets 34.
    const int count = static_cast<int>(r.width() * r.height() / 90);
    p.setPen(Qt::NoPen);
    for (int i = 0; i < count; ++i) {
        const QPointF c(r.left() + random.bounded(r.width()), r.top() + random.bounded(r.height()));
        const double big = random.bounded(1.0);
        const QColor colour = big > 0.85 ? QColor(250, 224, 140) : QColor(230, 236, 255, 200);
        // Values above 0.85 turn gold, and those above 0.9 also become a star shape when the card
        // is wider than 67.5 pixels. On narrower cards they fall through to a gold dot.
        if (big > 0.9 && panel.unit > 0.45)
            p.fillPath(StarPath(c, 2.6 * std::max(panel.unit, 0.6)), colour);
        else {
            p.setBrush(colour);
            const double d = std::max(0.5, (0.5 + big) * 0.7 * std::max(panel.unit, 0.7));
            p.drawEllipse(c, d, d);
        }
    }
    // A crescent moon in the middle.
    const QPointF c = r.center();
    const double moon = r.width() * 0.2;
    QPainterPath disc, bite;
    disc.addEllipse(c, moon, moon);
    // The cut-out circle is a little smaller and moved right and up far enough to break through
    // the disc's rim, which leaves the crescent open towards the upper right.
    bite.addEllipse(c + QPointF(moon * 0.42, -moon * 0.2), moon * 0.85, moon * 0.85);
    p.fillPath(disc.subtracted(bite), QColor(250, 228, 150));
}

void Monogram(QPainter& p, const Panel& panel) {
    const QRectF r = panel.rect;
    const QColor ground(96, 18, 36);
    p.fillRect(r, ground);
    const double s = panel.Step(8);
    // Small cards draw these lines without smoothing, so a lower opacity keeps them from
    // overpowering the medallion.
    p.setPen(QPen(QColor(220, 180, 90, panel.Small() ? 70 : 90), panel.hair));
    const double span = r.width() + r.height();
    const QPointF c = r.center();
    p.setRenderHint(QPainter::Antialiasing, !panel.Small());
    for (double d = -span; d <= span; d += s) {
        p.drawLine(QPointF(c.x() + d - span, c.y() - span),
                   QPointF(c.x() + d + span, c.y() + span));
        p.drawLine(QPointF(c.x() + d + span, c.y() - span),
                   QPointF(c.x() + d - span, c.y() + span));
    }
    p.setRenderHint(QPainter::Antialiasing);
    const double rad = r.width() * 0.3;
    p.setPen(QPen(kGold, std::max(1.0, 2 * panel.unit)));
    // Filling with the ground colour wipes the lattice out behind the letter, so the disc has to
    // come after the lines.
    p.setBrush(ground);
    p.drawEllipse(c, rad, rad);
    p.setPen(QPen(kGold, panel.hair));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(c, rad * 0.86, rad * 0.86);
    const QPainterPath q = TextOutline(Face::SerifBold, "Q", rad * 0.95);
    // The lift is half the size asked for above, so the two 0.95 factors have to change together.
    p.fillPath(q.translated(c.x(), c.y() - rad * 0.95 / 2), kGold);
}

void Argyle(QPainter& p, const Panel& panel) {
    const QRectF r = panel.rect;
    p.fillRect(r, QColor(44, 70, 88));
    // A width of 150 gives diamonds 26 by 36, and a width of 53 gives 14 by 20 through the floor.
    const double w = panel.Step(26, 14), h = std::round(w * 1.4);
    const QPointF c = r.center();
    // Two interleaved lattices of diamonds in two shades tile the panel.
    p.setPen(Qt::NoPen);
    // The range is fixed, not computed from the panel. At a width of 150, twelve half steps reach
    // 156 pixels sideways and 216 up or down, against the 66 and 91 needed.
    for (int j = -12; j <= 12; ++j) {
        for (int i = -12; i <= 12; ++i) {
            // Centres whose indices differ in parity would overlap their neighbours. Comparing
            // with zero also handles negative sums, whose odd remainder is -1.
            if ((i + j) % 2 != 0) continue;
            p.setBrush(i % 2 == 0 ? QColor(40, 64, 84) : QColor(88, 128, 148));
            const QPointF m(c.x() + i * w / 2, c.y() + j * h / 2);
            QPolygonF diamond({m + QPointF(0, -h / 2), m + QPointF(w / 2, 0), m + QPointF(0, h / 2),
                               m + QPointF(-w / 2, 0)});
            p.drawPolygon(diamond);
        }
    }
    if (panel.Small()) return;
    // Dashed over-check lines through the diamonds' corners.
    QPen dash(QColor(236, 230, 210, 170), panel.hair);
    // Qt measures dashes in pen widths, so the pattern grows with the hair.
    dash.setDashPattern({2, 2});
    p.setPen(dash);
    for (int k = -24; k <= 24; ++k) {
        const QPointF o(c.x() + k * w / 2, c.y());
        // The factor h * 4 * w / h comes to 4w, which gives the line the slope of a diamond's
        // edge. Lines with odd k run along edges and those with even k pass through diamond
        // centres.
        p.drawLine(o + QPointF(-h * 4 * w / h, -h * 4), o + QPointF(h * 4 * w / h, h * 4));
        p.drawLine(o + QPointF(h * 4 * w / h, -h * 4), o + QPointF(-h * 4 * w / h, h * 4));
    }
}

void Sunburst(QPainter& p, const Panel& panel) {
    const QRectF r = panel.rect;
    const QPointF c = r.center();
    p.fillRect(r, QColor(214, 128, 36));
    const int rays = 32;
    const double reach = r.width() + r.height();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(190, 98, 22));
    // Stepping by two fills 16 wedges of 11.25 degrees and leaves the ground showing as the 16
    // between them.
    for (int i = 0; i < rays; i += 2) {
        const double a0 = 2 * std::numbers::pi * i / rays,
                     a1 = 2 * std::numbers::pi * (i + 1) / rays;
        p.drawPolygon(QPolygonF({c, c + QPointF(std::cos(a0), std::sin(a0)) * reach,
                                 c + QPointF(std::cos(a1), std::sin(a1)) * reach}));
    }
    const double rad = r.width() * 0.27;
    p.setPen(QPen(QColor(120, 60, 10), std::max(1.0, 1.5 * panel.unit)));
    p.setBrush(QColor(250, 222, 150));
    p.drawEllipse(c, rad, rad);
    // The four suits round the sun's face.
    const double pip = rad * 0.5;
    const Suit suits[] = {Suit::Spades, Suit::Hearts, Suit::Clubs, Suit::Diamonds};
    // Paired by index with the suits above, in fractions of the sun's radius. Since y grows
    // downwards, spades stand at the top, hearts right, clubs at the bottom and diamonds left.
    const QPointF at[] = {{0, -0.42}, {0.42, 0}, {0, 0.42}, {-0.42, 0}};
    for (int i = 0; i < 4; ++i)
        p.fillPath(SuitPath(suits[i], c + at[i] * rad, pip), SuitInk(suits[i]));
}

void Pattern(QPainter& p, const Panel& panel, int design) {
    switch (design) {
    case 0:
        Lattice(p, panel, QColor(30, 58, 124), QColor(104, 140, 214));
        break;
    case 1:
        Lattice(p, panel, QColor(142, 22, 48), QColor(226, 118, 138));
        break;
    case 2:
        Rosette(p, panel);
        break;
    case 3:
        Tartan(p, panel);
        break;
    case 4:
        Waves(p, panel);
        break;
    case 5:
        Scales(p, panel);
        break;
    case 6:
        Stars(p, panel);
        break;
    case 7:
        Monogram(p, panel);
        break;
    case 8:
        Argyle(p, panel);
        break;
    // Design 9 arrives here, and so does any number outside 0 to 8, so an unknown design still
    // gets a picture.
    default:
        Sunburst(p, panel);
        break;
    }
}

} // namespace

// Must match Pattern: nine numbered cases plus the default. A new design needs its own case there
// as well as a higher count here.
int BackDesignCount() {
    return 10;
}

QImage PaintBack(const CardMetrics& m, int design) {
    QImage image(m.width, m.height, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, and the corners outside the rounded card must end up
    // transparent.
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // A stroke is centred on its path, so moving the path in by half the border keeps the full
    // line inside the image.
    const double h = m.border / 2;
    QPainterPath card;
    card.addRoundedRect(QRectF(h, h, m.width - m.border, m.height - m.border), m.radius, m.radius);
    p.setPen(QPen(kCardBorder, m.border));
    p.setBrush(kCardWhite);
    p.drawPath(card);

    // Six per cent of the width in whole pixels, but at least 3: a width of 150 gives 9 and a
    // width of 53 gives 3.
    const double margin = std::max(3.0, std::round(m.width * 0.06));
    Panel panel;
    panel.rect = QRectF(margin, margin, m.width - 2 * margin, m.height - 2 * margin);
    panel.unit = m.width / 150.0;
    panel.hair = std::max(1.0, panel.unit);
    // The panel's corners are tighter than the card's: 8.5 less 4.5 gives 4 at a width of 150.
    const double inner = std::max(1.0, m.radius - margin / 2);
    QPainterPath clip;
    clip.addRoundedRect(panel.rect, inner, inner);
    p.save();
    p.setClipPath(clip);
    Pattern(p, panel, design);
    p.restore();
    // Of the listed sizes this leaves out just the 53-pixel card.
    if (m.width >= 71) {
        // A hairline just inside the white border frames the pattern.
        p.setPen(QPen(QColor(255, 255, 255, 150), panel.hair));
        p.setBrush(Qt::NoBrush);
        const double in = std::round(margin * 0.5) + 0.5;
        p.drawRoundedRect(panel.rect.adjusted(in, in, -in, -in), inner * 0.8, inner * 0.8);
    }
    return image;
}

} // namespace quillon::art
