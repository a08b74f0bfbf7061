#pragma once
// One copy of the program per user: the first copy listens on a local
// socket named for the program and the login; a second copy that reaches it
// asks it to come to the front and ends.

#include <QLocalServer>
#include <QObject>
#include <QString>
#include <functional>

class vlmSingleInstance : public QObject {
public:
    // "QLN440-<login>".
    static QString LockName();

    explicit vlmSingleInstance(QString name = LockName());
    // True when another copy answered (it has been asked to come forward);
    // false when this copy is the first and now holds the lock.
    bool AnotherIsRunning();
    // Called in the first copy whenever a later copy asks for it.
    void OnActivate(std::function<void()> activate) { activate_ = std::move(activate); }

private:
    QString name_;
    QLocalServer server_;
    std::function<void()> activate_;
};
