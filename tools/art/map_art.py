#!/usr/bin/env python3
"""Writes the adventure map into art/map/ and its layout into game/map_layout.h: the parchment
with its dunes, hills and compass, the road that winds up the sheet from the camp by the oasis
to the Great Pyramid with a stone at every stop, the ten landmarks of the journey (each as an
ink sketch until its level is reached, then painted), and the medallion that marks a stop.

    python3 tools/art/map_art.py [--preview DIR]

Everything is drawn in stage coordinates (the map clip places its pictures back by its own
origin). The road, its stops and the landmarks' captions are written into game/map_layout.h,
so the game puts its markers on the stones drawn here and walks the marker along this road.
"""

import argparse
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from adventure_art import GOLD, scarab  # noqa: E402
from svgkit import document, frames_body, linear, mix, n, radial, shade, write  # noqa: E402

ROOT = os.path.abspath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
OUT = os.path.join(ROOT, "art", "map")
HEADER = os.path.join(ROOT, "game", "map_layout.h")

INK = "#4a2c0c"
INK_SOFT = "#7a5226"
SUBLEVELS = [4, 5, 6, 7, 7, 7, 7, 7, 7, 7]
STOPS = sum(SUBLEVELS)  # 64, and 11-1 at the pyramid's door

# The parchment sheet.
SHEET = (40, 46, 760, 540)

# ------------------------------------------------------------------ the road

LANE_Y = [494, 384, 274, 164]
LANE_X0, LANE_X1 = 150, 670
CAMP = (104, 504)
DOOR = (150, 130)  # 11-1, at the Great Pyramid's door


def lane_y(k, x):
    """Lane k's centre line: a gentle meander, so the road does not look ruled."""
    return LANE_Y[k] + 7 * math.sin((x - LANE_X0) / 88 + k * 1.3)


def road_samples(step=2.0):
    """The road as a dense polyline, from the camp to the pyramid's door."""
    pts = []

    def add(p):
        if not pts or math.dist(pts[-1], p) > 1e-6:
            pts.append(p)

    # From the camp out onto the first lane.
    a = CAMP
    b = (LANE_X0, lane_y(0, LANE_X0))
    for t in range(0, 21):
        u = t / 20
        add((a[0] + (b[0] - a[0]) * u, a[1] + (b[1] - a[1]) * u * u))
    for k in range(4):
        rightward = k % 2 == 0
        xs = [LANE_X0 + (LANE_X1 - LANE_X0) * t / 400 for t in range(401)]
        if not rightward:
            xs = xs[::-1]
        if k == 3:
            xs = [x for x in xs if x >= 250]
        for x in xs:
            add((x, lane_y(k, x)))
        if k == 3:
            break
        # The turn up to the next lane: a half circle outside the lane's end.
        x_end = LANE_X1 if rightward else LANE_X0
        y0, y1 = lane_y(k, x_end), lane_y(k + 1, x_end)
        cy, r = (y0 + y1) / 2, (y0 - y1) / 2
        for t in range(1, 80):
            ang = math.pi * t / 80
            dx = r * math.sin(ang)
            add((x_end + (dx if rightward else -dx), cy + r * math.cos(ang)))
    # The last climb, up to the pyramid's door.
    p0 = pts[-1]
    c1 = (p0[0] - 60, p0[1])
    c2 = (DOOR[0] + 40, DOOR[1] + 36)
    for t in range(1, 61):
        u = t / 60
        x = (1 - u) ** 3 * p0[0] + 3 * (1 - u) ** 2 * u * c1[0] + 3 * (1 - u) * u * u * c2[0] + u ** 3 * DOOR[0]
        y = (1 - u) ** 3 * p0[1] + 3 * (1 - u) ** 2 * u * c1[1] + 3 * (1 - u) * u * u * c2[1] + u ** 3 * DOOR[1]
        add((x, y))
    # Resample evenly.
    lengths = [0.0]
    for p, q in zip(pts, pts[1:]):
        lengths.append(lengths[-1] + math.dist(p, q))
    total = lengths[-1]
    out = []
    s, i = 0.0, 0
    while s < total:
        while lengths[i + 1] < s:
            i += 1
        u = (s - lengths[i]) / max(1e-9, lengths[i + 1] - lengths[i])
        out.append((pts[i][0] + (pts[i + 1][0] - pts[i][0]) * u, pts[i][1] + (pts[i + 1][1] - pts[i][1]) * u))
        s += step
    out.append(pts[-1])
    return out


def arc_lengths(pts):
    out = [0.0]
    for p, q in zip(pts, pts[1:]):
        out.append(out[-1] + math.dist(p, q))
    return out


def point_at(pts, arcs, s):
    s = max(0.0, min(arcs[-1], s))
    lo, hi = 0, len(arcs) - 1
    while hi - lo > 1:
        mid = (lo + hi) // 2
        if arcs[mid] <= s:
            lo = mid
        else:
            hi = mid
    u = (s - arcs[lo]) / max(1e-9, arcs[hi] - arcs[lo])
    return (pts[lo][0] + (pts[hi][0] - pts[lo][0]) * u, pts[lo][1] + (pts[hi][1] - pts[lo][1]) * u)


ROAD = road_samples(4.0)
ARCS = arc_lengths(ROAD)
FIRST_STOP = 40.0  # 1-1 stands this far along the road from the camp
LAST_STOP = ARCS[-1] - 58  # 10-7, some way before the door
STOP_ARC = [FIRST_STOP + (LAST_STOP - FIRST_STOP) * k / (STOPS - 1) for k in range(STOPS)] + [ARCS[-1]]
STOP_AT = [point_at(ROAD, ARCS, s) for s in STOP_ARC]


def level_of(k):
    """The level (1..10) of stop k (0-based); 11 for the door."""
    for lv, count in enumerate(SUBLEVELS, 1):
        if k < count:
            return lv
        k -= count
    return 11


def road_d(pts, every=1):
    sel = pts[::every]
    if sel[-1] != pts[-1]:
        sel.append(pts[-1])
    return "M" + " L".join(f"{n(x)},{n(y)}" for x, y in sel)


# ------------------------------------------------------------------ drawing helpers

def ink(width=1.2, colour=INK):
    return f' stroke="{colour}" stroke-width="{n(width)}" stroke-linejoin="round" stroke-linecap="round"'


def poly(points, fill, extra=""):
    return f'<path d="M{" L".join(f"{n(x)},{n(y)}" for x, y in points)}Z" fill="{fill}"{extra}/>'


