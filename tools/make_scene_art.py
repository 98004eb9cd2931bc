#!/usr/bin/env python3
"""Draws the scene pictures of the game as SVG under resources/.

Usage: python3 tools/make_scene_art.py [--check] [resources-dir]

With --check it writes nothing and fails when a picture under resources-dir is
not what it would write: a picture edited by hand is lost on the next run.

  WallPaper/wallPaper001-023   pages of the turning mode's select screen, 640 x 1040
  WallPaper/wallPaper071-093   pages of the exchange mode's select screen, 640 x 1040
  Opening/opening01-05         the opening story, 640 x 1136
  HowTo/howto1, howto2         the instruction panels, 560 x 420
  Title/titleBack              the title screen's background, 852 x 1494 round 640 x 1136
  ED/ClearA, ED/ClearB         the mode-clear pictures, 600 x 800

Every picture is a scene put together from small pieces (whales, waves,
islands, moon, stars, snow, leaves, boats, friends). The whales are the very
characters of the tiles, taken from make_art.py, so the scenes always match
the board. The same nanosvg rules apply as there: plain shapes with
presentation attributes, gradients in userSpaceOnUse coordinates. Fixed seeds
make two runs write identical files.
"""

import math
import os
import random
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import make_art as art  # noqa: E402
from make_art import el, group, num  # noqa: E402

PAGE_W, PAGE_H = 640, 1040       # one page of the select screen
SCREEN_W, SCREEN_H = 640, 1136   # the whole canvas
PANEL_W, PANEL_H = 560, 420      # an instruction panel
CARD_W, CARD_H = 600, 800        # a mode-clear picture
# The canvas grows from the design's 640 x 1136 to 640 x 1494 on the tallest phones (9 : 21) and
# to 852 x 1136 on tablets (3 : 4). A full-screen background drawn for both holds the design in its
# middle, its sky and sea running on round it, so that no shape cuts what the design shows.
ROOM_W, ROOM_H = 852, 1494

INK = art.INK
WHITE = "#ffffff"

# --------------------------------------------------------------------------
# A picture under construction


class Pic:
    """A picture drawn in its design's coordinates, w x h. With room (a larger size), the design
    sits in the middle of it: left, top, right and bottom are the picture's edges in the design's
    coordinates, which skies and seas reach."""

    def __init__(self, w, h, seed, room=None):
        self.w, self.h = w, h
        self.room = room
        rw, rh = room or (w, h)
        self.dx, self.dy = (rw - w) // 2, (rh - h) // 2
        self.left, self.top, self.right, self.bottom = -self.dx, -self.dy, rw - self.dx, rh - self.dy
        self.rng = random.Random(seed)
        self.room_rng = random.Random(seed + 100000)  # for the room only: the design stays as it is
        self.items, self.defs = [], []

    def add(self, *items):
        for item in items:
            if isinstance(item, (list, tuple)):
                self.add(*item)
            elif item:
                self.items.append(item)

    def around(self, box):
        """The room beyond a box that reaches the design's edges, as boxes: beside it where it reaches
        the sides, above and below where it reaches the top or (nearly) the bottom."""
        if not self.room:
            return []
        x0, y0, x1, y1 = box
        up, down = y0 <= 0, y1 >= self.h - 60
        top, bottom = self.top - 20 if up else y0, self.bottom + 20 if down else y1
        out = []
        if x0 <= 0:
            out.append((self.left - 20, top, x0, bottom))
        if x1 >= self.w:
            out.append((x1, top, self.right + 20, bottom))
        if up:
            out.append((x0, self.top - 20, x1, y0))
        if down:
            out.append((x0, y1, x1, self.bottom + 20))
        return out

    def linear(self, x1, y1, x2, y2, stops):
        gid = f"g{len(self.defs)}"
        self.defs.append(art.linear_gradient(gid, x1, y1, x2, y2, _stops(stops)))
        return f"url(#{gid})"

    def radial(self, cx, cy, r, stops):
        gid = f"g{len(self.defs)}"
        self.defs.append(art.radial_gradient(gid, cx, cy, r, _stops(stops)))
        return f"url(#{gid})"

    def svg(self):
        if not self.room:
            return art.document(self.w, self.h, self.items, self.defs)
        moved = group(self.items, transform=f"translate({self.dx} {self.dy})")
        return art.document(*self.room, [moved], self.defs)


def _stops(stops):
    return [(s[0], s[1], s[2] if len(s) > 2 else None) for s in stops]


def at(x, y, s=1.0, rot=0.0, flip=False):
    t = f"translate({num(x)} {num(y)})"
    if rot:
        t += f" rotate({num(rot)})"
    if flip:
        t += f" scale({num(-s)} {num(s)})"
    elif s != 1:
        t += f" scale({num(s)})"
    return t


def mix(a, b, t):
    return art.mix(a, b, t)


# --------------------------------------------------------------------------
# Whales


GREY = dict(name="grey", body="#c6c6cc", dark="#7c7c86", belly="#efeff1", shade="#b0b0b8",
            cheek="#d6cfd3", accent="#bcbcc4", accent_dark="#8a8a94")


def palette(colour, grey=0.0):
    """Palette of colour 1-4 ("grey" for none), faded towards grey by `grey` (0-1)."""
    if colour == "grey":
        return GREY
    base = art.PALETTES[colour]
    if grey <= 0:
        return base
    return {k: (mix(v, GREY[k], grey) if v.startswith("#") else v) for k, v in base.items()}


def mood_shapes(p, mood):
    """A plain whale with a face other than the patterns' own."""
    body = [art.tail(p), art.body_fill(p), *art.belly(p), *art.belly_grooves(p), art.body_line(p),
            *art.gloss(), *art.flippers(p)]
    face = []
    if mood == "sad":
        face += art.eyes("round", y=60)
        for side in (-1, 1):
            x0, x1 = 80 + side * 32, 80 + side * 15
            face.append(art.shape(el("path", d=f"M{x0} 47 L{x1} 41", stroke=INK, stroke_width=3.4,
                                     stroke_linecap="round"), 40, 48))
        face.append(art.shape(el("path", d="M72 77 Q80 70 88 77", fill="none", stroke=INK,
                                 stroke_width=3.4, stroke_linecap="round"), 70, 78))
        face.append(art.shape(el("path", d="M46 68 C42 75 42 80 46 81 C50 80 50 75 46 68Z",
                                 fill="#cfe9f7", stroke="#7fb6d6", stroke_width=2.0), 67, 82))
    elif mood == "surprised":
        face += art.eyes("round", y=57) + art.mouth("o", y=70)
    elif mood == "happy":
        face += art.eyes("happy", y=58) + art.cheeks(p) + art.mouth("open", y=68)
    elif mood == "sleepy":
        face += art.eyes("sleepy", y=60) + art.cheeks(p, y=70) + art.mouth("o", y=70)
    else:
        raise ValueError(mood)
    return body + face


def whale(cx, cy, size, colour, pattern=1, rot=0.0, flip=False, mood=None, grey=0.0, opacity=None):
    """A whole little whale, `size` units wide, centred on (cx, cy)."""
    p = palette(colour, grey)
    shapes = mood_shapes(p, mood) if mood else art.PATTERNS[pattern - 1](p)
    s = size / 160
    tf = at(cx, cy, s, rot, flip) + " translate(-80 -80)"
    return group([sh.svg for sh in shapes], transform=tf, opacity=opacity)


def whale_up_half(p):
    """The head half of the plain whale, cut along its waist (y = 80)."""
    dome = "M10 80 C10 43 40 25 80 25 C120 25 150 43 150 80Z"
    belly = art.clip_convex(art.clip_convex(art.ellipse_points(80, 104, 55, 36, steps=64), art.BODY_POLY),
                            [(0, 0), (160, 0), (160, 80), (0, 80)])
    return [
        *[s.svg for s in art.spout_fountain()],
        el("path", d=dome, fill=p["body"]),
        el("path", d=art.path_d(belly), fill=p["belly"]),
        el("path", d="M10 80 C10 43 40 25 80 25 C120 25 150 43 150 80", fill="none", stroke=p["dark"],
           stroke_width=art.OUTLINE, stroke_linejoin="round"),
        *[s.svg for s in art.gloss() + art.eyes("round") + art.cheeks(p) + art.mouth("smile")],
    ]


def whale_down_half(p):
    """The tail half of the plain whale, cut along its waist; drawn from y = 80 down."""
    bottom = "M150 80 C150 117 121 133 80 133 C39 133 10 117 10 80Z"
    belly = art.clip_convex(art.clip_convex(art.ellipse_points(80, 104, 55, 36, steps=64), art.BODY_POLY),
                            [(0, 80), (160, 80), (160, 160), (0, 160)])
    return [
        art.tail(p).svg,
        el("path", d=bottom, fill=p["body"]),
        el("path", d=art.path_d(belly), fill=p["belly"]),
        *[s.svg for s in art.belly_grooves(p)],
        el("path", d="M150 80 C150 117 121 133 80 133 C39 133 10 117 10 80", fill="none", stroke=p["dark"],
           stroke_width=art.OUTLINE, stroke_linejoin="round"),
        *[s.svg for s in art.flippers(p)],
    ]


# --------------------------------------------------------------------------
# Tiles, as the board shows them


def tile(cx, cy, size, tint, halves=(), lifted=False):
    """A board tile of `size` units centred on (cx, cy) with halves on its edges.

    `halves` holds up to four (slot, colour, big) entries, slot 0 top, 1 right,
    2 bottom, 3 left. As on the board, a half lies inside the tile with its cut
    line on the edge, 1.6 x 0.8 of the tile's 3.77 units.
    """
    s = size / 256
    face = [
        art.rounded_rect(6, 8, 244, 242, 46, fill="#2a2540", fill_opacity=0.18 if lifted else 0.08,
                         transform="translate(6 14)" if lifted else None),
        art.rounded_rect(6, 8, 244, 242, 46, fill=mix(tint, "#8a8a9a", 0.35)),
        art.rounded_rect(6, 6, 244, 234, 46, fill=mix(tint, "#ffffff", 0.3)),
        art.rounded_rect(12, 11, 232, 222, 40, fill=tint),
        el("path", d="M36 70 C36 48 48 36 70 36", fill="none", stroke="#ffffff", stroke_width=6.0,
           stroke_linecap="round"),
    ]
    half_w = 256 * 1.6 / 3.77
    hs = half_w / 160
    for slot, colour, big in halves:
        rot = (180, 270, 0, 90)[slot]
        p = palette(colour)
        # the half's local frame: cut line on y = 0, body towards negative y (into the tile)
        if big:
            body = group(whale_up_half(p), transform=f"scale({num(hs)}) translate(-80 -80)")
        else:
            body = group(whale_down_half(p), transform=f"scale({num(hs)} {num(-hs)}) translate(-80 -80)")
        face.append(group([body], transform=f"translate(128 123) rotate({rot}) translate(0 117)"))
    return group(face, transform=f"translate({num(cx)} {num(cy)}) scale({num(s)}) translate(-128 -128)")


# --------------------------------------------------------------------------
# Sky and weather


def sky(p, stops, y0=0, y1=None):
    fill = p.linear(0, y0, 0, p.h if y1 is None else y1, stops)
    if p.room:  # a little past the edges, so that no seam shows where the picture is scaled
        p.add(el("rect", x=p.left - 10.0, y=p.top - 10.0, width=p.right - p.left + 20.0,
                 height=p.bottom - p.top + 20.0, fill=fill))
    else:
        p.add(el("rect", x=0.0, y=0.0, width=float(p.w), height=float(p.h), fill=fill))


def sun(p, x, y, r, core="#fff6cf", halo="#fff4c4", rays=False):
    p.add(el("circle", cx=float(x), cy=float(y), r=r * 2.4, fill=p.radial(x, y, r * 2.4, [(0, halo, 0.9), (1, halo, 0)])))
    if rays:
        for k in range(12):
            a = math.radians(k * 30)
            x0, y0 = x + math.cos(a) * r * 1.25, y + math.sin(a) * r * 1.25
            x1, y1 = x + math.cos(a) * r * 1.65, y + math.sin(a) * r * 1.65
            p.add(el("path", d=f"M{num(x0)} {num(y0)} L{num(x1)} {num(y1)}", stroke=core,
                     stroke_width=r * 0.16, stroke_linecap="round"))
    p.add(el("circle", cx=float(x), cy=float(y), r=float(r), fill=core))


def moon(p, x, y, r, full=False, colour="#fff3c4"):
    p.add(el("circle", cx=float(x), cy=float(y), r=r * 2.2,
             fill=p.radial(x, y, r * 2.2, [(0, colour, 0.45), (1, colour, 0)])))
    if full:
        p.add(el("circle", cx=float(x), cy=float(y), r=float(r), fill=colour))
        for dx, dy, cr in ((-0.3, -0.2, 0.18), (0.25, 0.15, 0.24), (-0.1, 0.45, 0.12), (0.35, -0.4, 0.1)):
            p.add(el("circle", cx=x + dx * r, cy=y + dy * r, r=cr * r, fill=mix(colour, "#d9b86a", 0.35),
                     fill_opacity=0.6))
    else:
        d = (f"M{num(x)} {num(y - r)} A{num(r)} {num(r)} 0 1 0 {num(x + r * 0.97)} {num(y + r * 0.26)} "
             f"A{num(r * 0.82)} {num(r * 0.82)} 0 1 1 {num(x)} {num(y - r)}Z")
        p.add(el("path", d=d, fill=colour))


def stars(p, n, box, colour="#fff8d8", rmin=3, rmax=8):
    x0, y0, x1, y1 = box
    for _ in range(n):
        x, y, r = p.rng.uniform(x0, x1), p.rng.uniform(y0, y1), p.rng.uniform(rmin, rmax)
        p.add(el("path", d=art.sparkle_d(x, y, r, 0.25), fill=colour, fill_opacity=p.rng.uniform(0.55, 1.0)))


def dots(p, n, box, colour, rmin=1.5, rmax=3.0, opacity=0.8):
    x0, y0, x1, y1 = box
    for _ in range(n):
        p.add(el("circle", cx=p.rng.uniform(x0, x1), cy=p.rng.uniform(y0, y1), r=p.rng.uniform(rmin, rmax),
                 fill=colour, fill_opacity=opacity))


def cloud(x, y, s, fill="#ffffff", opacity=0.9):
    return art.cloud(x, y, s, fill=fill, opacity=opacity)


def rainbow(p, cx, cy, r, band=18, opacity=0.85, foot=None):
    """An arch of six bands; with a foot, its ends run on straight down to that height (behind the
    sea or the land drawn over them) rather than stopping in the sky."""
    colours = ["#ff8fa3", "#ffb870", "#ffe27a", "#9be38f", "#8fd3f5", "#b9a2f0"]
    for k, c in enumerate(colours):
        rr = r - k * band
        d = f"M{num(cx - rr)} {num(cy)} A{num(rr)} {num(rr)} 0 0 1 {num(cx + rr)} {num(cy)}"
        if foot is not None:
            d = f"M{num(cx - rr)} {num(foot)} L" + d[1:] + f" L{num(cx + rr)} {num(foot)}"
        p.add(el("path", d=d, fill="none", stroke=c, stroke_width=band + 0.5, stroke_opacity=opacity))


def scatter_round(p, scatter, n, box, *args, **kw):
    """Runs a scatter drawn over `box` (rain, confetti) on over the room beyond it, as thick."""
    x0, y0, x1, y1 = box
    per_unit = n / ((x1 - x0) * (y1 - y0))
    design_rng, p.rng = p.rng, p.room_rng
    for bx0, by0, bx1, by1 in p.around(box):
        scatter(p, round(per_unit * (bx1 - bx0) * (by1 - by0)), (bx0, by0, bx1, by1), *args, **kw)
    p.rng = design_rng


def rain(p, n, box, colour="#eef6ff", slant=8):
    x0, y0, x1, y1 = box
    d = ""
    for _ in range(n):
        x, y, l = p.rng.uniform(x0, x1), p.rng.uniform(y0, y1), p.rng.uniform(18, 32)
        d += f"M{num(x)} {num(y)} l{num(-slant)} {num(l)}"
    p.add(el("path", d=d, stroke=colour, stroke_width=3.0, stroke_linecap="round", stroke_opacity=0.75))


def snow(p, n, box, colour="#ffffff", rmin=2.5, rmax=6.5):
    x0, y0, x1, y1 = box
    for _ in range(n):
        x, y, r = p.rng.uniform(x0, x1), p.rng.uniform(y0, y1), p.rng.uniform(rmin, rmax)
        if r > 5.2:
            arms = "".join(f"M{num(x - r * math.cos(a))} {num(y - r * math.sin(a))} "
                           f"L{num(x + r * math.cos(a))} {num(y + r * math.sin(a))}"
                           for a in (0, math.pi / 3, 2 * math.pi / 3))
            p.add(el("path", d=arms, stroke=colour, stroke_width=2.2, stroke_linecap="round"))
        else:
            p.add(el("circle", cx=x, cy=y, r=r, fill=colour, fill_opacity=0.9))


def leaf_d(s):
    return (f"M0 {num(-s)} C{num(s * 0.7)} {num(-s * 0.5)} {num(s * 0.6)} {num(s * 0.5)} 0 {num(s)} "
            f"C{num(-s * 0.6)} {num(s * 0.5)} {num(-s * 0.7)} {num(-s * 0.5)} 0 {num(-s)}Z")


