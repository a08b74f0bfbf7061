#pragma once
// The program's widget style: the platform's own, but for the arrows of the
// tool bar's extension button, which are drawn here. Qt reads those from a
// picture of its resources with a reader that first loads every image
// plugin installed to ask each whether it knows the file; the main window
// makes its tool bar during start-up, so that cost would be paid by every
// start.

#include <QProxyStyle>

class vlmShellStyle final : public QProxyStyle {
public:
    vlmShellStyle();

    QIcon standardIcon(StandardPixmap icon, const QStyleOption* option = nullptr,
                       const QWidget* widget = nullptr) const override;

    // The double arrow pointing right (horizontal tool bars) or down.
    static QIcon ExtensionArrows(bool horizontal);
};
