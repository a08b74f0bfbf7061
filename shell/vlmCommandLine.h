#pragma once
// The program's command line: words separated by blanks, a word in double
// quotes may hold blanks; "/O FILE" (or "-o FILE") opens a saved game,
// "/P NAME" (or "-p NAME") switches to a player, "--help" and "--version"
// print and end the program, other switches are ignored, and a plain word
// names the game to start.

#include <string>
#include <string_view>
#include <vector>

struct vlmCommandLine {
    std::string game;
    std::string file;
    std::string player;
    // What a player at a terminal expects: text on standard output, no window.
    bool help = false;
    bool version = false;

    static constexpr const char* kVersionText = "quillon 4.40\n";
    static constexpr const char* kHelpText =
        "Usage: quillon [-p PLAYER] [-o FILE] [GAME]\n"
        "Solitaire card games: opens the game list, or starts GAME.\n"
        "\n"
        "  -p, /P PLAYER   play as PLAYER\n"
        "  -o, /O FILE     open a saved game (a .velmora file)\n"
        "  GAME            start this game (its name, or its file base name)\n"
        "  --help          print this text and end\n"
        "  --version       print the version and end\n";

    bool HasRequest() const { return !game.empty() || !file.empty(); }

    // From one command-line text, as a desktop launcher passes it.
    static vlmCommandLine Parse(std::string_view text);
    // From words the shell already split (argv without the program name).
    static vlmCommandLine FromWords(const std::vector<std::string>& words);
    static std::vector<std::string> SplitWords(std::string_view text);
};
