/*
 * Reads decimal text into 32-bit values that saturate instead of overflowing: each parser handles
 * whitespace and sign itself, has Digits gather a bounded 64-bit magnitude, then limits that to
 * its own range.
 */
#include "definitions/vlmNumbers.h"

namespace vlmNumbers {
namespace {

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// Magnitude of the digits at `p`, saturated a little above the uint32 range.
std::uint64_t Digits(const char* p) {
    std::uint64_t v = 0;
    // Once v passes 2^33, further digits are skipped without being added, so v stays below 10 *
    // 2^33 + 10 and ParseDecimal can cast and negate it without overflow.
    for (; *p >= '0' && *p <= '9'; ++p)
        if (v <= (std::uint64_t{1} << 33)) v = v * 10 + static_cast<std::uint64_t>(*p - '0');
    return v;
}

} // namespace

std::int32_t ParseDecimal(const char* text) {
    if (!text) return 0;
    while (IsSpace(*text)) ++text;
    bool negative = *text == '-';
    if (*text == '-' || *text == '+') ++text;
    auto magnitude = static_cast<std::int64_t>(Digits(text));
    return Clamp(negative ? -magnitude : magnitude);
}

std::uint32_t ParseUnsigned(const char* text) {
    if (!text) return 0;
    while (IsSpace(*text)) ++text;
    if (*text == '-') return 0;
    if (*text == '+') ++text;
    std::uint64_t v = Digits(text);
    return v > std::numeric_limits<std::uint32_t>::max() ? std::numeric_limits<std::uint32_t>::max()
                                                         : static_cast<std::uint32_t>(v);
}

} // namespace vlmNumbers
