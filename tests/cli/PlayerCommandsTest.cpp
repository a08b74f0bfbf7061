/*
 * Runs quillon-cli's player commands from end to end: play with --record and --save, open, stats
 * and players. The fixture makes a temporary home for each test and removes it afterwards, and Run
 * adds that home and the FreeCell file to the arguments. The runs of one test share state through
 * the files in that home, such as the settings, the current player and the logs, so their order
 * matters. Without the settings store the tests are skipped.
 */
#include "tests/support/CliRun.h"

#include <csignal>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <sstream>
#include <sys/resource.h>
#include <unistd.h>

#ifdef QUILLON_HAVE_PLATFORM
#include "platform/vlmQtSettingsStore.h"
#include "playerdata/vlmDataFolders.h"
#include "playerdata/vlmOptions.h"
#endif

namespace {

using clitest::RunCli;

class PlayerCommands : public ::testing::Test {
protected:
    void SetUp() override {
#ifndef QUILLON_HAVE_PLATFORM
        // The skip returns from SetUp here, so home_ stays empty and the test body does not run.
        GTEST_SKIP() << "quillon-cli is built without the settings store";
#endif
        std::string pattern =
            (std::filesystem::temp_directory_path() / "quillon-home-XXXXXX").string();
        // mkdtemp replaces the six X's in the string itself, so the pattern must be writable.
        // home_ is set only once the folder exists.
        ASSERT_TRUE(::mkdtemp(pattern.data()));
        home_ = pattern;
    }
    void TearDown() override {
        // home_ is empty after a skip or a failed mkdtemp, and then there is nothing to remove.
        if (!home_.empty()) std::filesystem::remove_all(home_);
    }

    // Every run gets the temporary home and the shipped FreeCell family.
    clitest::CliRun Run(std::vector<std::string> args, const std::string& input = {}) {
        // These options go behind the test's own arguments. A test that needs another home calls
        // RunCli itself.
        args.insert(args.end(), {"--home", home_, "--games", QUILLON_FREECELL_FILE});
        return RunCli(args, input);
    }
    // The steps that win FreeCell 1. They are passed as standard input to a play whose moves are
    // given as "-".
    static std::string Solution() {
        std::ifstream in(QUILLON_TEST_DATA "/freecell-1.steps");
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // Only builds the path and creates nothing, so a test can also use it to check that a file is
    // absent.
    std::string PlayerFolder(const std::string& name) const {
        return home_ + "/.local/share/Velmora/Quillon/" + name;
    }

    std::string home_;
};

TEST_F(PlayerCommands, AWonGameIsRecordedAndShownInTheStatistics) {
    auto r = Run({"play", "FreeCell", "1", "-", "--record", "--time", "1534", "--player", "Ann"},
                 Solution());
    ASSERT_EQ(r.status, 0) << r.err;
    // --time counts tenths of a second: 1534 are 153.4 seconds, shown as 02:33.4.
    EXPECT_NE(r.err.find("recorded a win of FreeCell 1 for Ann (score 52, time 02:33.4)"),
              std::string::npos)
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
    // The call did not name Ann: she was kept as the current player by the recorded play. The game
    // is also asked for in lower case this time.
    EXPECT_NE(r.out.find("\"player\": \"Ann\""), std::string::npos);
    EXPECT_NE(r.out.find("\"all\": {\"games\": 1, \"wins\": 1, \"losses\": 0, \"totalScore\": 52"),
              std::string::npos)
        << r.out;
    EXPECT_NE(r.out.find("{\"game\": 1, \"climb\": false, \"won\": true, \"score\": 52"),
              std::string::npos)
        << r.out;

    // Given up after a move: a loss.
    r = Run({"play", "FreeCell", "2", "T0>R0", "--record", "--time", "50"});
    ASSERT_EQ(r.status, 0) << r.err;
    r = Run({"stats", "FreeCell"});
    // The same log now holds one win and one loss, so 1 of 2 gives 50.0%.
    EXPECT_NE(r.out.find("Games: 2, Wins: 1, Losses: 1  (50.0%)"), std::string::npos) << r.out;
}

TEST_F(PlayerCommands, SavedGameOpensToTheSameTable) {
    const std::string file = home_ + "/mine.velmora";
    const auto played = Run(
        {"play", "FreeCell", "3", "T0>R0", "T1>R1", "snapshot", "T2>R2", "undo", "--save", file});
    ASSERT_EQ(played.status, 0) << played.err;
    const auto opened = Run({"open", file});
    ASSERT_EQ(opened.status, 0) << opened.err;
    // The outputs are compared whole, so open has to print exactly what play printed after the
    // undo.
    EXPECT_EQ(opened.out, played.out);
    const auto json = Run({"open", file, "--json"});
    EXPECT_NE(json.out.find("\"number\": 3"), std::string::npos);
    // Three moves give the count of 3 and the undo steps the position back to 2; the snapshot adds
    // no entry.
    EXPECT_NE(json.out.find("\"history\": {\"position\": 2, \"count\": 3}"), std::string::npos)
        << json.out;

    // The header built in the next test begins with the same four letters and gets as far as its
    // game name, so here it is what follows them that is refused.
    std::ofstream(file, std::ios::binary) << "LOSX garbage";
    const auto bad = Run({"open", file});
    EXPECT_EQ(bad.status, 2);
    EXPECT_NE(bad.err.find("not a saved game"), std::string::npos);
}

TEST_F(PlayerCommands, FailedSavesOtherTablesAndForeignNamesAreToldSafely) {
    // A place that cannot hold the file: an error naming it and why.
    std::ofstream(home_ + "/plain") << "x";
    // A plain file stands where a folder is needed. That fails for root as well, unlike a folder
    // without write permission.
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
        // The block closes the reading stream before the same file is written again.
        std::ifstream in(file, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), {});
    }
    // Flipping one bit gives a different value whatever the byte was, while the moves before it
    // stay as saved.
    bytes.back() = static_cast<char>(bytes.back() ^ 1); // the table's check value
    std::ofstream(file, std::ios::binary) << bytes;
    r = Run({"open", file});
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("replays game 3 to another table"), std::string::npos) << r.err;

    // A game name with terminal escapes is printed escaped.
    std::string header("LOSX\1\0\0\0\x1b]0;owned\a\x1b[2J", 22);
    // The length of 22 given above keeps the zero bytes, at which a plain C string would end: 8
    // bytes before the name and 14 of the name. The resize fills the rest with zeros.
    header.resize(88, '\0');
    header[72] = 1;
    std::ofstream(file, std::ios::binary) << header;
    r = Run({"open", file});
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err.find('\x1b'), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("\\x1B]0;owned\\x07\\x1B[2J"), std::string::npos) << r.err;
}

