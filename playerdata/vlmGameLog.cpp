/*
 * Writes results as text lines with a check value and reads them back from a path, an open stream
 * or bytes in memory. The stream and memory forms feed a LineSplitter, which judges the first line
 * against the header and hands later lines through ParseLine to the sink; the path form opens the
 * file and uses the stream form. FormatLine and ParseLine must change together, because the check
 * value is computed again from the parsed fields and compared with the written one.
 */
#include "playerdata/vlmGameLog.h"

#include "playerdata/vlmCheckValue.h"

#include <array>
#include <charconv>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace vlmGameLog {
namespace {

// Reads a decimal number that ends at `stop`; a minus sign only where allowed.
bool Number(std::string_view& text, char stop, bool allowSign, std::int64_t low, std::int64_t high,
            std::int32_t& out) {
    const std::size_t end = text.find(stop);
    if (end == std::string_view::npos || end == 0) return false;
    std::string_view digits = text.substr(0, end);
    if (digits[0] == '-' && !allowSign) return false;
    if (digits[0] == '+') return false;
    std::int64_t v = 0;
    auto [p, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), v);
    // The field must be used up and in range: "12x" stops the conversion early, and 2147483648
    // fits the 64-bit value but exceeds kMax.
    if (ec != std::errc() || p != digits.data() + digits.size() || v < low || v > high)
        return false;
    out = static_cast<std::int32_t>(v);
    // The field and its stop character are removed only on success, which leaves the text at the
    // start of the next field.
    text.remove_prefix(end + 1);
    return true;
}

// Exactly `width` digits followed by `stop` (nothing for the last field).
bool Fixed(std::string_view& text, std::size_t width, char stop, std::int16_t& out) {
    if (text.size() < width + (stop ? 1 : 0)) return false;
    int v = 0;
    for (std::size_t i = 0; i < width; ++i) {
        if (text[i] < '0' || text[i] > '9') return false;
        v = v * 10 + (text[i] - '0');
    }
    if (stop && text[width] != stop) return false;
    // The callers ask for at most four digits, so the value is at most 9999 and fits 16 bits.
    out = static_cast<std::int16_t>(v);
    text.remove_prefix(width + (stop ? 1 : 0));
    return true;
}

constexpr std::int64_t kMin = INT32_MIN;
constexpr std::int64_t kMax = INT32_MAX;

// Splits a stream of chunks into lines through a fixed buffer.
class LineSplitter {
public:
    LineSplitter(const LineSink& sink, HeaderRule rule) : sink_(sink), rule_(rule) {}

    // False once the reading should stop.
    bool Feed(const char* data, std::size_t size) {
        for (std::size_t i = 0; i < size; ++i) {
            const char c = data[i];
            if (c == '\n') {
                if (!EndLine()) return false;
            } else if (length_ < buffer_.size()) {
                buffer_[length_++] = c;
            } else {
                // Further characters are dropped but remembered, so that the line is reported as
                // invalid instead of being parsed from its beginning alone.
                tooLong_ = true;
            }
        }
        return true;
    }
    // A line without its line end is invalid.
    void Finish() {
        if (length_ == 0 && !tooLong_) return;
        // The input ended within its first line. A header without a line end still counts as read,
        // while any other text reaches the sink, as an invalid line, only under salvage.
        if (status_ == Status::empty) {
            status_ = StartsWithHeader() ? Status::read : Status::badHeader;
            if (status_ == Status::read || rule_ == HeaderRule::stop) return;
        }
        sink_(std::nullopt);
    }
    Status Outcome() const { return status_; }

private:
    bool StartsWithHeader() const {
        // Compares only the beginning, so the CR before the line end does not matter here.
        return std::string_view(buffer_.data(), length_).starts_with(kHeader);
    }

    bool EndLine() {
        bool more = true;
        bool result = true;
        if (status_ == Status::empty) {
            // The buffer keeps the first characters of an over-long line.
            status_ = StartsWithHeader() ? Status::read : Status::badHeader;
            // Here `result` says whether the first line itself goes to the sink. A header does
            // not, but reading goes on; another line does under salvage, and under stop it ends
            // the reading.
            result = status_ == Status::badHeader && rule_ == HeaderRule::salvage;
            more = status_ == Status::read || result;
        }
        if (result) {
            std::string_view line(buffer_.data(), length_);
            // ParseLine expects the check value to be the end of the text, so the CR must go
            // first; a line ended by LF alone loses nothing.
            if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
            more = sink_(tooLong_ ? std::nullopt : ParseLine(line));
        }
        length_ = 0;
        tooLong_ = false;
        return more;
    }

