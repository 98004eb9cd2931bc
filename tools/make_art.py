#!/usr/bin/env python3
"""Draws every picture of the game as SVG under resources/.

Usage: python3 tools/make_art.py [resources-dir]

The pictures are rasterised by SDL_image's nanosvg, so they use only plain
shapes with presentation attributes: no <text>, <style>, <use>, clip paths,
masks or filters, and gradients only in userSpaceOnUse coordinates.
Everything is computed from fixed numbers and fixed random seeds, so two
runs write identical files.
"""

import math
import os
import random
import sys

# --------------------------------------------------------------------------
# SVG writing


def num(v):
    """Short, stable number text: at most two decimals, no trailing zeros."""
    s = f"{v:.2f}".rstrip("0").rstrip(".")
    return "0" if s in ("-0", "") else s


def attrs(**kw):
    out = []
    for key, value in kw.items():
        if value is None:
            continue
        name = key.rstrip("_").replace("_", "-")
        out.append(f'{name}="{num(value) if isinstance(value, float) else value}"')
    return " ".join(out)


def el(tag, **kw):
    return f"<{tag} {attrs(**kw)}/>"


def group(children, **kw):
    inner = "\n".join(children)
    head = f"<g {attrs(**kw)}>" if kw else "<g>"
    return f"{head}\n{inner}\n</g>"


def document(width, height, children, defs=()):
    parts = [
        f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" '
        f'viewBox="0 0 {width} {height}">'
    ]
    if defs:
        parts.append("<defs>")
        parts.extend(defs)
        parts.append("</defs>")
    parts.extend(children)
    parts.append("</svg>\n")
    return "\n".join(parts)


def linear_gradient(gid, x1, y1, x2, y2, stops):
    body = "".join(
        f'<stop offset="{num(o)}" stop-color="{c}"'
        + (f' stop-opacity="{num(a)}"' if a is not None else "")
        + "/>"
        for o, c, a in stops
    )
    return (
        f'<linearGradient id="{gid}" gradientUnits="userSpaceOnUse" '
        f'x1="{num(x1)}" y1="{num(y1)}" x2="{num(x2)}" y2="{num(y2)}">{body}</linearGradient>'
    )


def radial_gradient(gid, cx, cy, r, stops):
    body = "".join(
        f'<stop offset="{num(o)}" stop-color="{c}"'
        + (f' stop-opacity="{num(a)}"' if a is not None else "")
        + "/>"
        for o, c, a in stops
    )
    return (
        f'<radialGradient id="{gid}" gradientUnits="userSpaceOnUse" '
        f'cx="{num(cx)}" cy="{num(cy)}" r="{num(r)}" fx="{num(cx)}" fy="{num(cy)}">'
        f"{body}</radialGradient>"
    )


def path_d(points, closed=True):
    d = "M" + " L".join(f"{num(x)} {num(y)}" for x, y in points)
    return d + ("Z" if closed else "")


def star_points(cx, cy, r_out, r_in, tips=5, turn=-90.0):
    pts = []
    for i in range(tips * 2):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(turn + i * 180.0 / tips)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def sparkle_d(cx, cy, r, waist=0.22):
    """Four-pointed twinkle: curved diamond with pinched sides."""
    w = r * waist
    return (
        f"M{num(cx)} {num(cy - r)} Q{num(cx + w)} {num(cy - w)} {num(cx + r)} {num(cy)} "
        f"Q{num(cx + w)} {num(cy + w)} {num(cx)} {num(cy + r)} "
        f"Q{num(cx - w)} {num(cy + w)} {num(cx - r)} {num(cy)} "
        f"Q{num(cx - w)} {num(cy - w)} {num(cx)} {num(cy - r)}Z"
    )


def heart_d(cx, cy, s):
    """Heart of width about 2s centred near (cx, cy)."""
    return (
        f"M{num(cx)} {num(cy + 0.9 * s)} "
        f"C{num(cx - 1.3 * s)} {num(cy + 0.1 * s)} {num(cx - 1.1 * s)} {num(cy - 0.95 * s)} "
        f"{num(cx - 0.5 * s)} {num(cy - 0.95 * s)} "
        f"C{num(cx - 0.2 * s)} {num(cy - 0.95 * s)} {num(cx)} {num(cy - 0.7 * s)} {num(cx)} {num(cy - 0.5 * s)} "
        f"C{num(cx)} {num(cy - 0.7 * s)} {num(cx + 0.2 * s)} {num(cy - 0.95 * s)} "
        f"{num(cx + 0.5 * s)} {num(cy - 0.95 * s)} "
        f"C{num(cx + 1.1 * s)} {num(cy - 0.95 * s)} {num(cx + 1.3 * s)} {num(cy + 0.1 * s)} "
        f"{num(cx)} {num(cy + 0.9 * s)}Z"
    )


def rounded_rect(x, y, w, h, r, **kw):
    return el("rect", x=float(x), y=float(y), width=float(w), height=float(h),
              rx=float(r), ry=float(r), **kw)


# --------------------------------------------------------------------------
# Geometry: flattening and convex clipping, used to keep body markings
# (stripes, spots) inside the body outline without clip paths.


def cubic(p0, p1, p2, p3, steps=24):
    pts = []
    for i in range(1, steps + 1):
        t = i / steps
        u = 1 - t
        pts.append((
            u * u * u * p0[0] + 3 * u * u * t * p1[0] + 3 * u * t * t * p2[0] + t * t * t * p3[0],
            u * u * u * p0[1] + 3 * u * u * t * p1[1] + 3 * u * t * t * p2[1] + t * t * t * p3[1],
        ))
    return pts


def ellipse_points(cx, cy, rx, ry, rot=0.0, steps=48):
    c, s = math.cos(math.radians(rot)), math.sin(math.radians(rot))
    pts = []
    for i in range(steps):
        a = 2 * math.pi * i / steps
        x, y = rx * math.cos(a), ry * math.sin(a)
        pts.append((cx + x * c - y * s, cy + x * s + y * c))
    return pts


def clip_convex(subject, clip):
    """Sutherland-Hodgman: subject polygon cut by a convex, clockwise clip polygon."""

    def inside(p, a, b):
        return (b[0] - a[0]) * (p[1] - a[1]) - (b[1] - a[1]) * (p[0] - a[0]) >= 0

    def cross_point(p, q, a, b):
        x1, y1, x2, y2 = p[0], p[1], q[0], q[1]
        x3, y3, x4, y4 = a[0], a[1], b[0], b[1]
        den = (x1 - x2) * (y3 - y4) - (y1 - y2) * (x3 - x4)
        t = ((x1 - x3) * (y3 - y4) - (y1 - y3) * (x3 - x4)) / den
        return (x1 + t * (x2 - x1), y1 + t * (y2 - y1))

    out = list(subject)
    for i in range(len(clip)):
        a, b = clip[i], clip[(i + 1) % len(clip)]
        src, out = out, []
        if not src:
            break
        prev = src[-1]
        for cur in src:
            if inside(cur, a, b):
                if not inside(prev, a, b):
                    out.append(cross_point(prev, cur, a, b))
                out.append(cur)
            elif inside(prev, a, b):
                out.append(cross_point(prev, cur, a, b))
            prev = cur
    return out


# --------------------------------------------------------------------------
# The little whales.
#
# A whole character is drawn on a 160 x 160 frame with its waist (the cut
# line) at y = 80. The "Up" picture is the frame's top half, the "Down"
# picture its bottom half: each picture simply shows the whole character
# through its own 160 x 80 window, so both halves meet exactly at the cut.
# The lower half must be left-right symmetric because the game may show the
# small half mirrored.

CUT = 80
OUTLINE = 9.0
INK = "#3b2f4a"          # eyes and mouth
WHITE = "#ffffff"
# Unmatched halves are drawn at half opacity on dimmed tiles: deep body colours, dark outlines
# and a white sticker edge keep them readable there.
STICKER = 9.0            # width of the white edge outside the outline

PALETTES = {
    1: dict(name="blue", body="#5fbcf2", dark="#123f78", belly="#e8f7ff",
            shade="#44a6e0", cheek="#ff9ab4", accent="#ff8fb3", accent_dark="#d9567f"),
    2: dict(name="green", body="#74d36e", dark="#145226", belly="#effbe8",
            shade="#58bb55", cheek="#ff9aa6", accent="#ffd45c", accent_dark="#cf9a1f"),
    3: dict(name="red", body="#ff6f7b", dark="#7e1027", belly="#fff0ec",
            shade="#f05463", cheek="#ff4f7a", accent="#8fd3f5", accent_dark="#3b83c2"),
    4: dict(name="yellow", body="#ffcf3d", dark="#744a00", belly="#fffae2",
            shade="#f2b92a", cheek="#ff9b8a", accent="#b9a2f0", accent_dark="#7457c4"),
}

WATER = dict(fill="#e4f8ff", stroke="#62b8e3")