def shadow(rx, ry=None, dy=0, op=0.22):
    ry = ry if ry is not None else rx * 0.22
    return f'<ellipse cx="0" cy="{n(dy)}" rx="{n(rx)}" ry="{n(ry)}" fill="#5a3a14" opacity="{n(op)}"/>'


def palm_tree(x, y, h, lean=0.0, s=1.0):
    """A painted palm: a ringed trunk leaning a little and a crown of fronds."""
    top = (x + lean * h, y - h)
    c = (x + lean * h * 0.2, y - h * 0.55)
    trunk = (f'<path d="M{n(x - 2.6 * s)},{n(y)} Q{n(c[0] - 2 * s)},{n(c[1])} {n(top[0] - 1.4 * s)},{n(top[1])} '
             f'L{n(top[0] + 1.4 * s)},{n(top[1])} Q{n(c[0] + 2 * s)},{n(c[1])} {n(x + 2.6 * s)},{n(y)}Z" '
             f'fill="#9a6a34"{ink(0.9)}/>')
    rings = "".join(f'<path d="M{n(x + (top[0] - x) * t - 2.2 * s)},{n(y - h * t)} l{n(4.4 * s)},-1.2" '
                    f'stroke="{INK}" stroke-width="0.6" opacity="0.7"/>' for t in (0.2, 0.35, 0.5, 0.65, 0.8))
    fronds = []
    for ang, ln, droop in ((-170, 20, 9), (-140, 17, 7), (-100, 12, 3), (-60, 17, 7), (-15, 20, 9),
                           (150, 14, 8), (30, 14, 8)):
        a = math.radians(ang)
        ex, ey = top[0] + math.cos(a) * ln * s, top[1] + math.sin(a) * ln * s * 0.6 + droop * s
        mx, my = (top[0] + ex) / 2, (top[1] + ey) / 2 - 6 * s
        fronds.append(f'<path d="M{n(top[0])},{n(top[1])} Q{n(mx)},{n(my - 3 * s)} {n(ex)},{n(ey)} '
                      f'Q{n(mx)},{n(my + 4 * s)} {n(top[0])},{n(top[1] + 2 * s)}Z" fill="#3f8a2c"{ink(0.8)}/>')
        fronds.append(f'<path d="M{n(top[0])},{n(top[1])} Q{n(mx)},{n(my - 1.5 * s)} {n(ex)},{n(ey)}" '
                      f'fill="none" stroke="#8fd060" stroke-width="0.7" opacity="0.8"/>')
    dates = (f'<circle cx="{n(top[0] - 2 * s)}" cy="{n(top[1] + 3 * s)}" r="{n(1.8 * s)}" fill="#c0501c"{ink(0.5)}/>'
             f'<circle cx="{n(top[0] + 2 * s)}" cy="{n(top[1] + 3.4 * s)}" r="{n(1.8 * s)}" fill="#c0501c"{ink(0.5)}/>')
    return trunk + rings + "".join(fronds) + dates


def nemes_head(x, y, s, face="#d8a45c"):
    """A pharaoh's head in the striped headdress, facing left, chin at (x, y)."""
    hood = poly([(x + 2 * s, y - 20 * s), (x + 12 * s, y - 18 * s), (x + 16 * s, y - 2 * s),
                 (x + 11 * s, y + 4 * s), (x + 4 * s, y - 2 * s)], "#2f55c8", ink(0.9))
    stripes = "".join(f'<path d="M{n(x + (5 + 2.4 * k) * s)},{n(y - 19 * s)} L{n(x + (8 + 2.6 * k) * s)},'
                      f'{n(y + 1 * s)}" stroke="#f0c04a" stroke-width="{n(1.1 * s)}"/>' for k in range(4))
    faceshape = (f'<path d="M{n(x + 4 * s)},{n(y - 17 * s)} Q{n(x - 3 * s)},{n(y - 15 * s)} {n(x - 2 * s)},'
                 f'{n(y - 9 * s)} L{n(x - 4 * s)},{n(y - 6 * s)} L{n(x - 1 * s)},{n(y - 5 * s)} Q{n(x - 1 * s)},'
                 f'{n(y)} {n(x + 4 * s)},{n(y)}Z" fill="{face}"{ink(0.9)}/>')
    eye = f'<path d="M{n(x - 0.5 * s)},{n(y - 11 * s)} l{n(3 * s)},0" stroke="{INK}" stroke-width="{n(1 * s)}"/>'
    beard = poly([(x + 1 * s, y), (x + 3.4 * s, y), (x + 3 * s, y + 5 * s), (x + 1.4 * s, y + 5 * s)], "#2f55c8",
                 ink(0.6))
    return hood + stripes + faceshape + eye + beard


def flame(x, y, s):
    return (f'<path d="M{n(x)},{n(y - 11 * s)} C{n(x + 5 * s)},{n(y - 5 * s)} {n(x + 4 * s)},{n(y)} {n(x)},{n(y)} '
            f'C{n(x - 4 * s)},{n(y)} {n(x - 5 * s)},{n(y - 5 * s)} {n(x)},{n(y - 11 * s)}Z" fill="#f08a1c"/>'
            f'<path d="M{n(x)},{n(y - 6 * s)} C{n(x + 2.4 * s)},{n(y - 3 * s)} {n(x + 2 * s)},{n(y)} {n(x)},{n(y)} '
            f'C{n(x - 2 * s)},{n(y)} {n(x - 2.4 * s)},{n(y - 3 * s)} {n(x)},{n(y - 6 * s)}Z" fill="#ffe27a"/>')


def winged_disc(x, y, s):
    wings = "".join(poly([(x + sx * 3 * s, y - 1.6 * s), (x + sx * 16 * s, y - 3.4 * s), (x + sx * 19 * s, y),
                          (x + sx * 3 * s, y + 1.8 * s)], "#2f55c8", ink(0.5)) for sx in (-1, 1))
    return wings + f'<circle cx="{n(x)}" cy="{n(y)}" r="{n(3.2 * s)}" fill="#e0501c"{ink(0.6)}/>'


# ------------------------------------------------------------------ the landmarks
# Each is drawn about the middle of its base; the captions sit under them.

def oasis():
    p = [shadow(50, 8, 0)]
    p.append('<ellipse cx="0" cy="-4" rx="40" ry="10" fill="#c8a060"' + ink(1) + '/>')
    p.append('<ellipse cx="0" cy="-5" rx="35" ry="7.6" fill="url(#ml-water)"/>')
    p.append('<path d="M-22,-6 q6,-2 12,0 M4,-3 q6,-2 12,0 M-6,-8 q5,-1.6 10,0" fill="none" stroke="#e8f8ff" '
             'stroke-width="1" opacity="0.8"/>')
    for gx in (-38, -30, 30, 38, -12, 16):
        p.append(f'<path d="M{gx},-3 l-3,-7 M{gx},-3 l0,-8 M{gx},-3 l3,-7" stroke="#3f8a2c" stroke-width="1.2" '
                 'stroke-linecap="round"/>')
    p.append(palm_tree(-30, -8, 44, -0.12))
    p.append(palm_tree(33, -8, 50, 0.1))
    p.append(palm_tree(-8, -12, 34, -0.05, 0.85))
    return "".join(p)


