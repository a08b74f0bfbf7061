#pragma once
// Whole-file reading and all-or-nothing file writing.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace cl {

// Reads a whole file. Nothing when it cannot be opened or read.
std::optional<std::vector<unsigned char>> ReadFile(const std::string& path);

// Writes `bytes` to a temporary file beside `path` and renames it into place,
// so readers see either the old file or the whole new one. False on any
// failure; the old file is then untouched and the temporary file removed.
// A path that names something other than a regular file (a device, a pipe,
// a folder) is refused with EINVAL and left as it is.
bool WriteFileAtomic(const std::string& path, std::string_view bytes);

} // namespace cl
