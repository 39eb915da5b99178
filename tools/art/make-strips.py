#!/usr/bin/env python3
"""Draws the button faces of the toolbar and of the alignment palette as picture strips.

Every face is drawn here from lines, rectangles, circles, filled shapes and a tiny pixel font, so
the strips are ours and can be changed by changing this script. Re-run it from anywhere after
changing a face and commit the script with the pictures it writes:

    python3 tools/art/make-strips.py                      # rewrites the two BMP files
    python3 tools/art/make-strips.py --preview /tmp/faces # also writes 4x enlarged PNGs there

It writes, as 24-bit bottom-up BMPs (the same bytes on every run):
  server/toolbar/ToolbarFaces.bmp  943 x 88: 4 rows x 41 columns of 23 x 22 cells
  server/layout/AlignFaces.bmp     456 x 96: 4 rows x 19 columns of 24 x 24 cells
Cell = row x columns + column. Row 0 is a button's up face, row 1 its down face (pressed, or a
toggle that is on), row 2 its disabled face, row 3 a fourth face; the column is the button's
picture column. Only the standard library is used.
"""

import argparse
import math
import os
import struct
import sys
import zlib

# The 16-colour palette of the era, plus the 3-D light grey of button edges.
BLACK = (0, 0, 0)
WHITE = (255, 255, 255)
GREY = (128, 128, 128)
SILVER = (192, 192, 192)
LIGHT = (223, 223, 223)
MAROON = (128, 0, 0)
RED = (255, 0, 0)
GREEN = (0, 128, 0)
LIME = (0, 255, 0)
NAVY = (0, 0, 128)
BLUE = (0, 0, 255)
TEAL = (0, 128, 128)
CYAN = (0, 255, 255)
OLIVE = (128, 128, 0)
YELLOW = (255, 255, 0)
BROWN = (128, 64, 0)
PALE_CYAN = (192, 255, 255)

BUTTON_FACE = SILVER

# A 3 x 5 pixel font for the few letters and digits the faces carry.
FONT = {
    "0": ["###", "#.#", "#.#", "#.#", "###"],
    "1": [".#.", "##.", ".#.", ".#.", "###"],
    "2": ["##.", "..#", ".#.", "#..", "###"],
    "3": ["##.", "..#", ".#.", "..#", "##."],
    "A": [".#.", "#.#", "###", "#.#", "#.#"],
    "E": ["###", "#..", "##.", "#..", "###"],
    "X": ["#.#", "#.#", ".#.", "#.#", "#.#"],
}


