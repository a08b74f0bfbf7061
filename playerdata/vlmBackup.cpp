#include "playerdata/vlmBackup.h"

#include "engine/vlmMoveHistory.h"
#include "lib/clFile.h"
#include "playerdata/vlmGameLog.h"
#include "playerdata/vlmGameResult.h"
#include "playerdata/vlmSavedGame.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <string_view>
#include <system_error>

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kPatterns[] = {".velmora", ".velmorac", ".log", ".climb"};
// A damaged backup names at most this many files; the rest are counted.
constexpr std::size_t kNamedDamage = 10;

bool EndsWithIgnoringCase(std::string_view text, std::string_view ending) {
    if (text.size() <= ending.size()) return false; // "*.log" needs a name before the ending
    text.remove_prefix(text.size() - ending.size());
    for (std::size_t i = 0; i < ending.size(); ++i) {
        char c = text[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != ending[i]) return false;
    }
    return true;
}

bool IsPlayerFile(const std::string& name) {
    for (std::string_view pattern : kPatterns)
        if (EndsWithIgnoringCase(name, pattern)) return true;
    return false;
}

bool HoldsAnything(const fs::path& folder) {
    std::error_code ec;
    fs::directory_iterator it(folder, ec);
    return !ec && it != fs::directory_iterator();
}

bool ContainsFolderName(const std::string& path) {
    return path.find(vlmBackupText::kFolderName) != std::string::npos;
}

// The player files of a folder, by path; none when it does not exist.
std::vector<fs::path> PlayerFiles(const fs::path& folder, std::string& problem) {
    std::vector<fs::path> files;
    std::error_code ec;
    if (!fs::exists(folder, ec)) return files;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code fileError;
        if (it->is_regular_file(fileError) && IsPlayerFile(it->path().filename().string()))
            files.push_back(it->path());
    }
    if (ec) problem = folder.string() + ": " + ec.message();
    return files;
}

bool Inside(const fs::path& inner, const fs::path& outer) {
    auto i = inner.begin();
    for (auto o = outer.begin(); o != outer.end(); ++o, ++i)
        if (i == inner.end() || *i != *o) return false;
    return true;
}

// Whether one folder holds the other (or they are the same).
bool Overlap(const fs::path& a, const fs::path& b) {
    std::error_code ec;
    const fs::path x = fs::weakly_canonical(a, ec);
    const fs::path y = ec ? fs::path() : fs::weakly_canonical(b, ec);
    if (ec) return false;
    return Inside(x, y) || Inside(y, x);
}

std::string DateMark() {
    const vlmDateTime now = vlmLocalNow();
    char text[64];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d-%02d%02d%02d", now.year, now.month, now.day,
                  now.hour, now.minute, now.second);
    return text;
}

// A new empty folder beside `folder`, named after it; empty on failure.
std::string MakeStaging(const fs::path& folder, const char* mark, std::string& problem) {
    std::error_code ec;
    fs::create_directories(folder.parent_path(), ec);
    std::string pattern = folder.string() + mark + "XXXXXX";
    if (!::mkdtemp(pattern.data())) {
        problem = folder.parent_path().string() + ": " + std::strerror(errno);
        return {};
    }
    return pattern;
}

void RemoveStaging(const std::string& staging) {
    std::error_code ec;
    if (!staging.empty()) fs::remove_all(staging, ec);
}

