#pragma once
// Mono sample buffers and their encoding as 16-bit PCM wave files.

#include <string>
#include <vector>

namespace quillon::art {

struct Sound {
    int rate = 44100;
    std::vector<float> samples; // -1..1
};

// A complete RIFF/WAVE file: "fmt " (PCM, mono, 16-bit) and "data" chunks.
// Samples beyond -1..1 are clamped.
std::string EncodeWav(const Sound& sound);

} // namespace quillon::art
