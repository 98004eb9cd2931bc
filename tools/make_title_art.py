#!/usr/bin/env python3
"""Draws the small pictures of the title screen and its panels as SVG under resources/Title/.

Usage: python3 tools/make_title_art.py [resources-dir]

The logo mark, the mode-button face and its icons, the privacy-policy button, the reminder
panel and the bell of the reminder switch. The large pictures (title background, opening story,
how-to panels) are painted separately. Same rules as tools/make_art.py, whose SVG helpers this
script shares: plain shapes, no <text> or <style>, gradients in userSpaceOnUse only.
"""

import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_art import document, el, group, linear_gradient, num, path_d, radial_gradient  # noqa: E402
from make_art import rounded_rect, sparkle_d, write_pictures  # noqa: E402

WHITE = "#ffffff"
INK = "#33334d"


def whale(cx, cy, s, body, belly, fid):
    """A round little whale facing right, about 2.4 s wide, with a spout."""
    parts = [
        # tail
        el("path", d=f"M{num(cx - 0.9 * s)} {num(cy)} Q{num(cx - 1.5 * s)} {num(cy - 0.2 * s)} "
           f"{num(cx - 1.55 * s)} {num(cy - 0.75 * s)} Q{num(cx - 1.2 * s)} {num(cy - 0.45 * s)} "
           f"{num(cx - 1.05 * s)} {num(cy - 0.5 * s)} Q{num(cx - 1.0 * s)} {num(cy - 0.9 * s)} "
           f"{num(cx - 0.7 * s)} {num(cy - 0.95 * s)} Q{num(cx - 0.75 * s)} {num(cy - 0.4 * s)} "
           f"{num(cx - 0.5 * s)} {num(cy - 0.2 * s)}Z", fill=f"url(#{fid})"),
        el("ellipse", cx=float(cx), cy=float(cy), rx=float(s), ry=float(0.78 * s),
           fill=f"url(#{fid})"),
        el("path", d=f"M{num(cx - 0.8 * s)} {num(cy + 0.2 * s)} Q{num(cx)} {num(cy + 0.95 * s)} "
           f"{num(cx + 0.92 * s)} {num(cy + 0.2 * s)} Q{num(cx)} {num(cy + 0.45 * s)} "
           f"{num(cx - 0.8 * s)} {num(cy + 0.2 * s)}Z", fill=belly),
        el("circle", cx=float(cx + 0.45 * s), cy=float(cy - 0.08 * s), r=float(0.11 * s), fill=INK),
        el("circle", cx=float(cx + 0.48 * s), cy=float(cy - 0.12 * s), r=float(0.04 * s),
           fill=WHITE),
        el("ellipse", cx=float(cx + 0.2 * s), cy=float(cy + 0.12 * s), rx=float(0.12 * s),
           ry=float(0.07 * s), fill="#ff9fb4", opacity=0.8),
        el("path", d=f"M{num(cx + 0.55 * s)} {num(cy + 0.22 * s)} Q{num(cx + 0.68 * s)} "
           f"{num(cy + 0.32 * s)} {num(cx + 0.8 * s)} {num(cy + 0.2 * s)}", fill="none",
           stroke=INK, stroke_width=float(0.05 * s), stroke_linecap="round"),
        el("ellipse", cx=float(cx - 0.3 * s), cy=float(cy - 0.45 * s), rx=float(0.3 * s),
           ry=float(0.12 * s), fill=WHITE, opacity=0.45),
    ]
    # the spout: three drops
    for dx, h in ((-0.22, 0.5), (0.0, 0.62), (0.22, 0.5)):
        x = cx + 0.05 * s + dx * s
        top = cy - 0.78 * s - h * s
        parts.append(el("path", d=f"M{num(x)} {num(top)} Q{num(x + 0.12 * s)} "
                        f"{num(top + 0.22 * s)} {num(x)} {num(top + 0.3 * s)} Q{num(x - 0.12 * s)} "
                        f"{num(top + 0.22 * s)} {num(x)} {num(top)}Z", fill="#8fd8ff"))
    return parts


def logo_mark():
    """Three little whales, blue, green and red, with a yellow sparkle: the game's mark."""
    defs = [
        linear_gradient("b", 0, 60, 0, 200, [(0, "#7fc8ff", None), (1, "#3f86e0", None)]),
        linear_gradient("g", 0, 100, 0, 200, [(0, "#8fe0a0", None), (1, "#3aa860", None)]),
        linear_gradient("r", 0, 100, 0, 200, [(0, "#ffa0a0", None), (1, "#e05a5a", None)]),
    ]
    shapes = []
    shapes += whale(86, 160, 40, "#66b0f0", "#e8f6ff", "g")
    shapes += whale(238, 160, 40, "#ff8080", "#fff0f0", "r")
    shapes += whale(160, 128, 58, "#4a90e2", "#eef8ff", "b")
    shapes.append(el("path", d=sparkle_d(268, 52, 22), fill="#ffd84a"))
    shapes.append(el("path", d=sparkle_d(42, 76, 14), fill="#ffd84a"))
    return document(320, 220, shapes, defs)


def mode_button():
    """A wide white pill with a soft edge, tinted per mode by the game."""
    return document(480, 128, [
        rounded_rect(6, 14, 468, 108, 54, fill="#c4c4ca"),
        rounded_rect(6, 6, 468, 108, 54, fill="#f4f4f6"),
        rounded_rect(14, 12, 452, 94, 47, fill=WHITE),
        el("path", d="M52 30 C62 22 76 20 96 20", fill="none", stroke=WHITE, stroke_width=8.0,
           stroke_linecap="round"),
    ])


