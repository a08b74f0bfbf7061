/*
 * Checks how player names turn into folders and where the data and settings roots lie. An encoded
 * name must stay below the data folder, differ from the other listed names' folders and decode
 * back to exactly the same bytes. The roots come from a given home or from XDG_DATA_HOME, and
 * player folders and game files are then resolved against a root.
 */
#include "playerdata/vlmDataFolders.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <set>

namespace {

TEST(DataFolders, EveryNameMapsToItsOwnFolderInsideTheDataFolder) {
    // Some entries would merge under a simpler encoding: "a/b" becomes "a%2Fb", so the percent
    // sign in a name spelled "a%2Fb" has to be escaped too. The long ones test the split into
    // levels: after 119 letters, a three-byte escape no longer fits into 120 bytes.
    const std::string names[] = {
        "Ann",
        "ann",
        "..",
        ".",
        "a/b",
        "a%2Fb",
        "a\\b",
        "CON",
        "con.txt",
        "Com1",
        "LPT9",
        "COM",
        " Ann ",
        "Ann.",
        std::string("tab\there"),
        std::string("nul\0byte", 8),
        "Zoë",
        std::string(300, 'x'),
        std::string(300, '/'),
        std::string(119, 'y') + "/",
        "a+b",
        "~",
        "%",
    };
    std::set<std::string> folders;
    for (const std::string& name : names) {
        const std::string folder = vlmEncodeFolderName(name);
        SCOPED_TRACE(folder);
        EXPECT_TRUE(folders.insert(folder).second) << "two names share a folder";
        EXPECT_EQ(vlmDecodeFolderName(folder), name);
        // Each level is a plain name of at most 120 bytes: never "." or "..",
        // never empty, so the path cannot climb out.
        for (const auto& part : std::filesystem::path(folder)) {
            const std::string level = part.string();
            EXPECT_FALSE(level.empty() || level == "." || level == "..");
            EXPECT_LE(level.size(), 120u);
            EXPECT_EQ(level.find('\\'), std::string::npos);
        }
        // The path is normalised as text, without touching the disk, so a ".." hidden in it would
        // show up as a lost prefix.
        const auto normal = std::filesystem::path("/data/" + folder).lexically_normal().string();
        EXPECT_TRUE(normal.starts_with("/data/")) << normal;
    }
    EXPECT_EQ(vlmEncodeFolderName("Ann Smith"), "Ann Smith") << "plain names stay readable";
    EXPECT_FALSE(vlmDecodeFolderName("%2"));
    EXPECT_FALSE(vlmDecodeFolderName("a%2fb")) << "only the encoder's own spelling";
    EXPECT_FALSE(vlmDecodeFolderName("../x"));
}

TEST(DataFolders, RootsFollowHomeOrXdg) {
    EXPECT_EQ(vlmDataFolders::ForUser("/h").Root(), "/h/.local/share/Velmora/Quillon");
    EXPECT_EQ(vlmDataFolders::SettingsFile("/h"), "/h/.config/Velmora/Quillon.ini");
    ::setenv("XDG_DATA_HOME", "/xdg", 1);
    EXPECT_EQ(vlmDataFolders::ForUser().Root(), "/xdg/Velmora/Quillon");
    ::setenv("XDG_DATA_HOME", "relative", 1);
    // A relative XDG_DATA_HOME is ignored in favour of the default below the home folder. Only the
    // ending is compared, because the home depends on who runs the test.
    EXPECT_TRUE(vlmDataFolders::ForUser().Root().ends_with("/.local/share/Velmora/Quillon"));
    ::unsetenv("XDG_DATA_HOME");

    vlmDataFolders folders("/d");
    EXPECT_EQ(folders.PlayerFolder("a/b"), "/d/a%2Fb");
    // No name gives no folder, rather than the data root that all players share.
    EXPECT_EQ(folders.PlayerFolder(""), "");
    EXPECT_EQ(folders.ResolveFile("Ann", "game.velmora"), "/d/Ann/game.velmora");
    // An absolute file name is kept as it is; only a bare name is placed in the player's folder.
    EXPECT_EQ(folders.ResolveFile("Ann", "/tmp/x.velmora"), "/tmp/x.velmora");
}

} // namespace
