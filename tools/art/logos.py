#!/usr/bin/env python3
"""The two start-up logos: the StoneQuill publisher mark and the Orvik Studio winged scarab.

    python3 tools/art/logos.py                  # write art/logos/*.svg
    python3 tools/art/logos.py --preview DIR    # also render them on white at 1x and 2x into DIR

Both pictures are centred on the origin and shown on a white stage. Lettering
uses the small stroke alphabet below (no fonts): each word is one stroked path,
clipped to its cap band so that pointed joins (N, V, K, R) end flat on the
cap line and the baseline.
"""

import argparse
import math
import os
import shutil
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from svgkit import document, linear, mirror_closed, n, pt, radial, write  # noqa: E402

ROOT = os.path.abspath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
ART = os.path.join(ROOT, "art")

PUBLISHER_VIEW = (-142, -142, 284, 284)
DEVELOPER_VIEW = (-136.5, -137.5, 273, 275)


# ------------------------------------------------------------------ stroke alphabet
#
# Centre lines in a box 100 units tall (y = 0 cap line, y = 100 baseline); the
# number is the letter's width. Strokes that should end flat on the cap line or
# baseline run past it and are cut by the clip.

LETTERS = {
    "S": (58, [("M", 56, 17), ("C", 50, 5, 40, 0, 29, 0), ("C", 13, 0, 3, 9, 3, 25),
               ("C", 3, 41, 16, 45, 29, 49), ("C", 43, 53, 57, 59, 57, 75),
               ("C", 57, 91, 45, 100, 29, 100), ("C", 15, 100, 4, 94, 0, 82)]),
    "T": (62, [("M", 0, 0), ("L", 62, 0), ("M", 31, 0), ("L", 31, 100)]),
    "O": (88, [("M", 44, 0), ("A", 44, 50, 0, 1, 1, 44, 100), ("A", 44, 50, 0, 1, 1, 44, 0), ("Z",)]),
    "Q": (88, [("M", 44, 0), ("A", 44, 50, 0, 1, 1, 44, 100), ("A", 44, 50, 0, 1, 1, 44, 0), ("Z",),
               ("M", 52, 70), ("L", 86, 108)]),
    "N": (64, [("M", 0, 104), ("L", 0, -4), ("L", 64, 104), ("L", 64, -4)]),
    "E": (54, [("M", 54, 0), ("L", 0, 0), ("L", 0, 100), ("L", 54, 100), ("M", 0, 50), ("L", 46, 50)]),
    "U": (64, [("M", 0, -4), ("L", 0, 64), ("A", 32, 36, 0, 0, 0, 64, 64), ("L", 64, -4)]),
    "I": (0, [("M", 0, -4), ("L", 0, 104)]),
    "L": (52, [("M", 0, -4), ("L", 0, 100), ("L", 52, 100)]),
    "R": (60, [("M", 0, 104), ("L", 0, 0), ("L", 30, 0), ("A", 26, 25, 0, 0, 1, 30, 50), ("L", 0, 50),
               ("M", 26, 50), ("L", 62, 108)]),
    "V": (68, [("M", 0, -8), ("L", 34, 106), ("L", 68, -8)]),
    "K": (58, [("M", 0, -4), ("L", 0, 104), ("M", 62, -6), ("L", 2, 62), ("M", 20, 42), ("L", 64, 108)]),
    "D": (64, [("M", 0, 0), ("L", 20, 0), ("A", 44, 50, 0, 0, 1, 20, 100), ("L", 0, 100), ("Z",)]),
}


# Extra room (left, right) beside letters whose shape leaves open space, so the
# gaps between letters look even.
BEARINGS = {"T": (-16, -16), "L": (0, -20), "E": (0, -10), "V": (-8, -8), "K": (0, -6), "O": (-4, -4), "Q": (-4, -4),
            "S": (-2, -2)}


def letter_d(ch, ox, oy, s):
    """Path data of one letter, its box's top-left at (ox, oy), scaled by s."""
    _, ops = LETTERS[ch]
    d = ""
    for op in ops:
        k, v = op[0], op[1:]
        if k == "A":
            rx, ry, rot, large, sweep, x, y = v
            d += f"A{n(rx * s)},{n(ry * s)} {rot} {large} {sweep} {n(ox + x * s)},{n(oy + y * s)}"
        elif k == "Z":
            d += "Z"
        else:
            d += k + " ".join(f"{n(ox + v[i] * s)},{n(oy + v[i + 1] * s)}" for i in range(0, len(v), 2))
    return d


