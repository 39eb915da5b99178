#!/usr/bin/env python3
"""Draws the pictures of the picture tools: the cursors of the Zoom and Picture Capture windows
and the target symbol that is dragged onto a window.

Every picture is drawn here from lines and circles, so they are ours and can be changed by
changing this script. Re-run it from anywhere and commit the script with the pictures:

    python3 tools/art/make-cursors.py

It writes, as 32 x 32 24-bit bottom-up BMPs (the same bytes on every run), into server/picture/:
  ZoomCur.bmp    a magnifying glass (the zoom cursor)
  CrossHair.bmp  a cross of thin lines (the area cursor)
  TargetCur.bmp  a small target (the window-target cursor)
  Target.bmp     the target symbol on the window's button face
White is the cursors' transparent colour. Only the standard library is used.

Beside them it writes the real cursors, as cursor files with a hot spot and a 1-bit mask over a
24-bit colour picture (drawing keeps the screen where the mask is set, then flips it by the colour):
  ZoomCur.cur    the magnifying glass, opaque black with a white rim; hot spot at the lens centre
  CrossHair.cur  the cross, inverting the screen under it; hot spot at the crossing
  TargetCur.cur  the target, opaque; hot spot at its centre
Everything else in a cursor is transparent.
"""

import math
import os
import struct

BLACK = (0, 0, 0)
WHITE = (255, 255, 255)
SILVER = (192, 192, 192)
RED = (192, 0, 0)
SIZE = 32


def blank(colour):
    return [[colour] * SIZE for _ in range(SIZE)]


def plot(pic, x, y, colour):
    if 0 <= x < SIZE and 0 <= y < SIZE:
        pic[y][x] = colour


def circle(pic, cx, cy, r, colour, width=1.0):
    for y in range(SIZE):
        for x in range(SIZE):
            d = math.hypot(x - cx, y - cy)
            if abs(d - r) <= width / 2:
                plot(pic, x, y, colour)


def line(pic, x0, y0, x1, y1, colour):
    steps = max(abs(x1 - x0), abs(y1 - y0))
    for i in range(steps + 1):
        plot(pic, round(x0 + (x1 - x0) * i / steps), round(y0 + (y1 - y0) * i / steps), colour)


def write_bmp(path, pic):
    row_bytes = (SIZE * 3 + 3) & ~3
    pixels = bytearray()
    for y in reversed(range(SIZE)):
        row = bytearray()
        for (r, g, b) in pic[y]:
            row += bytes((b, g, r))
        row += bytes(row_bytes - len(row))
        pixels += row
    header = struct.pack('<2sIHHI', b'BM', 54 + len(pixels), 0, 0, 54)
    info = struct.pack('<IiiHHIIiiII', 40, SIZE, SIZE, 1, 24, 0, len(pixels), 2835, 2835, 0, 0)
    with open(path, 'wb') as f:
        f.write(header + info + pixels)


INVERT = 'invert'
HOT_SPOTS = {'ZoomCur.cur': (12, 12), 'CrossHair.cur': (15, 15), 'TargetCur.cur': (15, 15)}


def write_cur(path, pic, hot, kind):
    """kind(colour) gives (mask bit, colour): 1/black transparent, 0/colour opaque, 1/white inverts."""
    colour_row = (SIZE * 3 + 3) & ~3
    mask_row = ((SIZE + 31) // 32) * 4
    colours = bytearray()
    masks = bytearray()
    for y in reversed(range(SIZE)):
        row = bytearray()
        bits = bytearray(mask_row)
        for x, pixel in enumerate(pic[y]):
            bit, (r, g, b) = kind(pixel)
            row += bytes((b, g, r))
            if bit:
                bits[x // 8] |= 0x80 >> (x % 8)
        row += bytes(colour_row - len(row))
        colours += row
        masks += bits
    info = struct.pack('<IiiHHIIiiII', 40, SIZE, SIZE * 2, 1, 24, 0, 0, 0, 0, 0, 0)
    data = info + colours + masks
    directory = struct.pack('<HHH', 0, 2, 1)
    entry = struct.pack('<BBBBHHII', SIZE, SIZE, 0, 0, hot[0], hot[1], len(data), 6 + 16)
    with open(path, 'wb') as f:
        f.write(directory + entry + data)


def opaque_on_white(pixel):
    """White is transparent; every other colour covers the screen."""
    return (1, BLACK) if pixel == WHITE else (0, pixel)


def inverting(pixel):
    """White is transparent; black inverts the screen."""
    return (1, BLACK) if pixel == WHITE else (1, WHITE)


def with_rim(pic, rim):
    """Puts a rim of colour around the drawn pixels, so the cursor shows on dark ground too."""
    out = [row[:] for row in pic]
    for y in range(SIZE):
        for x in range(SIZE):
            if pic[y][x] != WHITE:
                continue
            near = [pic[y + dy][x + dx] for dy in (-1, 0, 1) for dx in (-1, 0, 1)
                    if 0 <= x + dx < SIZE and 0 <= y + dy < SIZE]
            if any(p == BLACK for p in near):
                out[y][x] = rim
    return out


def zoom_cursor():
    pic = blank(WHITE)
    circle(pic, 12, 12, 8, BLACK, 1.6)
    for i in range(4):
        line(pic, 18 + i, 19 + i, 18 + i + 6, 19 + i + 6, BLACK)
        line(pic, 19 + i, 18 + i, 19 + i + 6, 18 + i + 6, BLACK)
    return pic


def cross_hair():
    pic = blank(WHITE)
    line(pic, 15, 2, 15, 13, BLACK)
    line(pic, 15, 17, 15, 29, BLACK)
    line(pic, 2, 15, 13, 15, BLACK)
    line(pic, 17, 15, 29, 15, BLACK)
    return pic


def target(background, radius):
    pic = blank(background)
    circle(pic, 15.5, 15.5, radius, BLACK, 1.4)
    circle(pic, 15.5, 15.5, radius * 0.55, RED, 1.4)
    line(pic, 15, 15 - int(radius) - 3, 15, 15 + int(radius) + 3, BLACK)
    line(pic, 15 - int(radius) - 3, 15, 15 + int(radius) + 3, 15, BLACK)
    return pic


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    out = os.path.join(here, '..', '..', 'server', 'picture')
    write_bmp(os.path.join(out, 'ZoomCur.bmp'), zoom_cursor())
    write_bmp(os.path.join(out, 'CrossHair.bmp'), cross_hair())
    write_bmp(os.path.join(out, 'TargetCur.bmp'), target(WHITE, 9))
    write_bmp(os.path.join(out, 'Target.bmp'), target(SILVER, 12))
    # The rim is drawn in near-white, so it stays opaque where white means transparent.
    write_cur(os.path.join(out, 'ZoomCur.cur'), with_rim(zoom_cursor(), (254, 254, 254)),
              HOT_SPOTS['ZoomCur.cur'], opaque_on_white)
    write_cur(os.path.join(out, 'CrossHair.cur'), cross_hair(), HOT_SPOTS['CrossHair.cur'], inverting)
    write_cur(os.path.join(out, 'TargetCur.cur'), target(WHITE, 9), HOT_SPOTS['TargetCur.cur'],
              opaque_on_white)


if __name__ == '__main__':
    main()