def sphinx():
    p = [shadow(48, 7, 0)]
    p.append(poly([(-44, 0), (44, 0), (40, -8), (-40, -8)], "#b8874a", ink(1)))
    p.append('<path d="M-36,-4 h72" stroke="#8a5a28" stroke-width="0.8"/>')
    # The lion's body lying along the plinth, the head to the left.
    body = ("M36,-8 C38,-20 30,-28 18,-28 L-8,-28 C-16,-28 -18,-22 -20,-16 L-36,-16 C-40,-16 -40,-8 -36,-8Z")
    p.append(f'<path d="{body}" fill="#d9a75a"{ink(1.1)}/>')
    p.append('<path d="M20,-26 C26,-22 28,-14 26,-8" fill="none" stroke="#9a6a30" stroke-width="1"/>')
    p.append('<path d="M36,-10 C42,-12 44,-18 40,-22" fill="none"' + ink(1.1) + '/>')
    p.append('<path d="M-36,-12 h16 M-34,-9 h14" stroke="#9a6a30" stroke-width="0.9"/>')
    p.append(nemes_head(-14, -26, 1.0))
    return "".join(p)


def obelisks():
    p = [shadow(40, 6, 0)]
    for x, h, w in ((-15, 44, 13), (16, 37, 12)):
        p.append(poly([(x - w / 2 - 4, 0), (x + w / 2 + 4, 0), (x + w / 2 + 3, -5), (x - w / 2 - 3, -5)],
                      "#a87a44", ink(0.9)))
        p.append(poly([(x - w / 2, -5), (x + w / 2, -5), (x + w / 2 - 2, -h), (x - w / 2 + 2, -h)], "url(#ml-stone)",
                      ink(1)))
        p.append(poly([(x + 1.5, -5), (x + w / 2, -5), (x + w / 2 - 2, -h), (x + 1, -h)], "#9a6a30",
                      ' opacity="0.35"'))
        p.append(poly([(x - w / 2 + 2, -h), (x + w / 2 - 2, -h), (x, -h - 8)], "url(#ml-gold)", ink(0.9)))
        for k in range(5):
            y = -12 - k * (h - 20) / 5
            glyph = ("M{a},{b} h3 M{a},{c} l1.5,-2 l1.5,2" if k % 2 else "M{a},{b} a1.6,1.6 0 1 0 3,0 M{a},{c} v-2")
            p.append(f'<path d="{glyph.format(a=n(x - 2.5), b=n(y), c=n(y - 4))}" fill="none" stroke="{INK}" '
                     'stroke-width="0.7" opacity="0.75"/>')
    p.append('<circle cx="-15" cy="-51" r="3" fill="#fff4b0" opacity="0.8"/>')
    return "".join(p)


def temple():
    p = [shadow(56, 7, 0)]
    p.append(poly([(-52, 0), (52, 0), (48, -5), (-48, -5)], "#b8874a", ink(1)))
    p.append(poly([(-46, -5), (46, -5), (43, -9), (-43, -9)], "#c99858", ink(0.9)))
    p.append(poly([(-44, -42), (44, -42), (44, -9), (-44, -9)], "#6a4420", ink(0.8)))  # the dark hall behind
    for k in range(6):
        x = -37 + k * 14.8
        p.append(f'<rect x="{n(x - 4)}" y="-38" width="8" height="29" fill="url(#ml-column)"{ink(0.9)}/>')
        p.append(f'<path d="M{n(x - 6)},-38 Q{n(x)},-46 {n(x + 6)},-38Z" fill="#3f8a2c"{ink(0.8)}/>')
        p.append(f'<path d="M{n(x - 4)},-30 h8 M{n(x - 4)},-16 h8" stroke="#2f55c8" stroke-width="1.4"/>')
    p.append(poly([(-50, -41), (50, -41), (50, -52), (-50, -52)], "#d9a75a", ink(1)))
    p.append(poly([(-52, -52), (52, -52), (48, -56), (-48, -56)], "#b8874a", ink(0.9)))
    p.append(winged_disc(0, -46.5, 1.2))
    p.append('<path d="M-50,-43 h100" stroke="#c8452f" stroke-width="1.2"/>')
    return "".join(p)


def colossi():
    p = [shadow(50, 7, 0)]
    for sx in (-1, 1):
        x = 22 * sx
        p.append(poly([(x - 14, 0), (x + 14, 0), (x + 14, -8), (x - 14, -8)], "#a87a44", ink(0.9)))
        # The throne, the seated body, the knees and the crowned head, facing the viewer.
        p.append(poly([(x - 12, -8), (x + 12, -8), (x + 12, -34), (x - 12, -34)], "#c08a4a", ink(0.9)))
        p.append(poly([(x - 8, -8), (x + 8, -8), (x + 8, -24), (x + 6, -40), (x - 6, -40), (x - 8, -24)],
                      "#d9a75a", ink(1)))
        p.append(f'<path d="M{n(x - 8)},-22 h16 M{x},-22 v14" stroke="{INK}" stroke-width="0.8"/>')
        p.append(poly([(x - 7, -40), (x + 7, -40), (x + 9, -32), (x - 9, -32)], "#2f55c8", ink(0.8)))
        p.append(f'<ellipse cx="{x}" cy="-45" rx="4.6" ry="5.6" fill="#d9a75a"{ink(0.9)}/>')
        p.append(poly([(x - 5, -48), (x + 5, -48), (x + 3.4, -58), (x, -61), (x - 3.4, -58)], "#f2ead0",
                      ink(0.9)))
        p.append(f'<path d="M{n(x - 4)},-50 q4,3 8,0" stroke="#c8452f" stroke-width="1.2" fill="none"/>')
    return "".join(p)


