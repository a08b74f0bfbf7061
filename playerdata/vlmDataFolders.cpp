/*
 * Turns player names into folder paths and back, and derives the data root and the settings file
 * from a given home or the environment. The decoder joins the pieces, undoes the escapes and then
 * encodes the name again, accepting the path only when both spellings agree. A change to the
 * encoder therefore also changes which existing folders are recognised as players' folders. The
 * path functions only build strings; creating a folder is left to vlmEnsureFolder.
 */
#include "playerdata/vlmDataFolders.h"

#include <array>
#include <cstdlib>
#include <filesystem>
#include <strings.h>
#include <system_error>

namespace {

constexpr std::size_t kSegment = 120;
constexpr char kHex[] = "0123456789ABCDEF";

// Spells out the ASCII ranges so that the locale has no influence, and serves encoder and decoder
// alike.
bool IsPlain(unsigned char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '_' || c == '.' || c == ',' || c == '\'' || c == '(' || c == ')' || c == ' ';
}

bool IsDeviceName(std::string_view name) {
    static constexpr std::array<const char*, 4> kFixed{"CON", "PRN", "AUX", "NUL"};
    // Only the part before the first dot counts: "con.txt" gives the stem "con" and matches, while
    // "COM10" has five characters and does not.
    std::string stem(name.substr(0, name.find('.')));
    for (const char* device : kFixed)
        if (::strcasecmp(stem.c_str(), device) == 0) return true;
    if (stem.size() == 4 && stem[3] >= '1' && stem[3] <= '9') {
        stem.resize(3);
        return ::strcasecmp(stem.c_str(), "COM") == 0 || ::strcasecmp(stem.c_str(), "LPT") == 0;
    }
    return false;
}

// Lower-case digits are refused because the encoder writes upper case only.
int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::string EnvFolder(const char* variable) {
    const char* value = std::getenv(variable);
    // Relative XDG values are to be ignored.
    return value && value[0] == '/' ? std::string(value) : std::string();
}

std::string UserHome() {
    std::string home = EnvFolder("HOME");
    return home.empty() ? std::string("/tmp") : home;
}

} // namespace

std::string vlmEncodeFolderName(std::string_view name) {
    std::string flat;
    const bool device = IsDeviceName(name);
    for (std::size_t i = 0; i < name.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(name[i]);
        // For a device name only the first character is escaped, which is enough to break the
        // match: "CON" becomes "%43ON".
        const bool edge = (i == 0 && (c == '.' || c == ' ' || device)) ||
                          (i + 1 == name.size() && (c == '.' || c == ' '));
        if (IsPlain(c) && !edge) {
            flat += static_cast<char>(c);
        } else {
            flat += '%';
            flat += kHex[c >> 4];
            flat += kHex[c & 15];
        }
    }
    std::string out;
    std::size_t start = 0;
    while (flat.size() - start > kSegment) {
        // A piece takes at most 119 characters plus its '+'. When the last or next to last of them
        // is a '%', the cut moves back before it, so a first piece may end after 118 or 117
        // characters instead.
        std::size_t end = start + kSegment - 1; // room for the '+'
        // Never cut an escape apart.
        if (flat[end - 1] == '%')
            end -= 1;
        else if (flat[end - 2] == '%')
            end -= 2;
        out.append(flat, start, end - start);
        out += "+/";
        start = end;
    }
    out.append(flat, start);
    return out;
}

std::optional<std::string> vlmDecodeFolderName(std::string_view folder) {
    const std::string_view whole = folder;
    std::string flat;
    while (true) {
        const std::size_t slash = folder.find('/');
        if (slash == std::string_view::npos) break;
        // A piece before a slash needs at least one character and its '+', so "/a", "+/a" and
        // "a/b" are all refused.
        if (slash < 2 || folder[slash - 1] != '+') return std::nullopt;
        flat.append(folder.substr(0, slash - 1));
        folder.remove_prefix(slash + 1);
    }
    flat.append(folder);
    std::string name;
    for (std::size_t i = 0; i < flat.size(); ++i) {
        if (flat[i] != '%') {
            if (!IsPlain(static_cast<unsigned char>(flat[i]))) return std::nullopt;
            name += flat[i];
            continue;
        }
        if (i + 2 >= flat.size()) return std::nullopt;
        const int hi = HexValue(flat[i + 1]);
        const int lo = HexValue(flat[i + 2]);
        if (hi < 0 || lo < 0) return std::nullopt;
        name += static_cast<char>(hi * 16 + lo);
        i += 2;
    }
    // Only the one spelling the encoder makes is a player's folder.
    if (name.empty() || vlmEncodeFolderName(name) != whole) return std::nullopt;
    return name;
}

vlmDataFolders vlmDataFolders::ForUser(const std::string& home) {
    std::string base;
    if (!home.empty())
        base = home + "/.local/share";
    else {
        base = EnvFolder("XDG_DATA_HOME");
        if (base.empty()) base = UserHome() + "/.local/share";
    }
    return vlmDataFolders(base + "/Velmora/Quillon");
}

std::string vlmDataFolders::SettingsFile(const std::string& home) {
    std::string base;
    if (!home.empty())
        base = home + "/.config";
    else {
        base = EnvFolder("XDG_CONFIG_HOME");
        if (base.empty()) base = UserHome() + "/.config";
    }
    return base + "/Velmora/Quillon.ini";
}

std::string vlmDataFolders::PlayerFolder(const std::string& player) const {
    // An empty name would encode to nothing and give the data root itself with a slash at its end.
    if (player.empty()) return {};
    return root_ + "/" + vlmEncodeFolderName(player);
}

std::string vlmDataFolders::ResolveFile(const std::string& player, const std::string& name) const {
    if (name.find('/') != std::string::npos) return name;
    const std::string folder = PlayerFolder(player);
    // Passing the empty folder on keeps "/" and the name from becoming a file at the top of the
    // file system.
    return folder.empty() ? std::string() : folder + "/" + name;
}

bool vlmEnsureFolder(const std::string& folder, std::string* why) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    std::error_code check;
    // The folder's presence decides, not the error code, so one that was there before or that
    // another process made meanwhile counts as success.
    if (std::filesystem::is_directory(folder, check)) return true;
    if (why) *why = folder + ": " + (ec ? ec : check).message();
    return false;
}
