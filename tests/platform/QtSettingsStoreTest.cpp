/*
 * Runs vlmQtSettingsStore, mostly through vlmOptions, against a real ini file in a temporary
 * folder. Most tests write through one store inside a block, let it go out of scope and open a
 * second one on the same file, so that what is checked comes from the disk and not from memory.
 * The others start from a file made by hand, damaged or impossible to write, and look at the
 * defaults, the copy set aside and the reason reported.
 */
#include "platform/vlmQtSettingsStore.h"
#include "playerdata/vlmOptions.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <sstream>

namespace {

// Gives each test a temporary folder of its own and the path of an ini file two levels below it.
// SetUp creates neither the file nor its "Velmora" folder, so a test that writes the file by hand
// must make the folder first.
class QtSettingsStore : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the six X in place, so the pattern has to be a writable string. If it
        // fails, the ASSERT ends SetUp before dir_ is set and the test body does not run.
        std::string pattern =
            (std::filesystem::temp_directory_path() / "quillon-ini-XXXXXX").string();
        ASSERT_TRUE(::mkdtemp(pattern.data()));
        dir_ = pattern;
        file_ = dir_ + "/Velmora/Quillon.ini";
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }
    std::string dir_;
    std::string file_;
};

TEST_F(QtSettingsStore, ValuesSurviveAndOddNamesStayOneKey) {
    // Each name must come back as one player, though it holds a separator, looks like a parent
    // folder or is 300 characters long. "%41" is how percent-encoding writes "A", so it shows
    // whether a name gets decoded once too often.
    const std::string names[] = {
        "Ann", "a/b", "a\\b", "..", "%41", "with space", "Zoë", std::string(300, 'x'), ""};
    {
        vlmQtSettingsStore store(file_);
        vlmOptions options(store);
        for (const auto& name : names) options.CreatePlayer(name);
        // The largest 32-bit number would come back changed or be refused if it passed through a
        // signed 32-bit type on the way.
        store.WriteNumber(vlmOptions::GameKey("a/b", "Baker's Game"), "GamesPlayed", 0xFFFFFFFFu);
        store.WriteText(vlmOptions::OptionsKey(), "player", "a/b");
        store.WriteBytes(vlmOptions::OptionsKey(), "colors", {0, 1, 2, 255});
        ASSERT_TRUE(store.Sync());
    }
    vlmQtSettingsStore store(file_);
    vlmOptions options(store);
    auto players = options.Players();
    // Both lists are sorted, so the test does not depend on the order in which Players gives the
    // names.
    std::sort(players.begin(), players.end());
    std::vector<std::string> expected;
    for (const auto& name : names)
        if (!name.empty()) expected.push_back(name);
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(players, expected) << "every name but the empty one, which no player can have";

    // LoadGlobal goes first because it fills global.player, the name whose options LoadPlayer then
    // reads.
    options.LoadGlobal();
    EXPECT_EQ(options.global.player, "a/b");
    ASSERT_TRUE(options.LoadPlayer());
    EXPECT_EQ(options.player, vlmPlayerOptions{});
    EXPECT_EQ(store.ReadNumber(vlmOptions::GameKey("a/b", "Baker's Game"), "GamesPlayed"),
              0xFFFFFFFFu);
    EXPECT_EQ(store.ReadBytes(vlmOptions::OptionsKey(), "colors", 64),
              (std::vector<unsigned char>{0, 1, 2, 255}));
    // A value of the wrong kind or over the limit reads as absent and is not converted or cut. The
    // limit has to be larger than the length: "a/b" has 3 characters and is refused at 3.
    EXPECT_FALSE(store.ReadText(vlmOptions::OptionsKey(), "colors", 64)) << "bytes are not a text";
    EXPECT_FALSE(store.ReadText(vlmOptions::OptionsKey(), "player", 3))
        << "a text that does not fit";
    EXPECT_FALSE(store.ReadNumber(vlmOptions::OptionsKey(), "player"));

    // Deleting takes the player's key and the games below it, but must leave "a\\b", which differs
    // from "a/b" in the separator alone.
    EXPECT_TRUE(options.DeletePlayer("a/b"));
    EXPECT_FALSE(store.KeyExists(vlmOptions::PlayerKey("a/b")));
    EXPECT_FALSE(store.KeyExists(vlmOptions::GameKey("a/b", "Baker's Game")));
    EXPECT_TRUE(store.KeyExists(vlmOptions::PlayerKey("a\\b")));
}