def tombs():
    p = [shadow(56, 7, 0)]
    cliff = "M-56,0 L-52,-30 L-40,-44 L-22,-50 L-4,-46 L14,-54 L34,-48 L48,-36 L56,-10 L56,0Z"
    p.append(f'<path d="{cliff}" fill="url(#ml-cliff)"{ink(1.1)}/>')
    p.append('<path d="M-44,-38 l10,6 M-10,-44 l8,8 M20,-48 l6,9 M40,-34 l6,10 M-50,-20 l8,3" '
             f'stroke="{INK_SOFT}" stroke-width="0.9" fill="none"/>')
    for x, h in ((-30, 20), (0, 26), (28, 20)):
        p.append(poly([(x - 8, -2), (x + 8, -2), (x + 8, -2 - h), (x - 8, -2 - h)], "#c99858", ink(0.9)))
        p.append(poly([(x - 5, -2), (x + 5, -2), (x + 5, -h + 2), (x - 5, -h + 2)], "#2a1808"))
        p.append(f'<path d="M{x - 9},{-3 - h} h18" stroke="{INK}" stroke-width="1.6"/>')
    p.append(winged_disc(0, -33, 0.7))
    return "".join(p)


def labyrinth():
    p = [shadow(52, 8, 0)]
    # A walled square seen at an angle, its passages drawn on the floor.
    top = [(-44, -22), (0, -40), (44, -22), (0, -4)]
    p.append(poly([(-44, -22), (0, -4), (0, 2), (-44, -16)], "#9a6a30", ink(1)))
    p.append(poly([(44, -22), (0, -4), (0, 2), (44, -16)], "#b8874a", ink(1)))
    p.append(poly(top, "#e2c088", ink(1.1)))

    def iso(u, v):  # u, v in 0..1 over the top face
        return (-44 + 44 * u + 44 * v, -22 - 18 * u + 18 * v)
    walls = [((0.15, 0.15), (0.85, 0.15)), ((0.85, 0.15), (0.85, 0.7)), ((0.15, 0.3), (0.15, 0.85)),
             ((0.15, 0.85), (0.7, 0.85)), ((0.3, 0.3), (0.7, 0.3)), ((0.7, 0.3), (0.7, 0.7)),
             ((0.3, 0.45), (0.3, 0.7)), ((0.3, 0.7), (0.55, 0.7)), ((0.45, 0.45), (0.55, 0.45))]
    for a, b in walls:
        pa, pb = iso(*a), iso(*b)
        p.append(f'<path d="M{n(pa[0])},{n(pa[1])} L{n(pb[0])},{n(pb[1])}" stroke="{INK}" stroke-width="2.2" '
                 'stroke-linecap="round"/>')
    c = iso(0.5, 0.55)
    p.append(f'<circle cx="{n(c[0])}" cy="{n(c[1])}" r="2.4" fill="#f0c04a"{ink(0.6)}/>')
    return "".join(p)


def shrine():
    p = [shadow(44, 7, 0)]
    p.append(poly([(-34, 0), (34, 0), (30, -6), (-30, -6)], "#b8874a", ink(1)))
    p.append(poly([(-22, -6), (22, -6), (20, -38), (-20, -38)], "#e2c088", ink(1.1)))
    p.append(poly([(-24, -38), (24, -38), (20, -44), (-20, -44)], "#c99858", ink(1)))
    p.append(poly([(-9, -6), (9, -6), (9, -28), (-9, -28)], "#2a1808"))
    p.append(f'<path d="M-10,-29 h20" stroke="{INK}" stroke-width="1.6"/>')
    p.append('<path d="M-20,-34 h40" stroke="#2f55c8" stroke-width="1.6"/>')
    p.append('<circle cx="0" cy="-54" r="14" fill="url(#ml-halo)"/>')
    p.append('<g transform="translate(0,-53)">' + scarab(8, "url(#ml-gold)", INK) + '</g>')
    for x in (-28, 28):
        p.append(palm_tree(x, -2, 30, 0.08 if x > 0 else -0.08, 0.7))
    return "".join(p)


def gate():
    p = [shadow(58, 8, 0)]
    for sx in (-1, 1):
        outer, inner = 50 * sx, 14 * sx
        p.append(poly([(outer, 0), (inner, 0), (inner, -52), (outer - 6 * sx, -46)], "url(#ml-stone)", ink(1.1)))
        p.append(poly([(outer - 6 * sx, -46), (inner, -52), (inner, -55), (outer - 6 * sx, -49)], "#c99858",
                      ink(0.9)))
        # A flagstaff with its pennant against the tower.
        fx = (inner + outer) / 2
        p.append(f'<path d="M{n(fx)},0 V-66" stroke="{INK}" stroke-width="1.4"/>')
        p.append(poly([(fx, -66), (fx + 10 * sx, -63), (fx, -59)], "#c8452f", ink(0.6)))
        p.append(f'<path d="M{n(inner + 4 * sx)},-14 h{n(16 * sx)} M{n(inner + 4 * sx)},-24 h{n(20 * sx)} '
                 f'M{n(inner + 4 * sx)},-34 h{n(18 * sx)}" stroke="{INK_SOFT}" stroke-width="0.8" opacity="0.7"/>')
    p.append(poly([(-14, 0), (14, 0), (14, -40), (-14, -40)], "#d9a75a", ink(1)))
    p.append(poly([(-8, 0), (8, 0), (8, -30), (-8, -30)], "#2a1808"))
    p.append(winged_disc(0, -35, 0.75))
    return "".join(p)


def chamber():
    p = [shadow(54, 7, 0)]
    # A rocky mound with a doorway cut into it; steps run down into a chamber where gold glows.
    mound = "M-54,0 C-50,-20 -34,-34 -14,-38 C2,-42 20,-40 34,-32 C46,-24 52,-12 54,0Z"
    p.append(f'<path d="{mound}" fill="url(#ml-cliff)"{ink(1.1)}/>')
    p.append('<path d="M-40,-22 l8,4 M30,-30 l8,6 M40,-14 l6,4 M-26,-32 l6,5" '
             f'stroke="{INK_SOFT}" stroke-width="0.9" fill="none"/>')
    p.append(poly([(-15, 0), (15, 0), (12, -28), (-12, -28)], "#d9a75a", ink(1)))
    p.append(poly([(-10, 0), (10, 0), (8, -23), (-8, -23)], "url(#ml-deep)"))
    for k in range(4):
        y = -3 - k * 4.6
        w = 9.4 - k * 0.9
        p.append(f'<path d="M{n(-w)},{n(y)} h{n(2 * w)}" stroke="#e8c27a" stroke-width="1.5" '
                 f'opacity="{n(0.95 - k * 0.18)}"/>')
    p.append(f'<path d="M-16,-29 h32" stroke="{INK}" stroke-width="2"/>')
    p.append(f'<path d="M-14,-31.5 h28" stroke="#2f55c8" stroke-width="1.6"/>')
    for x in (-25, 25):
        p.append(f'<path d="M{x},0 v-13" stroke="{INK}" stroke-width="1.6"/>')
        p.append(poly([(x - 5, -13), (x + 5, -13), (x + 3.4, -17), (x - 3.4, -17)], "url(#ml-gold)", ink(0.8)))
        p.append(flame(x, -17, 1.1))
    return "".join(p)


