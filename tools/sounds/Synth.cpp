#include "tools/sounds/Synth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace quillon::art {

namespace {

constexpr int kRate = 44100;
// RMS of the loudest 50 ms of every sound.
constexpr double kLoudness = 0.13;
constexpr double kTwoPi = 2.0 * std::numbers::pi;

// Deterministic white noise, so rebuilding gives byte-identical files.
class Noise {
public:
    explicit Noise(std::uint32_t seed) : state_(seed ? seed : 1) {}
    double Next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return static_cast<double>(state_) / 2147483648.0 - 1.0;
    }

private:
    std::uint32_t state_;
};

// Band-pass biquad (constant peak gain), coefficients recomputed per sample
// when the centre frequency sweeps.
class BandPass {
public:
    double Process(double x, double centre, double q) {
        const double w = kTwoPi * centre / kRate;
        const double alpha = std::sin(w) / (2.0 * q);
        const double a0 = 1.0 + alpha;
        const double b0 = alpha / a0, b2 = -alpha / a0;
        const double a1 = -2.0 * std::cos(w) / a0, a2 = (1.0 - alpha) / a0;
        const double y = b0 * x + b2 * x2_ - a1 * y1_ - a2 * y2_;
        x2_ = x1_;
        x1_ = x;
        y2_ = y1_;
        y1_ = y;
        return y;
    }

private:
    double x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

struct Partial {
    double ratio;
    double amplitude;
    double decay; // seconds to fall to 1/e
};

class Mix {
public:
    explicit Mix(double seconds) : samples_(static_cast<size_t>(seconds * kRate), 0.0) {}

    // A struck tone: partials with their own exponential decays after a short
    // linear attack.
    void Tone(double start, double frequency, double amplitude,
              const std::vector<Partial>& partials, double attack = 0.004) {
        const size_t first = static_cast<size_t>(start * kRate);
        for (size_t i = first; i < samples_.size(); ++i) {
            const double t = static_cast<double>(i - first) / kRate;
            const double rise = t < attack ? t / attack : 1.0;
            double v = 0;
            for (const Partial& p : partials)
                v += p.amplitude * std::exp(-t / p.decay) *
                     std::sin(kTwoPi * frequency * p.ratio * t);
            samples_[i] += amplitude * rise * v;
        }
    }

    // Band-passed noise burst: centre frequency sweeps linearly from `from`
    // to `to` over the burst; rise then exponential fall.
    void Burst(double start, double length, double amplitude, double from, double to, double q,
               double attack, double decay, std::uint32_t seed) {
        Noise noise(seed);
        BandPass filter;
        const size_t first = static_cast<size_t>(start * kRate);
        const size_t count = static_cast<size_t>(length * kRate);
        for (size_t k = 0; k < count && first + k < samples_.size(); ++k) {
            const double t = static_cast<double>(k) / kRate;
            const double centre = from + (to - from) * t / length;
            const double env = (t < attack ? t / attack : std::exp(-(t - attack) / decay));
            samples_[first + k] += amplitude * env * filter.Process(noise.Next(), centre, q);
        }
    }

    // Starts at the first audible sample, scales to the common loudness (the
    // loudest 50 ms at kLoudness RMS, so short clicks and long chords sound
    // equally loud), keeps the peak at or below `peak`, and fades the tail to
    // zero: a fifth of the sound, at most 80 ms, so a ringing note never stops
    // with a click.
    Sound Finish(double peak) {
        double top = 0;
        for (double s : samples_) top = std::max(top, std::abs(s));
        size_t start = 0;
        while (start < samples_.size() && std::abs(samples_[start]) < top * 0.02) ++start;
        samples_.erase(samples_.begin(),
                       samples_.begin() + static_cast<long>(std::min(start, samples_.size())));
        const size_t rise = std::min<size_t>(samples_.size() / 5, kRate / 2000);
        for (size_t k = 0; k < rise; ++k)
            samples_[k] *= static_cast<double>(k) / static_cast<double>(rise);
        const size_t fade = std::min<size_t>(samples_.size() / 5, kRate * 8 / 100);
        for (size_t k = 0; k < fade; ++k)
            samples_[samples_.size() - 1 - k] *= static_cast<double>(k) / static_cast<double>(fade);
        top = 0;
        for (double s : samples_) top = std::max(top, std::abs(s));
        const double loud = LoudestWindow();
        double scale = loud > 0 ? kLoudness / loud : 0;
        if (top * scale > peak) scale = peak / top;
        Sound sound;
        sound.rate = kRate;
        sound.samples.reserve(samples_.size());
        for (double s : samples_) sound.samples.push_back(static_cast<float>(s * scale));
        return sound;
    }

private:
    double LoudestWindow() const {
        const size_t window = kRate / 20;
        double sum = 0, best = 0;
        for (size_t i = 0; i < samples_.size(); ++i) {
            sum += samples_[i] * samples_[i];
            if (i >= window) sum -= samples_[i - window] * samples_[i - window];
            best = std::max(best, sum);
        }
        return std::sqrt(best / static_cast<double>(window));
    }

