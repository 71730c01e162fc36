#!/usr/bin/env python3
"""Draws the adventure's message panel as an SVG symbol (the time bar: hud_art.py; the map:
map_art.py)."""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from svgkit import document, frames_body, linear, n, radial, shade, write  # noqa: E402

ROOT = os.path.abspath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
GOLD = [(0, "#fff1b0"), (0.35, "#f0c04a"), (0.7, "#b07a1c"), (1, "#6a4410")]


def scarab(s, fill, line):
    """A scarab seen from above, centred, about 2*s tall."""
    u = s / 10
    parts = [
        # legs
        *[f'<path d="M{n(sx * 3 * u)},{n(y * u)} L{n(sx * 8 * u)},{n((y + dy) * u)}" stroke="{line}" '
          f'stroke-width="{n(1.2 * u)}" stroke-linecap="round" fill="none"/>'
          for sx in (-1, 1) for y, dy in ((-1, -3), (2, 1), (5, 4))],
        # head and pronotum
        f'<ellipse cx="0" cy="{n(-7 * u)}" rx="{n(3 * u)}" ry="{n(2.2 * u)}" fill="{fill}" stroke="{line}" stroke-width="{n(0.7 * u)}"/>',
        f'<ellipse cx="0" cy="{n(-3.2 * u)}" rx="{n(5 * u)}" ry="{n(2.8 * u)}" fill="{fill}" stroke="{line}" stroke-width="{n(0.7 * u)}"/>',
        # wing cases
        f'<ellipse cx="0" cy="{n(3.5 * u)}" rx="{n(5.6 * u)}" ry="{n(6 * u)}" fill="{fill}" stroke="{line}" stroke-width="{n(0.7 * u)}"/>',
        f'<path d="M0,{n(-0.5 * u)} L0,{n(9.5 * u)}" stroke="{line}" stroke-width="{n(0.8 * u)}"/>',
    ]
    return "".join(parts)


def panel_frame():
    x0, y0, x1, y1 = 215, 190, 585, 410
    w, h = x1 - x0, y1 - y0
    out = [f'<rect x="{x0 - 3}" y="{y0 + 4}" width="{w + 6}" height="{h + 4}" rx="8" fill="#000000" fill-opacity="0.35"/>',
           f'<rect x="{x0}" y="{y0}" width="{w}" height="{h}" rx="7" fill="#3a220a"/>',
           f'<rect x="{x0 + 2}" y="{y0 + 2}" width="{w - 4}" height="{h - 4}" rx="6" fill="url(#ap-gold)"/>',
           f'<rect x="{x0 + 7}" y="{y0 + 7}" width="{w - 14}" height="{h - 14}" rx="3" fill="url(#ap-papyrus)" '
           'stroke="#6a4410" stroke-width="1"/>']
    # papyrus fibres
    for k in range(1, 22):
        y = y0 + 9 + (h - 18) * k / 22
        out.append(f'<path d="M{x0 + 9},{n(y)} L{x1 - 9},{n(y + (1 if k % 2 else -1))}" stroke="#a07a40" '
                   'stroke-opacity="0.18" stroke-width="1"/>')
    # frieze bands of lapis and gold blocks, top and bottom
    for yy in (y0 + 12, y1 - 18):
        for k in range(17):
            x = x0 + 14 + k * 20.7
            col = "#2f55c8" if k % 2 == 0 else "#c8452f"
            out.append(f'<rect x="{n(x)}" y="{yy}" width="12" height="6" fill="{col}" stroke="#6a4410" stroke-width="0.6"/>')
            out.append(f'<rect x="{n(x + 14.5)}" y="{yy + 2}" width="2" height="2" fill="#b07a1c"/>')
    # corner studs
    for cx, cy in ((x0 + 4, y0 + 4), (x1 - 4, y0 + 4), (x0 + 4, y1 - 4), (x1 - 4, y1 - 4)):
        out.append(f'<circle cx="{cx}" cy="{cy}" r="3" fill="#2f55c8" stroke="#fff1b0" stroke-width="0.8"/>')
    return "".join(out)


def adventure_panel():
    defs = (linear("ap-gold", GOLD, 0, 190, 0, 410, user=True)
            + radial("ap-papyrus", [(0, "#f2e2b4"), (0.7, "#e0c68c"), (1, "#c49e5e")], 0.5, 0.45, 0.75)
            + radial("mm-gold", GOLD, 0.4, 0.35, 0.7)
            + radial("ap-halo", [(0, "#fff6c8", 0.9), (0.6, "#ffd75a", 0.4), (1, "#ffd75a", 0)]))
    trophy = ('<circle cx="400" cy="172" r="34" fill="url(#ap-halo)"/>'
              '<g transform="translate(400,172)">' + scarab(26, "url(#mm-gold)", "#3a220a")
              + '<circle cx="0" cy="-21" r="6" fill="#e06020" stroke="#3a220a" stroke-width="1"/></g>')
    frames = {1: panel_frame(), 2: panel_frame() + trophy}
    return document((200, 130, 400, 290), defs, frames_body(frames))


def main():
    out = {
        "board/adventure_panel.svg": (adventure_panel(), "The adventure's papyrus message panel; frame 2 adds a golden scarab."),
    }
    for rel, (text, purpose) in out.items():
        head, rest = text.split("\n", 1)
        write(os.path.join(ROOT, "art", rel), f"{head}\n<!-- {purpose} -->\n{rest}")


if __name__ == "__main__":
    main()
