#pragma once
// JSON output of quillon-cli.

#include <string>
#include <string_view>

namespace quillon::cli {

// `text` as a JSON string literal. Game files are single-byte text, so bytes
// above 0x7F are taken as Latin-1 and written as \u escapes: the output is
// valid JSON whatever the file held.
std::string JsonString(std::string_view text);

} // namespace quillon::cli
