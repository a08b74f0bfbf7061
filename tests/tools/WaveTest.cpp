/*
 * Tests the sounds from the encoded bytes up to how they compare by ear. EncodeWav is checked
 * field by field on five hand-picked samples, then each recipe is rendered and its length, peak
 * and both ends are measured. Loudness supplies the figure by which the recipes are finally held
 * against each other.
 */
#include "tools/sounds/Wave.h"

#include "ChunkReader.h"
#include "tools/sounds/Synth.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>

using namespace quillon::art;
using art_test::U16;
using art_test::U32;

namespace {

TEST(Wave, HeaderDescribesMono16BitPcm) {
    Sound s;
    s.rate = 22050;
    // The values cover silence, both ends of the range, one beyond it and a fraction. The scale is
    // 32767, so 2.0 is held at 32767 and -0.5 gives -16383.5, rounded to -16384.
    s.samples = {0.0f, 1.0f, -1.0f, 2.0f, -0.5f};
    const std::string wav = EncodeWav(s);
    ASSERT_EQ(wav.size(), 44u + 10u);
    EXPECT_EQ(wav.substr(0, 4), "RIFF");
    EXPECT_EQ(U32(wav, 4), wav.size() - 8);
    EXPECT_EQ(wav.substr(8, 8), "WAVEfmt ");
    EXPECT_EQ(U32(wav, 16), 16u);
    EXPECT_EQ(U16(wav, 20), 1u);     // PCM
    EXPECT_EQ(U16(wav, 22), 1u);     // mono
    EXPECT_EQ(U32(wav, 24), 22050u); // rate
    // One channel of two bytes at 22050 samples a second.
    EXPECT_EQ(U32(wav, 28), 44100u); // bytes per second
    EXPECT_EQ(U16(wav, 32), 2u);
    EXPECT_EQ(U16(wav, 34), 16u);
    EXPECT_EQ(wav.substr(36, 4), "data");
    EXPECT_EQ(U32(wav, 40), 10u);
    const std::int16_t expected[] = {0, 32767, -32767, 32767, -16384};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(static_cast<std::int16_t>(U16(wav, 44 + 2 * static_cast<size_t>(i))), expected[i])
            << i;
}

TEST(Wave, EverySoundIsShortAudibleAndEndsInSilence) {
    const auto& recipes = SoundRecipes();
    ASSERT_EQ(recipes.size(), 10u);
    EXPECT_EQ(recipes[0].file, "quillon.wav");
    EXPECT_EQ(recipes[8].file, "sounds/victory.wav");
    for (const SoundRecipe& r : recipes) {
        const Sound s = r.make();
        const double seconds = static_cast<double>(s.samples.size()) / s.rate;
        EXPECT_GT(seconds, 0.05) << r.file;
        EXPECT_LT(seconds, 2.5) << r.file;
        float peak = 0;
        for (float v : s.samples) peak = std::max(peak, std::abs(v));
        EXPECT_GT(peak, 0.2f) << r.file;
        EXPECT_LE(peak, 0.61f) << r.file; // head-room: never clipped
        // No click at either end.
        EXPECT_LT(std::abs(s.samples.front()), 0.02f) << r.file;
        EXPECT_EQ(s.samples.back(), 0.0f) << r.file;
        // Sound starts at once: no leading silence.
        float opening = 0;
        // The first hundredth of a second, which is 220 samples at a rate of 22050.
        for (int i = 0; i < s.rate / 100; ++i)
            opening = std::max(opening, std::abs(s.samples[static_cast<size_t>(i)]));
        EXPECT_GT(opening, 0.005f) << r.file;
        // The same file on every build.
        EXPECT_EQ(EncodeWav(s), EncodeWav(r.make())) << r.file;
    }
}

// RMS of the loudest 50 ms of a sound.
double Loudness(const Sound& s) {
    // A twentieth of a second: 1102 samples at a rate of 22050.
    const size_t window = static_cast<size_t>(s.rate / 20);
    double sum = 0, best = 0;
    for (size_t i = 0; i < s.samples.size(); ++i) {
        sum += double{s.samples[i]} * s.samples[i];
        // Keeps a running sum of squares over one window by dropping the sample that has just left
        // it, so no window is added up afresh.
        if (i >= window) sum -= double{s.samples[i - window]} * s.samples[i - window];
        best = std::max(best, sum);
    }
    // Divides by the full window even if the sound is shorter, as though silence filled the rest.
    return std::sqrt(best / static_cast<double>(window));
}

TEST(Wave, AllTenAreEquallyLoudWithinThreeDecibels) {
    // Starts at full scale, which the level of samples within -1 to 1 cannot exceed, so the first
    // sound replaces it or equals it.
    double quietest = 1, loudest = 0;
    for (const SoundRecipe& r : SoundRecipes()) {
        const double level = Loudness(r.make());
        quietest = std::min(quietest, level);
        loudest = std::max(loudest, level);
    }
    // Three decibels allow the loudest sound about 1.41 times the level of the quietest.
    EXPECT_LE(20 * std::log10(loudest / quietest), 3.0);
}

} // namespace
