/*
 * Builds the launcher's file name and text from a player and a game and has the platform write
 * them. The same link name is treated in two ways: characters are replaced for the file name but
 * escaped for the Name key. The player hears of the shortcut only after the write has succeeded.
 */
#include "control/vlmDesktopShortcut.h"

#include "playerdata/vlmPrompter.h"

namespace {

std::string LinkName(const std::string& player, const std::string& game) {
    return player + "'s " + game;
}

// One argument of an Exec line: in double quotes, with '"', '`', '$' and
// '\\' escaped by a backslash, and every backslash of that doubled again
// because the key's value is itself unescaped first.
std::string ExecArgument(const std::string& text) {
    std::string quoted = "\"";
    for (char ch : text) {
        // A quote ends up as \\" in the file: reading the value makes that \" and reading the
        // argument leaves the quote alone.
        if (ch == '"' || ch == '`' || ch == '$') quoted += "\\\\";
        // Three backslashes plus the character itself make four, which the two readings halve to
        // two and then to one.
        if (ch == '\\') quoted += "\\\\\\";
        if (ch == '%') quoted += '%'; // field codes are written %%
        quoted += ch;
    }
    return quoted + "\"";
}

// A value of a key: one line, backslashes and line breaks escaped.
std::string Value(const std::string& text) {
    std::string out;
    for (char ch : text) {
        if (ch == '\\')
            out += "\\\\";
        else if (ch == '\n')
            out += "\\n";
        else if (ch == '\r')
            out += "\\r";
        else if (ch == '\t')
            out += "\\t";
        else
            out += ch;
    }
    return out;
}

} // namespace

std::string vlmShortcutFileName(const std::string& player, const std::string& game) {
    std::string name = LinkName(player, game);
    // The cast keeps bytes of UTF-8 letters from counting as negative, and so as control
    // characters, where char is signed.
    for (char& ch : name)
        if (ch == '/' || ch == '\\' || static_cast<unsigned char>(ch) < 0x20 || ch == 0x7f)
            ch = '_';
    if (!name.empty() && name.front() == '.') name.front() = '_';
    return name + ".desktop";
}

std::string vlmShortcutEntry(const std::string& program, const std::string& player,
                             const std::string& game) {
    std::string exec =
        ExecArgument(program) + " /p " + ExecArgument(player) + " " + ExecArgument(game);
    std::string line;
    // Only line breaks are escaped here. ExecArgument has already doubled the backslashes for the
    // value, and passing exec through Value would double them again.
    for (char ch : exec) {
        if (ch == '\n')
            line += "\\n";
        else if (ch == '\r')
            line += "\\r";
        else
            line += ch;
    }
    return "[Desktop Entry]\nType=Application\nVersion=1.0\nName=" + Value(LinkName(player, game)) +
           "\nComment=Quillon\nExec=" + line + "\nTerminal=false\n";
}

bool vlmCreateDesktopShortcut(vlmShortcutPlatform& platform, vlmPrompter& prompter,
                              const std::string& player, const std::string& game) {
    const std::optional<std::string> folder = platform.DesktopFolder();
    // An empty folder would put the launcher at the root, as "/Ann's FreeCell.desktop".
    if (!folder || folder->empty()) return false;
    const std::string path = *folder + "/" + vlmShortcutFileName(player, game);
    if (!platform.WriteLauncher(path, vlmShortcutEntry(platform.ProgramPath(), player, game)))
        return false;
    prompter.Tell("A desktop shortcut has been created for " + game + ".", "");
    return true;
}
