#include "playerdata/vlmOpenSavedGame.h"

#include "engine/vlmSolitaireGame.h"
#include "playerdata/vlmSavedGame.h"

#include <cstdio>
#include <filesystem>
#include <strings.h>
#include <system_error>

vlmOpenOutcome vlmOpenSavedGame(vlmSolitaireGame& game, const std::string& path) {
    vlmOpenOutcome outcome;
    const auto name = vlmReadSavedGameName(path);
    if (!name) return outcome;
    vlmMoveHistory moves;
    vlmSavedGame saved;
    saved.history = &moves;
    outcome.gameName = *name;
    if (!vlmReadSavedGame(saved, path)) {
        outcome.kind = vlmOpenOutcome::damaged;
        game.NewDeal(game.GameNumber());
        return outcome;
    }
    outcome.number = saved.number;
    outcome.elapsed = saved.elapsed;
    if (::strcasecmp(saved.name.c_str(), game.Name().c_str()) != 0) {
        outcome.kind = vlmOpenOutcome::otherGame;
        return outcome;
    }
    // A new deal drops the old snapshot; the game makes a snapshot only from
    // its own history, so the stored one passes through it.
    game.NewDeal(saved.number);
    if (saved.snapshot) {
        game.History().CopyFrom(*saved.snapshot);
        game.Snapshot();
    }
    game.History().CopyFrom(moves);
    if (!game.VerifyMoves()) {
        game.NewDeal(saved.number);
        outcome.kind = vlmOpenOutcome::refused;
        return outcome;
    }
    outcome.kind = vlmOpenOutcome::opened;
    return outcome;
}

bool vlmDeleteAutoSave(const std::string& folder, const std::string& baseName, bool climbMode) {
    if (folder.empty() || baseName.empty() || baseName.find('/') != std::string::npos) return false;
    const std::string path = folder + "/" + vlmAutoSaveName(baseName, climbMode);
    std::error_code ec;
    std::filesystem::remove(path, ec);
    return !std::filesystem::exists(path, ec);
}
