#pragma once
// Choosing and switching the current player.

#include "playerdata/vlmOptions.h"

#include <optional>
#include <string>

// Why `name` cannot name a player, or nothing when it can: it is kept as
// the current player in a text of 64 bytes with its terminating zero, so a
// longer one would not be read back.
std::optional<std::string> vlmPlayerNameProblem(const std::string& name);

enum class vlmPlayerStart {
    loaded,   // an existing player is current
    created,  // a new player was made current: rebuild his summaries
    needName, // nobody to choose: ask for a name (cancelling ends start-up)
};

// Start-up: the stored current player, else the first player of the store.
// A `requested` name (command line, or the answer to the name question) is
// switched to instead, and created when he has no key yet.
vlmPlayerStart vlmStartPlayer(vlmOptions& options, const std::string& requested,
                              std::int32_t screenWidth = 0);

// Saves the old player's options, makes `name` current and loads his
// options, creating his key with the defaults when he has none. True when he
// was created.
bool vlmSwitchPlayer(vlmOptions& options, const std::string& name, std::int32_t screenWidth = 0);
