/*
 * Checks the bytes of a settings file and names the first line that cannot stand alone.
 * vlmIniFileDamage limits the size, drops a byte order mark and cuts out the lines; LineDamage
 * first walks a line's characters with CharacterLength and then judges its form.
 */
#include "platform/vlmIniFile.h"

namespace {

// The length of the UTF-8 character at `i`, or 0 when the bytes there are
// not one (overlong forms, surrogates and values past U+10FFFF included).
std::size_t CharacterLength(std::string_view s, std::size_t i) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    if (c < 0x80) return 1;
    std::size_t length;
    unsigned char low = 0x80, high = 0xBF;
    if (c >= 0xC2 && c <= 0xDF) {
        length = 2;
    } else if (c >= 0xE0 && c <= 0xEF) {
        length = 3;
        // The second byte has narrower bounds after some lead bytes: E0 80 80 would be an overlong
        // form of zero, so E0 needs A0 or more.
        if (c == 0xE0) low = 0xA0;
        if (c == 0xED) high = 0x9F;
    } else if (c >= 0xF0 && c <= 0xF4) {
        length = 4;
        if (c == 0xF0) low = 0x90;
        if (c == 0xF4) high = 0x8F;
    } else {
        return 0;
    }
    if (i + length > s.size()) return 0;
    for (std::size_t k = 1; k < length; ++k) {
        const unsigned char next = static_cast<unsigned char>(s[i + k]);
        if (next < (k == 1 ? low : 0x80) || next > (k == 1 ? high : 0xBF)) return 0;
    }
    return length;
}

std::optional<std::string> LineDamage(std::string_view line) {
    for (std::size_t i = 0; i < line.size();) {
        const unsigned char c = static_cast<unsigned char>(line[i]);
        if ((c < 0x20 && c != '\t') || c == 0x7F) return "holds bytes that are not text";
        const std::size_t length = CharacterLength(line, i);
        if (length == 0) return "holds bytes that are not text";
        i += length;
    }
    const std::size_t first = line.find_first_not_of(" \t");
    if (first == std::string_view::npos) return std::nullopt;
    line.remove_prefix(first);
    if (line[0] == ';' || line[0] == '#') return std::nullopt;
    if (line[0] == '[') {
        // The last character that is not blank must be the last ']': "[a] " passes, "[a] x" does
        // not.
        if (line.find_last_not_of(" \t") != line.rfind(']')) return "is a section without its ']'";
        return std::nullopt;
    }
    if (line.find('=') == std::string_view::npos) return "is not a \"key=value\" line";
    bool quoted = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        // The character after a backslash is skipped, so an escaped quote does not toggle
        // `quoted`.
        if (line[i] == '\\') {
            if (++i == line.size()) return "ends in a backslash that joins it to the next line";
        } else if (line[i] == '"') {
            quoted = !quoted;
        }
    }
    if (quoted) return "opens a quote it does not close";
    return std::nullopt;
}

} // namespace

std::optional<std::string> vlmIniFileDamage(std::string_view bytes) {
    if (bytes.size() > kIniFileLimit) return "it is larger than any settings file";
    if (bytes.starts_with("\xEF\xBB\xBF")) bytes.remove_prefix(3);
    std::size_t number = 0;
    while (!bytes.empty()) {
        ++number;
        const std::size_t end = bytes.find('\n');
        std::string_view line = bytes.substr(0, end);
        // A last line without a line feed uses up the remaining bytes, which ends the loop.
        bytes.remove_prefix(end == std::string_view::npos ? bytes.size() : end + 1);
        // Without this, the carriage return of a CRLF line would count as a control character.
        if (line.ends_with('\r')) line.remove_suffix(1);
        if (auto why = LineDamage(line)) return "line " + std::to_string(number) + " " + *why;
    }
    return std::nullopt;
}
