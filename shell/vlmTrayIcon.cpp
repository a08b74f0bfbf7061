/*
 * Hides the main window behind a notification-area icon and brings it back. HideWindow makes the
 * icon on first use and remembers whether the window was maximised; a press on the icon calls
 * RestoreWindow, which uses that. Menu items pass their command number to the callback.
 */
#include "shell/vlmTrayIcon.h"

#include "control/vlmMenus.h"

#include <QWidget>

vlmTrayIcon::vlmTrayIcon(QWidget& window, const QIcon& icon,
                         std::function<void(std::int32_t)> command, Available available)
    : window_(window), available_(available), picture_(icon) {
    for (const vlmMenuItem& item : vlmTrayMenu()) {
        if (item.IsSeparator()) {
            menu_.addSeparator();
            continue;
        }
        QAction* action = menu_.addAction(QString::fromStdString(item.text));
        action->setData(item.command);
        QObject::connect(action, &QAction::triggered, &menu_,
                         [command, id = item.command] { command(id); });
    }
}

bool vlmTrayIcon::HideWindow(bool maximised) {
    if (!available_()) {
        window_.showNormal();
        return false;
    }
    maximised_ = maximised;
    if (!icon_) {
        icon_ = std::make_unique<QSystemTrayIcon>(picture_);
        icon_->setToolTip("Quillon");
        icon_->setContextMenu(&menu_);
        QObject::connect(icon_.get(), &QSystemTrayIcon::activated, &menu_,
                         [this](QSystemTrayIcon::ActivationReason reason) {
                             // Other reasons, such as the press that opens the menu, must not
                             // restore the window.
                             if (reason == QSystemTrayIcon::Trigger) RestoreWindow();
                         });
    }
    // The icon is shown before the window goes, so there is something to bring it back with.
    icon_->show();
    window_.hide();
    hidden_ = true;
    return true;
}

void vlmTrayIcon::RestoreWindow() {
    // hidden_ is set only after the icon has been made, so this check also guards the pointer
    // below.
    if (!hidden_) return;
    icon_->hide();
    hidden_ = false;
    if (maximised_)
        window_.showMaximized();
    else
        window_.showNormal();
    window_.raise();
    window_.activateWindow();
}
