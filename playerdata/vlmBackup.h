#pragma once
// Backup and restore of every player's statistics logs and saved games
// ("*.velmora", "*.velmorac", "*.log", "*.climb") to and from a folder tree
// "Quillon/<player folder>/", asking and telling through a vlmPrompter.

#include "playerdata/vlmDataFolders.h"
#include "playerdata/vlmPrompter.h"

#include <functional>
#include <string>
#include <vector>

namespace vlmBackupText {
inline constexpr const char* kBackupPicker =
    "Select a backup folder.  All statistics and games in progress, for all players, will be saved "
    "to this location.";
inline constexpr const char* kRestorePicker =
    "Select a backup folder.  All statistics and games in progress, for all "
    "players, will be restored from this location.";
inline constexpr const char* kNotWritable =
    "The chosen folder cannot be used for backing up statistics; please select a writable folder.";
inline constexpr const char* kNotEmpty = "The selected folder is not empty; existing files will be "
                                         "overwritten.  Do you want to proceed?";
inline constexpr const char* kBackupTitle = "Backup Statistics";
inline constexpr const char* kBackupFailed =
    "An error occurred while copying game files; the backup has failed.";
inline constexpr const char* kBackupDone = "The statistics were backed up successfully.";
inline constexpr const char* kRestoreQuestion =
    "This process will overwrite any existing statistics and games in progress.  Do you want to "
    "proceed?";
inline constexpr const char* kRestoreTitle = "Restore Statistics";
inline constexpr const char* kRestoreFailed =
    "An error occurred while copying game files; the restore has failed.";
inline constexpr const char* kRestoreDone = "The statistics were restored successfully.";
inline constexpr const char* kFolderName = "Quillon";
} // namespace vlmBackupText

enum class vlmBackupOutcome { cancelled, failed, done };

// Copies the player files of each player in `players` (the players of the
// settings store, in its order). After the files are restored, before the
// closing message, `restored` runs (failed players or not): the current
// player's summaries are rebuilt from the restored logs there.
vlmBackupOutcome vlmBackup(const vlmDataFolders& folders, const std::vector<std::string>& players,
                           vlmPrompter& prompter);
vlmBackupOutcome vlmRestore(const vlmDataFolders& folders, const std::vector<std::string>& players,
                            vlmPrompter& prompter, const std::function<void()>& restored = {});

// Copies the files of the four patterns from one folder to another (which
// must exist), replacing files of the same name; single failures are skipped.
void vlmCopyPlayerFiles(const std::string& from, const std::string& to);
