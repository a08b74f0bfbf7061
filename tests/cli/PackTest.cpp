/*
 * Runs the pack and unpack commands through RunCli. One test checks that packing and unpacking
 * gives back the same bytes, the other that failing calls exit with 2 and a single line of error
 * text.
 */
#include "cli/Commands.h"
#include "lib/clFile.h"
#include "tests/support/CliRun.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {

using clitest::CliRun;
using clitest::RunCli;

TEST(CliPack, PackThenUnpackGivesTheSameText) {
    // The process number keeps test runs going on at the same time out of each other's folder.
    fs::path dir = fs::temp_directory_path() / ("quillon-cli-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    std::string xml = (dir / "g.xml").string(), packed = (dir / "g.vlmgames").string();
    // The CRLF line ends would show up a newline conversion in either direction.
    ASSERT_TRUE(cl::WriteFileAtomic(xml, "<VELMORA>\r\n<GAME name=\"A\" />\r\n</VELMORA>\r\n"));
    EXPECT_EQ(RunCli({"pack", xml, packed}).status, 0);
    CliRun unpacked = RunCli({"unpack", packed});
    EXPECT_EQ(unpacked.status, 0);
    EXPECT_EQ(unpacked.out, "<VELMORA>\r\n<GAME name=\"A\" />\r\n</VELMORA>\r\n");
    fs::remove_all(dir);
}

TEST(CliPack, ErrorsExitWithTwoAndOneLineNamingTheFile) {
    struct Case {
        std::vector<std::string> args;
        std::string mentions;
    } cases[] = {
        {{"unpack", "/nonexistent/x.vlmgames"}, "/nonexistent/x.vlmgames"},
        {{"unpack", "/etc/hostname"}, "not a zlib stream"},
        {{"pack", "/nonexistent/x.xml", "/tmp/never"}, "/nonexistent/x.xml"},
        {{"frobnicate"}, "unknown command"},
    };
    for (const auto& c : cases) {
        CliRun r = RunCli(c.args);
        EXPECT_EQ(r.status, 2) << c.args[0];
        EXPECT_NE(r.err.find(c.mentions), std::string::npos) << r.err;
        // Exactly one newline means that no usage text follows the message.
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    }
}

} // namespace
