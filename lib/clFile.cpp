#include "lib/clFile.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace cl {

std::optional<std::vector<unsigned char>> ReadFile(const std::string& path, std::size_t limit) {
    ReadStatus status;
    return ReadFile(path, limit, status);
}

int OpenToRead(const std::string& path, struct stat& info) {
    // Opened without waiting: a pipe nobody writes to would otherwise hold
    // the program at the open for good.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return -1;
    if (::fstat(fd, &info) != 0) {
        const int error = errno;
        ::close(fd);
        errno = error;
        return -1;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}

std::optional<std::vector<unsigned char>> ReadFile(const std::string& path, std::size_t limit,
                                                   ReadStatus& status) {
    struct stat info {};
    const int fd = OpenToRead(path, info);
    if (fd < 0) {
        status = errno == ENOENT || errno == ENOTDIR ? ReadStatus::missing : ReadStatus::unreadable;
        return std::nullopt;
    }
    if (S_ISDIR(info.st_mode)) {
        status = ReadStatus::folder;
        ::close(fd);
        return std::nullopt;
    }
    std::vector<unsigned char> bytes;
    unsigned char chunk[65536];
    status = ReadStatus::ok;
    for (;;) {
        const ssize_t got = ::read(fd, chunk, sizeof chunk);
        if (got == 0) break;
        if (got < 0) {
            if (errno == EINTR) continue;
            status = ReadStatus::unreadable;
            break;
        }
        if (static_cast<size_t>(got) > limit - bytes.size()) {
            status = ReadStatus::tooLarge;
            break;
        }
        bytes.insert(bytes.end(), chunk, chunk + got);
    }
    ::close(fd);
    if (status != ReadStatus::ok) return std::nullopt;
    return bytes;
}

namespace {

// Writes everything or fails.
bool WriteAll(int fd, std::string_view bytes, const WriteCall& write) {
    const char* p = bytes.data();
    size_t left = bytes.size();
    while (left > 0) {
        const long n = write ? write(fd, p, left) : static_cast<long>(::write(fd, p, left));
        if (n <= 0) {
            if (n == 0) errno = EIO; // no progress and no reason given
            return false;
        }
        p += n;
        left -= static_cast<size_t>(n);
    }
    return true;
}

} // namespace

std::optional<std::string> SetAside(const std::string& path) {
    // renameat2 with RENAME_NOREPLACE refuses an existing name atomically,
    // so two programs setting aside at once never overwrite each other.
    for (int n = 1; n <= 1000; ++n) {
        const std::string to = path + ".damaged" + (n == 1 ? "" : "." + std::to_string(n));
        if (::renameat2(AT_FDCWD, path.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0)
            return to;
        if (errno != EEXIST) return std::nullopt;
    }
    return std::nullopt;
}

bool WriteFileAtomic(const std::string& path, std::string_view bytes) {
    return WriteFileAtomic(path, bytes, {});
}

bool WriteFileAtomic(const std::string& path, std::string_view bytes, const WriteCall& write) {
    // Renaming over a device or a pipe would put a plain file in its place
    // (as root, /dev/null itself): only regular files are replaced.
    struct stat st;
    if (::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
        errno = EINVAL;
        return false;
    }
    std::string temp = path + ".XXXXXX";
    int fd = ::mkstemp(temp.data());
    if (fd < 0) return false;
    bool ok = WriteAll(fd, bytes, write);
    // mkstemp makes the file private; give it the usual permissions.
    ok = ok && ::fchmod(fd, 0644) == 0 && ::fsync(fd) == 0;
    ok = (::close(fd) == 0) && ok;
    ok = ok && std::rename(temp.c_str(), path.c_str()) == 0;
    if (!ok) std::remove(temp.c_str());
    return ok;
}

bool AppendFileLocked(const std::string& path, std::string_view prefix, std::string_view bytes,
                      const WriteCall& write) {
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_APPEND | O_CLOEXEC | O_NONBLOCK, 0644);
    if (fd < 0) return false;
    struct stat st {};
    bool ok = ::fstat(fd, &st) == 0;
    // Only a regular file keeps what is appended: a device would swallow it
    // and report success.
    if (ok && !S_ISREG(st.st_mode)) {
        ::close(fd);
        errno = EINVAL;
        return false;
    }
    // The length counts once the lock is held: another writer may append
    // until then.
    ok = ok && ::flock(fd, LOCK_EX) == 0 && ::fstat(fd, &st) == 0;
    // A last line cut off without its line end (a crash, a full disk, an
    // editor) would swallow the first line written after it.
    char last = '\n';
    if (ok && st.st_size > 0) ok = ::pread(fd, &last, 1, st.st_size - 1) == 1;
    int error = ok ? 0 : errno;
    if (ok) {
        const std::string_view lineEnd = last == '\n' ? "" : last == '\r' ? "\n" : "\r\n";
        bool written = WriteAll(fd, st.st_size > 0 ? lineEnd : prefix, write) &&
                       WriteAll(fd, bytes, write) && ::fsync(fd) == 0;
        if (!written) {
            error = errno;
            // Cut back what did get through, so a reader never meets half a
            // line.
            if (::ftruncate(fd, st.st_size) != 0) error = error ? error : errno;
        }
        ok = written;
    }
    if (::close(fd) != 0 && ok) { // closing releases the lock
        ok = false;
        error = errno;
    }
    if (!ok) errno = error;
    return ok;
}

} // namespace cl
