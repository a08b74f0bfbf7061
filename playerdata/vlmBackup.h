#pragma once
// Backup and restore of every player's statistics logs and saved games
// ("*.velmora", "*.velmorac", "*.log", "*.climb") to and from a folder tree
// "Quillon/<player folder>/", asking and telling through a vlmPrompter.
//
// Neither ever leaves a player's folder half replaced: each new folder is
// made whole in a staging folder beside the old one and then renamed into
// its place. A restore first reads every file of the backup as the program
// would and restores nothing when one is damaged; the player folder it
// replaces is kept beside it as "<folder>.before-restore-<date and time>".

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
inline constexpr const char* kRestoreNothing =
    "The chosen folder holds no backup of statistics for the players of this computer.  "
    "Nothing was restored.";
inline constexpr const char* kRestoreDamaged =
    "The backup cannot be restored because these files in it are damaged:";
inline constexpr const char* kNothingRestored = "Nothing was restored.";
inline constexpr const char* kKeptBefore =
    "The statistics and games that were replaced are kept in:";
inline constexpr const char* kDataFolder =
    "The chosen folder holds the players' own statistics; please select another folder.";
inline constexpr const char* kFolderName = "Quillon";
} // namespace vlmBackupText

enum class vlmBackupOutcome { cancelled, failed, done };

// Copies the player files of each player in `players` (the players of the
// settings store, in its order). After the files are restored, before the
// closing message, `restored` runs (when any player's files were replaced):
// the current player's summaries are rebuilt from the restored logs there.
vlmBackupOutcome vlmBackup(const vlmDataFolders& folders, const std::vector<std::string>& players,
                           vlmPrompter& prompter);
vlmBackupOutcome vlmRestore(const vlmDataFolders& folders, const std::vector<std::string>& players,
                            vlmPrompter& prompter, const std::function<void()>& restored = {});

// Copies the files of the four patterns from one folder to another (which
// must exist), replacing files of the same name. A folder that does not
// exist holds no files. Empty when all went well, else what failed.
std::string vlmCopyPlayerFiles(const std::string& from, const std::string& to);

// Why a backed-up player file could not be read back as the program reads
// it (the log reader for "*.log" and "*.climb", the saved-game reader for
// the others); empty when it reads whole.
std::string vlmBackupFileDamage(const std::string& path);
