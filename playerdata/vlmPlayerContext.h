#pragma once
// What the player-data classes need to know about the current player: the
// settings store, his name (which names his key) and his data folder, and
// the clock that dates results (a fixed one in tests).

#include "playerdata/vlmGameResult.h"
#include "playerdata/vlmSettingsStore.h"

#include <functional>
#include <string>

struct vlmPlayerContext {
    vlmSettingsStore* store = nullptr;
    std::string player;
    std::string folder;
    std::function<vlmDateTime()> clock = vlmLocalNow;
    // Tells the player what happened to his data that he must know about (a
    // damaged file set aside, a result that could not be written): the
    // window shows a message, quillon-cli prints it on standard error. Empty
    // means nobody is told (scratch reads for the game list).
    std::function<void(const std::string& message)> tell = nullptr;

    void Tell(const std::string& message) const {
        if (tell) tell(message);
    }

    // A file of the player's folder; empty when the folder is unknown or the
    // base name could leave it (base names are ASCII letters, digits, '-'
    // and '_', as the catalogue makes them).
    std::string FileOf(const std::string& baseName, const char* ending) const;
};
