// quillon-cli games and show, run in-process on hand-written game files.
#include "cli/Commands.h"
#include "lib/clFile.h"
#include "lib/clZlib.h"
#include "tests/support/CliRun.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <map>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The games and show commands are run in-process, and their status, output and error text are
// compared with what the game files should give. For the text form of show, a line is first split
// into name=value words, which are then stored by pile place, so a test can ask for one field of
// one pile. The fixture further down writes small game files, packed or plain, into a temporary
// folder for the cases that need their own input.
const std::string kTenPiles = std::string(QUILLON_TEST_DATA) + "/tenpile.xml";

using clitest::CliRun;
using clitest::RunCli;

// Splits "a=1 b=\"x y\" c=[d=1 e=2]" into its name=value words.
std::vector<std::string> Words(const std::string& line) {
    std::vector<std::string> words;
    std::string word;
    int depth = 0;
    bool quoted = false;
    for (size_t i = 0; i < line.size(); ++i) {
        char c = line[i];
        // Inside quotes a backslash and the character after it are copied together, so an escaped
        // quote does not end the quoted part. The backslash stays in the word.
        if (quoted && c == '\\' && i + 1 < line.size()) {
            word += c;
            word += line[++i];
            continue;
        }
        // Quotes and brackets are kept in the word, which is why expected values carry them.
        // Brackets inside quotes do not change the depth.
        if (c == '"') quoted = !quoted;
        if (!quoted && c == '[') ++depth;
        if (!quoted && c == ']') --depth;
        // A space ends a word just outside quotes and brackets. In c=[d=1 e=2] the inner space is
        // met at depth 1, so the whole text stays one word. The empty check makes a run of spaces
        // count as one.
        if (c == ' ' && !quoted && depth == 0) {
            if (!word.empty()) words.push_back(word);
            word.clear();
        } else {
            word += c;
        }
    }
    // The last word has no space after it, so it is added here.
    if (!word.empty()) words.push_back(word);
    return words;
}

// The "show" text as field values per pile place ("sourceSet.tableau" for
// the entries of the pile sets), plus the game, table and rules lines under
// place -1.
std::map<int, std::map<std::string, std::string>> ParseShow(const std::string& text) {
    std::map<int, std::map<std::string, std::string>> piles;
    std::istringstream in(text);
    std::string line;
    // Lines before the first pile line are stored under -1. The place then holds for the lines
    // that follow, so the pile sets go to the pile printed above them.
    int place = -1;
    while (std::getline(in, line)) {
        std::vector<std::string> words = Words(line);
        if (words.empty()) continue;
        std::string group = words[0];
        // The number is what follows the equals sign in the second word. Without such a sign, npos
        // + 1 wraps to 0 and the whole word is read as the number.
        if (group == "pile") place = std::stoi(words[1].substr(words[1].find('=') + 1));
        for (size_t i = 1; i < words.size(); ++i) {
            // The split is at the first equals sign, so a value such as [allowed=1 high=4 low=2]
            // stays whole.
            size_t eq = words[i].find('=');
            if (eq == std::string::npos) continue;
            std::string name = words[i].substr(0, eq);
            // The pile sets use the same entry names, such as stock and tableau. The prefix, as in
            // fillSet.stock, keeps one set from overwriting another.
            if (group.ends_with("Set")) name = group + "." + name;
            piles[place][name] = words[i].substr(eq + 1);
        }
    }
    return piles;
}