# Body outline: a soft dome above the waist and a rounder belly below it;
# the sides are vertical at the waist so the outline meets itself at the cut.
BODY_UP = [((10, 80), (10, 43), (40, 25), (80, 25)), ((80, 25), (120, 25), (150, 43), (150, 80))]
BODY_DOWN = [((150, 80), (150, 117), (121, 133), (80, 133)), ((80, 133), (39, 133), (10, 117), (10, 80))]


def _body_d():
    d = "M10 80"
    for seg in BODY_UP + BODY_DOWN:
        d += " C" + " ".join(f"{num(x)} {num(y)}" for x, y in seg[1:])
    return d + "Z"


def _body_polygon():
    pts = [BODY_UP[0][0]]
    for seg in BODY_UP + BODY_DOWN:
        pts.extend(cubic(*seg))
    pts.pop()  # last point repeats the first
    return pts


BODY_D = _body_d()
BODY_POLY = _body_polygon()


class Shape:
    """One SVG element of a character with the vertical span it covers."""

    def __init__(self, svg, top, bottom):
        self.svg, self.top, self.bottom = svg, top, bottom


def shape_of_points(points, closed=True, pad=0.0, **kw):
    ys = [p[1] for p in points]
    return Shape(el("path", d=path_d(points, closed), **kw), min(ys) - pad, max(ys) + pad)


def shape(svg, top, bottom):
    return Shape(svg, top, bottom)


def on_body(points, **kw):
    """A marking painted on the body: cut to the body outline."""
    clipped = clip_convex(points, BODY_POLY)
    return [shape_of_points(clipped, **kw)] if len(clipped) >= 3 else []


def mix(a, b, t):
    """Colour between a and b; t = 0 gives a."""
    ca = [int(a[i:i + 2], 16) for i in (1, 3, 5)]
    cb = [int(b[i:i + 2], 16) for i in (1, 3, 5)]
    return "#" + "".join(f"{round(x + (y - x) * t):02x}" for x, y in zip(ca, cb))


# --- parts shared by several patterns ----------------------------------


def body_fill(p):
    return shape(el("path", d=BODY_D, fill=p["body"]), 25, 133)


def body_line(p):
    return shape(el("path", d=BODY_D, fill="none", stroke=p["dark"], stroke_width=OUTLINE,
                    stroke_linejoin="round"), 21, 137)


def belly(p, top=68):
    """Light belly and chin: an ellipse from just under the eyes to the bottom."""
    ry = 36.0
    cy = top + ry
    return on_body(ellipse_points(80, cy, 55, ry, steps=64), fill=p["belly"])


def gloss():
    return [
        shape(el("ellipse", cx=46.0, cy=45.0, rx=13.0, ry=6.5, fill=WHITE, fill_opacity=0.55,
                 transform="rotate(-32 46 45)"), 36, 54),
        shape(el("circle", cx=63.0, cy=35.5, r=3.5, fill=WHITE, fill_opacity=0.7), 31, 40),
    ]


def eye(kind, cx, y):
    """One eye at (cx, y); the outer side is away from the middle."""
    if kind == "round":
        return [shape(el("ellipse", cx=cx, cy=y, rx=7.0, ry=8.5, fill=INK), y - 9, y + 9),
                shape(el("circle", cx=cx + 2.3, cy=y - 3.2, r=2.9, fill=WHITE), y - 7, y),
                shape(el("circle", cx=cx - 2.2, cy=y + 3.4, r=1.3, fill=WHITE), y + 2, y + 5)]
    if kind == "happy":  # closed, smiling arcs
        d = f"M{num(cx - 7)} {num(y + 2)} Q{num(cx)} {num(y - 8)} {num(cx + 7)} {num(y + 2)}"
        return [shape(el("path", d=d, fill="none", stroke=INK, stroke_width=4.0,
                         stroke_linecap="round"), y - 8, y + 4)]
    if kind == "sleepy":  # closed, drooping arcs
        d = f"M{num(cx - 7)} {num(y - 1)} Q{num(cx)} {num(y + 7)} {num(cx + 7)} {num(y - 1)}"
        return [shape(el("path", d=d, fill="none", stroke=INK, stroke_width=4.0,
                         stroke_linecap="round"), y - 3, y + 7)]
    if kind == "sparkle":  # big eyes with a star glint
        return [shape(el("ellipse", cx=cx, cy=y, rx=8.0, ry=9.5, fill=INK), y - 10, y + 10),
                shape(el("path", d=sparkle_d(cx + 2.4, y - 3.0, 4.2, 0.3), fill=WHITE), y - 8, y + 2),
                shape(el("circle", cx=cx - 2.6, cy=y + 4.0, r=1.6, fill=WHITE), y + 2, y + 6)]
    if kind == "lashes":  # round eyes with two lashes on the outer side
        side = -1 if cx < 80 else 1
        out = eye("round", cx, y)
        for k, (lx, ly) in enumerate(((6.5, -5.5), (8.5, -1.0))):
            x0, y0 = cx + side * (lx - 2.5), y + ly + 0.5 - k * 0.5
            x1, y1 = cx + side * (lx + 2.5), y + ly - 2.5
            out.append(shape(el("path", d=f"M{num(x0)} {num(y0)} L{num(x1)} {num(y1)}",
                                stroke=INK, stroke_width=2.6, stroke_linecap="round"), y - 10, y + 2))
        return out
    raise ValueError(kind)


def eyes(kind="round", y=58.0, dx=23.0):
    return eye(kind, 80 - dx, y) + eye(kind, 80 + dx, y)


def cheeks(p, y=70.0, dx=42.0):
    return [shape(el("ellipse", cx=cx, cy=y, rx=9.0, ry=5.5, fill=p["cheek"], fill_opacity=0.75),
                  y - 6, y + 6) for cx in (80 - dx, 80 + dx)]


def mouth(kind="smile", y=71.0):
    if kind == "smile":
        d = f"M73 {num(y)} Q80 {num(y + 7)} 87 {num(y)}"
        return [shape(el("path", d=d, fill="none", stroke=INK, stroke_width=3.4,
                         stroke_linecap="round"), y - 2, y + 7)]
    if kind == "open":
        d = f"M72 {num(y)} Q80 {num(y + 1.5)} 88 {num(y)} Q87 {num(y + 10)} 80 {num(y + 10)} Q73 {num(y + 10)} 72 {num(y)}Z"
        tongue = f"M75.5 {num(y + 6.5)} Q80 {num(y + 3.5)} 84.5 {num(y + 6.5)} Q82 {num(y + 9.3)} 80 {num(y + 9.3)} Q78 {num(y + 9.3)} 75.5 {num(y + 6.5)}Z"
        return [shape(el("path", d=d, fill=INK, stroke=INK, stroke_width=1.5, stroke_linejoin="round"),
                      y - 2, y + 11),
                shape(el("path", d=tongue, fill="#ff8fa3"), y + 3, y + 10)]
    if kind == "cat":  # a little "w"
        d = f"M71 {num(y)} Q75.5 {num(y + 6)} 80 {num(y + 1)} Q84.5 {num(y + 6)} 89 {num(y)}"
        return [shape(el("path", d=d, fill="none", stroke=INK, stroke_width=3.2,
                         stroke_linecap="round", stroke_linejoin="round"), y - 2, y + 6)]
    if kind == "o":
        return [shape(el("ellipse", cx=80.0, cy=y + 3, rx=3.6, ry=4.2, fill=INK), y - 2, y + 8)]
    raise ValueError(kind)


TAIL_D = ("M70 122 C72 136 70 142 60 147 C53 150 47 151 48 155 C50 158 64 158 73 153 "
          "C77 151 79 149 80 147 C81 149 83 151 87 153 C96 158 110 158 112 155 "
          "C113 151 107 150 100 147 C90 142 88 136 90 122Z")


def tail(p):
    """Tail fluke peeking out under the belly, symmetric."""
    return shape(el("path", d=TAIL_D, fill=p["body"], stroke=p["dark"], stroke_width=OUTLINE - 1,
                    stroke_linejoin="round"), 118, 160)


def sticker():
    """The white edge around body and tail, under everything else."""
    return [shape(el("path", d=TAIL_D, fill=WHITE, stroke=WHITE, stroke_width=OUTLINE - 1 + STICKER,
                     stroke_linejoin="round"), 114, 160),
            shape(el("path", d=BODY_D, fill=WHITE, stroke=WHITE, stroke_width=OUTLINE + STICKER,
                     stroke_linejoin="round"), 17, 141)]


def flippers(p):
    """Little flippers resting on the lower sides, symmetric."""
    out = []
    for side in (-1, 1):
        cx = 80 + side * 52
        out.append(shape(el("ellipse", cx=float(cx), cy=104.0, rx=8.0, ry=14.0, fill=p["shade"],
                            stroke=p["dark"], stroke_width=4.5,
                            transform=f"rotate({-side * 38} {cx} 104)"), 86, 122))
    return out


