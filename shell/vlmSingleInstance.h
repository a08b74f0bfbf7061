#pragma once
// One copy of the program per user: the first copy holds a lock file and
// listens on a local socket, both named for the program and the login, in
// the user's own runtime folder; a second copy finds the lock taken, asks
// the first to come to the front through the socket and ends. The lock is
// taken atomically and goes with the process, so two copies started at once
// cannot both win and a crashed copy leaves nothing stale behind. Plain
// POSIX sockets: the network library's size is not worth one socket.

#include <QObject>
#include <QSocketNotifier>
#include <QString>
#include <functional>
#include <memory>

class vlmSingleInstance : public QObject {
public:
    // "QLN440-<login>".
    static QString LockName();
    // The folder the lock and the socket live in: $XDG_RUNTIME_DIR when
    // set, else the temporary folder.
    static QString Folder();

    explicit vlmSingleInstance(QString name = LockName(), QString folder = Folder());
    ~vlmSingleInstance() override;
    vlmSingleInstance(const vlmSingleInstance&) = delete;
    vlmSingleInstance& operator=(const vlmSingleInstance&) = delete;

    // True when another copy holds the lock (it has been asked to come
    // forward); false when this copy is the first and now holds it.
    bool AnotherIsRunning();
    // Called in the first copy whenever a later copy asks for it.
    void OnActivate(std::function<void()> activate) { activate_ = std::move(activate); }

private:
    void Accept();
    std::string SocketPath() const;

    QString name_;
    QString folder_;
    int lock_ = -1;
    int listener_ = -1;
    std::unique_ptr<QSocketNotifier> notifier_;
    std::function<void()> activate_;
};
