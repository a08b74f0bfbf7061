/*
 * Keeps the game number as digit text and interprets it on each request, so typing, the arrows and
 * "Random" all pass through SetText.
 */
#include "control/vlmSelectGameDialog.h"

#include "engine/vlmGameNumber.h"

#include <cctype>

namespace {
// More digits than any 32-bit number has: the field holds no number.
constexpr std::size_t kMaxDigits = 10;
} // namespace

vlmGameNumberField::vlmGameNumberField(std::int64_t start) {
    // Zero or less leaves the field empty; SetText would drop the minus sign and show -5 as 5.
    if (start > 0) Set(start);
}

void vlmGameNumberField::SetText(const std::string& text) {
    text_.clear();
    for (char c : text)
        if (std::isdigit(static_cast<unsigned char>(c))) text_ += c;
}

std::optional<std::int64_t> vlmGameNumberField::Number() const {
    std::size_t first = text_.find_first_not_of('0');
    if (text_.empty()) return std::nullopt;
    if (first == std::string::npos) return 0;
    // Leading zeros don't count, and ten digits can't overflow the 64-bit conversion. "9999999999"
    // passes here but fails the range check below.
    if (text_.size() - first > kMaxDigits) return std::nullopt;
    const std::int64_t value = std::stoll(text_.substr(first));
    if (value > vlmGameNumber::kLast) return std::nullopt;
    return value;
}

bool vlmGameNumberField::PlayEnabled() const {
    const auto number = Number();
    return number && *number != 0;
}

std::string vlmGameNumberField::PlayText() const {
    return PlayEnabled() ? "Play #" + std::to_string(*Number()) : "Play";
}

void vlmGameNumberField::Up() {
    const std::int64_t next = Number().value_or(0) + 1;
    Set(vlmGameNumber::IsValid(next) ? next : vlmGameNumber::kFirst);
}

void vlmGameNumberField::Down() {
    // An empty field gives -1 and 1 gives 0; both wrap to the last game.
    const std::int64_t before = Number().value_or(0) - 1;
    Set(before < vlmGameNumber::kFirst ? vlmGameNumber::kLast : before);
}

void vlmSelectGameDialog::Random(vlmRandom& random) {
    field.Set(vlmGameNumber::Random(random));
}

std::optional<std::int32_t> vlmSelectGameDialog::Accept() const {
    const auto number = field.Number();
    // Zero is a number to the field but not a game, so it is refused here.
    if (!number || *number < vlmGameNumber::kFirst) return std::nullopt;
    return static_cast<std::int32_t>(*number);
}