    // Held by reference, so the sink must outlive the splitter; both Read functions that make one
    // keep it within the call.
    const LineSink& sink_;
    const HeaderRule rule_;
    std::array<char, kMaxLine + 2> buffer_{};
    std::size_t length_ = 0;
    bool tooLong_ = false;
    // Stays empty until the first line is complete, which is how EndLine and Finish tell the
    // header's place from result lines.
    Status status_ = Status::empty;
};

} // namespace

std::string FormatLine(const vlmGameResult& r) {
    char line[kMaxLine + 8];
    // The check value is padded to eight upper-case hex digits, the only form ParseLine accepts.
    std::snprintf(line, sizeof line, "%d,%c,%d,%d,%04d-%02d-%02d %02d:%02d:%02d,%08X\r\n", r.number,
                  r.won ? 'W' : 'L', r.score, r.time, r.date.year, r.date.month, r.date.day,
                  r.date.hour, r.date.minute, r.date.second, vlmCheckValue(r));
    return line;
}

std::optional<vlmGameResult> ParseLine(std::string_view text) {
    vlmGameResult r;
    // Each step takes its part off the front of the text, so the order of the calls is the order
    // of the fields in the line.
    if (!Number(text, ',', true, kMin, kMax, r.number)) return std::nullopt;
    if (text.size() < 2 || text[1] != ',') return std::nullopt;
    r.won = text[0] == 'W';
    text.remove_prefix(2);
    if (!Number(text, ',', true, kMin, kMax, r.score)) return std::nullopt;
    if (!Number(text, ',', true, kMin, kMax, r.time)) return std::nullopt;
    vlmDateTime& d = r.date;
    if (!Fixed(text, 4, '-', d.year) || !Fixed(text, 2, '-', d.month) ||
        !Fixed(text, 2, ' ', d.day) || !Fixed(text, 2, ':', d.hour) ||
        !Fixed(text, 2, ':', d.minute) || !Fixed(text, 2, ',', d.second))
        return std::nullopt;
    // Only the check value may be left now; a missing digit or anything after it makes the line
    // invalid.
    if (text.size() != 8) return std::nullopt;
    std::uint32_t check = 0;
    for (char c : text) {
        const int v = c >= '0' && c <= '9' ? c - '0' : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
        if (v < 0) return std::nullopt;
        check = check << 4 | static_cast<std::uint32_t>(v);
    }
    // A changed score, for example, still parses but no longer gives the written value, so the
    // line is refused here.
    if (check != vlmCheckValue(r)) return std::nullopt;
    return r;
}

Status Read(std::FILE* file, const LineSink& sink, HeaderRule rule) {
    LineSplitter lines(sink, rule);
    char chunk[65536];
    std::size_t got;
    bool more = true;
    // A line that spans two chunks is joined in the splitter's buffer, so the chunk size does not
    // affect the results.
    while (more && (got = std::fread(chunk, 1, sizeof chunk, file)) > 0)
        more = lines.Feed(chunk, got);
    if (more) lines.Finish();
    return lines.Outcome();
}

Status Read(const std::string& path, const LineSink& sink, HeaderRule rule) {
    // A log is a regular file. Anything else in its place (a pipe, which
    // would wait for a writer at the open, or a device without an end) holds
    // no results and is not read.
    struct stat st {};
    const int fd = cl::OpenToRead(path, st);
    if (fd < 0) return Status::missing;
    if (!S_ISREG(st.st_mode)) {
        ::close(fd);
        return Status::missing;
    }
    std::FILE* file = ::fdopen(fd, "rb");
    // The stream owns the descriptor only once fdopen succeeds; until then it has to be closed
    // here, afterwards fclose closes both.
    if (!file) {
        ::close(fd);
        return Status::missing;
    }
    const Status status = Read(file, sink, rule);
    std::fclose(file);
    return status;
}

Status Read(std::span<const unsigned char> bytes, const LineSink& sink, HeaderRule rule) {
    LineSplitter lines(sink, rule);
    if (lines.Feed(reinterpret_cast<const char*>(bytes.data()), bytes.size())) lines.Finish();
    return lines.Outcome();
}

bool Append(const std::string& path, const vlmGameResult& result, const cl::WriteCall& write) {
    const std::string header = std::string(kHeader) + "\r\n";
    return cl::AppendFileLocked(path, header, FormatLine(result), write);
}

} // namespace vlmGameLog