// Puts the whole folder `staged` in the place of `folder`; the old folder,
// if there is one, moves to `keep` (or, when that name is taken, to
// "<keep>.2", ".3", ...), whose name comes back in `kept`. Nothing is ever
// renamed over an existing name. Empty when it worked; after a failure
// `folder` is as it was.
std::string PutInPlace(const std::string& staged, const std::string& folder,
                       const std::string& keep, std::string& kept) {
    kept.clear();
    std::error_code ec;
    if (fs::exists(fs::symlink_status(folder, ec))) {
        for (int n = 1; n <= 1000 && kept.empty(); ++n) {
            const std::string to = keep + (n == 1 ? "" : "." + std::to_string(n));
            if (::renameat2(AT_FDCWD, folder.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0)
                kept = to;
            else if (errno != EEXIST)
                return folder + ": " + std::strerror(errno);
        }
        if (kept.empty()) return folder + ": no free name to keep it under";
    }
    if (::renameat2(AT_FDCWD, staged.c_str(), AT_FDCWD, folder.c_str(), RENAME_NOREPLACE) != 0) {
        const std::string problem = folder + ": " + std::strerror(errno);
        if (!kept.empty() && ::rename(kept.c_str(), folder.c_str()) == 0) kept.clear();
        return problem;
    }
    return {};
}

// Copies every entry of `from` (a player's own folder) into `to`: the
// folder that replaces it keeps whatever the backup does not hold.
std::string CopyWhole(const fs::path& from, const fs::path& to) {
    std::error_code ec;
    if (!fs::exists(from, ec)) return {};
    fs::copy(from, to, fs::copy_options::recursive | fs::copy_options::copy_symlinks, ec);
    return ec ? from.string() + ": " + ec.message() : std::string();
}

} // namespace

std::string vlmCopyPlayerFiles(const std::string& from, const std::string& to) {
    std::string problem;
    for (const fs::path& file : PlayerFiles(from, problem)) {
        const auto bytes = cl::ReadFile(file.string());
        if (!bytes) return file.string() + ": " + std::strerror(errno ? errno : EIO);
        // Through a temporary file, so an interrupted copy never leaves half
        // a log in place of a whole one.
        const std::string into = to + "/" + file.filename().string();
        if (!cl::WriteFileAtomic(
                into,
                std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size())))
            return into + ": " + std::strerror(errno ? errno : EIO);
    }
    return problem;
}

std::string vlmBackupFileDamage(const std::string& path) {
    const std::string name = fs::path(path).filename().string();
    const bool climb = EndsWithIgnoringCase(name, ".climb");
    if (climb || EndsWithIgnoringCase(name, ".log")) {
        int line = 0;
        int bad = 0;
        const auto status = vlmGameLog::Read(path, [&](const std::optional<vlmGameResult>& result) {
            ++line;
            // A climb log's n-th line is level n; any other is damage
            // that would wipe the climb.
            if (result && (!climb || result->number == line)) return true;
            bad = line;
            return false;
        });
        if (status == vlmGameLog::Status::missing) return "cannot be read";
        if (status == vlmGameLog::Status::badHeader) return "is not a statistics log";
        if (bad > 0) return "line " + std::to_string(bad + 1) + " is damaged";
        return {};
    }
    vlmMoveHistory history;
    vlmSavedGame game;
    game.history = &history;
    if (!vlmReadSavedGame(game, path)) return "is not a readable saved game";
    return {};
}

vlmBackupOutcome vlmBackup(const vlmDataFolders& folders, const std::vector<std::string>& players,
                           vlmPrompter& prompter) {
    using namespace vlmBackupText;
    fs::path target;
    bool created = false;
    while (true) {
        const auto chosen = prompter.PickFolder(kBackupPicker);
        if (!chosen) return vlmBackupOutcome::cancelled;
        target = ContainsFolderName(*chosen) ? fs::path(*chosen) : fs::path(*chosen) / kFolderName;
        // Each player's backup folder replaces the one of his name there:
        // inside the data folder that would be his own folder.
        if (Overlap(target, folders.Root())) {
            prompter.Tell(kDataFolder, "");
            continue;
        }
        if (ContainsFolderName(*chosen)) break;
        std::error_code ec;
        created = fs::create_directory(target, ec);
        if (created || fs::is_directory(target, ec)) break;
        prompter.Tell(kNotWritable, "");
    }
    if (!created && HoldsAnything(target) && !prompter.Ask(kNotEmpty, kBackupTitle))
        return vlmBackupOutcome::cancelled;
    bool failed = false;
    for (const std::string& player : players) {
        if (player.empty()) continue; // no player has an empty name; it would name `target`
        const std::string into = (target / vlmEncodeFolderName(player)).string();
        std::string problem;
        const std::string staging = MakeStaging(into, ".backup-", problem);
        if (problem.empty()) problem = vlmCopyPlayerFiles(folders.PlayerFolder(player), staging);
        std::string old;
        if (problem.empty()) problem = PutInPlace(staging, into, into + ".old-" + DateMark(), old);
        if (!problem.empty()) {
            RemoveStaging(staging);
            prompter.Tell(std::string(kBackupFailed) + "\n\n" + problem, "");
            failed = true;
            continue;
        }
        // The older backup goes once the new one is whole in its place (the
        // player agreed to its being overwritten); a failed backup keeps it.
        RemoveStaging(old);
    }
    if (failed) return vlmBackupOutcome::failed;
    prompter.Tell(kBackupDone, kBackupTitle);
    return vlmBackupOutcome::done;
}

