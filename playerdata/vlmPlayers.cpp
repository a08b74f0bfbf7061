#include "playerdata/vlmPlayers.h"

vlmPlayerStart vlmStartPlayer(vlmOptions& options, const std::string& requested,
                              std::int32_t screenWidth) {
    options.LoadGlobal();
    if (!requested.empty()) {
        if (options.global.player != requested)
            options.global.player.clear(); // nothing of another to save
        const bool created = vlmSwitchPlayer(options, requested, screenWidth);
        if (created) options.SavePlayer();
        options.SaveGlobal();
        return created ? vlmPlayerStart::created : vlmPlayerStart::loaded;
    }
    if (options.LoadPlayer(screenWidth)) return vlmPlayerStart::loaded;
    const auto players = options.Players();
    if (!players.empty()) {
        options.global.player = players.front();
        if (options.LoadPlayer(screenWidth)) return vlmPlayerStart::loaded;
    }
    options.global.player.clear();
    return vlmPlayerStart::needName;
}

bool vlmSwitchPlayer(vlmOptions& options, const std::string& name, std::int32_t screenWidth) {
    if (!options.global.player.empty()) options.SavePlayer();
    options.global.player = name;
    options.player = vlmPlayerOptions{};
    if (options.LoadPlayer(screenWidth)) return false;
    if (!options.CreatePlayer(name)) return false;
    options.LoadPlayer(screenWidth);
    return true;
}
