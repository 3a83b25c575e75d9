#!/usr/bin/env python3
"""Draws the framework tests' icons and tool-bar bitmap (16 colours).

Run from the project root; writes tests/support/images/, which
tests/support/TestResources.rc compiles. The outputs are committed, so the
build does not need Python. Test.ico is an opaque square in four colours,
TestDoc.ico a sheet on a transparent ground; Toolbar.bmp holds three
buttons of 16 x 15, each a shape of its own.
"""
import struct
from pathlib import Path

# The standard 16-colour palette, as (red, green, blue).
PALETTE = [
    (0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0),
    (0, 0, 128), (128, 0, 128), (0, 128, 128), (192, 192, 192),
    (128, 128, 128), (255, 0, 0), (0, 255, 0), (255, 255, 0),
    (0, 0, 255), (255, 0, 255), (0, 255, 255), (255, 255, 255),
]
PALETTE_BYTES = b''.join(struct.pack('<BBBB', b, g, r, 0)
                         for (r, g, b) in PALETTE)


def rows4(w, h, pixel):
    """4-bit rows of pixel(x, y), bottom row first."""
    stride = (w * 4 + 31) // 32 * 4
    out = b''
    for y in range(h - 1, -1, -1):
        row = bytearray(stride)
        for x in range(w):
            row[x // 2] |= pixel(x, y) << (4 if x % 2 == 0 else 0)
        out += bytes(row)
    return out


def rows1(w, h, bit):
    """1-bit rows of bit(x, y), bottom row first."""
    stride = (w + 31) // 32 * 4
    out = b''
    for y in range(h - 1, -1, -1):
        row = bytearray(stride)
        for x in range(w):
            if bit(x, y):
                row[x // 8] |= 0x80 >> (x % 8)
        out += bytes(row)
    return out


def icon_image(n, pixel, transparent):
    header = struct.pack('<IiiHHIIiiII', 40, n, 2 * n, 1, 4, 0, 0, 0, 0, 0, 0)
    return (header + PALETTE_BYTES + rows4(n, n, pixel)
            + rows1(n, n, transparent))


def ico(images):
    out = struct.pack('<HHH', 0, 1, len(images))
    offset = 6 + 16 * len(images)
    for n, data in images:
        out += struct.pack('<BBBBHHII', n, n, 16, 0, 1, 4, len(data), offset)
        offset += len(data)
    return out + b''.join(data for _, data in images)


def square(n):
    def pixel(x, y):
        if x == n // 2 or y == n // 2:
            return 15
        return [12, 10, 9, 11][(x >= n // 2) + 2 * (y >= n // 2)]
    return pixel, lambda x, y: False


def sheet(n):
    m = n // 4

    def pixel(x, y):
        if x < m or x >= n - m:
            return 0
        if x == m or x == n - m - 1 or y == 0 or y == n - 1:
            return 8
        return 7 if y % 4 else 4
    return pixel, lambda x, y: x < m or x >= n - m


def button(x, y):
    b, x = divmod(x, 16)
    if b == 0:
        shape = 3 <= x <= 12 and 3 <= y <= 11
    elif b == 1:
        shape = abs(x - 7.5) + abs(y - 7) <= 5
    else:
        shape = (x - 7.5) ** 2 + (y - 7) ** 2 <= 25
    return [1, 2, 4][b] if shape else 7


def bitmap(w, h, pixel):
    bits = rows4(w, h, pixel)
    info = struct.pack('<IiiHHIIiiII', 40, w, h, 1, 4, 0, len(bits), 0, 0,
                       16, 0)
    offset = 14 + len(info) + len(PALETTE_BYTES)
    return (struct.pack('<2sIHHI', b'BM', offset + len(bits), 0, 0, offset)
            + info + PALETTE_BYTES + bits)


out = Path('tests/support/images')
out.mkdir(parents=True, exist_ok=True)
(out / 'Test.ico').write_bytes(
    ico([(n, icon_image(n, *square(n))) for n in (32, 16)]))
(out / 'TestDoc.ico').write_bytes(
    ico([(n, icon_image(n, *sheet(n))) for n in (32, 16)]))
(out / 'Toolbar.bmp').write_bytes(bitmap(48, 15, button))
