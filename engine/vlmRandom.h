#pragma once
// The seeded generators behind every deal. Game numbers are exchanged between
// players and saved games replay on a fresh deal, so every step here is fixed
// bit for bit.

#include <cstdint>

class vlmRandom {
public:
    static constexpr std::int32_t kModulus = 2147483647; // 2^31 - 1
    static constexpr std::int32_t kMultiplier = 48271;

    vlmRandom() = default;

    // -1: keep a non-zero stored seed, else a clock value; 0: a clock value;
    // otherwise |a|. The result becomes both seed and state.
    void Seed(std::int32_t a);

    // One step of the minimal standard generator. With lo = hi = 0 the raw
    // value 1..2147483646; otherwise lo + (value mod (hi - lo)), where hi = 0
    // stands for 2147483647. An empty range (lo = hi) answers lo.
    std::int32_t NextInt(std::int32_t lo = 0, std::int32_t hi = 0);

    // One step with the rounded high part and the process-wide tie-break;
    // a different stream from NextInt, on which the general shuffle depends.
    double NextReal();

    std::int32_t State() const { return state_; }
    std::int32_t StoredSeed() const { return seed_; }

    // The one generator that shuffles, picks game numbers and redeals.
    static vlmRandom& Global();

    // Process-wide value read and written by NextReal; 0 at start-up and never
    // reset during a run. Exposed so tests can start from a known value.
    static std::uint32_t TieBreak();
    static void SetTieBreak(std::uint32_t value);

    // The process-wide C-style generator: state * 214013 + 2531011, result
    // (state >> 16) & 0x7FFF. Seeded from the clock at start-up.
    static void CSeed(std::uint32_t value);
    static std::int32_t CRand();
    static std::uint32_t CState();

    // CSeed(milliseconds since start-up), then CRand scaled to 0..2147483647.
    static std::int32_t ClockValue();

private:
    std::int32_t Current();

    std::int32_t state_ = 0;
    std::int32_t seed_ = 0;
};
