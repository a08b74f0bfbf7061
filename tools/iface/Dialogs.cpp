/*
 * Paints the still pictures behind the program's windows, and its icon, as images made wholly in
 * code. The small painters at the top share the caller's QPainter, and the functions that return a
 * QImage call them from back to front, so a later call covers an earlier one. Positions are fixed
 * pixels that have to agree with the hot spots, buttons and text the program lays over the
 * pictures. FeltPanel and CardFan restore the painter, while GoldFrame, Text, Link and Emblem
 * leave their pen, brush or font set, so code after them must choose its own.
 */
#include "tools/cards/CardArt.h"
#include "tools/cards/Palette.h"
#include "tools/cards/SuitShapes.h"
#include "tools/cards/TextOutline.h"
#include "tools/iface/Interface.h"
#include "tools/iface/Textures.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

namespace quillon::art {

namespace {

const QColor kFeltGreen(26, 108, 60);
const QColor kParchment(250, 245, 232);
const QColor kText(40, 38, 34);
const QColor kLink(28, 84, 160);
const QColor kCreamText(244, 236, 210);

// The clip keeps the felt inside the area, and save and restore keep that clip from cutting off
// what the caller draws next.
void FeltPanel(QPainter& p, QRectF area) {
    p.save();
    p.setClipRect(area);
    p.fillRect(area, QBrush(Felt(kFeltGreen, 128, 7)));
    // Lamp-light: brighter in the middle, darker towards the edges.
    QRadialGradient light(area.center(), std::max(area.width(), area.height()) * 0.7);
    // The light fades from a faint warm white to a dark veil at 0.7 of the longer side. On the 520
    // x 300 splash that radius is 364, and a corner, about 300 from the centre, gets some 82
    // percent of the change.
    light.setColorAt(0, QColor(255, 255, 230, 30));
    light.setColorAt(1, QColor(0, 0, 0, 110));
    p.fillRect(area, light);
    p.restore();
}

void GoldFrame(QPainter& p, QRectF r) {
    p.setPen(QPen(kGold, 1));
    p.setBrush(Qt::NoBrush);
    // A one pixel pen straddles its path, so the half pixel inset puts the line on whole pixels. A
    // frame starting at 6 is drawn along 6.5 and fills pixel 6, where it would otherwise blur over
    // two.
    p.drawRect(r.adjusted(0.5, 0.5, -0.5, -0.5));
}

void Title(QPainter& p, const QString& text, double cap, double x, double top) {
    const QPainterPath outline = TextOutline(Face::SerifBold, text, cap, 0, 0.04);
    // Subtracting the left edge of the outline puts the ink itself at x, whatever space the first
    // letter has beside it.
    const QPainterPath placed = outline.translated(x - outline.boundingRect().left(), top);
    // The shadow goes down first, shifted right and down, so the gold covers all but its edge.
    p.fillPath(placed.translated(1.5, 2), QColor(0, 0, 0, 140));
    // The gradient is tied to the place of the text: for the splash title, with top 30 and cap 44,
    // it runs from y 30 to 74. Moving the text without it would change the shading.
    QLinearGradient gold(0, top, 0, top + cap);
    gold.setColorAt(0, QColor(255, 236, 160));
    gold.setColorAt(0.55, kGold);
    gold.setColorAt(1, QColor(176, 128, 30));
    p.fillPath(placed, gold);
}

// Text wraps inside the box by default. A caller that passes its own flags replaces the whole set,
// so wrapping is lost unless it is named again.
void Text(QPainter& p, QRectF box, const QString& text, double size, QColor colour,
          bool bold = false, int flags = Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap) {
    p.setFont(ArtFont(bold ? Face::SansBold : Face::Sans, size));
    p.setPen(colour);
    p.drawText(box, flags, text);
}

// A text link: coloured and underlined, set in the hot spot it labels.
// A link's label inside its hot spot, with 4 pixels of air on each side; a
// label too long for its spot is set smaller rather than clipped.
void Link(QPainter& p, QRect spot, const QString& text, Qt::Alignment align = Qt::AlignCenter) {
    const QRectF room = QRectF(spot).adjusted(4, 0, -4, 0);
    // Spots at least 18 pixels high start at size 14, lower ones at 12: the 20 pixel "Home Page"
    // gets 14 and the 13 pixel "Game Rules" 12.
    double size = spot.height() >= 18 ? 14 : 12;
    QFont font = ArtFont(Face::SansBold, size);
    // The size drops by half a point until the label fits, but stops at 8 even if it is still too
    // wide, so the loop ends for a very narrow spot as well.
    while (size > 8 && QFontMetricsF(font).horizontalAdvance(text) > room.width()) {
        size -= 0.5;
        font = ArtFont(Face::SansBold, size);
    }
    // The underline is set after the loop because the loop replaces the font with a fresh one at
    // each step.
    font.setUnderline(true);
    p.setFont(font);
    p.setPen(kLink);
    // Callers may pass just a horizontal alignment; the vertical centring is added here.
    p.drawText(room, static_cast<int>(align | Qt::AlignVCenter), text);
}

// A fan of real cards from our own card art, pivoting on a point below them.
void CardFan(QPainter& p, QPointF pivot, const std::vector<int>& faces, double spread,
             double lift) {
    const CardMetrics m = MetricsFor(CardLook::Standard, QSize(71, 96));
    // The fan is centred on the upright. Four cards at 3.5 degrees stand at -5.25, -1.75, 1.75 and
    // 5.25. The count becomes a double before 1 is taken off, since an unsigned zero would wrap
    // round.
    const double first = -spread * (static_cast<double>(faces.size()) - 1) / 2;
    for (size_t i = 0; i < faces.size(); ++i) {
        const QImage card = PaintFace(CardLook::Standard, m, faces[i]);
        p.save();
        // Turning about the pivot and then drawing lift above it sets the cards on an arc. On the
        // splash the pivot is at y 470 and lift is 330, so the card tops lie near y 140.
        p.translate(pivot);
        p.rotate(first + spread * static_cast<double>(i));
        // A soft shadow under each card.
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 0, 0, 60));
        // The shadow is drawn in the turned frame just before its card, so it falls on the cards
        // already laid and later faces lie on top.
        p.drawRoundedRect(QRectF(-m.width / 2.0 + 2, -lift + 3, m.width, m.height), 5, 5);
        p.drawImage(QPointF(-m.width / 2.0, -lift), card);
        p.restore();
    }
}

