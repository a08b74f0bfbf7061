#include "lib/clZlib.h"

#include <algorithm>
#include <climits>
#include <zlib.h>

namespace cl {

namespace {

// One inflate stream, ended whatever way Inflate returns.
class Inflater {
public:
    Inflater() { ok_ = ::inflateInit(&stream_) == Z_OK; }
    ~Inflater() {
        if (ok_) ::inflateEnd(&stream_);
    }
    Inflater(const Inflater&) = delete;
    Inflater& operator=(const Inflater&) = delete;

    bool Ok() const { return ok_; }

    // Inflates from `in` into `out` (both advanced past what was used).
    // zlib counts in unsigned int, so larger spans go in pieces.
    int Step(std::span<const unsigned char>& in, std::span<unsigned char>& out) {
        stream_.next_in = const_cast<unsigned char*>(in.data());
        stream_.avail_in = static_cast<uInt>(std::min<size_t>(in.size(), UINT_MAX));
        stream_.next_out = out.data();
        stream_.avail_out = static_cast<uInt>(std::min<size_t>(out.size(), UINT_MAX));
        uInt inGiven = stream_.avail_in, outGiven = stream_.avail_out;
        int rc = ::inflate(&stream_, Z_NO_FLUSH);
        in = in.subspan(inGiven - stream_.avail_in);
        out = out.subspan(outGiven - stream_.avail_out);
        return rc;
    }

private:
    z_stream stream_{};
    bool ok_ = false;
};

} // namespace

InflateResult Inflate(std::span<const unsigned char> data, size_t maxRoom, size_t spare) {
    InflateResult result;
    auto fail = [&result](InflateStatus status) {
        result.bytes.Release();
        result.status = status;
        return std::move(result);
    };
    Inflater inflater;
    if (!inflater.Ok()) return fail(InflateStatus::noMemory);
    clByteBuffer& bytes = result.bytes;
    size_t produced = 0;
    for (size_t room = std::min(kInflateFirstRoom, maxRoom);; room = std::min(room * 2, maxRoom)) {
        if (!bytes.Resize(room)) return fail(InflateStatus::noMemory);
        std::span<unsigned char> out(bytes.data() + produced, room - produced);
        int rc = Z_OK;
        while (rc == Z_OK && !out.empty()) rc = inflater.Step(data, out);
        produced = room - out.size();
        if (rc == Z_STREAM_END) break;
        if (rc == Z_MEM_ERROR) return fail(InflateStatus::noMemory);
        // Z_BUF_ERROR with room left means the input ran out: a truncated
        // stream. Z_NEED_DICT, Z_DATA_ERROR: not a stream this reads.
        if ((rc != Z_OK && rc != Z_BUF_ERROR) || !out.empty()) return fail(InflateStatus::notZlib);
        if (room < maxRoom) continue;
        // The room is full at the ceiling. One byte more tells a stream that
        // ends exactly there (or is damaged after it) from one that is larger.
        unsigned char probe = 0;
        std::span<unsigned char> extra(&probe, 1);
        rc = inflater.Step(data, extra);
        if (rc == Z_STREAM_END && !extra.empty()) break;
        return fail(extra.empty()       ? InflateStatus::tooLarge
                    : rc == Z_MEM_ERROR ? InflateStatus::noMemory
                                        : InflateStatus::notZlib);
    }
    bytes.Resize(produced);
    bytes.Fit(spare);
    return result;
}
std::vector<unsigned char> Deflate(std::span<const unsigned char> data) {
    uLongf room = ::compressBound(static_cast<uLong>(data.size()));
    std::vector<unsigned char> out(room);
    if (::compress2(out.data(), &room, data.data(), static_cast<uLong>(data.size()),
                    Z_BEST_COMPRESSION) != Z_OK)
        return {};
    out.resize(room);
    return out;
}

const char* Describe(InflateStatus status) {
    switch (status) {
    case InflateStatus::ok:
        return "ok";
    case InflateStatus::notZlib:
        return "not a zlib stream";
    case InflateStatus::tooLarge:
        return "inflates to more than 64 MiB";
    case InflateStatus::noMemory:
        return "out of memory";
    }
    return "unknown";
}

} // namespace cl
