#pragma once
// A desktop shortcut that opens one game for one player: on Linux a
// .desktop launcher in the desktop folder whose command line carries the
// player and the game. Where the desktop is, which program to run and the
// writing itself come from the platform.

#include <optional>
#include <string>

class vlmPrompter;

class vlmShortcutPlatform {
public:
    virtual ~vlmShortcutPlatform() = default;
    // The user's desktop folder; nothing when there is none.
    virtual std::optional<std::string> DesktopFolder() = 0;
    // The running program's own file.
    virtual std::string ProgramPath() = 0;
    // Writes the whole file or nothing (and makes it executable, as desktops
    // ask of launchers).
    virtual bool WriteLauncher(const std::string& path, const std::string& contents) = 0;
};

// "Ann's FreeCell.desktop", with every character that could leave the
// folder or confuse a file manager ('/', '\\', control characters, a
// leading '.') replaced by '_'.
std::string vlmShortcutFileName(const std::string& player, const std::string& game);
// The launcher's text: Name "Ann's FreeCell", Comment "Quillon",
// Exec with the program, "/p", the player and the game, each quoted.
std::string vlmShortcutEntry(const std::string& program, const std::string& player,
                             const std::string& game);
// Creates the shortcut and says so ("A desktop shortcut has been created for
// FreeCell."); a shortcut that cannot be created shows nothing.
bool vlmCreateDesktopShortcut(vlmShortcutPlatform& platform, vlmPrompter& prompter,
                              const std::string& player, const std::string& game);