def word_layout(text, cap, sw, tracking):
    """Place the letters of `text` with ink `cap` tall and strokes `sw` wide.

    Returns (list of (letter, x of its box), scale, total ink width); x is
    relative to the left edge of the ink.
    """
    s = (cap - sw) / 100.0
    x = sw / 2
    out = []
    for i, ch in enumerate(text):
        w = LETTERS[ch][0]
        left, right = BEARINGS.get(ch, (0, 0))
        if i > 0:
            x += left * s
        out.append((ch, x))
        x += w * s
        if i + 1 < len(text):
            x += sw + tracking + right * s
    return out, s, x + sw / 2


def word_width(text, cap, sw, tracking):
    return word_layout(text, cap, sw, tracking)[2]


def word_d(text, cx, top, cap, sw, tracking):
    """Path data for `text` centred on x = cx with its cap line at y = top (ink top)."""
    placed, s, width = word_layout(text, cap, sw, tracking)
    x0 = cx - width / 2
    return "".join(letter_d(ch, x0 + x, top + sw / 2, s) for ch, x in placed)


def word_clip(cid, top, cap, grow=0.0):
    """A clip band from the cap line to the baseline, widened by `grow` up and down."""
    return (f'<clipPath id="{cid}"><rect x="-400" y="{n(top - grow)}" width="800" '
            f'height="{n(cap + 2 * grow)}"/></clipPath>')


def stroke(d, col, w, extra=""):
    return (f'<path d="{d}" fill="none" stroke="{col}" stroke-width="{n(w)}" '
            f'stroke-linejoin="miter" stroke-miterlimit="10"{extra}/>')


# ------------------------------------------------------------------ small geometry

def rot(p, a, about=(0.0, 0.0)):
    c, s = math.cos(a), math.sin(a)
    x, y = p[0] - about[0], p[1] - about[1]
    return (about[0] + x * c - y * s, about[1] + x * s + y * c)


def poly(points, closed=True):
    return "M" + " L".join(pt(p) for p in points) + ("Z" if closed else "")


def lerp(a, b, t):
    return (a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t)


def quad(p0, p1, p2, t):
    return lerp(lerp(p0, p1, t), lerp(p1, p2, t), t)


def quad_tangent(p0, p1, p2, t):
    a = lerp(p0, p1, t)
    b = lerp(p1, p2, t)
    dx, dy = b[0] - a[0], b[1] - a[1]
    m = math.hypot(dx, dy) or 1.0
    return (dx / m, dy / m)


# ================================================================== publisher: StoneQuill

SLATE_LIGHT = "#7fa3a6"
SLATE = "#4c6f74"
SLATE_DARK = "#2c474c"
SLATE_DEEP = "#16262a"
GROOVE = "#1b2e32"
GOLD_LIGHT = "#fff1b4"
GOLD = "#f0c24a"
GOLD_MID = "#c98f1c"
GOLD_DARK = "#7a4f08"
GOLD_DEEP = "#3a2604"


def tablet_outline(x0, x1, top, bottom, shoulder):
    """A stele: straight sides, a round-arched top, square foot."""
    w = x1 - x0
    r = w / 2
    cx = (x0 + x1) / 2
    # The arch is a flattened ellipse that meets the sides at `shoulder`.
    ry = shoulder - top
    return (f"M{n(x0)},{n(bottom)} L{n(x0)},{n(shoulder)} A{n(r)},{n(ry)} 0 0 1 {n(x1)},{n(shoulder)} "
            f"L{n(x1)},{n(bottom)} Z"), cx


def publisher_defs():
    d = [
        linear("pq-stone", [(0, "#86a9ab"), (0.18, "#5f8488"), (0.65, SLATE), (1, SLATE_DARK)],
               x1=-60, y1=-125, x2=40, y2=40, user=True),
        linear("pq-stone-face", [(0, "#6f9497"), (0.5, "#557a7e"), (1, "#3d5e63")],
               x1=-50, y1=-110, x2=30, y2=30, user=True),
        linear("pq-side", [(0, "#35535a"), (1, "#1f363b")], x1=0, y1=-100, x2=0, y2=40, user=True),
        linear("pq-gold", [(0, GOLD_LIGHT), (0.35, GOLD), (0.75, GOLD_MID), (1, "#a86e10")],
               x1=0, y1=0, x2=1, y2=1),
        linear("pq-word", [(0, "#3e6267"), (1, "#1e3a3f")], x1=0, y1=58, x2=0, y2=86, user=True),
        radial("pq-sheen", [(0, "#ffffff", 0.38), (1, "#ffffff", 0)], cx=0.3, cy=0.18, r=0.55),
        word_clip("pq-band", PUB_WORD_TOP, PUB_CAP),
    ]
    return "\n".join(d)


