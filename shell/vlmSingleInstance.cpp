#include "shell/vlmSingleInstance.h"

#include <QDir>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// A request is the game and the file, each ended by a zero byte; the first
// copy answers kTaken once it has it.
constexpr char kTaken[] = "taken";
// A game name and a path fit well within this; more is not a request.
constexpr std::size_t kMaxRequest = 8192;
// How long a later copy keeps trying to reach a first copy that holds the
// lock but may not listen yet; how long it waits for the first to take the
// request (the first answers from its event loop, which a long task may
// hold); how long the first waits for the request's bytes (on its event
// loop's thread, so not long: they are sent at once).
constexpr int kConnectTries = 50;
constexpr useconds_t kConnectPauseUs = 10000;
constexpr int kAnswerMs = 5000;
constexpr int kTalkMs = 1000;

// A socket address for `path`. A path too long for the address is reached
// through the folder's descriptor, whose /proc name is short.
class SocketAddress {
public:
    explicit SocketAddress(const std::string& path) {
        std::memset(&address_, 0, sizeof address_);
        address_.sun_family = AF_UNIX;
        std::string use = path;
        if (use.size() >= sizeof address_.sun_path) {
            const std::size_t slash = path.rfind('/');
            if (slash == std::string::npos) return;
            folder_ = ::open(path.substr(0, slash).c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
            if (folder_ < 0) return;
            use = "/proc/self/fd/" + std::to_string(folder_) + path.substr(slash);
            if (use.size() >= sizeof address_.sun_path) return;
        }
        std::memcpy(address_.sun_path, use.c_str(), use.size() + 1);
        ok_ = true;
    }
    ~SocketAddress() {
        if (folder_ >= 0) ::close(folder_);
    }
    SocketAddress(const SocketAddress&) = delete;
    SocketAddress& operator=(const SocketAddress&) = delete;

    bool Ok() const { return ok_; }
    const sockaddr* Get() const { return reinterpret_cast<const sockaddr*>(&address_); }
    socklen_t Size() const { return sizeof address_; }

private:
    sockaddr_un address_;
    int folder_ = -1;
    bool ok_ = false;
};

// Milliseconds left until `deadline`, at least 0.
int Left(std::chrono::steady_clock::time_point deadline) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    return left.count() > 0 ? static_cast<int>(left.count()) : 0;
}

bool SendAll(int fd, const std::string& bytes) {
    std::size_t sent = 0;
    while (sent < bytes.size()) {
        const ssize_t n = ::send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        sent += static_cast<std::size_t>(n);
    }
    return true;
}

// Reads until the peer ends its side, `most` bytes are passed or the time
// is up; false unless the peer ended in time.
bool ReadAll(int fd, std::string& bytes, std::size_t most, int ms) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    char chunk[1024];
    for (;;) {
        pollfd wait{fd, POLLIN, 0};
        const int ready = ::poll(&wait, 1, Left(deadline));
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0) return false;
        const ssize_t n = ::recv(fd, chunk, sizeof chunk, MSG_DONTWAIT);
        if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
        if (n < 0) return false;
        if (n == 0) return true;
        bytes.append(chunk, static_cast<std::size_t>(n));
        if (bytes.size() > most) return false;
    }
}

enum class Handed { notListening, taken, noAnswer };

// Hands the request to the copy listening at `path`. Once connected it is
// sent only this once: a busy first copy must not open the game twice.
Handed Hand(const std::string& path, const std::string& request) {
    const SocketAddress address(path);
    if (!address.Ok()) return Handed::noAnswer;
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return Handed::noAnswer;
    if (::connect(fd, address.Get(), address.Size()) != 0) {
        ::close(fd);
        return Handed::notListening;
    }
    std::string answer;
    const bool taken = SendAll(fd, request) && ::shutdown(fd, SHUT_WR) == 0 &&
                       ReadAll(fd, answer, sizeof kTaken, kAnswerMs) && answer == kTaken;
    ::close(fd);
    return taken ? Handed::taken : Handed::noAnswer;
}

std::string Absolute(const char* variable) {
    const char* value = std::getenv(variable);
    // Relative XDG values are to be ignored.
    return value && value[0] == '/' ? std::string(value) : std::string();
}