TEST(CliShow, PrintsEveryPileAsDerivedFromItsDefinition) {
    CliRun r = RunCli({"--games", kTenPiles, "show", "TEN PILES"});
    ASSERT_EQ(r.status, 0) << r.err;
    auto show = ParseShow(r.out);
    // Ten piles and the one entry for place -1 make 11.
    ASSERT_EQ(show.size(), 11u) << r.out; // game lines and ten piles

    // Values are compared as printed text, so strings include their quotes and codes their word.
    // Places 4 to 9 show how a row is laid out around a centre: x goes from 1.5 to 6.5, and since
    // x is a left edge, the middle is (1.5 + 6.5) / 2 + 0.5 = 4.5. The offset dx goes from -10 to
    // 10 and is balanced around that middle.
    struct Expect {
        int place; // -1: game, table and rules lines
        const char* field;
        const char* value;
    } expected[] = {
        {-1, "name", "\"Ten Piles\""},
        {-1, "base", "\"tenpiles\""},
        {-1, "code", "77"},
        {-1, "icon", "6"},
        {-1, "type", "\"Klondike Type\""},
        {-1, "background", "fade(2)"},
        {-1, "colour", "0x003300"},
        {-1, "dealMethod", "broad(1)"},
        {-1, "swap", "0"},
        {-1, "goalObject", "foundations(1)"},
        {-1, "autoplay", "balanced(2)"},
        {-1, "forceAction", "revealtopcard(1)"},
        {-1, "legality", "fixedbase(11)"},
        {-1, "stockQuick", "dealstocktowaste(13)"},
        {-1, "stockEmpty", "refreshstock(9)"},
        {-1, "stockDealCount", "3"},
        {-1, "stockLimit", "2"},
        {-1, "tableauEmpty", "reveal(57)"},
        // The stock: its own shortcut, then the redeal limit of ACTION.
        {0, "type", "stock(1)"},
        {0, "quickAction", "dealstocktowaste(13)"},
        {0, "redealLimit", "2"},
        {0, "emptySymbol", "redeal(1)"},
        {0, "anchorActive", "1"},
        {0, "shortcutKey", "83"},
        {0, "positioned", "1"},
        // The waste keeps its class defaults beside its spread.
        {1, "type", "waste(5)"},
        {1, "x", "1"},
        {1, "spreadX", "0.15"},
        {1, "maxLength", "2"},
        {1, "fullSpacing", "3"},
        {1, "shortcutKey", "87"},
        {1, "moveMax", "1"},
        // Foundations placed from the left with a 2-pixel gap.
        {2, "capacity", "13"},
        {2, "suitRestriction", "red(1)"},
        {2, "emptySymbol", "ace(3)"},
        {2, "x", "3"},
        {3, "x", "4"},
        {3, "dx", "2"},
        {3, "typeIndex", "1"},
        {3, "hintCardText", "\"Build up in suit\""},
        {3, "hintSpaceText", "\"Aces\""},
        {3, "buildSeq", "up(2)"},
        {3, "buildPattern", "insuit(1)"},
        // Six tableau piles centred on x 4.5.
        {4, "typeIndex", "0"},
        {4, "base", "king(13)"},
        {4, "emptySymbol", "nomove(17)"},
        {4, "faceRule", "top(3)"},
        {4, "startCount", "1"},
        {9, "startCount", "6"},
        {4, "x", "1.5"},
        {4, "dx", "-10"},
        {9, "x", "6.5"},
        {9, "dx", "10"},
        {4, "y", "1"},
        {4, "rotated", "1"},
        {5, "rotated", "0"},
        {6, "rotated", "1"},
        {4, "spreadY", "0.2"},
        {4, "maxLength", "4"},
        {9, "maxLength", "4"},
        {4, "shortcutKey", "49"},
        {9, "shortcutKey", "54"},
        {4, "moveSeq", "down(3)"},
        {4, "movePattern", "alternating(2)"},
        {4, "moveMax", "3"},
        {4, "buildPattern", "alternating(2)"},
        {4, "quickAction", "none(0)"},
        {4, "fillSet.stock", "[allowed=1 high=2147483647 low=0]"},
        {4, "fillSet.foundation", "[allowed=0 high=0 low=0]"},
        {4, "fillSet.waste", "[allowed=0 high=-1 low=0]"},
        {4, "sourceSet.tableau", "[allowed=1 high=4 low=2]"},
        {4, "sourceSet.stock", "[allowed=1 high=0 low=0]"},
        {4, "targetSet.tableau", "[allowed=1 high=0 low=0]"},
    };
    // Looking up a missing field yields an empty string, which fails against the expected text. It
    // also adds the name to the map, so one missing field can upset the size checks below too.
    for (const Expect& e : expected)
        EXPECT_EQ(show[e.place][e.field], e.value) << "pile " << e.place << " " << e.field;

    // Every pile lists every field: the same names for all ten.
    for (int place = 1; place < 10; ++place) {
        // Equal sizes together with every name of pile 0 being present mean that the two sets of
        // names are the same.
        EXPECT_EQ(show[place].size(), show[0].size()) << place;
        for (const auto& [name, value] : show[0])
            EXPECT_EQ(show[place].count(name), 1u) << place << " " << name;
    }
    // A field added to or removed from the show output changes this number, which then has to be
    // updated with it.
    EXPECT_EQ(show[0].size(), 66u); // 51 fields and 15 pile-set entries
}

// The game is asked for here by its base name, where the test above used the full name in
// capitals. Both must lead to the same game.
TEST(CliShow, FindsGamesByBaseNameAndWritesJson) {
    CliRun base = RunCli({"--games", kTenPiles, "--json", "show", "tenpiles"});
    ASSERT_EQ(base.status, 0) << base.err;
    EXPECT_NE(base.out.find("\"startCount\": 6"), std::string::npos);
    EXPECT_NE(base.out.find(
                  "\"fillSet\": {\"stock\": {\"allowed\": 1, \"high\": 2147483647, \"low\": 0}"),
              std::string::npos);
    EXPECT_NE(base.out.find("\"hintCardText\": \"Build up in suit\""), std::string::npos);

    CliRun games = RunCli({"--games", kTenPiles, "--json", "games"});
    ASSERT_EQ(games.status, 0) << games.err;
    EXPECT_EQ(games.out.front(), '[');
    EXPECT_NE(games.out.find("\"base\": \"tenpiles\""), std::string::npos);
    // JSON gives the colour as a plain number: 0x003300 is 51 * 256 = 13056, the value the text
    // form prints in hexadecimal.
    EXPECT_NE(games.out.find("\"backgroundColour\": 13056"), std::string::npos);
    // A second game from the same file shows that the listing does not stop at the first.
    EXPECT_NE(games.out.find("\"name\": \"Pair\""), std::string::npos);
}

