#!/usr/bin/env python3
"""Draws the select screen's currency pictures as SVG under resources/Currency/.

Usage: python3 tools/make_currency_art.py [resources-dir]

Crystals, diamonds, their outlines and glints, the slot of the crystal row, the currency panel,
the reward button, the meter of the message window, the rating dialog's star and the small
flashes. Like the rest of the game's art they are read by SDL_image's nanosvg: plain shapes with
presentation attributes, gradients only in userSpaceOnUse coordinates, no text.
"""

import math
import os
import sys


def num(v):
    s = f"{v:.2f}".rstrip("0").rstrip(".")
    return "0" if s in ("-0", "") else s


def pts(points):
    return " ".join(f"{num(x)},{num(y)}" for x, y in points)


def doc(w, h, body):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" '
            f'viewBox="0 0 {w} {h}">\n' + "\n".join(body) + "\n</svg>\n")


def linear(ident, x1, y1, x2, y2, stops):
    s = "".join(f'<stop offset="{o}%" stop-color="{c}" stop-opacity="{a}"/>' for o, c, a in stops)
    return (f'<defs><linearGradient id="{ident}" gradientUnits="userSpaceOnUse" x1="{x1}" '
            f'y1="{y1}" x2="{x2}" y2="{y2}">{s}</linearGradient></defs>')


def radial(ident, cx, cy, r, stops):
    s = "".join(f'<stop offset="{o}%" stop-color="{c}" stop-opacity="{a}"/>' for o, c, a in stops)
    return (f'<defs><radialGradient id="{ident}" gradientUnits="userSpaceOnUse" cx="{cx}" '
            f'cy="{cy}" r="{r}">{s}</radialGradient></defs>')


# A crystal: a tall hexagonal prism seen from the front, in facets of pink and violet.
CRYSTAL = [(64, 6), (98, 34), (98, 94), (64, 122), (30, 94), (30, 34)]


def crystal():
    body = [linear("c", 30, 6, 98, 122, [(0, "#ffd6f4", 1), (55, "#e27ad8", 1), (100, "#8f4fd6", 1)])]
    body.append(f'<polygon points="{pts(CRYSTAL)}" fill="url(#c)" stroke="#6b3aa8" '
                f'stroke-width="4" stroke-linejoin="round"/>')
    body.append(f'<polygon points="{pts([(64, 6), (64, 122), (30, 94), (30, 34)])}" '
                f'fill="#ffffff" fill-opacity="0.22"/>')
    body.append(f'<polygon points="{pts([(64, 30), (80, 44), (80, 84), (64, 98), (48, 84), (48, 44)])}" '
                f'fill="#ffffff" fill-opacity="0.28"/>')
    body.append(f'<polygon points="{pts([(44, 30), (54, 22), (50, 56), (40, 62)])}" fill="#ffffff" '
                f'fill-opacity="0.75"/>')
    return doc(128, 128, body)


def outline(shape):
    cx, cy = 64, 64
    grown = [(cx + (x - cx) * 1.12, cy + (y - cy) * 1.12) for x, y in shape]
    return doc(128, 128, [f'<polygon points="{pts(grown)}" fill="#ffffff" stroke="#ffffff" '
                          f'stroke-width="10" stroke-linejoin="round"/>'])


# A diamond: the brilliant cut seen from the side, in blues.
DIAMOND = [(30, 30), (98, 30), (120, 54), (64, 118), (8, 54)]


def diamond():
    body = [linear("d", 8, 30, 120, 118, [(0, "#e6fbff", 1), (50, "#6fd3f7", 1), (100, "#2b7fd9", 1)])]
    body.append(f'<polygon points="{pts(DIAMOND)}" fill="url(#d)" stroke="#1f5fa8" '
                f'stroke-width="4" stroke-linejoin="round"/>')
    body.append(f'<polygon points="{pts([(8, 54), (120, 54), (98, 30), (30, 30)])}" fill="#ffffff" '
                f'fill-opacity="0.35"/>')
    for a, b in [((30, 30), (46, 54)), ((64, 30), (46, 54)), ((64, 30), (82, 54)),
                 ((98, 30), (82, 54)), ((46, 54), (64, 118)), ((82, 54), (64, 118))]:
        body.append(f'<line x1="{a[0]}" y1="{a[1]}" x2="{b[0]}" y2="{b[1]}" stroke="#1f5fa8" '
                    f'stroke-width="2.5" stroke-opacity="0.6"/>')
    body.append(f'<polygon points="{pts([(36, 36), (52, 36), (40, 50)])}" fill="#ffffff" '
                f'fill-opacity="0.85"/>')
    return doc(128, 128, body)


