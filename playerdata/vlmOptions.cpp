/*
 * Moves the global options, the current player's options and the per-game settings between the
 * fields of vlmOptions and a settings store. Tables of value names and member pointers drive the
 * player part, so loading, saving and creating a player walk the same rows. A value missing from
 * the store leaves its field as it was, which is how defaults and earlier layers show through.
 * LoadGlobal comes before LoadPlayer, because global.player names the key to read, and LoadPlayer
 * before LoadGameSettings, because a game's background is laid over the player's. SaveGameSettings
 * writes the shared currentBackground, not a background passed in.
 */
#include "playerdata/vlmOptions.h"

#include "definitions/vlmGameInfo.h"
#include "definitions/vlmKeywords.h"

#include <strings.h>

namespace {

// The player table: value name and field, one table per kind, so loading,
// saving and creating a player are the same loop over the same rows.
struct FlagOption {
    const char* name;
    bool vlmPlayerOptions::*field;
};
struct NumberOption {
    const char* name;
    std::int32_t vlmPlayerOptions::*field;
};
struct TextOption {
    const char* name;
    std::string vlmPlayerOptions::*field;
    // The limit handed to the store on reading; it counts the terminating zero, so 64 leaves room
    // for 63 characters.
    std::size_t size;
};

constexpr FlagOption kFlags[] = {
    {"sounds", &vlmPlayerOptions::sounds},
    {"toolbar", &vlmPlayerOptions::toolbar},
    {"statusbar", &vlmPlayerOptions::statusbar},
    {"taskbaricon", &vlmPlayerOptions::taskbaricon},
    {"showtimer", &vlmPlayerOptions::showtimer},
    {"datetime", &vlmPlayerOptions::datetime},
    {"keyboard", &vlmPlayerOptions::keyboard},
    {"autoscroll", &vlmPlayerOptions::autoscroll},
    {"listlabels", &vlmPlayerOptions::listlabels},
    {"gamelabels", &vlmPlayerOptions::gamelabels},
    {"autosave", &vlmPlayerOptions::autosave},
    {"prompt", &vlmPlayerOptions::prompt},
    {"confirm", &vlmPlayerOptions::confirm},
    {"shading", &vlmPlayerOptions::shading},
    {"animation", &vlmPlayerOptions::animation},
    {"dealanimation", &vlmPlayerOptions::dealanimation},
    {"undoanimation", &vlmPlayerOptions::undoanimation},
    {"climbmode", &vlmPlayerOptions::climbmode},
    {"forcevirtual", &vlmPlayerOptions::forcevirtual},
    {"online", &vlmPlayerOptions::online},
};

// These fields are signed but the store holds unsigned numbers, so both directions cast: -1 is
// written as 4294967295 and reads back as -1.
constexpr NumberOption kNumbers[] = {
    {"shadecolor", &vlmPlayerOptions::shadecolor},
    {"virtualwidth", &vlmPlayerOptions::virtualwidth},
    {"virtualheight", &vlmPlayerOptions::virtualheight},
    {"minsize", &vlmPlayerOptions::minsize},
    {"maxsize", &vlmPlayerOptions::maxsize},
    {"view", &vlmPlayerOptions::view},
    {"filter", &vlmPlayerOptions::filter},
    {"sort", &vlmPlayerOptions::sort},
    {"played", &vlmPlayerOptions::played},
    {"recent", &vlmPlayerOptions::recent},
    {"timeout", &vlmPlayerOptions::timeout},
    {"cardback", &vlmPlayerOptions::cardback},
};

constexpr TextOption kTexts[] = {
    {"name", &vlmPlayerOptions::name, vlmOptions::kNameSize},
    {"location", &vlmPlayerOptions::location, vlmOptions::kNameSize},
    {"email", &vlmPlayerOptions::email, vlmOptions::kNameSize},
    {"cardset", &vlmPlayerOptions::cardset, vlmOptions::kPathSize},
    {"backs", &vlmPlayerOptions::backs, vlmOptions::kPathSize},
    {"symbols", &vlmPlayerOptions::symbols, vlmOptions::kPathSize},
};

// Any number but 0 counts as true; a missing value leaves the field alone, so the caller's default
// stands.
void ReadFlag(const vlmSettingsStore& store, const vlmSettingsKey& key, const char* name,
              bool& field) {
    if (auto v = store.ReadNumber(key, name)) field = *v != 0;
}

void ReadNumber(const vlmSettingsStore& store, const vlmSettingsKey& key, const char* name,
                std::int32_t& field) {
    if (auto v = store.ReadNumber(key, name)) field = static_cast<std::int32_t>(*v);
}

void ReadText(const vlmSettingsStore& store, const vlmSettingsKey& key, const char* name,
              std::size_t size, std::string& field) {
    if (auto v = store.ReadText(key, name, size)) field = *v;
}

void WriteFlag(vlmSettingsStore& store, const vlmSettingsKey& key, const char* name, bool value) {
    store.WriteNumber(key, name, value ? 1u : 0u);
}

// The mode is written in every case. With `everything` false, only the value that mode draws with
// follows: solid and fade store the colour, stretch and tile the image, and mode 0 (the player's
// own) neither. A game's key therefore doesn't take on a colour or image that currentBackground
// merely copied from the player.
void WriteBackground(vlmSettingsStore& store, const vlmSettingsKey& key,
                     const vlmBackgroundChoice& choice, bool everything) {
    store.WriteNumber(key, "background", static_cast<std::uint32_t>(choice.mode));
    const bool colour =
        choice.mode == vlmBackgroundMode::solid || choice.mode == vlmBackgroundMode::fade;
    const bool picture =
        choice.mode == vlmBackgroundMode::stretch || choice.mode == vlmBackgroundMode::tile;
    if (everything || colour) store.WriteNumber(key, "color", choice.color);
    if (everything || picture) store.WriteText(key, "image", choice.image);
}

// Writes the full set of rows and the whole background, so a later load of this key finds each
// value instead of keeping what the fields held before. The results of the single writes are not
// looked at.
void WritePlayer(vlmSettingsStore& store, const vlmSettingsKey& key,
                 const vlmPlayerOptions& options) {
    for (const auto& row : kFlags) WriteFlag(store, key, row.name, options.*row.field);
    for (const auto& row : kNumbers)
        store.WriteNumber(key, row.name, static_cast<std::uint32_t>(options.*row.field));
    for (const auto& row : kTexts) store.WriteText(key, row.name, options.*row.field);
    WriteBackground(store, key, options.background, true);
}

// Returns the first match. 0 stands both for a match on the first name and for no match or an
// empty list, so callers can't tell these apart.
std::int32_t FindName(const std::vector<std::string>& names, const std::string& wanted) {
    for (std::size_t i = 0; i < names.size(); ++i)
        if (::strcasecmp(names[i].c_str(), wanted.c_str()) == 0)
            return static_cast<std::int32_t>(i);
    return 0;
}

} // namespace

