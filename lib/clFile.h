#pragma once
// Whole-file reading and all-or-nothing file writing.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <vector>

namespace cl {

// Opens a file for reading without waiting at the open (a pipe nobody writes
// to would hold it for good) and tells what it is. The descriptor, in
// blocking mode, or -1 with errno set.
int OpenToRead(const std::string& path, struct stat& info);

// Reads a whole file. Nothing when it cannot be opened or read, or when it
// holds more than `limit` bytes (a device or a pipe has no size to check
// beforehand, so the limit is counted as the bytes come).
std::optional<std::vector<unsigned char>> ReadFile(const std::string& path,
                                                   std::size_t limit = SIZE_MAX);

// Why a read gave nothing, for a message that says so.
enum class ReadStatus { ok, missing, folder, tooLarge, unreadable };
// The same, telling why. A pipe without a writer reads as empty rather than
// waiting for one.
std::optional<std::vector<unsigned char>> ReadFile(const std::string& path, std::size_t limit,
                                                   ReadStatus& status);

// Moves a damaged file out of the way without losing it: "NAME.damaged", or
// "NAME.damaged.2", ".3", ... when an earlier one is there, never replacing
// any file. Answers the new path, or nothing when the file could not be moved.
std::optional<std::string> SetAside(const std::string& path);

// Writes `bytes` to a temporary file beside `path` and renames it into place,
// so readers see either the old file or the whole new one. False on any
// failure; the old file is then untouched and the temporary file removed.
// A path that names something other than a regular file (a device, a pipe,
// a folder) is refused with EINVAL and left as it is.
bool WriteFileAtomic(const std::string& path, std::string_view bytes);

// The write(2) that the writers below use; tests hand in one that fails
// after a chosen number of bytes. Answers bytes written, or -1.
using WriteCall = std::function<long(int fd, const void* data, std::size_t size)>;
bool WriteFileAtomic(const std::string& path, std::string_view bytes, const WriteCall& write);

// Appends lines of text to the file under an exclusive lock, so two programs
// appending at once lose no line; `prefix` goes first when the file is new or
// empty, and the missing CR LF (or LF after a CR) when the file does not end
// in a line feed, so `bytes` always start a line of their own. A failed write cuts the file back to
// its old length, so a reader never meets half a line. False on any failure, with errno telling
// why.
bool AppendFileLocked(const std::string& path, std::string_view prefix, std::string_view bytes,
                      const WriteCall& write = {});

} // namespace cl
