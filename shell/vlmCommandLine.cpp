/*
 * A launcher's single text is cut into words first, while argv goes straight to FromWords, so both
 * are read by the same rules. Words are read from left to right, and a later game, file or player
 * replaces an earlier one.
 */
#include "shell/vlmCommandLine.h"

#include <cctype>

std::vector<std::string> vlmCommandLine::SplitWords(std::string_view text) {
    std::vector<std::string> words;
    std::size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
        if (i >= text.size()) break;
        std::string word;
        if (text[i] == '"') {
            // A quote counts only at the start of a word, and an unclosed one takes the rest of
            // the text: /P "Ann Lee gives "/P" and "Ann Lee".
            const std::size_t end = text.find('"', i + 1);
            word =
                std::string(text.substr(i + 1, end == std::string_view::npos ? end : end - i - 1));
            i = end == std::string_view::npos ? text.size() : end + 1;
        } else {
            while (i < text.size() && !std::isspace(static_cast<unsigned char>(text[i])))
                word += text[i++];
        }
        words.push_back(std::move(word));
    }
    return words;
}

vlmCommandLine vlmCommandLine::FromWords(const std::vector<std::string>& words) {
    vlmCommandLine line;
    for (std::size_t i = 0; i < words.size(); ++i) {
        const std::string& word = words[i];
        if (word == "--help") {
            line.help = true;
            continue;
        }
        if (word == "--version") {
            line.version = true;
            continue;
        }
        const bool isSwitch = word.size() >= 2 && (word[0] == '/' || word[0] == '-');
        if (!isSwitch) {
            if (!word.empty()) line.game = word;
            continue;
        }
        const char which = static_cast<char>(std::toupper(static_cast<unsigned char>(word[1])));
        // The next word is taken as the value unseen, so "-o --help" sets file to "--help" and
        // prints no help; a last "-o" with nothing after it is ignored.
        if ((which == 'O' || which == 'P') && i + 1 < words.size())
            (which == 'O' ? line.file : line.player) = words[++i];
    }
    return line;
}

vlmCommandLine vlmCommandLine::Parse(std::string_view text) {
    return FromWords(SplitWords(text));
}
