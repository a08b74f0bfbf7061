#pragma once
// Where the program's data lives (game file, card sets, pictures, sounds):
// the folder holding "splash.iface", looked for in $QUILLON_DATA, beside an
// installed program (../share/quillon), in the build tree, in the current
// folder and in the folder stored as "path" by an earlier start.

#include <optional>
#include <string>
#include <vector>

namespace vlmProgramFolder {
inline constexpr const char* kMarker = "splash.iface";

// The places to look, in order.
std::vector<std::string> Candidates(const std::string& executable,
                                    const std::optional<std::string>& stored);
// The first candidate holding the marker file.
std::optional<std::string> Find(const std::vector<std::string>& candidates);
} // namespace vlmProgramFolder
