/*
 * Gives bounded read access to a package of typed chunks, held either in a file or in the caller's
 * memory. Opening runs Scan, which checks the outer header and lists the chunks with a copy of
 * their first bytes. Callers then find an entry with Locate and read its payload through Read,
 * ReadNumber or ReadRest, which all end in the same range checks. An fd_ below 0 means that
 * memory_ is the source, and end_ limits both kinds.
 */
#include "presentation/clChunk.h"

#include "lib/clLittleEndian.h"

#include <algorithm>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

clChunk::~clChunk() {
    Close();
}

clChunk::clChunk(clChunk&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), memory_(std::exchange(other.memory_, {})),
      open_(std::exchange(other.open_, false)), end_(std::exchange(other.end_, 0)),
      entries_(std::move(other.entries_)) {}

clChunk& clChunk::operator=(clChunk&& other) noexcept {
    // Without this test, a self-move would close the descriptor and drop the entries it is meant
    // to keep.
    if (this != &other) {
        Close();
        fd_ = std::exchange(other.fd_, -1);
        memory_ = std::exchange(other.memory_, {});
        open_ = std::exchange(other.open_, false);
        end_ = std::exchange(other.end_, 0);
        entries_ = std::move(other.entries_);
    }
    return *this;
}

void clChunk::Close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    memory_ = {};
    open_ = false;
    end_ = 0;
    entries_.clear();
}

bool clChunk::Open(const std::string& path) {
    Close();
    // Non-blocking, so a FIFO with a card-set name cannot stall the opening;
    // it is refused below as not a regular file.
    fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd_ < 0) return false;
    struct stat info {};
    if (::fstat(fd_, &info) != 0 || !S_ISREG(info.st_mode)) {
        Close();
        return false;
    }
    // Must be set before Scan, because ReadRaw refuses anything beyond end_.
    end_ = static_cast<uint64_t>(info.st_size);
    if (!Scan()) {
        Close();
        return false;
    }
    return true;
}

bool clChunk::OpenMemory(std::span<const uint8_t> bytes) {
    Close();
    // Only a view is kept, so the caller's bytes must outlive the reading.
    memory_ = bytes;
    end_ = bytes.size();
    if (!Scan()) {
        Close();
        return false;
    }
    return true;
}

bool clChunk::ReadRaw(uint64_t at, void* out, size_t n) const {
    // Testing `at` first keeps the subtraction from wrapping, and at + n is never formed, so it
    // cannot overflow.
    if (at > end_ || n > end_ - at) return false;
    if (n == 0) return true;
    if (fd_ < 0) {
        std::memcpy(out, memory_.data() + at, n);
        return true;
    }
    auto* p = static_cast<uint8_t*>(out);
    while (n > 0) {
        // pread may deliver fewer bytes than asked, hence the loop; 0 means the file has become
        // shorter than end_. It leaves the file position alone.
        ssize_t got = ::pread(fd_, p, n, static_cast<off_t>(at));
        if (got <= 0) return false;
        p += got;
        at += static_cast<uint64_t>(got);
        n -= static_cast<size_t>(got);
    }
    return true;
}

bool clChunk::Scan() {
    uint8_t header[8];
    if (!ReadRaw(0, header, 8) || clGetLE32(header) != vlmChunkType::package) return false;
    // Reading never goes past the outer payload, nor past the file when the
    // outer size claims more than it holds.
    end_ = std::min(end_, uint64_t{8} + clGetLE32(header + 4));
    open_ = true;
    uint64_t at = 8;
    uint8_t block[8 + kHeadBytes];
    while (entries_.size() < kMaxChunks && at <= end_ && end_ - at >= 8) {
        size_t n = static_cast<size_t>(std::min<uint64_t>(sizeof block, end_ - at));
        // Header and first payload bytes come in one read; n is at least 8 here. A failed read
        // ends the list but keeps the entries found so far.
        if (!ReadRaw(at, block, n)) break;
        Entry e;
        e.type = clGetLE32(block);
        e.size = clGetLE32(block + 4);
        e.offset = at + 8;
        e.headSize = static_cast<uint32_t>(std::min<uint64_t>(n - 8, e.size));
        std::memcpy(e.head, block + 8, e.headSize);
        entries_.push_back(e);
        // Chunks follow each other without padding: one at 8 with size 20 has its payload at 16,
        // and the next starts at 36. A size beyond end_ stops the loop, yet its entry stays
        // listed.
        at = e.offset + e.size;
    }
    return true;
}

size_t clChunk::Count(uint32_t type) const {
    size_t n = 0;
    for (const auto& e : entries_) n += e.type == type;
    return n;
}

const clChunk::Entry* clChunk::Locate(uint32_t type, size_t index) const {
    for (const auto& e : entries_)
        if (e.type == type && index-- == 0) return &e;
    return nullptr;
}

uint64_t clChunk::Available(const Entry& entry) const {
    if (entry.offset >= end_) return 0;
    // A payload at 16 that claims 100 bytes has only 34 available when end_ is 50.
    return std::min<uint64_t>(entry.size, end_ - entry.offset);
}

bool clChunk::Read(const Entry& entry, uint64_t at, void* out, size_t n) const {
    uint64_t available = Available(entry);
    if (at > available || n > available - at) return false;
    if (n == 0) return true; // `out` may be the null data of an empty buffer
    // The range check above keeps this sum from overflowing. Reads within the copied first bytes
    // need no file access.
    if (at + n <= entry.headSize) {
        std::memcpy(out, entry.head + at, n);
        return true;
    }
    return ReadRaw(entry.offset + at, out, n);
}

bool clChunk::ReadNumber(const Entry& entry, uint64_t at, uint32_t& out) const {
    uint8_t bytes[4];
    if (!Read(entry, at, bytes, 4)) return false;
    out = clGetLE32(bytes);
    return true;
}

std::optional<clByteBuffer> clChunk::ReadRest(const Entry& entry, uint64_t at) const {
    // Unlike Read, which serves whatever part is present, this refuses a chunk that is cut off
    // anywhere.
    if (at > entry.size || Available(entry) < entry.size) return std::nullopt;
    // Not zero-filled first: the card pictures run to megabytes, all of
    // them read over at once.
    clByteBuffer bytes;
    if (!bytes.Resize(static_cast<size_t>(entry.size - at))) return std::nullopt;
    if (!Read(entry, at, bytes.data(), bytes.size())) return std::nullopt;
    return bytes;
}
