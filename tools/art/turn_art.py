#!/usr/bin/env python3
"""Writes the art of a turn into art/board/: the gun mount round the loaded bug, the hint
arrow, the swap control, the next bug's slot and the bonus-bug banner.

    python3 tools/art/turn_art.py

Every symbol is drawn about its clip's origin. The gun mount is drawn in the loaded bug's own
frame (the bug's head, towards -y, points at the board); the arrow points towards +y, into the
line, at rotation 0.
"""

import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from svgkit import document, frames_body, linear, n, pt, radial, write  # noqa: E402

ROOT = os.path.abspath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
BOARD = os.path.join(ROOT, "art", "board")

GOLD_HI = "#fff3b0"
GOLD = "#ffcf3e"
GOLD_MID = "#d99a1c"
GOLD_DARK = "#5c3900"
LAPIS = "#2348a8"
LAPIS_DARK = "#0c1c52"
TURQUOISE = "#27b8b0"
CARNELIAN = "#c8361c"


def arc_point(r, a_deg):
    """A point at radius r, the angle measured from +y (the gun's back) towards +x."""
    a = math.radians(a_deg)
    return (r * math.sin(a), r * math.cos(a))


def arc_path(r, a0, a1):
    p0, p1 = arc_point(r, a0), arc_point(r, a1)
    large = 1 if abs(a1 - a0) > 180 else 0
    sweep = 0 if a1 > a0 else 1
    return f"M{pt(p0)} A{n(r)},{n(r)} 0 {large} {sweep} {pt(p1)}"


# ------------------------------------------------------------------ the gun mount