PUB_CAP = 25.0
PUB_SW = 4.2
PUB_TRACK = 5.2
PUB_WORD_TOP = 64.0
PUB_SHIFT = 13.0


def carved_line(x0, x1, y, w=2.6):
    """A groove cut into the stone: dark channel with a light lower lip."""
    return (f'<path d="M{n(x0)},{n(y + 0.9)} L{n(x1)},{n(y + 0.9)}" stroke="#a9c6c6" stroke-opacity="0.55" '
            f'stroke-width="{n(w)}" stroke-linecap="round"/>'
            f'<path d="M{n(x0)},{n(y)} L{n(x1)},{n(y)}" stroke="{GROOVE}" stroke-opacity="0.85" '
            f'stroke-width="{n(w)}" stroke-linecap="round"/>')


def tablet():
    p = []
    x0, x1, top, bottom, shoulder = -58.0, 58.0, -128.0, 36.0, -86.0
    outer, _ = tablet_outline(x0, x1, top, bottom, shoulder)
    # Soft ground shadow on the white stage.
    p.append('<ellipse cx="4" cy="40" rx="74" ry="6" fill="#1c2c30" opacity="0.16"/>')
    # Block thickness seen on the right.
    side, _ = tablet_outline(x0 + 7, x1 + 7, top + 3, bottom + 3, shoulder + 3)
    p.append(f'<path d="{side}" fill="url(#pq-side)" stroke="{SLATE_DEEP}" stroke-width="3" '
             f'stroke-linejoin="round"/>')
    p.append(f'<path d="{outer}" fill="url(#pq-stone)" stroke="{SLATE_DEEP}" stroke-width="3" '
             f'stroke-linejoin="round"/>')
    # Bevelled inner panel.
    inner, _ = tablet_outline(x0 + 9, x1 - 9, top + 9, bottom - 9, shoulder + 4)
    p.append(f'<path d="{inner}" fill="url(#pq-stone-face)" stroke="#2a4348" stroke-width="1.6" '
             f'stroke-linejoin="round"/>')
    p.append(f'<path d="{inner}" fill="none" stroke="#a9c8c8" stroke-opacity="0.5" stroke-width="1" '
             f'transform="translate(0.9,1.1)" stroke-linejoin="round"/>')
    # Gold inlaid disc in the arch, inside a carved ring.
    p.append('<circle cx="0" cy="-96" r="13.5" fill="none" stroke="#a9c6c6" stroke-opacity="0.5" '
             'stroke-width="2.4" transform="translate(0,0.9)"/>')
    p.append(f'<circle cx="0" cy="-96" r="13.5" fill="none" stroke="{GROOVE}" stroke-width="2.4"/>')
    p.append(f'<circle cx="0" cy="-96" r="8.5" fill="url(#pq-gold)" stroke="{GOLD_DARK}" stroke-width="1.3"/>')
    p.append('<ellipse cx="-2.6" cy="-99" rx="3.2" ry="2.2" fill="#ffffff" opacity="0.7"/>')
    # Rows of carved marks: lines of writing.
    rows = [(-70, [(-38, -4), (4, 30)]), (-58, [(-38, 14), (20, 38)]), (-46, [(-38, -16), (-10, 38)]),
            (-34, [(-38, 22), (28, 38)]), (-22, [(-38, 2)]), (-4, [(-38, -8), (-2, 38)]),
            (8, [(-38, -22)])]
    for y, segs in rows:
        for a, b in segs:
            p.append(carved_line(a, b, y))
    # Gentle light on the upper left of the face.
    p.append(f'<path d="{inner}" fill="url(#pq-sheen)"/>')
    # The line the quill is writing right now, filled with gold.
    p.append(f'<path d="M-38,8 L-22,8" stroke="{GOLD}" stroke-width="1.6" stroke-linecap="round"/>')
    return "".join(p)