def falling(p, n, box, colours, smin=6, smax=12, kind="leaf"):
    """Falling leaves or blossom petals."""
    x0, y0, x1, y1 = box
    for _ in range(n):
        x, y, s = p.rng.uniform(x0, x1), p.rng.uniform(y0, y1), p.rng.uniform(smin, smax)
        c = p.rng.choice(colours)
        rot = p.rng.uniform(0, 180)
        if kind == "leaf":
            p.add(group([el("path", d=leaf_d(s), fill=c),
                         el("path", d=f"M0 {num(-s * 0.8)} L0 {num(s * 0.9)}", stroke=mix(c, "#5a3a20", 0.4),
                            stroke_width=1.5)], transform=at(x, y, 1, rot)))
        else:
            p.add(el("ellipse", cx=0.0, cy=0.0, rx=s, ry=s * 0.6, fill=c, fill_opacity=0.9,
                     transform=at(x, y, 1, rot)))


def aurora(p, y, colours, height=140):
    for k, c in enumerate(colours):
        yy = y + k * 50
        d = (f"M-20 {yy} C120 {yy - 70} 220 {yy + 60} 340 {yy - 10} C460 {yy - 80} 560 {yy + 30} 660 {yy - 40} "
             f"L660 {yy - 40 + height} C560 {yy + 30 + height} 460 {yy - 80 + height} 340 {yy - 10 + height} "
             f"C220 {yy + 60 + height} 120 {yy - 70 + height} -20 {yy + height}Z")
        p.add(el("path", d=d, fill=p.linear(0, yy - 60, 0, yy + height, [(0, c, 0), (0.5, c, 0.55), (1, c, 0)])))


def firework(x, y, r, colour, rays=14):
    out = []
    for k in range(rays):
        a = 2 * math.pi * k / rays
        x0, y0 = x + math.cos(a) * r * 0.3, y + math.sin(a) * r * 0.3
        x1, y1 = x + math.cos(a) * r, y + math.sin(a) * r
        out.append(el("path", d=f"M{num(x0)} {num(y0)} L{num(x1)} {num(y1)}", stroke=colour,
                      stroke_width=max(2.0, r * 0.06), stroke_linecap="round"))
        out.append(el("circle", cx=x + math.cos(a) * r * 1.12, cy=y + math.sin(a) * r * 1.12, r=max(2.0, r * 0.05),
                      fill=colour))
    out.append(el("circle", cx=float(x), cy=float(y), r=r * 0.12, fill="#ffffff"))
    return group(out)


def sparkles(p, spots, fill="#fff3a8", stroke="#ffc83d"):
    for x, y, r in spots:
        p.add(el("path", d=art.sparkle_d(x, y, r), fill=fill, stroke=stroke, stroke_width=max(1.5, r * 0.12),
                 stroke_linejoin="round"))


def hearts(p, spots, fill="#ff8fb3", stroke="#d9567f"):
    for x, y, s in spots:
        p.add(el("path", d=art.heart_d(x, y, s), fill=fill, stroke=stroke, stroke_width=max(1.5, s * 0.2),
                 stroke_linejoin="round"))


def notes(p, spots, colour="#5b4f8a"):
    for x, y, s in spots:
        p.add(group([el("ellipse", cx=0.0, cy=0.0, rx=7.0, ry=5.5, fill=colour, transform="rotate(-20)"),
                     el("path", d="M6 -2 L6 -30 Q14 -24 18 -16", fill="none", stroke=colour, stroke_width=3.0,
                        stroke_linecap="round", stroke_linejoin="round")], transform=at(x, y, s)))


def confetti(p, n, box, colours):
    x0, y0, x1, y1 = box
    for _ in range(n):
        x, y = p.rng.uniform(x0, x1), p.rng.uniform(y0, y1)
        c = p.rng.choice(colours)
        if p.rng.random() < 0.5:
            p.add(el("rect", x=-5.0, y=-2.5, width=10.0, height=5.0, fill=c, transform=at(x, y, 1, p.rng.uniform(0, 180))))
        else:
            p.add(el("circle", cx=x, cy=y, r=p.rng.uniform(3, 5), fill=c))


# --------------------------------------------------------------------------
# Sea and land


def wave(p, y, amp, length, phase, fill, bottom=None):
    if p.room:
        return roomy_wave(p, y, amp, length, phase, fill, bottom)
    bottom = p.h if bottom is None else bottom
    pts = [f"M-20 {num(bottom)}", f"L-20 {num(y)}"]
    x = -20.0 - (phase * 7) % length
    pts.append(f"L{num(x)} {num(y)}")
    while x < p.w + 20:
        pts.append(f"Q{num(x + length / 4)} {num(y - amp)} {num(x + length / 2)} {num(y)}")
        pts.append(f"Q{num(x + 3 * length / 4)} {num(y + amp)} {num(x + length)} {num(y)}")
        x += length
    pts.append(f"L{num(x)} {num(bottom)}Z")
    p.add(el("path", d=" ".join(pts), fill=fill))


def roomy_wave(p, y, amp, length, phase, fill, bottom=None):
    """The same wave as across the design, run on by half waves to the picture's sides."""
    bottom = p.bottom if bottom is None else bottom
    half = length / 2
    x, crest = -20.0 - (phase * 7) % length, True
    while x > p.left - 20:
        x, crest = x - half, not crest
    pts = [f"M{num(x)} {num(bottom)}", f"L{num(x)} {num(y)}"]
    while x < p.right + 20:
        pts.append(f"Q{num(x + half / 2)} {num(y - amp if crest else y + amp)} {num(x + half)} {num(y)}")
        x, crest = x + half, not crest
    pts.append(f"L{num(x)} {num(bottom)}Z")
    p.add(el("path", d=" ".join(pts), fill=fill))


def sea(p, y, light, mid, deep, amp=14, bottom=None):
    """Three bands of waves from y down, lighter at the back."""
    wave(p, y, amp * 0.8, 170, 0, light, bottom)
    wave(p, y + 30, amp, 210, 3, mid, bottom)
    wave(p, y + 70, amp * 1.2, 250, 5, p.linear(0, y + 60, 0, p.h, [(0, mix(mid, deep, 0.5)), (1, deep)]), bottom)


def glints(p, spots, colour="#ffffff", opacity=0.7):
    d = "".join(f"M{num(x)} {num(y)} L{num(x + w)} {num(y)}" for x, y, w in spots)
    p.add(el("path", d=d, stroke=colour, stroke_opacity=opacity, stroke_width=5.0, stroke_linecap="round"))


def hill(p, y, fill, bumps=((0, 0), (0.5, -40), (1, 0)), bottom=None):
    """Rolling ground: a smooth curve through (fraction of width, height offset) points."""
    bottom = p.h if bottom is None else bottom
    pts = [(-20 + f * (p.w + 40), y + dy) for f, dy in bumps]
    d = f"M-20 {num(bottom)} L{num(pts[0][0])} {num(pts[0][1])}"
    for (xa, ya), (xb, yb) in zip(pts, pts[1:]):
        mx = (xa + xb) / 2
        d += f" C{num(mx)} {num(ya)} {num(mx)} {num(yb)} {num(xb)} {num(yb)}"
    d += f" L{num(p.w + 20)} {num(bottom)}Z"
    p.add(el("path", d=d, fill=fill))


def island(cx, y, w, h, sand="#f6e1a8", grass=None, shade=None):
    d = (f"M{num(cx - w / 2)} {num(y)} C{num(cx - w * 0.42)} {num(y - h)} {num(cx + w * 0.42)} {num(y - h)} "
         f"{num(cx + w / 2)} {num(y)}Z")
    out = [el("path", d=d, fill=sand)]
    if grass:
        g = (f"M{num(cx - w * 0.36)} {num(y - h * 0.55)} C{num(cx - w * 0.3)} {num(y - h * 0.98)} "
             f"{num(cx + w * 0.3)} {num(y - h * 0.98)} {num(cx + w * 0.36)} {num(y - h * 0.55)} "
             f"C{num(cx + w * 0.15)} {num(y - h * 0.68)} {num(cx - w * 0.15)} {num(y - h * 0.62)} "
             f"{num(cx - w * 0.36)} {num(y - h * 0.55)}Z")
        out.append(el("path", d=g, fill=grass))
    out.append(el("path", d=f"M{num(cx - w / 2)} {num(y)} L{num(cx + w / 2)} {num(y)}", stroke=shade or mix(sand, "#000000", 0.1),
                  stroke_width=5.0, stroke_linecap="round"))
    return group(out)


def palm(x, y, h, lean=0.15, frond="#6fcf7a", trunk="#c9925a"):
    tx, ty = x + h * lean, y - h
    out = [el("path", d=f"M{num(x)} {num(y)} Q{num(x - h * 0.05)} {num(y - h * 0.6)} {num(tx)} {num(ty)}",
              fill="none", stroke=trunk, stroke_width=h * 0.09, stroke_linecap="round")]
    for k in range(5):
        a = math.radians(-160 + k * 35)
        ex, ey = tx + math.cos(a) * h * 0.55, ty + math.sin(a) * h * 0.4 + h * 0.12
        cx1, cy1 = tx + math.cos(a) * h * 0.3, ty - h * 0.2
        out.append(el("path", d=f"M{num(tx)} {num(ty)} Q{num(cx1)} {num(cy1)} {num(ex)} {num(ey)} "
                                f"Q{num(cx1 + 6)} {num(cy1 + h * 0.12)} {num(tx)} {num(ty)}Z", fill=frond))
    out.append(el("circle", cx=tx - 6, cy=ty + 8, r=h * 0.045, fill="#9b6a3a"))
    out.append(el("circle", cx=tx + 6, cy=ty + 10, r=h * 0.045, fill="#8a5a2e"))
    return group(out)


def tree(x, y, s, crown="#7fd08a", trunk="#b98a5a", round_=True):
    out = [el("path", d=f"M{num(x)} {num(y)} L{num(x)} {num(y - s * 0.9)}", stroke=trunk, stroke_width=s * 0.16,
              stroke_linecap="round")]
    if round_:
        for dx, dy, r in ((0, -1.15, 0.5), (-0.38, -0.85, 0.38), (0.38, -0.85, 0.38), (0, -0.75, 0.42)):
            out.append(el("circle", cx=x + dx * s, cy=y + dy * s, r=r * s, fill=crown))
        out.append(el("circle", cx=x - 0.15 * s, cy=y - 1.3 * s, r=0.14 * s, fill="#ffffff", fill_opacity=0.35))
    else:  # a fir
        for k in range(3):
            w, top = s * (0.7 - k * 0.15), y - s * (0.55 + k * 0.4)
            out.append(el("path", d=f"M{num(x - w)} {num(top + s * 0.5)} L{num(x)} {num(top - s * 0.25)} "
                                    f"L{num(x + w)} {num(top + s * 0.5)}Z", fill=crown))
    return group(out)


def mountain(p, x, y, w, h, fill, cap="#ffffff"):
    p.add(el("path", d=f"M{num(x - w / 2)} {num(y)} L{num(x - w * 0.08)} {num(y - h)} Q{num(x)} {num(y - h * 1.04)} "
                       f"{num(x + w * 0.08)} {num(y - h)} L{num(x + w / 2)} {num(y)}Z", fill=fill))
    if cap:
        p.add(el("path", d=f"M{num(x - w * 0.08)} {num(y - h)} Q{num(x)} {num(y - h * 1.04)} {num(x + w * 0.08)} {num(y - h)} "
                           f"L{num(x + w * 0.2)} {num(y - h * 0.72)} L{num(x + w * 0.1)} {num(y - h * 0.78)} "
                           f"L{num(x)} {num(y - h * 0.7)} L{num(x - w * 0.1)} {num(y - h * 0.78)} "
                           f"L{num(x - w * 0.2)} {num(y - h * 0.72)}Z", fill=cap))


def flowers(p, n, box, colours, smin=6, smax=11):
    x0, y0, x1, y1 = box
    for _ in range(n):
        x, y, s = p.rng.uniform(x0, x1), p.rng.uniform(y0, y1), p.rng.uniform(smin, smax)
        c = p.rng.choice(colours)
        petals = [el("circle", cx=x + math.cos(a) * s * 0.8, cy=y + math.sin(a) * s * 0.8, r=s * 0.55, fill=c)
                  for a in (k * 2 * math.pi / 5 for k in range(5))]
        p.add(group(petals + [el("circle", cx=x, cy=y, r=s * 0.42, fill="#ffe27a")]))


def grass_tufts(p, n, box, colour):
    x0, y0, x1, y1 = box
    d = ""
    for _ in range(n):
        x, y = p.rng.uniform(x0, x1), p.rng.uniform(y0, y1)
        d += f"M{num(x - 6)} {num(y)} L{num(x - 3)} {num(y - 12)} M{num(x)} {num(y)} L{num(x)} {num(y - 16)} M{num(x + 6)} {num(y)} L{num(x + 3)} {num(y - 12)}"
    p.add(el("path", d=d, stroke=colour, stroke_width=3.0, stroke_linecap="round"))


def seaweed(x, base, h, sway, fill):
    return art.seaweed(x, base, h, sway, fill)


def coral(x, y, s, colour):
    branches = [((0, 0), (0, -70)), ((0, -30), (-28, -60)), ((0, -45), (26, -80)), ((-28, -60), (-36, -86)),
                ((0, -70), (-6, -96)), ((26, -80), (40, -100)), ((-14, -44), (-44, -50))]
    d = "".join(f"M{num(x + a[0] * s)} {num(y + a[1] * s)} L{num(x + b[0] * s)} {num(y + b[1] * s)}" for a, b in branches)
    return el("path", d=d, stroke=colour, stroke_width=14 * s, stroke_linecap="round", stroke_linejoin="round", fill="none")


def shell(x, y, s, colour="#ffd0dc"):
    d = "M-20 0 C-22 -20 -10 -28 0 -28 C10 -28 22 -20 20 0 Q0 8 -20 0Z"
    ribs = "M0 -26 L0 2 M-10 -24 L-6 2 M10 -24 L6 2 M-17 -14 L-13 2 M17 -14 L13 2"
    return group([el("path", d=d, fill=colour, stroke=mix(colour, "#a05070", 0.4), stroke_width=3.0, stroke_linejoin="round"),
                  el("path", d=ribs, stroke=mix(colour, "#a05070", 0.3), stroke_width=2.0, stroke_linecap="round")],
                 transform=at(x, y, s))


def starfish(x, y, r, fill="#ffb8a8", stroke="#f08f7c", rot=0):
    return el("path", d=art.path_d(art.star_points(0, 0, r, r * 0.45)), fill=fill, stroke=stroke,
              stroke_width=max(2.0, r * 0.14), stroke_linejoin="round", transform=at(x, y, 1, rot))


def bubbles(p, n, box, rmin=5, rmax=16):
    x0, y0, x1, y1 = box
    p.add(art.bubbles(p.rng, n, x0, x1, y0, y1, rmin, rmax))


def light_rays(p, xs, length, opacity=0.22):
    fill = p.linear(0, 0, 0, length, [(0, "#ffffff", opacity), (1, "#ffffff", 0)])
    for x, w in xs:
        p.add(el("path", d=f"M{x} 0 L{x + w} 0 L{x + w * 2.4} {length} L{x + w * 0.8} {length}Z", fill=fill))


# --------------------------------------------------------------------------
# Things and places


def hut(x, y, s, wall="#fff4e2", roof="#ff9aa6", door="#8fd3f5"):
    """The whales' round little house standing on (x, y)."""
    out = [
        art.rounded_rect(-60, -90, 120, 90, 22, fill=wall, stroke="#c9a77a", stroke_width=4.0),
        el("path", d="M-78 -80 Q-70 -150 0 -158 Q70 -150 78 -80 Q0 -96 -78 -80Z", fill=roof,
           stroke=mix(roof, "#000000", 0.25), stroke_width=4.0, stroke_linejoin="round"),
        el("path", d="M-18 0 L-18 -36 A18 18 0 0 1 18 -36 L18 0Z", fill=door, stroke="#c9a77a", stroke_width=4.0),
        el("circle", cx=34.0, cy=-52.0, r=12.0, fill="#fff7c8", stroke="#c9a77a", stroke_width=4.0),
        el("path", d="M34 -64 L34 -40 M22 -52 L46 -52", stroke="#c9a77a", stroke_width=3.0),
        el("path", d="M40 -140 L40 -168 L56 -168 L56 -128", fill=mix(roof, "#ffffff", 0.3),
           stroke=mix(roof, "#000000", 0.25), stroke_width=4.0, stroke_linejoin="round"),
        el("path", d=art.heart_d(48, -190, 9), fill="#ffffff", fill_opacity=0.85),
    ]
    return group(out, transform=at(x, y, s))


def sailboat(x, y, s, sail="#ffffff", hull="#ff8f8f", flag="#ffd45c", passengers=()):
    out = [
        el("path", d="M0 -20 L0 -190", stroke="#9b6a3a", stroke_width=6.0, stroke_linecap="round"),
        el("path", d="M8 -180 Q80 -110 92 -40 L8 -40Z", fill=sail, stroke="#c9c2d8", stroke_width=4.0, stroke_linejoin="round"),
        el("path", d="M-8 -160 Q-50 -100 -60 -44 L-8 -44Z", fill=mix(sail, "#8fd3f5", 0.35), stroke="#c9c2d8",
           stroke_width=4.0, stroke_linejoin="round"),
        el("path", d="M0 -190 L30 -182 L0 -174Z", fill=flag),
    ]
    for k, (colour, pattern) in enumerate(passengers):
        out.append(whale(-48 + k * 48, -50, 62, colour, pattern))
    out += [
        el("path", d="M-110 -30 L110 -30 Q96 16 60 20 L-60 20 Q-96 16 -110 -30Z", fill=hull,
           stroke=mix(hull, "#000000", 0.25), stroke_width=5.0, stroke_linejoin="round"),
        el("path", d="M-100 -14 L100 -14", stroke="#ffffff", stroke_width=5.0, stroke_opacity=0.8),
    ]
    return group(out, transform=at(x, y, s))