def gun_symbol():
    """A gold cradle that holds the bug from behind, its claws reaching forward along the bug's
    flanks, with a small winged disc at its back and a lapis sight in front."""
    defs = (linear("gun-gold", [(0, GOLD_HI), (0.4, GOLD), (0.8, GOLD_MID), (1, "#8a5a08")],
                   x1=0, y1=-40, x2=0, y2=48, user=True)
            + radial("gun-glow", [(0, "#ffe9a0", 0.55), (0.6, "#ffb020", 0.18), (1, "#ff8000", 0)])
            + radial("gun-disc", [(0, "#ff8a60"), (0.55, CARNELIAN), (1, "#5a0c02")], cx=0.4, cy=0.35, r=0.7)
            + linear("gun-wing", [(0, TURQUOISE), (0.5, LAPIS), (1, LAPIS_DARK)], x1=0, y1=36, x2=0, y2=52,
                     user=True))
    p = []
    # A soft halo behind the bug, so the gun reads against the friezes and the board's rim.
    p.append('<circle r="42" fill="url(#gun-glow)"/>')
    # The wings at the back: three feather rows fanning out from the disc.
    for s in (-1, 1):
        rows = []
        for k, (span, drop, thick) in enumerate(((34, 10, 6.5), (28, 7, 5.5), (21, 4, 4.5))):
            x0, y0 = 6 * s, 38 + k * 1.5
            x1, y1 = span * s, 38 + drop + k * 1.5
            rows.append(f'<path d="M{pt((x0, y0 - thick / 2))} Q{pt(((x0 + x1) / 2, y0 - thick))} '
                        f'{pt((x1, y1 - thick / 3))} L{pt((x1 - 2 * s, y1 + thick / 2))} '
                        f'Q{pt(((x0 + x1) / 2, y0 + thick * 0.9))} {pt((x0, y0 + thick / 2))}Z" '
                        f'fill="url(#gun-wing)" stroke="{GOLD_DARK}" stroke-width="0.8"/>')
            # feather ticks
            for t in range(1, 5):
                fx = x0 + (x1 - x0) * t / 5
                fy = y0 + (y1 - y0) * (t / 5) ** 1.6
                rows.append(f'<path d="M{pt((fx, fy - thick / 2 + 0.6))} L{pt((fx + 1.2 * s, fy + thick / 2 - 0.4))}" '
                            f'stroke="{GOLD}" stroke-width="0.7" stroke-opacity="0.8"/>')
        p.append("".join(reversed(rows)))
    # The cradle: a heavy gold band round the back and flanks of the bug.
    band = arc_path(35, -118, 118)
    p.append(f'<path d="{band}" fill="none" stroke="{GOLD_DARK}" stroke-width="8.4" stroke-linecap="round"/>')
    p.append(f'<path d="{band}" fill="none" stroke="url(#gun-gold)" stroke-width="6.4" stroke-linecap="round"/>')
    p.append(f'<path d="{arc_path(36.6, -110, 110)}" fill="none" stroke="{GOLD_HI}" stroke-width="1.1" '
             f'stroke-opacity="0.85"/>')
    p.append(f'<path d="{arc_path(33.2, -112, 112)}" fill="none" stroke="{GOLD_DARK}" stroke-width="0.8" '
             f'stroke-opacity="0.6"/>')
    # Lapis inlays along the band.
    for a in (-80, -40, 40, 80):
        x, y = arc_point(35, a)
        p.append(f'<rect x="{n(x - 2.2)}" y="{n(y - 2.2)}" width="4.4" height="4.4" rx="0.8" '
                 f'transform="rotate({n(-a)} {n(x)} {n(y)})" fill="{LAPIS}" stroke="{GOLD_DARK}" '
                 f'stroke-width="0.6"/>')
    # Claws at the front ends of the band, curling in towards the bug's head.
    for s in (-1, 1):
        bx, by = arc_point(35, 118 * s)
        tip = (bx - 9 * s, by - 9)
        ctrl = (bx + 2 * s, by - 9)
        p.append(f'<path d="M{pt((bx - 3.6 * s, by + 1.5))} Q{pt(ctrl)} {pt(tip)} '
                 f'Q{pt((bx - 1 * s, by - 2))} {pt((bx + 3.8 * s, by - 1))}Z" fill="url(#gun-gold)" '
                 f'stroke="{GOLD_DARK}" stroke-width="0.9"/>')
    # The winged disc at the back.
    p.append(f'<circle cx="0" cy="40" r="7.2" fill="url(#gun-disc)" stroke="{GOLD_DARK}" stroke-width="1.1"/>')
    p.append(f'<circle cx="0" cy="40" r="8.4" fill="none" stroke="url(#gun-gold)" stroke-width="1.6"/>')
    p.append('<circle cx="-2" cy="37.6" r="1.7" fill="#ffffff" fill-opacity="0.75"/>')
    # The sight in front of the bug's head: a small lapis-and-gold chevron towards the board.
    p.append(f'<path d="M-6,-38 L0,-45.5 L6,-38 L3.6,-38 L0,-41.8 L-3.6,-38Z" fill="url(#gun-gold)" '
             f'stroke="{GOLD_DARK}" stroke-width="0.8"/>')
    p.append(f'<path d="M-3.2,-35.8 L0,-39.6 L3.2,-35.8Z" fill="{LAPIS}" stroke="{GOLD_DARK}" stroke-width="0.6"/>')
    return (-48, -52, 96, 108), defs, "\n".join(p)


# ------------------------------------------------------------------ the hint arrow

def hint_arrow_symbol():
    """A gold arrow at the outer edge of the entry cell, pointing into the line (+y)."""
    defs = (linear("arrow-gold", [(0, GOLD_HI), (0.45, GOLD), (1, "#b06a08")], x1=-12, y1=0, x2=12, y2=0,
                   user=True)
            + radial("arrow-glow", [(0, "#fff6c0", 0.8), (0.5, "#ffc030", 0.35), (1, "#ff8000", 0)]))
    shaft = "M-6,-66 L6,-66 L6,-40 L14,-40 L0,-20 L-14,-40 L-6,-40Z"
    p = [
        '<ellipse cx="0" cy="-42" rx="22" ry="30" fill="url(#arrow-glow)"/>',
        f'<path d="{shaft}" fill="{GOLD_DARK}" stroke="{GOLD_DARK}" stroke-width="4.2" stroke-linejoin="round"/>',
        f'<path d="{shaft}" fill="url(#arrow-gold)" stroke="{GOLD_HI}" stroke-width="0.9" stroke-linejoin="round"/>',
        f'<path d="M-2.4,-62 L2.4,-62 L2.4,-42 L-2.4,-42Z" fill="{LAPIS}" stroke="{GOLD_DARK}" stroke-width="0.5"/>',
        f'<path d="M-6,-37 L0,-28 L6,-37Z" fill="{CARNELIAN}" stroke="{GOLD_DARK}" stroke-width="0.6"/>',
        '<path d="M-4.5,-64 L-4.5,-42" stroke="#ffffff" stroke-opacity="0.55" stroke-width="1"/>',
    ]
    return (-24, -74, 48, 58), defs, "\n".join(p)