def quill():
    """A gold quill lying diagonally over the tablet, nib down-left touching the last line."""
    p = []
    nib = (-20.0, 8.6)
    ang = math.radians(38)  # lean of the quill from vertical, top towards the right
    L = 178.0

    def P(x, y):
        q = rot((x, y), ang)
        return (q[0] + nib[0], q[1] + nib[1])

    # Shadow cast on the stone.
    shadow_pts = [P(x + 5, y + 3) for x, y in
                  [(0, 0), (3.4, -24), (13, -66), (19, -120), (6, -L + 4), (-11, -118), (-8, -64), (-3.4, -24)]]
    p.append(f'<path d="{poly(shadow_pts)}" fill="#0c1a1c" opacity="0.22" stroke-linejoin="round"/>')

    # Vane: the right-hand side is the broad one; two small splits in its edge.
    right = [("M", (0.0, -40)), ("C", (8, -52), (18, -80), (19, -112)), ("L", (16.5, -118)),
             ("L", (19.5, -121)), ("C", (19, -142), (12, -160), (0.8, -L))]
    left = [("C", (-4, -L + 10), (-13, -150), (-13, -126)), ("L", (-10.5, -121)), ("L", (-13.5, -117)),
            ("C", (-12, -90), (-7, -60), (0.0, -40))]
    d = ""
    for op in right + left:
        if op[0] == "M":
            d += "M" + pt(P(*op[1]))
        else:
            d += op[0] + " ".join(pt(P(*q)) for q in op[1:])
    d += "Z"
    p.append(f'<path d="{d}" fill="url(#pq-vane-u)" stroke="{GOLD_DEEP}" stroke-width="2.4" '
             f'stroke-linejoin="round"/>')
    # Barbs.
    barbs = []
    for i in range(13):
        t = 0.1 + i * 0.067
        y = -46 - t * 120
        wr = 17 * math.sin(min(1.0, t * 1.35) * math.pi * 0.62 + 0.25) - 1
        wl = 11.5 * math.sin(min(1.0, t * 1.35) * math.pi * 0.62 + 0.25) - 1
        a0, a1 = P(0.8, y), P(wr, y - 12)
        b0, b1 = P(-0.8, y), P(-wl, y - 9)
        barbs.append(f"M{pt(a0)} Q{pt(P(wr * 0.5, y - 4))} {pt(a1)}")
        barbs.append(f"M{pt(b0)} Q{pt(P(-wl * 0.5, y - 3))} {pt(b1)}")
    p.append(f'<path d="{"".join(barbs)}" fill="none" stroke="{GOLD_MID}" stroke-width="1.1" '
             f'stroke-linecap="round" opacity="0.9"/>')
    # Shaft (rachis) running up the vane, and the bare barrel down to the nib.
    p.append(f'<path d="M{pt(P(0, -14))} L{pt(P(0, -150))} Q{pt(P(0.4, -168))} {pt(P(0.8, -L + 2))}" '
             f'fill="none" stroke="{GOLD_DEEP}" stroke-width="4.4" stroke-linecap="round"/>')
    p.append(f'<path d="M{pt(P(0, -14))} L{pt(P(0, -150))} Q{pt(P(0.4, -168))} {pt(P(0.8, -L + 2))}" '
             f'fill="none" stroke="{GOLD_LIGHT}" stroke-width="1.8" stroke-linecap="round"/>')
    # Barrel.
    barrel = [P(-3.6, -44), P(3.6, -44), P(3.4, -18), P(-3.4, -18)]
    p.append(f'<path d="{poly(barrel)}" fill="url(#pq-nib-u)" stroke="{GOLD_DEEP}" stroke-width="2" '
             f'stroke-linejoin="round"/>')
    # Nib: a cut point with a slit and a vent hole.
    nibp = [P(-3.6, -20), P(3.6, -20), P(3.2, -9), P(0.6, -1), P(0, 0), P(-0.6, -1), P(-3.2, -9)]
    p.append(f'<path d="{poly(nibp)}" fill="url(#pq-nib-u)" stroke="{GOLD_DEEP}" stroke-width="2" '
             f'stroke-linejoin="round"/>')
    p.append(f'<path d="M{pt(P(0, -1.5))} L{pt(P(0, -11))}" stroke="{GOLD_DEEP}" stroke-width="1"/>')
    c = P(0, -12.5)
    p.append(f'<circle cx="{n(c[0])}" cy="{n(c[1])}" r="1.4" fill="{GOLD_DEEP}"/>')
    # Collar rings where barrel meets vane.
    for y in (-40.5, -44.5):
        p.append(f'<path d="M{pt(P(-4.2, y))} L{pt(P(4.2, y))}" stroke="{GOLD_DEEP}" stroke-width="1.6" '
                 f'stroke-linecap="round"/>')
    # Glint along the vane.
    gl = f"M{pt(P(6, -60))} C{pt(P(11, -80))} {pt(P(13, -100))} {pt(P(13.5, -112))}"
    p.append(f'<path d="{gl}" fill="none" stroke="#ffffff" stroke-opacity="0.65" stroke-width="1.8" '
             f'stroke-linecap="round"/>')
    return "".join(p), ang, nib