vlmSettingsKey vlmOptions::OptionsKey() {
    return {"software", "Velmora", "Quillon", "4.0", "options"};
}
vlmSettingsKey vlmOptions::PlayersKey() {
    return {"software", "Velmora", "Quillon", "4.0", "players"};
}

vlmSettingsKey vlmOptions::PlayerKey(const std::string& player) {
    vlmSettingsKey key = PlayersKey();
    key.push_back(player);
    return key;
}

// Loading and saving both build the key here, so a long name is cut the same way each time. Two
// names that agree in their first 63 characters share one key.
vlmSettingsKey vlmOptions::GameKey(const std::string& player, const std::string& game) {
    vlmSettingsKey key = PlayerKey(player);
    key.push_back(game.substr(0, kNameSize - 1));
    return key;
}

void vlmReadBackground(const vlmSettingsStore& store, const vlmSettingsKey& key,
                       vlmBackgroundChoice& choice) {
    ReadNumber(store, key, "background", choice.mode);
    // Read directly because the colour is unsigned, while ReadNumber fills a signed field.
    if (auto v = store.ReadNumber(key, "color")) choice.color = *v;
    ReadText(store, key, "image", vlmOptions::kNameSize, choice.image);
}

void vlmOptions::LoadGlobal() {
    const vlmSettingsKey key = OptionsKey();
    ReadText(store_, key, "player", kNameSize, global.player);
    ReadFlag(store_, key, "help", global.help);
    ReadFlag(store_, key, "quick", global.quick);
    // Taken only at the full 64 bytes, 16 colours of four bytes each; a block of another length
    // leaves the present colours whole.
    if (auto colors = store_.ReadBytes(key, "colors", sizeof global.colors);
        colors && colors->size() == sizeof global.colors) {
        for (std::size_t i = 0; i < global.colors.size(); ++i) {
            const unsigned char* p = colors->data() + 4 * i;
            // Lowest byte first, as SaveGlobal writes them: 0x800000 is stored as 00 00 80 00, and
            // p[2] << 16 restores it. The cast on p[3] keeps a byte of 128 or more from being
            // shifted into the sign bit of an int.
            global.colors[i] = p[0] | (p[1] << 8) | (p[2] << 16) | (std::uint32_t(p[3]) << 24);
        }
    }
    // The block must be 44 bytes long and its first four bytes, lowest first, must also say 44;
    // otherwise the position held so far stays.
    if (auto position = store_.ReadBytes(key, "position", kPlacementSize);
        position && position->size() == kPlacementSize && (*position)[0] == kPlacementSize &&
        (*position)[1] == 0 && (*position)[2] == 0 && (*position)[3] == 0)
        global.position = *position;
    if (auto path = store_.ReadText(key, "path", kPathSize)) global.path = *path;
    ReadText(store_, key, "source", kNameSize, global.source);
}

