#pragma once
// The Background page of the Options sheet. It edits the background drawing
// uses: on the game list the player's own, in a game that game's. The page
// keeps its own mode and colour; the radios may show another choice until
// Apply.

#include "control/vlmOptionsPages.h"

#include <span>

class vlmGameInfo;

class vlmBackgroundPage : public vlmOptionsPageBase {
public:
    // The radios, by the background mode each sets (useGlobal: mode 0).
    enum Radio { useGlobal = 0, solid = 1, faded = 2, stretched = 3, tiled = 4 };
    static constexpr const char* kDefaultPicture = "quillon.png";
    static constexpr const char* kPictureFolder = "images";

    // `game`: the open game's entry, or none on the game list. `catalogue`:
    // every entry, for resetting all games. `pictures`: the file names in the
    // program's picture folder, "*.bmp" first, then "*.jpg", then "*.png".
    vlmBackgroundPage(vlmOptions& options, vlmOptionsHost& host, const vlmGameInfo* game,
                      std::span<const vlmGameInfo> catalogue, std::vector<std::string> pictures,
                      std::string programFolder);
    const char* Caption() const override { return "Background"; }

    bool OnGameList() const { return game_ == nullptr; }
    bool UseGlobalShown() const { return !OnGameList(); }
    bool GlobalTextShown() const { return OnGameList(); }
    std::string ResetText() const;
    std::string CopyText() const;

    Radio radio = solid;
    std::string picture; // the picture list's text
    const std::vector<std::string>& Pictures() const { return pictures_; }
    Radio PageMode() const { return pageMode_; }
    std::uint32_t PageColor() const { return pageColor_; }

    bool ColorEnabled() const { return radio == solid || radio == faded; }
    bool PictureEnabled() const { return radio == stretched || radio == tiled; }

    // The colour chooser's answer.
    void SetColor(std::uint32_t color) { pageColor_ = color; }
    // A file chosen with "Browse": selected, and added to the list when
    // missing. A file inside the program's folder is named relative to it.
    void SetPicture(const std::string& path);

    void Init() override;
    bool Changed() override;
    void Apply() override;

    // The two wide buttons: on the game list they rewrite every game's
    // stored background; in a game they only set the radios.
    void ResetToDefault();
    void CopyGlobal();

private:
    void SelectPicture(const std::string& name);
    void ResetAllGames();
    void SetAllToGlobal();
    const vlmGameInfo* Entry(const std::string& name) const;

    vlmOptions& options_;
    vlmOptionsHost& host_;
    const vlmGameInfo* game_;
    std::span<const vlmGameInfo> catalogue_;
    std::vector<std::string> files_;
    std::string programFolder_;
    std::vector<std::string> pictures_;
    Radio pageMode_ = solid;
    std::uint32_t pageColor_ = 0;
};
