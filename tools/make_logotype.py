#!/usr/bin/env python3
"""Draws the game's name as a logotype for the title screen and the splash: Title/logoEN, logoJP.

Usage: python3 tools/make_logotype.py [resources-dir]

The letters are the outlines of the bundled rounded fonts (Quicksand for the English name,
Motoya L Maruberi for the Japanese one) turned into SVG paths, then drawn like the rest of the
art: each letter in one of the whales' four colours with a lighter top, rolling a little up and
down, inside a white outline and a dark rim, standing on a dark extrusion for depth. Reading the
fonts needs fontTools (Debian: python3-fonttools; run with the system python3 when another
python comes first on PATH). The pictures it writes are committed, so nothing else needs it.
Same SVG rules as tools/make_art.py: plain paths, no <text>, <use> or <style>.
"""

import math
import os
import sys

from fontTools.pens.svgPathPen import SVGPathPen
from fontTools.pens.transformPen import TransformPen
from fontTools.ttLib import TTFont

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_art import document, el, linear_gradient, num, sparkle_d, write_pictures  # noqa: E402

FONTS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "resources", "Fonts")

WIDTH, HEIGHT = 600, 220  # the logo's box on the title screen, in canvas units
RIM = "#26346a"           # the dark outer rim and the extrusion
DEPTH = "#1b2550"
WHITE = "#ffffff"
# blue, green, red, yellow: the colours of the whales on the tiles
COLOURS = [("#3f8fe8", "#a9d6ff"), ("#3cb55e", "#b4f0bf"), ("#f0566a", "#ffc2ca"),
           ("#f2b01e", "#fff0a8")]
WHITE_WIDTH = 14   # stroke widths, centred on the letter's edge
RIM_WIDTH = 26
BOLD_WIDTH = 3     # the fill's own stroke: the light weights read a little bolder
DEPTH_OFFSET = 7


class Letter:
    def __init__(self, d, colour, top, bottom):
        self.d, self.colour, self.top, self.bottom = d, colour, top, bottom


def glyph_path(font, char, em, x, baseline, turn, pivot_y):
    """The outline of `char` at `em` units, its origin at (x, baseline), turned by `turn`
    degrees about the middle of its advance at height pivot_y; returns (d, advance)."""
    glyphs = font.getGlyphSet()
    name = font.getBestCmap()[ord(char)]
    advance = font["hmtx"][name][0]
    s = em / font["head"].unitsPerEm
    px, py = x + advance * s / 2, pivot_y
    a = math.radians(turn)
    ca, sa = math.cos(a), math.sin(a)
    # font units -> page: scale, flip y, put on the baseline, then turn about the pivot
    # x' = ca*(X-px) - sa*(Y-py) + px, y' = sa*(X-px) + ca*(Y-py) + py with X = x + s*u,
    # Y = baseline - s*v
    xx, xy = ca * s, sa * s
    yx, yy = sa * s, -ca * s
    dx = ca * (x - px) - sa * (baseline - py) + px
    dy = sa * (x - px) + ca * (baseline - py) + py
    pen = SVGPathPen(glyphs, ntos=lambda v: num(v))
    glyphs[name].draw(TransformPen(pen, (xx, xy, yx, yy, dx, dy)))
    return pen.getCommands(), advance * s


def line_width(font, text, em, tracking):
    s = em / font["head"].unitsPerEm
    cmap = font.getBestCmap()
    return sum(font["hmtx"][cmap[ord(c)]][0] * s + tracking for c in text) - tracking


def set_line(font, text, em, baseline, colour_start, tracking=0.0, wave=5.0, turn=5.0):
    """One line centred on the box, every letter in its colour, rolling along a wave."""
    width = line_width(font, text, em, tracking)
    x = (WIDTH - width) / 2
    letters = []
    k = colour_start
    for i, char in enumerate(text):
        if char == " ":
            x += line_width(font, " ", em, 0) + tracking
            continue
        lift = wave * math.sin(i * 1.3)
        d, advance = glyph_path(font, char, em, x, baseline - lift, turn * math.sin(i * 1.3 + 0.8),
                                baseline - lift - em * 0.35)
        letters.append(Letter(d, k % len(COLOURS), baseline - lift - em * 0.8,
                              baseline - lift + em * 0.08))
        k += 1
        x += advance + tracking
    return letters


def logotype(letters, line_tops, sparkles, bold=BOLD_WIDTH):
    """Extrusion, rim, white outline, then the coloured letters with a light upper half."""
    defs, shapes = [], []
    every = " ".join(l.d for l in letters)
    shapes.append(el("path", d=every, fill=DEPTH, stroke=DEPTH, stroke_width=float(RIM_WIDTH),
                     stroke_linejoin="round", transform=f"translate(0 {DEPTH_OFFSET})"))
    shapes.append(el("path", d=every, fill=RIM, stroke=RIM, stroke_width=float(RIM_WIDTH),
                     stroke_linejoin="round"))
    shapes.append(el("path", d=every, fill=WHITE, stroke=WHITE, stroke_width=float(WHITE_WIDTH),
                     stroke_linejoin="round"))
    # one gradient per colour and line: light above the middle of the letters, deep below
    for row, (top, bottom) in enumerate(line_tops):
        for c, (deep, light) in enumerate(COLOURS):
            defs.append(linear_gradient(f"c{row}{c}", 0, top, 0, bottom, [
                (0, light, None), (0.46, light, None), (0.54, deep, None), (1, deep, None)]))
    for l in letters:
        row = min(range(len(line_tops)), key=lambda r: abs(line_tops[r][0] - l.top))
        paint = f"url(#c{row}{l.colour})"
        shapes.append(el("path", d=l.d, fill=paint, stroke=paint, stroke_width=float(bold),
                         stroke_linejoin="round"))
    for cx, cy, r in sparkles:
        shapes.append(el("path", d=sparkle_d(cx, cy, r + 4), fill=RIM))
        shapes.append(el("path", d=sparkle_d(cx, cy, r), fill="#ffe066"))
    return document(WIDTH, HEIGHT, shapes, defs)


def english():
    font = TTFont(os.path.join(FONTS, "Quicksand-Medium.ttf"))
    first = set_line(font, "Korokoro Kujira", 73, 92, 0, tracking=1.0)
    second = set_line(font, "Puzzle", 86, 192, 3, tracking=2.0)
    return logotype(first + second, [(32, 100), (122, 200)], [(462, 150, 13), (138, 160, 9)])


def japanese():
    font = TTFont(os.path.join(FONTS, "MTLmr3m.ttf"))
    first = set_line(font, "ころころくじら", 80, 100, 0, tracking=-2.0, wave=6.0, turn=6.0)
    second = set_line(font, "パズル", 84, 198, 3, tracking=2.0)
    return logotype(first + second, [(20, 108), (114, 206)], [(462, 140, 13), (136, 150, 9)],
                    bold=6)


def all_pictures():
    return {"Title/logoEN": english(), "Title/logoJP": japanese()}


def main():
    write_pictures(all_pictures())


if __name__ == "__main__":
    main()
