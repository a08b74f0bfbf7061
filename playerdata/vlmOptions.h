#pragma once
// The options record: the global options, the current player's options with
// the defaults a new player gets, the per-game settings, and the background
// that drawing uses. Everything is read from and written to a settings store
// under "software\Velmora\Quillon\4.0".

#include "playerdata/vlmSettingsStore.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class vlmGameInfo;

// Background modes: 0 the player's own, 1 solid colour, 2 faded colour,
// 3 stretched picture, 4 tiled picture.
namespace vlmBackgroundMode {
enum Code : std::int32_t { player = 0, solid = 1, fade = 2, stretch = 3, tile = 4 };
}

struct vlmBackgroundChoice {
    std::int32_t mode = vlmBackgroundMode::fade;
    std::uint32_t color = 0xFF00; // 0xBBGGRR
    std::string image = "quillon.png";

    bool operator==(const vlmBackgroundChoice&) const = default;
};

struct vlmGlobalOptions {
    std::string player;
    std::string source;
    bool help = true;
    bool quick = true;
    // 0xBBGGRR; the colour chooser's 16 standard colours.
    std::array<std::uint32_t, 16> colors{0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080,
                                         0x008080, 0x808080, 0xC0C0C0, 0xFF0000, 0x00FF00, 0xFFFF00,
                                         0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF};
    // The main window's placement; only a block whose first field is 44.
    std::optional<std::vector<unsigned char>> position;
    std::optional<std::string> path;
};

// A new player's options are the member defaults.
struct vlmPlayerOptions {
    bool sounds = true;
    bool toolbar = true;
    bool statusbar = true;
    bool taskbaricon = false;
    bool showtimer = true;
    bool datetime = true;
    bool keyboard = false;
    bool autoscroll = true;
    bool listlabels = true;
    bool gamelabels = true;
    bool autosave = true;
    bool prompt = false;
    bool confirm = false;
    bool shading = true;
    std::int32_t shadecolor = 8421504;
    bool animation = true;
    bool dealanimation = false;
    bool undoanimation = false;
    bool climbmode = false;
    bool forcevirtual = false;
    std::int32_t virtualwidth = 640;
    std::int32_t virtualheight = 480;
    vlmBackgroundChoice background;
    std::int32_t minsize = 0;
    std::int32_t maxsize = 0;
    std::int32_t view = 0;
    std::int32_t filter = 0;
    std::int32_t sort = 0;
    std::int32_t played = 5;
    std::int32_t recent = 5;
    bool online = true;
    std::string name;
    std::string location;
    std::string email;
    std::int32_t timeout = 15;
    std::string cardset = "quillon.cards";
    std::string backs = "quillon.cards";
    std::string symbols = "quillon.cards";
    std::int32_t cardback = 0;

    bool operator==(const vlmPlayerOptions&) const = default;
};

// What a game keeps per player besides its statistics summary.
struct vlmPerGameSettings {
    std::int32_t deal = 0;
    bool favorite = false;
    bool autoPlay = true;
};

class vlmOptions {
public:
    // Text sizes count the terminating zero, as the stored fields do.
    static constexpr std::size_t kNameSize = 64;
    static constexpr std::size_t kPathSize = 260;
    static constexpr std::int32_t kNarrowScreen = 800;
    static constexpr std::uint32_t kPlacementSize = 44;

    explicit vlmOptions(vlmSettingsStore& store) : store_(store) {}

    static vlmSettingsKey OptionsKey();
    static vlmSettingsKey PlayersKey();
    static vlmSettingsKey PlayerKey(const std::string& player);
    // A game's key: its name cut to 63 characters.
    static vlmSettingsKey GameKey(const std::string& player, const std::string& game);

    void LoadGlobal();
    void SaveGlobal();
    // False without a current player name or when his key is missing. The
    // tool-bar labels are turned off in memory on a screen narrower than 800
    // pixels (0: width unknown, nothing changes).
    bool LoadPlayer(std::int32_t screenWidth = 0);
    void SavePlayer();
    // Writes every default of the player table into a new key. False for an
    // empty name or when the store refuses.
    bool CreatePlayer(const std::string& name);
    // The per-game keys and the player's key; his data folder is untouched.
    bool DeletePlayer(const std::string& name);
    std::vector<std::string> Players() const;

    // The current background is set from the catalogue entry and then from
    // the game's own stored values; `canAutoPlay` says whether "AutoPlay" is
    // read at all.
    vlmPerGameSettings LoadGameSettings(const vlmGameInfo& game, bool canAutoPlay);
    void SaveGameSettings(const std::string& gameName, const vlmPerGameSettings& settings,
                          bool canAutoPlay);

    void SetProgramFolder(const std::string& folder);
    // The stored program folder; nothing when none is stored.
    std::optional<std::string> ProgramFolder() const;

    // The card-set file names known at run time; the chosen faces, backs and
    // symbols are looked up in them without regard to case (no match: 0).
    void SetCardSetNames(std::vector<std::string> names);
    std::int32_t FaceSetIndex() const { return faceIndex_; }
    std::int32_t BackSetIndex() const { return backIndex_; }
    std::int32_t SymbolSetIndex() const { return symbolIndex_; }

    vlmSettingsStore& Store() { return store_; }
    vlmGlobalOptions global;
    vlmPlayerOptions player;               // the player's background is player.background
    vlmBackgroundChoice currentBackground; // what drawing uses; a game sets it on opening
    std::int32_t currentGameNumber = 0;    // 0: nothing dealt since the start

private:
    void FindCardSets();

    vlmSettingsStore& store_;
    std::vector<std::string> cardSetNames_;
    std::int32_t faceIndex_ = 0;
    std::int32_t backIndex_ = 0;
    std::int32_t symbolIndex_ = 0;
};

// "background" "color" "image" of a key into `choice`; the values missing
// keep what it held.
void vlmReadBackground(const vlmSettingsStore& store, const vlmSettingsKey& key,
                       vlmBackgroundChoice& choice);
