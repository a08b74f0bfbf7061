/*
 * Exercises the file helpers on real files, pipes and folders, checking both the returned result
 * and what is left on disk. FreshDir gives each test an empty scratch folder, which the test
 * removes at its end; counting the folder's entries then reveals leftover temporaries. Reasons for
 * failure are read from errno for writes and from ReadStatus for reads. The folder name depends
 * only on the process id, so tests in one process share it and must run one after another.
 */
#include "lib/clFile.h"

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

fs::path FreshDir() {
    fs::path dir = fs::temp_directory_path() / ("quillon-file-" + std::to_string(::getpid()));
    // A failed ASSERT leaves a test before its own cleanup, so whatever an earlier test left
    // behind is cleared here.
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

TEST(clFile, AtomicWriteReplacesWholeFileAndLeavesNoTemporary) {
    fs::path dir = FreshDir();
    std::string path = (dir / "a.txt").string();
    ASSERT_TRUE(cl::WriteFileAtomic(path, "first version, rather long"));
    // Shorter than the first text on purpose: overwriting in place without cutting the file would
    // leave "secondversion, rather long".
    ASSERT_TRUE(cl::WriteFileAtomic(path, "second"));
    auto bytes = cl::ReadFile(path);
    ASSERT_TRUE(bytes);
    EXPECT_EQ(std::string(bytes->begin(), bytes->end()), "second");
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
    fs::remove_all(dir);
}

TEST(clFile, FailedWriteKeepsOldFile) {
    fs::path dir = FreshDir();
    // The parent folder does not exist and the write must not create it, so the read after it
    // fails too.
    EXPECT_FALSE(cl::WriteFileAtomic((dir / "missing" / "a.txt").string(), "x"));
    EXPECT_FALSE(cl::ReadFile((dir / "missing" / "a.txt").string()));
    fs::remove_all(dir);
}

TEST(clFile, AtomicWriteLeavesWhatIsNotARegularFileInPlace) {
    // A pipe stands for the devices (/dev/null) a user may name as output.
    fs::path dir = FreshDir();
    std::string pipe = (dir / "pipe").string();
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    // Renaming a finished temporary over the pipe would turn it into a regular file, so the call
    // has to refuse the target instead. It must also return at once, although nobody has the pipe
    // open for reading.
    EXPECT_FALSE(cl::WriteFileAtomic(pipe, "x"));
    EXPECT_EQ(errno, EINVAL);
    EXPECT_TRUE(fs::is_fifo(pipe));
    EXPECT_FALSE(cl::WriteFileAtomic(dir.string(), "x"));
    EXPECT_TRUE(fs::is_directory(dir));
    // The one entry is the pipe, so the refused writes left no temporary beside it.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
    fs::remove_all(dir);
}

TEST(clFile, SetAsideNeverReplacesAnEarlierDamagedFile) {
    fs::path dir = FreshDir();
    const std::string path = (dir / "a.log").string();
    for (const char* content : {"one", "two", "three"}) {
        ASSERT_TRUE(cl::WriteFileAtomic(path, content));
        // Moving the file away frees the name for the next round. The first goes to .damaged, the
        // second finds that taken and goes to .damaged.2, the third to .damaged.3.
        EXPECT_TRUE(cl::SetAside(path));
    }
    EXPECT_FALSE(fs::exists(path));
    auto text = [&](const char* name) {
        auto bytes = cl::ReadFile((dir / name).string());
        return bytes ? std::string(bytes->begin(), bytes->end()) : std::string("(missing)");
    };
    EXPECT_EQ(text("a.log.damaged"), "one");
    EXPECT_EQ(text("a.log.damaged.2"), "two");
    EXPECT_EQ(text("a.log.damaged.3"), "three");
    EXPECT_FALSE(cl::SetAside(path)); // nothing left to move
    fs::remove_all(dir);
}

TEST(clFile, ReadFileRefusesMoreThanItsLimit) {
    fs::path dir = FreshDir();
    const std::string path = (dir / "a").string();
    ASSERT_TRUE(cl::WriteFileAtomic(path, std::string(200000, 'x')));
    EXPECT_TRUE(cl::ReadFile(path, 200000));
    // The limit is inclusive, and a file one byte over it is refused whole rather than returned
    // cut short.
    EXPECT_FALSE(cl::ReadFile(path, 199999));
    // A device without an end is cut off at the limit, not read forever.
    EXPECT_FALSE(cl::ReadFile("/dev/zero", 1 << 20));
    fs::remove_all(dir);
}

TEST(clFile, ReadFileSaysWhyAndNeverWaitsForAWriter) {
    fs::path dir = FreshDir();
    const std::string pipe = (dir / "pipe").string();
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    cl::ReadStatus status = cl::ReadStatus::ok;
    // Nobody writes to the pipe: it reads as empty instead of holding the
    // reader at the open.
    auto bytes = cl::ReadFile(pipe, 100, status);
    ASSERT_TRUE(bytes);
    EXPECT_TRUE(bytes->empty());
    EXPECT_EQ(status, cl::ReadStatus::ok);
    // From here each expected status differs from the one before, so a call that failed to set it
    // would be caught by the stale value.
    EXPECT_FALSE(cl::ReadFile(dir.string(), 100, status));
    EXPECT_EQ(status, cl::ReadStatus::folder);
    EXPECT_FALSE(cl::ReadFile((dir / "none").string(), 100, status));
    EXPECT_EQ(status, cl::ReadStatus::missing);
    EXPECT_FALSE(cl::ReadFile("/dev/zero", 100, status));
    EXPECT_EQ(status, cl::ReadStatus::tooLarge);
    fs::remove_all(dir);
}

} // namespace

