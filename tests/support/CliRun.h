#pragma once
// Runs quillon-cli in-process, as the program's main would, and keeps what it
// printed. Standard input can be given for steps read with "-".

#include "cli/Commands.h"

#include <cstdio>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace clitest {

struct CliRun {
    int status = 0;
    std::string out;
    std::string err;
};

inline std::string ReadAndClose(std::FILE* f) {
    std::string text;
    if (!f) return text;
    std::rewind(f);
    char buf[4096];
    for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, f)) > 0;) text.append(buf, n);
    std::fclose(f);
    return text;
}

inline CliRun RunCli(const std::vector<std::string>& args, const std::string& input = {}) {
    std::istringstream in(input);
    std::streambuf* saved = std::cin.rdbuf(in.rdbuf());
    std::FILE* out = std::tmpfile();
    std::FILE* err = std::tmpfile();
    CliRun r;
    r.status = quillon::cli::Run(args, out, err);
    std::cin.rdbuf(saved);
    r.out = ReadAndClose(out);
    r.err = ReadAndClose(err);
    return r;
}

} // namespace clitest
