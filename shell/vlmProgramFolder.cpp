/*
 * Finds the data folder by trying places in order of preference: Candidates lists them without
 * looking at the disk for the marker, and Find takes the first that holds it.
 */
#include "shell/vlmProgramFolder.h"

#include <cstdlib>
#include <filesystem>

#ifndef QUILLON_BUILD_DATA_DIR
#define QUILLON_BUILD_DATA_DIR "data"
#endif

namespace vlmProgramFolder {

std::vector<std::string> Candidates(const std::string& executable,
                                    const std::optional<std::string>& stored) {
    std::vector<std::string> out;
    if (const char* env = std::getenv("QUILLON_DATA"); env && *env) out.push_back(env);
    if (!executable.empty()) {
        // Two levels up from the program file: /usr/bin/quillon gives /usr/share/quillon.
        const std::filesystem::path bin = std::filesystem::path(executable).parent_path();
        out.push_back((bin.parent_path() / "share" / "quillon").string());
    }
    out.push_back(QUILLON_BUILD_DATA_DIR);
    out.push_back(std::filesystem::current_path().string());
    if (stored && !stored->empty()) out.push_back(*stored);
    return out;
}

std::optional<std::string> Find(const std::vector<std::string>& candidates) {
    for (const std::string& folder : candidates) {
        std::error_code error;
        // A folder that cannot be examined counts as one without the marker, and the search goes
        // on. The result is made absolute, so a relative candidate such as "data" still holds if
        // the current folder changes later.
        if (std::filesystem::is_regular_file(std::filesystem::path(folder) / kMarker, error))
            return std::filesystem::absolute(folder, error).lexically_normal().string();
    }
    return std::nullopt;
}

} // namespace vlmProgramFolder