// The program's emblem: the suits round a gold Q in a medallion.
void Emblem(QPainter& p, QPointF c, double radius, bool suits = true) {
    p.setPen(QPen(kGoldDark, 1.5));
    // The centre of the gradient is moved up and left by 0.3 of the radius, which makes the disc
    // look lit from that side.
    QRadialGradient g(c - QPointF(radius * 0.3, radius * 0.3), radius * 1.3);
    g.setColorAt(0, QColor(40, 130, 76));
    g.setColorAt(1, QColor(12, 56, 32));
    p.setBrush(g);
    p.drawEllipse(c, radius, radius);
    p.setPen(QPen(kGold, 1.2));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(c, radius * 0.9, radius * 0.9);
    const double cap = radius * 0.95;
    const QPainterPath q = TextOutline(Face::SerifBold, "Q", cap);
    p.fillPath(q.translated(c.x(), c.y() - cap * 0.52), kGold);
    // The small icon passes false here and gets the disc, the rings and the letter alone.
    if (!suits) return;
    const Suit around[] = {Suit::Spades, Suit::Hearts, Suit::Clubs, Suit::Diamonds};
    for (int i = 0; i < 4; ++i) {
        // The angles are -135, -45, 45 and 135 degrees. With y growing downwards that sets spades
        // at the upper left, hearts upper right, clubs lower right and diamonds lower left.
        const double a = (-135 + 90 * i) * std::numbers::pi / 180;
        const QPointF at = c + QPointF(std::cos(a), std::sin(a)) * radius * 0.66;
        p.fillPath(SuitPath(around[i], at, radius * 0.2),
                   IsRed(around[i]) ? QColor(255, 130, 130) : kCreamText);
    }
}

