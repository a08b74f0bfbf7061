#include "tests/support/CliRun.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <sstream>

namespace {

using clitest::RunCli;

class PlayerCommands : public ::testing::Test {
protected:
    void SetUp() override {
#ifndef QUILLON_HAVE_PLATFORM
        GTEST_SKIP() << "quillon-cli is built without the settings store";
#endif
        std::string pattern =
            (std::filesystem::temp_directory_path() / "quillon-home-XXXXXX").string();
        ASSERT_TRUE(::mkdtemp(pattern.data()));
        home_ = pattern;
    }
    void TearDown() override {
        if (!home_.empty()) std::filesystem::remove_all(home_);
    }

    // Every run gets the temporary home and the shipped FreeCell family.
    clitest::CliRun Run(std::vector<std::string> args, const std::string& input = {}) {
        args.insert(args.end(), {"--home", home_, "--games", QUILLON_FREECELL_FILE});
        return RunCli(args, input);
    }
    static std::string Solution() {
        std::ifstream in(QUILLON_TEST_DATA "/freecell-1.steps");
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    std::string PlayerFolder(const std::string& name) const {
        return home_ + "/.local/share/Velmora/Quillon/" + name;
    }

    std::string home_;
};

TEST_F(PlayerCommands, AWonGameIsRecordedAndShownInTheStatistics) {
    auto r = Run({"play", "FreeCell", "1", "-", "--record", "--player", "Ann"}, Solution());
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.err.find("recorded a win of FreeCell 1 for Ann (score 52)"), std::string::npos)
        << r.err;
    EXPECT_TRUE(std::filesystem::exists(PlayerFolder("Ann") + "/freecell.log"));

    r = Run({"stats", "FreeCell", "--player", "Ann"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("Games: 1, Wins: 1, Losses: 0  (100.0%)"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("Average Score: 52"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("Winning Streak: 1 Games"), std::string::npos) << r.out;

    // The stored current player is used without --player.
    r = Run({"--json", "stats", "freecell"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("\"player\": \"Ann\""), std::string::npos);
    EXPECT_NE(r.out.find("\"all\": {\"games\": 1, \"wins\": 1, \"losses\": 0, \"totalScore\": 52"),
              std::string::npos)
        << r.out;
    EXPECT_NE(r.out.find("{\"game\": 1, \"climb\": false, \"won\": true, \"score\": 52"),
              std::string::npos)
        << r.out;

    // Given up after a move: a loss.
    r = Run({"play", "FreeCell", "2", "T0>R0", "--record"});
    ASSERT_EQ(r.status, 0) << r.err;
    r = Run({"stats", "FreeCell"});
    EXPECT_NE(r.out.find("Games: 2, Wins: 1, Losses: 1  (50.0%)"), std::string::npos) << r.out;
}

TEST_F(PlayerCommands, SavedGameOpensToTheSameTable) {
    const std::string file = home_ + "/mine.velmora";
    const auto played = Run(
        {"play", "FreeCell", "3", "T0>R0", "T1>R1", "snapshot", "T2>R2", "undo", "--save", file});
    ASSERT_EQ(played.status, 0) << played.err;
    const auto opened = Run({"open", file});
    ASSERT_EQ(opened.status, 0) << opened.err;
    EXPECT_EQ(opened.out, played.out);
    const auto json = Run({"open", file, "--json"});
    EXPECT_NE(json.out.find("\"number\": 3"), std::string::npos);
    EXPECT_NE(json.out.find("\"history\": {\"position\": 2, \"count\": 3}"), std::string::npos)
        << json.out;

    std::ofstream(file, std::ios::binary) << "LOSX garbage";
    const auto bad = Run({"open", file});
    EXPECT_EQ(bad.status, 2);
    EXPECT_NE(bad.err.find("not a saved game"), std::string::npos);
}

TEST_F(PlayerCommands, FailedSavesOtherTablesAndForeignNamesAreToldSafely) {
    // A place that cannot hold the file: an error naming it and why.
    std::ofstream(home_ + "/plain") << "x";
    const std::string nowhere = home_ + "/plain/mine.velmora";
    auto r = Run({"play", "FreeCell", "3", "T0>R0", "--save", nowhere});
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find(nowhere + ": cannot write: its folder cannot be made: Not a directory"),
              std::string::npos)
        << r.err;

    // A file whose moves lead to another table than the one saved.
    const std::string file = home_ + "/mine.velmora";
    r = Run({"play", "FreeCell", "3", "T0>R0", "--save", file});
    ASSERT_EQ(r.status, 0) << r.err;
    std::string bytes;
    {
        std::ifstream in(file, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), {});
    }
    bytes.back() = static_cast<char>(bytes.back() ^ 1); // the table's check value
    std::ofstream(file, std::ios::binary) << bytes;
    r = Run({"open", file});
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("replays game 3 to another table"), std::string::npos) << r.err;

    // A game name with terminal escapes is printed escaped.
    std::string header("LOSX\1\0\0\0\x1b]0;owned\a\x1b[2J", 22);
    header.resize(88, '\0');
    header[72] = 1;
    std::ofstream(file, std::ios::binary) << header;
    r = Run({"open", file});
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err.find('\x1b'), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("\\x1B]0;owned\\x07\\x1B[2J"), std::string::npos) << r.err;
}

TEST_F(PlayerCommands, PlayersAreAddedListedAndDeleted) {
    auto r = Run({"players"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "");
    r = Run({"stats", "FreeCell"});
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("--player NAME"), std::string::npos);

    // The first start with a name creates the player with every default.
    r = Run({"stats", "FreeCell", "--player", "../Bo"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("(no games played)"), std::string::npos);
    ASSERT_EQ(Run({"players", "--add", "Cy"}).status, 0);
    EXPECT_EQ(Run({"players", "--add", "Cy"}).status, 2);
    r = Run({"players"});
    EXPECT_EQ(r.out, "* ../Bo\n  Cy\n");
    EXPECT_EQ(Run({"players", "--json"}).out,
              "{\"players\": [\"../Bo\", \"Cy\"], \"current\": \"../Bo\"}\n");

    ASSERT_EQ(Run({"play", "FreeCell", "4", "T0>R0", "--record", "--player", "Cy"}).status, 0);
    r = Run({"players", "--delete", "Cy"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(std::filesystem::exists(PlayerFolder("Cy") + "/freecell.log")) << "his files stay";
    EXPECT_EQ(Run({"players"}).out, "* ../Bo\n");
    EXPECT_EQ(Run({"players", "--delete", "Cy"}).status, 2);
    // The odd name has a folder of its own inside the data folder.
    EXPECT_FALSE(std::filesystem::exists(home_ + "/.local/share/Velmora/Bo"));
}

} // namespace
