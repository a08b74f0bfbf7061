#pragma once
// A growable byte buffer on malloc and realloc. Unlike std::vector it does
// not zero-fill new room (a buffer about to be written over pays no page
// faults for bytes it never uses), and realloc can grow or shrink large
// blocks in place instead of copying them.

#include <cstddef>

class clByteBuffer {
public:
    clByteBuffer() = default;
    clByteBuffer(clByteBuffer&& other) noexcept;
    clByteBuffer& operator=(clByteBuffer&& other) noexcept;
    clByteBuffer(const clByteBuffer&) = delete;
    clByteBuffer& operator=(const clByteBuffer&) = delete;
    ~clByteBuffer();

    unsigned char* data() { return data_; }
    const unsigned char* data() const { return data_; }
    size_t size() const { return size_; }
    size_t room() const { return room_; }
    bool empty() const { return size_ == 0; }

    // Room for at least `n` bytes; the contents are kept. False when memory
    // runs out (the buffer is then unchanged).
    bool Reserve(size_t n);
    // Makes the size `n`. Bytes past the old size are left unset.
    bool Resize(size_t n);
    // Appends `n` copies of `byte`, or the `n` bytes at `bytes`.
    bool Append(size_t n, unsigned char byte);
    bool Append(const void* bytes, size_t n);
    // Gives back the room past the size and `spare` bytes more, in place
    // where realloc can.
    void Fit(size_t spare = 0);
    // Size 0; the room stays for reuse.
    void Clear() { size_ = 0; }
    // Size 0 and the room freed.
    void Release();

private:
    bool Reallocate(size_t n);

    unsigned char* data_ = nullptr;
    size_t size_ = 0;
    size_t room_ = 0;
};