def paper_boat(x, y, s, colour="#ffffff"):
    return group([
        el("path", d="M-40 0 L40 0 L28 16 L-28 16Z", fill=colour, stroke="#9aa3c0", stroke_width=2.5, stroke_linejoin="round"),
        el("path", d="M-24 0 L0 -34 L24 0Z", fill=mix(colour, "#dfe6f5", 0.5), stroke="#9aa3c0", stroke_width=2.5,
           stroke_linejoin="round"),
    ], transform=at(x, y, s))


def fish(x, y, s, colour, flip=False):
    dark = mix(colour, "#000000", 0.25)
    return group([
        el("path", d="M18 0 L34 -12 L32 12Z", fill=colour, stroke=dark, stroke_width=2.5, stroke_linejoin="round"),
        el("ellipse", cx=0.0, cy=0.0, rx=22.0, ry=13.0, fill=colour, stroke=dark, stroke_width=2.5),
        el("path", d="M2 -10 Q8 0 2 10", fill="none", stroke=dark, stroke_width=2.0),
        el("circle", cx=-11.0, cy=-3.0, r=3.2, fill=INK),
        el("circle", cx=-10.0, cy=-4.2, r=1.1, fill=WHITE),
    ], transform=at(x, y, s, flip=flip))


def school(p, n, box, colour, s=0.6, flip=False):
    x0, y0, x1, y1 = box
    for _ in range(n):
        p.add(fish(p.rng.uniform(x0, x1), p.rng.uniform(y0, y1), s * p.rng.uniform(0.8, 1.2), colour, flip))


def octopus(x, y, s, colour="#c7a4f2"):
    dark = mix(colour, "#000000", 0.3)
    arms = []
    for k in range(5):
        ax = -36 + k * 18
        sway = 10 if k % 2 else -10
        arms.append(el("path", d=f"M{ax} 0 Q{ax + sway} 30 {ax - sway * 0.5} 52", fill="none", stroke=colour,
                       stroke_width=13.0, stroke_linecap="round"))
    return group(arms + [
        el("path", d="M-48 8 C-52 -40 -26 -62 0 -62 C26 -62 52 -40 48 8 Q0 20 -48 8Z", fill=colour, stroke=dark,
           stroke_width=4.0, stroke_linejoin="round"),
        el("circle", cx=-16.0, cy=-20.0, r=6.5, fill=INK), el("circle", cx=16.0, cy=-20.0, r=6.5, fill=INK),
        el("circle", cx=-14.0, cy=-23.0, r=2.2, fill=WHITE), el("circle", cx=18.0, cy=-23.0, r=2.2, fill=WHITE),
        el("path", d="M-7 -6 Q0 0 7 -6", fill="none", stroke=INK, stroke_width=3.0, stroke_linecap="round"),
        el("ellipse", cx=-30.0, cy=-8.0, rx=7.0, ry=4.0, fill="#ff9ab4", fill_opacity=0.7),
        el("ellipse", cx=30.0, cy=-8.0, rx=7.0, ry=4.0, fill="#ff9ab4", fill_opacity=0.7),
        el("ellipse", cx=-22.0, cy=-44.0, rx=9.0, ry=5.0, fill=WHITE, fill_opacity=0.45, transform="rotate(-30 -22 -44)"),
    ], transform=at(x, y, s))


def crab(x, y, s, colour="#ff8a7a"):
    dark = mix(colour, "#000000", 0.3)
    legs = "".join(f"M{side * 22} {4 + k * 7} L{side * 42} {10 + k * 9}" for side in (-1, 1) for k in range(3))
    return group([
        el("path", d=legs, stroke=dark, stroke_width=4.0, stroke_linecap="round"),
        el("path", d="M-26 -6 L-40 -30 M26 -6 L40 -30", stroke=dark, stroke_width=5.0, stroke_linecap="round"),
        el("path", d="M-40 -30 m-12 0 a12 12 0 1 1 12 12 L-40 -30Z", fill=colour, stroke=dark, stroke_width=3.0),
        el("path", d="M40 -30 m12 0 a12 12 0 1 0 -12 12 L40 -30Z", fill=colour, stroke=dark, stroke_width=3.0),
        el("ellipse", cx=0.0, cy=4.0, rx=30.0, ry=20.0, fill=colour, stroke=dark, stroke_width=3.5),
        el("path", d="M-9 -14 L-9 -26 M9 -14 L9 -26", stroke=dark, stroke_width=3.0),
        el("circle", cx=-9.0, cy=-28.0, r=5.0, fill=WHITE, stroke=dark, stroke_width=2.0),
        el("circle", cx=9.0, cy=-28.0, r=5.0, fill=WHITE, stroke=dark, stroke_width=2.0),
        el("circle", cx=-8.0, cy=-28.0, r=2.4, fill=INK), el("circle", cx=10.0, cy=-28.0, r=2.4, fill=INK),
        el("path", d="M-7 8 Q0 14 7 8", fill="none", stroke=INK, stroke_width=2.5, stroke_linecap="round"),
    ], transform=at(x, y, s))


def turtle(x, y, s, shell_c="#8fcf8a", skin="#c8e6a0", flip=False):
    dark = mix(shell_c, "#000000", 0.35)
    return group([
        el("ellipse", cx=-58.0, cy=24.0, rx=22.0, ry=10.0, fill=skin, stroke=dark, stroke_width=3.0, transform="rotate(30 -58 24)"),
        el("ellipse", cx=52.0, cy=26.0, rx=20.0, ry=9.0, fill=skin, stroke=dark, stroke_width=3.0, transform="rotate(-30 52 26)"),
        el("ellipse", cx=-50.0, cy=-20.0, rx=24.0, ry=10.0, fill=skin, stroke=dark, stroke_width=3.0, transform="rotate(-35 -50 -20)"),
        el("circle", cx=-84.0, cy=4.0, r=20.0, fill=skin, stroke=dark, stroke_width=3.0),
        el("circle", cx=-90.0, cy=-2.0, r=3.5, fill=INK),
        el("path", d="M-98 10 Q-92 14 -86 10", fill="none", stroke=INK, stroke_width=2.4, stroke_linecap="round"),
        el("path", d="M-70 14 C-70 -40 70 -40 70 14Z", fill=shell_c, stroke=dark, stroke_width=4.0, stroke_linejoin="round"),
        el("path", d="M-20 -10 L0 -22 L20 -10 L20 8 L-20 8Z M-44 4 L-32 -14 M44 4 L32 -14", fill=mix(shell_c, "#ffffff", 0.3),
           stroke=dark, stroke_width=3.0, stroke_linejoin="round"),
    ], transform=at(x, y, s, flip=flip))


def jellyfish(x, y, s, colour="#ffc2e0", glow=False):
    out = []
    if glow:
        out.append(el("circle", cx=0.0, cy=0.0, r=60.0, fill=colour, fill_opacity=0.18))
    d = "".join(f"M{k} 4 Q{k + 8} 28 {k} 48 Q{k - 8} 66 {k} 84" for k in (-18, -6, 6, 18))
    out += [
        el("path", d=d, fill="none", stroke=colour, stroke_width=4.0, stroke_linecap="round", stroke_opacity=0.85),
        el("path", d="M-30 6 C-32 -28 -16 -38 0 -38 C16 -38 32 -28 30 6 Q15 0 0 6 Q-15 0 -30 6Z", fill=colour,
           fill_opacity=0.9, stroke=mix(colour, "#7a4a9a", 0.35), stroke_width=3.0),
        el("circle", cx=-9.0, cy=-12.0, r=3.5, fill=INK), el("circle", cx=9.0, cy=-12.0, r=3.5, fill=INK),
        el("path", d="M-5 -3 Q0 1 5 -3", fill="none", stroke=INK, stroke_width=2.2, stroke_linecap="round"),
    ]
    return group(out, transform=at(x, y, s))


def penguin(x, y, s, scarf=None):
    out = [
        el("ellipse", cx=-14.0, cy=50.0, rx=12.0, ry=6.0, fill="#ffb347"),
        el("ellipse", cx=14.0, cy=50.0, rx=12.0, ry=6.0, fill="#ffb347"),
        el("ellipse", cx=0.0, cy=0.0, rx=34.0, ry=50.0, fill="#3d4566"),
        el("ellipse", cx=0.0, cy=10.0, rx=24.0, ry=38.0, fill="#ffffff"),
        el("ellipse", cx=-36.0, cy=6.0, rx=8.0, ry=24.0, fill="#3d4566", transform="rotate(18 -36 6)"),
        el("ellipse", cx=36.0, cy=6.0, rx=8.0, ry=24.0, fill="#3d4566", transform="rotate(-18 36 6)"),
        el("circle", cx=-10.0, cy=-22.0, r=4.5, fill=INK), el("circle", cx=10.0, cy=-22.0, r=4.5, fill=INK),
        el("path", d="M-7 -14 L7 -14 L0 -4Z", fill="#ffb347"),
        el("ellipse", cx=-18.0, cy=-10.0, rx=6.0, ry=3.5, fill="#ff9ab4", fill_opacity=0.7),
        el("ellipse", cx=18.0, cy=-10.0, rx=6.0, ry=3.5, fill="#ff9ab4", fill_opacity=0.7),
    ]
    if scarf:
        out += [el("path", d="M-28 2 Q0 12 28 2 L28 12 Q0 22 -28 12Z", fill=scarf),
                el("path", d="M14 10 L20 34 L30 30 L24 8Z", fill=scarf)]
    return group(out, transform=at(x, y, s))


def gull(x, y, s, colour="#ffffff"):
    return el("path", d="M-20 0 Q-10 -12 0 0 Q10 -12 20 0", fill="none", stroke=colour, stroke_width=4.0,
              stroke_linecap="round", stroke_linejoin="round", transform=at(x, y, s))


def birds(p, spots, colour="#ffffff"):
    for x, y, s in spots:
        p.add(gull(x, y, s, colour))


def beach_ball(x, y, r, rot=0):
    out = [el("circle", cx=0.0, cy=0.0, r=float(r), fill="#ffffff")]
    for k, c in enumerate(("#ff8f8f", "#ffd45c", "#8fd3f5")):
        a0, a1 = math.radians(k * 120 - 90), math.radians(k * 120 - 30)
        out.append(el("path", d=f"M0 0 L{num(r * math.cos(a0))} {num(r * math.sin(a0))} "
                                f"A{r} {r} 0 0 1 {num(r * math.cos(a1))} {num(r * math.sin(a1))}Z", fill=c))
    out += [el("circle", cx=0.0, cy=0.0, r=float(r), fill="none", stroke="#7a6a8a", stroke_width=r * 0.08),
            el("circle", cx=0.0, cy=0.0, r=r * 0.16, fill="#ffffff", stroke="#7a6a8a", stroke_width=r * 0.05),
            el("ellipse", cx=-r * 0.4, cy=-r * 0.45, rx=r * 0.22, ry=r * 0.12, fill="#ffffff", fill_opacity=0.7,
               transform=f"rotate(-35 {num(-r * 0.4)} {num(-r * 0.45)})")]
    return group(out, transform=at(x, y, 1, rot))


def balloon(x, y, s, colour, string=70):
    dark = mix(colour, "#000000", 0.25)
    return group([
        el("path", d=f"M0 40 Q-8 {40 + string * 0.4} 4 {40 + string * 0.7} Q10 {40 + string * 0.85} 0 {40 + string}",
           fill="none", stroke="#8a8a9a", stroke_width=2.0),
        el("ellipse", cx=0.0, cy=0.0, rx=30.0, ry=38.0, fill=colour, stroke=dark, stroke_width=3.0),
        el("path", d="M-5 44 L5 44 L0 37Z", fill=colour, stroke=dark, stroke_width=2.5, stroke_linejoin="round"),
        el("ellipse", cx=-11.0, cy=-14.0, rx=7.0, ry=11.0, fill="#ffffff", fill_opacity=0.5, transform="rotate(20 -11 -14)"),
    ], transform=at(x, y, s))


def hot_air_balloon(x, y, s, colours, passengers=()):
    out = [el("path", d="M-70 -10 C-90 -160 90 -160 70 -10 L24 60 L-24 60Z", fill=colours[0], stroke="#7a5a8a",
              stroke_width=4.0, stroke_linejoin="round")]
    for k, c in enumerate(colours[1:]):
        w = 40 - k * 26
        out.append(el("path", d=f"M{-w} -10 C{-w - 12} -150 {w + 12} -150 {w} -10 L{w * 0.35} 60 L{-w * 0.35} 60Z", fill=c))
    out += [el("path", d="M-24 60 L-22 96 M24 60 L22 96", stroke="#7a5a8a", stroke_width=3.0)]
    for k, (colour, pattern) in enumerate(passengers):
        out.append(whale(-16 + k * 32, 92, 44, colour, pattern))
    out += [art.rounded_rect(-32, 100, 64, 40, 8, fill="#d9a36a", stroke="#9b6a3a", stroke_width=4.0),
            el("path", d="M-32 112 L32 112", stroke="#9b6a3a", stroke_width=3.0)]
    return group(out, transform=at(x, y, s))


def kite(x, y, s, colour, tail_to):
    tx, ty = tail_to
    bows = "".join(f"M{num(tx * t - 6)} {num(ty * t - 4)} L{num(tx * t + 6)} {num(ty * t + 4)} "
                   f"M{num(tx * t - 6)} {num(ty * t + 4)} L{num(tx * t + 6)} {num(ty * t - 4)}" for t in (0.3, 0.55, 0.8))
    return group([
        el("path", d=f"M0 40 Q{num(tx * 0.5 + 30)} {num(ty * 0.5)} {num(tx)} {num(ty)}", fill="none", stroke="#8a8a9a", stroke_width=2.0),
        el("path", d=bows, stroke=mix(colour, "#ffffff", 0.2), stroke_width=4.0, stroke_linecap="round"),
        el("path", d="M0 -40 L30 0 L0 40 L-30 0Z", fill=colour, stroke=mix(colour, "#000000", 0.25), stroke_width=3.0,
           stroke_linejoin="round"),
        el("path", d="M0 -40 L0 40 M-30 0 L30 0", stroke="#ffffff", stroke_width=2.5, stroke_opacity=0.8),
    ], transform=at(x, y, s))


def umbrella(x, y, s, colour, rot=0):
    dark = mix(colour, "#000000", 0.25)
    return group([
        el("path", d="M0 -2 L0 62 Q0 72 -10 72", fill="none", stroke="#7a6a8a", stroke_width=4.0, stroke_linecap="round"),
        el("path", d="M-60 0 C-60 -50 60 -50 60 0 Q50 -10 40 0 Q30 -10 20 0 Q10 -10 0 0 Q-10 -10 -20 0 Q-30 -10 -40 0 "
                     "Q-50 -10 -60 0Z", fill=colour, stroke=dark, stroke_width=3.0, stroke_linejoin="round"),
        el("path", d="M0 -40 L0 -50", stroke="#7a6a8a", stroke_width=4.0, stroke_linecap="round"),
        el("path", d="M-20 0 Q-18 -30 0 -38 M20 0 Q18 -30 0 -38", fill="none", stroke=dark, stroke_width=2.0),
    ], transform=at(x, y, s, rot))


def lantern(p, x, y, s, colour="#ffb45c"):
    p.add(el("circle", cx=float(x), cy=float(y), r=46 * s, fill=p.radial(x, y, 46 * s, [(0, colour, 0.55), (1, colour, 0)])))
    p.add(group([
        art.rounded_rect(-14, -18, 28, 36, 10, fill=colour, stroke=mix(colour, "#8a3a1a", 0.5), stroke_width=2.5),
        el("path", d="M-14 -6 L14 -6 M-14 6 L14 6", stroke=mix(colour, "#8a3a1a", 0.4), stroke_width=1.5),
        el("rect", x=-8.0, y=-22.0, width=16.0, height=5.0, fill="#8a5a3a"),
        el("ellipse", cx=0.0, cy=2.0, rx=6.0, ry=9.0, fill="#fff3c0", fill_opacity=0.8),
    ], transform=at(x, y, s)))


def bunting(p, y, sag, colours, count=9):
    d = f"M-10 {y} Q{p.w / 2} {y + sag * 2} {p.w + 10} {y}"
    p.add(el("path", d=d, fill="none", stroke="#9a8aa8", stroke_width=3.0))
    for k in range(count):
        t = (k + 0.5) / count
        x = -10 + t * (p.w + 20)
        yy = y + sag * 4 * t * (1 - t)
        p.add(el("path", d=f"M{num(x - 18)} {num(yy)} L{num(x + 18)} {num(yy)} L{num(x)} {num(yy + 34)}Z",
                 fill=colours[k % len(colours)]))


