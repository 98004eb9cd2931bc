#!/usr/bin/env python3
"""Composes the game's pictures into preview images for looking at the art.

Usage: python3 tools/preview_art.py [pattern 1-8] [turned tiles] [seed]

Writes /tmp/art_preview.svg, a 3 x 3 board laid out as the game lays it out
(tile spacing 3.77 units, halves 1.6 x 0.8 units with their cut line on the
tile edge; even seeds add centre pins, the bottom-right tile carries the fix
marker), and /tmp/art_sheet.svg with every whole character. Render them with
`rsvg-convert /tmp/art_preview.svg -o /tmp/art_preview.png`.
"""

import os
import random
import re
import sys

RES = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "resources")
DELTA = 3.77                  # tile spacing and tile picture size, game units
HALF_W, HALF_H = 1.6, 0.8     # half picture size, game units
UNIT = 48.0                   # preview pixels per game unit
COLOURS = ["blue", "green", "red", "yellow"]
TILE_TINTS = ["#ffe3ec", "#e3f3ff", "#fff2cf", "#e6f8e0", "#efe6ff"]


def inner(name):
    """The body of a resource SVG and its viewBox, ready to nest."""
    with open(os.path.join(RES, name + ".svg"), encoding="utf-8") as f:
        text = f.read()
    view = re.search(r'viewBox="([^"]+)"', text).group(1)
    body = text[text.index(">", text.index("<svg")) + 1:text.rindex("</svg>")]
    return view, body


def nested(name, x, y, w, h, extra=""):
    view, body = inner(name)
    return (f'<svg x="{x:.3f}" y="{y:.3f}" width="{w:.3f}" height="{h:.3f}" viewBox="{view}" '
            f'{extra}>{body}</svg>')


def tint_filter(fid, colour):
    r, g, b = (int(colour[i:i + 2], 16) / 255 for i in (1, 3, 5))
    return (f'<filter id="{fid}" color-interpolation-filters="sRGB"><feColorMatrix type="matrix" '
            f'values="{r:.3f} 0 0 0 0  0 {g:.3f} 0 0 0  0 0 {b:.3f} 0 0  0 0 0 1 0"/></filter>')


def solved_board(rng, cols, rows):
    """halves[(c, r)][slot] = (colour index 1-4, is_big); shared edges complete each other."""
    halves = {}
    for r in range(rows):
        for c in range(cols):
            slots = [(rng.randint(1, 4), rng.random() < 0.5) for _ in range(4)]
            if r > 0:
                colour, big = halves[(c, r - 1)][2]
                slots[0] = (colour, not big)
            if c > 0:
                colour, big = halves[(c - 1, r)][1]
                slots[3] = (colour, not big)
            halves[(c, r)] = slots
    return halves


def side_half(halves, turns, c, r, side):
    """The half lying on a side of a cell, given each tile's quarter turns."""
    if (c, r) not in halves:
        return None
    return halves[(c, r)][(side - turns[(c, r)]) % 4]


def is_matched(halves, turns, c, r, side):
    mine = side_half(halves, turns, c, r, side)
    dc, dr = [(0, -1), (1, 0), (0, 1), (-1, 0)][side]
    other = side_half(halves, turns, c + dc, r + dr, (side + 2) % 4)
    if other is None:
        return None  # free
    return mine[0] == other[0] and mine[1] != other[1]


def half_svg(pattern, colour, big, slot, opacity):
    """One half inside a tile whose centre is the origin (preview pixels, y down)."""
    angle = (slot - 2) * 90             # slot 2 (bottom) shows the picture upright
    inset = DELTA / 2 - HALF_H / 2
    ox, oy = [(0, -inset), (inset, 0), (0, inset), (-inset, 0)][slot]
    flip = "" if big else " scale(1 -1)"  # small halves are flipped vertically
    name = f"Character/tilePattern{pattern:02d}_{colour:02d}{'Up' if big else 'Down'}"
    w, h = HALF_W * UNIT, HALF_H * UNIT
    return (f'<g transform="translate({ox * UNIT:.3f} {oy * UNIT:.3f}) rotate({angle}){flip}" '
            f'opacity="{opacity}">{nested(name, -w / 2, -h / 2, w, h)}</g>')


