#pragma once
// The audio backend on Qt Multimedia: each kind's wave file is read into
// memory the first time it plays and handed to an audio sink; a file played
// by name (the start-up sound) is read, played and let go. Without an audio
// device nothing plays and nothing fails. Sinks over our own samples keep
// the start-up light: no sample cache thread, no network stack. The program
// loads it from the audio module with its first sound (vlmLazyAudio).

#include "platform/vlmSoundService.h"

#include <QAudioFormat>
#include <QByteArray>
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QAudioSink;
class QBuffer;

class vlmQtAudio final : public vlmAudioBackend {
public:
    vlmQtAudio();
    ~vlmQtAudio() override;
    vlmQtAudio(const vlmQtAudio&) = delete;
    vlmQtAudio& operator=(const vlmQtAudio&) = delete;

    bool Load(int kind, const std::string& path) override;
    void Free(int kind) override;
    void Play(int kind) override;
    void Stop() override;
    bool IsPlaying() const override;
    void PlayFile(const std::string& path) override;

    // A wave file's samples and their format; nothing when it cannot be
    // read or is not a wave file we play.
    struct Clip {
        QAudioFormat format;
        QByteArray samples;
    };
    static std::optional<Clip> ReadClip(const std::string& path);

private:
    struct Voice;
    void Start(const Clip& clip);
    // Voices that have finished are let go (never from their own signal).
    void DropFinished();

    std::array<std::string, vlmSoundService::kKinds> paths_;
    std::array<std::optional<Clip>, vlmSoundService::kKinds> clips_;
    std::vector<std::unique_ptr<Voice>> voices_;
};