TEST_F(QtSettingsStore, AHandEditedFileIsReadSafely) {
    std::filesystem::create_directories(dir_ + "/Velmora");
    // QSettings takes a backslash inside an ini key as the separator between groups, so these
    // lines land under the player's key.
    const std::string player = "Velmora\\Quillon\\4.0\\players\\Ann\\";
    // The stream is a temporary that closes at the end of this statement, so the file is complete
    // before the store opens it.
    std::ofstream(file_) << "[software]\n"
                         << player << "timeout=not a number\n"
                         << player << "virtualwidth=99999999999\n"
                         << player << "name=" << std::string(500, 'n') << "\n"
                         << player << "email=ok\n";
    vlmQtSettingsStore store(file_);
    vlmOptions options(store);
    options.global.player = "Ann";
    ASSERT_TRUE(options.LoadPlayer());
    // Each unusable value falls back to its default without spoiling the others: a timeout that is
    // no number gives 15, a width above the 32-bit limit of 4294967295 gives 640, and a name of
    // 500 characters gives an empty one. The good email is still read.
    EXPECT_EQ(options.player.timeout, 15);
    EXPECT_EQ(options.player.virtualwidth, 640);
    EXPECT_EQ(options.player.name, "");
    EXPECT_EQ(options.player.email, "ok");
}

TEST_F(QtSettingsStore, UnchangedValuesLeaveTheFileAlone) {
    const vlmSettingsKey key = vlmOptions::OptionsKey();
    const auto writeAll = [&](vlmQtSettingsStore& store, std::uint32_t number) {
        EXPECT_TRUE(store.WriteNumber(key, "number", number));
        EXPECT_TRUE(store.WriteText(key, "text", "@a value"));
        EXPECT_TRUE(store.WriteText(key, "empty", ""));
        EXPECT_TRUE(store.WriteBytes(key, "bytes", {0, 1, 255}));
        EXPECT_TRUE(store.Sync());
    };
    // A comment line of our own survives only while the file is not written.
    const auto marked = [&] {
        std::ifstream in(file_);
        const std::string text((std::istreambuf_iterator<char>(in)), {});
        return text.find("; mark") != std::string::npos;
    };
    {
        vlmQtSettingsStore store(file_);
        writeAll(store, 7);
    }
    // Appended after the first store has gone out of scope, so that store cannot write over the
    // mark.
    std::ofstream(file_, std::ios::app) << "; mark\n";
    {
        vlmQtSettingsStore store(file_);
        // The same four values again, so Sync finds nothing to write and the mark stays.
        writeAll(store, 7);
        // Text that reads as the stored number is the same value.
        EXPECT_TRUE(store.WriteText(key, "number", "7"));
        ASSERT_TRUE(store.Sync());
    }
    EXPECT_TRUE(marked());
    {
        vlmQtSettingsStore store(file_);
        // The number changes from 7 to 8, which is enough to have the file written anew and the
        // mark lost.
        writeAll(store, 8);
        // Bytes are not text, even with the same characters.
        EXPECT_TRUE(store.WriteBytes(key, "text", {'@', 'a'}));
        ASSERT_TRUE(store.Sync());
    }
    EXPECT_FALSE(marked());
    vlmQtSettingsStore store(file_);
    EXPECT_EQ(store.ReadNumber(key, "number"), 8u);
    EXPECT_EQ(store.ReadBytes(key, "text", 16), (std::vector<unsigned char>{'@', 'a'}));
    EXPECT_EQ(store.ReadText(key, "empty", 16), "");
}

