/*
 * Edits a background as a pending choice: the radio, the picture text and the page's own colour
 * stay here until Apply copies them into the options and has the host redraw. Init has to run
 * first, since it loads those values and builds the picture list. In a game the two wide buttons
 * only alter the pending choice, while on the game list they write to the stored settings of the
 * player's games at once.
 */
#include "control/vlmOptionsPagesBackground.h"

#include "definitions/vlmGameInfo.h"
#include "definitions/vlmKeywords.h"

#include <algorithm>

namespace {

namespace kind = vlmKeywords::vlmBackground;

// The background mode a catalogue BACKGROUND kind stands for; 0 (the
// player's own) for the default kind.
std::int32_t ModeOfKind(std::int32_t backgroundKind) {
    // Catalogue kinds and background modes are separate sets of constants, so they are mapped by
    // name and not cast.
    switch (backgroundKind) {
    case kind::solid:
        return vlmBackgroundMode::solid;
    case kind::fade:
        return vlmBackgroundMode::fade;
    case kind::stretch:
        return vlmBackgroundMode::stretch;
    case kind::tile:
        return vlmBackgroundMode::tile;
    default:
        return vlmBackgroundMode::player;
    }
}

// The cast relies on Radio having the same values as the modes. A stored mode outside the range,
// such as 9, falls back to useGlobal.
vlmBackgroundPage::Radio RadioOf(std::int32_t mode) {
    return mode >= vlmBackgroundMode::player && mode <= vlmBackgroundMode::tile
               ? static_cast<vlmBackgroundPage::Radio>(mode)
               : vlmBackgroundPage::useGlobal;
}

bool IsColorMode(std::int32_t mode) {
    return mode == vlmBackgroundMode::solid || mode == vlmBackgroundMode::fade;
}

} // namespace

// The options, the host, the game entry and the catalogue are referred to and not copied, so they
// must outlive the page. The picture list stays empty until Init.
vlmBackgroundPage::vlmBackgroundPage(vlmOptions& options, vlmOptionsHost& host,
                                     const vlmGameInfo* game,
                                     std::span<const vlmGameInfo> catalogue,
                                     std::vector<std::string> pictures, std::string programFolder)
    : options_(options), host_(host), game_(game), catalogue_(catalogue),
      files_(std::move(pictures)), programFolder_(std::move(programFolder)) {}

std::string vlmBackgroundPage::ResetText() const {
    return OnGameList() ? "Reset All Games to Default Backgrounds" : "Reset to Default Background";
}

std::string vlmBackgroundPage::CopyText() const {
    return OnGameList() ? "Set All Games to Global Background" : "Copy Global Background";
}

// Keeps the list free of duplicates while making sure the selected text is one of its entries.
void vlmBackgroundPage::SelectPicture(const std::string& name) {
    if (std::find(pictures_.begin(), pictures_.end(), name) == pictures_.end())
        pictures_.push_back(name);
    picture = name;
}

void vlmBackgroundPage::SetPicture(const std::string& path) {
    std::string name = path;
    const std::string inside = programFolder_ + "/";
    // With the folder "C:/Cards", "C:/Cards/images/a.png" becomes "images/a.png". The added slash
    // keeps "C:/Cards2/a.png" whole, and the test for an empty folder keeps a leading "/" from
    // being stripped.
    if (!programFolder_.empty() && name.starts_with(inside)) name.erase(0, inside.size());
    SelectPicture(name);
}

void vlmBackgroundPage::Init() {
    vlmBackgroundChoice& current = options_.currentBackground;
    if (OnGameList()) current = options_.player.background;
    radio = RadioOf(current.mode);
    // The game list offers no useGlobal radio, so mode 0 shows as faded. pageMode_ takes the
    // adjusted radio, so this substitution alone doesn't count as a change.
    if (OnGameList() && radio == useGlobal) radio = faded;
    pageMode_ = radio;
    pageColor_ = current.color;
    pictures_ = {kDefaultPicture};
    for (const std::string& file : files_)
        pictures_.push_back(std::string(kPictureFolder) + "/" + file);
    // Comes after the list is rebuilt, so that a picture from outside the folder gets its entry
    // back.
    SelectPicture(current.image);
}

