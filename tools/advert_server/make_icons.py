#!/usr/bin/env python3
"""Writes the sample icons of the QA advert server into site/."""
import pathlib

from png import whale_icon

SITE = pathlib.Path(__file__).resolve().parent / "site"
ICONS = {
    "blue.png": ((70, 140, 230), (220, 240, 255)),
    "green.png": ((60, 170, 110), (225, 250, 230)),
    "red.png": ((225, 80, 90), (255, 232, 230)),
}

if __name__ == "__main__":
    SITE.mkdir(exist_ok=True)
    for name, (body, background) in ICONS.items():
        (SITE / name).write_bytes(whale_icon(96, body, background))
        print("wrote", SITE / name)
