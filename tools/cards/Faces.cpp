#include "tools/cards/CardArt.h"
#include "tools/cards/CourtFigures.h"
#include "tools/cards/Palette.h"
#include "tools/cards/SuitShapes.h"
#include "tools/cards/TextOutline.h"

#include <QPainter>
#include <QPainterPathStroker>
#include <cmath>

namespace quillon::art {

namespace {

const char* const kRankText[] = {"A", "2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K"};

QImage NewCanvas(const CardMetrics& m) {
    QImage image(m.width, m.height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

QPainterPath CardOutline(const CardMetrics& m) {
    const double h = m.border / 2;
    QPainterPath path;
    path.addRoundedRect(QRectF(h, h, m.width - m.border, m.height - m.border), m.radius, m.radius);
    return path;
}

void PaintCardBase(QPainter& p, const CardMetrics& m, const QColor& fill, const QColor& border) {
    p.setPen(QPen(border, m.border));
    p.setBrush(fill);
    p.drawPath(CardOutline(m));
}

// Places a path so its ink box is centred on `centre` with its corner on
// whole pixels.
QPainterPath Snap(const QPainterPath& path, QPointF centre) {
    const QRectF box = path.boundingRect();
    const double left = std::round(centre.x() - box.width() / 2);
    const double top = std::round(centre.y() - box.height() / 2);
    return path.translated(left - box.left(), top - box.top());
}

// Diamonds are narrower than the other suits, so they stand a little taller
// to carry as much colour.
QPainterPath Pip(Suit suit, QPointF centre, double height) {
    const double scale = suit == Suit::Diamonds ? 1.15 : 1.0;
    return Snap(SuitPath(suit, QPointF(0, 0), std::round(height * scale)), centre);
}

// Runs `draw` once upright and once turned half a turn about the card's
// centre, for the double-ended parts of a face.
template <typename Draw> void BothEnds(QPainter& p, const CardMetrics& m, Draw draw) {
    draw();
    p.save();
    p.translate(m.width, m.height);
    p.rotate(180);
    draw();
    p.restore();
}

// Every index keeps this many pixels from the card's edges.
constexpr double kIndexMargin = 2;

// Where an index of figures this wide is centred: a wide one (the "10", a
// large-print "Q") moves its whole index in from the edge rather than
// crowding the border.
double IndexCentre(const CardMetrics& m, double figuresWidth) {
    return std::max(m.indexCentreX, kIndexMargin + figuresWidth / 2);
}

QPainterPath IndexFigures(const CardMetrics& m, int rank) {
    const QPainterPath figures =
        rank == 10 ? TenOutline(m.rankHeight)
                   : TextOutline(Face::SansCondensedBold, kRankText[rank - 1], m.rankHeight);
    return SnapCentred(figures, IndexCentre(m, figures.boundingRect().width()),
                       std::max(kIndexMargin, m.indexTop));
}

// The right edge of the court indices' ink (the widest letter or the suit
// sign), so the court picture keeps clear of every one of them.
double CourtIndexRight(const CardMetrics& m, Suit suit) {
    double right = 0;
    for (int rank : {11, 12, 13}) {
        const QPainterPath figures = IndexFigures(m, rank);
        const double cx = IndexCentre(m, figures.boundingRect().width());
        right = std::max(
            {right, figures.boundingRect().right(), cx + m.suitHeight * SuitAspect(suit) / 2});
    }
    return right;
}

// Returns the right edge of the index ink, which the pips keep clear of.
double PaintIndex(QPainter& p, const CardMetrics& m, int rank, Suit suit) {
    const QColor ink = SuitInk(suit, m.fourColour);
    const QPainterPath rankPath = IndexFigures(m, rank);
    const double cx = IndexCentre(m, rankPath.boundingRect().width());
    const double gap = std::max(1.0, std::round(m.suitHeight * 0.2));
    const double suitTop = std::round(m.indexTop) + m.rankHeight + gap;
    const QPainterPath suitPath = Pip(suit, QPointF(cx, suitTop + m.suitHeight / 2), m.suitHeight);
    BothEnds(p, m, [&] {
        p.fillPath(rankPath, ink);
        p.fillPath(suitPath, ink);
    });
    return std::max(rankPath.boundingRect().right(), suitPath.boundingRect().right());
}

struct PipPlace {
    int column; // -1, 0, 1
    double row; // 0 top .. 1 bottom
};

std::vector<PipPlace> PipLayout(int rank) {
    std::vector<PipPlace> sides;
    auto pair = [&](double row) {
        sides.push_back({-1, row});
        sides.push_back({1, row});
    };
    switch (rank) {
    case 2:
        return {{0, 0}, {0, 1}};
    case 3:
        return {{0, 0}, {0, 0.5}, {0, 1}};
    case 4:
        pair(0), pair(1);
        break;
    case 5:
        pair(0), pair(1), sides.push_back({0, 0.5});
        break;
    case 6:
        pair(0), pair(0.5), pair(1);
        break;
    case 7:
        pair(0), pair(0.5), pair(1), sides.push_back({0, 0.25});
        break;
    case 8:
        pair(0), pair(0.5), pair(1), sides.push_back({0, 0.25}), sides.push_back({0, 0.75});
        break;
    case 9:
        pair(0), pair(1.0 / 3), pair(2.0 / 3), pair(1);
        sides.push_back({0, 0.5});
        break;
    case 10:
        pair(0), pair(1.0 / 3), pair(2.0 / 3), pair(1);
        sides.push_back({0, 1.0 / 6});
        sides.push_back({0, 5.0 / 6});
        break;
    default:
        break;
    }
    return sides;
}

// The pips of a layout as paths on the card, the lower ones turned half round.
std::vector<QPainterPath> PlacePips(const CardMetrics& m, int rank, Suit suit, double pipHeight,
                                    double dx) {
    const double span = m.height - 2 * m.pipTop;
    const QTransform halfTurn = QTransform().translate(m.width, m.height).rotate(180);
    std::vector<QPainterPath> pips;
    for (const PipPlace& place : PipLayout(rank)) {
        // Pips below the middle face downwards: draw them as their upper twin
        // on a card turned half round, which also keeps the halves identical.
        const bool lower = place.row > 0.5;
        const int column = lower ? -place.column : place.column;
        const double row = lower ? 1 - place.row : place.row;
        const QPainterPath pip =
            Pip(suit, QPointF(m.width / 2.0 + column * dx, m.pipTop + row * span), pipHeight);
        pips.push_back(lower ? halfTurn.map(pip) : pip);
    }
    return pips;
}

// True when two pips come closer than a pixel.
bool Crowded(const std::vector<QPainterPath>& pips) {
    QPainterPathStroker grow;
    grow.setWidth(2.0);
    for (size_t i = 0; i < pips.size(); ++i) {
        const QPainterPath wide = pips[i].united(grow.createStroke(pips[i]));
        for (size_t j = i + 1; j < pips.size(); ++j)
            if (wide.intersects(pips[j])) return true;
    }
    return false;
}

// `clearOf`: the right edge of the corner index; the outer pip columns move
// in just far enough to leave paper beside it. Where the middle pips of the
// larger ranks would then touch the outer ones, the pips of that card are
// made a little smaller until a pixel of paper parts every two.
void PaintPips(QPainter& p, const CardMetrics& m, int rank, Suit suit, double clearOf) {
    double pipHeight = m.pipHeight;
    // Paper beside the index: a pixel and a quarter, and one pixel on the
    // smallest cards, so their pip columns can stand as far apart as on
    // larger cards.
    const double gap = m.width < 60 ? 1.0 : 1.25;
    std::vector<QPainterPath> pips;
    for (;;) {
        const double pipWidth = Pip(suit, QPointF(0, 0), pipHeight).boundingRect().width();
        const double dx = std::min(m.pipDx, m.width / 2.0 - (clearOf + gap + pipWidth / 2));
        pips = PlacePips(m, rank, suit, pipHeight, dx);
        if (!Crowded(pips) || pipHeight <= 5) break;
        pipHeight -= 0.5;
    }
    for (const QPainterPath& pip : pips) p.fillPath(pip, SuitInk(suit, m.fourColour));
}

void PaintAce(QPainter& p, CardLook look, const CardMetrics& m, Suit suit) {
    const QColor ink = SuitInk(suit, m.fourColour);
    const QPointF centre(m.width / 2.0, m.height / 2.0);
    double height = look == CardLook::LargePrint ? m.pipHeight * 1.1 : m.height * 0.34;
    if (suit == Suit::Spades && look == CardLook::Standard) height = m.height * 0.4;
    const QPainterPath pip = Pip(suit, centre, height);
    p.fillPath(pip, ink);
    if (suit == Suit::Spades && m.width >= 71) {
        // The ace of spades carries an inner hairline, as the traditional one
        // does: the outline of the spade shrunk evenly all round.
        QPainterPathStroker band;
        band.setWidth(pip.boundingRect().height() * 0.1);
        band.setJoinStyle(Qt::RoundJoin);
        const QPainterPath inner = pip.subtracted(band.createStroke(pip)).simplified();
        p.setPen(QPen(kCardWhite, std::max(0.8, m.width / 110.0)));
        p.setBrush(Qt::NoBrush);
        p.drawPath(inner);
    }
}

// --- Court cards -----------------------------------------------------------

void PaintCourt(QPainter& p, CardLook look, const CardMetrics& m, int rank, Suit suit) {
    const double indexRight = CourtIndexRight(m, suit);
    // A whole pixel of paper between the index's ink and the frame line.
    const double left = std::ceil(indexRight + 1) + 0.5;
    if (look == CardLook::LargePrint) {
        // The big indices leave a narrow middle: one upright emblem, no panel.
        const QRectF emblem(left, m.height * 0.2, m.width - 2 * left, m.height * 0.6);
        PaintCourtFigure(p, m, emblem, rank, suit);
        return;
    }
    const double top = std::floor(m.indexTop) + 0.5;
    const QRectF panel(left, top, m.width - 2 * left, m.height - 2 * top);
    const QColor ink = SuitInk(suit, m.fourColour);
    const double line = m.border;
    QLinearGradient paper(panel.topLeft(), panel.bottomLeft());
    paper.setColorAt(0, kCream);
    paper.setColorAt(0.5, QColor(246, 236, 206));
    paper.setColorAt(1, kCream);
    p.setPen(QPen(ink, line));
    p.setBrush(paper);
    p.drawRect(panel);
    const bool roomy = panel.width() >= 40;
    if (roomy) {
        p.setPen(QPen(kGold, line));
        p.setBrush(Qt::NoBrush);
        p.drawRect(panel.adjusted(2, 2, -2, -2));
    }
    // The two halves are one drawing turned half round; a hairline divides them.
    const double inset = roomy ? 2.5 : 1;
    const QRectF half(panel.left() + inset, panel.top() + inset, panel.width() - 2 * inset,
                      panel.height() / 2 - inset - 1);
    BothEnds(p, m, [&] {
        p.save();
        p.setClipRect(half.adjusted(-1, -1, 1, 1));
        PaintCourtFigure(p, m, half, rank, suit);
        p.restore();
    });
    p.setPen(QPen(kGold, line));
    const double mid = std::floor(m.height / 2.0) + 0.5;
    p.drawLine(QPointF(panel.left() + inset, mid), QPointF(panel.right() - inset, mid));
}

// --- Jokers and the no-card picture ------------------------------------------

QPainterPath JesterHorn(double x0, double yBase, double x1, QPointF tip, double bend) {
    QPainterPath horn;
    horn.moveTo(x0, yBase);
    horn.cubicTo(QPointF(x0 - bend, yBase - (yBase - tip.y()) * 0.55),
                 tip + QPointF(-bend * 0.3, bend * 0.4), tip);
    horn.cubicTo(tip + QPointF(bend * 0.6, bend * 0.2),
                 QPointF(x1 + bend * 0.2, yBase - (yBase - tip.y()) * 0.4), QPointF(x1, yBase));
    horn.closeSubpath();
    return horn;
}

void PaintJoker(QPainter& p, CardLook look, const CardMetrics& m, bool colourful) {
    const QColor ink = colourful ? kInkRed : kInkBlack;
    // Index: a star where the rank would be.
    const double starRadius = m.rankHeight * 0.62;
    const QPointF starCentre(m.indexCentreX, std::round(m.indexTop) + m.rankHeight / 2 + 0.5);
    const QPainterPath star = StarPath(starCentre, starRadius);
    BothEnds(p, m, [&] { p.fillPath(star, ink); });

    // A jester's cap with three bells.
    const double w = m.width * (look == CardLook::Standard ? 0.56 : 0.46);
    const double h = m.height * (look == CardLook::Standard ? 0.34 : 0.28);
    const double x = (m.width - w) / 2, y = m.height * 0.2;
    const double base = y + h * 0.78;
    const QColor left = colourful ? kInkRed : kInkBlack;
    const QColor middle = colourful ? QColor(40, 76, 160) : QColor(90, 90, 96);
    const QColor right = colourful ? QColor(36, 118, 74) : kInkBlack;
    const double outline = std::max(0.6, m.width / 150.0);
    const double bell = std::max(1.2, w * 0.07);
    p.setPen(QPen(kInkBlack, outline));
    const QPointF tipL(x + bell, y + h * 0.42), tipM(x + w / 2, y + bell),
        tipR(x + w - bell, y + h * 0.42);
    p.setBrush(left);
    p.drawPath(JesterHorn(x + w * 0.14, base, x + w * 0.42, tipL, w * 0.12));
    p.setBrush(right);
    p.drawPath(QTransform(-1, 0, 0, 1, 2 * x + w, 0)
                   .map(JesterHorn(x + w * 0.14, base, x + w * 0.42, tipL, w * 0.12)));
    p.setBrush(middle);
    QPainterPath centre;
    centre.moveTo(x + w * 0.3, base);
    centre.quadTo(x + w * 0.4, y + h * 0.3, tipM.x(), tipM.y());
    centre.quadTo(x + w * 0.6, y + h * 0.3, x + w * 0.7, base);
    centre.closeSubpath();
    p.drawPath(centre);
    p.setBrush(kGold);
    p.setPen(QPen(kGoldDark, outline));
    p.drawRoundedRect(QRectF(x + w * 0.1, base, w * 0.8, h * 0.2), h * 0.05, h * 0.05);
    for (QPointF tip : {tipL, tipM, tipR}) p.drawEllipse(tip, bell, bell);

    const double cap = std::max(5.0, m.height * (look == CardLook::Standard ? 0.075 : 0.09));
    const QPainterPath word =
        SnapCentred(TextOutline(Face::SerifBold, "JOKER", cap, m.width * 0.62, 0.16), m.width / 2.0,
                    m.height * 0.64);
    p.fillPath(word, ink);
}

void PaintNoCard(QPainter& p, const CardMetrics& m) {
    PaintCardBase(p, m, QColor(226, 228, 230), QColor(150, 152, 156));
    const double inset = std::round(m.width * 0.12) + 0.5;
    QPen dash(QColor(168, 170, 174), m.border);
    dash.setDashPattern({3, 3});
    p.setPen(dash);
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(inset, inset, m.width - 2 * inset, m.height - 2 * inset), m.radius,
                      m.radius);
}

} // namespace

QImage PaintFace(CardLook look, const CardMetrics& m, int face) {
    QImage image = NewCanvas(m);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    if (face == 54) {
        PaintNoCard(p, m);
        return image;
    }
    PaintCardBase(p, m, kCardWhite, kCardBorder);
    if (face == 52 || face == 53) {
        PaintJoker(p, look, m, face == 53);
        return image;
    }
    const Suit suit = static_cast<Suit>(face / 13);
    const int rank = face % 13 + 1;
    const double indexRight = PaintIndex(p, m, rank, suit);
    if (rank == 1)
        PaintAce(p, look, m, suit);
    else if (rank >= 11)
        PaintCourt(p, look, m, rank, suit);
    else if (look == CardLook::Standard)
        PaintPips(p, m, rank, suit, indexRight);
    else
        p.fillPath(Pip(suit, QPointF(m.width / 2.0, m.height / 2.0), m.pipHeight),
                   SuitInk(suit, m.fourColour));
    return image;
}

QImage PaintMask(const CardMetrics& m) {
    QImage image(m.width, m.height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(0, 0, m.width, m.height), m.radius + m.border / 2,
                         m.radius + m.border / 2);
    p.drawPath(shape);
    return image;
}

} // namespace quillon::art
