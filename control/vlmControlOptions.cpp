/*
 * Gathers the flags game control reads into one struct, two of them (autoPlay and favorite) from
 * the game's settings and the rest from the player's; later changes there show only after another
 * read.
 */
#include "control/vlmControlOptions.h"

vlmControlOptions vlmReadControlOptions(const vlmPlayerOptions& player,
                                        const vlmPerGameSettings& game) {
    vlmControlOptions options;
    options.confirmResign = player.prompt;
    options.confirmRestart = player.confirm;
    options.gameSaving = player.autosave;
    options.autoPlay = game.autoPlay;
    options.clock = player.showtimer;
    options.markCompleted = player.shading;
    options.favorite = game.favorite;
    options.climbMode = player.climbmode;
    return options;
}
