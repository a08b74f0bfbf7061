/*
 * Holds bytes in one heap block that grows by realloc. Reserve, Resize, both Append overloads and
 * Fit change the block through Reallocate, and size_ stays within room_, which the subtraction in
 * Append relies on.
 */
#include "lib/clByteBuffer.h"

#include <cstdlib>
#include <cstring>
#include <utility>

clByteBuffer::clByteBuffer(clByteBuffer&& other) noexcept
    : data_(std::exchange(other.data_, nullptr)), size_(std::exchange(other.size_, 0)),
      room_(std::exchange(other.room_, 0)) {}

clByteBuffer& clByteBuffer::operator=(clByteBuffer&& other) noexcept {
    if (this != &other) {
        std::free(data_);
        data_ = std::exchange(other.data_, nullptr);
        size_ = std::exchange(other.size_, 0);
        room_ = std::exchange(other.room_, 0);
    }
    return *this;
}

clByteBuffer::~clByteBuffer() {
    std::free(data_);
}

bool clByteBuffer::Reallocate(size_t n) {
    void* p = std::realloc(data_, n);
    // A failed realloc leaves the old block valid, so data_ and room_ change only after success.
    if (!p) return false;
    data_ = static_cast<unsigned char*>(p);
    room_ = n;
    return true;
}

// Grows to exactly n with no slack, so many small appends are cheaper after one larger Reserve.
bool clByteBuffer::Reserve(size_t n) {
    return n <= room_ || Reallocate(n);
}

bool clByteBuffer::Resize(size_t n) {
    if (!Reserve(n)) return false;
    size_ = n;
    return true;
}

bool clByteBuffer::Append(size_t n, unsigned char byte) {
    size_t at = size_;
    if (n > room_ - size_ && !Resize(size_ + n)) return false;
    std::memset(data_ + at, byte, n);
    size_ = at + n;
    return true;
}

bool clByteBuffer::Append(const void* bytes, size_t n) {
    size_t at = size_;
    if (n > room_ - size_ && !Resize(size_ + n)) return false;
    if (n) std::memcpy(data_ + at, bytes, n);
    size_ = at + n;
    return true;
}

void clByteBuffer::Fit(size_t spare) {
    const size_t room = size_ + spare;
    if (room == room_) return;
    // realloc to 0 bytes may free the block and return null, which would leave data_ dangling.
    if (room == 0) {
        Release();
        return;
    }
    // A failed shrink keeps the larger block, which is still valid.
    Reallocate(room);
}

void clByteBuffer::Release() {
    std::free(data_);
    data_ = nullptr;
    size_ = room_ = 0;
}
