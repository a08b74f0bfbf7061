#include "platform/vlmSoundService.h"

namespace {

struct KindRow {
    const char* name;
    const char* file;
    bool interrupts;
};
// By kind index, which is also vlmSound's numbering.
constexpr KindRow kKindRows[vlmSoundService::kKinds] = {
    {"startup", "quillon.wav", false},       {"error", "sounds/error.wav", true},
    {"warning", "sounds/warning.wav", true}, {"shuffle", "sounds/shuffle.wav", false},
    {"card", "sounds/card.wav", false},      {"move", "sounds/move.wav", false},
    {"undo", "sounds/undo.wav", false},      {"select", "sounds/select.wav", true},
    {"victory", "sounds/victory.wav", true}, {"loss", "sounds/loss.wav", true},
};
constexpr const char* kDefaultMark = "*";

} // namespace

const char* vlmSoundService::Name(int kind) {
    return IsKind(kind) ? kKindRows[kind].name : "";
}

const char* vlmSoundService::DefaultFile(int kind) {
    return IsKind(kind) ? kKindRows[kind].file : "";
}

vlmSettingsKey vlmSoundService::Key() {
    return {"software", "Velmora", "Quillon", "4.0", "sounds"};
}

vlmSoundService::vlmSoundService(vlmSettingsStore& store, vlmAudioBackend& audio,
                                 std::string programFolder)
    : store_(store), audio_(audio), folder_(std::move(programFolder)) {}

vlmSoundService::~vlmSoundService() {
    Release();
}

std::string vlmSoundService::Resolve(const std::string& path) const {
    if (path.empty() || path.front() == '/' || folder_.empty()) return path;
    return folder_ + "/" + path;
}

std::optional<vlmSoundService::Setting> vlmSoundService::GetSetting(int kind) const {
    if (!IsKind(kind)) return std::nullopt;
    const auto stored = store_.ReadText(Key(), Name(kind), kPathSize);
    Setting setting;
    setting.on = !(stored && stored->empty());
    setting.path =
        stored && !stored->empty() && *stored != kDefaultMark ? *stored : DefaultFile(kind);
    return setting;
}

bool vlmSoundService::IsOn(int kind) const {
    const auto setting = GetSetting(kind);
    return setting && setting->on;
}

void vlmSoundService::LoadAll(bool switchOn) {
    switchOn_ = switchOn;
    for (int kind = 1; kind < kKinds; ++kind) {
        if (loaded_[kind]) audio_.Free(kind);
        const auto setting = GetSetting(kind);
        loaded_[kind] = setting->on && audio_.Load(kind, Resolve(setting->path));
    }
    if (switchOn_ && IsOn(0)) audio_.PlayFile(Resolve(GetSetting(0)->path));
}

void vlmSoundService::Play(vlmSound sound) {
    const int kind = static_cast<int>(sound);
    if (!switchOn_ || kind < 1 || kind >= kKinds || !loaded_[kind]) return;
    if (audio_.IsPlaying()) {
        if (!kKindRows[kind].interrupts) return;
        audio_.Stop();
    }
    audio_.Play(kind);
}

void vlmSoundService::SetFile(int kind, const std::string& path) {
    if (!IsKind(kind) || path.size() >= kPathSize) return;
    if (kind > 0) {
        if (loaded_[kind]) audio_.Free(kind);
        loaded_[kind] = audio_.Load(kind, Resolve(path));
    }
    store_.WriteText(Key(), Name(kind), path);
}

void vlmSoundService::SwitchOff(int kind) {
    if (!IsKind(kind)) return;
    if (kind > 0 && loaded_[kind]) audio_.Free(kind);
    loaded_[kind] = false;
    store_.WriteText(Key(), Name(kind), "");
}

void vlmSoundService::Release() {
    audio_.Stop();
    for (int kind = 1; kind < kKinds; ++kind) {
        if (loaded_[kind]) audio_.Free(kind);
        loaded_[kind] = false;
    }
}
