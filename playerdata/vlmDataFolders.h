#pragma once
// Where player data lives: the per-user data folder
// ($XDG_DATA_HOME/Velmora/Quillon, by default ~/.local/share/Velmora/Quillon),
// one folder per player inside it, and the groups file beside them.
//
// A player's name becomes his folder's name through a reversible mapping that
// can never leave the data folder and never makes two names one folder:
// - ASCII letters, digits and the characters  -_.,'()  and blanks stay as
//   they are; every other byte (the '%' itself, '/', '\', '+', control
//   characters, bytes of non-ASCII letters) becomes "%XX" in upper-case hex;
// - a leading '.' or blank and a trailing '.' or blank are written as "%XX",
//   so ".." and "." cannot name a folder of their own;
// - names that are device names on other systems (CON, PRN, AUX, NUL, COM1-9,
//   LPT1-9, before any '.', any case) get their first character as "%XX", so
//   a backup copied to such a system still works;
// - an encoded name longer than 120 bytes is split into folders of at most
//   120 bytes nested in each other, each but the last ending in '+' (which
//   the encoding never produces), so even a 300-character name fits the
//   file system's limits and cannot share a folder with a shorter name.

#include <optional>
#include <string>
#include <string_view>

std::string vlmEncodeFolderName(std::string_view name);
// The name back from its folder path (as vlmEncodeFolderName made it);
// nothing when `folder` is not such a path.
std::optional<std::string> vlmDecodeFolderName(std::string_view folder);

class vlmDataFolders {
public:
    explicit vlmDataFolders(std::string root) : root_(std::move(root)) {}
    // `home` given: that folder stands for the user's home and the XDG
    // variables are ignored (the tests and quillon-cli --home).
    static vlmDataFolders ForUser(const std::string& home = {});
    // The user's settings file for a store kept in a file; `home` as above.
    static std::string SettingsFile(const std::string& home = {});

    const std::string& Root() const { return root_; }
    // Empty for an empty name.
    std::string PlayerFolder(const std::string& player) const;
    // A file name without a folder part lies in the player's folder; any
    // other name is used as it is.
    std::string ResolveFile(const std::string& player, const std::string& name) const;

private:
    std::string root_;
};

// Creates the folder and each level above it that is missing. False when
// it is not there afterwards, with the folder and the system's reason in
// `why`.
bool vlmEnsureFolder(const std::string& folder, std::string* why = nullptr);
