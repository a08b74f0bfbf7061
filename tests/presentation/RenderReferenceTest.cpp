// quillon-cli render against checked-in pictures, pixel for pixel, drawn
// with the shipped card sets. The pictures follow the artwork: after a
// deliberate change of the cards or of drawing, regenerate them with
// QUILLON_REGENERATE_REFERENCE=1 and look at every one before committing.
#include "lib/clImage.h"
#include "tests/support/CliRun.h"

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

// One table to draw. The file name serves twice, for the fresh picture in the temporary folder and
// for the reference it is compared with.
struct Picture {
    const char* file; // under tests/presentation/reference/
    std::vector<std::string> args;
};

const std::string kData = QUILLON_BUILD_DATA;
const std::string kTestGames = std::string(QUILLON_TEST_DATA) + "/games.xml";

// The deal number is fixed, so each run draws the same cards. The two "Stock and Waste" entries
// play the same two steps before drawing and differ only in window and card size; that game is
// looked up in the file given with --games.
std::vector<Picture> Pictures() {
    return {
        {"freecell-1-medium.png",
         {"render", "FreeCell", "1", "--size", "900x620", "--card-size", "3"}},
        {"freecell-1-tiny.png",
         {"render", "FreeCell", "1", "--size", "640x480", "--card-size", "5"}},
        {"stock-waste-1-small.png",
         {"render", "Stock and Waste", "1", "click S0", "T4>T2", "--games", kTestGames, "--size",
          "640x480", "--card-size", "4"}},
        {"stock-waste-1-large.png",
         {"render", "Stock and Waste", "1", "click S0", "T4>T2", "--games", kTestGames, "--size",
          "1000x800", "--card-size", "2"}},
    };
}

// Sizes are compared first so that the loop never reads a pixel outside b. All four bytes count,
// alpha included. The scan goes row by row and stops at the first mismatch; where is written only
// when the result is false.
bool SamePixels(const clImage& a, const clImage& b, std::string& where) {
    if (a.Width() != b.Width() || a.Height() != b.Height()) {
        where = "sizes differ";
        return false;
    }
    for (int y = 0; y < a.Height(); ++y)
        for (int x = 0; x < a.Width(); ++x)
            if (std::memcmp(a.Pixel(x, y), b.Pixel(x, y), 4) != 0) {
                where =
                    "first difference at (" + std::to_string(x) + ", " + std::to_string(y) + ")";
                return false;
            }
    return true;
}

TEST(RenderReference, TablesLookAsTheCheckedInPictures) {
    if (!fs::exists(kData + "/quillon.cards")) GTEST_SKIP() << "no built card sets in " << kData;
    const fs::path reference = fs::path(QUILLON_TEST_DATA).parent_path() / "reference";
    // The process id keeps test runs going on at the same time out of each other's pictures.
    const fs::path out = fs::temp_directory_path() / ("quillon-render-" + std::to_string(getpid()));
    fs::create_directories(out);
    const char* regenerate = std::getenv("QUILLON_REGENERATE_REFERENCE");
    for (const Picture& p : Pictures()) {
        SCOPED_TRACE(p.file);
        std::vector<std::string> args = p.args;
        for (const std::string& a :
             {std::string("--data"), kData, std::string("--out"), (out / p.file).string()})
            args.push_back(a);
        const auto run = clitest::RunCli(args);
        ASSERT_EQ(run.status, 0) << run.err;
        // Only the value 1 regenerates. The render has already succeeded here, so a failed run
        // cannot replace a reference. Without overwrite_existing, copying over an existing picture
        // would be an error.
        if (regenerate && std::string(regenerate) == "1") {
            fs::copy_file(out / p.file, reference / p.file, fs::copy_options::overwrite_existing);
            continue;
        }
        clImage drawn, expected;
        ASSERT_TRUE(drawn.LoadFile((out / p.file).string()));
        ASSERT_TRUE(expected.LoadFile((reference / p.file).string()))
            << "no reference picture; regenerate with QUILLON_REGENERATE_REFERENCE=1";
        std::string where;
        EXPECT_TRUE(SamePixels(drawn, expected, where)) << where;
    }
    // A failed ASSERT returns before this line, so the drawn pictures stay in the folder; a failed
    // EXPECT does not keep them.
    fs::remove_all(out);
}

// Bad options must end with status 2 and a message that carries the program's name.
TEST(RenderCommand, RefusesBadOptionsWithAMessage) {
    const std::vector<std::vector<std::string>> bad = {
        {"render", "FreeCell", "1"},                                   // no --out
        {"render", "FreeCell", "1", "--out", "x.png", "--size", "12"}, // no height
        {"render", "FreeCell", "1", "--out", "x.png", "--card-size", "9"},
        {"render", "FreeCell", "1", "--out", "x.png", "--frame", "2"},
        {"render", "FreeCell", "1", "--out", "x.png", "--cards", "/nonexistent/a.cards"},
    };
    for (const auto& args : bad) {
        const auto run = clitest::RunCli(args);
        EXPECT_EQ(run.status, 2) << args.back();
        EXPECT_NE(run.err.find("quillon-cli: "), std::string::npos) << run.err;
    }
    // A refused step is reported as play reports it.
    const auto refused = clitest::RunCli(
        {"render", "FreeCell", "1", "T0>T0", "--out", "/tmp/x.png", "--data", kData});
    // Status 3 sets a move the game refuses apart from a malformed command line, which gives 2.
    EXPECT_EQ(refused.status, 3);
}

} // namespace
