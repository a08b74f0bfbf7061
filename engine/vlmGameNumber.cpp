/*
 * Steps through game numbers as a ring, or takes one from a generator or typed input.
 */
#include "engine/vlmGameNumber.h"

#include "engine/vlmRandom.h"

namespace vlmGameNumber {

std::int32_t New(vlmRandom& random) {
    random.Seed(vlmRandom::CRand());
    return random.NextInt(0, 0);
}

std::int32_t Next(std::int32_t number) {
    // Widened to 64 bits so that kLast + 1 gives 2147483648 and wraps to 1 instead of overflowing.
    const std::int64_t next = std::int64_t{number} + 1;
    return next > kLast || next <= 0 ? kFirst : static_cast<std::int32_t>(next);
}

std::int32_t Previous(std::int32_t number) {
    return number >= 2 ? number - 1 : kLast;
}

std::int32_t Select(std::int64_t typed, std::int32_t current) {
    return IsValid(typed) ? static_cast<std::int32_t>(typed) : current;
}

std::int32_t Random(vlmRandom& random) {
    return random.NextInt(0, 0);
}

} // namespace vlmGameNumber
