#include "tools/cards/TextOutline.h"
#include "tools/iface/Interface.h"
#include "tools/iface/Textures.h"

#include <QPainter>
#include <QPainterPath>
#include <cmath>

namespace quillon::art {

namespace {

// One key cap: a light rounded key with a darker rim and the label in black.
// Only the cap is opaque; around it the strip stays transparent so the card
// shows through when the label is blended onto it.
void KeyCap(QPainter& p, QRectF cell, const QString& label) {
    const QRectF key = cell.adjusted(1.5, 1.5, -1.5, -1.5);
    QLinearGradient face(key.topLeft(), key.bottomLeft());
    face.setColorAt(0, QColor(255, 255, 255));
    face.setColorAt(1, QColor(222, 226, 232));
    p.setPen(QPen(QColor(70, 74, 82), 1));
    p.setBrush(face);
    p.drawRoundedRect(key, 4, 4);
    // A shade along the bottom gives the key its depth.
    p.setPen(QPen(QColor(150, 156, 166), 1));
    p.drawLine(QPointF(key.left() + 3, key.bottom() - 1),
               QPointF(key.right() - 3, key.bottom() - 1));
    const double cap = label.size() > 1 ? 9 : 12;
    const QPainterPath text = TextOutline(Face::SansBold, label, cap, key.width() - 6, 0.1);
    p.fillPath(SnapCentred(text, key.center().x(), key.center().y() - cap / 2 - 0.5),
               QColor(20, 22, 28));
}

} // namespace

QImage KeyLabelStrip() {
    QImage strip(iface::kKeysWidth, iface::kKeyCell, QImage::Format_ARGB32_Premultiplied);
    strip.fill(Qt::transparent);
    QPainter p(&strip);
    p.setRenderHint(QPainter::Antialiasing);
    for (int i = 0; i < 36; ++i) {
        const QString label = i < 10 ? QString(QChar('0' + i)) : QString(QChar('A' + i - 10));
        KeyCap(p, QRectF(i * iface::kKeyCell, 0, iface::kKeyCell, iface::kKeyCell), label);
    }
    KeyCap(p, QRectF(36 * iface::kKeyCell, 0, 2 * iface::kKeyCell, iface::kKeyCell), "Tab");
    return strip;
}

QImage ListTile() {
    // A small piece of the table felt, a shade darker than the default table.
    return Felt(QColor(22, 92, 52), iface::kTile, 64);
}

QImage InterfaceSheet() {
    QImage sheet(iface::kWidth, iface::kHeight, QImage::Format_ARGB32_Premultiplied);
    sheet.fill(Qt::transparent);
    QPainter p(&sheet);
    p.drawImage(0, 0, ToolbarStrip());
    p.drawImage(iface::kTileX, iface::kTileY, ListTile());
    p.drawImage(iface::kFamilyX, iface::kFamilyY, FamilyIcons());
    p.drawImage(0, iface::kKeysY, KeyLabelStrip());
    return sheet;
}

} // namespace quillon::art