// Gives each test a folder of its own, made before it and removed with its contents afterwards.
class CliGameFiles : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test programs running at the same time out of each other's folder.
        dir_ = fs::temp_directory_path() / ("quillon-cli-games-" + std::to_string(::getpid()));
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    // Writes one file and returns its full path, ready to be used as an argument. With pack set,
    // the XML is deflated first, which is the form the --games cases need; without it, the text is
    // stored as it is.
    std::string Write(const std::string& name, const std::string& xml, bool pack) {
        std::string path = (dir_ / name).string();
        if (!pack) {
            // EXPECT is used because the ASSERT macros of GoogleTest return without a value and do
            // not compile in a function that returns one.
            EXPECT_TRUE(cl::WriteFileAtomic(path, xml));
            return path;
        }
        auto bytes = cl::Deflate({reinterpret_cast<const unsigned char*>(xml.data()), xml.size()});
        EXPECT_TRUE(
            cl::WriteFileAtomic(path, {reinterpret_cast<const char*>(bytes.data()), bytes.size()}));
        return path;
    }

    fs::path dir_;
};

TEST_F(CliGameFiles, TheGameFileComesFromDataThenTheEnvironmentAndCustomGamesFollow) {
    // The name matters: the commands below are given just the folder, by option or by environment,
    // and find the file in it by this name.
    Write("quillon.vlmgames", "<VELMORA><GAME name=\"Packed One\"/></VELMORA>", true);
    // The custom file is left unpacked, so this also covers reading plain XML as custom games.
    std::string custom =
        Write("mine.xml", "<VELMORA><GAME name=\"Mine\" code=\"5\"/></VELMORA>", false);

    CliRun r = RunCli({"--data", dir_.string(), "--custom", custom, "games"});
    ASSERT_EQ(r.status, 0) << r.err;
    // The whole listing is compared, so it fixes the field order and the values shown for
    // attributes left out, such as decks=1 and layout=0x0. The index runs on from the main file
    // into the custom one.
    EXPECT_EQ(
        r.out,
        "index=0 name=\"Packed One\" base=\"packedone\" code=0 decks=1 layout=0x0 icon=0 type=\"\" "
        "popular=0 new=0 custom=0 background=default(0)\n"
        "index=1 name=\"Mine\" base=\"mine\" code=5 decks=1 layout=0x0 icon=0 type=\"\" popular=0 "
        "new=0 custom=1 background=default(0)\n");

    ::setenv("QUILLON_DATA", dir_.string().c_str(), 1);
    // No --data option is given, so the folder must come from the variable. It is removed straight
    // after the run because later tests in this process would otherwise see it.
    CliRun fromEnv = RunCli({"show", "packed one"});
    ::unsetenv("QUILLON_DATA");
    EXPECT_EQ(fromEnv.status, 0) << fromEnv.err;
    // The GAME element has no layout, so the game is shown with no piles instead of being refused.
    EXPECT_NE(fromEnv.out.find("piles 0\n"), std::string::npos);
}

TEST_F(CliGameFiles, FailuresExitWithTwoAndOneLineSayingWhichAndWhy) {
    // The file itself is well formed. Its fault is a waste count of 9 where 8 is the limit, and it
    // shows when the game's definition is read by show.
    std::string games = Write("g.vlmgames",
                              "<VELMORA><GAME name=\"Big\"><LAYOUT><WASTE count=\"9\"/></LAYOUT>"
                              "</GAME></VELMORA>",
                              true);
    // Each case gives the arguments and the pieces of text that the error must contain. The files
    // written inside the table exist before the loop starts, because the array is built first.
    struct Case {
        std::vector<std::string> args;
        std::vector<std::string> mentions;
    } cases[] = {
        {{"--games", games, "show", "Small"}, {"no game named \"Small\"", games}},
        {{"--games", games, "show"}, {"usage: show GAME"}},
        {{"--games", (dir_ / "none.vlmgames").string(), "games"},
         {"none.vlmgames", "clXMLDocument::Decrypt"}},
        {{"--games", Write("bad.vlmgames", "plain text", false), "games"},
         {"bad.vlmgames", "not a compressed game file"}},
        {{"--games", Write("root.vlmgames", "<QUILLON><GAME name=\"A\"/></QUILLON>", true),
          "games"},
         {"root.vlmgames", "VELMORA", "clXMLDocument::FindElement"}},
        {{"--games", games, "show", "big"},
         {"\"Big\"", "waste", "8", "vlmSolitaireTemplate::ReadLayout"}},
    };
    for (const Case& k : cases) {
        CliRun r = RunCli(k.args);
        // The last argument is printed to tell which case failed.
        EXPECT_EQ(r.status, 2) << k.args.back();
        // An error must leave standard output empty, so a caller reading it does not get part of a
        // result.
        EXPECT_TRUE(r.out.empty()) << r.out;
        // Counting line ends makes sure that the message is one complete line: a second line or a
        // missing line end both fail.
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
        for (const std::string& word : k.mentions)
            EXPECT_NE(r.err.find(word), std::string::npos) << r.err;
    }
}

} // namespace
