#pragma once
// The Options sheet: General, Interface, Graphics, Background, Audio and
// Players, each a property page over its control/ model.

#include "control/vlmOptionsPagesAudio.h"
#include "control/vlmOptionsPagesBackground.h"
#include "control/vlmOptionsPagesGraphics.h"
#include "control/vlmOptionsPagesPlayers.h"
#include "shell/clPropertyPage.h"

#include <functional>
#include <span>

class vlmGameInfo;
class vlmSoundService;

// The sound service as the Audio page sees it.
class vlmQtSoundSettings final : public vlmSoundSettings {
public:
    explicit vlmQtSoundSettings(vlmSoundService& service) : service_(service) {}
    std::optional<Setting> Get(int kind) const override;
    std::string DefaultFile(int kind) const override;
    void SetFile(int kind, const std::string& path) override;
    void SwitchOff(int kind) override;
    void SetSwitch(bool on) override;
    void PlayFile(const std::string& path) override;

private:
    vlmSoundService& service_;
};

// What the sheet works on besides the options.
struct vlmOptionsSources {
    vlmOptionsHost& host;
    vlmSoundSettings& sounds;
    std::vector<vlmCardSetName> faceSets; // listed sets with faces
    const vlmGameInfo* game = nullptr;    // the open game; none on the game list
    std::span<const vlmGameInfo> catalogue;
    std::vector<std::string> pictures; // file names in the picture folder
    std::string programFolder;
    // "Select Card Back...": the card-back chooser, at once.
    std::function<void(QWidget*)> chooseCardBack;
};

// The sheet with its six pages, not yet shown (tests drive it).
clPropertySheet* vlmMakeOptionsSheet(vlmOptions& options, const vlmOptionsSources& sources,
                                     QWidget* owner);
// ShowOptions(): runs the sheet modally; every page applies its own changes.
void vlmShowOptions(vlmOptions& options, const vlmOptionsSources& sources, QWidget* owner);
