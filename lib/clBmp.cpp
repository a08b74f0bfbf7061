// The library's own BMP reader: 32-bit pictures are used as they are; 24-,
// 16-, 8-, 4- and 1-bit pictures are converted to 32 bits. Every field of
// the headers is checked against the bytes actually present before it is
// used, so a damaged or hostile file fails instead of reading beyond it.
#include "lib/clBmp.h"

#include "lib/clImageCodecs.h"
#include "lib/clLittleEndian.h"

#include <bit>
#include <cstring>

namespace {

constexpr size_t kFileHeader = 14;
constexpr uint32_t kRgb = 0;
constexpr uint32_t kBitFields = 3;
constexpr uint32_t kAlphaBitFields = 6;

// U16, U32 and At check nothing themselves, so Has must have covered the range before they are
// used.
class Bytes {
public:
    explicit Bytes(std::span<const uint8_t> data) : data_(data) {}
    // Compares n with what is left after at, since at + n could wrap round for large values.
    bool Has(size_t at, size_t n) const { return at <= data_.size() && n <= data_.size() - at; }
    uint16_t U16(size_t at) const { return clGetLE16(data_.data() + at); }
    uint32_t U32(size_t at) const { return clGetLE32(data_.data() + at); }
    const uint8_t* At(size_t at) const { return data_.data() + at; }

private:
    std::span<const uint8_t> data_;
};

// One channel described by a bit mask, scaled to 8 bits.
struct MaskChannel {
    uint32_t mask = 0;
    int shift = 0;
    uint32_t top = 0; // largest value the masked field can hold

    explicit MaskChannel(uint32_t m) : mask(m) {
        if (m) {
            // The lowest set bit gives the shift: mask 0x7C00 has shift 10 and top 31. A zero mask
            // keeps top at 0, which marks the channel as absent.
            shift = std::countr_zero(m);
            top = m >> shift;
        }
    }
    uint8_t Get(uint32_t v, uint8_t absent) const {
        if (!top) return absent;
        // Widened to 64 bits because a field of up to 32 bits times 255 overflows 32. With top 31,
        // a field of 16 gives 16 * 255 / 31 = 131, and 31 gives 255.
        return static_cast<uint8_t>(uint64_t{(v & mask) >> shift} * 255 / top);
    }
};

struct Header {
    uint32_t pixelOffset;
    uint32_t infoSize;
    int width;
    int height; // always positive here
    bool topDown;
    int bits;
    uint32_t compression;
    size_t rowBytes;
};

} // namespace

