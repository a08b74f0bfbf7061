#pragma once
// The program's command line: words separated by blanks, a word in double
// quotes may hold blanks; "/O FILE" (or "-o FILE") opens a saved game,
// "/P NAME" (or "-p NAME") switches to a player, other switches are
// ignored, and a plain word names the game to start.

#include <string>
#include <string_view>
#include <vector>

struct vlmCommandLine {
    std::string game;
    std::string file;
    std::string player;

    bool HasRequest() const { return !game.empty() || !file.empty(); }

    // From one command-line text, as a desktop launcher passes it.
    static vlmCommandLine Parse(std::string_view text);
    // From words the shell already split (argv without the program name).
    static vlmCommandLine FromWords(const std::vector<std::string>& words);
    static std::vector<std::string> SplitWords(std::string_view text);
};