class Glyph:
    """A square of pixels drawn over a button; pixels never drawn stay transparent."""

    def __init__(self, size=16):
        self.size = size
        self.pixels = {}

    def dot(self, x, y, color):
        if 0 <= x < self.size and 0 <= y < self.size:
            self.pixels[(x, y)] = color

    def get(self, x, y):
        return self.pixels.get((x, y))

    def hline(self, x0, x1, y, color):
        for x in range(min(x0, x1), max(x0, x1) + 1):
            self.dot(x, y, color)

    def vline(self, x, y0, y1, color):
        for y in range(min(y0, y1), max(y0, y1) + 1):
            self.dot(x, y, color)

    def fill(self, x0, y0, x1, y1, color):
        for y in range(y0, y1 + 1):
            self.hline(x0, x1, y, color)

    def rect(self, x0, y0, x1, y1, color, inside=None):
        if inside is not None:
            self.fill(x0 + 1, y0 + 1, x1 - 1, y1 - 1, inside)
        self.hline(x0, x1, y0, color)
        self.hline(x0, x1, y1, color)
        self.vline(x0, y0, y1, color)
        self.vline(x1, y0, y1, color)

    def line(self, x0, y0, x1, y1, color):
        dx, dy = abs(x1 - x0), -abs(y1 - y0)
        sx = 1 if x0 < x1 else -1
        sy = 1 if y0 < y1 else -1
        err = dx + dy
        while True:
            self.dot(x0, y0, color)
            if x0 == x1 and y0 == y1:
                return
            e2 = 2 * err
            if e2 >= dy:
                err += dy
                x0 += sx
            if e2 <= dx:
                err += dx
                y0 += sy

    def polyline(self, points, color):
        for (x0, y0), (x1, y1) in zip(points, points[1:]):
            self.line(x0, y0, x1, y1, color)

    def polygon(self, points, color):
        """Fills the pixels whose centres lie inside the polygon."""
        xs = [p[0] for p in points]
        ys = [p[1] for p in points]
        for y in range(int(min(ys)), int(math.ceil(max(ys))) + 1):
            for x in range(int(min(xs)), int(math.ceil(max(xs))) + 1):
                if _inside(points, x + 0.5, y + 0.5):
                    self.dot(x, y, color)

    def disc(self, cx, cy, r, color, outline=None):
        """A filled circle around the pixel centre (cx, cy); halves allowed for even sizes."""
        for y in range(self.size):
            for x in range(self.size):
                d = math.hypot(x - cx, y - cy)
                if d <= r + 0.3:
                    self.dot(x, y, outline if outline is not None and d > r - 0.7 else color)

    def ring(self, cx, cy, r, color, width=1.0):
        for y in range(self.size):
            for x in range(self.size):
                d = math.hypot(x - cx, y - cy)
                if r - width + 0.3 < d <= r + 0.3:
                    self.dot(x, y, color)

    def arc(self, cx, cy, r, start, end, color, width=1.0):
        """The part of a ring from angle start to end, in degrees, counter-clockwise from east
        with y growing downwards as on the screen."""
        for y in range(self.size):
            for x in range(self.size):
                d = math.hypot(x - cx, y - cy)
                if not r - width + 0.3 < d <= r + 0.3:
                    continue
                a = math.degrees(math.atan2(cy - y, x - cx)) % 360
                if _angle_between(a, start, end):
                    self.dot(x, y, color)

    def flood(self, x, y, color):
        """Fills the transparent area around (x, y) bounded by drawn pixels."""
        todo = [(x, y)]
        while todo:
            x, y = todo.pop()
            if not (0 <= x < self.size and 0 <= y < self.size) or (x, y) in self.pixels:
                continue
            self.pixels[(x, y)] = color
            todo += [(x + 1, y), (x - 1, y), (x, y + 1), (x, y - 1)]

    def text(self, x, y, letters, color):
        for letter in letters:
            for dy, row in enumerate(FONT[letter]):
                for dx, mark in enumerate(row):
                    if mark == "#":
                        self.dot(x + dx, y + dy, color)
            x += 4

    def art(self, x, y, rows, colors):
        """Pixels drawn as text, one character a pixel: '.' is transparent, others index colors."""
        for dy, row in enumerate(rows):
            for dx, mark in enumerate(row):
                if mark != ".":
                    self.dot(x + dx, y + dy, colors[mark])

    def mirrored(self):
        g = Glyph(self.size)
        for (x, y), c in self.pixels.items():
            g.pixels[(self.size - 1 - x, y)] = c
        return g

    def turned(self):
        """The glyph turned a quarter clockwise."""
        g = Glyph(self.size)
        for (x, y), c in self.pixels.items():
            g.pixels[(self.size - 1 - y, x)] = c
        return g

    def flipped(self):
        g = Glyph(self.size)
        for (x, y), c in self.pixels.items():
            g.pixels[(x, self.size - 1 - y)] = c
        return g


def _inside(points, px, py):
    inside = False
    n = len(points)
    for i in range(n):
        (x0, y0), (x1, y1) = points[i], points[(i + 1) % n]
        if (y0 > py) != (y1 > py):
            if px < x0 + (py - y0) * (x1 - x0) / (y1 - y0):
                inside = not inside
    return inside


def _angle_between(a, start, end):
    start %= 360
    end %= 360
    if start <= end:
        return start <= a <= end
    return a >= start or a <= end


# ---------------------------------------------------------------------------------------------
# Shared pieces of faces.


def window(g, x0, y0, x1, y1, body=WHITE, title=NAVY):
    """A small window: black frame, a title bar two pixels high, and a body."""
    g.rect(x0, y0, x1, y1, BLACK, inside=body)
    g.fill(x0 + 1, y0 + 1, x1 - 1, y0 + 2, title)


def page(g, x0, y0, x1, y1, fold=3):
    """A sheet of paper with its top right corner folded over."""
    outline = [(x0, y0), (x1 - fold, y0), (x1, y0 + fold), (x1, y1), (x0, y1)]
    g.polygon([(x0 + 0.5, y0 + 0.5), (x1 - fold + 0.5, y0 + 0.5), (x1 + 0.5, y0 + fold + 0.5),
               (x1 + 0.5, y1 + 0.5), (x0 + 0.5, y1 + 0.5)], WHITE)
    g.polyline(outline + [outline[0]], BLACK)
    g.polyline([(x1 - fold, y0), (x1 - fold, y0 + fold), (x1, y0 + fold)], BLACK)


def arrow_right(g, x0, x1, y, color, head=3):
    """A horizontal arrow from x0 to x1 with its head at x1 (points left when x1 < x0)."""
    step = 1 if x1 >= x0 else -1
    g.hline(x0, x1 - step * head, y, color)
    for i in range(head + 1):
        g.vline(x1 - step * i, y - i, y + i, color)