def belly_grooves(p):
    out = []
    for y, half in ((104, 26), (113, 22), (121, 15)):
        d = f"M{80 - half} {y} Q80 {y + 5} {80 + half} {y}"
        out.append(shape(el("path", d=d, fill="none", stroke=p["shade"], stroke_width=3.0,
                            stroke_linecap="round", stroke_opacity=0.65), y - 2, y + 6))
    return out


def spout_fountain():
    d = ("M75 30 C75 22 72 17 63 14 C58 12.5 55 9 58 6.5 C62 4 71 7 76 12 C78 14 79 16 80 18 "
         "C81 16 82 14 84 12 C89 7 98 4 102 6.5 C105 9 102 12.5 97 14 C88 17 85 22 85 30Z")
    return [shape(el("path", d=d, fill=WATER["fill"], stroke=WATER["stroke"], stroke_width=4.0,
                     stroke_linejoin="round"), 2, 32),
            shape(el("circle", cx=51.0, cy=14.0, r=3.6, fill=WATER["fill"], stroke=WATER["stroke"],
                     stroke_width=3.0), 8, 20),
            shape(el("circle", cx=109.0, cy=14.0, r=3.6, fill=WATER["fill"], stroke=WATER["stroke"],
                     stroke_width=3.0), 8, 20)]


def spout_drops():
    out = []
    for cx, cy, s, rot in ((80, 12, 1.0, 0), (63, 17, 0.75, -28), (97, 17, 0.75, 28)):
        d = (f"M0 {num(-9 * s)} C{num(3 * s)} {num(-4 * s)} {num(6 * s)} {num(-1 * s)} {num(6 * s)} {num(3 * s)} "
             f"C{num(6 * s)} {num(6.5 * s)} {num(3.3 * s)} {num(9 * s)} 0 {num(9 * s)} "
             f"C{num(-3.3 * s)} {num(9 * s)} {num(-6 * s)} {num(6.5 * s)} {num(-6 * s)} {num(3 * s)} "
             f"C{num(-6 * s)} {num(-1 * s)} {num(-3 * s)} {num(-4 * s)} 0 {num(-9 * s)}Z")
        out.append(shape(el("path", d=d, fill=WATER["fill"], stroke=WATER["stroke"], stroke_width=3.2,
                            stroke_linejoin="round", transform=f"translate({cx} {cy}) rotate({rot})"),
                         cy - 11, cy + 11))
    return out


def spout_heart(p):
    stem = "M76.5 30 C76.5 26 78 23 80 21 C82 23 83.5 26 83.5 30Z"
    return [shape(el("path", d=stem, fill=WATER["fill"], stroke=WATER["stroke"], stroke_width=3.0,
                     stroke_linejoin="round"), 19, 32),
            shape(el("path", d=heart_d(80, 11, 10), fill=p["accent"], stroke=p["accent_dark"],
                     stroke_width=3.2, stroke_linejoin="round"), 0, 23)]


def spout_star():
    stem = "M76 30 C76 25 78 22 80 20 C82 22 84 25 84 30Z"
    star = star_points(80, 13, 12.5, 5.6)
    return [shape(el("path", d=stem, fill=WATER["fill"], stroke=WATER["stroke"], stroke_width=3.0,
                     stroke_linejoin="round"), 18, 32),
            shape_of_points(star, pad=3, fill="#fff1a6", stroke="#e6b422", stroke_width=3.2,
                            stroke_linejoin="round"),
            shape(el("path", d=sparkle_d(56, 12, 5), fill="#fff1a6"), 6, 18),
            shape(el("path", d=sparkle_d(105, 8, 4), fill="#fff1a6"), 3, 13)]


# --- the eight patterns ----------------------------------------------------


def pattern_classic(p):
    return ([*spout_fountain(), tail(p), body_fill(p), *belly(p), *belly_grooves(p), body_line(p),
             *gloss(), *flippers(p), *eyes("round"), *cheeks(p), *mouth("smile")])


def pattern_sailor(p):
    hat_band = "M50 33 C60 27 100 27 110 33 L108 41 C98 36 62 36 52 41Z"
    hat_top = "M52 34 C50 22 62 13 80 13 C98 13 110 22 108 34 C98 29 62 29 52 34Z"
    collar = [(42, 80), (118, 80), (108, 92), (80, 112), (52, 92)]
    knot = "M80 92 L70 86 L70 100Z M80 92 L90 86 L90 100Z"
    tie = "M76 94 L72 112 L80 106 L88 112 L84 94Z"
    return [
        *spout_drops()[0:1], tail(p), body_fill(p), *belly(p),
        *on_body(collar, fill=WHITE, stroke=p["dark"], stroke_width=3.0, stroke_linejoin="round"),
        body_line(p), *gloss()[1:],
        shape(el("path", d=hat_top, fill=WHITE, stroke="#5b6fa8", stroke_width=4.0,
                 stroke_linejoin="round"), 9, 38),
        shape(el("path", d=hat_band, fill="#5b6fa8", stroke="#5b6fa8", stroke_width=2.0,
                 stroke_linejoin="round"), 26, 43),
        shape(el("path", d=tie, fill="#ff6f7d", stroke="#c94457", stroke_width=3.0,
                 stroke_linejoin="round"), 92, 114),
        shape(el("path", d=knot, fill="#ff6f7d", stroke="#c94457", stroke_width=3.0,
                 stroke_linejoin="round"), 84, 102),
        shape(el("circle", cx=80.0, cy=92.0, r=4.5, fill="#ff6f7d", stroke="#c94457", stroke_width=3.0),
              86, 98),
        *eyes("happy", y=57), *cheeks(p), *mouth("open", y=68),
    ]


def ring_band(cx, cy, r_in, r_out, steps=72):
    """An elliptic ring as one polygon (outer loop, then inner loop backwards)."""
    outer = ellipse_points(cx, cy, r_out * 1.1, r_out, steps=steps)
    inner = ellipse_points(cx, cy, r_in * 1.1, r_in, steps=steps)
    return outer + [outer[0]] + [inner[0]] + inner[::-1]


def pattern_stripes(p):
    # rainbow-like bands round the back; the belly hides their middle part
    stripe = mix(p["body"], p["dark"], 0.38)
    bands = []
    for r_in, r_out in ((38, 46), (53, 61), (68, 76)):
        bands += on_body(ring_band(80, 102, r_in, r_out), fill=stripe)
    return [*spout_drops(), tail(p), body_fill(p), *bands, *belly(p, top=70), body_line(p),
            *gloss(), *flippers(p), *eyes("round", y=60), *cheeks(p, y=72), *mouth("cat", y=72)]


def pattern_star(p):
    badge = star_points(80, 108, 13, 6)
    return [*spout_star(), tail(p), body_fill(p), *belly(p), body_line(p), *gloss(),
            shape_of_points(badge, pad=3, fill="#fff1a6", stroke="#e6b422", stroke_width=3.0,
                            stroke_linejoin="round"),
            *flippers(p), *eyes("sparkle"), *cheeks(p), *mouth("smile")]


def pattern_sleepy(p):
    cap = "M44 38 C52 22 70 15 88 18 C104 21 118 30 124 42 C128 30 134 20 142 16 C126 16 112 8 96 6 C70 4 50 18 44 38Z"
    brim = "M40 40 C58 28 104 26 126 42 C124 48 120 50 116 49 C98 38 64 38 46 50 C42 48 39 44 40 40Z"
    stripes = "M64 14 C70 20 72 28 72 33 L82 32 C82 26 79 18 74 10Z M98 8 C104 16 106 24 106 31 L116 35 C115 27 112 18 106 10Z"
    night = p["accent"]
    return [
        tail(p), body_fill(p), *belly(p), body_line(p), *gloss()[1:],
        shape(el("path", d=cap, fill=night, stroke=p["accent_dark"], stroke_width=4.0,
                 stroke_linejoin="round"), 2, 44),
        shape(el("path", d=stripes, fill=WHITE, fill_opacity=0.75), 6, 37),
        shape(el("path", d=brim, fill=WHITE, stroke=p["accent_dark"], stroke_width=3.5,
                 stroke_linejoin="round"), 24, 52),
        shape(el("circle", cx=142.0, cy=18.0, r=7.5, fill=WHITE, stroke=p["accent_dark"], stroke_width=3.5),
              8, 28),
        *on_body(heart_points(80, 110, 10), fill=p["cheek"], fill_opacity=0.8),
        *flippers(p), *eyes("sleepy", y=60), *cheeks(p, y=70), *mouth("o", y=70),
        shape(el("circle", cx=20.0, cy=30.0, r=6.0, fill=WATER["fill"], stroke=WATER["stroke"],
                 stroke_width=2.5), 22, 38),
        shape(el("circle", cx=10.0, cy=16.0, r=3.5, fill=WATER["fill"], stroke=WATER["stroke"],
                 stroke_width=2.2), 11, 21),
    ]


