// The settings store can hold anything a user or another program put there:
// values of the wrong kind, texts and blocks of any length. The bytes here
// become a store's values, which the options are then read from, and a
// stored window placement is fitted to two screens.
#include "definitions/vlmGameInfo.h"
#include "playerdata/vlmMemorySettingsStore.h"
#include "playerdata/vlmOptions.h"
#include "shell/vlmWindowPlacement.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string>

namespace {

const char* const kNames[] = {"player",   "help",       "quick",        "colors",    "position",
                              "path",     "source",     "sounds",       "timeout",   "name",
                              "cardset",  "background", "color",        "image",     "Deal",
                              "Favorite", "AutoPlay",   "virtualwidth", "climbmode", "email"};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    vlmMemorySettingsStore store;
    std::size_t i = 0;
    // Each value: a selector byte (key, name, kind), a length byte, the bytes.
    while (i + 2 <= size) {
        const std::uint8_t selector = data[i];
        const std::size_t length = std::min<std::size_t>(data[i + 1] * 3u, size - i - 2);
        const std::uint8_t* bytes = data + i + 2;
        i += 2 + length;
        const vlmSettingsKey keys[] = {vlmOptions::OptionsKey(), vlmOptions::PlayerKey("p"),
                                       vlmOptions::GameKey("p", "G")};
        const vlmSettingsKey& key = keys[selector % 3];
        const std::string name = kNames[(selector / 3) % std::size(kNames)];
        switch (selector / 60) {
        case 0: {
            std::uint32_t v = 0;
            for (std::size_t k = 0; k < length && k < 4; ++k)
                v |= std::uint32_t(bytes[k]) << (8 * k);
            store.WriteNumber(key, name, v);
            break;
        }
        case 1:
            store.WriteText(key, name, std::string(bytes, bytes + length));
            break;
        default:
            store.WriteBytes(key, name, std::vector<unsigned char>(bytes, bytes + length));
            break;
        }
    }
    vlmOptions options(store);
    options.LoadGlobal();
    options.global.player = "p";
    options.LoadPlayer(640);
    vlmGameInfo game;
    game.name = "G";
    options.LoadGameSettings(game, true);
    options.SetCardSetNames({"quillon.cards", "x.cards"});
    // A stored placement opens on a screen, whatever its numbers.
    if (options.global.position)
        if (const auto placement = vlmWindowPlacement::Decode(*options.global.position)) {
            const vlmWindowPlacement::Area screens[] = {{0, 0, 1024, 768}, {1024, -200, 2944, 880}};
            if (const auto fitted = placement->FittedTo(screens)) {
                const bool inside =
                    std::any_of(std::begin(screens), std::end(screens), [&](const auto& s) {
                        return fitted->left >= s.left && fitted->top >= s.top &&
                               fitted->right <= s.right && fitted->bottom <= s.bottom &&
                               fitted->left < fitted->right && fitted->top < fitted->bottom;
                    });
                if (!inside) __builtin_trap();
            }
        }
    return 0;
}
