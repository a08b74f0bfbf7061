#pragma once
// Appending little-endian numbers to a byte buffer (std::string or a vector
// of bytes), as the BMP, card-set and wave formats store them.

#include <cstdint>

template <class Bytes>
void clPutLE16(Bytes& out, std::uint32_t v) {
    using Byte = typename Bytes::value_type;
    out.push_back(static_cast<Byte>(v & 0xFF));
    out.push_back(static_cast<Byte>((v >> 8) & 0xFF));
}

template <class Bytes>
void clPutLE32(Bytes& out, std::uint32_t v) {
    clPutLE16(out, v & 0xFFFF);
    clPutLE16(out, v >> 16);
}
