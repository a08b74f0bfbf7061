/*
 * Builds the list of card-set files found in two folders and turns option paths into indexes of
 * that list. A scan collects sorted file names first, then reads each file's info, and it replaces
 * the old list only when the program's folder had candidates. It also resets the three indexes, so
 * Select has to follow a scan for the options to take effect again.
 */
#include "presentation/vlmCardSetList.h"

#include <algorithm>
#include <filesystem>
#include <strings.h>
#include <system_error>

namespace fs = std::filesystem;

namespace {

// The name must be longer than the ending, so a file called just ".cards" is not taken.
bool EndsWithNoCase(const std::string& name, const char* ending) {
    size_t n = std::char_traits<char>::length(ending);
    return name.size() > n && ::strcasecmp(name.c_str() + name.size() - n, ending) == 0;
}

// Names of the regular files in `folder` ending in `ending` (any case), sorted.
std::vector<std::string> FilesEndingIn(const std::string& folder, const char* ending) {
    std::vector<std::string> names;
    std::error_code error;
    fs::directory_iterator it(folder.empty() ? fs::path(".") : fs::path(folder), error);
    for (; !error && it != fs::directory_iterator(); it.increment(error)) {
        std::string name = it->path().filename().string();
        if (EndsWithNoCase(name, ending) && it->is_regular_file(error)) names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    return names;
}

// Empty names stand for the current folder. An error, such as a missing folder, counts as
// different.
bool SameFolder(const std::string& a, const std::string& b) {
    std::error_code error;
    bool same = fs::equivalent(a.empty() ? "." : a, b.empty() ? "." : b, error);
    return !error && same;
}

} // namespace

void vlmCardSetList::Scan(const std::string& programFolder, const std::string& playerFolder) {
    struct Found {
        std::string path;
        std::string file;
    };
    std::vector<Found> found;
    auto join = [](const std::string& folder, const std::string& name) {
        return folder.empty() ? name : folder + "/" + name;
    };
    for (const char* ending : {".cards", ".dat"})
        for (const auto& name : FilesEndingIn(programFolder, ending))
            found.push_back({name, join(programFolder, name)});
    // Returning here keeps the old sets and indexes, and the player's folder is not looked at.
    if (found.empty()) return;
    if (!playerFolder.empty() && !SameFolder(programFolder, playerFolder))
        for (const char* ending : {".cards", ".dat"})
            for (const auto& name : FilesEndingIn(playerFolder, ending))
                found.push_back({join(playerFolder, name), join(playerFolder, name)});

    sets_.clear();
    sets_.reserve(found.size());
    for (const auto& f : found) {
        auto info = ReadInfo(f.file);
        if (!info) continue;
        info->path = f.path;
        info->file = f.file;
        sets_.push_back(std::move(*info));
    }
    faces = backs = symbols = 0;
}

void vlmCardSetList::Select(const vlmCardChoice& choice) {
    faces = FindOrFirst(choice.cardset);
    backs = FindOrFirst(choice.backs);
    symbols = FindOrFirst(choice.symbols);
}

int vlmCardSetList::Find(const std::string& path) const {
    for (size_t i = 0; i < sets_.size(); ++i)
        if (::strcasecmp(sets_[i].path.c_str(), path.c_str()) == 0) return static_cast<int>(i);
    return -1;
}

// Find gives -1 for no match, which max turns into 0 even when the list is empty; Entry(0) is then
// null.
int vlmCardSetList::FindOrFirst(const std::string& path) const {
    return std::max(Find(path), 0);
}

// The pointer leads into sets_, so a scan that rebuilds the list invalidates it.
const vlmCardSetInfo* vlmCardSetList::Entry(int index) const {
    if (index < 0 || index >= static_cast<int>(sets_.size())) return nullptr;
    return &sets_[static_cast<size_t>(index)];
}
