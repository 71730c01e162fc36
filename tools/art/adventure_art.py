#!/usr/bin/env python3
"""Draws the adventure's map markers, map road and message panel as SVG symbols (the time bar is
drawn by hud_art.py)."""

import math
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


def medallion():
    return ('<circle cx="0" cy="0" r="15" fill="#3a220a"/>'
            '<circle cx="0" cy="0" r="13.5" fill="url(#mm-gold)"/>'
            '<circle cx="0" cy="0" r="10" fill="url(#mm-lapis)" stroke="#6a4410" stroke-width="1"/>'
            + scarab(8, "url(#mm-gold)", "#3a220a")
            + '<ellipse cx="-4" cy="-8" rx="5" ry="2.4" fill="#ffffff" fill-opacity="0.35" transform="rotate(-30 -4 -8)"/>')


def map_marker():
    defs = (radial("mm-gold", GOLD, 0.4, 0.35, 0.7)
            + radial("mm-lapis", [(0, "#4a70d8"), (0.7, "#1e3690"), (1, "#0e1a50")], 0.4, 0.35, 0.7)
            + radial("mm-glow", [(0, "#fff6c8", 1), (0.6, "#ffc840", 0.8), (1, "#ff8a10", 0)]))
    frames = {1: medallion()}
    for f in range(2, 23):
        p = math.sin(math.pi * (f - 2) / 20)
        glow = (f'<circle cx="0" cy="0" r="{n(16 + 7 * p)}" fill="url(#mm-glow)" fill-opacity="{n(0.35 + 0.65 * p)}"/>'
                f'<circle cx="0" cy="0" r="{n(15.5 + 1.5 * p)}" fill="none" stroke="#fff1b0" '
                f'stroke-opacity="{n(0.3 + 0.6 * p)}" stroke-width="1.2"/>')
        frames[f] = glow + medallion()
    return document((-24, -24, 48, 48), defs, frames_body(frames))


def marker_place(lv, slv):
    y = 62 + 44 * (lv - 1)
    col = slv - 1 if lv % 2 == 1 else 6 - (slv - 1)
    return 150 + 84 * col, y


def road_points():
    pts = [marker_place(lv, s) for lv in range(1, 11) for s in range(1, 8)]
    return pts + [marker_place(11, 1)]


def road_d():
    pts = road_points()
    d = [f"M{n(pts[0][0])},{n(pts[0][1])}"]
    for (x0, y0), (x1, y1) in zip(pts, pts[1:]):
        if y0 == y1:  # along a row: a gentle meander
            w = 5 if (x0 // 84) % 2 else -5
            # humps alternate up and down, so the road stays smooth through each marker
            d.append(f"C{n(x0 + 0.3 * (x1 - x0))},{n(y0 + w)} {n(x0 + 0.7 * (x1 - x0))},{n(y1 + w)} {n(x1)},{n(y1)}")
        else:  # the turn to the next row bends outwards
            out = 46 if x0 > 400 else -46
            d.append(f"C{n(x0 + out)},{n(y0)} {n(x1 + out)},{n(y1)} {n(x1)},{n(y1)}")
    return " ".join(d)


def map_path():
    d = road_d()
    body = [
        f'<path d="{d}" fill="none" stroke="#5a3a14" stroke-opacity="0.35" stroke-width="17" '
        'stroke-linecap="round" stroke-linejoin="round" transform="translate(1.5,2.5)"/>',
        f'<path d="{d}" fill="none" stroke="#7a4e1c" stroke-width="14" stroke-linecap="round" stroke-linejoin="round"/>',
        f'<path d="{d}" fill="none" stroke="#e8c98a" stroke-width="10" stroke-linecap="round" stroke-linejoin="round"/>',
        f'<path d="{d}" fill="none" stroke="#c79a55" stroke-width="2" stroke-dasharray="3 7" stroke-linecap="round"/>',
    ]
    # small pyramids beside the road between markers, a lit face and a shaded one
    pts = road_points()
    for (x0, y0), (x1, y1) in zip(pts, pts[1:]):
        if y0 == y1:
            mx = (x0 + x1) / 2
            body.append(f'<path d="M{n(mx)},{n(y0 - 17)} l-5,7 h5 Z" fill="#d8b070"/>'
                        f'<path d="M{n(mx)},{n(y0 - 17)} l5,7 h-5 Z" fill="#9a6a30"/>')
    return document((0, 0, 800, 600), "", "\n".join(body))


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
        "map/map_marker.svg": (map_marker(), "A map marker: a gold scarab medallion at rest (1) and glowing (2..22)."),
        "map/map_path.svg": (map_path(), "The desert road winding through the map markers' places."),
    }
    for rel, (text, purpose) in out.items():
        head, rest = text.split("\n", 1)
        write(os.path.join(ROOT, "art", rel), f"{head}\n<!-- {purpose} -->\n{rest}")


if __name__ == "__main__":
    main()