// Reads a file byte for byte; binary mode keeps line ends as they are. A file that cannot be
// opened gives an empty string.
std::string Contents(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// A file QSettings would read only in part is kept as it was and the
// player told, never rewritten with what was understood of it.
TEST_F(QtSettingsStore, AFileThatCannotBeReadWholeIsSetAsideNotRewritten) {
    {
        vlmQtSettingsStore store(file_);
        vlmOptions options(store);
        options.CreatePlayer("Ann");
        options.global.player = "Ann";
        options.SaveGlobal();
        ASSERT_TRUE(store.Sync());
        EXPECT_EQ(store.Problem(), "");
    }
    const std::string good = Contents(file_);
    // The position just behind a line end in the second half, so that an inserted piece starts a
    // line of its own with good lines before and after it.
    const std::size_t middle = good.find("\n", good.size() / 2) + 1;
    struct Case {
        const char* what;
        std::string bytes;
    };
    // The two strings with zero bytes carry their length, 7 and 16, because a plain literal would
    // end at the first zero.
    const Case cases[] = {
        {"a binary line",
         good.substr(0, middle) + std::string("\x01\0\xff\xfe\"x\n", 7) + good.substr(middle)},
        {"an open quote", good.substr(0, middle) + "k=\"open\n" + good.substr(middle)},
        {"a joining backslash", good.substr(0, middle) + "k=a\\\n" + good.substr(middle)},
        {"garbage", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::ofstream(file_, std::ios::binary | std::ios::trunc) << c.bytes;
        {
            vlmQtSettingsStore store(file_);
            // Opening alone must notice the damage, before anything is written, and name the copy
            // it set aside.
            EXPECT_NE(store.Problem().find(file_ + ".damaged"), std::string::npos)
                << store.Problem();
            vlmOptions options(store);
            // No player is taken from the readable part. The store starts out empty and can be
            // written, while the copy keeps the damaged bytes exactly.
            EXPECT_TRUE(options.Players().empty());
            options.CreatePlayer("Bo");
            EXPECT_TRUE(store.Commit());
        }
        EXPECT_EQ(Contents(file_ + ".damaged"), c.bytes);
        EXPECT_EQ(Contents(file_).find("Ann"), std::string::npos);
        // Removed so that the next case has to make its own copy.
        std::filesystem::remove(file_ + ".damaged");
    }
}

TEST_F(QtSettingsStore, EverythingTheStoreWritesReadsBackWhole) {
    // Quotes, backslash, semicolon and equals sign all mean something in an ini file, so the key
    // tests the escaping of names as the texts below test that of values. A leading "@" matters as
    // well, since QSettings marks its own typed values with it.
    const vlmSettingsKey key = vlmOptions::PlayerKey("Zoë \"the\" \\ one;=");
    const std::string texts[] = {
        "he said \"hi\", ok", "ends in \\", "tab\tnew\nline\x01", "  spaces  ", "@at", "Zoë €", ""};
    {
        vlmQtSettingsStore store(file_);
        for (std::size_t i = 0; i < std::size(texts); ++i)
            store.WriteText(key, "t" + std::to_string(i), texts[i]);
        store.WriteBytes(key, "bytes", {0, 1, '"', '\\', '\n', 255});
        ASSERT_TRUE(store.Commit());
    }
    vlmQtSettingsStore store(file_);
    // What the store wrote itself must pass the check that sets damaged files aside, even with
    // escaped quotes and backslashes in it.
    EXPECT_EQ(store.Problem(), "");
    for (std::size_t i = 0; i < std::size(texts); ++i)
        EXPECT_EQ(store.ReadText(key, "t" + std::to_string(i), 64), texts[i]);
    EXPECT_EQ(store.ReadBytes(key, "bytes", 64),
              (std::vector<unsigned char>{0, 1, '"', '\\', '\n', 255}));
}

// Root writes into read-only folders, so the home that cannot hold the
// settings is a regular file.
TEST_F(QtSettingsStore, AWriteThatFailsIsReportedWithItsReason) {
    std::ofstream(dir_ + "/home") << "a file, not a folder";
    vlmQtSettingsStore store(dir_ + "/home/.config/Velmora/Quillon.ini");
    vlmOptions options(store);
    options.CreatePlayer("Ann");
    std::string why;
    // The reason must name the path that could not be made and carry the system's own words for
    // the error.
    EXPECT_FALSE(store.Commit(&why));
    EXPECT_NE(why.find(dir_ + "/home/.config"), std::string::npos) << why;
    EXPECT_NE(why.find("Not a directory"), std::string::npos) << why;
}

} // namespace