// Checks the headers, then either lets the image share the caller's block or converts row by row
// into a new one. The image is emptied first and again when a pixel fails, so false leaves no
// picture behind.
bool clDecodeBmp(std::span<const uint8_t> data, clImage& image, std::shared_ptr<uint8_t> keep) {
    image.Destroy();
    Bytes b(data);
    if (!b.Has(0, kFileHeader + 40) || data[0] != 'B' || data[1] != 'M') return false;
    Header h{};
    h.pixelOffset = b.U32(10);
    h.infoSize = b.U32(14);
    if (h.infoSize < 40 || !b.Has(kFileHeader, h.infoSize)) return false;
    int32_t width = static_cast<int32_t>(b.U32(18));
    int32_t height = static_cast<int32_t>(b.U32(22));
    uint16_t planes = b.U16(26);
    h.bits = b.U16(28);
    h.compression = b.U32(30);
    uint32_t paletteUsed = b.U32(46);
    if (planes != 1) return false;
    if (h.bits != 1 && h.bits != 4 && h.bits != 8 && h.bits != 16 && h.bits != 24 && h.bits != 32)
        return false;
    // A negative height stores the rows top-down.
    h.topDown = height < 0;
    // Negated in 64 bits because the smallest 32-bit height has no positive 32-bit counterpart.
    int64_t rows = h.topDown ? -int64_t{height} : int64_t{height};
    if (!clImageSizeAllowed(width, rows)) return false;
    h.width = width;
    h.height = static_cast<int>(rows);
    // Rows are padded to whole 32-bit words: 3 pixels of 24 bits are 72 bits, (72 + 31) / 32 = 3
    // words, 12 bytes.
    h.rowBytes = (static_cast<size_t>(width) * static_cast<size_t>(h.bits) + 31) / 32 * 4;
    // Pixels may not overlap the headers, and all rows with their padding must be present; fileRow
    // and the loops below rely on this and check no more.
    if (h.pixelOffset < kFileHeader + h.infoSize ||
        !b.Has(h.pixelOffset, h.rowBytes * static_cast<size_t>(h.height)))
        return false;

    bool masked = h.compression == kBitFields || h.compression == kAlphaBitFields;
    if (h.compression != kRgb && !(masked && (h.bits == 16 || h.bits == 32))) return false;
    MaskChannel red(0), green(0), blue(0), alpha(0);
    if (masked) {
        // Three masks from offset 54 end at 66, a fourth for alpha at 70. A 56-byte information
        // header also ends at 14 + 56 = 70, so it has room for the alpha mask.
        size_t end = h.compression == kAlphaBitFields || h.infoSize >= 56 ? 70 : 66;
        // The masks follow the 40-byte header or lie inside a longer one.
        if (!b.Has(0, end) || (h.pixelOffset < end && kFileHeader + h.infoSize < end)) return false;
        red = MaskChannel(b.U32(54));
        green = MaskChannel(b.U32(58));
        blue = MaskChannel(b.U32(62));
        if (end == 70) alpha = MaskChannel(b.U32(66));
    }

    // Row y from the top of the picture in the file.
    auto fileRow = [&](int y) {
        size_t stored = h.topDown ? static_cast<size_t>(y) : static_cast<size_t>(h.height - 1 - y);
        return b.At(h.pixelOffset + stored * h.rowBytes);
    };

    // Pixels already stored in blue, green, red order need no conversion; the fourth byte is taken
    // as it is.
    bool plain32 =
        h.bits == 32 && (!masked || (red.mask == 0x00FF0000 && green.mask == 0x0000FF00 &&
                                     blue.mask == 0x000000FF));
    // Sharing needs a block that begins at data, since pixelOffset counts from there, and rows
    // stored bottom-up, as clImage holds them.
    if (plain32 && keep && !h.topDown && keep.get() == data.data()) {
        // The picture is already what we hold in memory: keep its block.
        uint8_t* pixels = keep.get() + h.pixelOffset;
        clImageAccess::Adopt(image, std::move(keep), pixels, h.width, h.height,
                             static_cast<ptrdiff_t>(h.rowBytes));
        return true;
    }

    // Colours of the palette, as blue, green, red, reserved.
    const uint8_t* palette = nullptr;
    uint32_t paletteSize = 0;
    if (h.bits <= 8) {
        size_t start = kFileHeader + h.infoSize;
        // Entries that fit between header and pixels; the pixelOffset check keeps the subtraction
        // from going below zero. A count of 0 in the file stands for all 2^bits colours, and the
        // smallest limit wins: 8 bits with 40 bytes of room give 10 entries.
        uint32_t room = (h.pixelOffset - start) / 4;
        paletteSize = paletteUsed ? paletteUsed : uint32_t{1} << h.bits;
        if (paletteSize > (uint32_t{1} << h.bits)) paletteSize = uint32_t{1} << h.bits;
        if (paletteSize > room) paletteSize = room;
        palette = b.At(start);
    }

    if (!image.Create(h.width, h.height)) return false;
    for (int y = 0; y < h.height; ++y) {
        const uint8_t* s = fileRow(y);
        uint8_t* d = image.Row(y);
        switch (h.bits) {
        case 32:
            if (plain32) {
                std::memcpy(d, s, static_cast<size_t>(h.width) * 4);
                break;
            }
            for (int x = 0; x < h.width; ++x, s += 4, d += 4) {
                uint32_t v = clGetLE32(s);
                d[0] = blue.Get(v, 0), d[1] = green.Get(v, 0), d[2] = red.Get(v, 0),
                d[3] = alpha.Get(v, 255);
            }
            break;
        case 24:
            for (int x = 0; x < h.width; ++x, s += 3, d += 4) {
                // Pure magenta is the transparent colour of 24-bit pictures.
                if (s[0] == 255 && s[1] == 0 && s[2] == 255) {
                    d[0] = d[1] = d[2] = 128;
                    d[3] = 0;
                } else {
                    d[0] = s[0], d[1] = s[1], d[2] = s[2], d[3] = 255;
                }
            }
            break;
        case 16:
            for (int x = 0; x < h.width; ++x, s += 2, d += 4) {
                uint32_t v = clGetLE16(s);
                if (masked) {
                    d[0] = blue.Get(v, 0), d[1] = green.Get(v, 0), d[2] = red.Get(v, 0),
                    d[3] = alpha.Get(v, 255);
                } else {
                    // Without masks each colour has 5 bits, blue lowest. The cast drops the
                    // neighbouring field's bits and the three low bits stay 0, so 31 becomes 248.
                    d[0] = static_cast<uint8_t>(v << 3);
                    d[1] = static_cast<uint8_t>((v >> 5) << 3);
                    d[2] = static_cast<uint8_t>((v >> 10) << 3);
                    d[3] = 255;
                }
            }
            break;
        case 8:
        case 4:
        case 1: {
            int perByte = 8 / h.bits;
            unsigned valueMask = (1u << h.bits) - 1;
            for (int x = 0; x < h.width; ++x, d += 4) {
                // The first pixel sits in the most significant bits.
                int shift = 8 - h.bits * (x % perByte + 1);
                // With 4 bits, x = 3 lies in byte 1 at shift 8 - 4 * 2 = 0, the low half.
                unsigned index = (s[x / perByte] >> shift) & valueMask;
                // An index past the palette would read other bytes as colours, so the whole
                // picture fails.
                if (index >= paletteSize) {
                    image.Destroy();
                    return false;
                }
                const uint8_t* entry = palette + index * 4;
                d[0] = entry[0], d[1] = entry[1], d[2] = entry[2], d[3] = 255;
            }
            break;
        }
        default:
            image.Destroy();
            return false;
        }
    }
    return true;
}

