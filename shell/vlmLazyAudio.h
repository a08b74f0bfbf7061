#pragma once
// The sound backend the program starts with. Qt Multimedia and the audio
// stack below it (some twenty libraries) would cost a fifth of the start-up
// to load and link, so the real backend lives in a module of its own that
// is loaded when the first sound plays, after the window is up. Until then
// the chosen files are only noted, and handed over once it is there. While
// held (start-up, until the window is painted) what is asked to play waits.
// When the module cannot be loaded the program stays silent.

#include "platform/vlmSoundService.h"

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class vlmLazyAudio final : public vlmAudioBackend {
public:
    // Makes the real backend; null when there is none.
    using Factory = std::function<std::unique_ptr<vlmAudioBackend>()>;
    explicit vlmLazyAudio(Factory make);
    ~vlmLazyAudio() override;
    vlmLazyAudio(const vlmLazyAudio&) = delete;
    vlmLazyAudio& operator=(const vlmLazyAudio&) = delete;

    bool Load(int kind, const std::string& path) override;
    void Free(int kind) override;
    void Play(int kind) override;
    void Stop() override;
    bool IsPlaying() const override;
    void PlayFile(const std::string& path) override;

    // Sounds asked for while held wait for Release and play then, in order.
    void Hold();
    void Release();

    // Whether the real backend has been asked for (tests).
    bool Started() const { return started_; }

private:
    vlmAudioBackend* Backend();

    Factory make_;
    bool started_ = false;
    std::unique_ptr<vlmAudioBackend> backend_;
    std::array<std::string, vlmSoundService::kKinds> paths_;
    bool held_ = false;
    std::vector<std::function<void()>> waiting_;
};

// The program's backend: Qt Multimedia, from the audio module installed
// beside the program (`relativePath` from the program's folder). Null when
// the module is missing or not ours.
std::unique_ptr<vlmAudioBackend> vlmLoadAudioModule(const std::string& relativePath);
