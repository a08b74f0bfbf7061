#include "shell/vlmQtAudio.h"

#include <QFileInfo>
#include <QUrl>

namespace {
bool Valid(int kind) {
    return kind >= 0 && kind < vlmSoundService::kKinds;
}
} // namespace

bool vlmQtAudio::Load(int kind, const std::string& path) {
    if (!Valid(kind)) return false;
    const QString file = QString::fromStdString(path);
    if (!QFileInfo(file).isReadable()) return false;
    effects_[kind].reset();
    paths_[kind] = path;
    return true;
}

void vlmQtAudio::Free(int kind) {
    if (!Valid(kind)) return;
    effects_[kind].reset();
    paths_[kind].clear();
}

void vlmQtAudio::Play(int kind) {
    if (!Valid(kind) || paths_[kind].empty()) return;
    if (!effects_[kind]) {
        // Played as soon as its samples are read.
        effects_[kind] = std::make_unique<QSoundEffect>();
        effects_[kind]->setSource(QUrl::fromLocalFile(QString::fromStdString(paths_[kind])));
    }
    effects_[kind]->play();
}

void vlmQtAudio::Stop() {
    for (auto& effect : effects_)
        if (effect) effect->stop();
    if (byName_) byName_->stop();
}

bool vlmQtAudio::IsPlaying() const {
    for (const auto& effect : effects_)
        if (effect && effect->isPlaying()) return true;
    return byName_ && byName_->isPlaying();
}

void vlmQtAudio::PlayFile(const std::string& path) {
    const QString file = QString::fromStdString(path);
    if (!QFileInfo(file).isReadable()) return;
    byName_ = std::make_unique<QSoundEffect>();
    byName_->setSource(QUrl::fromLocalFile(file));
    byName_->play();
}