def icon_turn():
    """A tile with a clockwise arrow round it."""
    r = 22
    pts = [(32 + r * math.cos(math.radians(a)), 32 + r * math.sin(math.radians(a)))
           for a in range(-80, 200, 10)]
    return document(64, 64, [
        rounded_rect(22, 22, 20, 20, 4, fill=WHITE),
        el("path", d=path_d(pts, closed=False), fill="none", stroke=WHITE, stroke_width=6.0,
           stroke_linecap="round"),
        el("path", d=path_d([(26, 2), (40, 10), (26, 18)]), fill=WHITE),
    ])


def icon_swap():
    """Two tiles and two arrows trading places."""
    return document(64, 64, [
        rounded_rect(4, 6, 22, 22, 4, fill=WHITE),
        rounded_rect(38, 36, 22, 22, 4, fill=WHITE),
        el("path", d="M32 14 L48 14 L48 26", fill="none", stroke=WHITE, stroke_width=5.0,
           stroke_linecap="round", stroke_linejoin="round"),
        el("path", d=path_d([(42, 24), (54, 24), (48, 32)]), fill=WHITE),
        el("path", d="M32 50 L16 50 L16 38", fill="none", stroke=WHITE, stroke_width=5.0,
           stroke_linecap="round", stroke_linejoin="round"),
        el("path", d=path_d([(10, 40), (22, 40), (16, 32)]), fill=WHITE),
    ])


def icon_random():
    """A die showing five."""
    dots = [(20, 20), (44, 20), (32, 32), (20, 44), (44, 44)]
    return document(64, 64, [rounded_rect(6, 6, 52, 52, 12, fill=WHITE)] + [
        el("circle", cx=float(x), cy=float(y), r=5.5, fill="#9a9ab0") for x, y in dots])


def icon_lock():
    return document(64, 64, [
        el("path", d="M20 30 L20 22 C20 8 44 8 44 22 L44 30", fill="none", stroke=WHITE,
           stroke_width=7.0),
        rounded_rect(12, 28, 40, 30, 7, fill=WHITE),
        el("circle", cx=32.0, cy=41.0, r=5.0, fill="#9a9ab0"),
        rounded_rect(30, 42, 4, 10, 2, fill="#9a9ab0"),
    ])


def privacy_button():
    """A small light pill with a shield at its left; the label sits on the right."""
    return document(320, 72, [
        rounded_rect(3, 7, 314, 62, 31, fill="#b8c4d6"),
        rounded_rect(3, 3, 314, 62, 31, fill="#f2f6fb"),
        el("path", d="M40 14 L58 20 L58 34 C58 46 50 54 40 58 C30 54 22 46 22 34 L22 20Z",
           fill="#5b8fd8"),
        el("path", d="M31 35 L38 42 L50 28", fill="none", stroke=WHITE, stroke_width=4.5,
           stroke_linecap="round", stroke_linejoin="round"),
    ])


def bell(slashed):
    parts = [
        el("path", d="M32 8 C20 8 16 18 16 28 L16 40 L10 48 L54 48 L48 40 L48 28 C48 18 44 8 32 8Z",
           fill=WHITE),
        el("circle", cx=32.0, cy=53.0, r=6.0, fill=WHITE),
        el("circle", cx=32.0, cy=7.0, r=3.5, fill=WHITE),
    ]
    if slashed:
        parts.append(el("path", d="M8 8 L56 56", stroke="#e05a5a", stroke_width=7.0,
                        stroke_linecap="round"))
    return document(64, 64, parts)


def notification_panel():
    """The reminder panel: a rounded card with a bell and sparkles along its top."""
    defs = [linear_gradient("p", 0, 0, 0, 400, [(0, "#fdfcf6", None), (1, "#eaf4ff", None)]),
            radial_gradient("halo", 256, 64, 60, [(0, "#ffe27a", 0.9), (1, "#ffe27a", 0)])]
    shapes = [
        rounded_rect(8, 16, 496, 376, 44, fill="#9fb8d8"),
        rounded_rect(8, 8, 496, 376, 44, fill="url(#p)"),
        rounded_rect(20, 20, 472, 352, 36, fill="none", stroke="#cfe0f4", stroke_width=4.0),
        el("circle", cx=256.0, cy=64.0, r=60.0, fill="url(#halo)"),
        el("path", d="M256 28 C238 28 232 42 232 56 L232 72 L222 84 L290 84 L280 72 L280 56 "
           "C280 42 274 28 256 28Z", fill="#f5b93a"),
        el("circle", cx=256.0, cy=92.0, r=8.0, fill="#f5b93a"),
        el("path", d=sparkle_d(200, 50, 12), fill="#ffd84a"),
        el("path", d=sparkle_d(316, 44, 9), fill="#8fd8ff"),
    ]
    return document(512, 400, shapes, defs)


def all_pictures():
    return {
        "Title/logoMark": logo_mark(),
        "Title/modeButton": mode_button(),
        "Title/iconTurn": icon_turn(),
        "Title/iconSwap": icon_swap(),
        "Title/iconRandom": icon_random(),
        "Title/iconLock": icon_lock(),
        "Title/privacyButton": privacy_button(),
        "Title/bellOn": bell(False),
        "Title/bellOff": bell(True),
        "Title/notificationPanel": notification_panel(),
    }


def main():
    write_pictures(all_pictures())


if __name__ == "__main__":
    main()
