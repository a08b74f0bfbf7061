#pragma once
// The commands of quillon-cli, callable in-process so tests share the code path.

#include <cstdio>
#include <string>
#include <vector>

namespace quillon::cli {

// Exit statuses of the tool.
inline constexpr int kExitOk = 0;
inline constexpr int kExitError = 2;   // usage errors, unreadable or bad files
inline constexpr int kExitRefused = 3; // a play step was refused

// Runs one command line (without the program name), writing to out and err.
int Run(const std::vector<std::string>& args, std::FILE* out, std::FILE* err);

} // namespace quillon::cli
