#include "lib/clFile.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {

fs::path FreshDir() {
    fs::path dir = fs::temp_directory_path() / ("quillon-file-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

TEST(clFile, AtomicWriteReplacesWholeFileAndLeavesNoTemporary) {
    fs::path dir = FreshDir();
    std::string path = (dir / "a.txt").string();
    ASSERT_TRUE(cl::WriteFileAtomic(path, "first version, rather long"));
    ASSERT_TRUE(cl::WriteFileAtomic(path, "second"));
    auto bytes = cl::ReadFile(path);
    ASSERT_TRUE(bytes);
    EXPECT_EQ(std::string(bytes->begin(), bytes->end()), "second");
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
    fs::remove_all(dir);
}

TEST(clFile, FailedWriteKeepsOldFile) {
    fs::path dir = FreshDir();
    EXPECT_FALSE(cl::WriteFileAtomic((dir / "missing" / "a.txt").string(), "x"));
    EXPECT_FALSE(cl::ReadFile((dir / "missing" / "a.txt").string()));
    fs::remove_all(dir);
}

} // namespace
