#pragma once
// The menu bars, accelerators, tool bars and web pages of the two screens as
// data: the window builds its menus and shortcuts from these and sends the
// command numbers back; nothing here knows a toolkit. Item texts carry their
// mnemonic ('&') and, after a tab, the accelerator shown; accelerator keys
// are written in the portable form "Ctrl+X", "F11", "Backspace", "Space".

#include "control/vlmGameCommands.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

struct vlmMenuItem {
    // A command, or 0 for a separator; an item with children is a submenu.
    std::int32_t command = 0;
    std::string text;
    std::vector<vlmMenuItem> children;

    bool IsSeparator() const { return command == 0 && children.empty(); }
};

// The menu bar of the game list and of a game; the game's "Card Set"
// submenu lists `cardSets` (their descriptions) before its fixed items.
std::vector<vlmMenuItem> vlmListMenuBar();
std::vector<vlmMenuItem> vlmGameMenuBar(const std::vector<std::string>& cardSets);
// The game list's right-button menu.
std::vector<vlmMenuItem> vlmListPopupMenu();
// The notification-area icon's menu.
std::vector<vlmMenuItem> vlmTrayMenu();

struct vlmAccelerator {
    std::string_view keys;
    std::int32_t command;
};
// Every accelerator of the main window; both screens share them.
std::span<const vlmAccelerator> vlmAccelerators();

// The game list's tool bar after the player list, left to right.
std::vector<vlmToolButton> vlmListToolBar(bool climbMode);
// The room the player list takes at the left of the game list's tool bar.
inline constexpr std::int32_t kPlayerListWidth = 160;

// The web page a command opens: its page name and sub-name.
struct vlmWebPage {
    std::string_view page;
    std::string_view sub;
};
std::optional<vlmWebPage> vlmWebPageOf(std::int32_t command);
// "BASEPAGE[SUB].html?v=440[&SOURCE]": the address of a page of the web base.
std::string vlmWebPageAddress(std::string_view base, const vlmWebPage& page,
                              std::string_view source);
// A full address with the same query appended.
std::string vlmWebAddress(std::string_view address, std::string_view source);

// The card-set item `command` names card set `index` of `count`; nothing
// for other commands and for items beyond the list.
std::optional<std::int32_t> vlmCardSetOfCommand(std::int32_t command, std::int32_t count);
// The card size 0..5 of a Card Size item; nothing for other commands.
std::optional<std::int32_t> vlmCardSizeOfCommand(std::int32_t command);
