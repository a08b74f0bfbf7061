/*
 * Keeps a list of player names, the selected index and the text fields of that player's online
 * identity. Selecting a player loads the fields from the settings store; Apply writes them there,
 * and for the current player into the live options too. Switching players goes through the host
 * first and then rereadAll, so that the pages read the new player's values.
 */
#include "control/vlmOptionsPagesPlayers.h"

#include <algorithm>
#include <cctype>

namespace {

// Nine digits at most, so the largest value, 999999999, still fits the 32-bit number stored later.
std::optional<std::int64_t> DigitsValue(const std::string& text) {
    if (text.empty() || text.size() > 9) return std::nullopt;
    for (char c : text)
        if (!std::isdigit(static_cast<unsigned char>(c))) return std::nullopt;
    return std::stoll(text);
}

// The stored texts hold 63 bytes; a longer one would not be read back.
std::string Fit(const std::string& text) {
    // Steps back over UTF-8 continuation bytes so that no character is split: in a 64-byte text
    // ending in a two-byte character the cut moves from 63 to 62.
    std::size_t end = std::min(text.size(), vlmOptions::kNameSize - 1);
    while (end > 0 && end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
        --end;
    return text.substr(0, end);
}

} // namespace

vlmPlayersPage::vlmPlayersPage(vlmOptions& options, vlmOptionsHost& host)
    : options_(options), host_(host) {}

void vlmPlayersPage::Init() {
    players_ = options_.Players();
    selected_ = -1;
    for (std::size_t i = 0; i < players_.size(); ++i)
        if (players_[i] == options_.global.player) selected_ = static_cast<int>(i);
    ShowSelected();
}

// An index outside the list is ignored. A valid one reloads the fields, which drops edits not yet
// applied.
void vlmPlayersPage::Select(int index) {
    if (index < 0 || index >= static_cast<int>(players_.size())) return;
    selected_ = index;
    ShowSelected();
}

bool vlmPlayersPage::SelectedIsCurrent() const {
    return selected_ >= 0 && players_[selected_] == options_.global.player;
}

std::string vlmPlayersPage::DeleteQuestion() const {
    if (selected_ < 0) return {};
    return "Are you sure that you want to delete '" + players_[selected_] + "'?";
}

// Clears the fields first, so with no selection they are empty and the timeout reads "15".
void vlmPlayersPage::ShowSelected() {
    name.clear();
    location.clear();
    email.clear();
    timeout = std::to_string(kDefaultTimeout);
    if (selected_ < 0) return;
    const vlmSettingsStore& store = options_.Store();
    const vlmSettingsKey key = vlmOptions::PlayerKey(players_[selected_]);
    const std::size_t size = vlmOptions::kNameSize;
    name = store.ReadText(key, "name", size).value_or("");
    location = store.ReadText(key, "location", size).value_or("");
    email = store.ReadText(key, "email", size).value_or("");
    if (const auto stored = store.ReadNumber(key, "timeout"))
        timeout = std::to_string(static_cast<std::int32_t>(*stored));
}

// Selecting another player is a change in itself, because Apply switches to him. For the current
// player a timeout that is not a plain number is not counted.
bool vlmPlayersPage::Changed() {
    if (!SelectedIsCurrent()) return selected_ >= 0;
    const vlmPlayerOptions& o = options_.player;
    const auto seconds = DigitsValue(timeout);
    return name != o.name || location != o.location || email != o.email ||
           (seconds && *seconds != o.timeout);
}

bool vlmPlayersPage::Add(const std::string& player) {
    if (player.empty() || std::find(players_.begin(), players_.end(), player) != players_.end())
        return false;
    // The list and the selection are touched only after the player has been created, so a failure
    // leaves the page as it was.
    if (!options_.CreatePlayer(player)) return false;
    players_.push_back(player);
    selected_ = static_cast<int>(players_.size()) - 1;
    host_.SwitchPlayer(player, true);
    if (rereadAll) rereadAll();
    host_.LayoutBars();
    ShowSelected();
    return true;
}

void vlmPlayersPage::Delete() {
    // Rules out both an empty selection and the current player, so the index below is valid.
    if (!DeleteEnabled()) return;
    options_.DeletePlayer(players_[selected_]);
    players_.erase(players_.begin() + selected_);
    // Erasing shifts later entries: with A, B, C and C current, deleting A moves C from 2 to 1, so
    // its index is searched anew.
    selected_ = -1;
    for (std::size_t i = 0; i < players_.size(); ++i)
        if (players_[i] == options_.global.player) selected_ = static_cast<int>(i);
    ShowSelected();
}

void vlmPlayersPage::Apply() {
    if (selected_ < 0) return;
    const std::string player = players_[selected_];
    vlmSettingsStore& store = options_.Store();
    const vlmSettingsKey key = vlmOptions::PlayerKey(player);
    store.CreateKey(key);
    const bool current = SelectedIsCurrent();
    vlmPlayerOptions& o = options_.player;
    // An empty field writes nothing, so a stored value is never cleared here.
    auto write = [&](const char* valueName, const std::string& text, std::string& inUse) {
        if (text.empty()) return;
        store.WriteText(key, valueName, Fit(text));
        if (current) inUse = Fit(text);
    };
    write("name", name, o.name);
    write("location", location, o.location);
    write("email", email, o.email);
    if (const auto seconds = DigitsValue(timeout)) {
        // A typed "0" is stored as 15; text that isn't a number leaves the stored timeout alone.
        const std::int32_t value =
            *seconds < 1 ? kDefaultTimeout : static_cast<std::int32_t>(*seconds);
        store.WriteNumber(key, "timeout", static_cast<std::uint32_t>(value));
        if (current) o.timeout = value;
    }
    if (!current) {
        host_.SwitchPlayer(player, false);
        if (rereadAll) rereadAll();
    }
    host_.LayoutBars();
}
