#pragma once
// The Players page of the Options sheet: the list of players, adding and
// deleting them, and the online identity of the selected player. Applying
// with another player selected makes him the current player.

#include "control/vlmOptionsPages.h"

class vlmPlayersPage : public vlmOptionsPageBase {
public:
    static constexpr const char* kDeleteQuestion = "Are you sure that you want to delete '%s'?";
    static constexpr const char* kDeleteTitle = "Delete Player";
    static constexpr std::int32_t kDefaultTimeout = 15;

    vlmPlayersPage(vlmOptions& options, vlmOptionsHost& host);
    const char* Caption() const override { return "Players"; }

    const std::vector<std::string>& Players() const { return players_; }
    int Selected() const { return selected_; }
    // Selecting a player shows his stored online values.
    void Select(int index);
    bool SelectedIsCurrent() const;
    bool DeleteEnabled() const { return selected_ >= 0 && !SelectedIsCurrent(); }
    std::string DeleteQuestion() const;

    std::string name;
    std::string location;
    std::string email;
    std::string timeout; // digits only

    // "Add...": a name not yet in the list becomes a player with the
    // defaults, is selected and made current, and every page reads its
    // values again. False when the name was already listed or cannot be made.
    bool Add(const std::string& player);
    // "Delete" after the player said yes.
    void Delete();

    void Init() override;
    bool Changed() override;
    void Apply() override;

private:
    void ShowSelected();

    vlmOptions& options_;
    vlmOptionsHost& host_;
    std::vector<std::string> players_;
    int selected_ = -1;
};
