#pragma once
// The program's ten sounds, synthesised from noise and a few tones so that
// every build makes the same files without any recorded material.

#include "tools/sounds/Wave.h"

#include <string>
#include <vector>

namespace quillon::art {

struct SoundRecipe {
    std::string file; // relative to the program folder
    Sound (*make)();
};

// In the order of the sound kinds: startup, error, warning, shuffle, card,
// move, undo, select, victory, loss.
const std::vector<SoundRecipe>& SoundRecipes();

} // namespace quillon::art
