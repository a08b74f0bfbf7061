// Runs one scenario file through `quillon-cli play` in-process and compares
// what it prints with the table the file expects. A scenario file reads:
//
//   # what the scenario shows (comment lines start with '#')
//   games: data/games.xml          game file, relative to the scenario
//   game: Cells
//   number: 1
//   options: --autoplay            optional global options
//   status: 3                      optional exit status, 0 when absent
//   steps:
//   T6>R0
//   undo
//   expect:
//   Cells #1
//   ...                            everything up to the end of the file
#include "cli/Commands.h"
#include "tests/support/CliRun.h"

#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::string Trim(const std::string& s) {
    const auto first = s.find_first_not_of(" \t\r");
    if (first == std::string::npos) return {};
    return s.substr(first, s.find_last_not_of(" \t\r") - first + 1);
}

int Fail(const std::string& file, const std::string& why) {
    std::cerr << file << ": " << why << "\n";
    return 1;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) return Fail("play_scenario", "usage: play_scenario FILE.play");
    const std::string path = argv[1];
    std::ifstream in(path);
    if (!in) return Fail(path, "cannot read");
    const std::string dir = path.substr(0, path.find_last_of('/') + 1);

    std::string games, game, number, options;
    int status = 0;
    std::vector<std::string> steps;
    std::string expected;
    enum { header, inSteps, inExpect } part = header;
    for (std::string line; std::getline(in, line);) {
        if (part == inExpect) {
            expected += line + "\n";
            continue;
        }
        const std::string text = Trim(line);
        if (text.empty() || text[0] == '#') continue;
        if (text == "steps:") {
            part = inSteps;
        } else if (text == "expect:") {
            part = inExpect;
        } else if (part == inSteps) {
            steps.push_back(text);
        } else {
            const auto colon = text.find(':');
            if (colon == std::string::npos) return Fail(path, "not a header line: " + text);
            const std::string key = text.substr(0, colon), value = Trim(text.substr(colon + 1));
            if (key == "games")
                games = value.starts_with("/") ? value : dir + value;
            else if (key == "game")
                game = value;
            else if (key == "number")
                number = value;
            else if (key == "options")
                options = value;
            else if (key == "status")
                status = std::stoi(value);
            else
                return Fail(path, "unknown header '" + key + "'");
        }
    }
    if (games.empty() || game.empty() || number.empty() || part != inExpect)
        return Fail(path, "needs games:, game:, number: and expect:");

    std::vector<std::string> args = {"--games", games};
    std::istringstream words(options);
    for (std::string word; words >> word;) args.push_back(word);
    args.insert(args.end(), {"play", game, number});
    args.insert(args.end(), steps.begin(), steps.end());

    const clitest::CliRun run = clitest::RunCli(args);
    const int got = run.status;
    const std::string& printed = run.out;
    const std::string& messages = run.err;
    if (got == status && printed == expected) return 0;
    std::cerr << path << ": exit status " << got << " (expected " << status << ")\n"
              << "--- expected\n"
              << expected << "--- printed\n"
              << printed << "--- messages\n"
              << messages;
    return 1;
}