def heart_points(cx, cy, s, steps=40):
    pts = []
    for i in range(steps):
        t = 2 * math.pi * i / steps
        x = 16 * math.sin(t) ** 3
        y = -(13 * math.cos(t) - 5 * math.cos(2 * t) - 2 * math.cos(3 * t) - math.cos(4 * t))
        pts.append((cx + x * s / 16, cy + y * s / 16))
    return pts


def pattern_ribbon(p):
    bow = []
    for side in (-1, 1):
        d = (f"M80 22 C{80 + side * 10} 8 {80 + side * 30} 2 {80 + side * 34} 12 "
             f"C{80 + side * 37} 22 {80 + side * 22} 30 80 26Z")
        bow.append(shape(el("path", d=d, fill=p["accent"], stroke=p["accent_dark"], stroke_width=3.8,
                            stroke_linejoin="round"), 0, 32))
    bow.append(shape(el("ellipse", cx=80.0, cy=23.0, rx=7.0, ry=6.5, fill=p["accent"],
                        stroke=p["accent_dark"], stroke_width=3.8), 14, 32))
    bow.append(shape(el("ellipse", cx=66.0, cy=14.0, rx=4.0, ry=2.2, fill=WHITE, fill_opacity=0.6,
                        transform="rotate(-25 66 14)"), 10, 18))
    dots = []
    for cx, cy in ((58, 96), (102, 96), (80, 86), (68, 114), (92, 114), (80, 128)):
        dots += on_body(ellipse_points(cx, cy, 4.5, 4.5, steps=20), fill=p["accent"], fill_opacity=0.85)
    return [tail(p), body_fill(p), *belly(p), *dots, body_line(p), *gloss(), *bow,
            *flippers(p), *eyes("lashes"), *cheeks(p), *mouth("smile")]


def pattern_spots(p):
    # whale-shark dots on the back, in rows mirrored about the middle
    dots = []
    for row, (y, r) in enumerate(((36, 3.6), (48, 4.0), (62, 4.0), (78, 4.2), (94, 4.0), (110, 3.6))):
        offsets = range(-3, 4) if row % 2 else (j + 0.5 for j in range(-3, 3))
        for j in offsets:
            x = 80 + j * 19
            near_face = any(math.hypot(x - ex, y - 60) < 15 for ex in (57, 103)) or abs(x - 80) < 12 and y > 50
            near_gloss = math.hypot(x - 48, y - 42) < 16
            if not (near_face or near_gloss):
                dots += on_body(ellipse_points(x, y, r, r, steps=24), fill=p["belly"])
    return [*spout_heart(p), tail(p), body_fill(p), *dots, *belly(p, top=70), body_line(p),
            *gloss(), *flippers(p), *eyes("round", y=60), *cheeks(p, y=72, dx=41), *mouth("cat", y=73)]


def pattern_narwhal(p):
    # a spiral tusk rising from behind the head, slightly tilted
    base_l, base_r, tip = (65.0, 36.0), (93.0, 36.0), (86.0, 1.5)

    def along(edge, t):
        return (edge[0] + (tip[0] - edge[0]) * t, edge[1] + (tip[1] - edge[1]) * t)

    grooves = "".join(
        f"M{num(along(base_l, t)[0])} {num(along(base_l, t)[1])} "
        f"L{num(along(base_r, t + 0.1)[0])} {num(along(base_r, t + 0.1)[1])}"
        for t in (0.22, 0.44, 0.66))
    tusk = [base_l, tip, base_r]
    freckles = []
    for cx, cy in ((58, 88), (102, 88), (70, 100), (90, 100), (80, 90), (62, 112), (98, 112), (80, 118)):
        freckles.append(shape(el("circle", cx=float(cx), cy=float(cy), r=2.6, fill=p["shade"]),
                              cy - 3, cy + 3))
    return [shape_of_points(tusk, pad=3, fill="#fff4cf", stroke="#d29b3e", stroke_width=3.4,
                            stroke_linejoin="round"),
            shape(el("path", d=grooves, fill="none", stroke="#e3b866", stroke_width=2.6,
                     stroke_linecap="round"), 2, 30),
            tail(p), body_fill(p), *belly(p), *freckles, body_line(p), *gloss(),
            *flippers(p), *eyes("sparkle", y=59), *cheeks(p), *mouth("open", y=69)]


PATTERNS = [pattern_classic, pattern_sailor, pattern_stripes, pattern_star,
            pattern_sleepy, pattern_ribbon, pattern_spots, pattern_narwhal]


def character(pattern, colour):
    """All shapes of one whole character (pattern 1-8, colour 1-4)."""
    return sticker() + PATTERNS[pattern - 1](PALETTES[colour])


# --- colour marks --------------------------------------------------------
#
# Each colour also carries a shape of its own, so that every edge can be matched without
# telling the colours apart: blue a drop, green a leaf, red a heart, yellow a star. The shape
# sits in a white badge with the colour's dark outline, once on the head half (between the
# eyes and the top of the head) and once on the belly of the tail half. All four shapes are
# left-right symmetric, as the tail half may be shown mirrored.

MARKS = {1: "drop", 2: "leaf", 3: "heart", 4: "star"}
MARK_R = (21.0, 23.0)                     # badge radius: head half, tail half
MARK_AT = ((80.0, 35.0), (80.0, 106.0))   # clear of the eyes, on the belly


def drop_d(cx, cy, s):
    return (f"M{num(cx)} {num(cy - s)} "
            f"C{num(cx + 0.3 * s)} {num(cy - 0.45 * s)} {num(cx + 0.78 * s)} {num(cy)} "
            f"{num(cx + 0.78 * s)} {num(cy + 0.32 * s)} "
            f"C{num(cx + 0.78 * s)} {num(cy + 0.78 * s)} {num(cx + 0.42 * s)} {num(cy + s)} "
            f"{num(cx)} {num(cy + s)} "
            f"C{num(cx - 0.42 * s)} {num(cy + s)} {num(cx - 0.78 * s)} {num(cy + 0.78 * s)} "
            f"{num(cx - 0.78 * s)} {num(cy + 0.32 * s)} "
            f"C{num(cx - 0.78 * s)} {num(cy)} {num(cx - 0.3 * s)} {num(cy - 0.45 * s)} "
            f"{num(cx)} {num(cy - s)}Z")


def leaf_d(cx, cy, s):
    return (f"M{num(cx)} {num(cy - s)} "
            f"C{num(cx + 0.95 * s)} {num(cy - 0.55 * s)} {num(cx + 0.95 * s)} {num(cy + 0.55 * s)} "
            f"{num(cx)} {num(cy + s)} "
            f"C{num(cx - 0.95 * s)} {num(cy + 0.55 * s)} {num(cx - 0.95 * s)} {num(cy - 0.55 * s)} "
            f"{num(cx)} {num(cy - s)}Z")


def mark_shape(kind, cx, cy, s, fill):
    if kind == "drop":
        return [el("path", d=drop_d(cx, cy + 0.05 * s, s), fill=fill)]
    if kind == "leaf":
        return [el("path", d=leaf_d(cx, cy, s), fill=fill),
                el("path", d=f"M{num(cx)} {num(cy - 0.55 * s)} L{num(cx)} {num(cy + 0.75 * s)}",
                   stroke=WHITE, stroke_width=2.2, stroke_linecap="round", fill="none")]
    if kind == "heart":
        return [el("path", d=heart_d(cx, cy + 0.05 * s, 0.95 * s), fill=fill)]
    return [el("path", d=path_d(star_points(cx, cy + 0.08 * s, 1.12 * s, 0.48 * s)), fill=fill)]


def colour_mark(colour, upper):
    """The badge with the colour's shape, as one Shape of the half it belongs to."""
    p = PALETTES[colour]
    (cx, cy), r = (MARK_AT[0], MARK_R[0]) if upper else (MARK_AT[1], MARK_R[1])
    badge = [el("circle", cx=cx, cy=cy, r=r, fill=WHITE, stroke=p["dark"], stroke_width=3.0)]
    badge += mark_shape(MARKS[colour], cx, cy, r * 0.72, p["dark"])
    return Shape(group(badge, id=f"mark-{MARKS[colour]}"), cy - r - 2, cy + r + 2)


def half_picture(pattern, colour, upper, marked=True):
    shapes = character(pattern, colour)
    if marked:
        shapes = shapes + [colour_mark(colour, upper)]
    if upper:
        body = [s.svg for s in shapes if s.top < CUT]
    else:
        body = [group([s.svg for s in shapes if s.bottom > CUT], transform=f"translate(0 {-CUT})")]
    return document(160, 80, body)


def whole_character(pattern, colour, transform):
    """The whole character as a group, for adverts and title art."""
    return group([s.svg for s in character(pattern, colour)], transform=transform)


# --------------------------------------------------------------------------
# Board pieces


