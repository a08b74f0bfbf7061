/*
 * Trims a typed name before cutting it, so that leading blanks do not use up the length limit.
 */
#include "control/vlmNameDialog.h"

const char* vlmNameDialog::Text() const {
    return kind_ == firstStart ? "Please enter a player name.  Settings, statistics, and games "
                                 "are saved for each player."
                               : "Please enter a player name.";
}

std::string vlmNameDialog::Cut(const std::string& text) {
    if (text.size() <= kMaxLength) return text;
    // text[end] is the first byte dropped. A two-byte letter at bytes 62 and 63 moves the cut back
    // to 62, so the letter goes whole.
    std::size_t end = kMaxLength;
    // A continuation byte belongs to the character before it.
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    return text.substr(0, end);
}

std::optional<std::string> vlmNameDialog::Accept(const std::string& field) {
    const auto first = field.find_first_not_of(" \t");
    if (first == std::string::npos) return std::nullopt;
    const auto last = field.find_last_not_of(" \t");
    return Cut(field.substr(first, last - first + 1));
}
