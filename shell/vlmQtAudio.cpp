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
    auto effect = std::make_unique<QSoundEffect>();
    effect->setSource(QUrl::fromLocalFile(file));
    effects_[kind] = std::move(effect);
    return true;
}

void vlmQtAudio::Free(int kind) {
    if (Valid(kind)) effects_[kind].reset();
}

void vlmQtAudio::Play(int kind) {
    if (Valid(kind) && effects_[kind]) effects_[kind]->play();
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
