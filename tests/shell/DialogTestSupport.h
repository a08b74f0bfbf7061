#pragma once
// The QApplication the shell tests share, and screenshots kept as test
// artifacts in build/artifacts/dialogs/.

#include <QApplication>
#include <QDir>
#include <QWidget>
#include <string>

namespace shelltest {

inline QApplication& App() {
    static int argc = 1;
    static char name[] = "shell_tests";
    static char* argv[] = {name, nullptr};
    // Never destroyed: Qt's own teardown at exit must not run after it.
    static QApplication* app = new QApplication(argc, argv);
    return *app;
}

// Saves what `widget` shows as build/artifacts/dialogs/NAME.png.
inline bool Screenshot(QWidget& widget, const char* name) {
    // The run on a real X server keeps its pictures apart from the
    // off-screen run's.
    const QString platform = QGuiApplication::platformName();
    const QString folder =
        QString(QUILLON_ARTIFACTS) + (platform == "xcb" ? "/dialogs-xvfb" : "/dialogs");
    QDir().mkpath(folder);
    return widget.grab().save(folder + "/" + name + ".png");
}

} // namespace shelltest
