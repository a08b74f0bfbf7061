#pragma once
// One game opened for the current player: its rules read from the catalogue
// entry, its clock, statistics and stored settings, put together as opening
// a game does, taken apart as leaving it does, and moved over to another
// player when the player changes. The window's game screen owns one; so do
// the tests, with a fake clock and scripted answers.

#include "control/vlmSolitaireType.h"
#include "control/vlmStatisticsRecords.h"
#include "engine/vlmSolitaireGame.h"
#include "lib/clFailure.h"
#include "playerdata/vlmOptions.h"
#include "playerdata/vlmPlayerContext.h"
#include "playerdata/vlmStatistics.h"

#include <functional>
#include <memory>
#include <string>

class vlmGameInfo;
class vlmPrompter;
class vlmTickSource;

class vlmGameSession {
public:
    // The outside services; all must outlive the session.
    struct Services {
        vlmOptions& options;
        vlmPrompter& prompter;
        vlmTickSource& ticks;
        // The context of a player: store, name, data folder, clock.
        std::function<vlmPlayerContext(const std::string& player)> contextOf;
        // The one-shot wait before the game in progress is saved after a
        // move; none: it is saved only when left.
        vlmTickSource* saveTicks = nullptr;
    };

    // Opens `entry` for the options' current player and starts it: the
    // auto-saved game, the stored number, a climb level or a new deal.
    // Nothing, with `failure` filled, when the definition is refused or its
    // deck cannot be made.
    static std::unique_ptr<vlmGameSession> Open(const vlmGameInfo& entry, Services services,
                                                clFailure* failure = nullptr);
    ~vlmGameSession();
    vlmGameSession(const vlmGameSession&) = delete;
    vlmGameSession& operator=(const vlmGameSession&) = delete;

    vlmSolitaireType& Control() { return *control_; }
    const vlmSolitaireType& Control() const { return *control_; }
    vlmSolitaireGame& Game() { return *game_; }
    vlmStatistics& Statistics() { return statistics_; }
    vlmStatisticsRecords& Records() { return *records_; }
    const vlmGameInfo& Entry() const { return entry_; }
    // Where this game is auto-saved for the current player.
    std::string AutoSavePath() const;

    // Leaving the game: the auto-save, the game's settings stored for the
    // player, the clock stopped. False when the auto-save could not be
    // written (the settings are stored all the same).
    bool Close();
    // The game is handed to `player`: auto-saved and its settings stored for
    // the one before, the new player's options, settings and statistics
    // loaded, and the game started for him as on opening.
    bool PlayerChanged(const std::string& player);
    // The results dialog was left with Exit: the number after the won one
    // is the one stored when the game closes, and the clock is cleared.
    void AdvanceOnClose();

private:
    vlmGameSession(const vlmGameInfo& entry, Services services,
                   std::unique_ptr<vlmSolitaireGame> game);
    bool CanAutoPlay() const;
    // The player's options and this game's settings into game control, then
    // the start rule.
    void Begin();
    void StoreSettings();

    const vlmGameInfo& entry_;
    Services services_;
    std::unique_ptr<vlmSolitaireGame> game_;
    vlmStatistics statistics_;
    bool climbMode_ = false;
    std::unique_ptr<vlmStatisticsRecords> records_;
    std::unique_ptr<vlmSolitaireType> control_;
    bool closed_ = false;
    std::int32_t numberOnClose_ = 0; // 0: the number on the table
};