def clock(g, face, hands):
    """A round clock: hands is a list of (angle in degrees from twelve, clockwise; length)."""
    g.disc(7, 8, 7, face, outline=BLACK)
    for hour in range(0, 360, 90):
        a = math.radians(hour)
        g.dot(7 + round(5 * math.sin(a)), 8 - round(5 * math.cos(a)), GREY)
    for angle, length, color in hands:
        a = math.radians(angle)
        g.line(7, 8, 7 + round(length * math.sin(a)), 8 - round(length * math.cos(a)), color)
    g.dot(7, 8, BLACK)


def magnifier(g, cx, cy, r, handle_to):
    g.disc(cx, cy, r, PALE_CYAN, outline=BLACK)
    hx, hy = handle_to
    start = (round(cx + r * 0.7), round(cy + r * 0.7))
    g.line(start[0] + 1, start[1], hx, hy - 1, BLACK)
    g.line(start[0], start[1] + 1, hx - 1, hy, BLACK)
    g.line(start[0] + 1, start[1] + 1, hx, hy, BLACK)


# ---------------------------------------------------------------------------------------------
# The toolbar's faces, by picture column.


def tb_form():
    g = Glyph()
    window(g, 0, 1, 15, 14, body=SILVER)
    g.rect(12, 2, 13, 3, WHITE)
    for y in range(6, 14, 2):
        for x in range(2, 15, 2):
            g.dot(x, y, BLACK)
    return g


def tb_module():
    g = Glyph()
    page(g, 2, 0, 13, 15)
    for y, x0, x1 in [(4, 4, 8), (6, 6, 11), (8, 6, 10), (10, 6, 11), (12, 4, 9)]:
        g.hline(x0, x1, y, NAVY)
    return g


def tb_open_project():
    g = Glyph()
    g.polygon([(0.5, 3.5), (5.5, 3.5), (6.5, 4.5), (12.5, 4.5), (12.5, 13.5), (0.5, 13.5)], YELLOW)
    g.polyline([(0, 13), (0, 3), (1, 2), (5, 2), (6, 3), (12, 3), (12, 6)], BLACK)
    g.polygon([(3, 7), (15.5, 7), (12.5, 14), (0, 14)], OLIVE)
    g.polygon([(3.5, 7.5), (14.5, 7.5), (12, 13.5), (1, 13.5)], YELLOW)
    g.polyline([(3, 7), (15, 7), (12, 13), (0, 13), (3, 7)], BLACK)
    return g


def tb_save_project():
    g = Glyph()
    g.polygon([(1, 1), (14, 1), (15, 2), (15, 15), (1, 15)], TEAL)
    g.polyline([(0, 0), (14, 0), (15, 1), (15, 15), (0, 15), (0, 0)], BLACK)
    g.rect(3, 1, 12, 7, BLACK, inside=WHITE)
    g.hline(5, 10, 3, GREY)
    g.hline(5, 10, 5, GREY)
    g.rect(4, 10, 11, 15, BLACK, inside=SILVER)
    g.fill(5, 11, 6, 14, BLACK)
    return g


def tb_lock_controls():
    g = Glyph()
    g.arc(7.5, 6, 4.5, 0, 180, BLACK, width=2)
    g.vline(3, 6, 7, BLACK)
    g.vline(4, 6, 7, BLACK)
    g.vline(11, 6, 7, BLACK)
    g.vline(12, 6, 7, BLACK)
    g.rect(1, 7, 14, 15, BLACK, inside=YELLOW)
    g.hline(2, 13, 8, WHITE)
    g.fill(7, 10, 8, 11, BLACK)
    g.vline(7, 12, 13, BLACK)
    g.vline(8, 12, 13, BLACK)
    return g


def tb_menu_editor():
    g = Glyph()
    g.rect(0, 0, 15, 4, BLACK, inside=WHITE)
    g.hline(2, 4, 2, BLACK)
    g.fill(6, 1, 10, 3, NAVY)
    g.hline(7, 9, 2, WHITE)
    g.hline(12, 14, 2, BLACK)
    g.rect(5, 4, 14, 15, BLACK, inside=WHITE)
    g.hline(7, 12, 6, BLACK)
    g.fill(6, 8, 13, 10, NAVY)
    g.hline(7, 11, 9, WHITE)
    g.hline(6, 13, 12, GREY)
    g.hline(7, 10, 14, BLACK)
    return g


def tb_properties():
    g = Glyph()
    g.rect(0, 0, 15, 15, BLACK, inside=WHITE)
    g.fill(1, 1, 14, 3, NAVY)
    g.hline(3, 10, 2, WHITE)
    g.vline(6, 4, 14, GREY)
    for y in (7, 10, 13):
        g.hline(1, 14, y, GREY)
    for y in (5, 8, 11, 14):
        g.hline(2, 4, y, BLACK)
        g.hline(8, 12, y, BLUE)
    return g


