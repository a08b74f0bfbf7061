/*
 * Gives the player data tests a folder of their own, whole-file reads and writes for setting up
 * and checking contents, and a write function that runs out of space at a chosen byte.
 */
#pragma once
// A temporary folder for one test, removed afterwards, and small file helpers.

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>

namespace playerdatatest {

class TempFolder {
public:
    TempFolder() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "quillon-test-XXXXXX").string();
        // mkdtemp fills in the X's in place, so the name is final only after this call.
        if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp");
        path_ = pattern;
    }
    ~TempFolder() {
        std::error_code ec;
        // The error_code overload keeps a failed removal from throwing out of the destructor.
        std::filesystem::remove_all(path_, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    std::string operator/(const std::string& name) const { return (path_ / name).string(); }
    std::string Path() const { return path_.string(); }

private:
    std::filesystem::path path_;
};

inline std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    // A file that cannot be opened yields empty text; Exists tells it from an empty file.
    s << in.rdbuf();
    return s.str();
}

inline void WriteText(const std::string& path, const std::string& text) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

inline bool Exists(const std::string& path) {
    return std::filesystem::exists(path);
}

// A write(2) that gives up after `budget` bytes, as on a full disk.
struct FailingWriter {
    long budget;
    long operator()(int fd, const void* data, std::size_t size) {
        if (budget <= 0) {
            errno = ENOSPC;
            return -1;
        }
        // With a budget of 10 and 25 bytes to write, 10 go out as a short write and the next call
        // fails.
        const long n =
            static_cast<long>(std::min<std::size_t>(size, static_cast<std::size_t>(budget)));
        const long done = ::write(fd, data, static_cast<std::size_t>(n));
        budget -= n;
        return done;
    }
};

} // namespace playerdatatest
