#!/usr/bin/env python3
"""Writes the game's application icon into packaging/: a golden scarab on a lapis medallion in a
gold ring, on a rounded papyrus tile, drawn on a 256-unit square so it reads at 48 px too.

    python3 tools/art/icon.py
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from adventure_art import GOLD, scarab  # noqa: E402
from svgkit import document, radial, write  # noqa: E402

ROOT = os.path.abspath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
APP_ID = "com.stonequill.Orvik"


def icon():
    defs = (radial("ic-gold", GOLD, 0.4, 0.35, 0.75)
            + radial("ic-lapis", [(0, "#4f78e0"), (0.65, "#1e3690"), (1, "#0c1748")], 0.4, 0.35, 0.75)
            + radial("ic-papyrus", [(0, "#f6e8c0"), (0.7, "#e4cb92"), (1, "#c9a463")], 0.45, 0.4, 0.8)
            + radial("ic-shine", [(0, "#ffffff", 0.55), (1, "#ffffff", 0)], 0.5, 0.5, 0.5))
    body = [
        '<rect x="10" y="14" width="236" height="236" rx="44" fill="#000000" fill-opacity="0.28"/>',
        '<rect x="8" y="8" width="240" height="236" rx="44" fill="#3a220a"/>',
        '<rect x="13" y="13" width="230" height="226" rx="40" fill="url(#ic-papyrus)"/>',
        '<circle cx="128" cy="126" r="104" fill="#3a220a"/>',
        '<circle cx="128" cy="126" r="98" fill="url(#ic-gold)"/>',
        '<circle cx="128" cy="126" r="76" fill="url(#ic-lapis)" stroke="#6a4410" stroke-width="4"/>',
        # twelve studs round the ring
        *[f'<circle cx="{128 + 87 * c:.1f}" cy="{126 + 87 * s:.1f}" r="4.5" fill="#c8452f" stroke="#3a220a" '
          'stroke-width="1.2"/>'
          for c, s in ((1, 0), (0.866, 0.5), (0.5, 0.866), (0, 1), (-0.5, 0.866), (-0.866, 0.5), (-1, 0),
                       (-0.866, -0.5), (-0.5, -0.866), (0, -1), (0.5, -0.866), (0.866, -0.5))],
        '<g transform="translate(128,130)">' + scarab(58, "url(#ic-gold)", "#2a1606")
        + '<circle cx="0" cy="-46" r="11" fill="#e06020" stroke="#2a1606" stroke-width="3"/></g>',
        '<ellipse cx="100" cy="84" rx="40" ry="16" fill="url(#ic-shine)" transform="rotate(-32 100 84)"/>',
    ]
    return document((0, 0, 256, 256), defs, "".join(body))


def main():
    text = icon()
    head, rest = text.split("\n", 1)
    write(os.path.join(ROOT, "packaging", f"{APP_ID}.svg"),
          f"{head}\n<!-- Orvik's application icon. -->\n{rest}")


if __name__ == "__main__":
    main()