def tb_object_browser():
    g = Glyph()
    g.polygon([(7.5, 0.5), (14.5, 4), (7.5, 7.5), (0.5, 4)], CYAN)
    g.polygon([(0.5, 4), (7.5, 7.5), (7.5, 15), (0.5, 11.5)], TEAL)
    g.polygon([(7.5, 7.5), (14.5, 4), (14.5, 11.5), (7.5, 15)], NAVY)
    g.polyline([(7, 0), (1, 3), (1, 11), (7, 14), (8, 14), (14, 11), (14, 3), (8, 0), (7, 0)],
               BLACK)
    g.polyline([(1, 3), (7, 7), (8, 7), (14, 3)], BLACK)
    g.vline(7, 7, 14, BLACK)
    return g


def tb_project():
    g = Glyph()
    # A folder at the root of a tree that holds a form and a module.
    g.rect(0, 1, 7, 5, BLACK, inside=YELLOW)
    g.hline(1, 3, 0, BLACK)
    g.vline(3, 6, 13, BLACK)
    g.hline(4, 6, 8, BLACK)
    g.hline(4, 6, 13, BLACK)
    window(g, 7, 6, 15, 10)
    g.rect(7, 11, 15, 15, BLACK, inside=WHITE)
    g.hline(9, 13, 13, NAVY)
    return g


def tb_start():
    g = Glyph()
    g.polyline([(3, 1), (3, 15), (13, 8), (3, 1)], GREEN)
    g.flood(6, 8, LIME)
    return g


def tb_break():
    g = Glyph()
    g.rect(3, 2, 6, 13, BLACK, inside=BLUE)
    g.rect(9, 2, 12, 13, BLACK, inside=BLUE)
    return g


def tb_end():
    g = Glyph()
    g.rect(3, 3, 12, 12, BLACK, inside=BLUE)
    return g


def tb_breakpoint():
    g = Glyph()
    g.disc(7.5, 7.5, 6, RED, outline=MAROON)
    g.fill(5, 4, 6, 5, (255, 160, 160))
    return g


def tb_watch():
    g = Glyph()
    for cx in (3.5, 11.5):
        g.disc(cx, 9.5, 3.5, PALE_CYAN, outline=BLACK)
        g.ring(cx, 9.5, 3.5, BLACK, width=1.6)
    g.hline(7, 8, 8, BLACK)
    g.line(0, 8, 2, 4, BLACK)
    g.line(15, 8, 13, 4, BLACK)
    g.dot(2, 9, WHITE)
    g.dot(10, 9, WHITE)
    return g


def tb_calls():
    g = Glyph()
    for i, y in enumerate((1, 6, 11)):
        g.rect(5, y, 15, y + 3, BLACK, inside=YELLOW if i == 0 else WHITE)
    for y in (2, 3):
        arrow_right(g, 0, 4, y, GREEN, head=2)
    return g


BRACE = [".##", ".#.", ".#.", "#..", ".#.", ".#.", ".##"]


def braces(g, x0, x1, y0, color):
    """A pair of curly braces, seven rows high from y0, the left one at x0, the right one
    ending at x1."""
    g.art(x0, y0, BRACE, {"#": color})
    g.art(x1 - 2, y0, [row[::-1] for row in BRACE], {"#": color})


def tb_step_into():
    g = Glyph()
    braces(g, 1, 14, 8, BLACK)
    g.hline(0, 7, 1, BLUE)
    g.hline(0, 7, 2, BLUE)
    g.vline(7, 1, 9, BLUE)
    g.vline(8, 1, 9, BLUE)
    for i in range(4):
        g.hline(7 - i, 8 + i, 13 - i, BLUE)
    return g


def tb_step_over():
    g = Glyph()
    braces(g, 3, 11, 9, BLACK)
    g.arc(7.5, 8, 6.5, 0, 180, BLUE, width=2)
    g.vline(1, 8, 9, BLUE)
    g.vline(2, 8, 9, BLUE)
    g.vline(13, 8, 9, BLUE)
    g.vline(14, 8, 9, BLUE)
    for i in range(3):
        g.hline(13 - i, 14 + i, 12 - i, BLUE)
    return g


def tb_toolbox():
    g = Glyph()
    g.rect(5, 2, 10, 5, BLACK)
    g.rect(6, 3, 9, 5, BLACK)
    g.rect(0, 5, 15, 14, BLACK, inside=RED)
    g.hline(1, 14, 8, MAROON)
    g.hline(1, 14, 6, (255, 128, 128))
    g.rect(6, 7, 9, 10, BLACK, inside=SILVER)
    return g


