#pragma once
// The samples of a sound file (RIFF/WAVE, uncompressed PCM or 32-bit
// float) and the format to play them in. Sound files come from the
// program's folder or from the player's settings: anything that is not a
// well-formed wave file of a kind we play is refused, never read past.

#include <cstdint>
#include <optional>
#include <span>

struct vlmWave {
    enum class Sample { unsigned8, signed16, signed32, float32 };
    Sample sample = Sample::signed16;
    int channels = 0;
    int rate = 0; // frames per second
    // Whole frames only, inside the file image given.
    std::span<const std::uint8_t> samples;
};

std::optional<vlmWave> vlmReadWave(std::span<const std::uint8_t> file);
