#!/usr/bin/env python3
"""Draws Kelpa's icons and tool-bar bitmap as 16-colour .ico and .bmp files.

Run from the project root; writes res/images/. The outputs are committed, so
the build does not need Python.
"""
import math
import struct
from pathlib import Path

# The standard 16-colour palette, as (red, green, blue).
PALETTE = [
    (0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0),
    (0, 0, 128), (128, 0, 128), (0, 128, 128), (192, 192, 192),
    (128, 128, 128), (255, 0, 0), (0, 255, 0), (255, 255, 0),
    (0, 0, 255), (255, 0, 255), (0, 255, 255), (255, 255, 255),
]
BLACK, DKGREEN, GREY, LTGREY, RED, GREEN, BLUE, YELLOW, WHITE, DKBLUE = (
    0, 2, 8, 7, 9, 10, 12, 11, 15, 4)


class Canvas:
    def __init__(self, w, h, fill):
        self.w, self.h = w, h
        self.px = [[fill] * w for _ in range(h)]
        self.mask = [[0] * w for _ in range(h)]  # 1 = transparent

    def set(self, x, y, c):
        if 0 <= x < self.w and 0 <= y < self.h:
            self.px[y][x] = c

    def line(self, x0, y0, x1, y1, c):
        n = max(abs(x1 - x0), abs(y1 - y0), 1)
        for i in range(n + 1):
            self.set(round(x0 + (x1 - x0) * i / n), round(y0 + (y1 - y0) * i / n), c)

    def rect(self, x0, y0, x1, y1, c):
        self.line(x0, y0, x1, y0, c)
        self.line(x0, y1, x1, y1, c)
        self.line(x0, y0, x0, y1, c)
        self.line(x1, y0, x1, y1, c)

    def fill(self, x0, y0, x1, y1, c):
        for y in range(y0, y1 + 1):
            for x in range(x0, x1 + 1):
                self.set(x, y, c)


def response_icon(size, document=False):
    """A small graph: dotted grid, frame, red gain lobes, green phase teeth."""
    c = Canvas(size, size, WHITE)
    m = 1 if size == 16 else 2
    top, bottom = m, size - 1 - m
    left, right = m, size - 1 - m
    if document:
        fold = size // 4
        for y in range(size):
            for x in range(size):
                if x < left or x > right or y < top or y > bottom:
                    c.mask[y][x] = 1
                    c.px[y][x] = BLACK
        for i in range(fold):
            for j in range(fold - i):
                c.mask[top + i][right - j] = 1
                c.px[top + i][right - j] = BLACK
        c.line(right - fold, top, right, top + fold, BLACK)
    step = 4 if size == 32 else 3
    for y in range(top + step, bottom, step):
        for x in range(left + 1, right, 2):
            c.set(x, y, LTGREY)
    c.rect(left, top, right, bottom, BLACK)
    if document:
        fold = size // 4
        c.line(right - fold, top, right - fold, top + fold, BLACK)
        c.line(right - fold, top + fold, right, top + fold, BLACK)
    taps = 4
    span = right - left - 1
    prev = None
    for i in range(span + 1):
        w = 1e-3 + math.pi * i / span
        mag = abs(math.sin(taps * w / 2) / (taps * math.sin(w / 2)))
        db = max(20 * math.log10(max(mag, 1e-6)), -30.0)
        y = top + 1 + round((-db / 30.0) * (bottom - top - 2))
        pt = (left + i, y)
        if prev:
            c.line(*prev, *pt, RED)
        prev = pt
    prev = None
    for i in range(span + 1):
        w = 1e-3 + math.pi * i / span
        re = sum(math.cos(j * w) for j in range(taps))
        im = -sum(math.sin(j * w) for j in range(taps))
        ph = math.atan(im / re) if re != 0 else -math.pi / 2
        y = (top + bottom) // 2 - round(ph / (math.pi / 2) * (bottom - top) / 4)
        pt = (left + i, y)
        if prev and abs(prev[1] - y) < (bottom - top) // 3:
            c.line(*prev, *pt, DKGREEN if size == 16 else GREEN)
        prev = pt
    return c


