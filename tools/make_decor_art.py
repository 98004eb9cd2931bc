#!/usr/bin/env python3
"""Pictures of the decorations: resources/Decor/*.svg (Python 3 standard library only).

bubble.svg: a soap-bubble ring with a highlight, drawn in white and pale blue so a tint shows
through; 128 x 128.
lock.svg: a padlock laid over a locked level button, 96 x 96. The same rules as the rest of the art hold (nanosvg: plain shapes,
presentation attributes, gradients in userSpaceOnUse).
"""
from pathlib import Path

OUT = Path(__file__).resolve().parent.parent / "resources" / "Decor"

BUBBLE = """<svg xmlns="http://www.w3.org/2000/svg" width="128" height="128" viewBox="0 0 128 128">
  <defs>
    <radialGradient id="body" gradientUnits="userSpaceOnUse" cx="64" cy="64" r="60">
      <stop offset="0%" stop-color="#ffffff" stop-opacity="0.05"/>
      <stop offset="70%" stop-color="#dff3ff" stop-opacity="0.25"/>
      <stop offset="100%" stop-color="#ffffff" stop-opacity="0.85"/>
    </radialGradient>
  </defs>
  <circle cx="64" cy="64" r="58" fill="url(#body)" stroke="#ffffff" stroke-opacity="0.9" stroke-width="4"/>
  <ellipse cx="44" cy="40" rx="16" ry="9" fill="#ffffff" fill-opacity="0.85" transform="rotate(-35 44 40)"/>
  <circle cx="84" cy="92" r="5" fill="#ffffff" fill-opacity="0.6"/>
</svg>
"""

LOCK = """<svg xmlns="http://www.w3.org/2000/svg" width="96" height="96" viewBox="0 0 96 96">
  <path d="M28 44 L28 32 C28 14 68 14 68 32 L68 44" fill="none" stroke="#5a5f73" stroke-width="10" stroke-linecap="round"/>
  <rect x="16" y="42" width="64" height="46" rx="10" ry="10" fill="#6b7088"/>
  <rect x="20" y="46" width="56" height="12" rx="6" ry="6" fill="#8a90a8"/>
  <circle cx="48" cy="66" r="7" fill="#2f3242"/>
  <rect x="45" y="68" width="6" height="12" rx="3" ry="3" fill="#2f3242"/>
</svg>
"""


def main():
    OUT.mkdir(parents=True, exist_ok=True)
    (OUT / "bubble.svg").write_text(BUBBLE)
    (OUT / "lock.svg").write_text(LOCK)


if __name__ == "__main__":
    main()
