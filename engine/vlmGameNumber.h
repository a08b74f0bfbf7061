#pragma once
// Game numbers 1..2147483647 and the rules for choosing the next one.

#include <cstdint>

class vlmRandom;

namespace vlmGameNumber {
inline constexpr std::int32_t kFirst = 1;
inline constexpr std::int32_t kLast = 2147483647;
inline constexpr std::int32_t kLastFreecell = 10000000;

constexpr bool IsValid(std::int64_t number) {
    return number >= kFirst && number <= kLast;
}

// Seeds `random` from the C-style generator and draws a number.
std::int32_t New(vlmRandom& random);
// One after `number`; past the last comes 1.
std::int32_t Next(std::int32_t number);
// One before `number`; before 1 (or anything invalid) comes the last.
std::int32_t Previous(std::int32_t number);
// The number the player typed when it is valid; otherwise `current`.
std::int32_t Select(std::int64_t typed, std::int32_t current);
// What the Random button of the select dialog proposes.
std::int32_t Random(vlmRandom& random);
} // namespace vlmGameNumber