// The header goes only into an empty file. Otherwise an unfinished last line is ended first, with
// just the part of the line break that is lacking: "cut off" gets both characters, "cut off\r"
// only the "\n", and "old\n" counts as ended.
TEST(clFile, AppendStartsALineOfItsOwn) {
    fs::path dir = FreshDir();
    const std::string path = (dir / "a.log").string();
    auto text = [&] {
        auto bytes = cl::ReadFile(path);
        return bytes ? std::string(bytes->begin(), bytes->end()) : std::string("(missing)");
    };
    struct Case {
        const char* before;
        const char* after;
    };
    const Case cases[] = {
        {"", "H\r\nline\r\n"},
        {"old\r\n", "old\r\nline\r\n"},
        {"old\n", "old\nline\r\n"},
        {"cut off", "cut off\r\nline\r\n"},
        {"cut off\r", "cut off\r\nline\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.before);
        ASSERT_TRUE(cl::WriteFileAtomic(path, c.before));
        ASSERT_TRUE(cl::AppendFileLocked(path, "H\r\n", "line\r\n"));
        EXPECT_EQ(text(), c.after);
    }
    // A failure anywhere, the line break included, leaves the file as it was
    // and says why.
    for (long budget : {0L, 1L, 3L}) {
        SCOPED_TRACE(budget);
        ASSERT_TRUE(cl::WriteFileAtomic(path, "cut off"));
        long left = budget;
        // Stands in for a disk that fills up: it passes real bytes on until the budget is spent,
        // then fails. Eight bytes are due, the line break and "line\r\n", so budget 0 fails at
        // once, 1 splits the line break, and 3 stops after the "l".
        const cl::WriteCall full = [&left](int fd, const void* data, std::size_t size) -> long {
            if (left <= 0) {
                errno = ENOSPC;
                return -1;
            }
            // A short count is no error, so the caller has to come back with the rest and meets
            // ENOSPC then. The conversion to an unsigned type is sound because left is above zero
            // here.
            const long n = ::write(fd, data, std::min<std::size_t>(size, left));
            left -= n;
            return n;
        };
        // Clears the ENOSPC of the previous round, which would otherwise satisfy the check below.
        errno = 0;
        EXPECT_FALSE(cl::AppendFileLocked(path, "H\r\n", "line\r\n", full));
        // Taking back the partial bytes must not overwrite the errno of the write that failed.
        EXPECT_EQ(errno, ENOSPC);
        EXPECT_EQ(text(), "cut off");
    }
    fs::remove_all(dir);
}