QImage Canvas(int w, int h) {
    // The format has no alpha, so these pictures are opaque. The fill is needed because a new
    // QImage is uninitialised.
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(kParchment);
    return image;
}

} // namespace

QImage Splash() {
    QImage image = Canvas(520, 300);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    FeltPanel(p, image.rect());
    GoldFrame(p, QRectF(6, 6, 508, 288));
    // With 71 pixel cards the outer ones reach from about x 10 to 142, which keeps the fan inside
    // the gold frame and left of the title at 156.
    CardFan(p, QPointF(76, 470), {39, 38, 11, 23}, 3.5, 330);
    // The program draws "Version 4.40" at (156, 84); the title sits above it.
    Title(p, "Quillon", 44, 156, 30);
    Text(p, QRectF(158, 122, 340, 30), "Solitaire", 24, kCreamText);
    Text(p, QRectF(158, 160, 340, 60), "A whole catalogue of patience games,\ndealt by one engine.",
         14, QColor(230, 236, 224));
    Text(p, QRectF(158, 262, 340, 20), QString::fromUtf8("\u00A9 Velmora"), 12,
         QColor(210, 220, 204));
    return image;
}

QImage AboutFace() {
    QImage image = Canvas(500, 360);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // Header band: title above, the program's version line at y 40 to 60.
    FeltPanel(p, QRectF(0, 0, 500, 72));
    Title(p, "Quillon", 26, 16, 8);
    // The gold line starts at y 72, exactly where the felt ends, so no parchment shows between
    // them.
    p.fillRect(QRectF(0, 72, 500, 2), kGold);
    Text(p, QRectF(16, 88, 300, 90),
         "Quillon plays a whole catalogue of solitaire games with one engine: every game is "
         "described by its table, its piles and their rules.",
         13, kText);
    Text(p, QRectF(16, 168, 300, 60),
         "The card faces, backs, symbols, pictures and sounds are drawn and synthesised by "
         "Quillon's own tools.",
         13, kText);
    Text(p, QRectF(16, 236, 300, 40),
         QString::fromUtf8("Copyright \u00A9 Velmora.\nAll rights reserved."), 13, kText, true);
    // Three cards at -10, 0 and 10 degrees span about x 334 to 490, clear of the text column that
    // ends at 316, and end above the button band at 310.
    CardFan(p, QPointF(412, 400), {51, 37, 13}, 10, 250);
    // A quiet band for the OK button the window lays over (404, 320, 80 x 24).
    p.fillRect(QRectF(0, 310, 500, 50), QColor(236, 228, 206));
    p.fillRect(QRectF(0, 310, 500, 1), QColor(210, 196, 160));
    return image;
}