def sandcastle(x, y, s):
    sand, dark = "#f3cf8a", "#cf9f58"
    return group([
        el("path", d="M-90 0 L-90 -70 L-70 -70 L-70 -60 L-55 -60 L-55 -70 L-35 -70 L-35 -110 L-20 -110 L-20 -100 "
                     "L-5 -100 L-5 -110 L10 -110 L10 -100 L25 -100 L25 -110 L35 -110 L35 -70 L55 -70 L55 -60 L70 -60 "
                     "L70 -70 L90 -70 L90 0Z", fill=sand, stroke=dark, stroke_width=4.0, stroke_linejoin="round"),
        el("path", d="M-12 0 L-12 -26 A12 12 0 0 1 12 -26 L12 0Z", fill=dark),
        el("path", d="M0 -110 L0 -150", stroke="#9b6a3a", stroke_width=3.0),
        el("path", d="M0 -150 L26 -142 L0 -134Z", fill="#ff8f8f"),
        el("circle", cx=-62.0, cy=-36.0, r=6.0, fill=dark), el("circle", cx=62.0, cy=-36.0, r=6.0, fill=dark),
    ], transform=at(x, y, s))


def snowman(x, y, s, scarf="#ff8f8f"):
    return group([
        el("circle", cx=0.0, cy=-40.0, r=44.0, fill="#ffffff", stroke="#c7d3e8", stroke_width=3.0),
        el("circle", cx=0.0, cy=-110.0, r=32.0, fill="#ffffff", stroke="#c7d3e8", stroke_width=3.0),
        el("path", d="M-30 -84 Q0 -72 30 -84 L30 -74 Q0 -62 -30 -74Z M14 -76 L22 -44 L32 -48 L24 -78Z", fill=scarf),
        el("circle", cx=-11.0, cy=-118.0, r=4.0, fill=INK), el("circle", cx=11.0, cy=-118.0, r=4.0, fill=INK),
        el("path", d="M0 -108 L22 -104 L0 -100Z", fill="#ffa54d"),
        el("path", d="M-24 -136 L24 -136 L18 -150 L-18 -150Z", fill="#5b6fa8"),
        el("circle", cx=0.0, cy=-40.0, r=4.0, fill=INK), el("circle", cx=0.0, cy=-20.0, r=4.0, fill=INK),
        el("path", d="M-40 -56 L-76 -80 M40 -56 L76 -84", stroke="#9b6a3a", stroke_width=4.0, stroke_linecap="round"),
    ], transform=at(x, y, s))


def iceberg(x, y, s, fill="#f4fbff", shade="#c9e6f5"):
    return group([
        el("path", d="M-110 0 L-80 -60 L-50 -50 L-20 -120 L20 -90 L46 -130 L80 -50 L110 0Z", fill=fill),
        el("path", d="M-20 -120 L0 -40 L-50 -50Z M46 -130 L40 -40 L80 -50Z", fill=shade),
    ], transform=at(x, y, s))


def lighthouse(x, y, s):
    return group([
        el("path", d="M-34 0 L-22 -160 L22 -160 L34 0Z", fill="#ffffff", stroke="#9a8aa8", stroke_width=4.0, stroke_linejoin="round"),
        el("path", d="M-31 -40 L31 -40 L29 -70 L-29 -70Z M-26 -105 L26 -105 L24 -130 L-24 -130Z", fill="#ff8f8f"),
        art.rounded_rect(-26, -196, 52, 36, 6, fill="#fff3a8", stroke="#9a8aa8", stroke_width=4.0),
        el("path", d="M-32 -196 L0 -222 L32 -196Z", fill="#ff8f8f", stroke="#9a8aa8", stroke_width=4.0, stroke_linejoin="round"),
        el("path", d="M-10 0 L-10 -22 A10 10 0 0 1 10 -22 L10 0Z", fill="#8fd3f5"),
    ], transform=at(x, y, s))


def cake(x, y, s):
    return group([
        art.rounded_rect(-90, -60, 180, 60, 14, fill="#ffd0dc", stroke="#d9567f", stroke_width=4.0),
        art.rounded_rect(-64, -110, 128, 52, 12, fill="#fff6e8", stroke="#d9a36a", stroke_width=4.0),
        el("path", d="M-64 -96 Q-48 -80 -32 -96 Q-16 -80 0 -96 Q16 -80 32 -96 Q48 -80 64 -96", fill="none",
           stroke="#ff8fb3", stroke_width=6.0, stroke_linecap="round"),
        *[el("circle", cx=float(cx), cy=-30.0, r=7.0, fill=c) for cx, c in ((-60, "#ff6f7d"), (-20, "#ffd45c"), (20, "#93dc8e"), (60, "#8fd3f5"))],
        *[el("path", d=f"M{cx} -110 L{cx} -134", stroke="#8fd3f5", stroke_width=6.0, stroke_linecap="round") for cx in (-32, 0, 32)],
        *[el("path", d=f"M{cx} -150 Q{cx + 7} -140 {cx} -136 Q{cx - 7} -140 {cx} -150Z", fill="#ffb347") for cx in (-32, 0, 32)],
    ], transform=at(x, y, s))


def chest(p, x, y, s):
    p.add(el("circle", cx=float(x), cy=y - 40 * s, r=120 * s, fill=p.radial(x, y - 40 * s, 120 * s, [(0, "#fff1a0", 0.7), (1, "#fff1a0", 0)])))
    p.add(group([
        art.rounded_rect(-60, -50, 120, 60, 8, fill="#c98a4a", stroke="#7a4a22", stroke_width=4.0),
        el("path", d="M-60 -50 C-60 -96 60 -96 60 -50Z", fill="#d99a58", stroke="#7a4a22", stroke_width=4.0, stroke_linejoin="round",
           transform="rotate(-18 -60 -50)"),
        *[el("circle", cx=float(cx), cy=float(cy), r=9.0, fill="#ffd45c", stroke="#c98f12", stroke_width=2.5)
          for cx, cy in ((-30, -56), (-8, -62), (14, -58), (34, -66), (0, -76), (-20, -72))],
        el("path", d="M-60 -20 L60 -20", stroke="#7a4a22", stroke_width=4.0),
        art.rounded_rect(-9, -32, 18, 22, 4, fill="#ffd45c", stroke="#c98f12", stroke_width=2.5),
    ], transform=at(x, y, s)))


def telescope(x, y, s):
    return group([
        el("path", d="M0 0 L-30 70 M0 0 L30 70 M0 0 L0 74", stroke="#9b8a6a", stroke_width=5.0, stroke_linecap="round"),
        el("path", d="M-50 20 L46 -36 L56 -20 L-40 36Z", fill="#8fa0e0", stroke="#4a5a9a", stroke_width=4.0, stroke_linejoin="round"),
        el("ellipse", cx=52.0, cy=-28.0, rx=8.0, ry=12.0, fill="#fff3a8", stroke="#4a5a9a", stroke_width=3.0, transform="rotate(-30 52 -28)"),
    ], transform=at(x, y, s))


def planet(p, x, y, r, colour, ring=None):
    p.add(el("circle", cx=float(x), cy=float(y), r=float(r), fill=colour))
    p.add(el("path", d=f"M{num(x - r * 0.9)} {num(y - r * 0.2)} Q{num(x)} {num(y + r * 0.1)} {num(x + r * 0.9)} {num(y - r * 0.3)}",
             fill="none", stroke=mix(colour, "#ffffff", 0.35), stroke_width=r * 0.18, stroke_linecap="round"))
    if ring:
        p.add(el("ellipse", cx=float(x), cy=float(y), rx=r * 1.7, ry=r * 0.42, fill="none", stroke=ring,
                 stroke_width=r * 0.14, transform=f"rotate(-18 {num(x)} {num(y)})"))


def scarf(x, y, s, colour):
    """A scarf to lay over a whale's waist (drawn after the whale)."""
    return group([el("path", d="M-70 -6 Q0 14 70 -6 L70 8 Q0 28 -70 8Z", fill=colour),
                  el("path", d="M36 6 L44 40 L58 36 L50 2Z", fill=colour),
                  el("path", d="M-60 2 L60 2", stroke="#ffffff", stroke_width=3.0, stroke_opacity=0.6, stroke_dasharray="8 8")],
                 transform=at(x, y, s))


def steam(p, spots, colour="#ffffff"):
    for x, y, s in spots:
        p.add(el("path", d=f"M{x} {y} q{-10 * s} {-14 * s} 0 {-28 * s} q{10 * s} {-14 * s} 0 {-28 * s}", fill="none",
                 stroke=colour, stroke_width=5 * s, stroke_linecap="round", stroke_opacity=0.7))


def rounded_d(x, y, w, h, r):
    return (f"M{num(x + r)} {num(y)} H{num(x + w - r)} A{num(r)} {num(r)} 0 0 1 {num(x + w)} {num(y + r)} "
            f"V{num(y + h - r)} A{num(r)} {num(r)} 0 0 1 {num(x + w - r)} {num(y + h)} H{num(x + r)} "
            f"A{num(r)} {num(r)} 0 0 1 {num(x)} {num(y + h - r)} V{num(y + r)} A{num(r)} {num(r)} 0 0 1 {num(x + r)} {num(y)}Z")


def frame(p, colour, line=None, width=20, radius=44, rounded=False):
    """A card's rim: the border outside a rounded window, so the picture reads as a card.
    A rounded card has rounded outer corners too, with nothing drawn beyond them."""
    outer = rounded_d(0, 0, p.w, p.h, radius + width) if rounded else f"M0 0 H{p.w} V{p.h} H0Z"
    d = outer + " " + rounded_d(width, width, p.w - 2 * width, p.h - 2 * width, radius)
    p.add(el("path", d=d, fill=colour, fill_rule="evenodd"))
    if line:
        p.add(el("path", d=rounded_d(width + 7, width + 7, p.w - 2 * width - 14, p.h - 2 * width - 14, radius - 7),
                 fill="none", stroke=line, stroke_width=3.0, stroke_opacity=0.8))


# --------------------------------------------------------------------------
# Pages of the turning mode: a year with the whales


def page_morning_sea(p):
    sky(p, [(0, "#8fd6fb"), (0.55, "#dff4ff"), (1, "#f2fbff")], 0, 560)
    sun(p, 500, 170, 60, rays=True)
    p.add(cloud(120, 150, 0.9), cloud(300, 300, 0.6, opacity=0.8))
    birds(p, [(220, 200, 1.2), (270, 230, 0.9), (420, 330, 1.0)], "#6aa9d0")
    sea(p, 560, "#b6e6f5", "#8fd4ee", "#4fa6d8")
    p.add(whale(150, 640, 170, 1, 1, rot=-6), whale(440, 700, 190, 2, 4, rot=5), whale(300, 880, 150, 4, 3))
    glints(p, [(60, 780, 60), (500, 850, 70), (110, 960, 50), (420, 990, 80)])
    bubbles(p, 8, (20, 760, 620, 1030))


def page_home_island(p):
    sky(p, [(0, "#a8ecf0"), (1, "#f0fffb")], 0, 700)
    p.add(cloud(500, 120, 0.8), cloud(110, 260, 0.55, opacity=0.8))
    sea(p, 660, "#a6e8e0", "#74d2cf", "#3fa9b8")
    p.add(island(320, 720, 560, 220, grass="#8ddc8a"))
    p.add(palm(130, 620, 260, 0.2), palm(520, 640, 200, -0.25, frond="#5fbf6f"))
    p.add(hut(320, 600, 1.5))
    p.add(whale(170, 850, 150, 3, 6), whale(470, 880, 170, 1, 2, flip=True), whale(320, 960, 110, 2, 1))
    flowers(p, 10, (200, 560, 440, 600), ["#ff9ab4", "#ffd45c", "#ffffff"])


def page_beach_ball(p):
    sky(p, [(0, "#5ccaf2"), (1, "#c6f0ff")], 0, 480)
    p.add(cloud(90, 110, 0.7), cloud(520, 200, 0.9))
    p.add(beach_ball(330, 240, 70, 20))
    sparkles(p, [(230, 170, 16), (440, 300, 12)])
    sea(p, 420, "#7fd7e8", "#3fb7d6", "#1e86b8", amp=18)
    p.add(whale(160, 520, 190, 4, 1, rot=-15, mood="happy"), whale(480, 540, 190, 3, 3, rot=12))
    p.add(whale(320, 760, 160, 1, 7), beach_ball(120, 870, 40), beach_ball(520, 930, 34, 60))
    glints(p, [(40, 640, 60), (500, 700, 70), (220, 960, 80)])
    bubbles(p, 10, (20, 640, 620, 1030))


def page_coral_garden(p):
    sky(p, [(0, "#a9edf5"), (0.6, "#6fd0e2"), (1, "#4fb6d2")])
    light_rays(p, [(60, 50), (260, 40), (440, 70)], 760)
    for x, c, s in ((60, "#ff9ab4", 1.3), (170, "#ffb870", 0.9), (470, "#c7a4f2", 1.2), (580, "#ff8a7a", 1.0)):
        p.add(coral(x, 1000, s, c))
    p.add(el("path", d="M-20 980 C120 950 220 990 330 975 C450 960 540 950 660 970 L660 1040 L-20 1040Z", fill="#f6e7c6"))
    school(p, 7, (380, 150, 600, 320), "#ffd45c", 0.7)
    school(p, 5, (40, 400, 260, 520), "#ff9ab4", 0.6, flip=True)
    p.add(whale(330, 560, 200, 1, 1, rot=-8), whale(160, 760, 140, 2, 6, rot=10), whale(470, 800, 150, 4, 8))
    p.add(starfish(300, 1000, 22), shell(420, 1005, 0.8))
    bubbles(p, 14, (20, 40, 620, 900))


def page_sailing(p):
    sky(p, [(0, "#fff1b8"), (0.6, "#fff9e0"), (1, "#e8f7ff")], 0, 640)
    sun(p, 120, 150, 54, core="#fff0a0")
    p.add(cloud(470, 120, 0.8, fill="#ffffff"), cloud(330, 260, 0.5))
    birds(p, [(400, 360, 1.0), (450, 330, 0.8)], "#a08c5a")
    sea(p, 640, "#9fdcef", "#68c2e6", "#3590c8")
    p.add(sailboat(320, 700, 1.7, sail="#ffffff", hull="#ff9a8a", passengers=((1, 2), (4, 1), (3, 6))))
    p.add(whale(110, 870, 130, 2, 1, rot=-8), whale(530, 900, 120, 1, 5))
    glints(p, [(60, 780, 50), (460, 800, 80), (200, 990, 70)])


def page_rainbow(p):
    sky(p, [(0, "#b7c7f2"), (0.5, "#e2e8ff"), (1, "#f6f4ff")], 0, 700)
    rainbow(p, 320, 620, 300, band=22)
    p.add(cloud(70, 600, 1.0), cloud(570, 610, 1.0), cloud(330, 140, 0.6, opacity=0.8))
    rain(p, 20, (400, 40, 640, 260), colour="#9fb0e0")
    hill(p, 700, "#9de6a8", ((0, 0), (0.35, -50), (0.7, 10), (1, -30)))
    hill(p, 820, "#7fd08a", ((0, 10), (0.5, -40), (1, 20)))
    p.add(whale(180, 780, 150, 3, 4, mood="happy"), whale(450, 760, 160, 1, 6))
    p.add(umbrella(470, 620, 0.8, "#ffd45c", rot=20))
    flowers(p, 16, (20, 870, 620, 1020), ["#ff9ab4", "#ffffff", "#b9a2f0", "#ffd45c"])
    puddle = el("ellipse", cx=320.0, cy=940.0, rx=120.0, ry=26.0, fill="#b7d8f2")
    p.add(puddle, el("path", d="M250 940 L300 940 M330 948 L380 948", stroke="#ffffff", stroke_width=4.0,
                        stroke_linecap="round"))


def page_blossom(p):
    sky(p, [(0, "#ffd6e4"), (1, "#fff3f6")])
    hill(p, 820, "#bfe8a8", ((0, 0), (0.4, -90), (1, -20)))
    hill(p, 900, "#a6dc92", ((0, 0), (0.6, -40), (1, 10)))
    p.add(tree(140, 780, 190, crown="#ffb3cf"), tree(500, 820, 160, crown="#ffc7da"), tree(330, 700, 110, crown="#ff9fc0"))
    p.add(el("path", d="M210 870 L430 870 L470 980 L170 980Z", fill="#8fc8f0"))
    p.add(el("path", d="M265 870 L250 980 M320 870 L320 980 M375 870 L390 980 M190 906 L450 906 M180 943 L460 943",
             stroke="#ffffff", stroke_width=12.0, stroke_opacity=0.55))
    p.add(el("path", d="M-20 60 C120 90 220 70 330 140 M150 84 C170 130 210 150 250 160", fill="none", stroke="#9b6a5a",
             stroke_width=12.0, stroke_linecap="round"))
    for x, y in ((60, 70), (120, 100), (190, 80), (250, 110), (300, 130), (210, 150), (260, 170), (90, 50)):
        p.add(group([el("circle", cx=x + math.cos(a) * 9, cy=y + math.sin(a) * 9, r=8.0, fill="#ffc7da")
                     for a in (k * 2 * math.pi / 5 for k in range(5))] + [el("circle", cx=float(x), cy=float(y), r=5.0, fill="#ff8fb3")]))
    p.add(whale(250, 860, 110, 1, 6), whale(390, 860, 110, 2, 1, mood="happy"))
    falling(p, 40, (0, 0, 640, 1040), ["#ffb3cf", "#ffd6e4", "#ff9fc0"], 5, 9, kind="petal")
    birds(p, [(420, 200, 1.0)], "#d98aa8")


