// Saved games come from anywhere the player picks a file: any bytes must be
// refused or read without a crash or an allocation sized by the file.
#include "playerdata/vlmSavedGame.h"

#include <array>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    vlmMoveHistory history;
    std::array<unsigned char, 64> extra{};
    vlmSavedGame game;
    game.history = &history;
    game.extra = extra;
    if (vlmReadSavedGame(game, std::span<const unsigned char>(data, size))) {
        // Whatever was read must write back.
        game.snapshotToWrite = game.snapshot.get();
        (void)vlmEncodeSavedGame(game);
    }
    return 0;
}