    std::vector<double> samples_;
};

double Note(int semitonesFromA4) {
    return 440.0 * std::pow(2.0, semitonesFromA4 / 12.0);
}

// A glass-like bell: slightly inharmonic upper partials that die away first.
const std::vector<Partial> kBell = {
    {1.0, 1.0, 0.55}, {2.0, 0.35, 0.25}, {3.01, 0.18, 0.12}, {4.2, 0.08, 0.06}};
// A soft wooden bar: strong fundamental, a quick fourth partial for the knock.
const std::vector<Partial> kWood = {{1.0, 1.0, 0.07}, {3.93, 0.25, 0.012}, {2.0, 0.2, 0.03}};
// A muted, rounder tone for the sad little phrase.
const std::vector<Partial> kMellow = {{1.0, 1.0, 0.45}, {2.0, 0.22, 0.2}, {3.0, 0.06, 0.1}};

// One card landing: a short bright slap over a dull thump.
void CardFlick(Mix& mix, double at, double amplitude, std::uint32_t seed) {
    mix.Burst(at, 0.07, amplitude, 2800, 2000, 0.9, 0.0015, 0.022, seed);
    mix.Tone(at, 170, amplitude * 0.35, {{1.0, 1.0, 0.035}}, 0.002);
}

Sound Card() {
    Mix mix(0.12);
    CardFlick(mix, 0.0, 1.0, 11);
    return mix.Finish(0.6);
}

Sound Move() {
    Mix mix(0.2);
    mix.Burst(0.0, 0.14, 0.8, 1400, 3400, 1.2, 0.07, 0.05, 23);
    CardFlick(mix, 0.1, 1.0, 29);
    return mix.Finish(0.6);
}

Sound Shuffle() {
    Mix mix(0.95);
    Noise jitter(7);
    // A riffle: clicks that come faster in the middle, then the bridge.
    double t = 0.0;
    for (int i = 0; i < 44; ++i) {
        const double phase = i / 43.0;
        const double gap = 0.022 - 0.012 * std::sin(std::numbers::pi * phase);
        const double level = 0.55 + 0.25 * jitter.Next();
        mix.Burst(t, 0.012, level, 4200 + 900 * jitter.Next(), 3600, 1.6, 0.0008, 0.0028,
                  101u + static_cast<std::uint32_t>(i));
        t += gap * (1.0 + 0.25 * jitter.Next());
    }
    mix.Burst(t + 0.01, 0.22, 0.55, 1800, 900, 0.8, 0.05, 0.06, 211);
    return mix.Finish(0.6);
}

Sound Undo() {
    Mix mix(0.2);
    mix.Burst(0.0, 0.15, 1.0, 3600, 1100, 1.0, 0.09, 0.025, 31);
    mix.Tone(0.1, Note(-2), 0.25, kWood);
    return mix.Finish(0.6);
}

// Adding to a selection: two quick, bright, rising glass taps.
Sound Select() {
    Mix mix(0.2);
    mix.Tone(0.0, Note(19), 1.0, {{1.0, 1.0, 0.03}, {2.0, 0.3, 0.012}}, 0.001);
    mix.Tone(0.06, Note(26), 0.9, {{1.0, 1.0, 0.035}, {2.0, 0.3, 0.012}}, 0.001);
    return mix.Finish(0.6);
}

Sound Error() {
    Mix mix(0.34);
    mix.Tone(0.0, Note(-6), 1.0, kWood);
    mix.Tone(0.12, Note(-11), 1.0, kWood);
    return mix.Finish(0.6);
}

// A refusal: a low, reedy double buzz, nothing like the select taps.
Sound Warning() {
    Mix mix(0.3);
    const std::vector<Partial> reed = {
        {1.0, 1.0, 0.06}, {3.0, 0.5, 0.05}, {5.0, 0.3, 0.04}, {7.0, 0.15, 0.03}};
    mix.Tone(0.0, Note(-14), 1.0, reed, 0.003);
    mix.Tone(0.12, Note(-14), 1.0, reed, 0.003);
    return mix.Finish(0.6);
}

Sound Victory() {
    Mix mix(2.1);
    const int arpeggio[] = {3, 7, 10, 15}; // C, E, G, C an octave up
    for (int i = 0; i < 4; ++i) mix.Tone(0.11 * i, Note(arpeggio[i]), 0.8, kBell);
    for (int i = 0; i < 4; ++i) mix.Tone(0.5 + 0.025 * i, Note(arpeggio[i]), 0.55, kBell, 0.01);
    mix.Tone(0.5, Note(-9), 0.35, kMellow, 0.02); // a low C under the chord
    return mix.Finish(0.6);
}

Sound Loss() {
    Mix mix(1.6);
    const int phrase[] = {-2, -6, -9}; // G, E flat, C: a small falling minor line
    for (int i = 0; i < 3; ++i) mix.Tone(0.22 * i, Note(phrase[i]), 0.9, kMellow, 0.015);
    return mix.Finish(0.6);
}

Sound Startup() {
    Mix mix(2.0);
    // A few cards riffled onto the table, then a rolled major chord.
    for (int i = 0; i < 8; ++i) CardFlick(mix, 0.03 * i, 0.5, 301u + static_cast<std::uint32_t>(i));
    const int chord[] = {-2, 2, 5, 10}; // G, B, D, G
    for (int i = 0; i < 4; ++i) mix.Tone(0.3 + 0.07 * i, Note(chord[i]), 0.7, kBell, 0.006);
    return mix.Finish(0.6);
}

} // namespace

const std::vector<SoundRecipe>& SoundRecipes() {
    static const std::vector<SoundRecipe> recipes = {
        {"quillon.wav", Startup},        {"sounds/error.wav", Error},
        {"sounds/warning.wav", Warning}, {"sounds/shuffle.wav", Shuffle},
        {"sounds/card.wav", Card},       {"sounds/move.wav", Move},
        {"sounds/undo.wav", Undo},       {"sounds/select.wav", Select},
        {"sounds/victory.wav", Victory}, {"sounds/loss.wav", Loss},
    };
    return recipes;
}

} // namespace quillon::art