# ------------------------------------------------------------------ the swap control

SWAP_LOOKS = {
    1: dict(scale=1.0, glow=0.0, body=("#fff3b0", GOLD, "#b06a08"), edge=GOLD_DARK),
    2: dict(scale=1.06, glow=0.55, body=("#fffbe0", "#ffe070", "#d08a18"), edge="#6a4200"),
    3: dict(scale=0.95, glow=0.25, body=("#d8b050", "#b07a18", "#704404"), edge="#2a1a04"),
}


def swap_arrow(r, a0, a1, fill, edge, w=5.2):
    """An arc of the ring from a0 to a1 (degrees from +y) with an arrowhead at a1."""
    outer, inner = r + w / 2, r - w / 2
    step = 1 if a1 > a0 else -1
    body_end = a1 - 14 * step
    pts_o = [arc_point(outer, a0 + (body_end - a0) * t / 12) for t in range(13)]
    pts_i = [arc_point(inner, a0 + (body_end - a0) * t / 12) for t in range(13)][::-1]
    head_o = arc_point(r + w * 1.35, body_end)
    head_i = arc_point(r - w * 1.35, body_end)
    tip = arc_point(r, a1)
    d = "M" + " L".join(pt(q) for q in pts_o)
    d += f" L{pt(head_o)} L{pt(tip)} L{pt(head_i)} L" + " L".join(pt(q) for q in pts_i) + "Z"
    return (f'<path d="{d}" fill="{edge}" stroke="{edge}" stroke-width="2.2" stroke-linejoin="round"/>'
            f'<path d="{d}" fill="{fill}" stroke="#ffffff" stroke-opacity="0.35" stroke-width="0.6" '
            f'stroke-linejoin="round"/>')


def swap_symbol():
    defs = []
    frames = {}
    for k, lk in SWAP_LOOKS.items():
        b = lk["body"]
        defs.append(linear(f"swap-gold{k}", [(0, b[0]), (0.5, b[1]), (1, b[2])], x1=0, y1=-44, x2=0, y2=44,
                           user=True))
        defs.append(radial(f"swap-glow{k}", [(0, "#fff2b0", 0), (0.72, "#fff2b0", 0), (0.82, "#ffd050", 0.9),
                                             (1, "#ff9000", 0)]))
        fill = f"url(#swap-gold{k})"
        parts = []
        if lk["glow"]:
            parts.append(f'<circle r="46" fill="url(#swap-glow{k})" opacity="{n(lk["glow"])}"/>')
        # Two arrows chasing each other round the slot: one over the top, one under the bottom.
        parts.append(swap_arrow(39, 120, 240, fill, lk["edge"]))
        parts.append(swap_arrow(39, -60, 60, fill, lk["edge"]))
        body = "".join(parts)
        if lk["scale"] != 1.0:
            body = f'<g transform="scale({n(lk["scale"])})">{body}</g>'
        frames[k] = body
    return (-48, -48, 96, 96), "\n".join(defs), frames


# ------------------------------------------------------------------ the next bug's slot

