/*
 * Builds JSON string literals for the commands' output, quoting and escaping as it copies, so
 * callers pass raw text and add no quotes themselves.
 */
#include "cli/Json.h"

#include <cstdio>

namespace quillon::cli {

std::string JsonString(std::string_view text) {
    std::string out = "\"";
    for (unsigned char ch : text) {
        switch (ch) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            if (ch < 0x20 || ch > 0x7E) {
                char buf[8];
                std::snprintf(buf, sizeof buf, "\\u%04x", ch);
                out += buf;
            } else {
                out += static_cast<char>(ch);
            }
        }
    }
    return out + "\"";
}

} // namespace quillon::cli
