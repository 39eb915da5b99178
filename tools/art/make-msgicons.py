#!/usr/bin/env python3
"""Draws the Message Box Designer's icon pictures as 32 x 32 24-bit bottom-up BMPs.

    python3 tools/art/make-msgicons.py   # rewrites server/generators/MsgIcon1.bmp to MsgIcon8.bmp

MsgIcon1 to MsgIcon4 are the newer faces of critical, question, exclamation and information;
MsgIcon5 to MsgIcon8 the older, flatter faces of the same four. Only the standard library is used.
"""

import math
import os
import struct

SIZE = 32
BACK = (192, 192, 192)
WHITE = (255, 255, 255)
BLACK = (0, 0, 0)
RED = (255, 0, 0)
DARK_RED = (128, 0, 0)
BLUE = (0, 0, 255)
NAVY = (0, 0, 128)
YELLOW = (255, 255, 0)
GREY = (128, 128, 128)

# 5 x 7 glyphs, one string per row.
GLYPHS = {
    '?': ["01110", "10001", "00001", "00010", "00100", "00000", "00100"],
    '!': ["00100", "00100", "00100", "00100", "00100", "00000", "00100"],
    'i': ["00100", "00000", "01100", "00100", "00100", "00100", "01110"],
    'x': ["10001", "01010", "00100", "01010", "10001", "00000", "00000"],
}


def canvas():
    return [[BACK for _ in range(SIZE)] for _ in range(SIZE)]


def disc(pixels, cx, cy, r, colour):
    for y in range(SIZE):
        for x in range(SIZE):
            if (x + 0.5 - cx) ** 2 + (y + 0.5 - cy) ** 2 <= r * r:
                pixels[y][x] = colour


def ring(pixels, cx, cy, r, colour):
    for y in range(SIZE):
        for x in range(SIZE):
            d = math.hypot(x + 0.5 - cx, y + 0.5 - cy)
            if r - 1 <= d <= r:
                pixels[y][x] = colour


def triangle(pixels, colour, edge):
    for y in range(3, 29):
        half = (y - 3) * 13 / 26
        for x in range(SIZE):
            if abs(x + 0.5 - 16) <= half:
                inside = abs(x + 0.5 - 16) <= half - 1.2 and y < 28
                pixels[y][x] = colour if inside else edge


def octagon(pixels, colour, edge):
    for y in range(2, 30):
        for x in range(2, 30):
            cut = min(x - 2, 29 - x) + min(y - 2, 29 - y)
            if cut >= 7:
                pixels[y][x] = colour if cut >= 9 and 3 < x < 28 and 3 < y < 28 else edge


def glyph(pixels, ch, colour, scale=3, top=6):
    rows = GLYPHS[ch]
    left = (SIZE - 5 * scale) // 2
    for gy, row in enumerate(rows):
        for gx, bit in enumerate(row):
            if bit == '1':
                for dy in range(scale):
                    for dx in range(scale):
                        pixels[top + gy * scale + dy][left + gx * scale + dx] = colour


def write_bmp(path, pixels):
    row_bytes = SIZE * 3
    data = b''.join(bytes(c for (r, g, b) in reversed_row for c in (b, g, r)) for reversed_row in reversed(pixels))
    header = struct.pack('<2sIHHI', b'BM', 54 + len(data), 0, 0, 54)
    info = struct.pack('<IiiHHIIiiII', 40, SIZE, SIZE, 1, 24, 0, len(data), 2835, 2835, 0, 0)
    assert row_bytes % 4 == 0
    with open(path, 'wb') as f:
        f.write(header + info + data)


def faces():
    new = []
    p = canvas(); disc(p, 16, 16, 14, RED); ring(p, 16, 16, 14, DARK_RED); glyph(p, 'x', WHITE, 3, 9); new.append(p)
    p = canvas(); disc(p, 16, 16, 14, WHITE); ring(p, 16, 16, 14, BLACK); glyph(p, '?', BLUE); new.append(p)
    p = canvas(); triangle(p, YELLOW, BLACK); glyph(p, '!', BLACK, 3, 8); new.append(p)
    p = canvas(); disc(p, 16, 16, 14, WHITE); ring(p, 16, 16, 14, BLACK); glyph(p, 'i', BLUE); new.append(p)
    old = []
    p = canvas(); octagon(p, RED, BLACK); glyph(p, '!', WHITE, 3, 6); old.append(p)
    p = canvas(); disc(p, 16, 16, 13, WHITE); ring(p, 16, 16, 13, GREY); glyph(p, '?', BLACK); old.append(p)
    p = canvas(); disc(p, 16, 16, 13, YELLOW); ring(p, 16, 16, 13, BLACK); glyph(p, '!', BLACK); old.append(p)
    p = canvas(); disc(p, 16, 16, 13, WHITE); ring(p, 16, 16, 13, NAVY); glyph(p, 'i', NAVY); old.append(p)
    return new + old


def main():
    root = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'server', 'generators')
    for k, pixels in enumerate(faces(), start=1):
        write_bmp(os.path.join(root, 'MsgIcon%d.bmp' % k), pixels)


if __name__ == '__main__':
    main()
