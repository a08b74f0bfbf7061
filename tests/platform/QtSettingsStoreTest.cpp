#include "platform/vlmQtSettingsStore.h"
#include "playerdata/vlmOptions.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>

namespace {

class QtSettingsStore : public ::testing::Test {
protected:
    void SetUp() override {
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
    const std::string names[] = {
        "Ann", "a/b", "a\\b", "..", "%41", "with space", "Zoë", std::string(300, 'x'), ""};
    {
        vlmQtSettingsStore store(file_);
        vlmOptions options(store);
        for (const auto& name : names) options.CreatePlayer(name);
        store.WriteNumber(vlmOptions::GameKey("a/b", "Baker's Game"), "GamesPlayed", 0xFFFFFFFFu);
        store.WriteText(vlmOptions::OptionsKey(), "player", "a/b");
        store.WriteBytes(vlmOptions::OptionsKey(), "colors", {0, 1, 2, 255});
        ASSERT_TRUE(store.Sync());
    }
    vlmQtSettingsStore store(file_);
    vlmOptions options(store);
    auto players = options.Players();
    std::sort(players.begin(), players.end());
    std::vector<std::string> expected;
    for (const auto& name : names)
        if (!name.empty()) expected.push_back(name);
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(players, expected) << "every name but the empty one, which no player can have";

    options.LoadGlobal();
    EXPECT_EQ(options.global.player, "a/b");
    ASSERT_TRUE(options.LoadPlayer());
    EXPECT_EQ(options.player, vlmPlayerOptions{});
    EXPECT_EQ(store.ReadNumber(vlmOptions::GameKey("a/b", "Baker's Game"), "GamesPlayed"),
              0xFFFFFFFFu);
    EXPECT_EQ(store.ReadBytes(vlmOptions::OptionsKey(), "colors", 64),
              (std::vector<unsigned char>{0, 1, 2, 255}));
    EXPECT_FALSE(store.ReadText(vlmOptions::OptionsKey(), "colors", 64)) << "bytes are not a text";
    EXPECT_FALSE(store.ReadText(vlmOptions::OptionsKey(), "player", 3))
        << "a text that does not fit";
    EXPECT_FALSE(store.ReadNumber(vlmOptions::OptionsKey(), "player"));

    EXPECT_TRUE(options.DeletePlayer("a/b"));
    EXPECT_FALSE(store.KeyExists(vlmOptions::PlayerKey("a/b")));
    EXPECT_FALSE(store.KeyExists(vlmOptions::GameKey("a/b", "Baker's Game")));
    EXPECT_TRUE(store.KeyExists(vlmOptions::PlayerKey("a\\b")));
}

TEST_F(QtSettingsStore, AHandEditedFileIsReadSafely) {
    std::filesystem::create_directories(dir_ + "/Velmora");
    const std::string player = "Velmora\\Quillon\\4.0\\players\\Ann\\";
    std::ofstream(file_) << "[software]\n"
                         << player << "timeout=not a number\n"
                         << player << "virtualwidth=99999999999\n"
                         << player << "name=" << std::string(500, 'n') << "\n"
                         << player << "email=ok\n";
    vlmQtSettingsStore store(file_);
    vlmOptions options(store);
    options.global.player = "Ann";
    ASSERT_TRUE(options.LoadPlayer());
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
    std::ofstream(file_, std::ios::app) << "; mark\n";
    {
        vlmQtSettingsStore store(file_);
        writeAll(store, 7);
        // Text that reads as the stored number is the same value.
        EXPECT_TRUE(store.WriteText(key, "number", "7"));
        ASSERT_TRUE(store.Sync());
    }
    EXPECT_TRUE(marked());
    {
        vlmQtSettingsStore store(file_);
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

} // namespace
