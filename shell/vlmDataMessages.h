#pragma once
// What player data tells the player (a damaged file set aside, a result or
// the settings that could not be written): a warning box owned by the main
// window. A box opens from the event loop, never from inside a paint or a
// half-done game step, and each text is shown once per run however often it
// comes.

#include <QObject>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <set>
#include <string>

class vlmDataMessages {
public:
    // How a message is shown; the tests record instead.
    using Show = std::function<void(QWidget* owner, const std::string& message)>;

    vlmDataMessages();
    explicit vlmDataMessages(Show show);

    // The window the boxes belong to, once there is one.
    void SetOwner(QWidget* owner) { owner_ = owner; }
    // Shown once the event loop comes to it.
    void Tell(const std::string& message);
    // Shown at once: start-up, before the window and its event loop.
    void TellNow(const std::string& message);

private:
    Show show_;
    QPointer<QWidget> owner_;
    std::set<std::string> told_;
    QObject guard_; // pending boxes go with it
};
