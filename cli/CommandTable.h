#pragma once
// What each command of quillon-cli sees, and the table the commands form.
// Every group of commands lives in a file of its own and contributes its
// entries through one function declared here.

#include "cli/Commands.h"
#include "definitions/vlmGameCatalogue.h"
#include "engine/vlmCommand.h"
#include "lib/clFailure.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class vlmSolitaireGame;

namespace quillon::cli {

// Global options; they may stand anywhere on the command line.
struct Options {
    std::string dataDir;    // --data DIR: the program's data folder
    std::string gamesFile;  // --games FILE: the game file instead of DATA/quillon.vlmgames
    std::string customFile; // --custom FILE: a custom game file (.xml read as plain text)
    bool json = false;      // --json: machine-readable output
    bool autoplay = false;  // --autoplay: automatic play after each step
    std::string home;       // --home DIR: stands for the user's home (settings and player data)
    std::string player;     // --player NAME: the player the command acts for
    std::string saveFile;   // --save FILE: play saves the game there afterwards
    bool record = false;    // --record: play records the finished game in the statistics
    std::string time;       // --time TENTHS: the game's clock for --record
};

struct Context {
    Options options;
    std::vector<std::string> args; // after the command word
    std::FILE* out;
    std::FILE* err;

    // Prints one line "quillon-cli: message" and gives the error status.
    // Control characters other than line ends are printed escaped: messages
    // quote names read from files, which must not steer the terminal.
    int Fail(const std::string& message) const;
    // The same for a failure of the layers below, shown as clFailure::Text
    // ("message (operation)"), the one form every command prints them in.
    int Fail(const clFailure& failure) const;
};

// `text` with control characters (and DEL) written as \xHH, line ends
// kept when `keepLineEnds`.
std::string Printable(const std::string& text, bool keepLineEnds = false);

struct Command {
    const char* name;
    const char* synopsis; // one help line, "name ARGS   what it does"
    std::function<int(const Context&)> run;
};

std::vector<Command> FileCommands();     // pack, unpack
std::vector<Command> GameCommands();     // games, show
std::vector<Command> CardCommands();     // cards
std::vector<Command> PlayCommands();     // deal, play
std::vector<Command> PlayerCommands();   // players, stats, open
std::vector<Command> DescribeCommands(); // describe
std::vector<Command> RenderCommands();   // render

// The catalogue stays alive with the game: entries hold the documents.
struct OpenedGame {
    vlmGameCatalogue catalogue;
    std::unique_ptr<vlmSolitaireGame> game;
    OpenedGame();
    ~OpenedGame();
};
// Finds, reads and deals the game (PlayCommands.cpp); on failure prints why
// and gives false.
bool OpenGame(const Context& c, const std::string& name, std::int32_t number, OpenedGame& opened,
              int& status);
// The table as text, or as JSON with `jsonExtra` members added.
void PrintTable(const Context& c, const vlmSolitaireGame& game, const std::string& jsonExtra = {});
// After the steps of `play` were all carried out: --save and --record
// (PlayerCommands.cpp). Gives the exit status.
int FinishPlay(const Context& c, OpenedGame& opened);

// GAME NUMBER STEP... of the command line (PlayCommands.cpp): the number and
// the steps read, or false with the failure reported in `status`.
bool ReadNumberAndSteps(const Context& c, const char* usage, std::int32_t& number,
                        std::vector<vlmCommand>& steps, int& status);
// Runs the steps through game control as `play` does; the first refused one
// is reported and gives false with `status` kExitRefused.
bool RunSteps(const Context& c, vlmSolitaireGame& game, const std::vector<vlmCommand>& steps,
              int& status);

// The program's data folder (--data, $QUILLON_DATA or the build's) and the
// game file the options name (GameCommands.cpp), and the catalogue read
// from it and the custom file; on failure prints why and gives false.
std::string DataDir(const Options& options);
std::string GameFilePath(const Options& options);
bool LoadCatalogue(const Context& c, vlmGameCatalogue& catalogue, int& status);

} // namespace quillon::cli
