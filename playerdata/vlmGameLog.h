#pragma once
// The statistics logs: plain ASCII, first line "#VELMORA V1", then one result
// a line, "number,letter,score,time,YYYY-MM-DD hh:mm:ss,CHECKVAL" ending in
// CR LF (a lone LF is read too). Logs are only ever appended to or deleted.

#include "lib/clFile.h"
#include "playerdata/vlmGameResult.h"

#include <cstdio>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace vlmGameLog {

inline constexpr std::string_view kHeader = "#VELMORA V1";
// Longer lines are never ours (the longest we write has 66 characters); they
// are read through a fixed buffer and skipped as invalid.
inline constexpr std::size_t kMaxLine = 96;

// The line of a result, with its check value and CR LF.
std::string FormatLine(const vlmGameResult& result);
// A line without its line end: the result when every separator is in place
// and the check value matches. The climb flag is left false.
std::optional<vlmGameResult> ParseLine(std::string_view line);

enum class Status { missing, empty, badHeader, read };
// Called for each result line in order: the result, or nothing for an
// invalid line. Answering false stops the reading.
using LineSink = std::function<bool(const std::optional<vlmGameResult>&)>;

// What a first line other than the header does: `stop` reads no further;
// `salvage` hands it to the sink as a result line and reads on, so that the
// results of a log whose header was damaged (or cut away) can be kept. The
// status is badHeader either way.
enum class HeaderRule { stop, salvage };

// Reads a log file or bytes one line at a time (memory does not grow with the
// file). A line cut off without its line end is invalid.
Status Read(const std::string& path, const LineSink& sink, HeaderRule rule = HeaderRule::stop);
Status Read(std::span<const unsigned char> bytes, const LineSink& sink,
            HeaderRule rule = HeaderRule::stop);
Status Read(std::FILE* file, const LineSink& sink, HeaderRule rule = HeaderRule::stop);

// Appends one result line under a lock, starting a new or empty file with the
// header, and on a line of its own after a last line cut off without its
// line end; a failed write leaves the file as it was (errno says why).
bool Append(const std::string& path, const vlmGameResult& result, const cl::WriteCall& write = {});

} // namespace vlmGameLog