// Only what the chosen radio uses is compared: a new colour is no change while a picture radio is
// set, nor a new picture while a colour radio is.
bool vlmBackgroundPage::Changed() {
    const vlmBackgroundChoice& current = options_.currentBackground;
    if (radio == useGlobal) return pageMode_ != useGlobal;
    if (ColorEnabled()) return pageMode_ != radio || pageColor_ != current.color;
    return pageMode_ != radio || picture != current.image;
}

void vlmBackgroundPage::Apply() {
    if (!Changed()) return;
    vlmBackgroundChoice& current = options_.currentBackground;
    current.mode = radio;
    if (ColorEnabled()) current.color = pageColor_;
    if (PictureEnabled()) current.image = picture;
    // On the game list the choice is also the player's own background, and Init reads it back from
    // there.
    if (OnGameList() && radio != useGlobal) {
        vlmBackgroundChoice& own = options_.player.background;
        own.mode = radio;
        if (ColorEnabled()) own.color = pageColor_;
        if (PictureEnabled()) own.image = picture;
    }
    // Brings the page level with the options, so a second Apply returns early without another
    // redraw.
    pageMode_ = radio;
    host_.RebuildBackground();
    host_.Refresh();
    host_.LayoutBars();
}

const vlmGameInfo* vlmBackgroundPage::Entry(const std::string& name) const {
    for (const vlmGameInfo& entry : catalogue_)
        if (vlmKeywords::SameWord(entry.name, name)) return &entry;
    return nullptr;
}

void vlmBackgroundPage::ResetToDefault() {
    if (OnGameList()) return ResetAllGames();
    const std::int32_t mode = ModeOfKind(game_->backgroundKind);
    // The default kind gives mode 0 and so selects useGlobal. Nothing is stored until Apply.
    radio = RadioOf(mode);
    if (PictureEnabled()) SelectPicture(game_->backgroundImage);
}

void vlmBackgroundPage::CopyGlobal() {
    if (OnGameList()) return SetAllToGlobal();
    const vlmBackgroundChoice& own = options_.player.background;
    // Mode 0 in the player's own background names nothing that could be copied, so the page stays
    // as it was.
    if (own.mode == vlmBackgroundMode::player) return;
    radio = RadioOf(own.mode);
    if (IsColorMode(own.mode))
        pageColor_ = own.color;
    else
        SelectPicture(own.image);
}

void vlmBackgroundPage::ResetAllGames() {
    vlmSettingsStore& store = options_.Store();
    const vlmSettingsKey playerKey = vlmOptions::PlayerKey(options_.global.player);
    for (const std::string& name : store.SubKeys(playerKey)) {
        const vlmGameInfo* entry = Entry(name);
        // A subkey whose name matches no catalogue entry is left alone.
        if (!entry) continue;
        const std::int32_t mode = ModeOfKind(entry->backgroundKind);
        if (mode == vlmBackgroundMode::player) continue;
        vlmSettingsKey key = playerKey;
        key.push_back(name);
        store.WriteNumber(key, "background", static_cast<std::uint32_t>(mode));
        if (IsColorMode(mode))
            store.WriteNumber(key, "color", static_cast<std::uint32_t>(entry->backgroundColour));
        else
            store.WriteText(key, "image", entry->backgroundImage);
    }
    options_.currentBackground = options_.player.background;
}

void vlmBackgroundPage::SetAllToGlobal() {
    vlmSettingsStore& store = options_.Store();
    const vlmSettingsKey playerKey = vlmOptions::PlayerKey(options_.global.player);
    for (const std::string& name : store.SubKeys(playerKey)) {
        vlmSettingsKey key = playerKey;
        key.push_back(name);
        const auto stored = store.ReadNumber(key, "background");
        // Writes only where a nonzero mode is stored. Games without a "background" value don't
        // gain one, and stored colours and pictures remain.
        if (stored && *stored != 0) store.WriteNumber(key, "background", 0);
    }
    options_.currentBackground = options_.player.background;
}