QImage HelpFace() {
    QImage image = Canvas(800, 560);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // Left column: emblem (hot spot 8,16 - 169,128) and three tiles below.
    FeltPanel(p, QRectF(0, 0, 176, 560));
    Emblem(p, QPointF(88, 62), 42);
    Text(p, QRectF(8, 108, 161, 20), "Quillon", 16, kGold, true, Qt::AlignCenter);
    Text(p, QRectF(8, 200, 161, 24), "More from Velmora", 13, kCreamText, true, Qt::AlignCenter);
    // The rectangles are x, y, width and height, and the middle one is a pixel narrower and
    // further right. Picture and caption are placed from the rectangle, so they follow if it
    // moves.
    const QRect tiles[] = {{23, 233, 131, 81}, {24, 339, 130, 81}, {23, 445, 131, 81}};
    const char* names[] = {"Card Games", "Board Games", "Puzzles"};
    for (int i = 0; i < 3; ++i) {
        const QRectF t = QRectF(tiles[i]).adjusted(0.5, 0.5, -0.5, -0.5);
        p.setPen(QPen(kGold, 1));
        p.setBrush(QColor(0, 0, 0, 70));
        p.drawRoundedRect(t, 6, 6);
        // Pictures are centred 30 pixels below the top of the tile, which leaves the bottom 28 for
        // the caption.
        const QPointF c(t.center().x(), t.top() + 30);
        if (i == 0) {
            // Suit values 1 to 3 are drawn 22 pixels apart, and the colour is chosen by position,
            // so the order of the Suit values matters here.
            for (int k = 0; k < 3; ++k)
                p.fillPath(SuitPath(static_cast<Suit>(k + 1), c + QPointF(-22 + 22 * k, 0), 20),
                           k == 2 ? kCreamText : QColor(255, 120, 120));
        } else if (i == 1) {
            // Six by three squares of 9 pixels make a board of 54 x 27, and the parity of x + y
            // alternates the colours.
            for (int y = 0; y < 3; ++y)
                for (int x = 0; x < 6; ++x)
                    p.fillRect(QRectF(c.x() - 27 + 9 * x, c.y() - 13 + 9 * y, 9, 9),
                               (x + y) % 2 ? QColor(30, 30, 30) : kCreamText);
        } else {
            p.setPen(QPen(kCreamText, 2));
            p.setBrush(QColor(60, 120, 200));
            p.drawRoundedRect(QRectF(c.x() - 24, c.y() - 14, 22, 22), 3, 3);
            p.setBrush(QColor(230, 170, 40));
            p.drawRoundedRect(QRectF(c.x() + 2, c.y() - 8, 22, 22), 3, 3);
        }
        Text(p, QRectF(t.left(), t.bottom() - 28, t.width(), 22), names[i], 13, kCreamText, true,
             Qt::AlignCenter);
    }

    // Header.
    QLinearGradient band(0, 0, 0, 140);
    band.setColorAt(0, QColor(244, 236, 214));
    // The band ends in the canvas colour, so its lower edge does not show.
    band.setColorAt(1, kParchment);
    p.fillRect(QRectF(176, 0, 624, 140), band);
    Title(p, "Quillon Help Center", 30, 188, 34);
    Text(p, QRectF(190, 84, 590, 40),
         "Welcome! Pick a topic below, or press Play to go to the game list.", 14, kText);
    // Link bar (hot spots at y 148 to 168).
    p.fillRect(QRectF(176, 142, 624, 32), QColor(230, 218, 186));
    // The gold rule sits at y 174, right under the bar, which runs from 142 for 32 pixels.
    p.fillRect(QRectF(176, 174, 624, 1), kGold);
    Link(p, {176, 148, 88, 20}, "Home Page");
    Link(p, {352, 148, 136, 20}, "More Card Sets");
    Link(p, {672, 148, 80, 20}, "Contact Us");

    // Help topics.
    Link(p, {184, 188, 156, 20}, "Help Contents", Qt::AlignLeft);
    Link(p, {186, 214, 120, 13}, "Game Rules", Qt::AlignLeft);
    Link(p, {318, 214, 80, 13}, "Scoring", Qt::AlignLeft);
    Link(p, {184, 248, 212, 20}, "Check for a New Version", Qt::AlignLeft);
    Text(p, QRectF(186, 272, 280, 34), "See what is new and get the latest release.", 12, kText);
    Link(p, {184, 308, 180, 20}, "Free Newsletter", Qt::AlignLeft);
    Text(p, QRectF(186, 332, 280, 60), "New games, card sets and tips, now and then, by e-mail.",
         12, kText);

    // Support.
    Text(p, QRectF(184, 412, 280, 20), "Need a hand?", 14, kText, true);
    Link(p, {184, 440, 92, 20}, "Contact Us", Qt::AlignLeft);
    Link(p, {296, 460, 136, 16}, "E-mail Support", Qt::AlignLeft);

    // Tips on the right.
    const QRectF tips(480, 188, 296, 196);
    p.setPen(QPen(kGold, 1));
    p.setBrush(QColor(255, 252, 242));
    p.drawRoundedRect(tips.adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
    Text(p, tips.adjusted(14, 10, -14, 0), "Quick tips", 15, kText, true);
    Text(p, tips.adjusted(14, 38, -14, -8),
         QString::fromUtf8(
             "\u2022 Double-click or right-click a card to play it where it fits best.\n"
             "\u2022 Backspace undoes a move; Space redoes it.\n"
             "\u2022 Type a pile's key to play from it.\n"
             "\u2022 Esc pauses the game and its clock.\n"
             "\u2022 Ctrl+P takes a snapshot, Ctrl+Q goes back to it."),
         13, kText);
    Link(p, {636, 485, 84, 13}, "What's New");

    // Bottom strip: the check box (184, 520) and the Play button (704, 512) lie on it.
    p.fillRect(QRectF(176, 504, 624, 56), QColor(236, 228, 206));
    p.fillRect(QRectF(176, 504, 624, 1), QColor(210, 196, 160));
    Text(p, QRectF(202, 517, 400, 20), "Show the Help Center when Quillon starts", 13, kText, false,
         Qt::AlignLeft | Qt::AlignVCenter);
    return image;
}

QImage QuickFace() {
    QImage image = Canvas(540, 310);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // The left 164 pixels are free of controls: emblem and a small fan.
    FeltPanel(p, QRectF(0, 0, 164, 310));
    Emblem(p, QPointF(82, 64), 40);
    Text(p, QRectF(0, 110, 164, 22), "Quick Launch", 15, kGold, true, Qt::AlignCenter);
    CardFan(p, QPointF(82, 480), {39, 26, 13, 0}, 3.5, 330);
    p.fillRect(QRectF(164, 0, 2, 310), kGold);
    Text(p, QRectF(176, 6, 350, 22), "Start a game with one click", 14, kText, true);
    // Two groups of buttons: the FreeCell family above y 160, harder deals below.
    auto group = [&](QRectF r, const QString& caption) {
        p.setPen(QPen(QColor(200, 184, 140), 1));
        p.setBrush(QColor(255, 252, 244));
        p.drawRoundedRect(r.adjusted(0.5, 0.5, -0.5, -0.5), 6, 6);
        Text(p, QRectF(r.left() + 10, r.top() - 20, r.width(), 18), caption, 12,
             QColor(120, 100, 60), true);
    };
    group(QRectF(172, 30, 360, 134), "");
    // This heading fills the space between the frames: the first ends at y 164 and the second
    // starts at 188.
    Text(p, QRectF(176, 166, 350, 20), "Harder deals", 13, kText, true);
    group(QRectF(172, 188, 360, 78), "");
    return image;
}

// Drawn on a 256-unit square: two cards fanned behind the emblem. At the
// small sizes the cards and the emblem's suits would only blur, so the
// emblem alone fills the square.
QImage ProgramIcon(int size) {
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // From here on the drawing works in 256 units whatever the size asked for. At 48 pixels a unit
    // is 0.1875 of a pixel, so the 4 unit card outline comes to 0.75.
    p.scale(size / 256.0, size / 256.0);
    if (size <= 32) {
        // A radius of 122 about the centre leaves 6 units on each side, room for the outline.
        Emblem(p, QPointF(128, 128), 122, false);
        return image;
    }
    const Suit shown[] = {Suit::Spades, Suit::Hearts};
    for (int i = 0; i < 2; ++i) {
        p.save();
        p.translate(128, 200);
        p.rotate(i == 0 ? -16 : 16);
        // The card hangs above the turning point at (128, 200), so a turn of 16 degrees either way
        // spreads the tops while the lower ends stay together.
        const QRectF card(-52, -192, 104, 144);
        p.setPen(QPen(QColor(40, 44, 52), 4));
        p.setBrush(kCardWhite);
        p.drawRoundedRect(card, 12, 12);
        // The suit sits 22 units above the middle of the card because the emblem, painted later,
        // covers everything below about y 92 in the centre.
        p.fillPath(SuitPath(shown[i], card.center() - QPointF(0, 22), 56), SuitInk(shown[i]));
        p.restore();
    }
    Emblem(p, QPointF(128, 172), 80);
    return image;
}

} // namespace quillon::art