def tile():
    # Drawn in greys so the game's tile tint shows through: a white face on a
    # darker lip with a clear edge, so that a dimmed tile still reads as a tile
    # and the halves on it stand out.
    return document(256, 256, [
        rounded_rect(4, 6, 248, 246, 48, fill="#8c8c9c"),
        rounded_rect(7, 9, 242, 239, 45, fill="#c4c4ce"),
        rounded_rect(7, 6, 242, 232, 45, fill="#f6f6f8", stroke="#9a9aac", stroke_width=3.0),
        rounded_rect(14, 12, 228, 218, 38, fill="#ffffff"),
        rounded_rect(40, 38, 176, 166, 26, fill="none", stroke="#e6e6ec", stroke_width=4.0),
        el("path", d="M36 70 C36 48 48 36 70 36", fill="none", stroke="#ffffff", stroke_width=6.0,
           stroke_linecap="round"),
    ])


def cursor():
    # The keyboard's cursor: a bright frame round a tile, dark-edged so that it reads on every
    # tile tint and background.
    return document(256, 256, [
        rounded_rect(6, 6, 244, 244, 52, fill="none", stroke="#2b2140", stroke_width=20.0),
        rounded_rect(6, 6, 244, 244, 52, fill="none", stroke="#ffd23f", stroke_width=12.0),
        rounded_rect(6, 6, 244, 244, 52, fill="none", stroke="#fff6c8", stroke_width=3.0),
    ])


def tile_shadow():
    # A soft-edged shadow: the tile's shape, then wider and fainter rings out to the border.
    layers = []
    steps = 10
    for k in range(steps):
        grow = 2.0 * (steps - k)
        layers.append(rounded_rect(22 - grow, 24 - grow, 212 + 2 * grow, 212 + 2 * grow, 40 + grow,
                                   fill="#2a2540", fill_opacity=0.045))
    layers.append(rounded_rect(22, 24, 212, 212, 40, fill="#2a2540", fill_opacity=0.08))
    return document(256, 256, layers)


def center_pin():
    return document(64, 64, [
        el("ellipse", cx=32.0, cy=36.0, rx=19.0, ry=18.0, fill="#000000", fill_opacity=0.18),
        el("circle", cx=32.0, cy=31.0, r=18.0, fill="#c9c9cf"),
        el("circle", cx=32.0, cy=29.0, r=16.0, fill="#ffffff"),
        el("circle", cx=32.0, cy=30.0, r=9.0, fill="#e4e4e8"),
        el("ellipse", cx=26.0, cy=23.0, rx=5.0, ry=3.2, fill="#ffffff", transform="rotate(-30 26 23)"),
    ])


def fix_spark():
    gold, deep = "#ffcf4a", "#c98f12"
    lock_body = rounded_rect(106, 124, 44, 36, 9, fill=gold, stroke=deep, stroke_width=5.0)
    shackle = el("path", d="M115 126 L115 112 C115 96 141 96 141 112 L141 126", fill="none",
                 stroke=deep, stroke_width=7.0, stroke_linecap="round")
    keyhole = el("path", d="M128 134 C124 134 122 137 122 139.5 C122 142 124 143.5 125.5 144 L124.5 151 "
                 "L131.5 151 L130.5 144 C132 143.5 134 142 134 139.5 C134 137 132 134 128 134Z", fill=deep)
    sparks = [el("path", d=sparkle_d(x, y, r), fill="#fff7c2", stroke=gold, stroke_width=2.0,
                 stroke_linejoin="round")
              for x, y, r in ((40, 40, 17), (218, 46, 12), (214, 214, 17), (44, 210, 11), (186, 92, 7))]
    return document(256, 256, [
        rounded_rect(8, 8, 240, 240, 44, fill=gold, fill_opacity=0.16, stroke=gold, stroke_opacity=0.9,
                     stroke_width=10.0),
        rounded_rect(20, 20, 216, 216, 34, fill="none", stroke="#fff3b8", stroke_opacity=0.8,
                     stroke_width=3.0),
        el("circle", cx=128.0, cy=130.0, r=40.0, fill="#fff7d6", fill_opacity=0.85),
        shackle, lock_body, keyhole,
        el("path", d="M113 131 L113 140", stroke="#fff7c2", stroke_width=4.0, stroke_linecap="round"),
        *sparks,
    ])


def shine():
    rays = []
    for i in range(12):
        a = math.radians(i * 30)
        long = 124 if i % 2 == 0 else 92
        w = math.radians(5.5 if i % 2 == 0 else 4.0)
        pts = [(128, 128),
               (128 + long * math.cos(a - w), 128 + long * math.sin(a - w)),
               (128 + long * math.cos(a + w), 128 + long * math.sin(a + w))]
        rays.append(el("path", d=path_d(pts), fill="url(#rays)"))
    return document(256, 256, [
        el("circle", cx=128.0, cy=128.0, r=128.0, fill="url(#glow)"),
        *rays,
        el("path", d=sparkle_d(128, 128, 60, 0.16), fill="#ffffff", fill_opacity=0.9),
        el("circle", cx=128.0, cy=128.0, r=24.0, fill="#ffffff"),
    ], defs=[
        radial_gradient("glow", 128, 128, 128, [(0, "#ffffff", 0.95), (0.35, "#ffffff", 0.55),
                                                 (1, "#ffffff", 0)]),
        radial_gradient("rays", 128, 128, 124, [(0, "#ffffff", 0.9), (1, "#ffffff", 0)]),
    ])


def spark():
    return document(64, 64, [
        el("path", d=sparkle_d(32, 32, 30, 0.2), fill="#ffe27a", stroke="#ffc83d", stroke_width=2.0,
           stroke_linejoin="round"),
        el("path", d=sparkle_d(32, 32, 15, 0.22), fill="#ffffff"),
        el("circle", cx=52.0, cy=12.0, r=3.0, fill="#fff2b0"),
    ])


def noise():
    """TV static: short runs of grey on grey, one path per grey level."""
    rng = random.Random(20240501)
    levels = ["#3c3c3c", "#6a6a6a", "#9a9a9a", "#c8c8c8", "#f0f0f0"]
    runs = {lv: [] for lv in levels}
    row = 5
    for y in range(0, 568, row):
        x = 0
        while x < 320:
            w = rng.randint(3, 16)
            level = rng.choice(levels + [None])  # None: background shows
            if level:
                runs[level].append(f"M{x} {y}h{min(w, 320 - x)}v{row}h-{min(w, 320 - x)}z")
            x += w
    shapes = [el("rect", x=0.0, y=0.0, width=320.0, height=568.0, fill="#808080")]
    shapes += [el("path", d="".join(runs[lv]), fill=lv) for lv in levels]
    for k in range(7):  # a few brighter scan bands
        y = rng.randint(0, 560)
        shapes.append(el("rect", x=0.0, y=float(y), width=320.0, height=float(rng.randint(3, 10)),
                         fill="#ffffff", fill_opacity=0.18))
    return document(320, 568, shapes)


# --------------------------------------------------------------------------
# Scenery


def bubbles(rng, count, x0, x1, y0, y1, rmin, rmax, tint="#ffffff"):
    out = []
    for _ in range(count):
        x, y, r = rng.uniform(x0, x1), rng.uniform(y0, y1), rng.uniform(rmin, rmax)
        out.append(el("circle", cx=x, cy=y, r=r, fill=tint, fill_opacity=0.16, stroke=tint,
                      stroke_opacity=0.7, stroke_width=max(2.0, r * 0.14)))
        out.append(el("path", d=f"M{num(x - r * 0.55)} {num(y - r * 0.1)} A{num(r * 0.6)} {num(r * 0.6)} 0 0 1 "
                      f"{num(x - r * 0.1)} {num(y - r * 0.55)}", fill="none", stroke=tint,
                      stroke_opacity=0.85, stroke_width=max(1.5, r * 0.12), stroke_linecap="round"))
    return out


def cloud(x, y, s, fill="#ffffff", opacity=0.9):
    parts = [(0, 0, 34), (32, -14, 30), (62, 2, 26), (-30, 8, 22), (20, 14, 28)]
    out = [el("circle", cx=x + dx * s, cy=y + dy * s, r=r * s, fill=fill, fill_opacity=opacity)
           for dx, dy, r in parts]
    out.append(rounded_rect(x - 50 * s, y + 4 * s, 136 * s, 40 * s, 20 * s, fill=fill, fill_opacity=opacity))
    return group(out)


def wave_path(y, amp, length, phase, bottom=1136):
    pts = [f"M-20 {bottom}", f"L-20 {num(y)}"]
    x = -20.0
    while x < 660:
        pts.append(f"Q{num(x + length / 4)} {num(y - amp + phase)} {num(x + length / 2)} {num(y)}")
        pts.append(f"Q{num(x + 3 * length / 4)} {num(y + amp - phase)} {num(x + length)} {num(y)}")
        x += length
    pts.append(f"L660 {bottom}Z")
    return " ".join(pts)