def tb_color():
    g = Glyph()
    swatches = [(RED, LIME, BLUE), (YELLOW, WHITE, BLACK)]
    for row, colors in enumerate(swatches):
        for col, color in enumerate(colors):
            x, y = 5 * col, 1 + 7 * row
            g.rect(x, y, x + 5, y + 7, BLACK, inside=color)
    return g


def tb_close_windows():
    g = Glyph()
    window(g, 3, 0, 15, 10)
    window(g, 0, 3, 12, 13)
    for d in (0, 1):
        g.line(7 + d, 7, 15, 15 - d, RED)
        g.line(7, 7 + d, 15 - d, 15, RED)
        g.line(15 - d, 7, 7, 15 - d, RED)
        g.line(15, 7 + d, 7 + d, 15, RED)
    return g


def tb_cascade():
    g = Glyph()
    for i in range(3):
        window(g, 3 * i, 3 * i + 1, 3 * i + 9, 3 * i + 8)
    return g


def tb_tile():
    g = Glyph()
    window(g, 0, 1, 7, 14)
    window(g, 8, 1, 15, 14)
    for x0 in (2, 10):
        for y, w in ((6, 3), (8, 4), (10, 2), (12, 3)):
            g.hline(x0, x0 + w, y, NAVY)
    return g


def tb_clock(face, hands):
    g = Glyph()
    clock(g, face, hands)
    return g


def tb_make_exe():
    g = Glyph()
    window(g, 0, 1, 15, 14)
    g.text(2, 6, "EXE", RED)
    return g


def tb_comment():
    g = Glyph()
    for y, x1, quoted in ((0, 11, False), (4, 15, True), (8, 13, False), (12, 14, True)):
        if quoted:
            g.art(0, y - 1, ["##", "##", ".#", "#."], {"#": GREEN})
            g.fill(4, y, x1, y + 1, GREEN)
        else:
            g.hline(0, x1, y, BLACK)
    return g


def tb_message_box():
    g = Glyph()
    window(g, 0, 1, 15, 14, body=SILVER)
    g.art(1, 5, [
        "...#...",
        "..#y#..",
        "..#k#..",
        ".#yky#.",
        ".#yyy#.",
        "#yykyy#",
        "#######",
    ], {"#": BLACK, "y": YELLOW, "k": BLACK})
    g.hline(9, 13, 6, BLACK)
    g.hline(9, 12, 8, BLACK)
    g.rect(9, 10, 13, 12, BLACK, inside=WHITE)
    return g


def tb_common_dialog():
    g = Glyph()
    window(g, 0, 1, 15, 14, body=SILVER)
    g.rect(1, 4, 10, 13, BLACK, inside=WHITE)
    for y in (6, 9, 11):
        g.fill(2, y - 1, 4, y, YELLOW)
        g.dot(2, y - 1, OLIVE)
        g.hline(5, 8, y, BLACK)
    g.rect(11, 4, 14, 6, BLACK, inside=WHITE)
    g.rect(11, 8, 14, 10, BLACK, inside=WHITE)
    return g


def ribbon(g, x0, x1, y0, y1, color):
    mid = (x0 + x1) / 2
    g.polygon([(x0, y0), (x1 + 1, y0), (x1 + 1, y1 + 1), (mid + 0.5, y1 - 1.5), (x0, y1 + 1)],
              color)
    g.polyline([(x0, y0), (x0, y1), (int(mid), y1 - 2), (int(mid) + 1, y1 - 2), (x1, y1),
                (x1, y0)], BLACK)


def tb_set_bookmark():
    g = Glyph()
    page(g, 0, 0, 11, 15, fold=0)
    for y in (3, 5, 7, 9, 11, 13):
        g.hline(2, 6, y, GREY)
    ribbon(g, 8, 13, 0, 10, BLUE)
    g.fill(10, 12, 15, 13, GREEN)
    g.fill(12, 10, 13, 15, GREEN)
    return g


def tb_goto_bookmark():
    g = Glyph()
    page(g, 4, 0, 15, 15, fold=0)
    for y in (3, 5, 7, 9, 11, 13):
        g.hline(6, 13, y, GREY)
    ribbon(g, 8, 13, 0, 10, BLUE)
    for d in (0, 1):
        arrow_right(g, 0, 7, 12 + d, GREEN, head=3)
    return g


def tb_alignment_palette():
    g = Glyph()
    g.vline(1, 0, 15, RED)
    g.vline(0, 0, 15, RED)
    for y, w in ((1, 13), (6, 8), (11, 11)):
        g.rect(2, y, 2 + w, y + 3, BLACK, inside=WHITE)
    return g