// Makes each missing level of `folder` with mode 0700.
void MakeFolders(const std::string& folder) {
    for (std::size_t at = folder.find('/', 1);; at = folder.find('/', at + 1)) {
        const std::string level = folder.substr(0, at);
        if (::mkdir(level.c_str(), 0700) != 0 && errno != EEXIST) return;
        if (at == std::string::npos) return;
    }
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

bool vlmSingleInstance::IsPrivate(const std::string& folder) {
    // lstat: a link could lead anywhere, including to another user's folder.
    struct stat info {};
    return !folder.empty() && ::lstat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode) &&
           info.st_uid == ::getuid() && (info.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

QString vlmSingleInstance::Folder() {
    // A shared folder such as /tmp is never used: another user could take
    // the lock there first and keep every copy of this user's out.
    const std::string runtime = Absolute("XDG_RUNTIME_DIR");
    if (IsPrivate(runtime)) return QString::fromStdString(runtime);
    std::string data = Absolute("XDG_DATA_HOME");
    if (data.empty()) {
        std::string home = Absolute("HOME");
        if (home.empty())
            if (const passwd* entry = getpwuid(getuid()); entry && entry->pw_dir)
                home = entry->pw_dir;
        if (home.empty() || home == "/") return {};
        data = home + "/.local/share";
    }
    const std::string folder = data + "/Velmora/Quillon";
    MakeFolders(folder);
    return IsPrivate(folder) ? QString::fromStdString(folder) : QString();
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

vlmSingleInstance::Start vlmSingleInstance::Claim(const Request& request) {
    if (folder_.isEmpty()) return Start::first; // no private folder: run alone
    const std::string lockPath = SocketPath() + ".lock";
    lock_ = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (lock_ < 0) return Start::first; // no lock to be had: run as the only copy
    if (::flock(lock_, LOCK_EX | LOCK_NB) != 0) {
        const bool held = errno == EWOULDBLOCK;
        ::close(lock_);
        lock_ = -1;
        // A file system without locks: run as the only copy.
        if (!held) return Start::first;
        std::string bytes = request.game;
        bytes += '\0';
        bytes += request.file;
        bytes += '\0';
        // The first copy may be starting and not listen yet.
        for (int i = 0; i < kConnectTries; ++i) {
            const Handed handed = Hand(SocketPath(), bytes);
            if (handed != Handed::notListening)
                return handed == Handed::taken ? Start::handedOver : Start::noAnswer;
            ::usleep(kConnectPauseUs);
        }
        return Start::noAnswer;
    }
    // We hold the lock: a socket file left by a copy that crashed is stale.
    const std::string path = SocketPath();
    ::unlink(path.c_str());
    const SocketAddress address(path);
    if (!address.Ok()) return Start::first;
    listener_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (listener_ < 0) return Start::first;
    // Only this user may knock.
    const mode_t previous = ::umask(0077);
    const bool bound = ::bind(listener_, address.Get(), address.Size()) == 0;
    ::umask(previous);
    if (!bound || ::listen(listener_, 4) != 0) {
        ::close(listener_);
        listener_ = -1;
        return Start::first;
    }
    notifier_ = std::make_unique<QSocketNotifier>(listener_, QSocketNotifier::Read);
    QObject::connect(notifier_.get(), &QSocketNotifier::activated, this, [this] { Accept(); });
    return Start::first;
}

void vlmSingleInstance::Accept() {
    for (;;) {
        const int peer = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
        if (peer < 0) {
            if (errno == EINTR) continue;
            return;
        }
        // The folder is the user's own; the peer's identity is checked all
        // the same.
        ucred who{};
        socklen_t size = sizeof who;
        std::string bytes;
        const bool ours =
            ::getsockopt(peer, SOL_SOCKET, SO_PEERCRED, &who, &size) == 0 && who.uid == ::getuid();
        const bool read = ours && ReadAll(peer, bytes, kMaxRequest, kTalkMs);
        const std::size_t gameEnd = bytes.find('\0');
        const std::size_t fileEnd =
            gameEnd == std::string::npos ? std::string::npos : bytes.find('\0', gameEnd + 1);
        const bool whole = read && !bytes.empty() && fileEnd == bytes.size() - 1;
        if (whole) SendAll(peer, kTaken);
        ::close(peer);
        if (whole && handle_)
            handle_({bytes.substr(0, gameEnd), bytes.substr(gameEnd + 1, fileEnd - gameEnd - 1)});
    }
}
