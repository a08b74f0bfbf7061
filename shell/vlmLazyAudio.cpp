/*
 * Puts off making the real sound backend until a sound may actually play. Load and Free keep
 * paths_ current and pass the change on once backend_ exists, while Backend loads the noted paths
 * into a new one, so either order leaves it with the same files. While held_ is set, Play and
 * PlayFile queue calls to themselves in waiting_, which Release then runs.
 */
#include "shell/vlmLazyAudio.h"

#include "shell/vlmAudioModule.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLibrary>

vlmLazyAudio::vlmLazyAudio(Factory make) : make_(std::move(make)) {}

vlmLazyAudio::~vlmLazyAudio() {
    Stop();
}

bool vlmLazyAudio::Load(int kind, const std::string& path) {
    if (!vlmSoundService::IsKind(kind) || !QFileInfo(QString::fromStdString(path)).isReadable())
        return false;
    // Reached only for a valid kind and a readable file; a refused Load leaves the kind's earlier
    // path in place.
    paths_[kind] = path;
    if (backend_) backend_->Load(kind, path);
    return true;
}

void vlmLazyAudio::Free(int kind) {
    if (!vlmSoundService::IsKind(kind)) return;
    paths_[kind].clear();
    if (backend_) backend_->Free(kind);
}

void vlmLazyAudio::Play(int kind) {
    if (!vlmSoundService::IsKind(kind) || paths_[kind].empty()) return;
    if (held_) {
        // The queued call looks at paths_ again when it runs: a kind freed in the meantime stays
        // silent, and one given another file plays that file.
        waiting_.push_back([this, kind] { Play(kind); });
        return;
    }
    if (vlmAudioBackend* backend = Backend()) backend->Play(kind);
}

void vlmLazyAudio::PlayFile(const std::string& path) {
    if (held_) {
        waiting_.push_back([this, path] { PlayFile(path); });
        return;
    }
    if (vlmAudioBackend* backend = Backend()) backend->PlayFile(path);
}

void vlmLazyAudio::Stop() {
    waiting_.clear();
    if (backend_) backend_->Stop();
}

bool vlmLazyAudio::IsPlaying() const {
    return backend_ && backend_->IsPlaying();
}

void vlmLazyAudio::Hold() {
    held_ = true;
}

void vlmLazyAudio::Release() {
    // This comes before the replay, or each call would only queue itself again.
    held_ = false;
    // The loop runs over a list of its own, so that calls which touch waiting_ during the replay
    // do not disturb it.
    auto waiting = std::move(waiting_);
    waiting_.clear();
    for (const auto& play : waiting) play();
}

vlmAudioBackend* vlmLazyAudio::Backend() {
    if (!started_) {
        // Asked once: a missing module is not looked for with every sound.
        started_ = true;
        if (make_) backend_ = make_();
        if (backend_)
            for (int kind = 0; kind < vlmSoundService::kKinds; ++kind)
                if (!paths_[kind].empty()) backend_->Load(kind, paths_[kind]);
    }
    return backend_.get();
}

std::unique_ptr<vlmAudioBackend> vlmLoadAudioModule(const std::string& relativePath) {
    // The module stays loaded to the end: the backend's code lives in it.
    QLibrary module(QCoreApplication::applicationDirPath() + "/" +
                    QString::fromStdString(relativePath));
    // Symbols are resolved at loading, so a module with an unresolved one fails here, where null
    // is returned, and not in the middle of a sound.
    module.setLoadHints(QLibrary::ResolveAllSymbolsHint);
    const auto make =
        reinterpret_cast<vlmAudioModuleEntry>(module.resolve(vlmAudioModule::kEntryName));
    if (!make) return nullptr;
    return std::unique_ptr<vlmAudioBackend>(make());
}
