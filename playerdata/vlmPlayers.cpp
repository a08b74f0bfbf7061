/*
 * Picks the current player at start-up and moves from one player to another. Both work on the
 * options object passed in: its global part holds the current name, and a load fills the player
 * part for that name. Start-up hands a requested name to the switch; otherwise it tries the stored
 * name, then the first one in the store.
 */
#include "playerdata/vlmPlayers.h"

std::optional<std::string> vlmPlayerNameProblem(const std::string& name) {
    if (name.empty()) return "a player needs a name";
    if (name.size() >= vlmOptions::kNameSize)
        return "the player name \"" + name + "\" is too long: a name holds at most " +
               std::to_string(vlmOptions::kNameSize - 1) +
               " bytes (as many plain letters, fewer accented letters or other scripts)";
    return std::nullopt;
}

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
    // Leaves no name that failed to load, so a later switch finds nobody's options to save.
    options.global.player.clear();
    return vlmPlayerStart::needName;
}

bool vlmSwitchPlayer(vlmOptions& options, const std::string& name, std::int32_t screenWidth) {
    if (!options.global.player.empty()) options.SavePlayer();
    options.global.player = name;
    // Starts from the defaults, so no setting of the previous player can linger in the new one.
    options.player = vlmPlayerOptions{};
    if (options.LoadPlayer(screenWidth)) return false;
    if (!options.CreatePlayer(name)) return false;
    options.LoadPlayer(screenWidth);
    return true;
}