def back_day():
    rng = random.Random(101)
    return document(640, 1136, [
        el("rect", x=0.0, y=0.0, width=640.0, height=1136.0, fill="url(#sky)"),
        el("circle", cx=520.0, cy=150.0, r=110.0, fill="url(#sun)"),
        el("circle", cx=520.0, cy=150.0, r=46.0, fill="#fff6cf"),
        cloud(110, 120, 1.0), cloud(420, 260, 0.7, opacity=0.8), cloud(260, 60, 0.5, opacity=0.7),
        el("path", d=wave_path(900, 14, 160, 0), fill="#b6e6f5"),
        el("path", d=wave_path(940, 16, 200, 4), fill="#8fd4ee"),
        el("path", d=wave_path(1000, 18, 240, 2), fill="url(#sea)"),
        *bubbles(rng, 9, 30, 610, 1010, 1120, 6, 18),
    ], defs=[
        linear_gradient("sky", 0, 0, 0, 1136, [(0, "#9fdcfb", None), (0.55, "#e4f6ff", None),
                                               (1, "#f2fbff", None)]),
        linear_gradient("sea", 0, 1000, 0, 1136, [(0, "#74c6ea", None), (1, "#5bb2de", None)]),
        radial_gradient("sun", 520, 150, 110, [(0, "#fff4c4", 0.9), (1, "#fff4c4", 0)]),
    ])


def seaweed(x, base, h, sway, fill):
    d = (f"M{num(x - 8)} {num(base)} C{num(x - 8 + sway)} {num(base - h * 0.35)} {num(x - 8 - sway)} "
         f"{num(base - h * 0.65)} {num(x)} {num(base - h)} C{num(x + 8 - sway)} {num(base - h * 0.65)} "
         f"{num(x + 8 + sway)} {num(base - h * 0.35)} {num(x + 8)} {num(base)}Z")
    return el("path", d=d, fill=fill)


def back_underwater():
    rng = random.Random(202)
    rays = []
    for x, w in ((90, 60), (250, 40), (420, 70), (560, 45)):
        rays.append(el("path", d=f"M{x} 0 L{x + w} 0 L{x + w * 2.6} 820 L{x + w * 0.8} 820Z",
                       fill="url(#ray)"))
    sand = "M-20 1060 C120 1030 220 1050 330 1044 C450 1036 540 1020 660 1040 L660 1136 L-20 1136Z"
    return document(640, 1136, [
        el("rect", x=0.0, y=0.0, width=640.0, height=1136.0, fill="url(#water)"),
        *rays,
        seaweed(40, 1080, 150, 18, "#7fcfb0"), seaweed(70, 1080, 100, -14, "#9adbb9"),
        seaweed(590, 1070, 170, -20, "#7fcfb0"), seaweed(560, 1070, 110, 16, "#9adbb9"),
        el("path", d=sand, fill="#f6e7c6"),
        el("path", d="M-20 1100 C150 1086 300 1106 440 1094 C540 1086 600 1092 660 1096 L660 1136 L-20 1136Z",
           fill="#efdcb6"),
        el("path", d=path_d(star_points(470, 1084, 18, 8)), fill="#ffb8a8", stroke="#f08f7c",
           stroke_width=3.0, stroke_linejoin="round"),
        el("path", d="M170 1090 C170 1070 200 1070 200 1090Z", fill="#ffd3e0", stroke="#f0a2b8",
           stroke_width=3.0),
        *bubbles(rng, 7, 20, 130, 150, 1000, 6, 20),
        *bubbles(rng, 7, 510, 620, 150, 1000, 6, 20),
    ], defs=[
        linear_gradient("water", 0, 0, 0, 1136, [(0, "#a9e9f5", None), (0.6, "#7fd0e6", None),
                                                 (1, "#6bbfda", None)]),
        linear_gradient("ray", 0, 0, 0, 820, [(0, "#ffffff", 0.22), (1, "#ffffff", 0)]),
    ])


def back_sunset():
    rng = random.Random(303)
    return document(640, 1136, [
        el("rect", x=0.0, y=0.0, width=640.0, height=1136.0, fill="url(#sky)"),
        el("circle", cx=170.0, cy=880.0, r=190.0, fill="url(#sunglow)"),
        el("circle", cx=170.0, cy=880.0, r=110.0, fill="#ffd7a6"),
        cloud(470, 140, 0.9, fill="#fff4f0"), cloud(120, 260, 0.6, fill="#fff4f0", opacity=0.75),
        el("path", d=wave_path(880, 12, 180, 0), fill="#d9c8f2"),
        el("path", d=wave_path(930, 16, 220, 3), fill="#c5b8ee"),
        el("path", d=wave_path(1000, 18, 260, 2), fill="url(#sea)"),
        el("path", d="M120 905 L220 905 M150 935 L250 935 M100 962 L190 962", stroke="#fff0dc",
           stroke_opacity=0.8, stroke_width=6.0, stroke_linecap="round"),
        *bubbles(rng, 8, 30, 610, 1010, 1120, 6, 16),
    ], defs=[
        linear_gradient("sky", 0, 0, 0, 1136, [(0, "#ffcfd6", None), (0.6, "#ffe9dc", None),
                                               (1, "#fff4e8", None)]),
        linear_gradient("sea", 0, 1000, 0, 1136, [(0, "#ad9fe6", None), (1, "#988ad8", None)]),
        radial_gradient("sunglow", 170, 880, 190, [(0, "#ffe2b8", 0.7), (1, "#ffe2b8", 0)]),
    ])


def back_night():
    rng = random.Random(404)
    stars = []
    for _ in range(26):
        x, y = rng.uniform(20, 620), rng.uniform(20, 560)
        r = rng.uniform(3, 8)
        stars.append(el("path", d=sparkle_d(x, y, r, 0.25), fill="#fff8d8", fill_opacity=rng.uniform(0.5, 0.95)))
    moon = "M500 110 A62 62 0 1 0 560 200 A50 50 0 1 1 500 110Z"
    return document(640, 1136, [
        el("rect", x=0.0, y=0.0, width=640.0, height=1136.0, fill="url(#sky)"),
        *stars,
        el("circle", cx=520.0, cy=160.0, r=120.0, fill="url(#glow)"),
        el("path", d=moon, fill="#fff3c4"),
        el("path", d=wave_path(910, 12, 180, 0), fill="#8d96dc"),
        el("path", d=wave_path(955, 16, 220, 3), fill="#7a84d2"),
        el("path", d=wave_path(1015, 18, 260, 2), fill="url(#sea)"),
        el("path", d="M490 936 L550 936 M470 966 L560 966 M500 998 L540 998", stroke="#fff3c4",
           stroke_opacity=0.55, stroke_width=5.0, stroke_linecap="round"),
        *bubbles(rng, 6, 30, 610, 1030, 1120, 5, 14),
    ], defs=[
        linear_gradient("sky", 0, 0, 0, 1136, [(0, "#6d78c9", None), (0.6, "#a7aee6", None),
                                               (1, "#c2c6ef", None)]),
        linear_gradient("sea", 0, 1015, 0, 1136, [(0, "#6470c4", None), (1, "#5662b6", None)]),
        radial_gradient("glow", 520, 160, 120, [(0, "#fff6cc", 0.35), (1, "#fff6cc", 0)]),
    ])


# --------------------------------------------------------------------------
# Interface


def panel():
    # Corners stay within 96 px of the border and the middle is plain, so the
    # panel stretches cleanly when drawn as nine slices.
    return document(512, 512, [
        rounded_rect(10, 18, 492, 488, 72, fill="#2a2540", fill_opacity=0.16),
        rounded_rect(8, 8, 496, 488, 72, fill="#8fd3f2"),
        rounded_rect(22, 22, 468, 460, 58, fill="#fffdf6"),
        rounded_rect(38, 38, 436, 428, 44, fill="none", stroke="#d6eefa", stroke_width=5.0),
    ])


def button():
    return document(256, 96, [
        rounded_rect(4, 10, 248, 82, 41, fill="#c4c4ca"),
        rounded_rect(4, 4, 248, 80, 40, fill="#f4f4f6"),
        rounded_rect(10, 8, 236, 70, 35, fill="#ffffff"),
        el("path", d="M34 24 C40 18 48 16 60 16", fill="none", stroke="#ffffff", stroke_width=6.0,
           stroke_linecap="round"),
    ])


def hint_button():
    # An orange plate; its icon and caption are laid over it by the game, side by side.
    return document(264, 96, [
        rounded_rect(4, 10, 256, 82, 26, fill="#e0801a"),
        rounded_rect(4, 4, 256, 80, 26, fill="#ffa53d"),
        rounded_rect(10, 8, 244, 70, 21, fill="#ffb85a"),
        el("path", d="M28 18 C34 13 44 12 58 12", fill="none", stroke="#ffe0b0", stroke_width=5.0,
           stroke_linecap="round"),
    ])


