#pragma once
// One copy of the program per user: the first copy holds a lock file and
// listens on a local socket, both named for the program and the login, in
// a folder only the user can write to; a second copy finds the lock taken,
// hands the first its request (a game, a file to open) through the socket,
// which brings the first forward, and ends. The lock is taken atomically
// and goes with the process, so two copies started at once cannot both win
// and a crashed copy leaves nothing stale behind. Plain POSIX sockets: the
// network library's size is not worth one socket.

#include <QObject>
#include <QSocketNotifier>
#include <QString>
#include <functional>
#include <memory>
#include <string>

class vlmSingleInstance : public QObject {
public:
    // What a later copy asks of the first: its command line's game and
    // file (the file as an absolute path; either may be empty).
    struct Request {
        std::string game;
        std::string file;
    };
    enum class Start {
        first,      // this copy holds the lock (or none could be had): it runs
        handedOver, // another copy runs and has taken the request
        noAnswer,   // another copy holds the lock but did not take the request
    };

    // "QLN440-<login>".
    static QString LockName();
    // The folder the lock and the socket live in, never one another user
    // can write to: $XDG_RUNTIME_DIR when it is the user's own, else the
    // program's data folder under the user's home ($XDG_DATA_HOME or
    // ~/.local/share, then Velmora/Quillon; made with mode 0700 when
    // missing). Empty when neither is the user's own: the program then runs
    // without a lock rather than let another user's file keep it out.
    static QString Folder();
    // True for a folder owned by this user that nobody else may write to.
    static bool IsPrivate(const std::string& folder);

    explicit vlmSingleInstance(QString name = LockName(), QString folder = Folder());
    ~vlmSingleInstance() override;
    vlmSingleInstance(const vlmSingleInstance&) = delete;
    vlmSingleInstance& operator=(const vlmSingleInstance&) = delete;

    // Takes the lock, or hands `request` to the copy that holds it.
    Start Claim(const Request& request = {});
    // Called in the first copy with each later copy's request.
    void OnRequest(std::function<void(const Request&)> handle) { handle_ = std::move(handle); }

private:
    void Accept();
    std::string SocketPath() const;

    QString name_;
    QString folder_;
    int lock_ = -1;
    int listener_ = -1;
    std::unique_ptr<QSocketNotifier> notifier_;
    std::function<void(const Request&)> handle_;
};