def tb_tab_order():
    g = Glyph()
    for (x, y), digit in (((0, 0), "1"), ((9, 0), "2"), ((4, 9), "3")):
        g.rect(x, y, x + 6, y + 6, BLACK, inside=WHITE)
        g.text(x + 2, y + 1, digit, RED)
    g.hline(7, 8, 3, BLUE)
    g.line(11, 7, 9, 9, BLUE)
    return g


def tb_picture_capture():
    g = Glyph()
    g.rect(0, 0, 13, 11, BLACK, inside=(0, 128, 255))
    g.polygon([(1, 10.5), (5, 5), (9, 10.5)], GREEN)
    g.polygon([(5, 10.5), (9, 7), (13, 10.5)], (0, 160, 0))
    g.disc(10, 3, 1.5, YELLOW)
    magnifier(g, 9.5, 9.5, 3.5, (15, 15))
    return g


def tb_clipboard_manager():
    g = Glyph()
    g.rect(1, 2, 14, 15, BLACK, inside=BROWN)
    g.rect(3, 4, 12, 14, BLACK, inside=WHITE)
    for y, w in ((7, 6), (9, 5), (11, 6)):
        g.hline(5, 5 + w - 1, y, BLACK)
    g.rect(5, 0, 10, 4, BLACK, inside=SILVER)
    g.fill(7, 1, 8, 1, BLACK)
    return g


def tb_code_manager():
    g = Glyph()
    # A closed book of routines: cover, pages and a label.
    g.polygon([(3, 0), (14.5, 0), (14.5, 13), (3, 13)], NAVY)
    g.fill(1, 1, 2, 14, BLUE)
    g.rect(3, 13, 14, 15, BLACK, inside=WHITE)
    g.polyline([(2, 0), (14, 0), (14, 13)], BLACK)
    g.polyline([(1, 1), (1, 14), (3, 15)], BLACK)
    g.rect(6, 3, 12, 7, BLACK, inside=WHITE)
    g.hline(7, 11, 5, BLACK)
    return g


def tb_run_programs():
    g = Glyph()
    window(g, 0, 4, 11, 15)
    g.polygon([(9, 0), (15.5, 0), (12, 4), (15, 4), (7, 13), (9.5, 6), (7, 6)], YELLOW)
    g.polyline([(9, 0), (15, 0), (12, 4), (15, 4), (7, 13), (9, 6), (7, 6), (9, 0)], BLACK)
    return g


CLOCK_HANDS_UP = [(0, 5, BLACK), (90, 4, BLACK)]
CLOCK_HANDS_SAVING = [(180, 5, RED), (270, 4, RED)]

TOOLBAR_GLYPHS = {
    0: tb_form, 1: tb_module, 2: tb_open_project, 3: tb_save_project, 4: tb_lock_controls,
    5: tb_menu_editor, 6: tb_properties, 7: tb_object_browser, 8: tb_project, 9: tb_start,
    10: tb_break, 11: tb_end, 12: tb_breakpoint, 13: tb_watch, 14: tb_calls, 15: tb_step_into,
    16: tb_step_over, 17: tb_toolbox, 18: tb_color, 19: tb_close_windows, 20: tb_cascade,
    21: tb_tile, 22: lambda: tb_clock(WHITE, CLOCK_HANDS_UP), 23: tb_make_exe, 24: tb_comment,
    25: tb_message_box, 26: tb_common_dialog, 27: tb_set_bookmark, 28: tb_goto_bookmark,
    32: tb_alignment_palette, 33: tb_tab_order, 34: tb_picture_capture,
    35: tb_clipboard_manager, 36: tb_code_manager, 37: tb_run_programs,
}

# ---------------------------------------------------------------------------------------------
# The alignment palette's faces, by picture column.


def box(g, x0, y0, x1, y1):
    g.rect(x0, y0, x1, y1, BLACK, inside=WHITE)


def al_left_align():
    g = Glyph()
    g.vline(1, 0, 15, RED)
    box(g, 2, 1, 12, 5)
    box(g, 2, 9, 8, 13)
    arrow_right(g, 15, 10, 11, BLUE, head=2)
    return g


def al_top_align():
    return al_left_align().turned().mirrored()


def al_column_align():
    g = Glyph()
    for y in (0, 6, 12):
        box(g, 3, y, 12, y + 3)
    for y in (4, 10):
        g.dot(7, y + 0, BLUE)
        g.dot(8, y + 0, BLUE)
        g.dot(7, y + 1, BLUE)
        g.dot(8, y + 1, BLUE)
    return g