LANDMARKS = [
    # name, drawing, its middle's x on the stage, the lane it stands above, its height
    ("Оазис", oasis, 178, 0, 58),
    ("Сфинкс", sphinx, 392, 0, 36),
    ("Обелиски", obelisks, 598, 0, 52),
    ("Храм", temple, 612, 1, 56),
    ("Колоссы", colossi, 402, 1, 61),
    ("Гробницы", tombs, 210, 1, 54),
    ("Лабиринт", labyrinth, 352, 2, 40),
    ("Святилище", shrine, 590, 2, 68),
    ("Врата", gate, 608, 3, 66),
    ("Чертог", chamber, 404, 3, 42),
]
CAPTION_DY = 3  # the caption's top under the base
HALF_SPAN = 50  # how far either side of its middle a landmark reaches


def landmark_place(x, lane, height):
    """Where a landmark stands, and how much it is scaled down to fit its band: its caption sits
    clear of the lane's markers below it, its top clear of the markers of the lane above."""
    xs = range(int(x - HALF_SPAN), int(x + HALF_SPAN) + 1)
    base = min(lane_y(lane, xx) for xx in xs) - 36
    ceiling = (max(lane_y(lane + 1, xx) for xx in xs) + 15) if lane + 1 < len(LANE_Y) else SHEET[1] + 6
    return (x, base), min(1.0, (base - ceiling) / height)


def landmark_defs():
    return "".join([
        linear("ml-water", [(0, "#7ec8e8"), (1, "#2a78b0")], x1=0, y1=0, x2=0, y2=1),
        linear("ml-stone", [(0, "#ecc688"), (1, "#b8874a")], x1=0, y1=0, x2=1, y2=1),
        linear("ml-cliff", [(0, "#d8a868"), (0.6, "#b07a40"), (1, "#8a5a28")], x1=0, y1=0, x2=0, y2=1),
        linear("ml-column", [(0, "#f4dca0"), (0.5, "#e2c088"), (1, "#a87a44")], x1=0, y1=0, x2=1, y2=0),
        linear("ml-gold", GOLD, x1=0, y1=0, x2=0, y2=1),
        linear("ml-deep", [(0, "#1a0c02"), (0.6, "#4a2808"), (1, "#d08a20")], x1=0, y1=0, x2=0, y2=1),
        radial("ml-halo", [(0, "#fff6c8", 0.95), (0.5, "#ffd75a", 0.5), (1, "#ffd75a", 0)]),
        # Not yet reached: the drawing in brown ink only, half faded into the parchment.
        '<filter id="ml-sketch" x="-20%" y="-20%" width="140%" height="140%" color-interpolation-filters="sRGB">'
        '<feColorMatrix type="matrix" values="0.2 0.35 0.07 0 0.26  0.16 0.3 0.06 0 0.19  '
        '0.1 0.2 0.04 0 0.1  0 0 0 0.62 0"/></filter>',
    ])


def landmark_frames():
    """Frame 2k - 1: landmark k not yet reached, an ink sketch; frame 2k: reached, painted."""
    frames = {}
    for k, (_, draw, x, lane, height) in enumerate(LANDMARKS, 1):
        (x, y), scale = landmark_place(x, lane, height)
        art = f'<g transform="translate({n(x)},{n(y)}) scale({n(scale)})">{draw()}</g>'
        frames[2 * k - 1] = f'<g filter="url(#ml-sketch)">{art}</g>'
        frames[2 * k] = art
    return frames


# ------------------------------------------------------------------ the parchment

def wobble_rect(x0, y0, x1, y1, amp, seed):
    """A sheet's outline with a slightly uneven, hand-cut edge."""
    rnd = __import__("random").Random(seed)
    pts = []
    for (ax, ay), (bx, by) in (((x0, y0), (x1, y0)), ((x1, y0), (x1, y1)), ((x1, y1), (x0, y1)), ((x0, y1), (x0, y0))):
        steps = max(2, int(math.dist((ax, ay), (bx, by)) / 24))
        for i in range(steps):
            t = i / steps
            nx, ny = (by - ay), -(bx - ax)
            ln = math.hypot(nx, ny)
            d = rnd.uniform(-amp, amp) if 0 < i else 0
            pts.append((ax + (bx - ax) * t + nx / ln * d, ay + (by - ay) * t + ny / ln * d))
    return "M" + " L".join(f"{n(x)},{n(y)}" for x, y in pts) + "Z"


def dune(x, y, w, op=0.6):
    return (f'<path d="M{n(x - w / 2)},{n(y)} Q{n(x - w / 6)},{n(y - w * 0.22)} {n(x + w / 6)},{n(y - w * 0.12)} '
            f'T{n(x + w / 2)},{n(y)}" fill="none" stroke="{INK_SOFT}" stroke-width="1" opacity="{n(op)}"/>'
            f'<path d="M{n(x - w / 4)},{n(y + 3)} q{n(w / 6)},-3 {n(w / 3)},0" fill="none" stroke="{INK_SOFT}" '
            f'stroke-width="0.8" opacity="{n(op * 0.7)}"/>')


def camel(x, y, s, col=INK_SOFT):
    d = (f"M{n(x - 10 * s)},{n(y)} L{n(x - 9 * s)},{n(y - 8 * s)} C{n(x - 9 * s)},{n(y - 14 * s)} "
         f"{n(x - 4 * s)},{n(y - 16 * s)} {n(x - 1 * s)},{n(y - 12 * s)} C{n(x + 1 * s)},{n(y - 16 * s)} "
         f"{n(x + 6 * s)},{n(y - 15 * s)} {n(x + 7 * s)},{n(y - 10 * s)} L{n(x + 11 * s)},{n(y - 17 * s)} "
         f"L{n(x + 14 * s)},{n(y - 16 * s)} L{n(x + 9 * s)},{n(y - 7 * s)} L{n(x + 8 * s)},{n(y)} "
         f"M{n(x - 6 * s)},{n(y - 8 * s)} L{n(x - 6 * s)},{n(y)} M{n(x + 5 * s)},{n(y - 8 * s)} L{n(x + 5 * s)},{n(y)}")
    return f'<path d="{d}" fill="none" stroke="{col}" stroke-width="1.3" stroke-linejoin="round" stroke-linecap="round"/>'