def dib(c, with_mask):
    """BITMAPINFOHEADER, palette and bottom-up 4-bit rows (and AND mask)."""
    row = ((c.w * 4 + 31) // 32) * 4
    xor = b''
    for y in reversed(range(c.h)):
        r = bytearray(row)
        for x in range(c.w):
            r[x // 2] |= c.px[y][x] << (4 if x % 2 == 0 else 0)
        xor += bytes(r)
    mask = b''
    if with_mask:
        mrow = ((c.w + 31) // 32) * 4
        for y in reversed(range(c.h)):
            r = bytearray(mrow)
            for x in range(c.w):
                if c.mask[y][x]:
                    r[x // 8] |= 0x80 >> (x % 8)
            mask += bytes(r)
    height = c.h * 2 if with_mask else c.h
    header = struct.pack('<IiiHHIIiiII', 40, c.w, height, 1, 4, 0,
                         len(xor) + len(mask), 0, 0, 16 if not with_mask else 0, 0)
    pal = b''.join(struct.pack('<BBBB', b, g, r, 0) for r, g, b in PALETTE)
    return header + pal + xor + mask


def write_ico(path, canvases):
    images = [dib(c, True) for c in canvases]
    out = struct.pack('<HHH', 0, 1, len(images))
    offset = 6 + 16 * len(images)
    for c, img in zip(canvases, images):
        out += struct.pack('<BBBBHHII', c.w, c.h, 16, 0, 1, 4, len(img), offset)
        offset += len(img)
    path.write_bytes(out + b''.join(images))


def toolbar():
    c = Canvas(128, 15, LTGREY)
    def at(i):
        return i * 16
    # New: a sheet with a folded corner.
    x = at(0)
    c.fill(x + 3, 1, x + 11, 13, WHITE); c.rect(x + 3, 1, x + 11, 13, BLACK)
    c.line(x + 8, 1, x + 11, 4, BLACK); c.line(x + 8, 1, x + 8, 4, BLACK); c.line(x + 8, 4, x + 11, 4, BLACK)
    # Open: a yellow folder.
    x = at(1)
    c.fill(x + 1, 4, x + 13, 12, YELLOW); c.rect(x + 1, 4, x + 13, 12, BLACK)
    c.line(x + 1, 3, x + 5, 3, BLACK); c.line(x + 5, 3, x + 6, 4, BLACK)
    # Save: a disk.
    x = at(2)
    c.fill(x + 1, 1, x + 13, 13, DKBLUE); c.fill(x + 4, 2, x + 10, 6, WHITE)
    c.fill(x + 4, 9, x + 10, 13, LTGREY); c.fill(x + 8, 10, x + 9, 12, BLACK)
    # Cut: scissors.
    x = at(3)
    c.line(x + 4, 1, x + 9, 9, BLACK); c.line(x + 10, 1, x + 5, 9, BLACK)
    c.rect(x + 2, 9, x + 5, 12, BLUE); c.rect(x + 8, 9, x + 11, 12, BLUE)
    # Copy: two sheets.
    x = at(4)
    c.fill(x + 1, 1, x + 8, 9, WHITE); c.rect(x + 1, 1, x + 8, 9, BLACK)
    c.fill(x + 5, 5, x + 12, 13, WHITE); c.rect(x + 5, 5, x + 12, 13, BLACK)
    # Paste: a clipboard with a sheet.
    x = at(5)
    c.fill(x + 1, 2, x + 10, 13, YELLOW); c.rect(x + 1, 2, x + 10, 13, BLACK)
    c.fill(x + 4, 1, x + 7, 3, GREY)
    c.fill(x + 7, 6, x + 13, 13, WHITE); c.rect(x + 7, 6, x + 13, 13, BLACK)
    # Print: a printer with paper.
    x = at(6)
    c.fill(x + 4, 1, x + 10, 6, WHITE); c.rect(x + 4, 1, x + 10, 6, BLACK)
    c.fill(x + 1, 6, x + 13, 11, GREY); c.rect(x + 1, 6, x + 13, 11, BLACK)
    c.set(x + 11, 8, GREEN)
    c.fill(x + 4, 11, x + 10, 13, WHITE); c.rect(x + 4, 11, x + 10, 13, BLACK)
    # About: a speech bubble with a question mark.
    x = at(7)
    c.fill(x + 1, 1, x + 13, 10, WHITE); c.rect(x + 1, 1, x + 13, 10, BLACK)
    c.line(x + 4, 10, x + 3, 13, BLACK); c.line(x + 3, 13, x + 7, 10, BLACK)
    c.line(x + 5, 3, x + 8, 3, BLUE); c.line(x + 9, 4, x + 9, 5, BLUE)
    c.line(x + 8, 6, x + 7, 6, BLUE); c.set(x + 7, 7, BLUE); c.set(x + 7, 9, BLUE)
    return c


def write_bmp(path, c):
    body = dib(c, False)
    offset = 14 + 40 + 64
    path.write_bytes(struct.pack('<2sIHHI', b'BM', 14 + len(body), 0, 0, offset) + body)


def main():
    out = Path('res/images')
    out.mkdir(parents=True, exist_ok=True)
    write_ico(out / 'Kelpa.ico', [response_icon(32), response_icon(16)])
    write_ico(out / 'KelpaDoc.ico', [response_icon(32, True), response_icon(16, True)])
    write_bmp(out / 'Toolbar.bmp', toolbar())


if __name__ == '__main__':
    main()