def publisher_quill_defs(ang, nib):
    """Gradients across the quill's width, following its lean."""
    a = rot((-14, 0), ang)
    b = rot((20, 0), ang)
    vane = linear("pq-vane-u", [(0, "#b07414"), (0.2, "#e0a52c"), (0.45, "#ffe38a"), (0.62, "#fff4c4"),
                                (0.8, "#f0c24a"), (1, "#b07414")],
                  x1=a[0] + nib[0], y1=a[1] + nib[1] - 80, x2=b[0] + nib[0], y2=b[1] + nib[1] - 80, user=True)
    a = rot((-4, 0), ang)
    b = rot((4, 0), ang)
    nibg = linear("pq-nib-u", [(0, "#8a5a0c"), (0.35, "#fff0b0"), (0.6, "#d9a53a"), (1, "#7a4f08")],
                  x1=a[0] + nib[0], y1=a[1] + nib[1], x2=b[0] + nib[0], y2=b[1] + nib[1], user=True)
    return vane + "\n" + nibg


def publisher_word():
    p = []
    d = word_d("STONEQUILL", 0, PUB_WORD_TOP, PUB_CAP, PUB_SW, PUB_TRACK)
    p.append(f'<g clip-path="url(#pq-band)">{stroke(d, "url(#pq-word)", PUB_SW)}</g>')
    # Gold rule with a small lozenge beneath the word.
    w = word_width("STONEQUILL", PUB_CAP, PUB_SW, PUB_TRACK)
    y = PUB_WORD_TOP + PUB_CAP + 10
    half = w / 2
    p.append(f'<path d="M{n(-half)},{n(y)} L-9,{n(y)} M9,{n(y)} L{n(half)},{n(y)}" stroke="{GOLD_MID}" '
             f'stroke-width="1.6"/>')
    p.append(f'<path d="M0,{n(y - 5)} L5,{n(y)} L0,{n(y + 5)} L-5,{n(y)}Z" fill="url(#pq-gold)" '
             f'stroke="{GOLD_DARK}" stroke-width="1"/>')
    return "".join(p)


def publisher_logo():
    q, ang, nib = quill()
    defs = publisher_defs() + "\n" + publisher_quill_defs(ang, nib)
    # Drawn a little high; lowered so the whole mark sits in the middle of the box.
    body = f'<g transform="translate(0,{n(PUB_SHIFT)})">' + tablet() + q + publisher_word() + "</g>"
    return document(PUBLISHER_VIEW, defs, body)


# ================================================================== developer: Orvik Studio

LAPIS_LIGHT = "#5b8ef0"
LAPIS = "#2350b8"
LAPIS_DARK = "#14307e"
LAPIS_DEEP = "#0b1a4a"
TURQ = "#2cc3c9"
TURQ_DARK = "#0f7f8c"
CARNELIAN = "#e8502a"
OUTLINE = "#3a2204"

DEV_CAP = 40.0
DEV_SW = 8.6
DEV_TRACK = 8.0
DEV_WORD_TOP = 38.0
STU_CAP = 15.0
STU_SW = 3.4
STU_TRACK = 9.0
STU_TOP = 96.0
DEV_SHIFT = 9.0


