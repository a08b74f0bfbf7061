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
        if (box.isEmpty()) {
            x += cap * 0.4;
            continue;
        }
        ink.addPath(glyph.translated(x - box.left(), 0));
        x += box.width() + tracking * cap;
    }
    const double scale = capHeight / cap;
    const double width = ink.boundingRect().width() * scale;
    const double squeeze = maxWidth > 0 && width > maxWidth ? maxWidth / width : 1.0;
    QTransform t;
    t.scale(scale * squeeze, scale);
    t.translate(-ink.boundingRect().center().x(), cap);
    return t.map(ink);
}

QPainterPath SnapCentred(const QPainterPath& path, double cx, double top) {
    const QRectF box = path.boundingRect();
    const double left = std::round(cx - box.width() / 2);
    // Snap the cap top (y = 0 of the outline), not the ink top, so rounded
    // letters keep their overshoot.
    return path.translated(left - box.left(), std::round(top));
}

} // namespace quillon::art