def next_slot_symbol():
    defs = (radial("slot-well", [(0, "#1c1208"), (0.7, "#2e1e0c"), (1, "#5a3c16")], cx=0.5, cy=0.42, r=0.6)
            + linear("slot-rim", [(0, GOLD_HI), (0.5, GOLD), (1, "#8a5a08")], x1=0, y1=-36, x2=0, y2=36,
                     user=True))
    p = [
        '<circle r="37" fill="#000000" fill-opacity="0.35" transform="translate(1.5,2.5)"/>',
        f'<circle r="35" fill="url(#slot-well)" stroke="{GOLD_DARK}" stroke-width="3.4"/>',
        '<circle r="35" fill="none" stroke="url(#slot-rim)" stroke-width="2.2"/>',
        f'<circle r="31.6" fill="none" stroke="{GOLD_DARK}" stroke-width="0.8" stroke-opacity="0.7"/>',
    ]
    # Twelve studs round the rim, like the board's frame.
    for k in range(12):
        x, y = arc_point(35, k * 30 + 15)
        p.append(f'<circle cx="{n(x)}" cy="{n(y)}" r="1.3" fill="{GOLD_HI}" stroke="{GOLD_DARK}" '
                 f'stroke-width="0.5"/>')
    return (-40, -40, 80, 80), defs, "\n".join(p)


# ------------------------------------------------------------------ the bonus banner

def bonus_banner_symbol():
    """A ribbon with swallow-tailed ends behind the announcement text (240 by 30 about 0, 0)."""
    defs = (linear("banner-field", [(0, "#7a1c10"), (0.5, "#b02a16"), (1, "#5a120a")], x1=0, y1=-14, x2=0,
                   y2=14, user=True)
            + linear("banner-gold", [(0, GOLD_HI), (0.5, GOLD), (1, "#9a6208")], x1=0, y1=-16, x2=0, y2=16,
                     user=True)
            + linear("banner-tail", [(0, LAPIS), (1, LAPIS_DARK)], x1=0, y1=-10, x2=0, y2=12, user=True))
    p = []
    for s in (-1, 1):
        # Swallow-tailed ends behind the middle, in lapis.
        x0, x1 = 104 * s, 134 * s
        p.append(f'<path d="M{pt((x0, -10))} L{pt((x1, -10))} L{pt((x1 - 9 * s, 1))} L{pt((x1, 12))} '
                 f'L{pt((x0, 12))}Z" fill="url(#banner-tail)" stroke="{GOLD_DARK}" stroke-width="1.2" '
                 f'stroke-linejoin="round"/>')
        p.append(f'<path d="M{pt((x0, -6))} L{pt((x1 - 6 * s, -6))}" stroke="{GOLD}" stroke-width="1" '
                 f'stroke-opacity="0.8"/>')
        p.append(f'<path d="M{pt((x0, 8))} L{pt((x1 - 6 * s, 8))}" stroke="{GOLD}" stroke-width="1" '
                 f'stroke-opacity="0.8"/>')
    p.append(f'<rect x="-112" y="-15" width="224" height="30" rx="4" fill="url(#banner-gold)" '
             f'stroke="{GOLD_DARK}" stroke-width="1.4"/>')
    p.append('<rect x="-108.5" y="-11.5" width="217" height="23" rx="2.5" fill="url(#banner-field)" '
             f'stroke="{GOLD_DARK}" stroke-width="0.9"/>')
    p.append('<rect x="-107" y="-10" width="214" height="7" rx="2" fill="#ffffff" fill-opacity="0.12"/>')
    for s in (-1, 1):
        x = 104 * s
        p.append(f'<path d="M{pt((x, -5))} L{pt((x + 4 * s, 0))} L{pt((x, 5))} L{pt((x - 4 * s, 0))}Z" '
                 f'fill="{TURQUOISE}" stroke="{GOLD_DARK}" stroke-width="0.7"/>')
    return (-140, -20, 280, 40), defs, "\n".join(p)


def main():
    out = []
    view, defs, body = gun_symbol()
    out.append(("gun.svg", document(view, defs, body)))
    view, defs, body = hint_arrow_symbol()
    out.append(("hint_arrow.svg", document(view, defs, body)))
    view, defs, frames = swap_symbol()
    out.append(("swap_balls.svg", document(view, defs, frames_body(frames))))
    view, defs, body = next_slot_symbol()
    out.append(("next_slot.svg", document(view, defs, body)))
    view, defs, body = bonus_banner_symbol()
    out.append(("bonus_banner.svg", document(view, defs, body)))
    for name, text in out:
        write(os.path.join(BOARD, name), text)
        print(f"board/{name}: {len(text) // 1024} KB")


if __name__ == "__main__":
    main()
