#pragma once
// The options game control reads, taken from the player's options and the
// game's stored settings when a game is opened.

#include "playerdata/vlmOptions.h"

struct vlmControlOptions {
    bool confirmResign = false;  // "prompt"
    bool confirmRestart = false; // "confirm"
    bool gameSaving = false;     // "autosave"
    bool autoPlay = false;       // the game's "AutoPlay"
    bool clock = false;          // "showtimer"
    bool markCompleted = false;  // "shading"
    bool favorite = false;       // the game's "Favorite"
    bool climbMode = false;      // "climbmode"
};

vlmControlOptions vlmReadControlOptions(const vlmPlayerOptions& player,
                                        const vlmPerGameSettings& game);