def developer_defs():
    d = [
        radial("os-shell", [(0, "#fffbe0"), (0.18, "#ffe27a"), (0.5, "#f5b82a"), (0.85, "#b9760c"),
                            (1, "#7c4a04")], cx=0.38, cy=0.3, r=0.8, fx=0.32, fy=0.22),
        radial("os-head", [(0, "#ffe890"), (0.55, "#e0a028"), (1, "#8a5408")], cx=0.45, cy=0.35, r=0.75),
        radial("os-sun", [(0, "#ffd08a"), (0.35, "#ff7a3a"), (0.8, CARNELIAN), (1, "#a82810")],
               cx=0.4, cy=0.35, r=0.7, fx=0.35, fy=0.3),
        linear("os-goldv", [(0, "#fff2b0"), (0.4, "#f6c548"), (1, "#b57a10")], x1=0, y1=0, x2=0, y2=1),
        linear("os-lapis", [(0, LAPIS_LIGHT), (0.45, LAPIS), (1, LAPIS_DARK)], x1=0, y1=0, x2=0, y2=1),
        linear("os-turq", [(0, "#9af0ea"), (0.5, TURQ), (1, TURQ_DARK)], x1=0, y1=0, x2=0, y2=1),
        linear("os-word", [(0, "#4f86f0"), (0.5, LAPIS), (1, LAPIS_DARK)],
               x1=0, y1=DEV_WORD_TOP, x2=0, y2=DEV_WORD_TOP + DEV_CAP, user=True),
        radial("os-gloss", [(0, "#ffffff", 0.95), (0.5, "#ffffff", 0.45), (1, "#ffffff", 0)]),
        word_clip("os-band", DEV_WORD_TOP, DEV_CAP),
        word_clip("os-band-out", DEV_WORD_TOP, DEV_CAP, 3.2),
        word_clip("os-band-rim", DEV_WORD_TOP, DEV_CAP, 1.8),
        word_clip("os-band2", STU_TOP, STU_CAP),
    ]
    return "\n".join(d)


# The wing's upper edge runs from the shoulder out to a tip that lifts upwards.
WING_ROOT = (14.0, -70.0)
WING_CTRL = (70.0, -58.0)
WING_TIP = (121.0, -98.0)


def wing_cells(side):
    """Cloisonné cells of one wing: (polygon points, fill, row)."""
    cells = []
    N = 11
    rows = [(0.0, 0.2, "gold"), (0.2, 0.46, "turq"), (0.46, 1.0, "lapis")]

    def length(u):
        # Long feathers at the root, shortening towards the lifted tip.
        return 64 * (1 - u) ** 0.85 + 10

    def direction(u):
        tx, ty = quad_tangent(WING_ROOT, WING_CTRL, WING_TIP, u)
        nx, ny = -ty, tx  # normal pointing below the edge
        if ny < 0:
            nx, ny = -nx, -ny
        # Lean the feathers outwards, more so near the tip.
        k = 0.25 + 0.55 * u
        dx, dy = nx * (1 - k) + tx * k, ny * (1 - k) + ty * k
        m = math.hypot(dx, dy)
        return (dx / m, dy / m)

    def at(u, f):
        e = quad(WING_ROOT, WING_CTRL, WING_TIP, u)
        dx, dy = direction(u)
        L = length(u) * f
        return (side * (e[0] + dx * L), e[1] + dy * L)

    for i in range(N):
        u0, u1 = i / N, (i + 1) / N
        for r, (f0, f1, kind) in enumerate(rows):
            pts = [at(u0, f0), at(u1, f0)]
            if r == 2:
                # Rounded feather tip.
                a, b = at(u1, f1), at(u0, f1)
                um = (u0 + u1) / 2
                mid = at(um, 1.08)
                cells.append(("feather", pts, a, mid, b, i))
            else:
                pts += [at(u1, f1), at(u0, f1)]
                cells.append((kind, pts, i))
    return cells


