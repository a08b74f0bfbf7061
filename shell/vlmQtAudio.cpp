/*
 * Turns a wave file into a format and a block of samples, then streams the block from a memory
 * buffer into an audio sink. Load just notes a path and Free forgets it; the disk is read in Play,
 * which keeps the clip for the next time, or in PlayFile, which does not. Both end in Start, which
 * adds one voice to a shared list, so sounds can overlap. Finished voices stay in that list until
 * the next Start or a Stop clears them out.
 */
#include "shell/vlmQtAudio.h"

#include "platform/vlmWaveFile.h"

#include <QAudioSink>
#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QMediaDevices>
#include <algorithm>

namespace {

// A sound longer than this is not a sound effect; it is not read whole.
constexpr qint64 kLargestFile = 64 * 1024 * 1024;

QAudioFormat::SampleFormat FormatOf(vlmWave::Sample sample) {
    switch (sample) {
    case vlmWave::Sample::unsigned8:
        return QAudioFormat::UInt8;
    case vlmWave::Sample::signed16:
        return QAudioFormat::Int16;
    case vlmWave::Sample::signed32:
        return QAudioFormat::Int32;
    case vlmWave::Sample::float32:
        return QAudioFormat::Float;
    }
    return QAudioFormat::Unknown;
}

} // namespace

// The order of the members matters: they are destroyed from the last to the first, so the sink
// goes before the buffer it reads and the buffer before the samples it points at. Voices are held
// by pointer so that the address of `samples` stays the same when the list grows.
struct vlmQtAudio::Voice {
    QByteArray samples;
    std::unique_ptr<QBuffer> buffer;
    std::unique_ptr<QAudioSink> sink;
};

// Defined here, like the destructor, because Voice is an incomplete type in the header and the
// list of voices needs it whole.
vlmQtAudio::vlmQtAudio() = default;

vlmQtAudio::~vlmQtAudio() {
    Stop();
}

std::optional<vlmQtAudio::Clip> vlmQtAudio::ReadClip(const std::string& path) {
    QFile file(QString::fromStdString(path));
    // The size is tested before reading, so an oversized file costs no memory.
    if (!file.open(QIODevice::ReadOnly) || file.size() > kLargestFile) return std::nullopt;
    const QByteArray bytes = file.readAll();
    const auto wave = vlmReadWave({reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                                   static_cast<size_t>(bytes.size())});
    if (!wave) return std::nullopt;
    Clip clip;
    clip.format.setSampleRate(wave->rate);
    clip.format.setChannelCount(wave->channels);
    clip.format.setSampleFormat(FormatOf(wave->sample));
    // This constructor copies the bytes, which must outlive `wave`.
    clip.samples = QByteArray(reinterpret_cast<const char*>(wave->samples.data()),
                              static_cast<qsizetype>(wave->samples.size()));
    return clip;
}

bool vlmQtAudio::Load(int kind, const std::string& path) {
    if (!vlmSoundService::IsKind(kind)) return false;
    // An unreadable file leaves the earlier path and clip of this kind in place.
    if (!QFileInfo(QString::fromStdString(path)).isReadable()) return false;
    paths_[kind] = path;
    // Drops the clip of the former path, so that the next Play reads the new file.
    clips_[kind].reset();
    return true;
}

void vlmQtAudio::Free(int kind) {
    if (!vlmSoundService::IsKind(kind)) return;
    paths_[kind].clear();
    clips_[kind].reset();
}

void vlmQtAudio::Play(int kind) {
    if (!vlmSoundService::IsKind(kind) || paths_[kind].empty()) return;
    if (!clips_[kind]) {
        clips_[kind] = ReadClip(paths_[kind]);
        // A file that is no wave file plays nothing, and is not read again.
        if (!clips_[kind]) paths_[kind].clear();
    }
    if (clips_[kind]) Start(*clips_[kind]);
}

void vlmQtAudio::PlayFile(const std::string& path) {
    if (const auto clip = ReadClip(path)) Start(*clip);
}

void vlmQtAudio::Start(const Clip& clip) {
    DropFinished();
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    if (device.isNull() || clip.samples.isEmpty()) return;
    auto voice = std::make_unique<Voice>();
    voice->samples = clip.samples; // shared, not copied
    voice->buffer = std::make_unique<QBuffer>(&voice->samples);
    voice->buffer->open(QIODevice::ReadOnly);
    voice->sink = std::make_unique<QAudioSink>(device, clip.format);
    QAudioSink* sink = voice->sink.get();
    // The last sample played: the sink stops (it is let go later).
    QObject::connect(sink, &QAudioSink::stateChanged, sink, [sink](QAudio::State state) {
        // A sink that runs out of data turns idle, not stopped. Stopping it here gives the state
        // that DropFinished looks for.
        if (state == QAudio::IdleState) sink->stop();
    });
    sink->start(voice->buffer.get());
    voices_.push_back(std::move(voice));
}

void vlmQtAudio::DropFinished() {
    std::erase_if(voices_, [](const std::unique_ptr<Voice>& voice) {
        return voice->sink->state() == QAudio::StoppedState;
    });
}

void vlmQtAudio::Stop() {
    for (auto& voice : voices_) voice->sink->stop();
    voices_.clear();
}

// Voices that are idle or stopped but still in the list do not count.
bool vlmQtAudio::IsPlaying() const {
    return std::any_of(voices_.begin(), voices_.end(), [](const std::unique_ptr<Voice>& voice) {
        return voice->sink->state() == QAudio::ActiveState;
    });
}