def icon_hint():
    """A video screen with a play mark and a lit bulb at its corner: "watch for a hint"."""
    return icon([
        rounded_rect(3, 16, 44, 34, 7, fill="#ffffff", stroke="#c46a12", stroke_width=4.0),
        el("path", d="M19 25 L19 41 L32 33Z", fill="#ff8a3d", stroke="#ff8a3d", stroke_width=2.0,
           stroke_linejoin="round"),
        el("circle", cx=49.0, cy=17.0, r=11.0, fill="#fff36b", stroke="#c98f12", stroke_width=3.5),
        rounded_rect(44, 26, 10, 8, 2.5, fill="#ffffff", stroke="#c98f12", stroke_width=3.0),
        el("path", d="M45.5 17 Q49 12 52.5 17", fill="none", stroke="#c98f12", stroke_width=2.5,
           stroke_linecap="round"),
        *[el("path", d=f"M{a} {b} L{c} {d}", stroke="#fffbe0", stroke_width=3.0, stroke_linecap="round")
          for a, b, c, d in ((49, 2.5, 49, -1), (61, 9, 63.5, 6.5), (37, 9, 34.5, 6.5))],
    ])


def icon(children):
    return document(64, 64, children)


ICON_LINE = dict(fill="none", stroke="#ffffff", stroke_width=7.0, stroke_linecap="round",
                 stroke_linejoin="round")


def icon_rotate():
    return icon([
        el("path", d="M50 34 A18 18 0 1 1 40 16", **ICON_LINE),
        el("path", d="M34 6 L48 15 L35 26Z", fill="#ffffff", stroke="#ffffff", stroke_width=3.0,
           stroke_linejoin="round"),
    ])


def icon_share():
    return icon([
        el("path", d="M20 28 L14 28 L14 54 L50 54 L50 28 L44 28", **ICON_LINE),
        el("path", d="M32 40 L32 8", **ICON_LINE),
        el("path", d="M21 18 L32 7 L43 18", **ICON_LINE),
    ])


def icon_back():
    return icon([
        el("path", d="M22 20 L12 30 L22 40", **ICON_LINE),
        el("path", d="M13 30 L38 30 C48 30 54 36 54 44 C54 52 48 56 40 56 L30 56", **ICON_LINE),
    ])


def icon_settings():
    # A cog: eight teeth round a ring.
    teeth = []
    for i in range(8):
        a = math.radians(i * 45)
        teeth.append(el("path", d=f"M{num(32 + 17 * math.cos(a))} {num(32 + 17 * math.sin(a))} "
                        f"L{num(32 + 25 * math.cos(a))} {num(32 + 25 * math.sin(a))}",
                        stroke="#ffffff", stroke_width=9.0, stroke_linecap="round"))
    return icon(teeth + [el("circle", cx=32, cy=32, r=15, fill="none", stroke="#ffffff",
                            stroke_width=8.0)])


def icon_next():
    return icon([
        el("path", d="M12 32 L46 32", **ICON_LINE),
        el("path", d="M34 17 L50 32 L34 47", **ICON_LINE),
    ])


def icon_home():
    return icon([
        el("path", d="M8 31 L32 10 L56 31", **ICON_LINE),
        el("path", d="M16 28 L16 54 L27 54 L27 40 L37 40 L37 54 L48 54 L48 28", **ICON_LINE),
    ])


def icon_album():
    # A framed picture: a sun over two hills.
    return icon([
        el("rect", x="8", y="12", width="48", height="40", rx="5", **ICON_LINE),
        el("path", d="M14 46 L27 31 L36 40 L43 33 L51 42", **ICON_LINE),
        el("circle", cx="41", cy="22", r="4", fill="#ffffff"),
    ])


def win_ribbon():
    # The game writes "STAGE CLEAR!" across the band in white.
    pink, deep, fold = "#f2729c", "#b93a64", "#d85883"
    band = "M70 46 Q256 22 442 46 L442 118 Q256 94 70 118Z"
    left_end = "M84 64 L8 64 L34 98 L8 132 L96 132Z"
    right_end = "M428 64 L504 64 L478 98 L504 132 L416 132Z"
    confetti = []
    rng = random.Random(505)
    for x, y in ((36, 22), (120, 10), (200, 6), (312, 8), (392, 12), (478, 24), (160, 148), (360, 150)):
        colour = rng.choice(["#ffd45c", "#8fd3f2", "#93dc8e", "#b9a2f0"])
        confetti.append(el("path", d=sparkle_d(x, y, rng.uniform(6, 10)), fill=colour))
    return document(512, 160, [
        el("path", d=left_end, fill=fold, stroke=deep, stroke_width=5.0, stroke_linejoin="round"),
        el("path", d=right_end, fill=fold, stroke=deep, stroke_width=5.0, stroke_linejoin="round"),
        el("path", d="M70 118 L96 132 L96 110Z M442 118 L416 132 L416 110Z", fill=deep),
        el("path", d=band, fill=pink, stroke=deep, stroke_width=6.0, stroke_linejoin="round"),
        el("path", d="M84 54 Q256 32 428 54", fill="none", stroke="#ffc2d6", stroke_width=3.0,
           stroke_linecap="round"),
        el("path", d="M84 110 Q256 88 428 110", fill="none", stroke="#ffc2d6", stroke_width=3.0,
           stroke_linecap="round", stroke_dasharray="10 8"),
        *confetti,
    ])


def download_button(x, y, w, h):
    r = h / 2
    return group([
        rounded_rect(x, y + 6, w, h, r, fill="#3d9a56"),
        rounded_rect(x, y, w, h, r, fill="#6fd07a"),
        el("path", d=f"M{num(x + w / 2)} {num(y + h * 0.2)} L{num(x + w / 2)} {num(y + h * 0.62)}",
           stroke="#ffffff", stroke_width=float(h * 0.14), stroke_linecap="round"),
        el("path", d=f"M{num(x + w / 2 - h * 0.2)} {num(y + h * 0.45)} L{num(x + w / 2)} {num(y + h * 0.66)} "
                     f"L{num(x + w / 2 + h * 0.2)} {num(y + h * 0.45)}", fill="none", stroke="#ffffff",
           stroke_width=float(h * 0.14), stroke_linecap="round", stroke_linejoin="round"),
        el("path", d=f"M{num(x + w / 2 - h * 0.26)} {num(y + h * 0.8)} L{num(x + w / 2 + h * 0.26)} "
                     f"{num(y + h * 0.8)}", stroke="#ffffff", stroke_width=float(h * 0.12),
           stroke_linecap="round"),
    ])


def mini_tile(x, y, s, tint):
    return rounded_rect(x, y, s, s, s * 0.18, fill=tint, stroke="#ffffff", stroke_width=float(s * 0.05))


# House adverts. The game writes each advert's title and text over it, in the player's
# language: the title on the white plaque, the text in the light box under it.


def word_plaques(x, y, w, title_h, text_h, gap=8.0):
    """A white title plaque and, under it, a lighter text box."""
    return [
        rounded_rect(x + 4, y + 8, w, title_h, title_h * 0.35, fill="#2a2540", fill_opacity=0.12),
        rounded_rect(x, y, w, title_h, title_h * 0.35, fill="#fffdf6", stroke="#8fd3f2",
                     stroke_width=max(3.0, title_h * 0.08)),
        rounded_rect(x + w * 0.03, y + title_h + gap, w * 0.94, text_h, text_h * 0.18, fill="#ffffff",
                     fill_opacity=0.82, stroke="#cdeaf7", stroke_width=max(2.0, text_h * 0.03)),
    ]


def house_ad():
    """Full-screen advert for the game itself: tiles with whales, the words, the sea."""
    rng = random.Random(606)
    tints = ["#ffe1ea", "#e2f4ff", "#fff3cf", "#e6f9e1"]
    logo = [rounded_rect(92, 104, 456, 160, 56, fill="#2a2540", fill_opacity=0.12),
            rounded_rect(88, 96, 464, 160, 56, fill="#fffdf6", stroke="#8fd3f2", stroke_width=10.0)]
    for k in range(4):  # four little tiles, each with a whale
        x = 116 + k * 104
        logo.append(mini_tile(x, 116, 96, tints[k]))
        logo.append(whole_character((1, 6, 4, 2)[k], k + 1, f"translate({x + 8} {124}) scale(0.5)"))
    sparkles = [el("path", d=sparkle_d(x, y, r), fill="#fff3a8", stroke="#ffc83d", stroke_width=2.5,
                   stroke_linejoin="round")
                for x, y, r in ((70, 80, 20), (580, 270, 16), (110, 560, 14), (540, 600, 18), (90, 700, 10))]
    return document(640, 1136, [
        el("rect", x=0.0, y=0.0, width=640.0, height=1136.0, fill="url(#sky)"),
        el("circle", cx=320.0, cy=660.0, r=260.0, fill="url(#halo)"),
        cloud(90, 560, 0.6, opacity=0.85), cloud(560, 700, 0.55, opacity=0.8), cloud(540, 50, 0.5, opacity=0.7),
        *logo,
        *word_plaques(52, 296, 536, 92, 120),
        whole_character(1, 1, "translate(200 550) scale(1.5)"),
        *sparkles,
        el("path", d=wave_path(800, 16, 200, 0), fill="#b6e6f5"),
        whole_character(6, 3, "translate(30 730) scale(0.95)"),
        whole_character(2, 2, "translate(458 720) scale(0.95)"),
        whole_character(4, 4, "translate(280 790) scale(0.5)"),
        el("path", d=wave_path(850, 18, 240, 4), fill="url(#sea)"),
        *bubbles(rng, 10, 30, 610, 880, 1110, 6, 20),
        download_button(170, 950, 300, 100),
    ], defs=[
        linear_gradient("sky", 0, 0, 0, 900, [(0, "#9fdcfb", None), (1, "#f2fbff", None)]),
        linear_gradient("sea", 0, 850, 0, 1136, [(0, "#8fd4ee", None), (1, "#5bb2de", None)]),
        radial_gradient("halo", 320, 660, 260, [(0, "#ffffff", 0.75), (1, "#ffffff", 0)]),
    ])


