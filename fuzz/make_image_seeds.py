#!/usr/bin/env python3
"""Writes the small seed corpora of the picture and card-set fuzz targets:
fuzz/corpus/{bmp_load,png_load,jpeg_load,cardset_load}/. PNG and JPEG seeds
are made with ImageMagick's convert from BMP pictures made here."""
import os
import struct
import subprocess
import sys
import tempfile

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "corpus")
CONVERT = "/usr/bin/convert" if os.path.exists("/usr/bin/convert") else "convert"


def bmp(bits, width, height, rows, palette=(), compression=0, masks=()):
    """rows: top-down, unpadded bytes per row."""
    row_bytes = (width * bits + 31) // 32 * 4
    pixels = b"".join(r.ljust(row_bytes, b"\0") for r in reversed(rows))
    extra = b"".join(struct.pack("<I", m) for m in masks) + b"".join(struct.pack("<I", c) for c in palette)
    offset = 54 + len(extra)
    return (b"BM" + struct.pack("<IHHI", offset + len(pixels), 0, 0, offset)
            + struct.pack("<IiiHHIIiiII", 40, width, height, 1, bits, compression, len(pixels), 2835, 2835, 0, 0)
            + extra + pixels)


def gradient24(width, height):
    rows = []
    for y in range(height):
        row = b""
        for x in range(width):
            corner = (x in (0, width - 1)) and (y in (0, height - 1))
            row += bytes((255, 0, 255)) if corner else bytes((x * 40 % 256, y * 30 % 256, (x + y) * 20 % 256))
        rows.append(row)
    return rows


def write(target, name, data):
    folder = os.path.join(ROOT, target)
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, name), "wb") as f:
        f.write(data)


def bmp_seeds():
    write("bmp_load", "24bit-magenta.bmp", bmp(24, 5, 3, gradient24(5, 3)))
    write("bmp_load", "32bit.bmp", bmp(32, 2, 2, [bytes(range(8)), bytes(range(8, 16))]))
    write("bmp_load", "32bit-topdown.bmp", bmp(32, 1, -2, [b"\1\2\3\4", b"\5\6\7\x08"]))
    write("bmp_load", "16bit-555.bmp", bmp(16, 3, 2, [b"\xff\x7f\x21\x04\0\x80", b"\1\2\3\4\5\6"]))
    write("bmp_load", "16bit-565.bmp", bmp(16, 2, 1, [b"\0\xf8\x1f\0"], compression=3, masks=(0xF800, 0x7E0, 0x1F)))
    write("bmp_load", "8bit.bmp", bmp(8, 3, 2, [b"\2\0\1", b"\1\1\0"], palette=(0x0A0B0C, 0x0D0E0F, 0x102030)))
    write("bmp_load", "4bit.bmp", bmp(4, 5, 1, [b"\x10\x21\x20"], palette=(1, 2, 3)))
    write("bmp_load", "1bit.bmp", bmp(1, 9, 2, [b"\xa0\x80", b"\x5f\x00"], palette=(0, 0xFFFFFF)))


def converted_seeds(target, outputs):
    with tempfile.TemporaryDirectory() as tmp:
        source = os.path.join(tmp, "source.bmp")
        with open(source, "wb") as f:
            f.write(bmp(24, 8, 6, gradient24(8, 6)))
        for name, options in outputs:
            out = os.path.join(tmp, name)
            # A format prefix such as PNG8: picks the encoding.
            prefix = options[-1] if options and options[-1].endswith(":") else ""
            options = options[:-1] if prefix else options
            subprocess.run([CONVERT, source] + options + [prefix + out], check=True)
            with open(out, "rb") as f:
                write(target, name, f.read())


def card_set(type_value, bits):
    def chunk(code, payload):
        return struct.pack("<II", code, len(payload)) + payload

    cells, width, height, columns = 56, 2, 3, 14

    def picture_rows(w, h):
        if bits == 24:
            return gradient24(w, h)
        return [b"".join(bytes((x * 9 % 256, y * 7 % 256, 100, 255 if x % 3 else 0)) for x in range(w))
                for y in range(h)]

    def variant(code, n):
        w, h = columns * width, (n + columns - 1) // columns * height
        positions = b"".join(struct.pack("<II", i % columns * width, i // columns * height) for i in range(n))
        return chunk(code, struct.pack("<III", n, width, height) + positions + bmp(bits, w, h, picture_rows(w, h)))

    body = (chunk(0x56455253, struct.pack("<HH", 1, 0)) + chunk(0x44455343, b"sets\\Seed Design\0")
            + chunk(0x4C45564C, struct.pack("<I", 1)) + chunk(0x54595045, struct.pack("<I", type_value))
            + variant(0x43415244, cells) + variant(0x4241434B, 2) + variant(0x53594D42, 3))
    return struct.pack("<II", 0x4C4B5344, len(body)) + body


def main():
    bmp_seeds()
    converted_seeds("png_load", [
        ("rgb.png", ["PNG24:"]),
        ("rgba.png", ["-alpha", "set", "-channel", "A", "-evaluate", "set", "50%", "+channel", "PNG32:"]),
        ("palette-trns.png", ["-transparent", "magenta", "PNG8:"]),
        ("grey16.png", ["-colorspace", "Gray", "-depth", "16", "-define", "png:color-type=0", "-define", "png:bit-depth=16"]),
        ("grey-alpha.png", ["-colorspace", "Gray", "-transparent", "gray(50%)", "-define", "png:color-type=4"]),
        ("interlaced.png", ["-interlace", "PNG", "PNG24:"]),
        ("mono.png", ["-monochrome"]),
    ])
    converted_seeds("jpeg_load", [
        ("baseline.jpg", ["-quality", "80"]),
        ("progressive.jpg", ["-interlace", "JPEG"]),
        ("grey.jpg", ["-colorspace", "Gray"]),
        ("subsampled.jpg", ["-sampling-factor", "2x2", "-quality", "50"]),
    ])
    write("cardset_load", "mask-24bit.cards", card_set(0, 24))
    write("cardset_load", "own-alpha-32bit.cards", card_set(1, 32))
    return 0


if __name__ == "__main__":
    sys.exit(main())
