#pragma once
// Whether a settings file can be read whole: QSettings stops at bytes that
// are not text and reports it, but an unbalanced quote or a line ending in a
// lone backslash silently folds the lines after it into one value, and
// writing the settings back would then lose them. Every line QSettings
// writes stands alone: UTF-8 text without control characters, blank, a
// comment, a "[section]" or a "key=value" whose quotes and backslash escapes
// close on the same line. Plain C++, fuzzed (fuzz/ini_check.cpp).

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// Larger files are not ours: a settings file of many players stays far below.
inline constexpr std::size_t kIniFileLimit = 64u << 20;

// Nothing when every line stands alone; else which line does not, and why.
std::optional<std::string> vlmIniFileDamage(std::string_view bytes);
