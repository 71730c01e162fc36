#!/usr/bin/env python3
"""Draws the adventure's time bar and message panel as SVG symbols (the map: map_art.py)."""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from svgkit import document, frames_body, linear, n, radial, shade, write  # noqa: E402

ROOT = os.path.abspath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
GOLD = [(0, "#fff1b0"), (0.35, "#f0c04a"), (0.7, "#b07a1c"), (1, "#6a4410")]
BAR_COLOURS = ["#e0a020", "#3fae49", "#2f8fd8", "#c8452f", "#9a55c8", "#2bb5a8", "#e06aa0"]
BAR = 192
HALF = 7


def time_bar():
    defs = (linear("tb-gold", GOLD, 0, -13, 0, 13, user=True)
            + linear("tb-well", [(0, "#120a03"), (0.5, "#2a1a0a"), (1, "#3e2810")], 0, -9, 0, 9, user=True)
            + linear("tb-lapis", [(0, "#5a7ee0"), (1, "#1a2a7a")], 0, -10, 0, 10, user=True))
    body = [
        f'<rect x="-9" y="-13" width="{BAR + 18}" height="26" rx="5" fill="#3a220a"/>',
        f'<rect x="-7.5" y="-11.5" width="{BAR + 15}" height="23" rx="4" fill="url(#tb-gold)"/>',
        f'<rect x="-3" y="-9" width="{BAR + 6}" height="18" rx="2" fill="url(#tb-well)" stroke="#5a3810" stroke-width="1"/>',
    ]
    # small glyph notches along the gold rim, top and bottom
    for k in range(1, 16):
        x = -3 + (BAR + 6) * k / 16
        body.append(f'<rect x="{n(x - 0.6)}" y="-11" width="1.2" height="1.6" fill="#7a5014"/>')
        body.append(f'<rect x="{n(x - 0.6)}" y="9.4" width="1.2" height="1.6" fill="#7a5014"/>')
    # lapis studs at the ends
    for cx in (-5.2, BAR + 5.2):
        body.append(f'<path d="M{n(cx)},-5 L{n(cx + 2.6)},0 L{n(cx)},5 L{n(cx - 2.6)},0 Z" fill="url(#tb-lapis)" '
                    'stroke="#fff1b0" stroke-width="0.6"/>')
    return document((-10, -14, BAR + 20, 28), defs, "\n".join(body))


def time_bar_fill():
    defs, frames = [], {}
    for i, c in enumerate(BAR_COLOURS, 1):
        defs.append(linear(f"tf-{i}", [(0, shade(c, 0.45)), (0.3, c), (0.75, shade(c, -0.15)), (1, shade(c, -0.45))],
                           0, -HALF, 0, HALF, user=True))
        frames[i] = (f'<rect x="0" y="{-HALF}" width="{BAR}" height="{2 * HALF}" fill="url(#tf-{i})"/>'
                     f'<rect x="0" y="{-HALF + 1.5}" width="{BAR}" height="2" fill="#ffffff" fill-opacity="0.35"/>'
                     f'<rect x="0" y="{HALF - 1.5}" width="{BAR}" height="1.5" fill="#000000" fill-opacity="0.25"/>')
    return document((0, -HALF, BAR, 2 * HALF), "".join(defs), frames_body(frames))


def time_bar_marker():
    defs = linear("tm-gold", [(0, "#6a4410"), (0.3, "#f0c04a"), (0.5, "#fff1b0"), (0.7, "#f0c04a"), (1, "#6a4410")],
                  -2, 0, 2, 0, user=True)
    body = ('<rect x="-1.6" y="-10" width="3.2" height="20" fill="url(#tm-gold)" stroke="#3a220a" stroke-width="0.6"/>'
            '<path d="M0,-15 L4,-11 L0,-7.5 L-4,-11 Z" fill="#f0c04a" stroke="#3a220a" stroke-width="0.8"/>'
            '<path d="M0,15 L4,11 L0,7.5 L-4,11 Z" fill="#f0c04a" stroke="#3a220a" stroke-width="0.8"/>'
            '<circle cx="0" cy="-11" r="1.2" fill="#2f55c8"/><circle cx="0" cy="11" r="1.2" fill="#2f55c8"/>')
    return document((-5, -16, 10, 32), defs, body)


def time_bar_flash():
    defs = radial("tfl", [(0, "#ffffff", 1), (0.35, "#fff6c8", 0.85), (1, "#ffd75a", 0)])
    body = ('<ellipse cx="0" cy="0" rx="11" ry="17" fill="url(#tfl)"/>'
            '<path d="M0,-17 L1.5,-2 L0,17 L-1.5,-2 Z" fill="#ffffff" fill-opacity="0.8"/>')
    return document((-12, -18, 24, 36), defs, body)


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
        "board/time_bar.svg": (time_bar(), "The time bar's gold-framed recess with lapis end studs."),
        "board/time_bar_fill.svg": (time_bar_fill(), "The time bar's fill, one colour per frame, stretched to the time."),
        "board/time_bar_marker.svg": (time_bar_marker(), "The time bar's gold needle."),
        "board/time_bar_flash.svg": (time_bar_flash(), "The flash at the time bar's needle when the time moves."),
        "board/adventure_panel.svg": (adventure_panel(), "The adventure's papyrus message panel; frame 2 adds a golden scarab."),
    }
    for rel, (text, purpose) in out.items():
        head, rest = text.split("\n", 1)
        write(os.path.join(ROOT, "art", rel), f"{head}\n<!-- {purpose} -->\n{rest}")


if __name__ == "__main__":
    main()