def wing(side):
    p = []
    cells = wing_cells(side)
    # Dark silhouette behind the cells so the wing reads as one piece on white.
    outline = []
    for c in cells:
        if c[0] == "feather":
            _, pts, a, mid, b, i = c
            outline.append(f"M{pt(pts[0])} L{pt(pts[1])} L{pt(a)} Q{pt(mid)} {pt(b)}Z")
        else:
            outline.append(poly(c[1]))
    p.append(f'<path d="{"".join(outline)}" fill="{OUTLINE}" stroke="{OUTLINE}" stroke-width="5" '
             f'stroke-linejoin="round"/>')
    for c in cells:
        if c[0] == "feather":
            _, pts, a, mid, b, i = c
            d = f"M{pt(pts[0])} L{pt(pts[1])} L{pt(a)} Q{pt(mid)} {pt(b)}Z"
            fill = "url(#os-lapis)" if i % 2 == 0 else f"{LAPIS_DARK}"
            p.append(f'<path d="{d}" fill="{fill}" stroke="#f2c04a" stroke-width="1.5" '
                     f'stroke-linejoin="round"/>')
            # A gold quill line down the middle of each long feather.
            s0 = lerp(pts[0], pts[1], 0.5)
            s1 = lerp(lerp(a, b, 0.5), mid, 0.4)
            p.append(f'<path d="M{pt(lerp(s0, s1, 0.12))} L{pt(lerp(s0, s1, 0.8))}" stroke="#8fb4ff" '
                     f'stroke-opacity="0.7" stroke-width="1.2" stroke-linecap="round"/>')
        elif c[0] == "turq":
            _, pts, i = c
            p.append(f'<path d="{poly(pts)}" fill="url(#os-turq)" stroke="#f2c04a" stroke-width="1.5" '
                     f'stroke-linejoin="round"/>')
        else:
            _, pts, i = c
            p.append(f'<path d="{poly(pts)}" fill="url(#os-goldv)" stroke="#9a6408" stroke-width="1.2" '
                     f'stroke-linejoin="round"/>')
            cx = sum(q[0] for q in pts) / 4
            cy = sum(q[1] for q in pts) / 4
            p.append(f'<circle cx="{n(cx)}" cy="{n(cy)}" r="1.9" fill="{LAPIS}"/>')
    # Gold leading edge along the top of the wing.
    e = [quad(WING_ROOT, WING_CTRL, WING_TIP, u / 20) for u in range(21)]
    d = "M" + " L".join(pt((side * x, y)) for x, y in e)
    p.append(f'<path d="{d}" fill="none" stroke="{OUTLINE}" stroke-width="7" stroke-linecap="round" '
             f'stroke-linejoin="round"/>')
    p.append(f'<path d="{d}" fill="none" stroke="#ffd45a" stroke-width="3.6" stroke-linecap="round" '
             f'stroke-linejoin="round"/>')
    p.append(f'<path d="{d}" fill="none" stroke="#fff8d0" stroke-width="1.2" stroke-linecap="round" '
             f'stroke-linejoin="round" transform="translate(0,-0.8)"/>')
    return "".join(p)


def scarab():
    p = []
    # Legs: the front pair lift the sun, the hind pair hold the shen ring.
    legs = []
    for s in (1, -1):
        legs.append(f"M{pt((8 * s, -78))} L{pt((20 * s, -90))} L{pt((14 * s, -108))}")
        legs.append(f"M{pt((10 * s, -26))} L{pt((22 * s, -14))} L{pt((10 * s, -2))}")
    ld = "".join(legs)
    p.append(f'<path d="{ld}" fill="none" stroke="{OUTLINE}" stroke-width="7" stroke-linecap="round" '
             f'stroke-linejoin="round"/>')
    p.append(f'<path d="{ld}" fill="none" stroke="#d99a24" stroke-width="3.4" stroke-linecap="round" '
             f'stroke-linejoin="round"/>')
    # Shen ring held below.
    p.append(f'<circle cx="0" cy="4" r="8.5" fill="none" stroke="{OUTLINE}" stroke-width="7"/>')
    p.append('<circle cx="0" cy="4" r="8.5" fill="none" stroke="url(#os-goldv)" stroke-width="3.6"/>')
    p.append(f'<rect x="-12" y="11" width="24" height="5.5" rx="1.5" fill="url(#os-goldv)" stroke="{OUTLINE}" '
             f'stroke-width="2"/>')
    # Sun disc above the head.
    p.append(f'<circle cx="0" cy="-116" r="15" fill="url(#os-sun)" stroke="{OUTLINE}" stroke-width="2.6"/>')
    p.append('<circle cx="0" cy="-116" r="11.6" fill="none" stroke="#ffd45a" stroke-width="1.4" opacity="0.9"/>')
    p.append('<ellipse cx="-4.8" cy="-121" rx="4.6" ry="3" fill="#ffffff" opacity="0.7" '
             'transform="rotate(-25,-4.8,-121)"/>')
    # Elytra.
    el = mirror_closed([("M", (0, -62)), ("C", (12, -62), (20, -58), (21, -48)),
                        ("C", (22, -34), (16, -18), (0, -14))])
    p.append(f'<path d="{el}" fill="url(#os-shell)" stroke="{OUTLINE}" stroke-width="3" '
             f'stroke-linejoin="round"/>')
    p.append(f'<path d="M0,-61 L0,-15" stroke="{OUTLINE}" stroke-width="2.2"/>')
    p.append('<path d="M-10,-54 C-13,-46 -12,-36 -8,-28" fill="none" stroke="#ffffff" stroke-opacity="0.7" '
             'stroke-width="2.4" stroke-linecap="round"/>')
    # Pronotum.
    pr = mirror_closed([("M", (0, -82)), ("C", (12, -82), (19, -76), (19, -68)),
                        ("C", (19, -62), (12, -59), (0, -59))])
    p.append(f'<path d="{pr}" fill="url(#os-shell)" stroke="{OUTLINE}" stroke-width="3" '
             f'stroke-linejoin="round"/>')
    p.append('<ellipse cx="-7" cy="-74" rx="5" ry="2.6" fill="url(#os-gloss)"/>')
    # Head with the toothed clypeus.
    hd = mirror_closed([("M", (0, -97)), ("L", (3, -94)), ("L", (6, -97)), ("L", (8, -93)), ("L", (11.5, -95)),
                        ("C", (12.5, -89), (11, -84), (7, -81.5)), ("L", (0, -81))])
    p.append(f'<path d="{hd}" fill="url(#os-head)" stroke="{OUTLINE}" stroke-width="2.6" '
             f'stroke-linejoin="round"/>')
    # Friendly eyes.
    for s in (1, -1):
        p.append(f'<ellipse cx="{n(5.6 * s)}" cy="-87" rx="2.5" ry="2.9" fill="#1a1006"/>')
        p.append(f'<circle cx="{n(5.6 * s - 0.8)}" cy="-88.1" r="0.95" fill="#ffffff"/>')
    return "".join(p)


