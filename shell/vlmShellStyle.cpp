/*
 * Paints the tool bar's two extension icons in code and leaves all other standard icons to the
 * base style. Each request paints them afresh, in the button text colour the application palette
 * has at that moment.
 */
#include "shell/vlmShellStyle.h"

#include <QApplication>
#include <QPainter>
#include <QPainterPath>
#include <QPalette>
#include <QPixmap>

vlmShellStyle::vlmShellStyle() = default;

QIcon vlmShellStyle::standardIcon(StandardPixmap icon, const QStyleOption* option,
                                  const QWidget* widget) const {
    switch (icon) {
    case SP_ToolBarHorizontalExtensionButton:
        return ExtensionArrows(true);
    case SP_ToolBarVerticalExtensionButton:
        return ExtensionArrows(false);
    default:
        return QProxyStyle::standardIcon(icon, option, widget);
    }
}

QIcon vlmShellStyle::ExtensionArrows(bool horizontal) {
    QIcon icon;
    // Drawn at the device pixel ratios a screen is likely to have.
    for (const int side : {16, 32}) {
        QPixmap pixmap(side, side);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        // Shapes are laid out on a 16-unit grid: at side 32, u is 2, the pen 3 pixels wide and the
        // first chevron's tip at (16, 16).
        const qreal u = side / 16.0;
        QPen pen(QApplication::palette().color(QPalette::ButtonText), 1.5 * u);
        pen.setCapStyle(Qt::RoundCap);
        pen.setJoinStyle(Qt::RoundJoin);
        painter.setPen(pen);
        // Two chevrons ">>" (or "v v" turned), 4 units apart.
        for (const qreal at : {4.0, 8.0}) {
            QPainterPath chevron;
            chevron.moveTo(at * u, 4 * u);
            chevron.lineTo((at + 4) * u, 8 * u);
            chevron.lineTo(at * u, 12 * u);
            // Swaps x and y, so the second tip moves from (12, 8) to (8, 12) and the arrows point
            // down.
            if (!horizontal) chevron = QTransform(0, 1, 1, 0, 0, 0).map(chevron);
            painter.drawPath(chevron);
        }
        // Painting ends before the icon takes its copy, as a pixmap should not be shared while a
        // painter is active on it.
        painter.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}
