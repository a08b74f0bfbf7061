#pragma once
// The Audio page of the Options sheet: the "Play game sounds" switch and,
// for each of the ten sound kinds, its file and whether it plays. The kinds'
// choices are shared by all players and kept by the sound service, which
// the page reaches through vlmSoundSettings.

#include "control/vlmOptionsPages.h"

#include <array>
#include <optional>

class vlmSoundSettings {
public:
    struct Setting {
        std::string path;
        bool on = true;
    };
    virtual ~vlmSoundSettings() = default;
    virtual std::optional<Setting> Get(int kind) const = 0;
    virtual std::string DefaultFile(int kind) const = 0;
    virtual void SetFile(int kind, const std::string& path) = 0;
    virtual void SwitchOff(int kind) = 0;
    virtual void SetSwitch(bool on) = 0;
    virtual void PlayFile(const std::string& path) = 0;
};

class vlmAudioPage : public vlmOptionsPageBase {
public:
    static constexpr int kKinds = 10;
    static constexpr std::array<const char*, kKinds> kKindNames{
        "Startup", "Error", "Warning", "Shuffle", "Card",
        "Move",    "Undo",  "Select",  "Victory", "Loss"};
    static constexpr const char* kNote = "Note: Any changes to audio options apply to all players.";

    vlmAudioPage(vlmOptions& options, vlmOptionsHost& host, vlmSoundSettings& sounds);
    const char* Caption() const override { return "Audio"; }

    bool soundsOn = true; // "Play game sounds"
    // The kind shown in the list; "Play this sound" and the path show its
    // state.
    int Shown() const { return shown_; }
    void Show(int kind);
    bool playThis = true;
    const std::string& ShownPath() const { return kinds_[shown_].path; }
    bool IsOn(int kind) const { return kinds_[kind].on; }
    bool IsTouched(int kind) const { return kinds_[kind].touched; }
    // Everything but "Reset All Sounds to Defaults" follows the switch.
    bool KindControlsEnabled() const { return soundsOn; }

    void Preview();
    void ResetShown();
    void Browse(const std::string& path);
    void ResetAll();

    void Init() override;
    // Takes "Play this sound" into the shown kind first.
    bool Changed() override;
    void Apply() override;

private:
    struct Kind {
        std::string path;
        bool on = true;
        bool touched = false;
    };
    void Take(int kind, const std::string& path);

    vlmOptions& options_;
    vlmSoundSettings& sounds_;
    std::array<Kind, kKinds> kinds_{};
    int shown_ = 0;
};
