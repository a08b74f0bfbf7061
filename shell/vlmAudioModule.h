#pragma once
// The one entry point of the audio module: it makes the Qt Multimedia
// backend, which the caller owns (and deletes, through the virtual
// destructor, with the module still loaded).

#include "platform/vlmSoundService.h"

extern "C" {
using vlmAudioModuleEntry = vlmAudioBackend* (*)();
}

namespace vlmAudioModule {
inline constexpr const char* kEntryName = "quillon_make_audio_backend";
}
