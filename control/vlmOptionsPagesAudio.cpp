/*
 * Edits copies of the sound settings, one per kind, and hands the touched ones to the sound
 * settings in Apply. playThis stands for the shown kind alone, so Changed() must run before Show()
 * picks another kind, or a new tick is overwritten.
 */
#include "control/vlmOptionsPagesAudio.h"

vlmAudioPage::vlmAudioPage(vlmOptions& options, vlmOptionsHost& /*host*/, vlmSoundSettings& sounds)
    : options_(options), sounds_(sounds) {}

void vlmAudioPage::Init() {
    soundsOn = options_.player.sounds;
    for (int kind = 0; kind < kKinds; ++kind) {
        // A kind with no stored setting starts with its default file, switched on and untouched.
        const auto setting = sounds_.Get(kind);
        kinds_[kind] = {setting ? setting->path : sounds_.DefaultFile(kind),
                        setting ? setting->on : true, false};
    }
    Show(0);
}

void vlmAudioPage::Show(int kind) {
    if (kind < 0 || kind >= kKinds) return;
    shown_ = kind;
    playThis = kinds_[kind].on;
}

bool vlmAudioPage::Changed() {
    Kind& shown = kinds_[shown_];
    if (playThis != shown.on) {
        shown.on = playThis;
        shown.touched = true;
    }
    for (const Kind& kind : kinds_)
        if (kind.touched) return true;
    return soundsOn != options_.player.sounds;
}

void vlmAudioPage::Preview() {
    sounds_.PlayFile(ShownPath());
}

void vlmAudioPage::Take(int kind, const std::string& path) {
    // Choosing a file also switches the kind on and marks it touched.
    kinds_[kind] = {path, true, true};
    if (kind == shown_) playThis = true;
}

void vlmAudioPage::ResetShown() {
    const std::string file = sounds_.DefaultFile(shown_);
    // If the path is already the default, nothing changes, so a switched-off kind stays off.
    if (file != kinds_[shown_].path) Take(shown_, file);
}

void vlmAudioPage::Browse(const std::string& path) {
    if (!path.empty()) Take(shown_, path);
}

void vlmAudioPage::ResetAll() {
    for (int kind = 0; kind < kKinds; ++kind) {
        const std::string file = sounds_.DefaultFile(kind);
        if (file != kinds_[kind].path) Take(kind, file);
    }
}

void vlmAudioPage::Apply() {
    // Called for its side effect: it moves the shown tick into kinds_ before the loop reads them.
    Changed();
    options_.player.sounds = soundsOn;
    sounds_.SetSwitch(soundsOn);
    for (int i = 0; i < kKinds; ++i) {
        Kind& kind = kinds_[i];
        if (!kind.touched) continue;
        if (kind.on)
            sounds_.SetFile(i, kind.path);
        else
            sounds_.SwitchOff(i);
        kind.touched = false;
    }
}
