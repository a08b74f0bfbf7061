/*
 * Answers two separate questions about the numbered commands: which tip a command shows and which
 * buttons the game screen's tool bar holds. Both work from fixed data and keep no state. The texts
 * are string literals, so the views handed out stay valid for the whole run.
 */
#include "control/vlmGameCommands.h"

#include <utility>

namespace {
constexpr std::pair<std::int32_t, std::string_view> kTips[] = {
    {vlmCommandId::close, "Close"},
    {vlmCommandId::newGame, "New Game"},
    {vlmCommandId::select, "Select Game"},
    {vlmCommandId::next, "Next Game"},
    {vlmCommandId::restart, "Restart Game"},
    {vlmCommandId::rules, "How to Play"},
    {vlmCommandId::undo, "Undo"},
    {vlmCommandId::redo, "Redo"},
    {vlmCommandId::snapshot, "Snapshot"},
    {vlmCommandId::undoToSnapshot, "Undo to Snapshot"},
    {vlmCommandId::autoMove, "AutoMove"},
    {vlmCommandId::statistics, "Statistics"},
    {vlmCommandId::webSite, "Web Site"},
};
} // namespace

std::string_view vlmToolTip(std::int32_t command) {
    // A command without an entry, such as previous or hint, falls through to the empty text.
    for (const auto& [id, tip] : kTips)
        if (id == command) return tip;
    return {};
}

std::vector<vlmToolButton> vlmGameToolBar(bool climbMode) {
    using namespace vlmCommandId;
    // An empty {} leaves the command at 0, which makes it a separator.
    std::vector<vlmToolButton> bar = {
        {12, undo, "Undo"},
        {13, redo, "Redo"},
        {},
        {14, snapshot, "Snapshot"},
        {15, undoToSnapshot, "UndoSnap"},
        {16, autoMove, "AutoMove"},
        {},
    };
    // Climb mode offers Next Game in place of New Game and Select, so the bar has 15 entries
    // instead of 16, separators included.
    if (climbMode) {
        bar.push_back({21, next, "Next Game"});
        bar.push_back({10, restart, "Restart"});
    } else {
        bar.push_back({9, newGame, "New Game"});
        bar.push_back({10, restart, "Restart"});
        bar.push_back({11, select, "Select"});
    }
    bar.insert(bar.end(), {{},
                           {17, statistics, "Statistics"},
                           {4, webSite, "Web Site"},
                           {7, rules, "Rules"},
                           {},
                           {8, close, "Close"}});
    return bar;
}