def board_preview(pattern, turned, seed, pin):
    rng = random.Random(seed)
    cols, rows = 3, 3
    halves = solved_board(rng, cols, rows)
    turns = {cell: 0 for cell in halves}
    for cell in rng.sample(sorted(halves), turned):
        turns[cell] = rng.randint(1, 3)
    tint = rng.choice(TILE_TINTS)
    size = DELTA * UNIT
    ox, oy = 320 - size * (cols - 1) / 2, 560 - size * (rows - 1) / 2
    parts = [nested("Background/back0%d" % rng.randint(1, 4), 0, 0, 640, 1136)]
    for (c, r) in sorted(halves):
        x, y = ox + c * size, oy + r * size
        parts.append(nested("Puzzle/tileShadow", x - size / 2, y - size / 2, size, size))
    for (c, r), slots in sorted(halves.items()):
        x, y = ox + c * size, oy + r * size
        good = all(is_matched(halves, turns, c, r, s) is not False for s in range(4))
        tile = [nested("Tile/tile_04", -size / 2, -size / 2, size, size,
                       f'filter="url(#{"tint" if good else "dim"})"')]
        for slot, (colour, big) in enumerate(slots):
            side = (slot + turns[(c, r)]) % 4
            opacity = 1 if is_matched(halves, turns, c, r, side) else 0.5
            tile.append(half_svg(pattern, colour, big, slot, opacity))
        parts.append(f'<g transform="translate({x:.3f} {y:.3f}) rotate({turns[(c, r)] * 90})">'
                     + "".join(tile) + "</g>")
        if pin:
            pin_size = size * 0.17
            parts.append(nested("Puzzle/centerPin", x - pin_size / 2, y - pin_size / 2, pin_size, pin_size,
                                'filter="url(#tint)"'))
    # one tile locked by a hint, to see the fix marker in place
    x, y = ox + (cols - 1) * size, oy + (rows - 1) * size
    parts.append(nested("Puzzle/fixSpark", x - size / 2, y - size / 2, size, size))
    dim = "#" + "".join(f"{int(int(tint[i:i + 2], 16) * 0.8):02x}" for i in (1, 3, 5))
    defs = f"<defs>{tint_filter('tint', tint)}{tint_filter('dim', dim)}</defs>"
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="640" height="1136" viewBox="0 0 640 1136">'
            + defs + "".join(parts) + "</svg>\n")


def character_sheet():
    parts = ['<rect width="100%" height="100%" fill="#e9eef5"/>']
    for p in range(8):
        for c in range(4):
            x, y = 20 + c * 190, 20 + p * 190
            parts.append(nested(f"Character/tilePattern{p + 1:02d}_{c + 1:02d}Up", x, y, 160, 80))
            parts.append(nested(f"Character/tilePattern{p + 1:02d}_{c + 1:02d}Down", x, y + 80, 160, 80))
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="780" height="1540" viewBox="0 0 780 1540">'
            + "".join(parts) + "</svg>\n")


def main():
    pattern = int(sys.argv[1]) if len(sys.argv) > 1 else 1
    turned = int(sys.argv[2]) if len(sys.argv) > 2 else 2
    seed = int(sys.argv[3]) if len(sys.argv) > 3 else 7
    with open("/tmp/art_preview.svg", "w", encoding="utf-8") as f:
        f.write(board_preview(pattern, turned, seed, pin=seed % 2 == 0))
    with open("/tmp/art_sheet.svg", "w", encoding="utf-8") as f:
        f.write(character_sheet())
    print("wrote /tmp/art_preview.svg and /tmp/art_sheet.svg")


if __name__ == "__main__":
    main()
