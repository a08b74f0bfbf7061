/*
 * Paints the tool-bar strip, a row of 32 x 32 icons on a transparent ground. Each icon has a
 * painter function that draws as if its cell began at (0, 0), with y pointing down, and shares
 * helpers for balls, glyphs, small cards and curved arrows. ToolbarStrip holds the painters in
 * cell order and moves the origin to each cell in turn. The painters leave their pen and brush
 * behind, so it saves and restores the painter state around each call. Within an icon, later
 * shapes cover earlier ones.
 */
#include "tools/cards/Palette.h"
#include "tools/cards/SuitShapes.h"
#include "tools/cards/TextOutline.h"
#include "tools/iface/Interface.h"

#include <QPainter>
#include <QPainterPath>
#include <cmath>
#include <functional>

namespace quillon::art {

namespace {

// Partly transparent, so an outline darkens what lies under it instead of replacing it.
const QColor kOutline(30, 34, 40, 200);
const QColor kBlue(47, 109, 181), kGreen(46, 139, 87), kRed(192, 57, 43), kGrey(93, 109, 126);

// The gradient lies in the painter's current coordinates, and the default span suits a full cell.
// Shapes with a moved origin or a smaller height pass their own span. Beyond the two ends the end
// colours continue.
QLinearGradient Vertical(QColor top, QColor bottom, double y0 = 2, double y1 = 30) {
    QLinearGradient g(0, y0, 0, y1);
    g.setColorAt(0, top);
    g.setColorAt(1, bottom);
    return g;
}

void Ball(QPainter& p, QColor colour) {
    // The light sits up and to the left of the disc's centre at (16, 16). The far rim is about
    // 20.7 from it, beyond the radius of 18, so that side takes the full dark colour.
    QRadialGradient g(QPointF(12, 10), 18);
    g.setColorAt(0, colour.lighter(150));
    g.setColorAt(1, colour.darker(110));
    p.setPen(QPen(kOutline, 1));
    p.setBrush(g);
    p.drawEllipse(QPointF(16, 16), 13.5, 13.5);
}

void Glyph(QPainter& p, const QString& text, double cap, QPointF centre, QColor colour) {
    p.fillPath(
        SnapCentred(TextOutline(Face::SansBold, text, cap), centre.x(), centre.y() - cap / 2),
        colour);
}

// A small playing card, optionally turned about its centre.
void MiniCard(QPainter& p, QRectF r, double angle, Suit suit, bool showPip = true) {
    p.save();
    p.translate(r.center());
    p.rotate(angle);
    // The card is laid out around the origin, which now lies at its centre, so the rotation turns
    // it in place. Positive angles turn clockwise on screen.
    const QRectF c(-r.width() / 2, -r.height() / 2, r.width(), r.height());
    p.setPen(QPen(kOutline, 1));
    p.setBrush(kCardWhite);
    p.drawRoundedRect(c, 2, 2);
    if (showPip) p.fillPath(SuitPath(suit, QPointF(0, 0), r.height() * 0.42), SuitInk(suit));
    p.restore();
}

// An arrow along a circular arc, from `from` degrees through `sweep` (screen
// angles, counter-clockwise positive), with its head at the end.
void ArcArrow(QPainter& p, QPointF c, double radius, double from, double sweep, QColor colour,
              double width) {
    QPainterPath arc;
    const QRectF box(c.x() - radius, c.y() - radius, 2 * radius, 2 * radius);
    // Without this move the path would start at (0, 0) and arcTo would draw a line from there to
    // the arc.
    arc.arcMoveTo(box, from);
    arc.arcTo(box, from, sweep);
    // The arc is stroked twice, first two units wider, which leaves a rim of one unit on each side
    // of the colour. A brush would fill the area between the arc and its chord, hence NoBrush.
    p.setPen(QPen(kOutline, width + 2, Qt::SolidLine, Qt::FlatCap));
    p.setBrush(Qt::NoBrush);
    p.drawPath(arc);
    p.setPen(QPen(colour, width, Qt::SolidLine, Qt::FlatCap));
    p.drawPath(arc);
    const double end = (from + sweep) * std::numbers::pi / 180;
    // The sine is subtracted because y grows downwards. For centre (16, 16), radius 12 and an end
    // angle of 40 degrees this gives about (25.2, 8.3).
    const QPointF tip(c.x() + radius * std::cos(end), c.y() - radius * std::sin(end));
    const double sign = sweep > 0 ? 1 : -1;
    const QPointF along(-std::sin(end) * sign,
                        -std::cos(end) * sign); // direction of travel on screen
    const QPointF out(std::cos(end), -std::sin(end));
    const double head = width * 1.7;
    // The base of the head is centred on the end of the arc and its point reaches past it, so the
    // whole arrow extends further than `sweep` says. At width 3.4 the head is about 7.5 long and
    // 11.6 across.
    QPolygonF tri({tip + along * head * 1.3, tip + out * head, tip - out * head});
    p.setPen(QPen(kOutline, 1));
    p.setBrush(colour);
    p.drawPolygon(tri);
}

void Help(QPainter& p) {
    Ball(p, kBlue);
    Glyph(p, "?", 15, QPointF(16, 16), Qt::white);
}

void Exit(QPainter& p) {
    // Frame, dark opening, door leaf and arrow are painted in that order, each over the last. The
    // half-unit coordinates centre a one-unit outline on whole pixels, which keeps straight edges
    // crisp.
    p.setPen(QPen(kOutline, 1));
    p.setBrush(Vertical(QColor(160, 110, 60), QColor(110, 70, 35)));
    p.drawRect(QRectF(4.5, 3.5, 15, 25));
    p.setBrush(QColor(40, 30, 24));
    p.drawRect(QRectF(7.5, 6.5, 9, 22));
    // The door swung open towards us.
    p.setBrush(Vertical(QColor(200, 150, 90), QColor(150, 100, 50)));
    p.drawPolygon(QPolygonF(
        {QPointF(7.5, 6.5), QPointF(13.5, 4.5), QPointF(13.5, 30.5), QPointF(7.5, 28.5)}));
    p.setBrush(kGreen.lighter(120));
    p.drawPolygon(QPolygonF({QPointF(17, 13), QPointF(23, 13), QPointF(23, 9), QPointF(30, 16),
                             QPointF(23, 23), QPointF(23, 19), QPointF(17, 19)}));
}

// Draws a die around `c`, turned by `angle` degrees. Dots exist for faces 1, 3 and 5 only; another
// value gives a blank face.
void Die(QPainter& p, QPointF c, double size, double angle, int face) {
    p.save();
    p.translate(c);
    p.rotate(angle);
    p.setPen(QPen(kOutline, 1));
    p.setBrush(Vertical(Qt::white, QColor(214, 218, 224), -size / 2, size / 2));
    p.drawRoundedRect(QRectF(-size / 2, -size / 2, size, size), 3, 3);
    p.setPen(Qt::NoPen);
    p.setBrush(face == 1 ? kRed : kInkBlack);
    // Dot offset and radius follow the die's size: a size of 15 gives about 4.05 and 1.35.
    const double d = size * 0.27, r = size * 0.09;
    std::vector<QPointF> dots;
    if (face == 1) dots = {{0, 0}};
    if (face == 3) dots = {{-d, -d}, {0, 0}, {d, d}};
    if (face == 5) dots = {{-d, -d}, {d, -d}, {0, 0}, {-d, d}, {d, d}};
    for (QPointF dot : dots) p.drawEllipse(dot, face == 1 ? r * 1.6 : r, face == 1 ? r * 1.6 : r);
    p.restore();
}

void Random(QPainter& p) {
    Die(p, QPointF(11, 12), 15, -12, 5);
    Die(p, QPointF(21, 21), 15, 14, 3);
}

void Options(QPainter& p) {
    QPainterPath gear;
    gear.addEllipse(QPointF(16, 16), 10, 10);
    for (int i = 0; i < 8; ++i) {
        QPainterPath tooth;
        tooth.addRect(QRectF(-3, -14, 6, 6));
        // The rotation applies to the tooth first and the shift to the cell's centre second. Each
        // tooth starts at radius 8, inside the disc of radius 10, so the union leaves no gap and
        // the outline follows only the silhouette.
        gear = gear.united(QTransform().translate(16, 16).rotate(45.0 * i).map(tooth));
    }
    QPainterPath hole;
    hole.addEllipse(QPointF(16, 16), 4.5, 4.5);
    // The hole is cut out of the path, not painted over it, so the background shows through.
    gear = gear.subtracted(hole);
    p.setPen(QPen(kOutline, 1));
    p.setBrush(Vertical(QColor(190, 198, 208), QColor(110, 120, 134)));
    p.drawPath(gear);
}

void Globe(QPainter& p) {
    Ball(p, QColor(40, 130, 200));
    p.setPen(QPen(QColor(255, 255, 255, 200), 1.2));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(16, 16), 5.5, 13);
    p.drawLine(QPointF(16, 3), QPointF(16, 29));
    p.drawLine(QPointF(3, 16), QPointF(29, 16));
    // These two lines stop short of the ball's rim, which is about 11.8 from the middle at this
    // height; the lines reach 10.5.
    p.drawLine(QPointF(5.5, 9.5), QPointF(26.5, 9.5));
    p.drawLine(QPointF(5.5, 22.5), QPointF(26.5, 22.5));
    // Land masses in green.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(90, 180, 90, 210));
    p.drawEllipse(QPointF(11, 11), 4, 3);
    p.drawEllipse(QPointF(21, 20), 4.5, 5);
}

void Trophy(QPainter& p) {
    p.setPen(QPen(kOutline, 1));
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(170, 120, 20), 2.2));
    // drawArc takes sixteenths of a degree, counter-clockwise from three o'clock. This is the left
    // half of its ellipse, the next call the right half. The cup, painted later, covers the inner
    // ends of both handles.
    p.drawArc(QRectF(3, 6, 9, 10), 90 * 16, 180 * 16);
    p.drawArc(QRectF(20, 6, 9, 10), -90 * 16, 180 * 16);
    QPainterPath cup;
    cup.moveTo(7, 4);
    cup.lineTo(25, 4);
    cup.cubicTo(25, 15, 21, 19, 16, 20);
    cup.cubicTo(11, 19, 7, 15, 7, 4);
    cup.closeSubpath();
    QLinearGradient gold(7, 0, 25, 0);
    gold.setColorAt(0, QColor(250, 214, 90));
    gold.setColorAt(0.5, QColor(255, 240, 160));
    gold.setColorAt(1, QColor(200, 150, 30));
    p.setPen(QPen(kOutline, 1));
    p.setBrush(gold);
    p.drawPath(cup);
    p.drawRect(QRectF(14, 20, 4, 4));
    p.drawRoundedRect(QRectF(9.5, 24.5, 13, 5), 1.5, 1.5);
    p.fillPath(StarPath(QPointF(16, 11), 4), QColor(255, 255, 255, 200));
}

