#pragma once
// Number reading and clamped arithmetic for values taken from game files.
// Anything a definition writes must stay a defined int32 value, however large
// or odd the text.

#include <cstdint>
#include <limits>

namespace vlmNumbers {

inline constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
inline constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();

// C library rules: optional leading whitespace and sign, then decimal digits
// up to the first other character; no digits read 0; values beyond the int32
// range are clamped to its ends. A null text reads 0.
std::int32_t ParseDecimal(const char* text);
// As ParseDecimal for an unsigned 32-bit value; a minus sign or no digits
// read 0, values beyond the range read the largest value.
std::uint32_t ParseUnsigned(const char* text);

constexpr std::int32_t Clamp(std::int64_t v) {
    return v > kMax ? kMax : v < kMin ? kMin : static_cast<std::int32_t>(v);
}
constexpr std::int32_t Add(std::int32_t a, std::int64_t b) {
    return Clamp(a + b);
}

} // namespace vlmNumbers