TEST_F(PlayerCommands, PlayersAreAddedListedAndDeleted) {
    // In a fresh home an empty list is a success, while stats has no player to work for and must
    // ask for one.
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
    // The same name a second time is refused, and the list below shows Cy once.
    EXPECT_EQ(Run({"players", "--add", "Cy"}).status, 2);
    r = Run({"players"});
    // The star marks the current player. Adding Cy did not take it from the player named first.
    EXPECT_EQ(r.out, "* ../Bo\n  Cy\n");
    EXPECT_EQ(Run({"players", "--json"}).out,
              "{\"players\": [\"../Bo\", \"Cy\"], \"current\": \"../Bo\"}\n");

    // Gives Cy a log, so that the deletion below has a file it must leave alone.
    ASSERT_EQ(
        Run({"play", "FreeCell", "4", "T0>R0", "--record", "--time", "9", "--player", "Cy"}).status,
        0);
    r = Run({"players", "--delete", "Cy"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(std::filesystem::exists(PlayerFolder("Cy") + "/freecell.log")) << "his files stay";
    // With Cy gone, the remaining player carries the mark.
    EXPECT_EQ(Run({"players"}).out, "* ../Bo\n");
    EXPECT_EQ(Run({"players", "--delete", "Cy"}).status, 2);
    // The odd name has a folder of its own inside the data folder.
    EXPECT_FALSE(std::filesystem::exists(home_ + "/.local/share/Velmora/Bo"));
}

// --record records only what the game would: a time its clock could show,
// a move made, the climb's next level; a duplicate is said not to be recorded.
TEST_F(PlayerCommands, RecordRefusesWhatTheGameWouldNotRecord) {
    struct Case {
        const char* what;
        std::vector<std::string> args;
        const char* why;
    };
    // 60000 tenths are 100 minutes, one tenth beyond 99:59.9. "1e3" must be refused as a whole,
    // not read as the 1 it begins with.
    const std::vector<Case> cases = {
        {"win without time", {"1", "-", "--record"}, "--time TENTHS"},
        {"win at time 0", {"1", "-", "--record", "--time", "0"}, "--time TENTHS"},
        {"past the clock's end", {"2", "T0>R0", "--record", "--time", "60000"}, "--time TENTHS"},
        {"not a number", {"2", "T0>R0", "--record", "--time", "1e3"}, "--time TENTHS"},
        {"no move", {"2", "--record", "--time", "10"}, "no move was made"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> args = {"play", "FreeCell"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        args.insert(args.end(), {"--player", "Ann"});
        // The solution is passed in every case, but it is meant for those whose moves are "-".
        const auto r = Run(args, Solution());
        EXPECT_EQ(r.status, 2);
        EXPECT_NE(r.err.find(c.why), std::string::npos) << r.err;
        EXPECT_EQ(r.err.find("recorded a"), std::string::npos) << r.err;
    }
    // Checked after all the cases, so a log left behind by any of them fails the test.
    EXPECT_FALSE(std::filesystem::exists(PlayerFolder("Ann") + "/freecell.log"));

    // No player is named here: the refused runs above have already kept Ann as the current one.
    const std::vector<std::string> loss = {"play",     "FreeCell", "2", "T0>R0",
                                           "--record", "--time",   "50"};
    ASSERT_EQ(Run(loss).status, 0);
    // The same arguments again make the same result, and the second copy is the duplicate that
    // must be refused.
    const auto again = Run(loss);
    EXPECT_EQ(again.status, 2);
    EXPECT_NE(again.err.find("not recorded"), std::string::npos) << again.err;
}

#ifdef QUILLON_HAVE_PLATFORM
// Uses the settings classes directly to switch the climb on, so it is compiled only where they
// exist.
TEST_F(PlayerCommands, InAClimbOnlyTheNextLevelIsRecorded) {
    ASSERT_EQ(Run({"players", "--add", "Ann"}).status, 0);
    {
        // The block ends the store's life before the next command opens the same settings.
        vlmQtSettingsStore store(vlmDataFolders::SettingsFile(home_));
        vlmOptions options(store);
        options.LoadGlobal();
        // The stored options are loaded before one of them is changed, so that saving writes the
        // others back as they were.
        ASSERT_TRUE(options.LoadPlayer());
        options.player.climbmode = true;
        options.SavePlayer();
    }
    const std::string climb = PlayerFolder("Ann") + "/freecell.climb";
    auto r = Run({"play", "FreeCell", "3", "T0>R0", "--record", "--time", "50"});
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("not recorded: the climb is at level 1"), std::string::npos) << r.err;
    // A refused level must not start the climb's file either.
    EXPECT_FALSE(std::filesystem::exists(climb));

    // A level given up without a move counts, as the game's Next does.
    r = Run({"play", "FreeCell", "1", "--record", "--time", "50"});
    ASSERT_EQ(r.status, 0) << r.err;
    r = Run({"play", "FreeCell", "2", "T0>R0", "--record", "--time", "70"});
    ASSERT_EQ(r.status, 0) << r.err;
    r = Run({"--json", "stats", "FreeCell"});
    // Levels 1 and 2 make two games; the refused try at level 3 is not among them.
    EXPECT_NE(r.out.find("\"climb\": {\"games\": 2,"), std::string::npos) << r.out;
}
#endif

// A damaged log is set aside with its readable results kept, and the player
// is told on standard error, once.
TEST_F(PlayerCommands, StatsTellsOfADamagedLogOnce) {
    ASSERT_EQ(Run({"play", "FreeCell", "2", "T0>R0", "--record", "--time", "50", "--player", "Ann"})
                  .status,
              0);
    const std::string log = PlayerFolder("Ann") + "/freecell.log";
    std::ifstream in(log, std::ios::binary);
    std::string header, line;
    // getline drops the newline but keeps a carriage return before it, so writing the lines back
    // with a newline restores their ends.
    std::getline(in, header);
    std::getline(in, line);
    in.close();
    // Puts a UTF-8 byte order mark before the header, which spoils the start of the file and
    // leaves the result line whole.
    std::ofstream(log, std::ios::binary) << "\xEF\xBB\xBF" << header << "\n" << line << "\n";

    auto r = Run({"stats", "FreeCell"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.err.find("quillon-cli: The statistics log \"" + log + "\" was damaged"),
              std::string::npos)
        << r.err;
    EXPECT_NE(r.err.find(log + ".damaged"), std::string::npos) << r.err;
    // The one loss was read from the damaged file and still counts.
    EXPECT_NE(r.out.find("Games: 1, Wins: 0, Losses: 1"), std::string::npos) << r.out;
    r = Run({"stats", "FreeCell"});
    // The first stats run left a readable log in place, so the second has nothing to tell.
    EXPECT_EQ(r.err, "");
    EXPECT_NE(r.out.find("Games: 1, Wins: 0, Losses: 1"), std::string::npos) << r.out;
}

// A result that cannot be written is an error, never "recorded".
TEST_F(PlayerCommands, ARecordThatCannotBeWrittenFails) {
    const std::vector<std::string> loss = {"play",     "FreeCell", "2", "T0>R0",
                                           "--record", "--time",   "50"};
    // The home is a file: no data folder can be made in it.
    const std::string fileHome = home_ + "/file";
    std::ofstream(fileHome) << "not a folder";
    std::vector<std::string> args = loss;
    // Run would add the fixture's home, so this call brings its own options and goes to RunCli
    // directly.
    args.insert(args.end(),
                {"--player", "Ann", "--home", fileHome, "--games", QUILLON_FREECELL_FILE});
    auto r = RunCli(args);
    EXPECT_EQ(r.status, 2);
    // The player cannot be kept either, which is said first.
    EXPECT_NE(r.err.find("Not a directory"), std::string::npos) << r.err;
    // The success message begins with these words, as the first test shows, so they must not
    // appear beside the error.
    EXPECT_EQ(r.err.find("recorded a"), std::string::npos) << r.err;

    // A full disk, as a limit on the size of files: the line does not fit.
    ASSERT_EQ(Run({"players", "--add", "Ann"}).status, 0);
    const std::string log = PlayerFolder("Ann") + "/freecell.log";
    std::filesystem::create_directories(PlayerFolder("Ann"));
    // The file is 13 + 402 = 415 bytes long. The limit set from it holds for every file written
    // meanwhile, so the padding leaves room for smaller ones.
    std::ofstream(log, std::ios::binary) << "#VELMORA V1\r\n" << std::string(400, '#') << "\r\n";
    const auto before = std::filesystem::file_size(log);
    rlimit saved{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    // Writing past the limit raises SIGXFSZ, which by default ends the process. Ignored, it lets
    // the write fail with the "File too large" error looked for below.
    auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit full = saved;
    // Only the soft limit is lowered. The hard one stays, so a process without special rights can
    // raise the limit again.
    full.rlim_cur = before;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &full), 0);
    r = Run(loss);
    ::setrlimit(RLIMIT_FSIZE, &saved);
    // The limit and the handler are put back before the checks, so a failing check cannot leave
    // them set for later tests.
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("could not be saved"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("File too large"), std::string::npos) << r.err;
    EXPECT_EQ(std::filesystem::file_size(log), before) << "nothing half written";
}

// A player the settings could not keep is an error, never "added".
TEST_F(PlayerCommands, APlayerThatCannotBeStoredIsAnError) {
    // The first home is a plain file; the second, a folder that can be entered but not written to,
    // is added below.
    std::vector<std::string> homes{home_ + "/a-file"};
    std::ofstream(homes[0]) << "not a folder";
    if (::geteuid() != 0) { // root writes into read-only folders
        homes.push_back(home_ + "/read-only");
        std::filesystem::create_directories(homes[1]);
        std::filesystem::permissions(homes[1], std::filesystem::perms::owner_read |
                                                   std::filesystem::perms::owner_exec);
    }
    for (const std::string& home : homes) {
        // Covers both ways a player comes to be stored: added by name, or named for the first time
        // in another command.
        for (const std::vector<std::string>& args :
             {std::vector<std::string>{"players", "--add", "Ann"},
              std::vector<std::string>{"stats", "FreeCell", "--player", "Ann"}}) {
            auto all = args;
            all.insert(all.end(), {"--home", home, "--games", QUILLON_FREECELL_FILE});
            const auto r = RunCli(all);
            EXPECT_EQ(r.status, 2) << home << " " << args[0] << ": " << r.out;
            EXPECT_EQ(r.out.find("added"), std::string::npos) << r.out;
            // The message must name the place under the given home where the settings would have
            // gone.
            EXPECT_NE(r.err.find(home + "/.config"), std::string::npos) << r.err;
        }
    }
    // Gives the owner full rights again before TearDown removes the tree.
    if (homes.size() > 1) std::filesystem::permissions(homes[1], std::filesystem::perms::owner_all);
}

// The current player is kept in 63 bytes: a longer name is refused rather
// than added and then silently not kept.
TEST_F(PlayerCommands, ANameTooLongToKeepIsRefused) {
    // Each character takes two bytes in UTF-8, so 32 of them make 64 bytes. A limit that counted
    // characters would let this name through.
    std::string wide;
    for (int i = 0; i < 32; ++i) wide += "\xC3\xA9"; // 64 bytes
    for (const std::string& name : {std::string(64, 'x'), wide}) {
        auto r = Run({"players", "--add", name});
        EXPECT_EQ(r.status, 2);
        EXPECT_NE(r.err.find("too long"), std::string::npos) << r.err;
        // stats can create a player too, so it has to refuse the name just as --add does.
        r = Run({"stats", "FreeCell", "--player", name});
        EXPECT_EQ(r.status, 2);
        EXPECT_NE(r.err.find("too long"), std::string::npos) << r.err;
    }
    // Neither refused name may have left a player behind.
    EXPECT_EQ(Run({"players"}).out, "");
    // 63 bytes is the longest name that fits. The star in the list shows that it was kept whole as
    // the current player.
    const std::string longest(63, 'x');
    ASSERT_EQ(Run({"players", "--add", longest}).status, 0);
    EXPECT_EQ(Run({"players"}).out, "* " + longest + "\n");
}

} // namespace
