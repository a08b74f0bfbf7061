#pragma once
// The audio backend on Qt Multimedia: one sound effect per kind, each read
// whole into memory the first time it plays (the audio connection and the
// decoded samples cost memory that a player who never hears a kind should
// not pay at start-up). Without an audio device nothing plays and nothing
// fails.

#include "platform/vlmSoundService.h"

#include <QSoundEffect>
#include <array>
#include <memory>
#include <string>

class vlmQtAudio final : public vlmAudioBackend {
public:
    bool Load(int kind, const std::string& path) override;
    void Free(int kind) override;
    void Play(int kind) override;
    void Stop() override;
    bool IsPlaying() const override;
    void PlayFile(const std::string& path) override;

private:
    std::array<std::string, vlmSoundService::kKinds> paths_;
    std::array<std::unique_ptr<QSoundEffect>, vlmSoundService::kKinds> effects_;
    std::unique_ptr<QSoundEffect> byName_;
};
