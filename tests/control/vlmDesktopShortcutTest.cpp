// The desktop launcher: its file stays in the desktop folder whatever the
// names, and its command line carries the player and the game.
#include "control/vlmDesktopShortcut.h"

#include "playerdata/vlmPrompter.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

class FakePlatform final : public vlmShortcutPlatform {
public:
    std::optional<std::string> DesktopFolder() override { return folder; }
    std::string ProgramPath() override { return "/usr/bin/quillon"; }
    bool WriteLauncher(const std::string& p, const std::string& c) override {
        path = p;
        contents = c;
        return writes;
    }
    // The defaults let a launcher be created; a test resets the folder or turns writes off to make
    // creation fail.
    std::optional<std::string> folder = "/home/ann/Desktop";
    bool writes = true;
    std::string path, contents;
};

class Messages final : public vlmPrompter {
public:
    std::optional<std::string> PickFolder(const std::string&) override { return std::nullopt; }
    bool Ask(const std::string&, const std::string&) override { return true; }
    void Tell(const std::string& message, const std::string&) override { told.push_back(message); }
    std::vector<std::string> told;
};

TEST(vlmDesktopShortcut, LauncherCarriesPlayerAndGame) {
    FakePlatform platform;
    Messages messages;
    ASSERT_TRUE(vlmCreateDesktopShortcut(platform, messages, "Ann", "FreeCell"));
    EXPECT_EQ(platform.path, "/home/ann/Desktop/Ann's FreeCell.desktop");
    // The newline on each side of the searched text pins a whole line, so extra text before or
    // after the name would fail.
    EXPECT_NE(platform.contents.find("\nName=Ann's FreeCell\n"), std::string::npos)
        << platform.contents;
    EXPECT_NE(platform.contents.find("\nExec=\"/usr/bin/quillon\" /p \"Ann\" \"FreeCell\"\n"),
              std::string::npos)
        << platform.contents;
    EXPECT_EQ(messages.told,
              std::vector<std::string>{"A desktop shortcut has been created for FreeCell."});
}

TEST(vlmDesktopShortcut, NamesNeverLeaveTheFolderOrBreakTheCommandLine) {
    // A slash becomes an underscore and so does a leading dot, while later dots stay: "../../etc"
    // turns into "_._.._etc", which is one plain file name.
    EXPECT_EQ(vlmShortcutFileName("../../etc", "x/y"), "_._.._etc's x_y.desktop");
    EXPECT_EQ(vlmShortcutFileName(".hidden", "a\nb"), "_hidden's a_b.desktop");
    const std::string entry = vlmShortcutEntry("/opt/q", "A\"$`\\", "50%\nExec=rm");
    // In the expected entry, a quote, dollar sign or backquote inside an argument has two
    // backslashes before it, and a backslash becomes four. This is because the value is unescaped
    // once as a desktop entry string and again as a quoted argument. A percent sign is doubled so
    // it does not start a field code, and the line break becomes a backslash and an n.
    EXPECT_NE(entry.find("Exec=\"/opt/q\" /p \"A\\\\\"\\\\$\\\\`\\\\\\\\\" \"50%%\\nExec=rm\"\n"),
              std::string::npos)
        << entry;
    EXPECT_EQ(entry.find("\nExec=rm"), std::string::npos) << "a name cannot add a line";
}

TEST(vlmDesktopShortcut, AShortcutThatCannotBeMadeShowsNothing) {
    FakePlatform platform;
    Messages messages;
    platform.writes = false;
    EXPECT_FALSE(vlmCreateDesktopShortcut(platform, messages, "Ann", "FreeCell"));
    platform.folder.reset();
    EXPECT_FALSE(vlmCreateDesktopShortcut(platform, messages, "Ann", "FreeCell"));
    // Covers both failed attempts above, since one prompter serves the two calls.
    EXPECT_TRUE(messages.told.empty());
}

} // namespace
