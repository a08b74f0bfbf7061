#include "engine/vlmRandom.h"

#include <chrono>
#include <cmath>

namespace {

// Both process-wide and never re-initialised during a run: a deal depends on
// how many NextReal calls happened before it, through the tie-break.
std::uint32_t gTieBreak = 0;

std::uint32_t MillisecondsSinceStart() {
    using namespace std::chrono;
    return static_cast<std::uint32_t>(
        duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

std::uint32_t gCState = MillisecondsSinceStart();

constexpr std::int32_t kSchrageQuotient = 44488; // modulus div multiplier
constexpr std::int32_t kSchrageRemainder = 3399; // modulus mod multiplier

} // namespace

vlmRandom& vlmRandom::Global() {
    static vlmRandom random;
    return random;
}

std::uint32_t vlmRandom::TieBreak() {
    return gTieBreak;
}
void vlmRandom::SetTieBreak(std::uint32_t value) {
    gTieBreak = value;
}

void vlmRandom::CSeed(std::uint32_t value) {
    gCState = value;
}

std::int32_t vlmRandom::CRand() {
    gCState = gCState * 214013u + 2531011u;
    return static_cast<std::int32_t>((gCState >> 16) & 0x7FFFu);
}

std::uint32_t vlmRandom::CState() {
    return gCState;
}

std::int32_t vlmRandom::ClockValue() {
    CSeed(MillisecondsSinceStart());
    return static_cast<std::int32_t>(std::trunc(CRand() / 32767.0 * 2147483647.0));
}

void vlmRandom::Seed(std::int32_t a) {
    std::int32_t value;
    if (a == -1)
        value = seed_ != 0 ? seed_ : ClockValue();
    else if (a == 0)
        value = ClockValue();
    else {
        // |INT32_MIN| does not fit: it wraps to itself as in 32-bit arithmetic,
        // which the steps below handle without overflow.
        const std::uint32_t magnitude =
            a < 0 ? 0u - static_cast<std::uint32_t>(a) : static_cast<std::uint32_t>(a);
        value = static_cast<std::int32_t>(magnitude);
    }
    seed_ = value;
    state_ = value;
}

std::int32_t vlmRandom::Current() {
    std::int32_t s = state_;
    if (s == 0) {
        s = seed_;
        if (s == 0) s = ClockValue();
    }
    seed_ = s;
    return s;
}

std::int32_t vlmRandom::NextInt(std::int32_t lo, std::int32_t hi) {
    const std::int32_t s = Current();
    const std::int64_t q = s / kSchrageQuotient;
    const std::int64_t r = s % kSchrageQuotient;
    std::int64_t t = kMultiplier * r - kSchrageRemainder * q;
    if (t <= 0) t += kModulus;
    state_ = static_cast<std::int32_t>(t);

    const std::int64_t h = hi != 0 ? hi : kModulus;
    if (lo == 0 && h == kModulus) return state_;
    const std::int64_t span = h - lo;
    if (span == 0) return lo; // an empty range would divide by zero
    return static_cast<std::int32_t>(lo + t % span);
}

double vlmRandom::NextReal() {
    RealStream stream = Reals();
    const double value = stream.Next();
    Commit(stream);
    return value;
}

vlmRandom::RealStream vlmRandom::Reals() {
    return RealStream(Current(), gTieBreak);
}

void vlmRandom::Commit(const RealStream& stream) {
    state_ = stream.state_;
    gTieBreak = stream.tieBreak_;
}
