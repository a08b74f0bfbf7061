#pragma once
// Little-endian numbers as the BMP, card-set and wave formats store them:
// appending them to a byte buffer (std::string or a vector of bytes) and
// reading them back from bytes the caller has checked are there.

#include <cstdint>

template <class Bytes> void clPutLE16(Bytes& out, std::uint32_t v) {
    using Byte = typename Bytes::value_type;
    out.push_back(static_cast<Byte>(v & 0xFF));
    out.push_back(static_cast<Byte>((v >> 8) & 0xFF));
}

template <class Bytes> void clPutLE32(Bytes& out, std::uint32_t v) {
    clPutLE16(out, v & 0xFFFF);
    clPutLE16(out, v >> 16);
}

// `p` points at bytes of any character type; they are read as unsigned.
template <class Byte> std::uint16_t clGetLE16(const Byte* p) {
    static_assert(sizeof(Byte) == 1);
    return static_cast<std::uint16_t>(static_cast<std::uint8_t>(p[0]) |
                                      static_cast<std::uint8_t>(p[1]) << 8);
}

template <class Byte> std::uint32_t clGetLE32(const Byte* p) {
    return clGetLE16(p) | static_cast<std::uint32_t>(clGetLE16(p + 2)) << 16;
}
