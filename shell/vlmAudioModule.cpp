// The audio module: built as a shared object of its own so that Qt
// Multimedia is loaded only with the program's first sound.
#include "shell/vlmAudioModule.h"

#include "shell/vlmQtAudio.h"

extern "C" __attribute__((visibility("default"))) vlmAudioBackend* quillon_make_audio_backend() {
    return new vlmQtAudio;
}