def video_ad():
    """The rewarded video: a player with the words above its screen and a bar that fills."""
    rng = random.Random(707)
    screen = [
        rounded_rect(40, 548, 560, 350, 28, fill="#0f1528"),
        rounded_rect(56, 564, 528, 318, 18, fill="url(#water)"),
        el("path", d="M56 760 Q120 744 190 760 T330 760 T470 760 Q527 776 584 760 L584 882 L56 882Z",
           fill="#5bb2de", fill_opacity=0.8),
        whole_character(3, 2, "translate(96 640) scale(0.9)"),
        whole_character(5, 4, "translate(400 628) scale(0.85)"),
        *bubbles(rng, 8, 70, 570, 580, 860, 5, 14),
        el("circle", cx=320.0, cy=723.0, r=62.0, fill="#000000", fill_opacity=0.35),
        el("path", d="M298 688 L298 758 L356 723Z", fill="#ffffff", stroke="#ffffff", stroke_width=6.0,
           stroke_linejoin="round"),
    ]
    bar = [
        rounded_rect(56, 930, 528, 18, 9, fill="#ffffff", fill_opacity=0.25),
        rounded_rect(56, 930, 330, 18, 9, fill="#ffb85a"),
        el("circle", cx=386.0, cy=939.0, r=14.0, fill="#ffffff"),
    ]
    bulb = [
        el("circle", cx=320.0, cy=170.0, r=62.0, fill="#fff36b", stroke="#c98f12", stroke_width=8.0),
        rounded_rect(290, 224, 60, 40, 10, fill="#ffffff", stroke="#c98f12", stroke_width=7.0),
        el("path", d="M296 172 Q320 140 344 172", fill="none", stroke="#c98f12", stroke_width=7.0,
           stroke_linecap="round"),
        *[el("path", d=f"M{num(320 + 92 * math.cos(a))} {num(170 + 92 * math.sin(a))} "
                       f"L{num(320 + 118 * math.cos(a))} {num(170 + 118 * math.sin(a))}",
             stroke="#fff3a8", stroke_width=8.0, stroke_linecap="round")
          for a in (math.radians(d) for d in (-90, -45, -135, 0, 180))],
    ]
    return document(640, 1136, [
        el("rect", x=0.0, y=0.0, width=640.0, height=1136.0, fill="url(#night)"),
        *[el("path", d=sparkle_d(x, y, r), fill="#fff7c2", fill_opacity=0.8)
          for x, y, r in ((80, 90, 12), (560, 120, 10), (120, 300, 7), (520, 260, 9), (60, 1010, 8),
                          (590, 1040, 11))],
        *bulb,
        *word_plaques(52, 296, 536, 92, 120),
        *screen,
        *bar,
    ], defs=[
        linear_gradient("night", 0, 0, 0, 1136, [(0, "#27305a", None), (1, "#3b4f8f", None)]),
        linear_gradient("water", 0, 564, 0, 882, [(0, "#9fdcfb", None), (1, "#dff5ff", None)]),
    ])


def banner_ad():
    """The bottom banner: the game's icon, a light strip for the words, the download button."""
    return document(640, 100, [
        el("rect", x=0.0, y=0.0, width=640.0, height=100.0, fill="url(#band)"),
        el("rect", x=0.0, y=0.0, width=640.0, height=3.0, fill="#8fd3f2"),
        rounded_rect(14, 10, 80, 80, 20, fill="#8fd3f2", stroke="#ffffff", stroke_width=4.0),
        whole_character(1, 1, "translate(22 16) scale(0.4)"),
        rounded_rect(100, 8, 362, 84, 16, fill="#ffffff", fill_opacity=0.6),
        *[el("path", d=sparkle_d(x, y, r), fill="#ffd45c") for x, y, r in ((452, 16, 6), (108, 84, 5))],
        download_button(470, 22, 150, 54),
    ], defs=[linear_gradient("band", 0, 0, 640, 0, [(0, "#dff4ff", None), (1, "#fff1f6", None)])])


def rect_ad():
    """The medium rectangle: the words across the top, whales at sea below them."""
    return document(300, 250, [
        el("rect", x=0.0, y=0.0, width=300.0, height=250.0, fill="url(#sky)"),
        *word_plaques(12, 10, 276, 42, 36, gap=4.0),
        cloud(40, 118, 0.3), cloud(262, 104, 0.28),
        el("path", d="M-20 184 Q40 168 100 184 T220 184 T340 184 L340 260 L-20 260Z", fill="#8fd4ee"),
        whole_character(1, 1, "translate(28 100) scale(0.55)"),
        whole_character(5, 3, "translate(176 104) scale(0.5)"),
        whole_character(3, 4, "translate(128 140) scale(0.3)"),
        download_button(80, 196, 140, 44),
    ], defs=[linear_gradient("sky", 0, 0, 0, 250, [(0, "#9fdcfb", None), (1, "#f2fbff", None)])])


def app_icon():
    """The desktop icon: a tile with a whole whale on the sea."""
    return document(256, 256, [
        rounded_rect(8, 8, 240, 240, 56, fill="url(#sea)"),
        el("path", d="M8 176 Q72 156 128 176 T248 176 L248 192 Q248 248 192 248 L64 248 Q8 248 8 192Z",
           fill="#5bb2de"),
        rounded_rect(44, 40, 168, 168, 36, fill="#ffe1ea", stroke="#ffffff", stroke_width=8.0),
        whole_character(1, 1, "translate(60 50) scale(0.85)"),
        el("path", d=sparkle_d(206, 46, 16), fill="#fff3a8", stroke="#ffc83d", stroke_width=3.0,
           stroke_linejoin="round"),
    ], defs=[linear_gradient("sea", 0, 8, 0, 248, [(0, "#9fdcfb", None), (1, "#e9f8ff", None)])])


# --------------------------------------------------------------------------


def all_pictures():
    pictures = {
        "Tile/tile_04": tile(),
        "Puzzle/tileShadow": tile_shadow(),
        "Puzzle/centerPin": center_pin(),
        "Puzzle/fixSpark": fix_spark(),
        "Puzzle/shine": shine(),
        "Puzzle/spark": spark(),
        "Puzzle/noise": noise(),
        "Puzzle/cursor": cursor(),
        "Background/back01": back_day(),
        "Background/back02": back_underwater(),
        "Background/back03": back_sunset(),
        "Background/back04": back_night(),
        "UI/panel": panel(),
        "UI/button": button(),
        "UI/hintButton": hint_button(),
        "UI/icon_hint": icon_hint(),
        "UI/icon_rotate": icon_rotate(),
        "UI/icon_share": icon_share(),
        "UI/icon_back": icon_back(),
        "UI/icon_next": icon_next(),
        "UI/icon_settings": icon_settings(),
        "UI/icon_home": icon_home(),
        "UI/icon_album": icon_album(),
        "UI/winRibbon": win_ribbon(),
        "Icon/korokuji": app_icon(),
        "UI/houseAd": house_ad(),
        "UI/videoAd": video_ad(),
        "UI/bannerAd": banner_ad(),
        "UI/rectAd": rect_ad(),
    }
    for pattern in range(1, 9):
        for colour in range(1, 5):
            for upper, part in ((True, "Up"), (False, "Down")):
                name = f"tilePattern{pattern:02d}_{colour:02d}{part}"
                pictures["Character/" + name] = half_picture(pattern, colour, upper)
                # Without the colour marks, for players who switch them off.
                pictures["Character/plain/" + name] = half_picture(pattern, colour, upper,
                                                                   marked=False)
    return pictures


def write_pictures(pictures):
    """Writes {"Folder/name": svg text} under resources/ (or the folder named on the command line)."""
    here = os.path.dirname(os.path.abspath(__file__))
    out_dir = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "resources")
    for name, text in sorted(pictures.items()):
        path = os.path.join(out_dir, name + ".svg")
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w", encoding="utf-8", newline="\n") as f:
            f.write(text)
    print(f"wrote {len(pictures)} pictures under {os.path.normpath(out_dir)}")


def main():
    write_pictures(all_pictures())


if __name__ == "__main__":
    main()