def star_points(cx, cy, outer, inner, n=5, turn=-90):
    out = []
    for k in range(2 * n):
        r = outer if k % 2 == 0 else inner
        a = math.radians(turn + 180 * k / n)
        out.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return out


def sparkle():
    body = [radial("s", 64, 64, 60, [(0, "#ffffff", 1), (35, "#fff6c8", 0.7), (100, "#fff6c8", 0)])]
    body.append('<circle cx="64" cy="64" r="60" fill="url(#s)"/>')
    body.append(f'<polygon points="{pts(star_points(64, 64, 60, 9, 4, -90))}" fill="#ffffff"/>')
    return doc(128, 128, body)


def glow():
    return doc(128, 128, [radial("g", 64, 64, 62, [(0, "#ffffff", 0.9), (60, "#fff2b0", 0.35),
                                                   (100, "#fff2b0", 0)]),
                          '<circle cx="64" cy="64" r="62" fill="url(#g)"/>'])


def ring():
    return doc(128, 128, ['<circle cx="64" cy="64" r="52" fill="none" stroke="#ffffff" '
                          'stroke-width="10"/>',
                          '<circle cx="64" cy="64" r="40" fill="none" stroke="#ffffff" '
                          'stroke-width="3" stroke-opacity="0.6"/>'])


def slot():
    return doc(64, 64, ['<circle cx="32" cy="33" r="28" fill="#2a2540" fill-opacity="0.18"/>',
                        '<circle cx="32" cy="32" r="27" fill="#f1ecfa" stroke="#cfc3e8" '
                        'stroke-width="3"/>'])


def panel():
    return doc(620, 110, [
        '<rect x="6" y="10" width="608" height="96" rx="44" fill="#2a2540" fill-opacity="0.16"/>',
        '<rect x="4" y="4" width="612" height="96" rx="44" fill="#b9a3e8"/>',
        '<rect x="14" y="14" width="592" height="76" rx="34" fill="#fffdf6"/>',
        '<rect x="190" y="22" width="412" height="60" rx="30" fill="#f4effc"/>'])


def reward_button():
    body = [linear("b", 0, 0, 0, 64, [(0, "#ffd27a", 1), (100, "#f59a3c", 1)])]
    body.append('<rect x="3" y="5" width="184" height="58" rx="28" fill="#2a2540" fill-opacity="0.18"/>')
    body.append('<rect x="2" y="2" width="186" height="56" rx="28" fill="url(#b)" stroke="#d8782a" '
                'stroke-width="3"/>')
    body.append('<circle cx="34" cy="30" r="20" fill="#ffffff"/>')
    body.append(f'<polygon points="{pts([(28, 19), (28, 41), (46, 30)])}" fill="#f59a3c"/>')
    return doc(190, 64, body)


def meter_back():
    return doc(440, 30, ['<rect x="1" y="1" width="438" height="28" rx="14" fill="#e9e2f6" '
                         'stroke="#b9a3e8" stroke-width="2"/>'])


def meter_fill():
    return doc(440, 30, [linear("m", 0, 0, 440, 0, [(0, "#7fd8f5", 1), (100, "#e27ad8", 1)]),
                         '<rect x="0" y="0" width="440" height="30" rx="14" fill="url(#m)"/>',
                         '<rect x="8" y="5" width="424" height="7" rx="3.5" fill="#ffffff" '
                         'fill-opacity="0.45"/>'])


def star():
    p = star_points(64, 68, 60, 26)
    return doc(128, 128, [f'<polygon points="{pts(p)}" fill="#ffffff" stroke="#ffffff" '
                          f'stroke-width="8" stroke-linejoin="round"/>',
                          f'<polygon points="{pts(star_points(58, 60, 24, 10))}" fill="#ffffff" '
                          f'fill-opacity="0.5"/>'])


PICTURES = {
    "crystal": crystal,
    "crystalOutline": lambda: outline(CRYSTAL),
    "diamond": diamond,
    "diamondOutline": lambda: outline(DIAMOND),
    "sparkle": sparkle,
    "glow": glow,
    "ring": ring,
    "slot": slot,
    "currencyPanel": panel,
    "rewardButton": reward_button,
    "meterBack": meter_back,
    "meterFill": meter_fill,
    "star": star,
}


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..",
                                                              "resources")
    folder = os.path.join(root, "Currency")
    os.makedirs(folder, exist_ok=True)
    for name, draw in PICTURES.items():
        with open(os.path.join(folder, name + ".svg"), "w", encoding="utf-8") as f:
            f.write(draw())


if __name__ == "__main__":
    main()
