#pragma once
// The program's sounds: ten kinds, each with a default wave file beside the
// program, a file of the player's choice, or switched off by itself, and one
// switch for all game sounds. The game asks for a kind; this decides which
// file, whether it plays, and whether it may interrupt the sound playing.
// The audio itself is a backend (Qt Multimedia in the program, a recorder in
// the tests), so a machine without an audio device stays silent and safe.

#include "engine/vlmGameEvents.h"
#include "playerdata/vlmSettingsStore.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>

class vlmAudioBackend {
public:
    virtual ~vlmAudioBackend() = default;
    // Reads a wave file into memory as the sound of `kind`; false when it
    // cannot be read (the kind then stays silent).
    virtual bool Load(int kind, const std::string& path) = 0;
    virtual void Free(int kind) = 0;
    // Starts the loaded sound of `kind` without waiting for it.
    virtual void Play(int kind) = 0;
    virtual void Stop() = 0;
    virtual bool IsPlaying() const = 0;
    // Plays a file by name without waiting (the start-up sound, previews).
    virtual void PlayFile(const std::string& path) = 0;
};

class vlmSoundService {
public:
    static constexpr int kKinds = 10;
    static constexpr std::size_t kPathSize = 260;
    static constexpr bool IsKind(int kind) { return kind >= 0 && kind < kKinds; }

    // The value name of a kind ("startup", "error", ...) and its default
    // file relative to the program's folder.
    static const char* Name(int kind);
    static const char* DefaultFile(int kind);
    static vlmSettingsKey Key();

    // The store and backend must outlive the service.
    vlmSoundService(vlmSettingsStore& store, vlmAudioBackend& audio, std::string programFolder);
    ~vlmSoundService();

    // Reads the stored choices, loads kinds 1 to 9 and, with the switch on,
    // plays the start-up sound.
    void LoadAll(bool switchOn);
    // The "Play game sounds" option.
    void SetSwitch(bool on) { switchOn_ = on; }
    bool Switch() const { return switchOn_; }

    // Kinds 1 to 9; an interrupting kind stops the sound playing, any other
    // kind is dropped while a sound plays.
    void Play(vlmSound kind);

    // What the audio options page shows for a kind: the file (the default
    // when none is chosen or the kind is off) and whether it is on.
    struct Setting {
        std::string path;
        bool on = true;
    };
    std::optional<Setting> GetSetting(int kind) const;
    // A new file for a kind: loaded at once (kinds 1 to 9) and stored.
    void SetFile(int kind, const std::string& path);
    // Switches a kind off and stores that.
    void SwitchOff(int kind);
    void PlayFile(const std::string& path) { audio_.PlayFile(Resolve(path)); }
    // Stops the sound playing and frees every loaded sound.
    void Release();

private:
    std::string Resolve(const std::string& path) const;
    bool IsOn(int kind) const;

    vlmSettingsStore& store_;
    vlmAudioBackend& audio_;
    std::string folder_;
    bool switchOn_ = true;
    std::array<bool, kKinds> loaded_{};
};
