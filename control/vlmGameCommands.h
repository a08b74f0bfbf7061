#pragma once
// The commands of the menus, accelerators and tool bar by number, the
// tool-tip texts, the game screen's tool bar, and the enabled/checked state
// of each command as data the shell reads after every command.

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace vlmCommandId {
enum Code : std::int32_t {
    close = 40000,
    random = 40003,
    backupStatistics = 40005,
    restoreStatistics = 40006,
    newGame = 40010,
    select = 40011,
    next = 40012,
    previous = 40013,
    restart = 40014,
    open = 40015,
    save = 40016,
    favorite = 40017,
    shortcut = 40018,
    statisticsMenu = 40019,
    rules = 40023,
    hint = 40030,
    undo = 40031,
    redo = 40032,
    snapshot = 40033,
    undoToSnapshot = 40034,
    enter = 40035,
    autoMove = 40036,
    pause = 40037,
    options = 40040,
    statistics = 40042,
    highScores = 40043,
    climbMode = 40044,
    gameSaving = 40045,
    autoPlay = 40046,
    viewReset = 40050,
    viewLargeIcons = 40051,
    viewSmallIcons = 40052,
    viewList = 40053,
    viewDetails = 40054,
    webSite = 40070,
    help = 40090,
};
} // namespace vlmCommandId

// The tip shown over a tool-bar button; empty for commands without one.
std::string_view vlmToolTip(std::int32_t command);

// One button of a tool bar; command 0 is a separator.
struct vlmToolButton {
    std::int32_t image = 0;
    std::int32_t command = 0;
    std::string_view caption;

    bool IsSeparator() const { return command == 0; }
    bool operator==(const vlmToolButton&) const = default;
};
// The game screen's tool bar, left to right.
std::vector<vlmToolButton> vlmGameToolBar(bool climbMode);

// Whether a menu item (and its tool-bar button) is enabled and checked.
struct vlmCommandState {
    std::int32_t command = 0;
    bool enabled = true;
    bool checked = false;

    bool operator==(const vlmCommandState&) const = default;
};