void vlmOptions::SaveGlobal() {
    const vlmSettingsKey key = OptionsKey();
    // An empty name is not written, so the name stored earlier survives a session without a
    // player.
    if (!global.player.empty()) store_.WriteText(key, "player", global.player);
    WriteFlag(store_, key, "help", global.help);
    WriteFlag(store_, key, "quick", global.quick);
    std::vector<unsigned char> colors;
    for (std::uint32_t c : global.colors)
        for (int shift = 0; shift < 32; shift += 8)
            colors.push_back(static_cast<unsigned char>(c >> shift));
    store_.WriteBytes(key, "colors", colors);
    // With no position held, the stored one is left in place. The program folder isn't written
    // here; SetProgramFolder stores it at once.
    if (global.position) store_.WriteBytes(key, "position", *global.position);
}

bool vlmOptions::LoadPlayer(std::int32_t screenWidth) {
    if (global.player.empty()) return false;
    const vlmSettingsKey key = PlayerKey(global.player);
    // Both early returns come before any field is touched, so after false the previous options,
    // background and card-set indexes still stand.
    if (!store_.KeyExists(key)) return false;
    for (const auto& row : kFlags) ReadFlag(store_, key, row.name, player.*row.field);
    for (const auto& row : kNumbers) ReadNumber(store_, key, row.name, player.*row.field);
    for (const auto& row : kTexts) ReadText(store_, key, row.name, row.size, player.*row.field);
    vlmReadBackground(store_, key, player.background);
    currentBackground = player.background;
    // Must follow the text rows, since it looks up the card-set names just read.
    FindCardSets();
    if (screenWidth > 0 && screenWidth < kNarrowScreen) {
        player.listlabels = false;
        player.gamelabels = false;
    }
    return true;
}

void vlmOptions::SavePlayer() {
    if (global.player.empty()) return;
    WritePlayer(store_, PlayerKey(global.player), player);
}

