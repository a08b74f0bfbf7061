#include "playerdata/vlmBackup.h"

#include "lib/clFile.h"

#include <filesystem>
#include <string_view>
#include <system_error>

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kPatterns[] = {".velmora", ".velmorac", ".log", ".climb"};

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

bool HoldsAnything(const fs::path& folder) {
    std::error_code ec;
    fs::directory_iterator it(folder, ec);
    return !ec && it != fs::directory_iterator();
}

bool ContainsFolderName(const std::string& path) {
    return path.find(vlmBackupText::kFolderName) != std::string::npos;
}

} // namespace

void vlmCopyPlayerFiles(const std::string& from, const std::string& to) {
    std::error_code ec;
    for (fs::directory_iterator it(from, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code fileError;
        if (!it->is_regular_file(fileError)) continue;
        const std::string name = it->path().filename().string();
        bool wanted = false;
        for (std::string_view pattern : kPatterns)
            wanted = wanted || EndsWithIgnoringCase(name, pattern);
        if (!wanted) continue;
        // Through a temporary file, so an interrupted copy never leaves half
        // a log in place of a whole one.
        if (auto bytes = cl::ReadFile(it->path().string()))
            cl::WriteFileAtomic(
                to + "/" + name,
                std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
    }
}

vlmBackupOutcome vlmBackup(const vlmDataFolders& folders, const std::vector<std::string>& players,
                           vlmPrompter& prompter) {
    using namespace vlmBackupText;
    fs::path target;
    bool created = false;
    while (true) {
        const auto chosen = prompter.PickFolder(kBackupPicker);
        if (!chosen) return vlmBackupOutcome::cancelled;
        if (ContainsFolderName(*chosen)) {
            target = *chosen;
            break;
        }
        target = fs::path(*chosen) / kFolderName;
        std::error_code ec;
        created = fs::create_directory(target, ec);
        if (created || fs::is_directory(target, ec)) break;
        prompter.Tell(kNotWritable, "");
    }
    if (!created && HoldsAnything(target) && !prompter.Ask(kNotEmpty, kBackupTitle))
        return vlmBackupOutcome::cancelled;
    bool failed = false;
    for (const std::string& player : players) {
        const std::string into = (target / vlmEncodeFolderName(player)).string();
        if (!vlmEnsureFolder(into)) {
            prompter.Tell(kBackupFailed, "");
            failed = true;
            continue;
        }
        vlmCopyPlayerFiles(folders.PlayerFolder(player), into);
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
    if (!prompter.Ask(kRestoreQuestion, kRestoreTitle)) return vlmBackupOutcome::cancelled;
    bool failed = false;
    for (const std::string& player : players) {
        const std::string into = folders.PlayerFolder(player);
        if (into.empty() || !vlmEnsureFolder(into)) {
            prompter.Tell(kRestoreFailed, "");
            failed = true;
            continue;
        }
        vlmCopyPlayerFiles((source / vlmEncodeFolderName(player)).string(), into);
    }
    if (restored) restored();
    if (failed) return vlmBackupOutcome::failed;
    prompter.Tell(kRestoreDone, kRestoreTitle);
    return vlmBackupOutcome::done;
}