def page_kites(p):
    sky(p, [(0, "#56b8f0"), (0.7, "#bfe8ff"), (1, "#e6f8ff")], 0, 860)
    p.add(cloud(140, 420, 0.7, opacity=0.85), cloud(520, 540, 0.6, opacity=0.8))
    p.add(kite(150, 150, 1.2, "#ff8f8f", (90, 560)), kite(380, 250, 1.4, "#ffd45c", (-40, 520)),
          kite(540, 120, 1.0, "#b9a2f0", (-80, 690)))
    hill(p, 880, "#8fdc7e", ((0, -20), (0.5, -80), (1, -10)))
    p.add(whale(210, 860, 140, 4, 1, rot=-10), whale(400, 840, 130, 1, 3, rot=8), whale(560, 930, 100, 2, 2))
    grass_tufts(p, 14, (20, 900, 620, 1030), "#5fb05a")


def page_sunset(p):
    sky(p, [(0, "#ff9b6a"), (0.5, "#ffc58a"), (1, "#ffe6b0")], 0, 600)
    sun(p, 320, 560, 120, core="#ffe08a", halo="#fff0b0")
    p.add(cloud(120, 200, 0.8, fill="#ffd9c0"), cloud(500, 320, 0.6, fill="#ffd9c0"))
    birds(p, [(200, 300, 1.0), (240, 330, 0.8)], "#a0506a")
    sea(p, 580, "#c78ad8", "#9a6ec8", "#5a4a9a")
    glints(p, [(270, 640, 100), (250, 690, 140), (280, 740, 80)], colour="#ffe6b0", opacity=0.9)
    p.add(whale(150, 780, 160, 3, 1, rot=-8), whale(470, 800, 170, 4, 6, flip=True), whale(320, 930, 130, 2, 5))


def page_moon_night(p):
    sky(p, [(0, "#1f2a66"), (0.6, "#3d4a96"), (1, "#6a72c0")], 0, 640)
    stars(p, 40, (10, 10, 630, 560))
    moon(p, 320, 260, 110, full=True)
    sea(p, 620, "#4a58a8", "#39479a", "#222c70")
    glints(p, [(270, 680, 100), (290, 730, 60), (260, 780, 120)], colour="#fff3c4", opacity=0.6)
    p.add(whale(160, 720, 150, 1, 5), whale(460, 740, 160, 4, 5, flip=True), whale(320, 900, 120, 2, 5))


def page_deep_lights(p):
    sky(p, [(0, "#1a4a7a"), (0.5, "#10305e"), (1, "#0a1c40")])
    dots(p, 40, (0, 0, 640, 1040), "#9fe8ff", 1.5, 3.5, 0.5)
    p.add(jellyfish(130, 210, 1.3, "#ffb3e6", glow=True), jellyfish(500, 150, 1.0, "#b3f0ff", glow=True),
          jellyfish(540, 520, 1.4, "#ffe08a", glow=True), jellyfish(90, 700, 1.0, "#c7b3ff", glow=True))
    p.add(el("circle", cx=320.0, cy=470.0, r=200.0, fill=p.radial(320, 470, 200, [(0, "#8fd3f5", 0.35), (1, "#8fd3f5", 0)])))
    p.add(whale(320, 470, 200, 1, 4), whale(330, 820, 150, 3, 8, rot=8))
    p.add(el("path", d="M-20 990 C150 960 300 1000 440 980 C540 970 600 980 660 985 L660 1040 L-20 1040Z", fill="#0f2a50"))
    bubbles(p, 10, (20, 100, 620, 950))


def page_fireworks(p):
    sky(p, [(0, "#2a1f5c"), (0.6, "#4a3a8a"), (1, "#6a5aa8")], 0, 680)
    for x, y, r, c in ((160, 180, 110, "#ff8fb3"), (460, 140, 90, "#ffe27a"), (360, 380, 120, "#8fd3f5"),
                       (110, 480, 70, "#9be38f"), (540, 430, 80, "#ffb870")):
        p.add(firework(x, y, r, c))
    stars(p, 16, (10, 10, 630, 600), rmin=2, rmax=5)
    sea(p, 660, "#5a4a9a", "#45388a", "#2a2060")
    glints(p, [(130, 720, 70), (330, 760, 90), (450, 710, 60)], colour="#ffe27a", opacity=0.5)
    p.add(whale(170, 800, 150, 4, 1), whale(460, 820, 150, 3, 2), whale(310, 950, 120, 1, 4))


def page_sandcastle(p):
    sky(p, [(0, "#9fdcfb"), (1, "#e8f8ff")], 0, 300)
    sea(p, 260, "#9fe3f0", "#6cc9e6", "#4fb0d8", bottom=420)
    hill(p, 400, "#f8e4b0", ((0, 0), (0.5, 20), (1, -10)))
    p.add(sandcastle(320, 720, 1.8))
    p.add(whale(130, 800, 150, 2, 2), whale(520, 820, 140, 1, 1, flip=True))
    p.add(crab(440, 960, 0.9), shell(120, 980, 1.0), starfish(560, 600, 24, rot=10), shell(200, 560, 0.8, "#ffe0c0"))
    p.add(el("path", d="M60 520 q20 -10 40 0 t40 0 M420 520 q20 -10 40 0 t40 0", fill="none", stroke="#e8c890",
             stroke_width=4.0, stroke_linecap="round"))
    p.add(art.rounded_rect(40, 880, 60, 40, 8, fill="#8fd3f5", stroke="#4a8ab8", stroke_width=4.0))
    p.add(el("path", d="M50 880 Q70 850 90 880", fill="none", stroke="#4a8ab8", stroke_width=4.0))


def page_rainy(p):
    sky(p, [(0, "#8a9cc0"), (1, "#c8d2e6")], 0, 760)
    p.add(cloud(100, 100, 1.1, fill="#aeb8d4"), cloud(400, 70, 1.2, fill="#b8c2dc"), cloud(600, 160, 0.8, fill="#aeb8d4"))
    rain(p, 70, (0, 160, 660, 1000), colour="#eef4ff")
    hill(p, 780, "#7fb88a", ((0, 0), (0.5, -30), (1, 0)))
    for cx, cy, rx in ((170, 900, 110), (470, 950, 130)):
        p.add(el("ellipse", cx=float(cx), cy=float(cy), rx=float(rx), ry=24.0, fill="#a9c4e6"))
        p.add(el("ellipse", cx=float(cx), cy=float(cy), rx=rx * 0.5, ry=10.0, fill="none", stroke="#ffffff", stroke_width=3.0))
    p.add(whale(180, 800, 140, 1, 1), umbrella(180, 690, 1.3, "#ff8fb3", rot=-8))
    p.add(whale(460, 830, 150, 4, 2), umbrella(460, 700, 1.4, "#8fd3f5", rot=10))
    p.add(whale(330, 520, 100, 2, 5, rot=-6), umbrella(330, 440, 0.9, "#ffd45c"))


def page_autumn(p):
    sky(p, [(0, "#ffb86a"), (0.6, "#ffd9a0"), (1, "#fff0d0")], 0, 720)
    sun(p, 480, 200, 50, core="#fff0c0", halo="#ffe0a0")
    hill(p, 720, "#d9a04a", ((0, 0), (0.5, -60), (1, -10)))
    p.add(tree(110, 720, 200, crown="#ff8a4a"), tree(330, 680, 150, crown="#ffc04a"), tree(540, 720, 180, crown="#e8603a"))
    hill(p, 860, "#c98a3a", ((0, 0), (0.5, 20), (1, -20)))
    p.add(whale(200, 900, 150, 1, 3), whale(450, 910, 150, 3, 5, mood="happy"))
    falling(p, 34, (0, 0, 640, 1040), ["#ff8a4a", "#ffc04a", "#e8603a", "#c0702a"], 7, 13)
    p.add(el("path", d="M260 960 q12 -30 24 0 M400 990 q12 -30 24 0", fill="#a0522d"))


def page_balloon(p):
    sky(p, [(0, "#7fc8f8"), (0.7, "#d8f0ff"), (1, "#ffffff")])
    p.add(cloud(110, 180, 1.0), cloud(520, 120, 0.7), cloud(480, 760, 1.2), cloud(80, 880, 0.9))
    p.add(hot_air_balloon(320, 420, 2.2, ["#ff8f8f", "#ffd45c", "#ffffff"], passengers=((1, 1), (2, 4), (4, 6))))
    birds(p, [(120, 600, 1.2), (170, 630, 0.9), (560, 420, 1.0)], "#5a8ab0")
    hill(p, 1000, "#9fdc8a", ((0, 0), (0.3, -20), (0.6, 10), (1, -15)))
    p.add(island(520, 1010, 200, 40, sand="#8fcf7a"))
    p.add(balloon(540, 620, 0.7, "#b9a2f0"))


def page_turtle_ride(p):
    sky(p, [(0, "#9ff0e0"), (0.6, "#5fd0c0"), (1, "#2ea8a0")])
    light_rays(p, [(100, 50), (330, 60), (520, 40)], 700)
    for x, h, s in ((40, 320, 20), (90, 220, -15), (560, 380, -20), (610, 260, 16), (300, 160, 12)):
        p.add(seaweed(x, 1060, h, s, "#5fbf8a"))
    p.add(turtle(330, 520, 2.0))
    p.add(whale(300, 400, 110, 4, 1), whale(400, 410, 90, 3, 6))
    school(p, 6, (60, 120, 300, 260), "#ff9a8a", 0.6, flip=True)
    p.add(whale(170, 780, 130, 2, 2, rot=10), whale(480, 800, 130, 1, 8, rot=-10))
    p.add(el("path", d="M-20 990 C150 970 300 1000 440 985 C540 975 600 985 660 990 L660 1040 L-20 1040Z", fill="#e8e0b0"))
    bubbles(p, 12, (20, 60, 620, 960))


def page_lighthouse(p):
    sky(p, [(0, "#6a5aa8"), (0.5, "#c08ac8"), (1, "#ffc8b0")], 0, 640)
    stars(p, 14, (10, 10, 630, 300), rmin=2, rmax=5)
    p.add(el("path", d="M480 250 L-40 60 L-40 330Z", fill=p.linear(480, 250, -40, 200, [(0, "#fff3a8", 0.7), (1, "#fff3a8", 0)])))
    sea(p, 620, "#a08ad0", "#7a6ab8", "#4a3a88")
    p.add(el("path", d="M380 700 C400 600 600 600 660 640 L660 720 L380 720Z", fill="#6a5a7a"))
    p.add(lighthouse(520, 630, 1.7))
    p.add(whale(160, 760, 150, 1, 2), whale(330, 860, 130, 3, 1), whale(560, 900, 100, 4, 4))
    glints(p, [(60, 700, 60), (230, 980, 80)], colour="#ffe0c8", opacity=0.6)


def page_snow_day(p):
    sky(p, [(0, "#cfd9ea"), (1, "#f4f7fc")], 0, 700)
    p.add(tree(90, 640, 150, crown="#4f8a6a", round_=False), tree(560, 600, 180, crown="#3f7a5a", round_=False))
    p.add(el("path", d="M40 560 L90 480 L140 560Z M500 500 L560 410 L620 500Z", fill="#ffffff", fill_opacity=0.9))
    hill(p, 640, "#ffffff", ((0, 0), (0.5, -30), (1, 10)))
    hill(p, 760, "#eef3fb", ((0, 20), (0.4, -20), (1, 0)))
    p.add(snowman(460, 820, 1.4))
    p.add(whale(190, 820, 160, 1, 1), scarf(190, 820, 1.1, "#ff8f8f"))
    p.add(whale(320, 960, 120, 3, 3), scarf(320, 960, 0.8, "#8fd3f5"))
    snow(p, 70, (0, 0, 640, 1040), colour="#ffffff")
    snow(p, 20, (0, 0, 640, 700), colour="#b8c8e0")


def page_penguins(p):
    sky(p, [(0, "#b8ecf8"), (1, "#eafaff")], 0, 540)
    p.add(iceberg(130, 520, 1.6), iceberg(520, 500, 1.2, shade="#b8dcf0"))
    sea(p, 500, "#8fdcf0", "#5fc2e6", "#3a98c8")
    p.add(el("path", d="M-20 760 L260 740 L300 800 L-20 820Z", fill="#f4fbff"))
    p.add(penguin(80, 700, 0.9), penguin(180, 690, 1.1, scarf="#ff8f8f"))
    p.add(whale(430, 680, 170, 1, 4), whale(330, 900, 140, 2, 7), whale(530, 930, 110, 4, 1))
    p.add(penguin(280, 690, 0.8))
    snow(p, 20, (0, 0, 640, 500), rmin=2, rmax=4)


def page_aurora(p):
    sky(p, [(0, "#0e2a3a"), (0.6, "#1c4a5a"), (1, "#3a6a7a")], 0, 700)
    stars(p, 40, (10, 10, 630, 600), rmin=2, rmax=6)
    aurora(p, 140, ["#7ff0b0", "#b08af0", "#7fd8f0"], height=160)
    p.add(el("path", d="M-20 700 L120 560 L220 660 L340 520 L470 650 L560 580 L660 680 L660 760 L-20 760Z", fill="#2a4a5a"))
    hill(p, 740, "#e8f4f8", ((0, 0), (0.5, -20), (1, 10)))
    p.add(whale(180, 820, 150, 1, 5), whale(460, 830, 160, 2, 3))
    p.add(el("path", d="M-20 900 C200 880 400 920 660 890 L660 1040 L-20 1040Z", fill="#cfe4ee"))
    p.add(whale(320, 960, 110, 4, 8))


def page_lanterns(p):
    sky(p, [(0, "#1e1a4a"), (0.6, "#3a2a6a"), (1, "#7a4a7a")], 0, 700)
    stars(p, 18, (10, 10, 630, 400), rmin=2, rmax=4)
    for k in range(16):
        x, y = p.rng.uniform(30, 610), p.rng.uniform(60, 680)
        lantern(p, x, y, p.rng.uniform(0.7, 1.2), p.rng.choice(["#ffb45c", "#ffcf6a", "#ff9a6a"]))
    sea(p, 700, "#5a3a7a", "#4a2e6a", "#2a1a4a")
    glints(p, [(80, 760, 50), (330, 790, 80), (520, 770, 60)], colour="#ffcf6a", opacity=0.6)
    p.add(whale(170, 860, 150, 3, 2), whale(460, 870, 150, 1, 6))
    lantern(p, 170, 760, 1.0)
    lantern(p, 470, 760, 1.0, "#ffcf6a")


def page_party(p):
    sky(p, [(0, "#fff4dc"), (1, "#ffe6ec")])
    bunting(p, 70, 40, ["#ff8fa3", "#ffd45c", "#8fd3f5", "#9be38f"])
    bunting(p, 190, 30, ["#b9a2f0", "#ffb870", "#ff8fb3"], count=8)
    p.add(balloon(80, 380, 1.1, "#ff8fa3"), balloon(560, 340, 1.2, "#8fd3f5"), balloon(500, 470, 0.9, "#ffd45c"))
    p.add(art.rounded_rect(-20, 760, 680, 300, 0, fill="#ffd0a8"))
    p.add(art.rounded_rect(60, 740, 520, 40, 18, fill="#ffffff", stroke="#e8b8c8", stroke_width=4.0))
    p.add(cake(320, 750, 1.5))
    p.add(whale(120, 640, 140, 1, 6, mood="happy"), whale(520, 640, 140, 2, 2))
    p.add(whale(200, 900, 120, 3, 4), whale(440, 900, 120, 4, 1))
    confetti(p, 40, (0, 0, 640, 1040), ["#ff8fa3", "#ffd45c", "#8fd3f5", "#9be38f", "#b9a2f0"])


TURNING_PAGES = [
    page_morning_sea, page_home_island, page_beach_ball, page_coral_garden, page_sailing, page_rainbow,
    page_blossom, page_kites, page_sunset, page_moon_night, page_deep_lights, page_fireworks,
    page_sandcastle, page_rainy, page_autumn, page_balloon, page_turtle_ride, page_lighthouse,
    page_snow_day, page_penguins, page_aurora, page_lanterns, page_party,
]


# --------------------------------------------------------------------------
# Pages of the exchange mode: days out with friends


def page_dawn(p):
    sky(p, [(0, "#b8a8e8"), (0.55, "#ffc8c0"), (1, "#ffe8c8")], 0, 560)
    sun(p, 320, 560, 90, core="#fff0c8", halo="#ffd8b0")
    p.add(cloud(130, 260, 0.8, fill="#f4e0f0"), cloud(500, 180, 0.7, fill="#f4e0f0"))
    sea(p, 540, "#e8c8e0", "#c8b0e0", "#8a7ac8")
    glints(p, [(260, 600, 120), (290, 640, 60)], colour="#fff0c8", opacity=0.8)
    p.add(whale(150, 700, 160, 2, 5), whale(480, 720, 160, 3, 5, flip=True))
    p.add(whale(320, 880, 150, 1, 1, mood="sleepy"))
    birds(p, [(420, 380, 1.0), (460, 400, 0.7)], "#8a6a9a")


def page_octopus_band(p):
    sky(p, [(0, "#8ab0f0"), (1, "#5a70c8")])
    light_rays(p, [(80, 50), (400, 60)], 600)
    p.add(el("path", d="M-20 940 C160 900 300 960 460 930 C560 915 610 930 660 935 L660 1040 L-20 1040Z", fill="#e0d0f0"))
    p.add(octopus(320, 780, 2.0, "#ff9ab4"))
    notes(p, [(180, 560, 1.4), (260, 480, 1.1), (420, 520, 1.5), (500, 420, 1.0), (120, 380, 1.2)], "#ffffff")
    p.add(whale(140, 220, 150, 4, 2, rot=-15, mood="happy"), whale(480, 200, 150, 2, 6, rot=15))
    p.add(whale(120, 760, 110, 1, 3, rot=10), whale(530, 760, 110, 3, 1, rot=-10))
    bubbles(p, 14, (20, 40, 620, 900))


