/*
 * Hands whole command lines, each as one string, to vlmCommandLine::Parse and checks the game,
 * file and player it picks out, and the help and version flags.
 */
#include "shell/vlmCommandLine.h"

#include <gtest/gtest.h>

TEST(CommandLine, SwitchesQuotesAndGameNames) {
    struct Case {
        const char* text;
        const char* game;
        const char* file;
        const char* player;
    };
    // The word after /p is the player and the word after /o the file, with either dash or slash
    // and in either case. An unknown /x takes no value, so the FreeCell behind it is still the
    // game.
    const Case cases[] = {
        {"/p Guest Klondike", "Klondike", "", "Guest"},
        {"-P \"Ann Lee\" \"Eight Off\"", "Eight Off", "", "Ann Lee"},
        {"/O \"/home/ann/My Games/fc.velmora\"", "", "/home/ann/My Games/fc.velmora", ""},
        {"-o game.velmora /x FreeCell", "FreeCell", "game.velmora", ""},
        {"  /p  ", "", "", ""},
        {"\"unterminated word", "unterminated word", "", ""},
    };
    for (const Case& c : cases) {
        const vlmCommandLine line = vlmCommandLine::Parse(c.text);
        EXPECT_EQ(line.game, c.game) << c.text;
        EXPECT_EQ(line.file, c.file) << c.text;
        EXPECT_EQ(line.player, c.player) << c.text;
    }
    // A player's name alone asks for nothing to be opened; a game does.
    EXPECT_FALSE(vlmCommandLine::Parse("/p Guest").HasRequest());
    EXPECT_TRUE(vlmCommandLine::Parse("FreeCell").HasRequest());
}

TEST(CommandLine, HelpAndVersionAreAskedForExactly) {
    EXPECT_TRUE(vlmCommandLine::Parse("--help").help);
    EXPECT_TRUE(vlmCommandLine::Parse("FreeCell --version").version);
    // Old switches keep their meaning: -h and /? are ignored as before.
    for (const char* text : {"-h", "/?", "--helpme", "\"--help me\""}) {
        const vlmCommandLine line = vlmCommandLine::Parse(text);
        EXPECT_FALSE(line.help || line.version) << text;
    }
}
