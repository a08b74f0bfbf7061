/*
 * Builds text as filled outlines, taking each glyph at one large font size and placing it by its
 * ink box instead of the font's own spacing. The height of an "H" in the same font gives the scale
 * to the wanted cap height. The outlines come back at the origin, and SnapCentred then moves them
 * onto whole pixels. Fonts come from ArtFont, so LoadFonts has to run first for the registered
 * families to be used.
 */
#include "tools/cards/TextOutline.h"

#include <QTransform>
#include <cmath>

namespace quillon::art {

namespace {
constexpr double kDesignSize = 200; // font pixel size the outlines are taken at
}

QPainterPath TextOutline(Face face, const QString& text, double capHeight, double maxWidth,
                         double tracking) {
    const QFont font = ArtFont(face, kDesignSize);
    QPainterPath probe;
    probe.addText(0, 0, font, "H");
    const double cap = -probe.boundingRect().top(); // baseline at 0, cap above it
    QPainterPath ink;
    double x = 0;
    for (int i = 0; i < text.size(); ++i) {
        QPainterPath glyph;
        glyph.addText(0, 0, font, QString(text[i]));
        const QRectF box = glyph.boundingRect();
        // A space has no ink to measure, so it moves the pen by a fixed share of the cap height.
        if (box.isEmpty()) {
            x += cap * 0.4;
            continue;
        }
        ink.addPath(glyph.translated(x - box.left(), 0));
        x += box.width() + tracking * cap;
    }
    const double scale = capHeight / cap;
    const double width = ink.boundingRect().width() * scale;
    // Only the width is squeezed: at 60 wide with a limit of 48 the factor is 0.8, and the cap
    // height stays exact.
    const double squeeze = maxWidth > 0 && width > maxWidth ? maxWidth / width : 1.0;
    QTransform t;
    t.scale(scale * squeeze, scale);
    // Qt applies the later call to the points first, so this shift is in unscaled font units.
    t.translate(-ink.boundingRect().center().x(), cap);
    return t.map(ink);
}

QPainterPath TenOutline(double capHeight) {
    const QFont font = ArtFont(Face::SansCondensedBold, kDesignSize);
    QPainterPath probe;
    probe.addText(0, 0, font, "H");
    const double cap = -probe.boundingRect().top();
    QPainterPath ell;
    ell.addText(0, 0, font, "l");
    const double stem = ell.boundingRect().width();
    QPainterPath nought;
    nought.addText(0, 0, font, "0");
    const QRectF box = nought.boundingRect();
    QPainterPath one;
    one.addRect(QRectF(0, -cap, stem, cap));
    // The flag leaning down to the left from the top of the stem.
    QPainterPath flag;
    flag.moveTo(0.0, -cap);
    flag.lineTo(stem * 0.2, -cap);
    flag.lineTo(-stem * 0.45, -cap + stem * 1.3);
    flag.lineTo(-stem * 0.45, -cap + stem * 0.6);
    flag.closeSubpath();
    one = one.united(flag);
    const double gap = cap * 0.06;
    // The flag reaches 0.45 of a stem left of zero, so the figure is moved right until its ink
    // starts at 0.
    QPainterPath ten = one.translated(-one.boundingRect().left(), 0);
    ten.addPath(nought.translated(ten.boundingRect().right() + gap - box.left(), 0));
    QTransform t;
    t.scale(capHeight / cap, capHeight / cap);
    t.translate(-ten.boundingRect().center().x(), cap);
    return t.map(ten.simplified());
}

QPainterPath SnapCentred(const QPainterPath& path, double cx, double top) {
    const QRectF box = path.boundingRect();
    // With cx 50 and ink 23 wide, 38.5 rounds to 39, half a pixel off centre.
    const double left = std::round(cx - box.width() / 2);
    // Snap the cap top (y = 0 of the outline), not the ink top, so rounded
    // letters keep their overshoot.
    return path.translated(left - box.left(), std::round(top));
}

} // namespace quillon::art
