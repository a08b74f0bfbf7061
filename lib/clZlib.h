#pragma once
// One-shot zlib streams, as the game files are stored.

#include "lib/clByteBuffer.h"

#include <cstddef>
#include <span>
#include <string>
#include <vector>

namespace cl {

enum class InflateStatus { ok, notZlib, tooLarge, noMemory };

struct InflateResult {
    InflateStatus status = InflateStatus::ok;
    clByteBuffer bytes; // empty unless ok
};

// Output room starts at 1 MiB and doubles while the data does not fit, up to
// this ceiling; a stream that needs more is refused (a bomb guard as well).
inline constexpr size_t kInflateFirstRoom = size_t{1} << 20;
inline constexpr size_t kInflateMaxRoom = size_t{64} << 20;

// Inflates one zlib stream that starts at the first byte of `data` (bytes
// after its end are ignored). The room grows by continuing the same stream,
// and the result is handed back in the buffer it was inflated into, with
// `spare` bytes of room past it for the caller to append to without moving it.
InflateResult Inflate(std::span<const unsigned char> data, size_t maxRoom = kInflateMaxRoom,
                      size_t spare = 0);

// Compresses `data` as one zlib stream at the best compression level.
std::vector<unsigned char> Deflate(std::span<const unsigned char> data);

// A short English description of a failed status, for messages.
const char* Describe(InflateStatus status);

} // namespace cl
