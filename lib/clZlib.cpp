#include "lib/clZlib.h"

#include <zlib.h>

namespace cl {

InflateResult Inflate(std::span<const unsigned char> data, size_t maxRoom) {
    InflateResult result;
    for (size_t room = kInflateFirstRoom;; room *= 2) {
        if (room > maxRoom) room = maxRoom;
        try {
            result.bytes.resize(room);
        } catch (const std::bad_alloc&) {
            result.bytes = {};
            result.status = InflateStatus::noMemory;
            return result;
        }
        uLongf produced = static_cast<uLongf>(room);
        int rc = ::uncompress(result.bytes.data(), &produced, data.data(),
                              static_cast<uLong>(data.size()));
        if (rc == Z_OK) {
            result.bytes.resize(produced);
            result.bytes.shrink_to_fit();
            return result;
        }
        if (rc != Z_BUF_ERROR || room >= maxRoom) {
            // Z_BUF_ERROR only means the output did not fit: zlib reports a
            // truncated or damaged stream as Z_DATA_ERROR.
            result.bytes = {};
            result.status = rc == Z_MEM_ERROR   ? InflateStatus::noMemory
                            : rc == Z_BUF_ERROR ? InflateStatus::tooLarge
                                                : InflateStatus::notZlib;
            return result;
        }
    }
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
