#pragma once
// The notification-area icon the main window hides behind when it is
// minimised with the "taskbaricon" option on: a press restores the window
// (maximised when it was), the right button opens the "Taskbar" menu. On a
// desktop without a notification area nothing is added and the window
// stays shown. The platform's icon is made the first time the window hides:
// making it asks the desktop's message bus whether a notification area is
// there, a wait no start-up should have.

#include <QIcon>
#include <QMenu>
#include <QSystemTrayIcon>
#include <cstdint>
#include <functional>
#include <memory>

class QWidget;

class vlmTrayIcon {
public:
    // Whether the desktop has a notification area (tests give their own).
    using Available = bool (*)();
    // `window` must outlive the icon; `command` receives the menu's items.
    vlmTrayIcon(QWidget& window, const QIcon& icon, std::function<void(std::int32_t)> command,
                Available available = &QSystemTrayIcon::isSystemTrayAvailable);

    // Hides the window behind the icon; false, with the window shown again,
    // when the icon cannot be added.
    bool HideWindow(bool maximised);
    // Removes the icon and shows the window as it was before.
    void RestoreWindow();
    bool WindowHidden() const { return hidden_; }
    // The icon's menu, as the right button shows it.
    QMenu& Menu() { return menu_; }

private:
    QWidget& window_;
    Available available_;
    QIcon picture_;
    std::unique_ptr<QSystemTrayIcon> icon_;
    QMenu menu_;
    bool hidden_ = false;
    bool maximised_ = false;
};
