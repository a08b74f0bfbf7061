#include "control/vlmNameDialog.h"

const char* vlmNameDialog::Text() const {
    return kind_ == firstStart ? "Please enter a player name.  Settings, statistics, and games "
                                 "are saved for each player."
                               : "Please enter a player name.";
}

std::string vlmNameDialog::Cut(const std::string& text) {
    std::size_t characters = 0;
    std::size_t end = 0;
    while (end < text.size()) {
        // A continuation byte belongs to the character before it.
        if ((static_cast<unsigned char>(text[end]) & 0xC0) != 0x80) {
            if (characters == kMaxLength) break;
            ++characters;
        }
        ++end;
    }
    return text.substr(0, end);
}

std::optional<std::string> vlmNameDialog::Accept(const std::string& field) {
    const auto first = field.find_first_not_of(" \t");
    if (first == std::string::npos) return std::nullopt;
    const auto last = field.find_last_not_of(" \t");
    return Cut(field.substr(first, last - first + 1));
}
