// quillon-make-sounds DATA_DIR: writes the startup sound and sounds/*.wav.

#include "lib/clFile.h"
#include "tools/sounds/Synth.h"

#include <cstdio>
#include <filesystem>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: quillon-make-sounds DATA_DIR\n");
        return 2;
    }
    const std::filesystem::path dir = argv[1];
    // Also creates a missing DATA_DIR, and accepts folders that already exist, so the tool can be
    // run again.
    std::filesystem::create_directories(dir / "sounds");
    for (const auto& recipe : quillon::art::SoundRecipes()) {
        const std::string path = (dir / recipe.file).string();
        // The first failed write ends the run with status 1; files written before it stay in
        // place.
        if (!cl::WriteFileAtomic(path, quillon::art::EncodeWav(recipe.make()))) {
            std::fprintf(stderr, "quillon-make-sounds: cannot write %s\n", path.c_str());
            return 1;
        }
    }
    return 0;
}
