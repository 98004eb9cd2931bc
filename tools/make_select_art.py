#!/usr/bin/env python3
"""Draws the select screen's small interface pictures into resources/UI.

Usage: tools/make_select_art.py [output-dir]      (default: resources/UI)

stageButton (a white rounded card the game tints with the page colour), stageNumber (the
small white pill in its corner that carries the stage number), stageCell (one square of a board
miniature), lock (the padlock over a locked page), sparkle (the burst shown when a
button melts or a page turns to colour) and unlockBurst (the ring of light of an unlocked page).
Plain shapes only: SDL_image's nanosvg draws no text and no <style>.
"""
import math
import os
import sys


def star(cx, cy, outer, inner, points, turn=0.0):
    pts = []
    for i in range(points * 2):
        r = outer if i % 2 == 0 else inner
        a = turn + math.pi * i / points
        pts.append(f"{cx + r * math.sin(a):.2f},{cy - r * math.cos(a):.2f}")
    return " ".join(pts)


def svg(size, body, w=None, h=None):
    w = w or size
    h = h or size
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" '
            f'viewBox="0 0 {w} {h}">\n{body}</svg>\n')


PICTURES = {
    "stageButton": svg(256, """<defs><radialGradient id="g" cx="50%" cy="35%" r="70%">
<stop offset="0%" stop-color="#ffffff"/><stop offset="100%" stop-color="#e4e8ef"/></radialGradient></defs>
<rect x="12" y="16" width="232" height="232" rx="44" fill="#000000" fill-opacity="0.18"/>
<rect x="8" y="8" width="240" height="232" rx="44" fill="url(#g)"/>
<rect x="22" y="22" width="212" height="204" rx="34" fill="none" stroke="#ffffff" stroke-width="6" stroke-opacity="0.9"/>
"""),
    "stageNumber": svg(0, """<rect x="2" y="4" width="92" height="58" rx="29" fill="#2a3350" fill-opacity="0.22"/>
<rect x="2" y="2" width="92" height="56" rx="28" fill="#ffffff"/>
<rect x="5" y="5" width="86" height="50" rx="25" fill="none" stroke="#b9c6dc" stroke-width="3"/>
""", 96, 64),
    "stageCell": svg(64, """<rect x="3" y="3" width="58" height="58" rx="12" fill="#ffffff"/>
<rect x="10" y="9" width="44" height="14" rx="7" fill="#ffffff" fill-opacity="0.35"/>
"""),
    "lock": svg(256, """<path d="M76 118 V86 a52 52 0 0 1 104 0 V118" fill="none" stroke="#8a6a2c" stroke-width="26" stroke-linecap="round"/>
<path d="M76 118 V86 a52 52 0 0 1 104 0 V118" fill="none" stroke="#e9c46a" stroke-width="14" stroke-linecap="round"/>
<rect x="44" y="112" width="168" height="124" rx="24" fill="#8a6a2c"/>
<rect x="52" y="118" width="152" height="110" rx="20" fill="#f2c94c"/>
<rect x="60" y="124" width="136" height="24" rx="12" fill="#ffffff" fill-opacity="0.35"/>
<circle cx="128" cy="170" r="17" fill="#6b4f1d"/>
<rect x="120" y="176" width="16" height="34" rx="8" fill="#6b4f1d"/>
"""),
    "sparkle": svg(256, f"""<defs><radialGradient id="glow" cx="50%" cy="50%" r="50%">
<stop offset="0%" stop-color="#ffffff" stop-opacity="0.9"/><stop offset="100%" stop-color="#fff6c8" stop-opacity="0"/></radialGradient></defs>
<circle cx="128" cy="128" r="120" fill="url(#glow)"/>
<polygon points="{star(128, 128, 118, 18, 4)}" fill="#ffffff"/>
<polygon points="{star(128, 128, 70, 12, 4, math.pi / 4)}" fill="#fff3b0"/>
<polygon points="{star(56, 60, 22, 5, 4)}" fill="#ffffff"/>
<polygon points="{star(204, 188, 18, 4, 4)}" fill="#ffffff"/>
<polygon points="{star(196, 62, 14, 3, 4)}" fill="#fff3b0"/>
"""),
    "unlockBurst": svg(256, """<defs><radialGradient id="ring" cx="50%" cy="50%" r="50%">
<stop offset="55%" stop-color="#fff3b0" stop-opacity="0"/><stop offset="75%" stop-color="#ffe27a" stop-opacity="0.95"/>
<stop offset="100%" stop-color="#ffffff" stop-opacity="0"/></radialGradient></defs>
<circle cx="128" cy="128" r="126" fill="url(#ring)"/>
""" + "".join(
        f'<rect x="123" y="6" width="10" height="40" rx="5" fill="#ffffff" transform="rotate({a} 128 128)"/>\n'
        for a in range(0, 360, 30))),
}


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "resources", "UI")
    os.makedirs(out, exist_ok=True)
    for name, text in PICTURES.items():
        with open(os.path.join(out, name + ".svg"), "w", encoding="utf-8") as f:
            f.write(text)


if __name__ == "__main__":
    main()