def compass(cx, cy, r):
    p = [f'<circle cx="{cx}" cy="{cy}" r="{n(r)}" fill="#f6e6bc" fill-opacity="0.5"{ink(1.2, INK_SOFT)}/>',
         f'<circle cx="{cx}" cy="{cy}" r="{n(r - 4)}" fill="none"{ink(0.6, INK_SOFT)}/>']
    for k in range(16):
        a = math.radians(k * 22.5)
        r0 = r - 4 if k % 2 == 0 else r - 2
        p.append(f'<path d="M{n(cx + math.sin(a) * r0)},{n(cy - math.cos(a) * r0)} L{n(cx + math.sin(a) * r)},'
                 f'{n(cy - math.cos(a) * r)}" stroke="{INK_SOFT}" stroke-width="0.8"/>')
    for k in range(8):
        a = math.radians(k * 45)
        ln = r - 2 if k % 2 == 0 else (r - 2) * 0.6
        w = 4.4 if k % 2 == 0 else 3
        tip = (cx + math.sin(a) * ln, cy - math.cos(a) * ln)
        l = (cx + math.sin(a - math.pi / 2) * w, cy - math.cos(a - math.pi / 2) * w)
        rr = (cx + math.sin(a + math.pi / 2) * w, cy - math.cos(a + math.pi / 2) * w)
        dark = "#c8452f" if k == 0 else INK_SOFT
        p.append(poly([(cx, cy), l, tip], "#f2deb0", ink(0.7, INK_SOFT)))
        p.append(poly([(cx, cy), tip, rr], dark, ink(0.7, INK_SOFT)))
    p.append(f'<circle cx="{cx}" cy="{cy}" r="2.4" fill="#f0c04a"{ink(0.7)}/>')
    # The north mark as a small glyph (no fonts in the art): a feather.
    p.append(f'<path d="M{cx},{n(cy - r - 13)} q-4,5 0,11 q4,-6 0,-11Z" fill="{INK_SOFT}"/>')
    return "".join(p)


def camp(x, y):
    p = [f'<ellipse cx="{x}" cy="{y + 2}" rx="30" ry="5" fill="#5a3a14" opacity="0.2"/>']
    p.append(poly([(x - 22, y), (x - 2, y - 26), (x + 18, y)], "#e8d2a0", ink(1)))
    p.append(poly([(x - 2, y - 26), (x + 18, y), (x + 6, y)], "#c8a46a", ink(0.8)))
    p.append(poly([(x - 6, y), (x - 2, y - 12), (x + 2, y)], "#4a2c0c"))
    p.append(f'<path d="M{x - 2},{y - 26} l0,-6" stroke="{INK}" stroke-width="1.2"/>')
    p.append(poly([(x - 2, y - 32), (x + 7, y - 30), (x - 2, y - 28)], "#c8452f"))
    return "".join(p)


def pyramid():
    """The Great Pyramid at the top of the sheet, where the road ends, its capstone ablaze."""
    x, y = DOOR
    base_y, apex = y + 4, (x, y - 78)
    p = [f'<ellipse cx="{x}" cy="{base_y}" rx="96" ry="8" fill="#5a3a14" opacity="0.22"/>',
         f'<circle cx="{apex[0]}" cy="{apex[1] + 6}" r="30" fill="url(#am-halo)"/>']
    left, right = (x - 88, base_y), (x + 88, base_y)
    p.append(poly([left, apex, (x + 14, base_y)], "url(#am-lit)", ink(1.3)))
    p.append(poly([(x + 14, base_y), apex, right], "url(#am-shade)", ink(1.3)))
    for k in range(1, 9):
        t = k / 9
        yy = apex[1] + (base_y - apex[1]) * t
        xl = apex[0] + (left[0] - apex[0]) * t
        xm = apex[0] + (x + 14 - apex[0]) * t
        xr = apex[0] + (right[0] - apex[0]) * t
        p.append(f'<path d="M{n(xl)},{n(yy)} L{n(xm)},{n(yy)} L{n(xr)},{n(yy)}" stroke="{INK}" stroke-width="0.7" '
                 'opacity="0.45" fill="none"/>')
    cap = 13
    p.append(poly([(apex[0] - cap * 88 / 78, apex[1] + cap), apex, (apex[0] + cap * 14 / 78, apex[1] + cap)],
                  "url(#am-gold)", ink(1)))
    p.append(poly([(apex[0] + cap * 14 / 78, apex[1] + cap), apex, (apex[0] + cap * 88 / 78, apex[1] + cap)],
                  "#b07a1c", ink(1)))
    for a in range(-80, 81, 32):
        r0, r1 = 14, 26
        ang = math.radians(a - 90)
        p.append(f'<path d="M{n(apex[0] + math.cos(ang) * r0)},{n(apex[1] + math.sin(ang) * r0)} '
                 f'L{n(apex[0] + math.cos(ang) * r1)},{n(apex[1] + math.sin(ang) * r1)}" stroke="#f0b020" '
                 'stroke-width="1.6" stroke-linecap="round" opacity="0.8"/>')
    # The door the road runs into.
    p.append(poly([(x - 7, base_y), (x + 7, base_y), (x + 5, base_y - 14), (x - 5, base_y - 14)], "#2a1808",
                  ink(0.8)))
    p.append(f'<path d="M{x - 8},{base_y - 15} h16" stroke="#f0c04a" stroke-width="1.6"/>')
    return "".join(p)


def title_ribbon():
    """The banner across the top edge that carries the map's title (the text is the game's)."""
    cx, y0, w, h = 400, 10, 300, 36
    x0, x1 = cx - w / 2, cx + w / 2
    p = []
    for sx in (-1, 1):
        ex = x0 if sx < 0 else x1
        tail = [(ex, y0 + 8), (ex + sx * 34, y0 + 8), (ex + sx * 24, y0 + 8 + h / 2), (ex + sx * 34, y0 + 8 + h),
                (ex, y0 + 8 + h)]
        p.append(poly(tail, "#8a2a1c", ink(1.2, "#3a1206")))
        p.append(poly([(ex, y0 + 8 + h), (ex - sx * 10, y0 + h), (ex, y0 + h)], "#4a1208"))
    p.append(f'<rect x="{n(x0 - 10)}" y="{y0}" width="{w + 20}" height="{h}" rx="3" fill="url(#am-ribbon)"'
             f'{ink(1.3, "#3a1206")}/>')
    p.append(f'<rect x="{n(x0 - 6)}" y="{y0 + 3}" width="{w + 12}" height="{h - 6}" rx="2" fill="none" '
             'stroke="#f0c04a" stroke-width="1.2" stroke-dasharray="6 3"/>')
    return "".join(p)


