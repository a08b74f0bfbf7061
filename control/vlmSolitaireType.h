#pragma once
// The game commands of one solitaire game on top of its rules: dealing the
// current number, the resignation check, New, Select, Next, Previous,
// Restart, pause, hints and automatic play, the victory sequence, the game
// clock, the window title, the status-bar texts and the menu state. The
// window, quillon-cli and the tests drive the same object; questions go
// through a vlmPrompter and results through vlmGameRecords.

#include "control/vlmControlOptions.h"
#include "control/vlmGame.h"
#include "control/vlmTimer.h"
#include "engine/vlmCommand.h"
#include "engine/vlmSolitaireGame.h"
#include "playerdata/vlmGameResult.h"

#include <functional>
#include <string>

class vlmPrompter;
class vlmShortcutPlatform;
struct vlmOpenOutcome;

// Where finished games go: the statistics, the auto-save file and the
// results dialog.
class vlmGameRecords {
public:
    virtual ~vlmGameRecords() = default;
    virtual void Record(const vlmGameResult& result) = 0;
    virtual void DeleteAutoSave() = 0;
    // The results dialog after a victory.
    virtual void ShowResults(const vlmGameResult& /*result*/) {}
    // A climb starts afresh: its results are cleared.
    virtual void StartFreshClimb() {}
    // The climb level of the game (its climb results + 1); 0 when no climb
    // is kept.
    virtual std::int32_t ClimbLevel() const { return 0; }
};

// The status-bar parts.
struct vlmStatusTexts {
    std::string gameNumber; // "Game #12"
    std::string score;      // " score: 4"
    std::string stockWaste; // " Stock: 24  Waste: 0", empty without stock and waste
    std::string redeals;    // " ReDeals: 2", empty without a limit
    std::string clock;      // "00:12.3" while the clock option is on
    std::string message;    // a message over the whole bar (the pause text, no hint found)
};

class vlmSolitaireType : public vlmGame {
public:
    static constexpr const char* kPausedText = "Game PAUSED - Press <ESC> to resume.";
    static constexpr const char* kNoHintText = " no suggested moves available";

    // The game, prompter, records and tick source must outlive this.
    vlmSolitaireType(vlmSolitaireGame& game, vlmPrompter& prompter, vlmGameRecords& records,
                     vlmTickSource& ticks, std::string player);
    ~vlmSolitaireType() override;

    vlmSolitaireGame& Game() { return *game_; }
    const vlmSolitaireGame& Game() const { return *game_; }
    // The per-game settings to store when the game is left.
    vlmPerGameSettings GameSettings() const;
    vlmTimer& Clock() { return timer_; }
    const vlmTimer& Clock() const { return timer_; }
    vlmControlOptions& Options() { return options_; }
    const vlmStatusTexts& Status() const { return status_; }

    // Deals `number` (the stored number, or New when 0).
    void Start(std::int32_t number);
    // How an opened game starts: the auto-saved game when game saving or
    // climb mode is on and it opens and verifies; else the stored number
    // (the climb level in climb mode); else a fresh climb; else New.
    void Begin(std::int32_t storedNumber, std::int32_t climbLevel, const std::string& autoSavePath);
    // With game saving on or in climb mode, a game with moves (or started,
    // or any climb level; any game at all when `always`) that is not over is
    // written to `autoSavePath`; false when that write failed.
    // `why` (when given) says why a write failed.
    bool AutoSave(const std::string& autoSavePath, bool always = false, std::string* why = nullptr);
    // Leaving the game: the auto-save, and the clock stops for good.
    bool Leave(const std::string& autoSavePath);
    // The game in progress is also auto-saved to `path()` a short while
    // after each move (the timer restarted by every move), so a program that
    // is killed loses seconds, not the game; only when it would be
    // auto-saved on leaving. `ticks` serves this alone (one tick, then it is
    // stopped). A failed write is told the player once, until one succeeds.
    static constexpr std::int32_t kSaveDelayMs = 1500;
    void SaveAfterMoves(vlmTickSource* ticks, std::function<std::string()> path);
    // A save still waiting is dropped (the auto-save is deleted or the
    // player changes).
    void CancelTimedSave();
    bool TimedSavePending() const { return savePending_; }
    // Deals the current game number afresh.
    void DealCurrent();
    std::int32_t Number() const { return game_->GameNumber(); }
    bool IsStarted() const { return started_; }
    // Set by a victory or a resignation; cleared by every deal.
    bool IsOver() const { return over_; }

    // ------------------------------------------------------------ commands

    void New() override;
    void Select(std::int64_t typed) override;
    void Next() override;
    void Previous() override;
    void Restart() override;
    void Undo() override;
    void Redo() override;
    void Snapshot() override;
    void UndoToSnapshot() override;
    void Hint() override;
    void AutoMove() override;
    void Pause() override;
    bool IsPaused() const override { return paused_; }
    void Favorite() override;
    void GameSaving() override;
    void AutoPlay() override;
    // Needs a platform (SetShortcutPlatform); without one it does nothing.
    void DesktopShortcut() override;
    void SetShortcutPlatform(vlmShortcutPlatform* platform) { shortcuts_ = platform; }
    void Refresh() override;
    // A player's move (after the rules layer made it): counts as begun,
    // status refreshed, the end tested.
    vlmVerdict Move(const vlmMove& move);
    // A command in its text form (quillon-cli, the tests): game control's
    // own commands here, the others through the rules with the victory check
    // after them.
    vlmCommandResult Run(const vlmCommand& step);
    // The restored game's history has been verified: play on from it.
    void ContinueRestored(std::int32_t elapsed);

    std::string Title() const override;
    std::vector<vlmCommandState> MenuState() const override;
    const vlmCommandState* StateOf(std::int32_t command) const;

private:
    void Deal(std::int32_t number);
    void ScheduleSave();
    void SaveNow();
    // An auto-save that could not be continued is set aside, and the player
    // told.
    void SetAsideAutoSave(const std::string& path, const vlmOpenOutcome& outcome);
    // The check before New, Select, Next and Previous; false cancels.
    bool Resign(const std::string& caption);
    void CheckVictory();
    void RefreshStatus();
    void RefreshMenus();
    std::string StockWasteText() const;
    std::string RedealText() const;

    vlmSolitaireGame* game_;
    vlmPrompter& prompter_;
    vlmGameRecords& records_;
    vlmTimer timer_;
    vlmControlOptions options_;
    vlmStatusTexts status_;
    std::vector<vlmCommandState> menu_;
    bool paused_ = false;
    bool started_ = false;
    bool over_ = false;
    vlmShortcutPlatform* shortcuts_ = nullptr;
    vlmTickSource* saveTicks_ = nullptr;
    std::function<std::string()> savePath_;
    bool savePending_ = false;
    bool saveFailureTold_ = false;
};