def page_treasure(p):
    sky(p, [(0, "#3a8a8a"), (1, "#15404a")])
    light_rays(p, [(200, 60), (380, 40)], 800, opacity=0.16)
    p.add(group([
        el("path", d="M-150 0 L150 0 Q130 80 80 100 L-90 100 Q-140 80 -150 0Z", fill="#5a7a6a", stroke="#3a5a4a", stroke_width=6.0),
        el("path", d="M-120 30 L120 30 M-100 60 L100 60", stroke="#3a5a4a", stroke_width=5.0),
        *[el("circle", cx=float(x), cy=45.0, r=9.0, fill="#2a4a3a") for x in (-70, -20, 30, 80)],
        el("path", d="M0 0 L0 -210 M-50 -160 L60 -150", stroke="#5a7a6a", stroke_width=12.0, stroke_linecap="round"),
        el("path", d="M6 -200 L70 -180 L6 -160Z", fill="#7a9a8a", fill_opacity=0.7),
    ], transform=at(140, 860, 1.0, -12)))
    p.add(el("path", d="M-20 940 C150 910 300 950 450 930 C560 915 610 925 660 930 L660 1040 L-20 1040Z", fill="#c8b88a"))
    chest(p, 420, 930, 1.5)
    p.add(whale(260, 520, 170, 4, 4, mood="surprised"), whale(480, 420, 140, 1, 8))
    p.add(seaweed(600, 1000, 200, -14, "#3a8a6a"), seaweed(30, 1000, 160, 12, "#3a8a6a"))
    school(p, 5, (60, 150, 300, 300), "#ffe08a", 0.5)
    bubbles(p, 10, (20, 40, 620, 850))


def page_kelp_forest(p):
    sky(p, [(0, "#b8f0b0"), (0.5, "#6ac88a"), (1, "#2a8a6a")])
    for k, x in enumerate((30, 130, 250, 390, 500, 610)):
        h = 700 + (k % 3) * 120
        p.add(seaweed(x, 1060, h, 30 if k % 2 else -30, "#3a9a5a" if k % 2 else "#4aaa6a"))
        p.add(seaweed(x + 40, 1060, h * 0.6, -20, "#7fcf8a"))
    p.add(whale(320, 420, 170, 1, 7), whale(190, 700, 140, 4, 1, rot=-10), whale(460, 760, 140, 3, 3, rot=10))
    school(p, 8, (380, 150, 600, 330), "#ff9a6a", 0.55)
    bubbles(p, 12, (20, 40, 620, 960))


def page_crab_parade(p):
    sky(p, [(0, "#ffb8c8"), (1, "#ffe8e0")], 0, 380)
    sea(p, 340, "#f0c8e0", "#d8b0e0", "#b898d8", bottom=480)
    hill(p, 470, "#fff4ea", ((0, 0), (0.5, 10), (1, -10)))
    for k in range(6):
        p.add(crab(70 + k * 100, 640 + (k % 2) * 30, 0.7, "#ff7a6a"))
    p.add(whale(170, 850, 150, 3, 2), whale(460, 860, 160, 4, 6))
    p.add(shell(580, 990, 1.0), shell(60, 960, 0.9, "#ffe0c0"), starfish(320, 990, 22))
    sun(p, 500, 140, 50, core="#fff0e8", halo="#ffd8e0")
    p.add(el("path", d="".join(f"M{40 + k * 100} 580 l10 -8 l10 8" for k in range(6)), fill="none",
             stroke="#e8c8b8", stroke_width=3.0))


def page_paper_boats(p):
    sky(p, [(0, "#c8e8d0"), (1, "#e8f8ea")], 0, 300)
    hill(p, 300, "#8fd08a", ((0, 0), (0.5, -20), (1, 0)))
    p.add(el("ellipse", cx=320.0, cy=660.0, rx=380.0, ry=300.0, fill=p.radial(320, 660, 380, [(0, "#a8e0f0"), (1, "#70b8d8")])))
    for x, y, r in ((140, 520, 40), (500, 760, 50), (260, 860, 34)):
        p.add(el("path", d=f"M{x - r} {y} A{r} {r * 0.6} 0 1 1 {x + r * 0.7} {y + r * 0.4} L{x} {y}Z", fill="#6fc07a"))
    p.add(paper_boat(330, 540, 1.6, "#ffffff"), paper_boat(180, 720, 1.2, "#fff0c0"), paper_boat(470, 620, 1.0, "#ffd8e0"))
    p.add(whale(360, 760, 130, 1, 2), whale(560, 480, 100, 2, 1))
    flowers(p, 12, (10, 320, 630, 380), ["#ffffff", "#ffd45c"])
    flowers(p, 10, (10, 990, 630, 1030), ["#ff9ab4", "#ffffff"])


def page_bath_time(p):
    sky(p, [(0, "#fff0f4"), (1, "#ffe0ea")])
    d = "".join(f"M{x} 0 L{x} 700 " for x in range(0, 641, 80)) + "".join(f"M0 {y} L640 {y} " for y in range(0, 701, 80))
    p.add(el("path", d=d, stroke="#ffffff", stroke_width=5.0))
    p.add(art.rounded_rect(420, 120, 160, 200, 80, fill="#c8ecff", stroke="#ffffff", stroke_width=12.0))
    p.add(el("path", d="M100 120 L100 60 Q100 30 140 30 L190 30", fill="none", stroke="#b8c0d0", stroke_width=10.0,
             stroke_linecap="round"))
    p.add(el("path", d="M170 40 L230 40 L220 62 L180 62Z", fill="#b8c0d0"))
    rain(p, 14, (170, 80, 240, 260), colour="#8fd3f5", slant=0)
    p.add(el("rect", x=0.0, y=700.0, width=640.0, height=340.0, fill="#b8e0f0"))
    p.add(el("path", d="M0 700 L640 700", stroke="#ffffff", stroke_width=8.0))
    p.add(el("path", d="M120 900 L110 960 M520 900 L530 960", stroke="#c8d0e0", stroke_width=10.0, stroke_linecap="round"))
    p.add(whale(220, 610, 150, 1, 1, mood="happy"), whale(420, 620, 140, 4, 6))
    p.add(el("path", d="M50 650 L590 650 Q590 900 480 900 L160 900 Q50 900 50 650Z", fill="#ffffff", stroke="#c8d0e0", stroke_width=6.0))
    p.add(el("path", d="M90 700 Q100 860 170 870", fill="none", stroke="#eef2f8", stroke_width=10.0, stroke_linecap="round"))
    for k in range(20):
        x, y, r = p.rng.uniform(60, 580), p.rng.uniform(630, 660), p.rng.uniform(14, 30)
        p.add(el("circle", cx=x, cy=y, r=r, fill="#ffffff", stroke="#d8e8f8", stroke_width=2.0))
    bubbles(p, 14, (40, 300, 600, 560), 6, 18)
    duck = group([el("ellipse", cx=0.0, cy=0.0, rx=30.0, ry=20.0, fill="#ffd45c"), el("circle", cx=-18.0, cy=-22.0, r=16.0, fill="#ffd45c"),
                  el("path", d="M-34 -22 L-46 -18 L-34 -14Z", fill="#ff9a4a"), el("circle", cx=-20.0, cy=-26.0, r=3.0, fill=INK)],
                 transform=at(320, 628, 1.1))
    p.add(duck)
    p.add(art.rounded_rect(200, 960, 240, 50, 24, fill="#ffb8c8"))
    p.add(el("path", d="M220 985 L420 985", stroke="#ffffff", stroke_width=4.0, stroke_dasharray="10 8"))
    p.add(art.rounded_rect(560, 720, 50, 200, 10, fill="#9be38f"))
    p.add(el("path", d="M560 880 L610 880 M560 895 L610 895", stroke="#ffffff", stroke_width=4.0))


def page_stargazing(p):
    sky(p, [(0, "#0e1a4a"), (0.7, "#2a3a7a"), (1, "#4a5a9a")], 0, 820)
    stars(p, 50, (10, 10, 630, 700))
    pts = [(120, 160), (200, 120), (290, 140), (350, 200), (300, 260), (200, 250), (120, 160)]
    p.add(el("path", d=art.path_d(pts, closed=False), fill="none", stroke="#c8d8ff", stroke_width=2.0, stroke_opacity=0.6))
    sparkles(p, [(x, y, 9) for x, y in pts[:-1]], fill="#fff8d8", stroke="#ffe08a")
    p.add(el("path", d="M600 80 L470 180", stroke="#fff8d8", stroke_width=4.0, stroke_linecap="round"))
    moon(p, 520, 420, 50)
    hill(p, 820, "#2a4a3a", ((0, 20), (0.5, -60), (1, 10)))
    p.add(telescope(320, 700, 1.4))
    p.add(whale(190, 800, 130, 2, 4), whale(460, 800, 130, 1, 7))
    hill(p, 950, "#1e3a2e", ((0, 0), (0.5, 20), (1, -10)))


def page_picnic(p):
    sky(p, [(0, "#a8dcf8"), (1, "#eaf8ff")], 0, 420)
    p.add(cloud(140, 140, 0.8), cloud(480, 230, 0.7))
    hill(p, 420, "#8ed880", ((0, 0), (0.4, -40), (1, -10)))
    hill(p, 520, "#7cca70", ((0, 20), (0.6, -20), (1, 0)))
    d = "M80 700 L560 700 L620 940 L20 940Z"
    p.add(el("path", d=d, fill="#ff8f8f"))
    p.add(el("path", d="M200 700 L170 940 M320 700 L320 940 M440 700 L470 940 M60 780 L580 780 M40 860 L600 860",
             stroke="#ffffff", stroke_width=16.0, stroke_opacity=0.6))
    p.add(art.rounded_rect(260, 730, 120, 70, 14, fill="#d9a36a", stroke="#9b6a3a", stroke_width=4.0))
    p.add(el("path", d="M280 730 Q320 680 360 730", fill="none", stroke="#9b6a3a", stroke_width=5.0))
    p.add(whale(140, 720, 140, 1, 6), whale(500, 720, 140, 4, 3), whale(320, 900, 120, 2, 1, mood="happy"))
    for x, y in ((120, 450), (520, 560)):
        p.add(el("path", d=f"M{x} {y} q-16 -16 -20 4 q4 20 20 -4 q16 -16 20 4 q-4 20 -20 -4Z", fill="#ffd45c", stroke="#c98f1c", stroke_width=2.0))
    flowers(p, 14, (10, 560, 630, 680), ["#ffffff", "#ffd45c", "#ff9ab4"])


def page_bedtime(p):
    sky(p, [(0, "#2a2a5a"), (1, "#3a3a6a")])
    p.add(art.rounded_rect(200, 80, 240, 260, 120, fill="#1a2050", stroke="#c8a878", stroke_width=12.0))
    moon(p, 360, 170, 36)
    p.add(el("path", d="M320 86 L320 340 M206 220 L434 220", stroke="#c8a878", stroke_width=8.0))
    stars(p, 6, (230, 240, 410, 320), rmin=2, rmax=4)
    stars(p, 8, (20, 40, 180, 400), colour="#fff3c4", rmin=4, rmax=7)
    stars(p, 8, (460, 40, 620, 400), colour="#fff3c4", rmin=4, rmax=7)
    p.add(el("rect", x=0.0, y=760.0, width=640.0, height=280.0, fill="#4a3a5a"))
    p.add(el("ellipse", cx=320.0, cy=930.0, rx=260.0, ry=70.0, fill="#7a5a8a"))
    p.add(el("ellipse", cx=320.0, cy=930.0, rx=220.0, ry=52.0, fill="none", stroke="#ffd0dc", stroke_width=5.0,
             stroke_dasharray="14 10"))
    for x, colour, quilt in ((170, 1, "#ff9ab4"), (470, 3, "#8fd3f5")):
        p.add(art.rounded_rect(x - 140, 600, 280, 220, 30, fill="#c8a878"))
        p.add(art.rounded_rect(x - 120, 560, 240, 80, 30, fill="#ffffff"))
        p.add(whale(x, 600, 150, colour, 5))
        p.add(art.rounded_rect(x - 130, 640, 260, 160, 30, fill=quilt))
        p.add(el("path", d=f"M{x - 130} 700 L{x + 130} 700 M{x - 40} 640 L{x - 40} 800 M{x + 40} 640 L{x + 40} 800",
                 stroke="#ffffff", stroke_width=4.0, stroke_opacity=0.5))
    lantern(p, 320, 480, 1.4, "#ffd98a")
    p.add(whale(250, 900, 100, 2, 5), whale(390, 905, 90, 4, 5, flip=True))
    p.add(beach_ball(560, 960, 34, 30), balloon(80, 900, 0.7, "#ffd45c", string=40))
    notes(p, [(300, 840, 0.8), (350, 820, 0.7)], "#c8b8f0")


def page_flower_field(p):
    sky(p, [(0, "#fff6b0"), (1, "#fffbe6")], 0, 400)
    sun(p, 120, 130, 60, core="#fffbd0", halo="#fff0a0")
    hill(p, 400, "#b8e890", ((0, 0), (0.5, -30), (1, 0)))
    flowers(p, 40, (0, 420, 640, 1040), ["#ffd45c", "#ff9ab4", "#ffffff", "#ffb870"], 9, 16)
    p.add(whale(170, 620, 150, 2, 6), whale(460, 700, 160, 4, 1), whale(310, 900, 130, 3, 4))
    for x, y in ((300, 300), (520, 460), (100, 820)):
        p.add(group([el("ellipse", cx=0.0, cy=0.0, rx=10.0, ry=7.0, fill="#ffd45c", stroke=INK, stroke_width=2.0),
                     el("path", d="M-3 -6 L-3 6 M3 -6 L3 6", stroke=INK, stroke_width=2.5),
                     el("ellipse", cx=-2.0, cy=-10.0, rx=6.0, ry=4.0, fill="#ffffff", fill_opacity=0.8)],
                    transform=at(x, y, 1.4)))


def page_watermelon(p):
    sky(p, [(0, "#3cc8e8"), (1, "#b8f0ff")], 0, 360)
    sea(p, 330, "#6fe0e0", "#2fc0d0", "#1a98b8", bottom=520)
    hill(p, 500, "#fff0c0", ((0, 0), (0.5, -10), (1, 0)))
    p.add(el("path", d="M420 880 L420 560", stroke="#ffffff", stroke_width=8.0))
    p.add(el("path", d="M260 580 Q420 420 580 580Z", fill="#ff8f8f"))
    p.add(el("path", d="M340 580 Q420 440 420 580Z M420 580 Q420 440 500 580Z", fill="#ffffff", fill_opacity=0.8))
    for x, y, rot in ((150, 760, -10), (300, 930, 8), (520, 940, -5)):
        p.add(group([el("path", d="M-60 0 A60 60 0 0 0 60 0Z", fill="#5fb85a"), el("path", d="M-52 0 A52 52 0 0 0 52 0Z", fill="#ff6a7a"),
                     *[el("ellipse", cx=float(dx), cy=float(dy), rx=3.0, ry=5.0, fill=INK) for dx, dy in ((-24, 14), (0, 24), (24, 14), (-10, 36), (12, 36))]],
                    transform=at(x, y, 1.2, rot)))
    p.add(whale(170, 620, 150, 1, 2), whale(440, 760, 150, 2, 4))
    sun(p, 100, 120, 50, rays=True)


def page_moon_viewing(p):
    sky(p, [(0, "#2a2050"), (0.7, "#4a3a7a"), (1, "#6a5a8a")], 0, 800)
    moon(p, 320, 330, 190, full=True, colour="#ffe08a")
    stars(p, 14, (10, 10, 630, 200), rmin=2, rmax=5)
    hill(p, 800, "#3a3050", ((0, 0), (0.5, -30), (1, 0)))
    for x, lean in ((40, 30), (86, 18), (520, -16), (566, -26), (612, -12)):
        tip_x, tip_y = x + lean, 600 + abs(lean)
        p.add(el("path", d=f"M{x} 900 Q{x} 740 {tip_x} {tip_y}", fill="none", stroke="#a89868", stroke_width=4.0))
        angle = math.degrees(math.atan2(lean, 120))
        p.add(el("ellipse", cx=float(tip_x), cy=tip_y - 30.0, rx=13.0, ry=42.0, fill="#f0e4c4", fill_opacity=0.9,
                 transform=f"rotate({num(angle)} {tip_x} {tip_y})"))
        p.add(el("path", d=f"M{tip_x} {tip_y - 60} L{tip_x} {tip_y}", stroke="#d8c8a0", stroke_width=2.0,
                 transform=f"rotate({num(angle)} {tip_x} {tip_y})"))
    p.add(el("path", d="M250 860 L390 860 L370 900 L270 900Z", fill="#c89a6a"))
    for k, (dx, dy) in enumerate(((-30, 0), (0, 0), (30, 0), (-15, -28), (15, -28), (0, -56))):
        p.add(el("circle", cx=320.0 + dx, cy=836.0 + dy, r=16.0, fill=("#ffffff", "#ffd0dc", "#c8e8a8")[k % 3]))
    p.add(whale(150, 780, 140, 4, 1), whale(490, 790, 140, 1, 5))
    p.add(whale(320, 975, 110, 3, 7))
    grass_tufts(p, 16, (10, 900, 630, 1030), "#5a4a70")
    dots(p, 14, (20, 560, 620, 1000), "#fff3a8", 2.0, 3.5, 0.85)