def parchment():
    x0, y0, x1, y1 = SHEET
    defs = "".join([
        linear("am-wood", [(0, "#5a3a1c"), (0.5, "#4a2e14"), (1, "#2e1a08")], x1=0, y1=0, x2=0, y2=600, user=True),
        radial("am-sheet", [(0, "#f6e6bc"), (0.7, "#e8cf96"), (1, "#c9a064")], cx=400, cy=290, r=470, user=True),
        radial("am-halo", [(0, "#fff6c8", 0.95), (0.45, "#ffd75a", 0.55), (1, "#ffb020", 0)]),
        linear("am-lit", [(0, "#f2d08a"), (1, "#d0a058")], x1=0, y1=0, x2=1, y2=1),
        linear("am-shade", [(0, "#b07a40"), (1, "#7a4e20")], x1=0, y1=0, x2=1, y2=1),
        linear("am-gold", GOLD, x1=0, y1=0, x2=1, y2=1),
        linear("am-ribbon", [(0, "#d0503a"), (0.5, "#a8321e"), (1, "#7a1c10")], x1=0, y1=10, x2=0, y2=46,
               user=True),
        radial("am-vignette", [(0, "#000000", 0), (0.75, "#5a3410", 0), (1, "#5a3410", 0.35)], cx=400, cy=293,
               r=440, user=True),
    ])
    edge = wobble_rect(x0, y0, x1, y1, 1.6, 11)
    p = [f'<rect x="0" y="0" width="800" height="600" fill="url(#am-wood)"/>']
    # Fine grain in the wood, and gold studs in the corners of the frame.
    for k in range(30):
        yy = 6 + k * 20
        p.append(f'<path d="M0,{yy} C200,{yy + 4} 600,{yy - 4} 800,{yy + 2}" stroke="#2a1606" stroke-width="1" '
                 'opacity="0.25" fill="none"/>')
    for cx, cy in ((20, 20), (780, 20), (20, 580), (780, 580)):
        p.append(f'<circle cx="{cx}" cy="{cy}" r="7" fill="url(#am-gold)"{ink(1, "#2a1606")}/>'
                 f'<circle cx="{cx}" cy="{cy}" r="2.6" fill="#2f55c8"/>')
    p.append(f'<path d="{edge}" fill="#1a0c02" opacity="0.55" transform="translate(3,5)"/>')
    p.append(f'<path d="{edge}" fill="url(#am-sheet)"/>')
    # Stains and fibres.
    rnd = __import__("random").Random(5)
    for _ in range(8):
        sx, sy = rnd.uniform(x0 + 40, x1 - 40), rnd.uniform(y0 + 30, y1 - 30)
        p.append(f'<ellipse cx="{n(sx)}" cy="{n(sy)}" rx="{n(rnd.uniform(30, 70))}" ry="{n(rnd.uniform(14, 30))}" '
                 f'fill="#b8894a" opacity="{n(rnd.uniform(0.03, 0.05))}"/>')
    for k in range(40):
        yy = y0 + 8 + k * (y1 - y0 - 16) / 40
        p.append(f'<path d="M{x0 + 6},{n(yy)} L{x1 - 6},{n(yy + rnd.uniform(-2, 2))}" stroke="#a07a40" '
                 'stroke-width="0.8" opacity="0.08"/>')
    p.append(f'<path d="{edge}" fill="url(#am-vignette)"/>')
    p.append(f'<path d="{edge}" fill="none"{ink(1.6, "#6a4420")}/>')
    p.append(f'<rect x="{x0 + 8}" y="{y0 + 8}" width="{x1 - x0 - 16}" height="{y1 - y0 - 16}" rx="4" fill="none" '
             f'stroke="{INK_SOFT}" stroke-width="1" opacity="0.5"/>')
    # The desert: dunes in the free ground between the lanes, hills under the far horizon.
    for dx, dy, w in ((70, 440, 40), (250, 530, 50), (480, 528, 60), (700, 527, 40), (520, 425, 36),
                      (270, 425, 30), (100, 300, 36), (470, 318, 30), (280, 312, 26), (720, 300, 30),
                      (470, 206, 30), (230, 208, 28), (680, 95, 30), (480, 88, 26), (740, 130, 22),
                      (150, 222, 30), (110, 258, 26), (750, 470, 22)):
        p.append(dune(dx, dy, w))
    p.append(compass(724, 330, 24))
    # A caravan crossing the dunes on the left.
    for k, (cx, cy) in enumerate(((78, 226), (100, 230), (122, 234))):
        p.append(camel(cx, cy, 0.8))
    p.append(camp(70, 508))
    p.append(pyramid())
    p.append(title_ribbon())
    return defs, "".join(p)


# ------------------------------------------------------------------ the road

def map_path():
    d = road_d(ROAD)
    body = [
        f'<path d="{d}" fill="none" stroke="#3a2008" stroke-opacity="0.25" stroke-width="20" '
        'stroke-linecap="round" stroke-linejoin="round" transform="translate(1.5,2.5)"/>',
        f'<path d="{d}" fill="none" stroke="#7a4e1c" stroke-width="17" stroke-linecap="round" stroke-linejoin="round"/>',
        f'<path d="{d}" fill="none" stroke="url(#mp-road)" stroke-width="13" stroke-linecap="round" '
        'stroke-linejoin="round"/>',
        f'<path d="{d}" fill="none" stroke="#c79a55" stroke-width="1.6" stroke-dasharray="2 6" stroke-linecap="round"/>',
    ]
    # A flat stone at every stop; the stones of each level's first stop are larger.
    starts, k = set(), 0
    for c in SUBLEVELS:
        starts.add(k)
        k += c
    for k, (x, y) in enumerate(STOP_AT[:-1]):
        r = 8.5 if k in starts else 7
        body.append(f'<ellipse cx="{n(x + 0.8)}" cy="{n(y + 1.6)}" rx="{r}" ry="{n(r * 0.9)}" fill="#3a2008" '
                    'opacity="0.35"/>')
        body.append(f'<ellipse cx="{n(x)}" cy="{n(y)}" rx="{r}" ry="{n(r * 0.9)}" fill="url(#mp-stone)"'
                    f'{ink(1.1, "#5a3a14")}/>')
        body.append(f'<ellipse cx="{n(x - r * 0.2)}" cy="{n(y - r * 0.3)}" rx="{n(r * 0.45)}" ry="{n(r * 0.25)}" '
                    'fill="#ffffff" opacity="0.35"/>')
    defs = (linear("mp-road", [(0, "#f2dca4"), (1, "#dcbc7c")], x1=0, y1=0, x2=0, y2=1)
            + radial("mp-stone", [(0, "#e8d8b4"), (1, "#a89070")], cx=0.4, cy=0.35, r=0.7))
    return defs, "\n".join(body)


