/*
 * Checks the options kept in a settings store: the global ones, those of each player, and those of
 * each game below a player. An in-memory store takes the place of the real one, so a test can look
 * at the stored values directly or build a second options object over the same store to act as a
 * later start of the program. The global options name the current player, and that name decides
 * which player's key is loaded or saved. The last test runs the start and the switching of players
 * on top of this.
 */
#include "definitions/vlmGameInfo.h"
#include "definitions/vlmKeywords.h"
#include "playerdata/vlmMemorySettingsStore.h"
#include "playerdata/vlmOptions.h"
#include "playerdata/vlmPlayers.h"

#include <gtest/gtest.h>
#include <variant>

namespace {

// A missing value and one of another type both give 0xDEADBEEF, which none of the tests expects,
// so the comparison fails instead of passing by chance.
std::uint32_t Number(const vlmMemorySettingsStore& store, const vlmSettingsKey& key,
                     const char* name) {
    const auto* v = store.Find(key, name);
    return v && std::holds_alternative<std::uint32_t>(*v) ? std::get<std::uint32_t>(*v)
                                                          : 0xDEADBEEF;
}

// The marker keeps a missing value apart from a stored empty text, which several defaults are.
std::string Text(const vlmMemorySettingsStore& store, const vlmSettingsKey& key, const char* name) {
    const auto* v = store.Find(key, name);
    return v && std::holds_alternative<std::string>(*v) ? std::get<std::string>(*v) : "<missing>";
}

TEST(Options, NewPlayerKeyHoldsEveryDefault) {
    vlmMemorySettingsStore store;
    vlmOptions options(store);
    ASSERT_TRUE(options.CreatePlayer("Ann"));
    const vlmSettingsKey key = vlmOptions::PlayerKey("Ann");
    EXPECT_EQ(key, (vlmSettingsKey{"software", "Velmora", "Quillon", "4.0", "players", "Ann"}));

    struct Expected {
        const char* name;
        std::uint32_t value;
    };
    const Expected numbers[] = {
        {"sounds", 1},          {"toolbar", 1},       {"statusbar", 1},
        {"taskbaricon", 0},     {"showtimer", 1},     {"datetime", 1},
        {"keyboard", 0},        {"autoscroll", 1},    {"listlabels", 1},
        {"gamelabels", 1},      {"autosave", 1},      {"prompt", 0},
        {"confirm", 0},         {"shading", 1},       {"shadecolor", 8421504},
        {"animation", 1},       {"dealanimation", 0}, {"undoanimation", 0},
        {"climbmode", 0},       {"forcevirtual", 0},  {"virtualwidth", 640},
        {"virtualheight", 480}, {"background", 2},    {"color", 0xFF00},
        {"minsize", 0},         {"maxsize", 0},       {"view", 0},
        {"filter", 0},          {"sort", 0},          {"played", 5},
        {"recent", 5},          {"online", 1},        {"timeout", 15},
        {"cardback", 0},
    };
    for (const auto& e : numbers) EXPECT_EQ(Number(store, key, e.name), e.value) << e.name;
    const std::pair<const char*, const char*> texts[] = {
        {"image", "quillon.png"},
        {"name", ""},
        {"location", ""},
        {"email", ""},
        {"cardset", "quillon.cards"},
        {"backs", "quillon.cards"},
        {"symbols", "quillon.cards"},
    };
    for (const auto& [name, value] : texts) EXPECT_EQ(Text(store, key, name), value) << name;
    // Nothing beyond the player table.
    EXPECT_EQ(store.ValueNames(key).size(), std::size(numbers) + std::size(texts));

    options.global.player = "Ann";
    ASSERT_TRUE(options.LoadPlayer());
    // The defaults exist twice, as members of a fresh object and as the values CreatePlayer
    // writes. Loading the new key and comparing keeps the two in step.
    const vlmPlayerOptions defaults;
    EXPECT_EQ(options.player, defaults);
}

TEST(Options, PlayerRoundTripAndMissingPlayer) {
    vlmMemorySettingsStore store;
    vlmOptions options(store);
    EXPECT_FALSE(options.LoadPlayer()) << "no current player";
    options.global.player = "Bo";
    EXPECT_FALSE(options.LoadPlayer()) << "no key";
    options.player.climbmode = true;
    options.player.timeout = 30;
    options.player.email = "bo@example.org";
    options.player.background = {vlmBackgroundMode::tile, 0x123456, "felt.png"};
    // Saving goes to the key of the player named in the global options and needs no CreatePlayer
    // before it. SaveGlobal then stores that name, without which the second object could not know
    // whom to load.
    options.SavePlayer();
    options.SaveGlobal();

    vlmOptions again(store);
    // The global options must be loaded first, because LoadPlayer takes the player's name from
    // them.
    again.LoadGlobal();
    EXPECT_EQ(again.global.player, "Bo");
    ASSERT_TRUE(again.LoadPlayer());
    EXPECT_EQ(again.player, options.player);
    // Loading a player also puts his background into use, not only into his options.
    EXPECT_EQ(again.currentBackground, options.player.background);
}

TEST(Options, NarrowScreenTurnsLabelsOffOnlyInMemory) {
    vlmMemorySettingsStore store;
    vlmOptions options(store);
    options.CreatePlayer("Cy");
    options.global.player = "Cy";
    // The argument is the screen width. At 640 both label options are switched off in the loaded
    // copy, while the store keeps 1, so loading again at 800 brings them back.
    ASSERT_TRUE(options.LoadPlayer(640));
    EXPECT_FALSE(options.player.listlabels);
    EXPECT_FALSE(options.player.gamelabels);
    EXPECT_EQ(Number(store, vlmOptions::PlayerKey("Cy"), "listlabels"), 1u);
    ASSERT_TRUE(options.LoadPlayer(800));
    EXPECT_TRUE(options.player.listlabels);
}

TEST(Options, ValuesThatDoNotFitAreNotRead) {
    vlmMemorySettingsStore store;
    const vlmSettingsKey global = vlmOptions::OptionsKey();
    store.WriteText(global, "player", std::string(64, 'x')); // needs 65 with its zero
    // The block has the right length of 44 bytes, but its first byte must state that length as
    // well. With 40 there it is refused, and with 44 further down it is accepted.
    std::vector<unsigned char> placement(44, 0);
    placement[0] = 40;
    store.WriteBytes(global, "position", placement);
    store.WriteBytes(global, "colors", std::vector<unsigned char>(63, 1));
    store.WriteText(global, "help", "yes"); // a text where a flag belongs
    vlmOptions options(store);
    options.LoadGlobal();
    EXPECT_EQ(options.global.player, "");
    EXPECT_FALSE(options.global.position);
    // A block of the wrong size is dropped as a whole, so the colours keep their defaults.
    EXPECT_EQ(options.global.colors, vlmGlobalOptions{}.colors);
    EXPECT_TRUE(options.global.help);

    placement[0] = 44;
    store.WriteBytes(global, "position", placement);
    // 63 characters and the closing zero make 64 bytes, the longest name that is still read.
    store.WriteText(global, "player", std::string(63, 'x'));
    options.LoadGlobal();
    EXPECT_TRUE(options.global.position);
    EXPECT_EQ(options.global.player.size(), 63u);
}

TEST(Options, DeletingAPlayerRemovesHisGames) {
    vlmMemorySettingsStore store;
    vlmOptions options(store);
    options.CreatePlayer("Ann");
    options.CreatePlayer("Bo");
    // The game's settings lie in a key of their own below the player, so deleting the player has
    // to take the whole subtree with it.
    store.WriteNumber(vlmOptions::GameKey("Ann", "FreeCell"), "Deal", 7);
    EXPECT_EQ(options.Players(), (std::vector<std::string>{"Ann", "Bo"}));
    EXPECT_TRUE(options.DeletePlayer("Ann"));
    EXPECT_EQ(options.Players(), (std::vector<std::string>{"Bo"}));
    EXPECT_FALSE(store.KeyExists(vlmOptions::GameKey("Ann", "FreeCell")));
}

TEST(Options, GameSettingsAndTheCatalogueBackground) {
    vlmMemorySettingsStore store;
    vlmOptions options(store);
    options.CreatePlayer("Ann");
    options.global.player = "Ann";
    options.LoadPlayer();
    vlmGameInfo game;
    game.name = "Tiles";
    game.backgroundKind = vlmKeywords::vlmBackground::tile;
    game.backgroundImage = "tiles.png";

    // Nothing is stored for this game yet, so deal 0 and autoplay come from the defaults. The
    // background is mixed: mode and picture come from the catalogue, the colour from the player.
    vlmPerGameSettings settings = options.LoadGameSettings(game, true);
    EXPECT_EQ(settings.deal, 0);
    EXPECT_TRUE(settings.autoPlay);
    EXPECT_EQ(options.currentBackground.mode, vlmBackgroundMode::tile);
    EXPECT_EQ(options.currentBackground.image, "tiles.png");
    EXPECT_EQ(options.currentBackground.color, options.player.background.color);

    // The player's own choice for the game wins over the catalogue's.
    options.currentBackground = {vlmBackgroundMode::solid, 0xABCDEF, "ignored.png"};
    settings.deal = 42;
    settings.autoPlay = false;
    // The background that gets saved is the current one held by the options object; the settings
    // argument carries only the deal and autoplay in this test.
    options.SaveGameSettings("Tiles", settings, true);
    const auto key = vlmOptions::GameKey("Ann", "Tiles");
    EXPECT_EQ(store.Find(key, "image"), nullptr) << "a colour mode writes no picture";
    settings = options.LoadGameSettings(game, true);
    EXPECT_EQ(settings.deal, 42);
    EXPECT_FALSE(settings.autoPlay);
    // Loading also makes the stored deal the current game number.
    EXPECT_EQ(options.currentGameNumber, 42);
    EXPECT_EQ(options.currentBackground.mode, vlmBackgroundMode::solid);
    EXPECT_EQ(options.currentBackground.color, 0xABCDEFu);
    // A game that cannot autoplay never reads the value.
    EXPECT_TRUE(options.LoadGameSettings(game, false).autoPlay);
}

TEST(Options, CardSetsFoundWithoutRegardToCase) {
    vlmMemorySettingsStore store;
    vlmOptions options(store);
    // The spelling differs from the set's name only in case, so it matches "fancy.cards" at index
    // 1. The faces keep the default, "quillon.cards", at index 0.
    options.player.backs = "FANCY.cards";
    options.SetCardSetNames({"quillon.cards", "fancy.cards"});
    EXPECT_EQ(options.FaceSetIndex(), 0);
    EXPECT_EQ(options.BackSetIndex(), 1);
    options.player.symbols = "missing.cards";
    options.SetCardSetNames({"fancy.cards", "quillon.cards"});
    // An unknown name falls back to the first set in the list, not to the default set, which is at
    // index 1 here.
    EXPECT_EQ(options.SymbolSetIndex(), 0);
}

} // namespace