def al_size_both():
    g = Glyph()
    box(g, 0, 0, 6, 6)
    g.rect(0, 0, 15, 15, BLACK)
    g.line(4, 4, 13, 13, BLUE)
    g.line(5, 4, 13, 12, BLUE)
    g.polygon([(13.5, 13.5), (13.5, 8.5), (8.5, 13.5)], BLUE)
    return g


def al_size_wide():
    g = Glyph()
    box(g, 0, 3, 5, 12)
    g.rect(0, 3, 15, 12, BLACK)
    for d in (0, 1):
        arrow_right(g, 6, 14, 7 + d, BLUE, head=3)
    return g


def al_size_high():
    return al_size_wide().turned().mirrored()


def container(g):
    for i in range(0, 16, 2):
        for x, y in ((i, 0), (i, 15), (0, i), (15, i)):
            g.dot(x, y, GREY)
    g.dot(15, 15, GREY)


def al_center_both():
    g = Glyph()
    container(g)
    box(g, 5, 5, 10, 10)
    g.fill(7, 7, 8, 8, RED)
    for a, b in ((2, 3), (12, 13)):
        g.hline(a, b, 7, BLUE)
        g.hline(a, b, 8, BLUE)
        g.vline(7, a, b, BLUE)
        g.vline(8, a, b, BLUE)
    return g


def al_center_horizontally():
    g = Glyph()
    container(g)
    box(g, 6, 4, 9, 11)
    for y in (7, 8):
        arrow_right(g, 1, 5, y, BLUE, head=2)
        arrow_right(g, 14, 10, y, BLUE, head=2)
    return g


def al_center_vertically():
    return al_center_horizontally().turned()


def al_zoom():
    g = Glyph()
    magnifier(g, 6, 6, 5.5, (15, 15))
    g.hline(4, 8, 6, BLACK)
    g.vline(6, 4, 8, BLACK)
    return g


def al_switch():
    g = Glyph()
    g.arc(7.5, 7.5, 6.5, 20, 160, BLUE, width=2)
    g.arc(7.5, 7.5, 6.5, 200, 340, RED, width=2)
    g.polygon([(10.5, 4.5), (15.5, 4.5), (13, 8.5)], BLUE)
    g.polygon([(0, 11), (5, 11), (2.5, 7)], RED)
    return g


HAND = [
    "......##........",
    "...##.#w#.......",
    "..#ww##w#.##....",
    "..#ww##w##ww#...",
    "..#ww##w##ww#...",
    "..#ww##w##ww#...",
    "..#ww##w##ww#.##",
    "..#ww#ww#ww#.#w#",
    "..#wwwwwwwww##w#",
    "..#wwwwwwwwww#w#",
    "..#wwwwwwwwwww#.",
    "..#wwwwwwwwwww#.",
    "...#wwwwwwwww#..",
    "....#wwwwwwww#..",
    ".....#wwwwww#...",
    "......######....",
]


def al_memorize():
    g = Glyph()
    g.art(0, 0, HAND, {"#": BLACK, "w": (255, 224, 192)})
    return g


def al_toggle_grid():
    g = Glyph()
    g.rect(0, 0, 15, 15, BLACK, inside=WHITE)
    for y in range(2, 15, 3):
        for x in range(2, 15, 3):
            g.dot(x, y, BLACK)
    return g


def al_redo():
    g = Glyph()
    g.arc(7, 9, 5.5, 0, 180, BLUE, width=2)
    g.vline(2, 9, 12, BLUE)
    g.vline(3, 9, 12, BLUE)
    for i in range(4):
        g.hline(12 - i, 13 + i, 12 - i, BLUE)
    return g


def al_undo():
    return al_redo().mirrored()


ALIGN_GLYPHS = {
    0: al_left_align, 1: lambda: al_left_align().mirrored(), 2: al_top_align,
    3: lambda: al_top_align().flipped(), 4: al_column_align,
    5: lambda: al_column_align().turned(), 6: al_size_both, 7: al_size_wide, 8: al_size_high,
    9: al_center_both, 10: al_center_horizontally, 11: al_center_vertically, 12: al_zoom,
    13: al_switch, 14: al_memorize, 15: al_toggle_grid, 16: al_redo, 17: al_undo,
}

# ---------------------------------------------------------------------------------------------
# Buttons and strips.


class Picture:
    def __init__(self, width, height, color=BUTTON_FACE):
        self.width = width
        self.height = height
        self.rows = [[color] * width for _ in range(height)]

    def put(self, x, y, color):
        if 0 <= x < self.width and 0 <= y < self.height:
            self.rows[y][x] = color


