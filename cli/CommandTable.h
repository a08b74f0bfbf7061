#pragma once
// What each command of quillon-cli sees, and the table the commands form.
// Every group of commands lives in a file of its own and contributes its
// entries through one function declared here.

#include "cli/Commands.h"
#include "lib/clFailure.h"

#include <functional>
#include <string>
#include <vector>

class vlmGameCatalogue;

namespace quillon::cli {

// Global options, given before the command word.
struct Options {
    std::string dataDir;    // --data DIR: the program's data folder
    std::string gamesFile;  // --games FILE: the game file instead of DATA/quillon.vlmgames
    std::string customFile; // --custom FILE: a custom game file (.xml read as plain text)
    bool json = false;      // --json: machine-readable output
    bool autoplay = false;  // --autoplay: automatic play after each step
};

struct Context {
    Options options;
    std::vector<std::string> args; // after the command word
    std::FILE* out;
    std::FILE* err;

    // Prints one line "quillon-cli: message" and gives the error status.
    int Fail(const std::string& message) const;
    // The same for a failure of the layers below, shown as clFailure::Text
    // ("message (operation)"), the one form every command prints them in.
    int Fail(const clFailure& failure) const;
};

struct Command {
    const char* name;
    const char* synopsis; // one help line, "name ARGS   what it does"
    std::function<int(const Context&)> run;
};

std::vector<Command> FileCommands(); // pack, unpack
std::vector<Command> GameCommands(); // games, show
std::vector<Command> CardCommands(); // cards
std::vector<Command> PlayCommands(); // deal, play

// The game file the options name (GameCommands.cpp), and the catalogue read
// from it and the custom file; on failure prints why and gives false.
std::string GameFilePath(const Options& options);
bool LoadCatalogue(const Context& c, vlmGameCatalogue& catalogue, int& status);

} // namespace quillon::cli
