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

    // A run of NextReal draws with the state and the tie-break held in local
    // values, so a shuffle's chain of draws is not slowed by memory traffic.
    // Draws from a stream equal NextReal calls; Commit stores the result.
    class RealStream {
    public:
        double Next() {
            state_ = Step(static_cast<std::uint32_t>(state_), tieBreak_);
            return state_ * (1.0 / 2147483647.0);
        }

    private:
        friend class vlmRandom;
        RealStream(std::int32_t state, std::uint32_t tieBreak)
            : state_(state), tieBreak_(tieBreak) {}
        std::int32_t state_;
        std::uint32_t tieBreak_;
    };
    RealStream Reals();
    void Commit(const RealStream& stream);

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

    // One NextReal step from s: 48271 * (s mod 44488) - 3399 * q', with q'
    // the quotient rounded to nearest (ties by the tie-break's parity), brought
    // into 1..2147483647. Since 48271 * 44488 = 2^31 - 1 - 3399, that equals
    // 48271 * s - (2^31 - 1) * q - 3399 * (q' - q) with q = s div 44488, which
    // no term has to wait for the remainder to compute: the shuffle of a deal
    // is a chain of 520 of these steps.
    static std::int32_t Step(std::uint32_t s, std::uint32_t& tieBreak) {
        constexpr std::uint32_t kQuotient = 44488; // modulus div multiplier
        constexpr std::int64_t kRemainder = 3399;  // modulus mod multiplier
        // q' = (s - e + 22244) div 44488 with e = 1 after an even tie-break.
        const std::uint32_t half = 22243u + (tieBreak & 1u);
        const std::uint32_t rounded = (s + half) / kQuotient;
        const std::uint32_t q = s / kQuotient;
        tieBreak = rounded;
        // q' - q is 0 or 1.
        const std::int64_t roundedUp = rounded != q ? kRemainder : 0;
        const std::int64_t modulusTimesQ = (std::int64_t{q} << 31) - q;
        std::int64_t t = std::int64_t{kMultiplier} * s - modulusTimesQ - roundedUp;
        if (t <= 0) t += kModulus;
        return static_cast<std::int32_t>(t);
    }

    std::int32_t state_ = 0;
    std::int32_t seed_ = 0;
};