def draw_edge(pic, x0, y0, w, h, raised):
    """Two one-pixel layers round a cell, as the platform draws a button's edge: a raised button
    is lit from the top left, a pressed one from the bottom right."""
    if raised:
        layers = [(LIGHT, BLACK), (WHITE, GREY)]
    else:
        layers = [(GREY, WHITE), (BLACK, LIGHT)]
    for light, dark in layers:
        for x in range(x0, x0 + w - 1):
            pic.put(x, y0, light)
        for y in range(y0, y0 + h - 1):
            pic.put(x0, y, light)
        for x in range(x0, x0 + w):
            pic.put(x, y0 + h - 1, dark)
        for y in range(y0, y0 + h):
            pic.put(x0 + w - 1, y, dark)
        x0, y0, w, h = x0 + 1, y0 + 1, w - 2, h - 2


def luminance(color):
    r, g, b = color
    return 0.299 * r + 0.587 * g + 0.114 * b


def draw_face(pic, x0, y0, w, h, glyph, kind):
    """One button face in the cell at (x0, y0): kind is 'up', 'down' or 'disabled'."""
    draw_edge(pic, x0, y0, w, h, raised=kind != "down")
    gx = x0 + (w - glyph.size) // 2
    gy = y0 + (h - glyph.size) // 2
    if kind == "down":
        gx += 1
        gy += 1
    if kind == "disabled":
        # A disabled button shows the dark parts of its picture engraved: grey, with a white
        # copy one pixel to the lower right. Of a dark area in a colour, only the rim is
        # engraved, so a red disc becomes a ring and colour swatches become a grid, and the
        # faces stay as distinct as their outlines.
        dark = {xy for xy, c in glyph.pixels.items() if luminance(c) < 160}
        engraved = [(x, y) for x, y in dark
                    if luminance(glyph.get(x, y)) < 40
                    or not {(x + 1, y), (x - 1, y), (x, y + 1), (x, y - 1)} <= dark]
        for x, y in engraved:
            pic.put(gx + x + 1, gy + y + 1, WHITE)
        for x, y in engraved:
            pic.put(gx + x, gy + y, GREY)
        return
    for (x, y), c in glyph.pixels.items():
        pic.put(gx + x, gy + y, c)


def make_strip(columns, cell_w, cell_h, glyphs, fourth_faces):
    """A strip of four rows of faces: up, down and disabled for every column in glyphs, and in
    row 3 the faces fourth_faces gives (column: glyph maker). Cells without a face stay plain."""
    pic = Picture(columns * cell_w, 4 * cell_h)
    for column, make in sorted(glyphs.items()):
        for row, kind in enumerate(("up", "down", "disabled")):
            draw_face(pic, column * cell_w, row * cell_h, cell_w, cell_h, make(), kind)
    for column, make in sorted(fourth_faces.items()):
        draw_face(pic, column * cell_w, 3 * cell_h, cell_w, cell_h, make(), "up")
    return pic


def toolbar_strip():
    # Only the AutoSave clock has a fourth face of its own, shown while a save is under way: a
    # yellow dial with red hands at another time. The other buttons repeat their up face there,
    # so a stray use of row 3 still shows the right button.
    fourth = dict(TOOLBAR_GLYPHS)
    fourth[22] = lambda: tb_clock(YELLOW, CLOCK_HANDS_SAVING)
    return make_strip(41, 23, 22, TOOLBAR_GLYPHS, fourth)


def align_strip():
    # The palette never shows row 3: it stays plain.
    return make_strip(19, 24, 24, ALIGN_GLYPHS, {})


# ---------------------------------------------------------------------------------------------
# Files.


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
    info = struct.pack("<IiiHHIIiiII", 40, pic.width, pic.height, 1, 24, 0, len(data), 3780, 3780,
                       0, 0)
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
        return (struct.pack(">I", len(body)) + kind + body +
                struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF))

    ihdr = struct.pack(">IIBBBBB", pic.width * scale, pic.height * scale, 8, 2, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", ihdr)
            + chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + chunk(b"IEND", b""))


def write(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    temp = path + ".tmp"
    with open(temp, "wb") as f:
        f.write(data)
    os.replace(temp, path)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--preview", metavar="DIR", help="also write 4x enlarged PNGs into DIR")
    args = parser.parse_args()
    root = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    strips = [("server/toolbar/ToolbarFaces.bmp", toolbar_strip()),
              ("server/layout/AlignFaces.bmp", align_strip())]
    for relative, pic in strips:
        write(os.path.join(root, relative), bmp_bytes(pic))
        if args.preview:
            name = os.path.splitext(os.path.basename(relative))[0] + ".png"
            write(os.path.join(args.preview, name), png_bytes(pic, 4))
    return 0


if __name__ == "__main__":
    sys.exit(main())