# ------------------------------------------------------------------ the marker

def medallion():
    return ('<circle cx="0" cy="0" r="13.5" fill="#3a220a"/>'
            '<circle cx="0" cy="0" r="12.2" fill="url(#mm-gold)"/>'
            '<circle cx="0" cy="0" r="9" fill="url(#mm-lapis)" stroke="#6a4410" stroke-width="1"/>'
            + scarab(7.2, "url(#mm-gold)", "#3a220a")
            + '<ellipse cx="-3.6" cy="-7.2" rx="4.5" ry="2.2" fill="#ffffff" fill-opacity="0.35" '
              'transform="rotate(-30 -3.6 -7.2)"/>')


def map_marker():
    defs = (radial("mm-gold", GOLD, 0.4, 0.35, 0.7)
            + radial("mm-lapis", [(0, "#4a70d8"), (0.7, "#1e3690"), (1, "#0e1a50")], 0.4, 0.35, 0.7)
            + radial("mm-glow", [(0, "#fff6c8", 1), (0.6, "#ffc840", 0.8), (1, "#ff8a10", 0)]))
    frames = {1: medallion()}
    for f in range(2, 23):
        p = math.sin(math.pi * (f - 2) / 20)
        glow = (f'<circle cx="0" cy="0" r="{n(15 + 6 * p)}" fill="url(#mm-glow)" fill-opacity="{n(0.45 + 0.55 * p)}"/>'
                f'<circle cx="0" cy="0" r="{n(14.2 + 1.4 * p)}" fill="none" stroke="#fff1b0" '
                f'stroke-opacity="{n(0.4 + 0.5 * p)}" stroke-width="1.2"/>')
        frames[f] = glow + medallion()
    return document((-22, -22, 44, 44), defs, frames_body(frames))


def map_label():
    """The tag under the blinking marker that carries its label, its point towards the marker."""
    defs = linear("ml-tag", [(0, "#6a3a14"), (1, "#3a1e06")], x1=0, y1=-9, x2=0, y2=9, user=True)
    body = ('<path d="M-5,-9.5 L0,-15 L5,-9.5Z" fill="#f0c04a" stroke="#3a1e06" stroke-width="1"/>'
            '<rect x="-23" y="-10" width="46" height="20" rx="6" fill="url(#ml-tag)" stroke="#f0c04a" '
            'stroke-width="1.4"/>'
            '<rect x="-20.5" y="-7.5" width="41" height="15" rx="4" fill="none" stroke="#ffffff" '
            'stroke-opacity="0.15" stroke-width="1"/>')
    return document((-25, -16, 50, 28), defs, body)


# ------------------------------------------------------------------ the layout for the game

def header():
    def pt_list(pts, per_line=6):
        items = [f"{{{x:.2f}, {y:.2f}}}" for x, y in pts]
        lines = [", ".join(items[i:i + per_line]) for i in range(0, len(items), per_line)]
        return ",\n    ".join(lines)

    arcs = ", ".join(f"{s:.2f}" for s in STOP_ARC)
    marks = ",\n    ".join(
        f'{{rt::tr_noop("{name}"), {{{x:.1f}, {y + CAPTION_DY:.1f}}}}}'
        for name, _, (x, y) in ((name, d, landmark_place(x, lane, h)[0]) for name, d, x, lane, h in LANDMARKS))
    return f"""// The adventure map's layout, in stage coordinates: the road from the camp to the pyramid's
// door as a polyline, where along it each stop lies (1-1 first, 11-1 at the door last), and
// the ten landmarks' names with the top centre of their captions.
// Written by tools/art/map_art.py together with art/map/*.svg; do not edit by hand.
#pragma once

#include "runtime/geometry.h"
#include "runtime/translate.h"

namespace orvik::game::map_layout {{

inline constexpr rt::Point kRoad[] = {{
    {pt_list(ROAD)}}};

// How far along kRoad each stop lies, in path order.
inline constexpr double kStopArc[] = {{{arcs}}};
inline constexpr int kStops = {len(STOP_ARC)};

struct Landmark {{
  const char* name;  // as written; shown through rt::tr
  rt::Point caption;
}};
inline constexpr Landmark kLandmarks[] = {{
    {marks}}};

}}  // namespace orvik::game::map_layout
"""


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--preview", metavar="DIR", help="also write the whole map as one SVG into DIR")
    args = ap.parse_args()
    pdefs, pbody = parchment()
    rdefs, rbody = map_path()
    ldefs, lframes = landmark_defs(), landmark_frames()
    out = {
        "adventure_map.svg": (document((0, 0, 800, 600), pdefs, pbody),
                              "The adventure map: the parchment, its desert, the camp and the Great Pyramid."),
        "map_path.svg": (document((0, 0, 800, 600), rdefs, rbody),
                         "The road from the camp to the pyramid, a stone at every stop."),
        "map_landmark.svg": (document((0, 0, 800, 600), ldefs, frames_body(lframes)),
                             "The landmarks: 2k - 1 landmark k sketched (not yet reached), 2k painted."),
        "map_marker.svg": (map_marker(), "A map marker: a gold scarab medallion at rest (1) and glowing (2..22)."),
        "map_label.svg": (map_label(), "The tag under the blinking map marker that carries its label."),
    }
    for rel, (text, purpose) in out.items():
        head, rest = text.split("\n", 1)
        write(os.path.join(OUT, rel), f"{head}\n<!-- {purpose} -->\n{rest}")
    with open(HEADER, "w", encoding="utf-8") as f:
        f.write(header())
    if args.preview:
        reached = int(os.environ.get("MAP_REACHED", "4"))
        frames = "".join(lframes[2 * k if k <= reached else 2 * k - 1] for k in range(1, 11))
        markers = "".join(f'<g transform="translate({n(x)},{n(y)})">{medallion()}</g>'
                          for x, y in STOP_AT[:sum(SUBLEVELS[:reached])])
        mdefs = (radial("mm-gold", GOLD, 0.4, 0.35, 0.7)
                 + radial("mm-lapis", [(0, "#4a70d8"), (0.7, "#1e3690"), (1, "#0e1a50")], 0.4, 0.35, 0.7))
        write(os.path.join(args.preview, "map_preview.svg"),
              document((0, 0, 800, 600), pdefs + rdefs + ldefs + mdefs, pbody + rbody + frames + markers))


if __name__ == "__main__":
    main()