void Rules(QPainter& p) {
    // An open book.
    p.setPen(QPen(kOutline, 1));
    p.setBrush(QColor(150, 40, 40));
    p.drawRoundedRect(QRectF(2.5, 7.5, 27, 20), 2, 2);
    p.setBrush(Qt::white);
    QPainterPath left, right;
    left.moveTo(16, 9);
    left.cubicTo(12, 6, 7, 6, 4, 7);
    left.lineTo(4, 25);
    left.cubicTo(7, 24, 12, 24, 16, 27);
    left.closeSubpath();
    // Mirrors the page with x' = 32 - x. The spine at x = 16 maps to itself, so the two pages meet
    // there, and changes to the left page carry over.
    right = QTransform(-1, 0, 0, 1, 32, 0).map(left);
    p.drawPath(left);
    p.drawPath(right);
    p.setPen(QPen(QColor(120, 130, 150), 1));
    for (int i = 0; i < 4; ++i) {
        const double y = 11.5 + i * 3.5;
        p.drawLine(QPointF(6.5, y), QPointF(13.5, y + 0.5));
        p.drawLine(QPointF(18.5, y + 0.5), QPointF(25.5, y));
    }
}

void Close(QPainter& p) {
    Ball(p, kRed);
    p.setPen(QPen(Qt::white, 3.2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(11, 11), QPointF(21, 21));
    p.drawLine(QPointF(21, 11), QPointF(11, 21));
}

void NewGame(QPainter& p) {
    MiniCard(p, QRectF(5, 7, 14, 20), -18, Suit::Clubs);
    MiniCard(p, QRectF(9, 5, 14, 20), 0, Suit::Hearts);
    // The card painted last lies on top of the fan, with the star over its lower corner.
    MiniCard(p, QRectF(13, 7, 14, 20), 18, Suit::Spades);
    p.setPen(QPen(kOutline, 0.8));
    p.setBrush(QColor(255, 214, 60));
    p.drawPath(StarPath(QPointF(25, 25), 6));
}

void Restart(QPainter& p) {
    MiniCard(p, QRectF(10, 8, 12, 17), 0, Suit::Diamonds);
    // From 120 degrees, a sweep of 280 ends at 400, that is 40 degrees, which leaves an 80-degree
    // gap near the top for the arrow head.
    ArcArrow(p, QPointF(16, 16), 12, 120, 280, kGreen.lighter(120), 2.6);
}

void Select(QPainter& p) {
    // Without a pip the suit has no effect; the blank face leaves room for the glyph.
    MiniCard(p, QRectF(6, 3, 20, 26), 0, Suit::Spades, false);
    Glyph(p, "#", 13, QPointF(16, 16), kBlue);
}

void Undo(QPainter& p) {
    // Runs from the right over the top to the left, so the head points down on the left side.
    ArcArrow(p, QPointF(17, 19), 10, 0, 170, kBlue.lighter(125), 3.4);
}

void Redo(QPainter& p) {
    p.save();
    // Shift and flip together map x to 32 - x, which keeps the mirrored arrow inside the cell.
    // Anything changed in Undo shows here too.
    p.translate(32, 0);
    p.scale(-1, 1);
    Undo(p);
    p.restore();
}

void Camera(QPainter& p) {
    p.setPen(QPen(kOutline, 1));
    p.setBrush(Vertical(QColor(120, 126, 136), QColor(58, 62, 70), 8, 28));
    p.drawRoundedRect(QRectF(2.5, 9.5, 27, 18), 3, 3);
    p.drawRect(QRectF(10.5, 6.5, 9, 4));
    QRadialGradient lens(QPointF(14.5, 17), 7);
    lens.setColorAt(0, QColor(140, 190, 240));
    lens.setColorAt(1, QColor(20, 40, 80));
    p.setBrush(lens);
    p.drawEllipse(QPointF(16, 18.5), 6.5, 6.5);
    p.setBrush(QColor(255, 220, 120));
    p.drawRect(QRectF(23.5, 11.5, 3, 2));
}

void BackToSnapshot(QPainter& p) {
    p.save();
    // Shrinks the camera towards the upper left: its right edge moves from 29.5 to about 24.1 and
    // its bottom from 27.5 to about 20.4. The arrow is drawn after the restore, in plain cell
    // coordinates.
    p.translate(-1, -3);
    p.scale(0.85, 0.85);
    Camera(p);
    p.restore();
    ArcArrow(p, QPointF(22, 24), 6, 0, 170, QColor(240, 150, 40), 2.6);
}

void AutoMove(QPainter& p) {
    p.setPen(QPen(QColor(255, 255, 255, 0), 1));
    MiniCard(p, QRectF(12, 6, 15, 21), 10, Suit::Hearts);
    p.setPen(QPen(QColor(80, 120, 190), 1.6, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(2, 10), QPointF(9, 10));
    p.drawLine(QPointF(1, 16), QPointF(9, 16));
    p.drawLine(QPointF(2, 22), QPointF(9, 22));
    QPolygonF bolt({{20, 2}, {13, 16}, {18, 16}, {14, 30}, {24, 13}, {19, 13}, {23, 2}});
    p.setPen(QPen(kOutline, 1));
    p.setBrush(QColor(255, 206, 50));
    p.drawPolygon(bolt);
}

void Statistics(QPainter& p) {
    p.setPen(QPen(kOutline, 1));
    const QColor colours[] = {kRed, QColor(240, 170, 40), kGreen, kBlue};
    const double heights[] = {10, 16, 12, 22};
    for (int i = 0; i < 4; ++i) {
        // The gradient span follows each bar's height, so short and tall bars both run through the
        // full range of shades.
        p.setBrush(Vertical(colours[i].lighter(130), colours[i], 28 - heights[i], 28));
        p.drawRect(QRectF(4.5 + i * 6, 27.5 - heights[i], 5, heights[i]));
    }
    p.setPen(QPen(kInkBlack, 1.5));
    p.drawLine(QPointF(2, 28.5), QPointF(30, 28.5));
}

// Draws a brown mountain with a flag when `active`, or the same shape in grey without one.
void Mountain(QPainter& p, bool active) {
    const QColor rock = active ? QColor(120, 100, 84) : QColor(140, 140, 140);
    QPainterPath hill;
    hill.moveTo(1, 29);
    hill.lineTo(13, 9);
    hill.lineTo(18, 16);
    hill.lineTo(22, 12);
    hill.lineTo(31, 29);
    hill.closeSubpath();
    p.setPen(QPen(kOutline, 1));
    p.setBrush(Vertical(rock.lighter(130), rock.darker(120), 9, 29));
    p.drawPath(hill);
    QPainterPath snow;
    snow.moveTo(13, 9);
    snow.lineTo(9, 15.5);
    snow.lineTo(12, 14);
    snow.lineTo(14, 16);
    snow.lineTo(16.5, 13.5);
    snow.closeSubpath();
    p.setBrush(Qt::white);
    p.drawPath(snow);
    if (active) {
        p.setPen(QPen(kInkBlack, 1.2));
        p.drawLine(QPointF(13, 9), QPointF(13, 1.5));
        p.setPen(QPen(kOutline, 0.8));
        p.setBrush(kRed);
        p.drawPolygon(QPolygonF({QPointF(13.5, 1.5), QPointF(21, 4), QPointF(13.5, 6.5)}));
    }
}

void NextGame(QPainter& p) {
    MiniCard(p, QRectF(4, 5, 16, 22), -8, Suit::Clubs);
    p.setPen(QPen(kOutline, 1));
    p.setBrush(kGreen.lighter(125));
    p.drawPolygon(QPolygonF({QPointF(16, 10), QPointF(30, 18), QPointF(16, 26)}));
}

} // namespace

QImage ToolbarStrip() {
    using Paint = std::function<void(QPainter&)>;
    // The position in this list is the cell's index in the strip, so reordering entries moves
    // icons: Help is 0 and NextGame is 21. The nullptr entries hold cells 6 and 18 open.
    const Paint cells[iface::kToolCells] = {Help,
                                            Exit,
                                            Random,
                                            Options,
                                            Globe,
                                            Trophy,
                                            nullptr,
                                            Rules,
                                            Close,
                                            NewGame,
                                            Restart,
                                            Select,
                                            Undo,
                                            Redo,
                                            Camera,
                                            BackToSnapshot,
                                            AutoMove,
                                            Statistics,
                                            nullptr,
                                            [](QPainter& p) { Mountain(p, true); },
                                            [](QPainter& p) { Mountain(p, false); },
                                            NextGame};
    QImage strip(iface::kToolCell * iface::kToolCells, iface::kToolCell,
                 QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined pixels, so cells without a painter depend on this fill.
    strip.fill(Qt::transparent);
    QPainter p(&strip);
    p.setRenderHint(QPainter::Antialiasing);
    for (int i = 0; i < iface::kToolCells; ++i) {
        // Calling an empty std::function would throw.
        if (!cells[i]) continue;
        p.save();
        p.translate(i * iface::kToolCell, 0);
        // Set after the translation, so the clip is in cell coordinates: for cell 12 it covers x =
        // 384 to 415 of the strip. It keeps an icon from spilling into its neighbours.
        p.setClipRect(0, 0, iface::kToolCell, iface::kToolCell);
        cells[i](p);
        p.restore();
    }
    return strip;
}

} // namespace quillon::art
