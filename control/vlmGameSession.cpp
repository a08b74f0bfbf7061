/*
 * Carries one game from opening to closing and ties it to the current player's statistics,
 * settings and automatic save. Open builds the game and session, then calls Begin, which loads the
 * player's data and starts play. Close ends play and stores the settings; PlayerChanged does the
 * same for the former player, switches, and calls Begin again.
 */
#include "control/vlmGameSession.h"

#include "definitions/vlmGameInfo.h"
#include "definitions/vlmTemplateReader.h"
#include "engine/vlmFailure.h"
#include "engine/vlmGameNumber.h"
#include "playerdata/vlmDataFolders.h"
#include "playerdata/vlmSavedGame.h"

std::unique_ptr<vlmGameSession> vlmGameSession::Open(const vlmGameInfo& entry, Services services,
                                                     clFailure* failure) {
    vlmGameDefinition definition;
    if (!vlmTemplateReader::Read(entry, definition, failure)) return nullptr;
    std::unique_ptr<vlmSolitaireGame> game;
    // Setting up the game can throw; the exception ends here, and callers see only a null result
    // and, if they asked for it, the reason.
    try {
        game = std::make_unique<vlmSolitaireGame>(std::move(definition), entry.name);
    } catch (const vlmFailure& e) {
        if (failure)
            *failure = {"vlmSolitaireType::CreateDeck",
                        "game \"" + entry.name + "\" cannot be set up (" + e.Operation() + ")"};
        return nullptr;
    }
    game->SetLayoutSize(entry.layoutWidth, entry.layoutHeight);
    std::unique_ptr<vlmGameSession> session(
        new vlmGameSession(entry, std::move(services), std::move(game)));
    session->Begin();
    return session;
}

vlmGameSession::vlmGameSession(const vlmGameInfo& entry, Services services,
                               std::unique_ptr<vlmSolitaireGame> game)
    : entry_(entry), services_(std::move(services)), game_(std::move(game)),
      statistics_(services_.contextOf(services_.options.global.player)) {
    records_ = std::make_unique<vlmStatisticsRecords>(statistics_, entry_.baseName, climbMode_);
    control_ = std::make_unique<vlmSolitaireType>(*game_, services_.prompter, *records_,
                                                  services_.ticks, services_.options.global.player);
    // The path is worked out at each save, because the player and climb mode can change during the
    // session.
    control_->SaveAfterMoves(services_.saveTicks, [this] { return AutoSavePath(); });
}

vlmGameSession::~vlmGameSession() {
    if (!closed_) Close();
}

bool vlmGameSession::CanAutoPlay() const {
    return game_->RulesSettings().autoplay != vlmAutoplay::none;
}

std::string vlmGameSession::AutoSavePath() const {
    // An empty path stands for no file to save to, as when the context yields none for this game.
    return statistics_.Context().FileOf(entry_.baseName, "").empty()
               ? std::string{}
               : statistics_.Context().folder + "/" + vlmAutoSaveName(entry_.baseName, climbMode_);
}

void vlmGameSession::Begin() {
    vlmOptions& options = services_.options;
    vlmEnsureFolder(statistics_.Context().folder);
    statistics_.Load(entry_.baseName, entry_.name, true);
    const vlmPerGameSettings settings = options.LoadGameSettings(entry_, CanAutoPlay());
    // Must be set before control_->Begin, whose save path depends on it.
    climbMode_ = options.player.climbmode;
    control_->Options() = vlmReadControlOptions(options.player, settings);
    control_->Begin(options.currentGameNumber, records_->ClimbLevel(), AutoSavePath());
    // Read back, since the game begun may bear another number than the one asked for.
    options.currentGameNumber = control_->Number();
}

void vlmGameSession::StoreSettings() {
    vlmPerGameSettings settings = control_->GameSettings();
    // 0 means that no advance was requested and the current deal is kept.
    if (numberOnClose_ != 0) settings.deal = numberOnClose_;
    services_.options.currentGameNumber = settings.deal;
    services_.options.SaveGameSettings(entry_.name, settings, CanAutoPlay());
}

// Only notes the next number; StoreSettings puts it in place of the current deal.
void vlmGameSession::AdvanceOnClose() {
    numberOnClose_ = vlmGameNumber::Next(control_->Number());
    control_->Clock().SetElapsed(0);
}

bool vlmGameSession::Close() {
    if (closed_) return true;
    // Set first, so that a later call, including the destructor's, saves nothing twice.
    closed_ = true;
    const bool written = control_->Leave(AutoSavePath());
    // Settings are stored even when saving the game failed; the result reports the save alone.
    StoreSettings();
    return written;
}

bool vlmGameSession::PlayerChanged(const std::string& player) {
    // The pending save and the clock are stopped first, and the game is saved while statistics_
    // still gives the former player's path.
    control_->CancelTimedSave();
    control_->Clock().Stop();
    const bool written = control_->AutoSave(AutoSavePath(), true);
    StoreSettings();
    vlmOptions& options = services_.options;
    options.global.player = player;
    options.player = vlmPlayerOptions{};
    if (!options.LoadPlayer() && options.CreatePlayer(player)) options.LoadPlayer();
    statistics_ = vlmStatistics(services_.contextOf(player));
    control_->PlayerChanged(player);
    Begin();
    return written;
}
