#pragma once
// Reader of chunk packages, the container of card-set files: an outer
// header (type LKSD, payload size) followed by a flat run of inner chunks,
// each a 32-bit type, a 32-bit payload size and the payload. All numbers are
// little-endian. Opening lists the inner chunks by reading their headers
// only; payloads are read on demand, so listing a large file costs a few
// small reads.

#include "lib/clByteBuffer.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

// The type codes of card-set files, written as the four characters of their
// hexadecimal value: on disk the bytes run backwards ("DSKL" for LKSD).
namespace vlmChunkType {
inline constexpr uint32_t package = 0x4C4B5344;     // LKSD, the outer type
inline constexpr uint32_t version = 0x56455253;     // VERS
inline constexpr uint32_t description = 0x44455343; // DESC
inline constexpr uint32_t level = 0x4C45564C;       // LEVL
inline constexpr uint32_t type = 0x54595045;        // TYPE
inline constexpr uint32_t faces = 0x43415244;       // CARD
inline constexpr uint32_t backs = 0x4241434B;       // BACK
inline constexpr uint32_t symbols = 0x53594D42;     // SYMB
} // namespace vlmChunkType

class clChunk {
public:
    // A package with more chunks than this is read as far as this; real
    // files hold a dozen.
    static constexpr size_t kMaxChunks = 65536;

    // The first bytes of every payload are read together with its header,
    // which covers the small chunks and the cell header of every variant:
    // listing a file then costs one read per chunk.
    static constexpr size_t kHeadBytes = 56;

    struct Entry {
        uint32_t type = 0;
        uint64_t offset = 0; // of the payload, from the start of the file
        uint32_t size = 0;   // as declared; the file may hold less
        uint32_t headSize = 0;
        uint8_t head[kHeadBytes] = {};
    };

    clChunk() = default;
    ~clChunk();
    clChunk(clChunk&& other) noexcept;
    clChunk& operator=(clChunk&& other) noexcept;
    clChunk(const clChunk&) = delete;
    clChunk& operator=(const clChunk&) = delete;

    // False when the file cannot be opened or does not start with LKSD.
    bool Open(const std::string& path);
    // The same over bytes in memory, which must outlive the reader.
    bool OpenMemory(std::span<const uint8_t> bytes);
    void Close();

    bool IsOpen() const { return open_; }
    const std::vector<Entry>& Entries() const { return entries_; }
    size_t Count(uint32_t type) const;
    // The index-th chunk of `type` in file order, or null.
    const Entry* Locate(uint32_t type, size_t index) const;

    // Bytes of the chunk's payload that the file really holds.
    uint64_t Available(const Entry& entry) const;
    // Reads n payload bytes from `at`; false when they lie beyond the chunk
    // or beyond the file.
    bool Read(const Entry& entry, uint64_t at, void* out, size_t n) const;
    bool ReadNumber(const Entry& entry, uint64_t at, uint32_t& out) const;
    // The payload from `at` to the declared end of the chunk; nothing when
    // the file holds less.
    std::optional<clByteBuffer> ReadRest(const Entry& entry, uint64_t at) const;

private:
    bool ReadRaw(uint64_t at, void* out, size_t n) const;
    bool Scan();

    int fd_ = -1;
    std::span<const uint8_t> memory_;
    bool open_ = false;
    uint64_t end_ = 0; // end of the outer payload, never past the end of the file
    std::vector<Entry> entries_;
};
