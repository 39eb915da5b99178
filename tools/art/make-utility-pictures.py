#!/usr/bin/env python3
"""Draws the two small pictures of the utility windows: the heading of the Tip of the Day window
(a light bulb on white) and the product picture of the about box (a mountain tarn under a sun).

Both are drawn here from circles, polygons and lines, so they are ours and can be changed by
changing this script. Re-run it after a change and commit the script with the pictures:

    python3 tools/art/make-utility-pictures.py                 # rewrites the two BMP files
    python3 tools/art/make-utility-pictures.py --preview /tmp  # also writes 4x enlarged PNGs

It writes 24-bit bottom-up BMPs (the same bytes on every run):
  server/utilities/TipHeading.bmp    32 x 32
  server/utilities/AboutProduct.bmp  64 x 64
Only the standard library is used.
"""

import argparse
import os
import struct
import zlib

WHITE = (255, 255, 255)
BLACK = (0, 0, 0)
GREY = (128, 128, 128)
SILVER = (192, 192, 192)
YELLOW = (255, 255, 0)
PALE_YELLOW = (255, 255, 160)
OLIVE = (128, 128, 0)
NAVY = (0, 0, 128)
BLUE = (0, 0, 255)
TEAL = (0, 128, 128)
SKY = (160, 208, 255)
GREEN = (0, 128, 0)
DARK_GREEN = (0, 80, 0)
BROWN = (128, 64, 0)
ORANGE = (255, 160, 0)


class Picture:
    def __init__(self, width, height, background):
        self.width = width
        self.height = height
        self.rows = [[background] * width for _ in range(height)]

    def put(self, x, y, colour):
        if 0 <= x < self.width and 0 <= y < self.height:
            self.rows[y][x] = colour

    def disc(self, cx, cy, r, colour):
        for y in range(self.height):
            for x in range(self.width):
                if (x + 0.5 - cx) ** 2 + (y + 0.5 - cy) ** 2 <= r * r:
                    self.put(x, y, colour)

    def ring(self, cx, cy, r, colour):
        for y in range(self.height):
            for x in range(self.width):
                d = ((x + 0.5 - cx) ** 2 + (y + 0.5 - cy) ** 2) ** 0.5
                if r - 0.6 <= d <= r + 0.4:
                    self.put(x, y, colour)

    def rect(self, x0, y0, x1, y1, colour):
        for y in range(y0, y1 + 1):
            for x in range(x0, x1 + 1):
                self.put(x, y, colour)

    def line(self, x0, y0, x1, y1, colour):
        steps = max(abs(x1 - x0), abs(y1 - y0), 1)
        for i in range(steps + 1):
            self.put(round(x0 + (x1 - x0) * i / steps), round(y0 + (y1 - y0) * i / steps), colour)

    def polygon(self, points, colour):
        for y in range(self.height):
            for x in range(self.width):
                if inside(points, x + 0.5, y + 0.5):
                    self.put(x, y, colour)


def inside(points, x, y):
    result = False
    j = len(points) - 1
    for i in range(len(points)):
        xi, yi = points[i]
        xj, yj = points[j]
        if (yi > y) != (yj > y) and x < (xj - xi) * (y - yi) / (yj - yi) + xi:
            result = not result
        j = i
    return result


def tip_heading():
    pic = Picture(32, 32, WHITE)
    # Rays
    for x0, y0, x1, y1 in [(16, 1, 16, 3), (5, 5, 7, 7), (27, 5, 25, 7), (1, 13, 3, 13), (31, 13, 29, 13)]:
        pic.line(x0, y0, x1, y1, ORANGE)
    # The glass
    pic.disc(16, 13, 8, PALE_YELLOW)
    pic.polygon([(11, 17), (21, 17), (19, 23), (13, 23)], PALE_YELLOW)
    pic.disc(14, 11, 3, YELLOW)
    pic.ring(16, 13, 8, OLIVE)
    pic.line(11, 18, 13, 23, OLIVE)
    pic.line(21, 18, 19, 23, OLIVE)
    # The filament
    pic.line(14, 20, 15, 15, BROWN)
    pic.line(15, 15, 17, 15, BROWN)
    pic.line(17, 15, 18, 20, BROWN)
    # The screw cap
    for y, colour in [(24, GREY), (25, SILVER), (26, GREY), (27, SILVER)]:
        pic.rect(13, y, 19, y, colour)
    pic.rect(15, 28, 17, 29, BLACK)
    return pic


def about_product():
    pic = Picture(64, 64, SKY)
    pic.disc(48, 14, 7, YELLOW)
    pic.ring(48, 14, 7, ORANGE)
    # Mountains round the tarn
    pic.polygon([(0, 44), (18, 14), (30, 30), (40, 20), (64, 44)], GREY)
    pic.polygon([(14, 20), (18, 14), (22, 20), (19, 19), (17, 21)], WHITE)
    pic.polygon([(36, 25), (40, 20), (44, 25), (41, 24), (39, 26)], WHITE)
    pic.polygon([(0, 44), (10, 36), (22, 42), (34, 38), (50, 42), (64, 36), (64, 64), (0, 64)], GREEN)
    # The tarn
    pic.polygon([(8, 50), (20, 44), (44, 44), (58, 50), (46, 58), (16, 58)], NAVY)
    pic.polygon([(12, 50), (22, 46), (42, 46), (54, 50), (44, 56), (18, 56)], BLUE)
    pic.line(20, 50, 30, 50, SKY)
    pic.line(34, 53, 42, 53, SKY)
    # Reeds
    for x in (6, 8, 56, 58):
        pic.line(x, 58, x, 52, DARK_GREEN)
    pic.rect(0, 62, 63, 63, DARK_GREEN)
    return pic


def bmp_bytes(pic):
    stride = (pic.width * 3 + 3) & ~3
    data = bytearray()
    for row in reversed(pic.rows):
        line = bytearray()
        for r, g, b in row:
            line += bytes((b, g, r))
        line += b"\0" * (stride - len(line))
        data += line
    header = b"BM" + struct.pack("<IHHI", 14 + 40 + len(data), 0, 0, 14 + 40)
    info = struct.pack("<IiiHHIIiiII", 40, pic.width, pic.height, 1, 24, 0, len(data), 3780, 3780, 0, 0)
    return header + info + bytes(data)


def png_bytes(pic, scale):
    raw = bytearray()
    for row in pic.rows:
        line = bytearray()
        for r, g, b in row:
            line += bytes((r, g, b)) * scale
        for _ in range(scale):
            raw += b"\0" + line

    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF)

    head = struct.pack(">IIBBBBB", pic.width * scale, pic.height * scale, 8, 2, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", head) + chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + chunk(b"IEND", b"")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--preview", help="folder for 4x enlarged PNG previews")
    args = parser.parse_args()
    here = os.path.dirname(os.path.abspath(__file__))
    out = os.path.normpath(os.path.join(here, "..", "..", "server", "utilities"))
    for name, pic in [("TipHeading", tip_heading()), ("AboutProduct", about_product())]:
        with open(os.path.join(out, name + ".bmp"), "wb") as f:
            f.write(bmp_bytes(pic))
        if args.preview:
            os.makedirs(args.preview, exist_ok=True)
            with open(os.path.join(args.preview, name + ".png"), "wb") as f:
                f.write(png_bytes(pic, 4))


if __name__ == "__main__":
    main()
