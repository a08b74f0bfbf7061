// quillon-cli: the headless companion program. It drives the same libraries
// as the window, without a screen, for players' scripts and for the tests.

#include "cli/Commands.h"

#include <cstdio>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    return quillon::cli::Run(args, stdout, stderr);
}