bool vlmOptions::CreatePlayer(const std::string& name) {
    if (name.empty()) return false;
    const vlmSettingsKey key = PlayerKey(name);
    if (!store_.CreateKey(key)) return false;
    // The defaults come from a fresh vlmPlayerOptions, so neither the current player's options nor
    // global.player change; switching to the new player is left to the caller.
    WritePlayer(store_, key, vlmPlayerOptions{});
    // Asks the store again, since the writes above report nothing.
    return store_.KeyExists(key);
}

bool vlmOptions::DeletePlayer(const std::string& name) {
    if (name.empty()) return false;
    return store_.DeleteKey(PlayerKey(name));
}

std::vector<std::string> vlmOptions::Players() const {
    return store_.SubKeys(PlayersKey());
}

// Builds the background in three layers, each over the last: the player's own, the catalogue
// entry's, then what is stored under the game's key. A catalogue entry of solid changes mode and
// colour but keeps the player's image, and a stored mode of 4 then turns it into a tiled picture.
vlmPerGameSettings vlmOptions::LoadGameSettings(const vlmGameInfo& game, bool canAutoPlay) {
    vlmPerGameSettings settings;
    const vlmSettingsKey key = GameKey(global.player, game.name);
    ReadNumber(store_, key, "Deal", settings.deal);
    ReadFlag(store_, key, "Favorite", settings.favorite);
    // When skipped, autoPlay keeps its default of true.
    if (canAutoPlay) ReadFlag(store_, key, "AutoPlay", settings.autoPlay);

    currentBackground = player.background;
    switch (game.backgroundKind) {
    case vlmKeywords::vlmBackground::solid:
    case vlmKeywords::vlmBackground::fade:
        // The catalogue's kinds and the stored modes are separate enumerations, so they are
        // matched by name and not cast.
        currentBackground.mode = game.backgroundKind == vlmKeywords::vlmBackground::solid
                                     ? vlmBackgroundMode::solid
                                     : vlmBackgroundMode::fade;
        currentBackground.color = static_cast<std::uint32_t>(game.backgroundColour);
        break;
    case vlmKeywords::vlmBackground::tile:
    case vlmKeywords::vlmBackground::stretch:
        currentBackground.mode = game.backgroundKind == vlmKeywords::vlmBackground::tile
                                     ? vlmBackgroundMode::tile
                                     : vlmBackgroundMode::stretch;
        currentBackground.image = game.backgroundImage;
        break;
    default:
        // Only the mode is reset; colour and image stay the player's.
        currentBackground.mode = vlmBackgroundMode::player;
        break;
    }
    // Must come last, so that the game's stored choice wins over the catalogue.
    vlmReadBackground(store_, key, currentBackground);
    currentGameNumber = settings.deal;
    return settings;
}

void vlmOptions::SaveGameSettings(const std::string& gameName, const vlmPerGameSettings& settings,
                                  bool canAutoPlay) {
    if (global.player.empty()) return;
    const vlmSettingsKey key = GameKey(global.player, gameName);
    store_.WriteNumber(key, "Deal", static_cast<std::uint32_t>(settings.deal));
    WriteFlag(store_, key, "Favorite", settings.favorite);
    // Skipping the write leaves an AutoPlay value stored earlier as it is.
    if (canAutoPlay) WriteFlag(store_, key, "AutoPlay", settings.autoPlay);
    WriteBackground(store_, key, currentBackground, false);
}

void vlmOptions::SetProgramFolder(const std::string& folder) {
    global.path = folder;
    store_.WriteText(OptionsKey(), "path", folder);
}

std::optional<std::string> vlmOptions::ProgramFolder() const {
    return store_.ReadText(OptionsKey(), "path", kPathSize);
}

// Looks the names up again, so the list may be set before or after LoadPlayer. Indexes from an
// earlier list don't hold for the new one.
void vlmOptions::SetCardSetNames(std::vector<std::string> names) {
    cardSetNames_ = std::move(names);
    FindCardSets();
}

void vlmOptions::FindCardSets() {
    faceIndex_ = FindName(cardSetNames_, player.cardset);
    backIndex_ = FindName(cardSetNames_, player.backs);
    symbolIndex_ = FindName(cardSetNames_, player.symbols);
}