def page_snowman_dusk(p):
    sky(p, [(0, "#3a4a8a"), (0.6, "#7a8ac8"), (1, "#b8c8e8")], 0, 660)
    stars(p, 12, (10, 10, 630, 300), rmin=2, rmax=4)
    hill(p, 640, "#dce6f8", ((0, 0), (0.3, -60), (0.7, -10), (1, -40)))
    p.add(el("path", d="M540 640 L540 440", stroke="#4a4a6a", stroke_width=8.0))
    lantern(p, 540, 430, 1.5, "#ffe08a")
    p.add(snowman(540, 800, 1.1, scarf="#9be38f"))
    p.add(el("path", d="M60 900 L300 760", stroke="#b8c8e8", stroke_width=30.0, stroke_linecap="round"))
    p.add(group([art.rounded_rect(-70, -14, 140, 28, 12, fill="#ff8f8f"), el("path", d="M-70 14 L70 14 Q90 14 90 -6",
                 fill="none", stroke="#c94457", stroke_width=5.0)], transform=at(190, 850, 1.0, -30)))
    p.add(whale(190, 800, 120, 1, 1, rot=-30), scarf(190, 800, 0.8, "#ffd45c"))
    p.add(whale(380, 930, 130, 2, 6), scarf(380, 930, 0.85, "#ff8fb3"))
    snow(p, 50, (0, 0, 640, 1040))


def page_new_year(p):
    sky(p, [(0, "#4a6ab8"), (0.45, "#ff9a8a"), (1, "#ffd8a0")], 0, 620)
    sun(p, 320, 560, 80, core="#fff0b0", halo="#ffd080", rays=True)
    mountain(p, 320, 620, 700, 340, "#5a5a9a")
    p.add(cloud(100, 450, 0.8, fill="#ffe0d0"), cloud(520, 380, 0.7, fill="#ffe0d0"))
    sea(p, 620, "#8a8ad0", "#6a70c0", "#3a4a98")
    glints(p, [(260, 680, 120), (300, 720, 60)], colour="#fff0b0", opacity=0.8)
    p.add(whale(170, 800, 140, 3, 2), whale(470, 800, 140, 4, 4), whale(320, 930, 120, 1, 6))
    birds(p, [(140, 200, 1.2), (190, 230, 1.0), (230, 210, 0.8)], "#2a2a5a")


def page_hot_spring(p):
    sky(p, [(0, "#c8d8d8"), (1, "#eef4f0")], 0, 460)
    p.add(tree(90, 430, 170, crown="#5a8a6a", round_=False), tree(560, 420, 190, crown="#4a7a5a", round_=False))
    hill(p, 460, "#a89a8a", ((0, 0), (0.5, -30), (1, 0)))
    p.add(el("ellipse", cx=320.0, cy=740.0, rx=300.0, ry=200.0, fill="#8a7a6a"))
    p.add(el("ellipse", cx=320.0, cy=740.0, rx=270.0, ry=170.0, fill=p.radial(320, 740, 270, [(0, "#b8f0e8"), (1, "#6ac8c0")])))
    for x, y, r in ((70, 620, 40), (590, 680, 46), (120, 880, 36), (540, 880, 44), (320, 560, 30)):
        p.add(el("circle", cx=float(x), cy=float(y), r=float(r), fill="#9a8a7a", stroke="#7a6a5a", stroke_width=3.0))
    p.add(whale(220, 720, 140, 3, 5), whale(420, 740, 150, 1, 1, mood="happy"))
    steam(p, [(180, 600, 1.6), (300, 580, 1.3), (430, 600, 1.7), (520, 620, 1.2)])
    p.add(el("path", d="M-20 960 C150 940 300 970 440 955 C540 945 600 950 660 955 L660 1040 L-20 1040Z", fill="#8a9a7a"))
    snow(p, 14, (0, 0, 640, 460), colour="#ffffff", rmin=2, rmax=4)


def page_fish_ring(p):
    sky(p, [(0, "#4a5ac8"), (1, "#1e2a7a")])
    for k in range(22):
        a = 2 * math.pi * k / 22
        r = 230 + (k % 3) * 20
        p.add(fish(320 + math.cos(a) * r, 500 + math.sin(a) * r * 1.2, 0.8, ("#ffd45c", "#8fe8f0", "#ffb870")[k % 3],
                   flip=False))
    p.add(whale(320, 500, 200, 2, 8), whale(200, 880, 110, 1, 3), whale(460, 880, 110, 4, 7))
    bubbles(p, 16, (20, 40, 620, 1000))
    dots(p, 30, (0, 0, 640, 1040), "#c8d8ff", 1.5, 3.0, 0.5)


def page_cloud_nap(p):
    sky(p, [(0, "#c8b8f0"), (0.5, "#f0d0e8"), (1, "#d0e8f8")])
    stars(p, 18, (10, 10, 630, 1000), colour="#ffffff", rmin=3, rmax=7)
    p.add(cloud(560, 330, 0.8, opacity=0.7), cloud(80, 600, 0.9, opacity=0.7), cloud(520, 940, 1.0, opacity=0.8))
    rainbow(p, 320, 1100, 200, band=12, opacity=0.5)
    for x, y, s, c, pat in ((170, 320, 1.4, 1, 5), (470, 540, 1.5, 4, 5), (220, 820, 1.3, 2, 1)):
        p.add(cloud(x - 10, y + 30, s, fill="#ffffff", opacity=0.95))
        p.add(whale(x, y - 10, 130, c, pat))
        p.add(cloud(x + 20, y + 60, s * 0.8, fill="#ffffff", opacity=1.0))
    moon(p, 520, 150, 50, colour="#fff8d8")
    p.add(balloon(520, 820, 0.8, "#ff8fb3"))


def page_parade(p):
    sky(p, [(0, "#8fe0a0"), (1, "#e8fff0")], 0, 500)
    bunting(p, 90, 50, ["#ff8fa3", "#ffd45c", "#8fd3f5", "#b9a2f0"], count=10)
    sea(p, 500, "#9ff0d8", "#5fd8c0", "#2aa8a0")
    for k, (colour, pattern) in enumerate(((1, 2), (2, 1), (3, 6), (4, 4), (1, 8))):
        x = 80 + k * 120
        y = 600 + (k % 2) * 40 + k * 50
        p.add(whale(x, y, 120, colour, pattern, rot=8))
        p.add(balloon(x + 10, y - 150, 0.7, ("#ff8fa3", "#ffd45c", "#8fd3f5", "#9be38f", "#b9a2f0")[k], string=80))
    confetti(p, 30, (0, 150, 640, 500), ["#ff8fa3", "#ffd45c", "#8fd3f5", "#ffffff"])
    glints(p, [(60, 930, 80), (360, 980, 100)])


def page_sunflower_home(p):
    sky(p, [(0, "#8fd0f8"), (1, "#e0f4ff")], 0, 600)
    p.add(cloud(520, 140, 0.8))
    hill(p, 600, "#a8dc7a", ((0, 0), (0.5, -20), (1, 0)))
    p.add(hut(200, 640, 1.6, wall="#fff0d0", roof="#8fd3f5", door="#ff9ab4"))
    for k, x in enumerate((420, 490, 560, 610)):
        top = 380 + (k % 2) * 60
        p.add(el("path", d=f"M{x} 900 L{x} {top}", stroke="#5fa84a", stroke_width=7.0))
        p.add(el("path", d=f"M{x} {top + 140} q30 -20 40 10 q-30 10 -40 -10Z", fill="#5fa84a"))
        petals = [el("ellipse", cx=x + math.cos(a) * 30, cy=top + math.sin(a) * 30, rx=16.0, ry=8.0, fill="#ffd45c",
                     transform=f"rotate({num(math.degrees(a))} {num(x + math.cos(a) * 30)} {num(top + math.sin(a) * 30)})")
                  for a in (j * math.pi / 6 for j in range(12))]
        p.add(group(petals + [el("circle", cx=float(x), cy=float(top), r=22.0, fill="#9b6a3a")]))
    for y in (820, 880, 940):
        p.add(el("path", d=f"M40 {y} L360 {y}", stroke="#9b6a3a", stroke_width=6.0, stroke_opacity=0.6))
        for x in range(60, 360, 50):
            p.add(el("circle", cx=float(x), cy=y - 10.0, r=10.0, fill="#7fc85a"))
    p.add(whale(300, 760, 120, 4, 6), whale(520, 960, 120, 2, 2))


def page_waterfall(p):
    sky(p, [(0, "#a8e8f8"), (1, "#e8fbff")], 0, 400)
    p.add(el("path", d="M-20 120 L200 160 L220 700 L-20 700Z", fill="#6aa86a"))
    p.add(el("path", d="M420 160 L660 100 L660 700 L440 700Z", fill="#5a985a"))
    p.add(el("path", d="M200 160 L420 160 L440 720 L220 720Z", fill=p.linear(0, 160, 0, 720, [(0, "#e8fbff"), (1, "#a8e0f8")])))
    p.add(el("path", d="M250 180 L260 700 M320 170 L320 700 M390 180 L380 700", stroke="#ffffff", stroke_width=6.0, stroke_opacity=0.7))
    rainbow(p, 330, 760, 200, band=12, opacity=0.6)
    p.add(el("ellipse", cx=320.0, cy=760.0, rx=420.0, ry=120.0, fill="#7ad0e8"))
    p.add(el("rect", x=0.0, y=760.0, width=640.0, height=280.0, fill="#5ac0e0"))
    p.add(cloud(330, 720, 1.3, fill="#ffffff", opacity=0.85))
    p.add(whale(170, 860, 140, 1, 3), whale(470, 880, 140, 3, 7), whale(320, 980, 100, 2, 1))
    p.add(tree(60, 140, 90, crown="#8ad08a"), tree(580, 110, 80, crown="#7ac07a"))


def page_space(p):
    sky(p, [(0, "#1a1040"), (1, "#3a2070")])
    stars(p, 60, (10, 10, 630, 1030), rmin=2, rmax=6)
    planet(p, 500, 220, 80, "#ffb870", ring="#ffe0a8")
    planet(p, 110, 700, 50, "#8fd3f5")
    planet(p, 560, 860, 34, "#9be38f")
    moon(p, 120, 160, 40, colour="#fff3c4")
    for x, y, c, pat, rot in ((300, 430, 1, 4, -12), (200, 900, 4, 8, 10), (430, 640, 3, 3, 18)):
        p.add(el("circle", cx=float(x), cy=float(y), r=100.0, fill="#ffffff", fill_opacity=0.15, stroke="#ffffff",
                 stroke_opacity=0.6, stroke_width=5.0))
        p.add(whale(x, y + 6, 140, c, pat, rot=rot))
    p.add(el("path", d="M560 40 L430 120", stroke="#fff8d8", stroke_width=3.0, stroke_linecap="round"))


def page_all_together(p):
    sky(p, [(0, "#7fd6fb"), (1, "#e8f8ff")], 0, 620)
    rainbow(p, 320, 560, 320, band=20)
    sun(p, 110, 110, 44, rays=True)
    sea(p, 560, "#a8eaf4", "#6ed0ea", "#3aa0d0")
    p.add(island(320, 700, 520, 180, grass="#8ddc8a"))
    p.add(palm(150, 620, 200, 0.2), palm(500, 620, 170, -0.2))
    p.add(octopus(90, 820, 0.9, "#c7a4f2"), crab(560, 670, 0.7), turtle(520, 900, 0.8, flip=True), penguin(250, 600, 0.7))
    for x, y, c, pat in ((220, 820, 1, 1), (330, 900, 2, 2), (440, 800, 3, 6), (330, 600, 4, 4)):
        p.add(whale(x, y, 130, c, pat, mood="happy" if pat == 1 else None))
    confetti(p, 40, (0, 0, 640, 560), ["#ff8fa3", "#ffd45c", "#8fd3f5", "#9be38f", "#b9a2f0"])
    hearts(p, [(60, 560, 12), (590, 540, 10)])


EXCHANGE_PAGES = [
    page_dawn, page_octopus_band, page_treasure, page_kelp_forest, page_crab_parade, page_paper_boats,
    page_bath_time, page_stargazing, page_picnic, page_bedtime, page_flower_field, page_watermelon,
    page_moon_viewing, page_snowman_dusk, page_new_year, page_hot_spring, page_fish_ring, page_cloud_nap,
    page_parade, page_sunflower_home, page_waterfall, page_space, page_all_together,
]


# --------------------------------------------------------------------------
# The opening story (full screen, with room round the design). The caption's card lies over the
# design's lowest 284 units on the design's shape and on tablets: below y 845 only quiet sea.


def story_sea(p, grey=0.0, y=640):
    light, mid, deep = (mix(c, "#a8aab4", grey) for c in ("#b6e6f5", "#8fd4ee", "#4fa6d8"))
    sea(p, y, light, mid, deep)


def opening_happy(p):
    sky(p, [(0, "#8fd6fb"), (0.6, "#e4f6ff"), (1, "#f2fbff")], 0, 640)
    sun(p, 520, 150, 60, rays=True)
    rainbow(p, 200, 420, 240, band=18, foot=660)  # its ends go down behind the island and the sea
    p.add(cloud(110, 400, 0.8), cloud(470, 300, 0.6, opacity=0.85))
    story_sea(p)
    p.add(island(300, 690, 420, 190, grass="#8ddc8a"))
    p.add(palm(160, 590, 220, 0.2), hut(340, 580, 1.3))
    p.add(whale(110, 740, 140, 1, 1, mood="happy"), whale(520, 710, 150, 2, 4), whale(400, 778, 120, 3, 6),
          whale(240, 786, 110, 4, 2, rot=-10))
    birds(p, [(330, 230, 1.2), (380, 260, 0.9)], "#6aa9d0")
    flowers(p, 8, (200, 540, 440, 580), ["#ff9ab4", "#ffd45c", "#ffffff"])
    glints(p, [(40, 960, 80), (400, 1000, 120), (200, 1060, 60)])


def opening_storm(p):
    sky(p, [(0, "#4a4a5a"), (0.6, "#7a7a8a"), (1, "#a8a8b4")], 0, 640)
    for x, y, s, c in ((80, 110, 1.3, "#5a5a68"), (300, 70, 1.5, "#66667a"), (540, 130, 1.2, "#5a5a68"),
                       (200, 240, 1.0, "#72727e"), (470, 270, 1.1, "#6a6a78")):
        p.add(cloud(x, y, s, fill=c, opacity=1.0))
    p.add(el("path", d="M360 260 L320 380 L360 380 L300 520 L420 350 L372 350 L410 260Z", fill="#fff3a8", stroke="#e8c85a",
             stroke_width=4.0, stroke_linejoin="round"))
    # the grey spell: a swirl drawing the colours out of the sea
    for k in range(5):
        r = 60 + k * 46
        p.add(el("path", d=f"M{320 - r} 540 A{r} {r * 0.5} 0 1 1 {320 + r * 0.8} {540 + r * 0.3}", fill="none",
                 stroke=("#d8d8e0", "#b8b8c4", "#9a9aa8", "#c8c8d0", "#e0e0e6")[k], stroke_width=14.0 - k * 1.5,
                 stroke_linecap="round", stroke_opacity=0.85))
    for k, c in enumerate(("#86cdf5", "#93dc8e", "#ff9096", "#ffd866")):
        a = math.radians(-120 + k * 60)
        x, y = 320 + math.cos(a) * 90, 480 + math.sin(a) * 60
        p.add(el("path", d=f"M{num(x)} {num(y)} Q320 580 320 530", fill="none", stroke=c, stroke_width=8.0,
                 stroke_linecap="round", stroke_opacity=0.8))
        p.add(el("circle", cx=x, cy=y, r=10.0, fill=c))
    story_sea(p, grey=0.6)
    rain(p, 60, (0, 260, 660, 1100), colour="#d8d8e4", slant=16)
    scatter_round(p, rain, 60, (0, 260, 660, 1100), colour="#d8d8e4", slant=16)
    p.add(whale(120, 740, 140, 1, mood="surprised", grey=0.45, rot=-12), whale(510, 730, 150, 2, mood="surprised", grey=0.55, rot=10),
          whale(390, 780, 120, 3, mood="surprised", grey=0.4), whale(230, 786, 110, 4, mood="surprised", grey=0.5, rot=6))


def opening_grey(p):
    sky(p, [(0, "#9a9aa4"), (1, "#d0d0d6")], 0, 640)
    p.add(cloud(120, 150, 1.1, fill="#b4b4bc", opacity=1.0), cloud(460, 100, 1.2, fill="#bcbcc4", opacity=1.0))
    rain(p, 40, (0, 200, 660, 1100), colour="#e8e8ee")
    scatter_round(p, rain, 40, (0, 200, 660, 1100), colour="#e8e8ee")
    sea(p, 640, "#c4c4cc", "#acacb6", "#80808c")
    p.add(island(300, 690, 420, 190, sand="#d6d6d6", grass="#b0b0b4", shade="#a8a8ae"))
    p.add(palm(160, 590, 220, 0.28, frond="#9a9aa2", trunk="#9a9090"), hut(340, 580, 1.3, wall="#e6e6e8", roof="#a8a8b0", door="#b8b8c0"))
    p.add(whale(110, 750, 140, "grey", mood="sad"), whale(520, 720, 150, "grey", mood="sad", flip=True),
          whale(400, 780, 120, "grey", mood="sad"), whale(240, 786, 110, "grey", mood="sad", rot=-6))