std::vector<uint8_t> clEncodeBmp(const clImage& image, int bits) {
    if (!image.Valid() || (bits != 32 && bits != 24)) return {};
    size_t rowBytes =
        (static_cast<size_t>(image.Width()) * static_cast<size_t>(bits) + 31) / 32 * 4;
    size_t pixelBytes = rowBytes * static_cast<size_t>(image.Height());
    std::vector<uint8_t> out;
    out.reserve(54 + pixelBytes);
    out.push_back('B');
    out.push_back('M');
    // The order of these calls is the file layout: the 54 lands at offset 10 as the pixel offset
    // and the 40 at offset 14 as the header size.
    clPutLE32(out, static_cast<uint32_t>(54 + pixelBytes));
    clPutLE32(out, 0);
    clPutLE32(out, 54);
    clPutLE32(out, 40);
    clPutLE32(out, static_cast<uint32_t>(image.Width()));
    clPutLE32(out, static_cast<uint32_t>(image.Height()));
    clPutLE16(out, 1);
    clPutLE16(out, static_cast<uint32_t>(bits));
    clPutLE32(out, kRgb);
    clPutLE32(out, static_cast<uint32_t>(pixelBytes));
    clPutLE32(out, 2835); // 72 dots per inch
    clPutLE32(out, 2835);
    clPutLE32(out, 0);
    clPutLE32(out, 0);
    for (int y = image.Height() - 1; y >= 0; --y) {
        const uint8_t* s = image.Row(y);
        size_t start = out.size();
        if (bits == 32) {
            out.insert(out.end(), s, s + static_cast<size_t>(image.Width()) * 4);
        } else {
            for (int x = 0; x < image.Width(); ++x, s += 4) out.insert(out.end(), s, s + 3);
        }
        // Fills the row up to rowBytes with zeros: 3 pixels of 24 bits take 9 bytes and get 3
        // more.
        out.resize(start + rowBytes, 0);
    }
    return out;
}