def developer_words():
    p = []
    d = word_d("ORVIK", 0, DEV_WORD_TOP, DEV_CAP, DEV_SW, DEV_TRACK)
    # Gold rim, then the lapis letters on top.
    p.append(f'<g clip-path="url(#os-band-out)">{stroke(d, OUTLINE, DEV_SW + 6.4)}</g>')
    p.append(f'<g clip-path="url(#os-band-rim)">{stroke(d, "#f2bf3e", DEV_SW + 3.6)}</g>')
    p.append(f'<g clip-path="url(#os-band)">{stroke(d, "url(#os-word)", DEV_SW)}</g>')
    # A thin light line inside the strokes for gloss.
    shine = stroke(d, "#a8c4ff", 1.3, ' stroke-opacity="0.55"')
    p.append(f'<g clip-path="url(#os-band)">{shine}</g>')
    d2 = word_d("STUDIO", 0, STU_TOP, STU_CAP, STU_SW, STU_TRACK)
    p.append(f'<g clip-path="url(#os-band2)">{stroke(d2, "#8a5a08", STU_SW)}</g>')
    # Flanking gold rules with lapis dots.
    w2 = word_width("STUDIO", STU_CAP, STU_SW, STU_TRACK)
    y = STU_TOP + STU_CAP / 2
    a, b = w2 / 2 + 8, w2 / 2 + 40
    for s in (1, -1):
        p.append(f'<path d="M{n(a * s)},{n(y)} L{n(b * s)},{n(y)}" stroke="#c98f1c" stroke-width="2" '
                 f'stroke-linecap="round"/>')
        p.append(f'<circle cx="{n((b + 6) * s)}" cy="{n(y)}" r="2.6" fill="{LAPIS}"/>')
    return "".join(p)


def developer_logo():
    body = (f'<g transform="translate(0,{n(DEV_SHIFT)})">' + wing(1) + wing(-1) + scarab()
            + developer_words() + "</g>")
    return document(DEVELOPER_VIEW, developer_defs(), body)


# ------------------------------------------------------------------ output

def render(svg_path, png_path, width):
    with open(png_path, "wb") as fo:
        subprocess.run(["rsvg-convert", "-b", "white", "-w", str(width), svg_path], stdout=fo, check=True)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--preview", metavar="DIR", help="also render PNGs on white into DIR")
    args = ap.parse_args()
    out = [("logos/publisher_logo.svg", publisher_logo(), 284),
           ("logos/developer_logo.svg", developer_logo(), 273)]
    for rel, text, w in out:
        path = os.path.join(ART, rel)
        write(path, text)
        print(f"{rel}: {len(text) // 1024} KB")
        if args.preview and shutil.which("rsvg-convert"):
            os.makedirs(args.preview, exist_ok=True)
            stem = os.path.splitext(os.path.basename(rel))[0]
            for z in (1, 2):
                render(path, os.path.join(args.preview, f"{stem}_{z}x.png"), w * z)


if __name__ == "__main__":
    main()
