#pragma once
// One screen of the main window: the game chooser or one solitaire game.
// The shell forwards menu and tool-bar commands to these operations; each
// default does nothing, so a screen answers only what it offers.

#include "control/vlmGameCommands.h"

#include <cstdint>
#include <string>
#include <vector>

class vlmGame {
public:
    virtual ~vlmGame() = default;

    virtual bool Initialize() { return true; }
    virtual void Close() {}
    virtual void New() {}
    // `typed` is the number the game-number dialog returned.
    virtual void Select(std::int64_t /*typed*/) {}
    virtual void Next() {}
    virtual void Previous() {}
    virtual void Restart() {}
    virtual void Random() {}
    virtual void Undo() {}
    virtual void Redo() {}
    virtual void Snapshot() {}
    virtual void UndoToSnapshot() {}
    // The game's rules (the game list: the general games topic).
    virtual void Rules() {}
    virtual void Hint() {}
    virtual void Enter() {}
    virtual void AutoMove() {}
    virtual void Pause() {}
    virtual bool IsPaused() const { return false; }
    virtual void Statistics() {}
    virtual void Favorite() {}
    virtual void GameSaving() {}
    virtual void AutoPlay() {}
    virtual void DesktopShortcut() {}
    virtual std::string ToolTip(std::int32_t command) const {
        return std::string(vlmToolTip(command));
    }
    // The game list's view commands: a view (0 large icons .. 3 details)
    // and the default columns back.
    virtual void SetView(std::int32_t /*view*/) {}
    virtual void ResetView() {}
    virtual void PlayerChanged(const std::string& player) { player_ = player; }
    virtual void Refresh() {}
    // The window title.
    virtual std::string Title() const { return "Quillon [" + player_ + "]"; }
    // The enabled and checked state of the screen's commands.
    virtual std::vector<vlmCommandState> MenuState() const { return {}; }

protected:
    std::string player_;
};