vlmBackupOutcome vlmRestore(const vlmDataFolders& folders, const std::vector<std::string>& players,
                            vlmPrompter& prompter, const std::function<void()>& restored) {
    using namespace vlmBackupText;
    const auto chosen = prompter.PickFolder(kRestorePicker);
    if (!chosen) return vlmBackupOutcome::cancelled;
    fs::path source = *chosen;
    if (!ContainsFolderName(*chosen) && HoldsAnything(source / kFolderName)) source /= kFolderName;

    // What the backup holds for each player, every file read as the program
    // would read it, before anything is asked or touched.
    struct Restoring {
        std::string player;
        fs::path from;
        std::string staging;
    };
    std::vector<Restoring> restoring;
    std::vector<std::string> damaged;
    for (const std::string& player : players) {
        if (player.empty()) continue;
        const fs::path from = source / vlmEncodeFolderName(player);
        std::string problem;
        const auto files = PlayerFiles(from, problem);
        if (!problem.empty()) damaged.push_back(problem);
        if (files.empty()) continue;
        restoring.push_back({player, from, {}});
        for (const fs::path& file : files)
            if (const std::string why = vlmBackupFileDamage(file.string()); !why.empty())
                damaged.push_back(fs::relative(file, source).string() + " " + why);
    }
    if (!damaged.empty()) {
        std::string message = kRestoreDamaged;
        for (std::size_t i = 0; i < damaged.size() && i < kNamedDamage; ++i)
            message += "\n" + damaged[i];
        if (damaged.size() > kNamedDamage)
            message += "\n(and " + std::to_string(damaged.size() - kNamedDamage) + " more)";
        prompter.Tell(message + "\n\n" + kNothingRestored, kRestoreTitle);
        return vlmBackupOutcome::failed;
    }
    if (restoring.empty()) {
        prompter.Tell(kRestoreNothing, kRestoreTitle);
        return vlmBackupOutcome::failed;
    }
    if (!prompter.Ask(kRestoreQuestion, kRestoreTitle)) return vlmBackupOutcome::cancelled;

    // Every player's new folder is made whole first: a failure there (a full
    // disk) restores nothing.
    for (Restoring& r : restoring) {
        const std::string into = folders.PlayerFolder(r.player);
        std::string problem;
        r.staging = MakeStaging(into, ".restore-", problem);
        if (problem.empty()) problem = CopyWhole(into, r.staging);
        if (problem.empty()) problem = vlmCopyPlayerFiles(r.from.string(), r.staging);
        if (!problem.empty()) {
            for (const Restoring& made : restoring) RemoveStaging(made.staging);
            prompter.Tell(std::string(kRestoreFailed) + "\n\n" + problem + "\n\n" +
                              kNothingRestored,
                          kRestoreTitle);
            return vlmBackupOutcome::failed;
        }
    }
    const std::string mark = ".before-restore-" + DateMark();
    std::string keptList;
    bool failed = false;
    for (const Restoring& r : restoring) {
        const std::string into = folders.PlayerFolder(r.player);
        std::string kept;
        const std::string problem = PutInPlace(r.staging, into, into + mark, kept);
        if (!problem.empty()) {
            RemoveStaging(r.staging);
            prompter.Tell(std::string(kRestoreFailed) + "\n\n" + problem, kRestoreTitle);
            failed = true;
        }
        if (!kept.empty()) keptList += "\n" + kept;
    }
    if (restored) restored();
    if (failed) return vlmBackupOutcome::failed;
    std::string message = kRestoreDone;
    if (!keptList.empty()) message += std::string("\n\n") + kKeptBefore + keptList;
    prompter.Tell(message, kRestoreTitle);
    return vlmBackupOutcome::done;
}