def opening_hint(p):
    sky(p, [(0, "#7a7a9a"), (1, "#c8c0c8")], 0, 640)
    p.add(el("circle", cx=320.0, cy=380.0, r=420.0, fill=p.radial(320, 380, 420, [(0, "#fff7d0", 1.0), (0.45, "#fff0b0", 0.6), (1, "#fff0b0", 0)])))
    rays = []
    for k in range(16):
        a = math.radians(k * 22.5)
        rays.append(el("path", d=art.path_d([(320, 380), (320 + math.cos(a - 0.06) * 340, 380 + math.sin(a - 0.06) * 340),
                                               (320 + math.cos(a + 0.06) * 340, 380 + math.sin(a + 0.06) * 340)]),
                       fill="#fff8d8", fill_opacity=0.4))
    p.add(rays)
    sea(p, 640, "#c8c4c0", "#b0acb0", "#84848e")
    p.add(el("path", d="M250 660 L390 660 L450 1136 L190 1136Z", fill=p.linear(0, 660, 0, 1136, [(0, "#fff0b0", 0.45), (1, "#fff0b0", 0)])))
    glints(p, [(270, 700, 100), (250, 760, 140), (280, 830, 80)], colour="#fff3c0", opacity=0.9)
    # two tiles whose shared edge joins a big and a small half: one whole whale
    p.add(tile(215, 380, 210, "#e3f3ff", [(1, 1, True), (0, 3, False), (2, 2, True)]))
    p.add(tile(425, 380, 210, "#fff2cf", [(3, 1, False), (0, 4, True), (2, 3, False)]))
    sparkles(p, [(320, 250, 26), (320, 520, 18), (150, 230, 14), (500, 240, 16), (560, 470, 12), (80, 480, 12)])
    p.add(whale(110, 760, 140, 1, 1, mood="happy"), whale(520, 740, 150, "grey", mood="surprised", flip=True),
          whale(400, 780, 120, "grey", mood="surprised"), whale(240, 786, 110, 4, mood="surprised", grey=0.6))


def opening_colour_returns(p):
    sky(p, [(0, "#ffd8b0"), (0.4, "#ffeccc"), (1, "#e6f8ff")], 0, 640)
    sun(p, 320, 600, 110, core="#fff3c0", halo="#ffe8a0", rays=True)
    rainbow(p, 320, 660, 330, band=24)
    p.add(cloud(80, 200, 0.9), cloud(540, 160, 0.8))
    sparkles(p, [(120, 360, 16), (520, 360, 18), (240, 110, 12), (420, 80, 14), (590, 480, 10)])
    story_sea(p)
    p.add(sailboat(430, 770, 1.2, hull="#ffd45c", flag="#ff8fb3", passengers=((1, 1), (3, 6), (4, 2))))
    p.add(whale(140, 750, 150, 2, 4, rot=-8, mood="happy"), whale(270, 786, 110, 1, 8))
    confetti(p, 30, (0, 0, 640, 640), ["#86cdf5", "#93dc8e", "#ff9096", "#ffd866"])
    scatter_round(p, confetti, 30, (0, 0, 640, 640), ["#86cdf5", "#93dc8e", "#ff9096", "#ffd866"])
    glints(p, [(40, 960, 80), (420, 1010, 120), (180, 1070, 70)])


OPENING = [opening_happy, opening_storm, opening_grey, opening_hint, opening_colour_returns]


# --------------------------------------------------------------------------
# How to play (two panels)


def hand(x, y, s, rot=0):
    """A pointing hand; the fingertip is at (x, y)."""
    return group([
        el("path", d="M-12 6 C-12 -4 12 -4 12 6 L12 64 L34 56 C46 54 52 62 48 72 L40 118 C38 130 30 138 16 138 "
                     "L-22 138 C-34 138 -44 130 -48 118 L-60 78 C-64 66 -52 58 -42 66 L-28 80 L-28 30 C-28 20 -12 20 -12 30Z",
           fill="#ffffff", stroke="#5b4f7a", stroke_width=5.0, stroke_linejoin="round"),
        el("path", d="M-12 30 L-12 72 M12 64 L12 80 M34 56 L30 84", fill="none", stroke="#5b4f7a", stroke_width=4.0,
           stroke_linecap="round"),
        el("path", d="M-4 10 Q0 4 4 10", fill="none", stroke="#d8d0e8", stroke_width=4.0, stroke_linecap="round"),
        art.rounded_rect(-40, 130, 84, 20, 8, fill="#8fd3f5", stroke="#5b4f7a", stroke_width=4.0),
    ], transform=at(x, y, s, rot))


def turn_arrow(cx, cy, r, colour="#ff8f5a"):
    """A clockwise arrow three quarters round (cx, cy)."""
    a0, a1 = math.radians(-150), math.radians(100)
    x0, y0 = cx + r * math.cos(a0), cy + r * math.sin(a0)
    x1, y1 = cx + r * math.cos(a1), cy + r * math.sin(a1)
    tip = [(x1 + 30 * math.cos(a1 + 1.57), y1 + 30 * math.sin(a1 + 1.57)),
           (x1 + 22 * math.cos(a1), y1 + 22 * math.sin(a1)), (x1 - 22 * math.cos(a1), y1 - 22 * math.sin(a1))]
    return group([
        el("path", d=f"M{num(x0)} {num(y0)} A{r} {r} 0 1 1 {num(x1)} {num(y1)}", fill="none", stroke="#ffffff",
           stroke_width=22.0, stroke_linecap="round"),
        el("path", d=f"M{num(x0)} {num(y0)} A{r} {r} 0 1 1 {num(x1)} {num(y1)}", fill="none", stroke=colour,
           stroke_width=13.0, stroke_linecap="round"),
        el("path", d=art.path_d(tip), fill=colour, stroke="#ffffff", stroke_width=4.0, stroke_linejoin="round"),
    ])


def panel_back(p, top, bottom, radius=64):
    """The how-to card's ground, rounded as its rim (see frame(rounded=True))."""
    p.add(el("rect", x=0.0, y=0.0, width=float(p.w), height=float(p.h), rx=float(radius),
             ry=float(radius), fill=p.linear(0, 0, 0, p.h, [(0, top), (1, bottom)])))
    for x, y, r in ((50, 60, 26), (510, 70, 20), (40, 360, 18), (520, 350, 30)):
        p.add(el("circle", cx=float(x), cy=float(y), r=float(r), fill="#ffffff", fill_opacity=0.35))


# The how-to's play is shown in motion: the panels are the card and its backing, and the game
# moves the tile, the finger and the ring over them (HowTo/turnTile, swapTile1-3, finger, tapRing).
HOWTO_SCALE = 424 / PANEL_W     # the panel picture's size on screen, in canvas units per art unit
TURN_TILE = 200                 # art units
SWAP_TILE = 110
SWAP_CELLS = [(-42, 46), (42, 46), (42, -40)]  # canvas units from the picture's centre, y up


def cell_backing(p, x_ui, y_ui, size):
    """A soft square where a board cell lies, under the tile the game moves over it."""
    x = PANEL_W / 2 + x_ui / HOWTO_SCALE
    y = PANEL_H / 2 - y_ui / HOWTO_SCALE
    p.add(art.rounded_rect(x - size / 2, y - size / 2 + 4, size, size, size * 0.18, fill="#ffffff",
                           fill_opacity=0.55))


def howto_turn(p):
    panel_back(p, "#e4f6ff", "#fff4f8")
    p.add(turn_arrow(PANEL_W / 2, PANEL_H / 2, 150))
    cell_backing(p, 0, 0, TURN_TILE * 0.96)
    sparkles(p, [(470, 110, 16), (90, 120, 12)])
    frame(p, "#8fd3f2", line="#ffffff", rounded=True)


def howto_exchange(p):
    panel_back(p, "#e2f6d4", "#fff4d8")  # greener than the turning card, whose blue it must not echo
    for x, y in SWAP_CELLS:
        cell_backing(p, x, y, SWAP_TILE * 0.96)
    sparkles(p, [(432, 146, 16), (470, 300, 12), (110, 120, 9), (120, 300, 10)])
    frame(p, "#93dc8e", line="#ffffff", rounded=True)


def tile_picture(tint, halves):
    """One tile of the how-to's little boards, alone on a transparent square."""
    return art.document(256, 256, [tile(128, 128, 256, tint, halves)])


def finger_picture():
    """The pointing hand alone; its fingertip is at (50, 6) of 130 x 168."""
    return art.document(130, 168, [hand(50, 6, 1.0, rot=-12)])


def tap_ring_picture():
    """The ripple of a tap under the fingertip."""
    return art.document(100, 100, [
        el("circle", cx=50.0, cy=50.0, r=26.0, fill="none", stroke="#ff8f5a", stroke_width=6.0),
        el("circle", cx=50.0, cy=50.0, r=43.0, fill="none", stroke="#ff8f5a", stroke_width=4.0,
           stroke_opacity=0.6),
    ])


def howto_pieces():
    """The pieces the how-to moves over its panels: name -> SVG text."""
    return {
        "HowTo/turnTile": tile_picture("#fff2cf", [(0, 1, True), (1, 3, False), (2, 4, True), (3, 2, False)]),
        "HowTo/swapTile1": tile_picture("#e3f3ff", [(1, 1, True)]),
        "HowTo/swapTile2": tile_picture("#ffe3ec", [(3, 3, False), (2, 2, True)]),
        "HowTo/swapTile3": tile_picture("#fff2cf", [(3, 1, False), (0, 4, True)]),
        "HowTo/finger": finger_picture(),
        "HowTo/tapRing": tap_ring_picture(),
    }


# --------------------------------------------------------------------------
# Title and mode clear


def title_back(p):
    sky(p, [(0, "#7fd0fb"), (0.45, "#d6f2ff"), (1, "#f2fbff")], 0, 900)
    p.add(el("circle", cx=320.0, cy=240.0, r=300.0, fill=p.radial(320, 240, 300, [(0, "#ffffff", 0.7), (1, "#ffffff", 0)])))
    rainbow(p, 320, 980, 420, band=16, opacity=0.38)
    p.add(cloud(70, 90, 0.7, opacity=0.85), cloud(580, 60, 0.6, opacity=0.8), cloud(40, 560, 0.7, opacity=0.8),
          cloud(600, 640, 0.8, opacity=0.8))
    sparkles(p, [(60, 300, 14), (590, 330, 18), (110, 760, 10), (540, 820, 12), (300, 40, 10)])
    p.add(balloon(60, 430, 0.8, "#ff8fa3"), balloon(590, 470, 0.7, "#ffd45c"))
    p.add(whale(56, 690, 96, 2, 2, rot=-12), whale(584, 750, 96, 3, 6, rot=12))
    sea(p, 980, "#b6e6f5", "#8fd4ee", "#4fa6d8")
    # The bottom whales sit above the banner advert (the bottom 90) and beside the privacy
    # button (x 160 to 480, y 950 to 1022); the yellow one beside the last mode button.
    p.add(whale(80, 985, 104, 1, 1, mood="happy"), whale(560, 985, 104, 3, 8, flip=True),
          whale(596, 872, 72, 4, 4))
    bubbles(p, 8, (20, 1060, 620, 1130))


def clear_card(p, turning):
    if turning:
        sky(p, [(0, "#ffe6a0"), (0.6, "#fff6d8"), (1, "#ffffff")])
    else:
        sky(p, [(0, "#d8c8ff"), (0.6, "#f0e8ff"), (1, "#ffffff")])
    cx, cy = 300, 330
    for k in range(18):
        a = math.radians(k * 20)
        p.add(el("path", d=art.path_d([(cx, cy), (cx + math.cos(a - 0.07) * 420, cy + math.sin(a - 0.07) * 420),
                                       (cx + math.cos(a + 0.07) * 420, cy + math.sin(a + 0.07) * 420)]),
                 fill="#ffffff", fill_opacity=0.5))
    p.add(el("circle", cx=float(cx), cy=float(cy), r=230.0, fill=p.radial(cx, cy, 230, [(0, "#ffffff", 0.9), (1, "#ffffff", 0)])))
    if turning:
        # the crown of the turning mode, with a turn arrow for a jewel
        p.add(el("path", d="M190 250 L190 140 L245 195 L300 110 L355 195 L410 140 L410 250Z", fill="#ffd45c",
                 stroke="#c98f12", stroke_width=7.0, stroke_linejoin="round"))
        for x, c in ((190, "#ff8fa3"), (300, "#8fd3f5"), (410, "#9be38f")):
            p.add(el("circle", cx=float(x), cy=float(110 if x == 300 else 140), r=14.0, fill=c, stroke="#c98f12", stroke_width=4.0))
        p.add(turn_arrow(300, 205, 26, colour="#ff8f5a"))
        p.add(whale(300, 336, 230, 4, 4, mood="happy"))
        rainbow(p, 300, 800, 260, band=16, opacity=0.7)
        p.add(cloud(120, 740, 0.9), cloud(480, 740, 0.9))
        p.add(whale(110, 560, 120, 1, 1), whale(490, 560, 120, 2, 6), whale(210, 660, 100, 3, 2), whale(390, 660, 100, 1, 7))
        confetti(p, 50, (30, 30, 570, 770), ["#ff8fa3", "#ffd45c", "#8fd3f5", "#9be38f", "#b9a2f0"])
    else:
        # the trophy of the exchange mode: two tiles joined into one whale
        p.add(el("path", d="M200 150 L400 150 Q400 330 300 360 Q200 330 200 150Z", fill="#ffd45c", stroke="#c98f12",
                 stroke_width=7.0, stroke_linejoin="round"))
        p.add(el("path", d="M200 180 Q140 180 150 240 Q160 290 220 300 M400 180 Q460 180 450 240 Q440 290 380 300", fill="none",
                 stroke="#c98f12", stroke_width=10.0, stroke_linecap="round"))
        p.add(el("path", d="M280 360 L320 360 L330 420 L270 420Z", fill="#ffd45c", stroke="#c98f12", stroke_width=6.0, stroke_linejoin="round"))
        p.add(art.rounded_rect(220, 420, 160, 40, 10, fill="#c98f12"))
        p.add(tile(252, 232, 104, "#e3f3ff", [(1, 3, True)]))
        p.add(tile(348, 232, 104, "#ffe3ec", [(3, 3, False)]))
        p.add(whale(120, 470, 140, 1, 2, mood="happy"), whale(480, 470, 140, 2, 8))
        p.add(whale(190, 640, 120, 3, 6), whale(410, 640, 120, 4, 3))
        sea(p, 700, "#c8e8ff", "#a8d8f8", "#8ac8f0")
        p.add(sailboat(300, 760, 0.6, sail="#fff0f6", hull="#b9a2f0"))
        for x, y, r, c in ((90, 110, 60, "#ff8fb3"), (510, 120, 50, "#8fd3f5"), (520, 300, 36, "#ffe27a")):
            p.add(firework(x, y, r, c))
        confetti(p, 40, (30, 30, 570, 680), ["#ff8fa3", "#ffd45c", "#8fd3f5", "#9be38f", "#b9a2f0"])
    frame(p, "#ffb45c" if turning else "#b9a2f0", line="#ffffff")


# --------------------------------------------------------------------------


def pictures():
    """Every picture: name -> (width, height, drawing function, seed, room or None)."""
    out = {}
    for k, draw in enumerate(TURNING_PAGES):
        out[f"WallPaper/wallPaper{k + 1:03d}"] = (PAGE_W, PAGE_H, draw, 1000 + k, None)
    for k, draw in enumerate(EXCHANGE_PAGES):
        out[f"WallPaper/wallPaper{k + 71:03d}"] = (PAGE_W, PAGE_H, draw, 7100 + k, None)
    for k, draw in enumerate(OPENING):
        out[f"Opening/opening{k + 1:02d}"] = (SCREEN_W, SCREEN_H, draw, 500 + k, (ROOM_W, ROOM_H))
    out["HowTo/howto1"] = (PANEL_W, PANEL_H, howto_turn, 601, None)
    out["HowTo/howto2"] = (PANEL_W, PANEL_H, howto_exchange, 602, None)
    out["Title/titleBack"] = (SCREEN_W, SCREEN_H, title_back, 700, (ROOM_W, ROOM_H))
    out["ED/ClearA"] = (CARD_W, CARD_H, lambda p: clear_card(p, True), 801, None)
    out["ED/ClearB"] = (CARD_W, CARD_H, lambda p: clear_card(p, False), 802, None)
    return out


def render(w, h, draw, seed, room=None):
    p = Pic(w, h, seed, room)
    draw(p)
    return p.svg()


def drawn():
    """Every picture's SVG text, by name."""
    out = {name: render(*drawing) for name, drawing in pictures().items()}
    out.update(howto_pieces())
    return out


def main():
    args = sys.argv[1:]
    check = "--check" in args
    args = [a for a in args if a != "--check"]
    here = os.path.dirname(os.path.abspath(__file__))
    out_dir = args[0] if args else os.path.join(here, "..", "resources")
    todo = drawn()
    if check:
        stale = []
        for name, text in sorted(todo.items()):
            try:
                with open(os.path.join(out_dir, name + ".svg"), encoding="utf-8", newline="") as f:
                    same = f.read() == text
            except OSError:
                same = False
            if not same:
                stale.append(name)
        for name in stale:
            print(f"{name}.svg is not what this script draws: change the script, then run it")
        sys.exit(1 if stale else 0)
    for name, text in sorted(todo.items()):
        path = os.path.join(out_dir, name + ".svg")
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w", encoding="utf-8", newline="\n") as f:
            f.write(text)
    print(f"wrote {len(todo)} pictures under {os.path.normpath(out_dir)}")


if __name__ == "__main__":
    main()