namespace {

TEST(Players, StartAndSwitch) {
    vlmMemorySettingsStore store;
    vlmOptions options(store);
    // With no name given and none stored there is nobody to load, so the caller has to ask for
    // one.
    EXPECT_EQ(vlmStartPlayer(options, ""), vlmPlayerStart::needName);

    // The first start with a name creates the player and stores him as current.
    EXPECT_EQ(vlmStartPlayer(options, "Ann"), vlmPlayerStart::created);
    EXPECT_EQ(Text(store, vlmOptions::OptionsKey(), "player"), "Ann");
    EXPECT_EQ(Number(store, vlmOptions::PlayerKey("Ann"), "autosave"), 1u);

    // A new object over the same store acts as the next start: without a name it finds Ann as the
    // stored current player.
    vlmOptions next(store);
    EXPECT_EQ(vlmStartPlayer(next, ""), vlmPlayerStart::loaded);
    EXPECT_EQ(next.global.player, "Ann");

    // Switching saves the old player's options; a player without a key is created.
    next.player.sounds = false;
    // The result tells whether the player had to be created, not whether the switch worked: true
    // for Bo, who is new, and false for Ann below, whose key exists.
    EXPECT_TRUE(vlmSwitchPlayer(next, "Bo"));
    EXPECT_EQ(Number(store, vlmOptions::PlayerKey("Ann"), "sounds"), 0u);
    EXPECT_TRUE(next.player.sounds) << "Bo has his own defaults";
    EXPECT_FALSE(vlmSwitchPlayer(next, "Ann"));
    EXPECT_FALSE(next.player.sounds);

    // A stored player whose key was removed: the first player instead.
    next.DeletePlayer("Ann");
    // The stored name still points at Ann, whose key is gone. Bo is the one player left, so he is
    // loaded, and no new key is made for Ann.
    vlmOptions third(store);
    EXPECT_EQ(vlmStartPlayer(third, ""), vlmPlayerStart::loaded);
    EXPECT_EQ(third.global.player, "Bo");
}

} // namespace
