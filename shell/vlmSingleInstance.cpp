#include "shell/vlmSingleInstance.h"

#include <QDir>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

constexpr char kActivate[] = "activate\n";
// How long a later copy keeps trying to reach a first copy that holds the
// lock but may not listen yet.
constexpr int kConnectTries = 50;
constexpr useconds_t kConnectPauseUs = 10000;

bool FillAddress(const std::string& path, sockaddr_un& address) {
    std::memset(&address, 0, sizeof address);
    address.sun_family = AF_UNIX;
    if (path.size() >= sizeof address.sun_path) return false;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    return true;
}

// Sends the activation request to the copy listening at `path`.
bool Knock(const std::string& path) {
    sockaddr_un address;
    if (!FillAddress(path, address)) return false;
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return false;
    bool sent = false;
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0)
        sent = ::send(fd, kActivate, sizeof kActivate - 1, MSG_NOSIGNAL) > 0;
    ::close(fd);
    return sent;
}

} // namespace

QString vlmSingleInstance::LockName() {
    QString login = qEnvironmentVariable("USER");
    if (login.isEmpty()) {
        if (const passwd* entry = getpwuid(getuid()))
            login = QString::fromLocal8Bit(entry->pw_name);
    }
    return "QLN440-" + login;
}

QString vlmSingleInstance::Folder() {
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    return runtime.isEmpty() ? QDir::tempPath() : runtime;
}

vlmSingleInstance::vlmSingleInstance(QString name, QString folder)
    : name_(std::move(name)), folder_(std::move(folder)) {
    // A login name could hold a slash; it must not lead out of the folder.
    name_.replace('/', '_');
}

vlmSingleInstance::~vlmSingleInstance() {
    notifier_.reset();
    if (listener_ >= 0) {
        ::close(listener_);
        ::unlink(SocketPath().c_str());
    }
    if (lock_ >= 0) ::close(lock_);
}

std::string vlmSingleInstance::SocketPath() const {
    return (folder_ + "/" + name_).toStdString();
}

bool vlmSingleInstance::AnotherIsRunning() {
    const std::string lockPath = SocketPath() + ".lock";
    lock_ = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (lock_ < 0) return false; // no lock to be had: run as the only copy
    if (::flock(lock_, LOCK_EX | LOCK_NB) != 0) {
        ::close(lock_);
        lock_ = -1;
        // The first copy may be starting and not listen yet.
        for (int i = 0; i < kConnectTries; ++i) {
            if (Knock(SocketPath())) break;
            ::usleep(kConnectPauseUs);
        }
        return true;
    }
    // We hold the lock: a socket file left by a copy that crashed is stale.
    const std::string path = SocketPath();
    ::unlink(path.c_str());
    sockaddr_un address;
    if (!FillAddress(path, address)) return false;
    listener_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (listener_ < 0) return false;
    // Only this user may knock.
    const mode_t previous = ::umask(0077);
    const bool bound =
        ::bind(listener_, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    ::umask(previous);
    if (!bound || ::listen(listener_, 4) != 0) {
        ::close(listener_);
        listener_ = -1;
        return false;
    }
    notifier_ = std::make_unique<QSocketNotifier>(listener_, QSocketNotifier::Read);
    QObject::connect(notifier_.get(), &QSocketNotifier::activated, this, [this] { Accept(); });
    return false;
}

void vlmSingleInstance::Accept() {
    for (;;) {
        const int peer = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
        if (peer < 0) {
            if (errno == EINTR) continue;
            return;
        }
        ::close(peer);
        if (activate_) activate_();
    }
}
