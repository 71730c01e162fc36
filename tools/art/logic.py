#!/usr/bin/env python3
"""Writes the logic mode's art into art/logic/: the two chamber walls behind the puzzles (with
the gun's track round the board, the queue and legend trays and the button sockets), the target
tiles in the eight bug colours, the pause menu's panel, the level-complete plaque and the picture
shown when all nine puzzles are done.

    python3 tools/art/logic.py [--preview DIR]

Everything is placed where the logic clip puts its controls: the board's tiles cover stage
(300, 100) to (700, 500), the gun runs 60 px outside the outer cell centres, the queue slots are
centred on x 102, the legend bugs on (71, 433) and (139, 433).
"""

import argparse
import math
import os
import random
import shutil
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from svgkit import document, frames_body, linear, mix, n, radial, shade, write  # noqa: E402

ROOT = os.path.abspath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
OUT = os.path.join(ROOT, "art", "logic")

W, H = 800, 600
EDGE = "#2a1806"
GOLD = [(0, "#fff2b8"), (0.35, "#f0c04a"), (0.7, "#a8700e"), (1, "#e6b440")]
PAPYRUS = [(0, "#f6e8bf"), (0.5, "#efdcaa"), (1, "#e3cb92")]

# The bug colours (light, main, dark, deep), as the bugs wear them.
COLOURS = [
    ("#ff9a86", "#f21a14", "#8c0004", "#2c0000"),
    ("#ffd596", "#ff8a0e", "#b04300", "#3c1500"),
    ("#fffcc4", "#ffe61c", "#b59400", "#3a2c00"),
    ("#c2ffa4", "#2edc2a", "#08781a", "#00280a"),
    ("#d6ffff", "#1ce6f6", "#008ca4", "#002e3a"),
    ("#a8baff", "#2c50ff", "#0a1a9c", "#00063a"),
    ("#ffb6fa", "#f22ae6", "#8a0082", "#2e002c"),
    ("#ffffff", "#f3f3f1", "#aab0bf", "#262a36"),
]

# The nine pictures, rows from the top, for the closing picture's little mosaics.
PUZZLES = [
    (4, 1, "..........|..........|..........|...####...|...####...|...####...|...####...|..........|..........|.........."),
    (2, 8, "..........|..........|..######..|..######..|..##..##..|..##..##..|..######..|..######..|..........|.........."),
    (1, 8, "....##....|...####...|...####...|.##.##.##.|##########|##########|.##.##.##.|...####...|...####...|....##...."),
    (1, 3, "..........|...#..#...|....##....|.##.##.##.|##########|.########.|...####...|....##....|....##....|....##...."),
    (6, 8, "..........|.#...##...|..#.#####.|...##.#.##|...####..#|...####..#|...##.#.##|..#.#####.|.#...##...|.........."),
    (3, 6, ".#...#....|.#...#....|..#.#..#..|#.#.#.###.|.######.##|.######.##|#.#.#.###.|..#.#..#..|.#...#....|.#...#...."),
    (4, 8, "#...##...#|.#..##..#.|..#.##.#..|...####...|...####...|..#.##.#..|.#..##..#.|#...##...#|...#..#...|..#....#.."),
    (4, 1, ".#..#..##.|..#.####..|...#....#.|#.#......#|.#########|.#########|#.#......#|...#....#.|..#.####..|.#..#..##."),
    (2, 8, "#........#|.#......#.|..#.##.#..|...#..#...|..#.##.#..|..#.##.#..|...#..#...|..#.##.#..|.#......#.|#........#"),
]

# Frame 1 (even levels): blue granite by night; frame 2 (odd levels): sandstone in torchlight.
PALETTES = {
    1: dict(wall="#7a8294", mortar="#363c4e", ceil="#141826", frieze="#1d3a6c", ink="#ecc862", accent="#52c6b4",
            board="#10141f", track="#0b0e17", slab="#4a5266", band=("#1d3a6c", "#52c6b4", "#ecc862", "#8a2a40")),
    2: dict(wall="#d2a468", mortar="#7a5430", ceil="#2e1c0e", frieze="#a8321e", ink="#f6d27a", accent="#2a8a6a",
            board="#1e140a", track="#140c05", slab="#8a6238", band=("#a8321e", "#1f3f86", "#f6d27a", "#2a8a6a")),
}

# Layout (stage pixels).
BOARD = (300, 100, 400, 400)
TRACK = (260, 60, 740, 540)          # the gun's path: a rounded rectangle round the board
TRACK_R = 60
LEFT = (18, 50, 204, 512)            # the calm slab for the level, queue and legend
QUEUE = (66, 128, 72, 258)
SLOTS = [(102, 157 + 50 * k) for k in range(5)]
LEGEND = (34, 404, 142, 92)
LEGEND_BUGS = [(71, 433), (139, 433)]
COUNT_PLATES = [(52, 464, 42, 26), (116, 464, 42, 26)]
LEVEL_PLATE = (26, 60, 186, 44)
UNDO = (43, 523, 120, 30)
MENU_BTN = (655, 581, 141, 18)
FRIEZE_Y = 34
DADO_Y = 566


def rect(x, y, w, h, fill, rx=0, extra=""):
    r = f' rx="{n(rx)}"' if rx else ""
    return f'<rect x="{n(x)}" y="{n(y)}" width="{n(w)}" height="{n(h)}"{r} fill="{fill}"{extra}/>'


# ------------------------------------------------------------------ the wall

def wall_blocks(pal, rng):
    out = [rect(0, 0, W, H, pal["mortar"])]
    hi, lo = [], []
    y, row, course = FRIEZE_Y, 0, 36
    while y < DADO_Y:
        h = min(course, DADO_Y - y)
        x = -round(rng.uniform(10, 90))
        while x < W:
            w = round(rng.uniform(64, 120))
            col = shade(pal["wall"], rng.uniform(-0.1, 0.08))
            out.append(rect(x + 1, y + 1, w - 2, h - 2, col, 1.5))
            hi.append(f"M{x + 2},{y + 2}h{w - 4}")
            lo.append(f"M{x + 2},{y + h - 2}h{w - 4}")
            x += w
        y += course
        row += 1
    out.append(f'<path d="{" ".join(hi)}" stroke="#ffffff" stroke-opacity="0.2" stroke-width="1.3"/>')
    out.append(f'<path d="{" ".join(lo)}" stroke="#000000" stroke-opacity="0.22" stroke-width="1.3"/>')
    return "".join(out)


def gold_line(y, h):
    return (rect(0, y, W, h, "url(#lg-gold)")
            + f'<path d="M0,{n(y + 0.4)} H{W}" stroke="#fff6c8" stroke-opacity="0.6" stroke-width="0.8"/>'
            + f'<path d="M0,{n(y + h)} H{W}" stroke="{EDGE}" stroke-opacity="0.7"/>')


def frieze(pal, rng):
    """A band of lotus and reed marks under a dark ceiling strip."""
    p = [rect(0, 0, W, FRIEZE_Y, pal["ceil"]), gold_line(4, 2)]
    p.append(rect(0, 8, W, FRIEZE_Y - 12, pal["frieze"]))
    marks = []
    for i in range(34):
        x = 12 + 24 * i
        kind = (i + rng.randrange(3)) % 3
        if kind == 0:  # lotus
            marks.append(f'<path d="M{x},{26} C{x - 6},{22} {x - 7},{15} {x - 5},{11} C{x - 2},{14} {x},{19} {x},{26}Z '
                         f'M{x},{26} C{x + 6},{22} {x + 7},{15} {x + 5},{11} C{x + 2},{14} {x},{19} {x},{26}Z '
                         f'M{x},{24} C{x - 2},{18} {x - 2},{13} {x},{10} C{x + 2},{13} {x + 2},{18} {x},{24}Z"/>')
        elif kind == 1:  # reed
            marks.append(f'<path d="M{x},{27} C{x - 4},{20} {x - 3},{14} {x + 2},{10} C{x + 3},{16} {x + 2},{22} {x},{27}Z"/>')
        else:  # disc on a bar
            marks.append(f'<circle cx="{x}" cy="16" r="4"/><rect x="{x - 6}" y="22" width="12" height="3"/>')
    p.append(f'<g fill="{pal["ink"]}">{"".join(marks)}</g>')
    p.append(gold_line(FRIEZE_Y - 4, 3))
    return "".join(p)


def dado(pal):
    y = DADO_Y
    p = [gold_line(y, 3), rect(0, y + 3, W, H - y - 3, pal["ceil"])]
    band = pal["band"]
    for i in range(0, W, 16):
        p.append(rect(i + 1, y + 8, 10, 14, band[(i // 16) % 4], extra=f' stroke="{EDGE}" stroke-width="0.6"'))
    return "".join(p)


def torch(x, y, wobble):
    def tongue(h, w, lean):
        return (f"M{n(x - w)},{n(y)} C{n(x - w * 1.2)},{n(y - h * 0.45)} {n(x + lean * 0.4)},{n(y - h * 0.6)} "
                f"{n(x + lean)},{n(y - h)} C{n(x + w * 0.3 + lean * 0.3)},{n(y - h * 0.55)} "
                f"{n(x + w * 1.3)},{n(y - h * 0.35)} {n(x + w)},{n(y)} "
                f"C{n(x + w * 0.6)},{n(y + w * 0.7)} {n(x - w * 0.6)},{n(y + w * 0.7)} {n(x - w)},{n(y)}Z")
    return (f'<circle cx="{x}" cy="{y - 10}" r="120" fill="url(#lg-torchlight)"/>'
            + rect(x - 5, y + 10, 10, 26, "url(#lg-bronze)", 2, f' stroke="{EDGE}"')
            + f'<path d="M{x - 9},{y} H{x + 9} L{x + 5},{y + 10} H{x - 5}Z" fill="url(#lg-bronze)" stroke="{EDGE}"/>'
            + f'<circle cx="{x}" cy="{y - 10}" r="30" fill="url(#lg-flameglow)"/>'
            + f'<path d="{tongue(26, 7, 3 * wobble)}" fill="#e2400c"/>'
            + f'<path d="{tongue(19, 5, -2 * wobble)}" fill="#ff9a1a"/>'
            + f'<path d="{tongue(12, 3.2, wobble)}" fill="#ffe470"/>'
            + f'<path d="{tongue(6, 1.8, 0)}" fill="#fffbe0"/>')


# ------------------------------------------------------------------ the board and the gun's track

def track(pal):
    """The groove the gun runs in, with a gold notch wherever it can stop to shoot."""
    x0, y0, x1, y1 = TRACK
    d = (f"M{x0 + TRACK_R},{y0} H{x1 - TRACK_R} A{TRACK_R},{TRACK_R} 0 0 1 {x1},{y0 + TRACK_R} "
         f"V{y1 - TRACK_R} A{TRACK_R},{TRACK_R} 0 0 1 {x1 - TRACK_R},{y1} H{x0 + TRACK_R} "
         f"A{TRACK_R},{TRACK_R} 0 0 1 {x0},{y1 - TRACK_R} V{y0 + TRACK_R} A{TRACK_R},{TRACK_R} 0 0 1 "
         f"{x0 + TRACK_R},{y0}Z")
    p = [f'<path d="{d}" fill="none" stroke="{EDGE}" stroke-width="52"/>',
         f'<path d="{d}" fill="none" stroke="url(#lg-gold)" stroke-width="49"/>',
         f'<path d="{d}" fill="none" stroke="{pal["track"]}" stroke-width="42"/>',
         f'<path d="{d}" fill="none" stroke="{shade(pal["track"], 0.18)}" stroke-width="30"/>',
         f'<path d="{d}" fill="none" stroke="{pal["track"]}" stroke-width="26" stroke-dasharray="2 6" '
         f'stroke-opacity="0.7"/>']
    notches = []
    for i in range(10):
        c = 320 + 40 * i
        notches += [f"M{c},{y0 - 25} v5", f"M{c},{y1 + 20} v5", f"M{x0 - 25},{120 + 40 * i} h5",
                    f"M{x1 + 20},{120 + 40 * i} h5"]
    p.append(f'<path d="{" ".join(notches)}" stroke="#fff0a8" stroke-width="2.4" stroke-linecap="round"/>')
    return "".join(p)


def board_recess(pal):
    x, y, w, h = BOARD
    t = 7
    return (rect(x - t - 1, y - t - 1, w + 2 * t + 2, h + 2 * t + 2, "url(#lg-gold)", 3, f' stroke="{EDGE}" stroke-width="1.2"')
            + rect(x - 2, y - 2, w + 4, h + 4, pal["board"], extra=f' stroke="{EDGE}"')
            + "".join(f'<circle cx="{cx}" cy="{cy}" r="5.5" fill="url(#lg-gold)" stroke="{EDGE}"/>'
                      f'<circle cx="{cx - 1.5}" cy="{cy - 1.5}" r="1.5" fill="#ffffff" opacity="0.7"/>'
                      for cx, cy in ((x - 4, y - 4), (x + w + 4, y - 4), (x - 4, y + h + 4), (x + w + 4, y + h + 4))))


# ------------------------------------------------------------------ the left slab

def slab(pal):
    x, y, w, h = LEFT
    return (rect(x - 4, y - 4, w + 8, h + 8, "url(#lg-gold)", 6, f' stroke="{EDGE}" stroke-width="1.2"')
            + rect(x, y, w, h, f"url(#lg-slab{pal['key']})", 4)
            + rect(x, y, w, h, "none", 4, ' stroke="#000000" stroke-opacity="0.45" stroke-width="2"'))


def cartouche(x, y, w, h, fill, rx=None):
    rx = h / 2 if rx is None else rx
    return (rect(x - 3, y - 3, w + 6, h + 6, "url(#lg-gold)", rx + 3, f' stroke="{EDGE}"')
            + rect(x, y, w, h, fill, rx, f' stroke="{EDGE}" stroke-opacity="0.6"'))


def socket(cx, cy, r, pal, lit=False):
    ring = "url(#lg-gold)" if lit else shade(pal["slab"], -0.25)
    out = (f'<circle cx="{cx}" cy="{cy}" r="{r + 3}" fill="{ring}" stroke="{EDGE}"/>'
           f'<circle cx="{cx}" cy="{cy}" r="{r}" fill="url(#lg-socket)"/>')
    if lit:
        out += f'<circle cx="{cx}" cy="{cy}" r="{r + 7}" fill="none" stroke="#ffe27a" stroke-opacity="0.55" stroke-width="2"/>'
    return out


def left_panel(pal):
    p = [slab(pal)]
    lx, ly, lw, lh = LEVEL_PLATE
    p.append(cartouche(lx, ly, lw, lh, pal["frieze"], 8))
    qx, qy, qw, qh = QUEUE
    p.append(cartouche(qx, qy, qw, qh, shade(pal["slab"], -0.35), 14))
    for k, (cx, cy) in enumerate(SLOTS):
        p.append(socket(cx, cy, 21, pal, lit=(k == 0)))
    # chevrons between the sockets: the queue moves up towards the gun
    chev = " ".join(f"M{96},{cy + 27} L{102},{cy + 22} L{108},{cy + 27}" for _, cy in SLOTS[:-1])
    p.append(f'<path d="{chev}" fill="none" stroke="#ffe27a" stroke-width="2" stroke-linejoin="round"/>')
    ex, ey, ew, eh = LEGEND
    p.append(cartouche(ex, ey, ew, eh, shade(pal["slab"], -0.35), 12))
    for cx, cy in LEGEND_BUGS:
        p.append(socket(cx, cy, 20, pal))
    for (x, y, w, h) in COUNT_PLATES:
        p.append(rect(x, y, w, h, pal["frieze"], 5, f' stroke="url(#lg-gold)" stroke-width="2"'))
    ux, uy, uw, uh = UNDO
    p.append(rect(ux - 5, uy - 5, uw + 10, uh + 10, shade(pal["slab"], -0.5), 8, f' stroke="url(#lg-gold)" stroke-width="2"'))
    return "".join(p)


def menu_socket(pal):
    x, y, w, h = MENU_BTN
    return rect(x - 4, y - 3, w + 8, h + 6, shade(pal["ceil"], -0.3), 5, f' stroke="url(#lg-gold)" stroke-width="1.6"')


def background_frame(k):
    pal = dict(PALETTES[k], key=k)
    rng = random.Random(77 + k)
    p = [wall_blocks(pal, rng)]
    p.append(rect(0, 0, W, H, "url(#lg-vignette)"))
    p.append(torch(781, 230, 1 if k == 1 else -1) + torch(781, 420, -0.6 if k == 1 else 0.8))
    p.append(frieze(pal, rng))
    p.append(dado(pal))
    p.append(track(pal))
    p.append(board_recess(pal))
    p.append(left_panel(pal))
    p.append(menu_socket(pal))
    return "".join(p)


def background_symbol():
    defs = [
        linear("lg-gold", GOLD),
        linear("lg-bronze", [(0, "#e8b060"), (0.5, "#9a6222"), (1, "#4a2a0a")], x1=0, y1=0, x2=1, y2=0),
        radial("lg-flameglow", [(0, "#fff2a0", 0.9), (0.3, "#ffb040", 0.45), (1, "#ff7a00", 0)]),
        radial("lg-torchlight", [(0, "#ffc860", 0.4), (0.5, "#ffa030", 0.14), (1, "#ff8000", 0)]),
        radial("lg-vignette", [(0, "#000000", 0), (0.65, "#000000", 0.1), (1, "#000000", 0.55)],
               cx=440, cy=300, r=560, user=True),
        radial("lg-socket", [(0, "#000000", 0.15), (0.75, "#000000", 0.55), (1, "#000000", 0.85)]),
    ]
    for k, pal in PALETTES.items():
        defs.append(linear(f"lg-slab{k}", [(0, shade(pal["slab"], 0.1)), (1, shade(pal["slab"], -0.2))]))
    return (0, 0, W, H), "\n".join(defs), {k: background_frame(k) for k in PALETTES}


# ------------------------------------------------------------------ tiles

def tile_frame(c):
    """A glazed tile: the bug on it hides the middle, so the colour is strongest at the rim and in
    the corners, where the bug's oval leaves the tile showing."""
    light, main, dark, deep = COLOURS[c - 1]
    face = mix(main, "#d8c8a0", 0.25)
    corners = "".join(f'<path d="M{20 * sx},{20 * sy} L{20 * sx},{9 * sy} A11,11 0 0 0 {9 * sx},{20 * sy}Z" '
                      f'fill="{light}" opacity="0.8"/>' for sx in (-1, 1) for sy in (-1, 1))
    return (rect(-20, -20, 40, 40, "#140c06")
            + rect(-19, -19, 38, 38, f"url(#lg-tile{c})", 3)
            + f'<g clip-path="url(#lg-tileclip)">{corners}</g>'
            + f'<path d="M-18.5,18 V-18.5 H18" fill="none" stroke="{light}" stroke-opacity="0.9" stroke-width="1.4"/>'
            + f'<path d="M-18,18.5 H18.5 V-18" fill="none" stroke="{deep}" stroke-opacity="0.8" stroke-width="1.4"/>'
            + rect(-13, -13, 26, 26, mix(dark, face, 0.35), 5, f' stroke="{deep}" stroke-opacity="0.6"')
            + rect(-12, -12, 24, 24, "url(#lg-tilewell)", 4)
            + "".join(f'<path d="M{x},{y - 3.2} L{x + 3.2},{y} L{x},{y + 3.2} L{x - 3.2},{y}Z" fill="#ffffff" '
                      f'fill-opacity="0.85" stroke="{deep}" stroke-width="0.7"/>'
                      for x, y in ((-15, -15), (15, -15), (-15, 15), (15, 15))))


def tile_symbol():
    defs = [radial("lg-tilewell", [(0, "#ffffff", 0.12), (0.7, "#000000", 0.1), (1, "#000000", 0.35)]),
            '<clipPath id="lg-tileclip"><rect x="-19" y="-19" width="38" height="38" rx="3"/></clipPath>']
    for c in range(1, 9):
        light, main, dark, _ = COLOURS[c - 1]
        defs.append(linear(f"lg-tile{c}", [(0, mix(light, main, 0.35)), (0.5, main), (1, mix(main, dark, 0.6))],
                           x1=0, y1=0, x2=1, y2=1))
    return (-20, -20, 40, 40), "\n".join(defs), {c: tile_frame(c) for c in range(1, 9)}


def tile_mark_frame(c):
    """The tile's colour where the bug on it cannot hide it: an L of that colour in each corner of
    the cell, edged in dark ink so it reads on a bug of any colour."""
    light, main, dark, deep = COLOURS[c - 1]
    out = []
    for sx in (-1, 1):
        for sy in (-1, 1):
            x, y = 18.6 * sx, 18.6 * sy
            d = (f"M{n(x)},{n(y)} L{n(x - 11 * sx)},{n(y)} L{n(x - 11 * sx)},{n(y - 4 * sy)} "
                 f"L{n(x - 4 * sx)},{n(y - 4 * sy)} L{n(x - 4 * sx)},{n(y - 11 * sy)} L{n(x)},{n(y - 11 * sy)}Z")
            out.append(f'<path d="{d}" fill="{main}" stroke="{deep}" stroke-width="1" stroke-linejoin="round"/>')
            out.append(f'<path d="M{n(x - 10 * sx)},{n(y - 1.3 * sy)} L{n(x - 1.3 * sx)},{n(y - 1.3 * sy)} '
                       f'L{n(x - 1.3 * sx)},{n(y - 10 * sy)}" fill="none" stroke="{light}" stroke-opacity="0.8" '
                       'stroke-width="0.9"/>')
    return "".join(out)


def tile_mark_symbol():
    return (-20, -20, 40, 40), "", {c: tile_mark_frame(c) for c in range(1, 9)}


# ------------------------------------------------------------------ panels

def papyrus_panel(x, y, w, h, gid):
    """A papyrus sheet in a gold frame with lapis corner studs."""
    return (rect(x, y, w, h, "url(#lg-gold)", 10, f' stroke="{EDGE}" stroke-width="1.5"')
            + rect(x + 5, y + 5, w - 10, h - 10, "#1f3f86", 7)
            + rect(x + 8, y + 8, w - 16, h - 16, f"url(#{gid})", 5, f' stroke="{EDGE}" stroke-opacity="0.5"')
            + rect(x + 14, y + 14, w - 28, h - 28, "none", 3, ' stroke="#a8763a" stroke-opacity="0.55"')
            + "".join(f'<circle cx="{cx}" cy="{cy}" r="7" fill="#2c50c8" stroke="url(#lg-gold)" stroke-width="2.4"/>'
                      f'<circle cx="{cx - 2}" cy="{cy - 2}" r="2" fill="#ffffff" opacity="0.7"/>'
                      for cx, cy in ((x + 6, y + 6), (x + w - 6, y + 6), (x + 6, y + h - 6), (x + w - 6, y + h - 6))))


def scarab_mark(cx, cy, s, col):
    return (f'<g transform="translate({n(cx)},{n(cy)}) scale({n(s)})" fill="{col}">'
            '<ellipse cx="0" cy="2" rx="7" ry="9"/><circle cx="0" cy="-9.5" r="3.6"/>'
            f'<path d="M-7,-3 L-13,-8 M-7,3 L-14,3 M-7,8 L-13,14 M7,-3 L13,-8 M7,3 L14,3 M7,8 L13,14" '
            f'stroke="{col}" stroke-width="1.8"/>'
            '<path d="M-22,-2 C-16,-10 -9,-8 -7,-4 M22,-2 C16,-10 9,-8 7,-4" fill="none" '
            f'stroke="{col}" stroke-width="2.2"/></g>')


MENU_BOX = (26, -26, 340, 316)


def menu_frame(page):
    x, y, w, h = MENU_BOX
    p = [papyrus_panel(x, y, w, h, "lg-papyrus")]
    if page == 1:
        p.append(scarab_mark(x + w / 2, y + 20, 0.8, "#a8763a"))
    elif page == 2:
        lines = " ".join(f"M{x + 24},{yy} H{x + w - 24}" for yy in (67, 117, 163, 206))
        p.append(f'<path d="{lines}" stroke="#a8763a" stroke-opacity="0.6"/>')
    else:
        p.append(rect(x + 20, 18, w - 40, 140, "#f8efd0", 6, ' stroke="#a8763a" stroke-opacity="0.7"'))
        p.append(scarab_mark(x + w / 2, 150, 0.55, "#c8a060"))
    return "".join(p)


def menu_symbol():
    x, y, w, h = MENU_BOX
    defs = [linear("lg-gold", GOLD), linear("lg-papyrus", PAPYRUS)]
    return (x - 2, y - 2, w + 4, h + 4), "\n".join(defs), {k: menu_frame(k) for k in (1, 2, 3)}


def complete_panel():
    w, h = 400, 190
    body = papyrus_panel(0, 0, w, h, "lg-papyrus")
    body += f'<path d="M34,62 H{w - 34}" stroke="#a8763a" stroke-opacity="0.7"/>'
    body += scarab_mark(34, 28, 0.7, "#a8763a") + scarab_mark(w - 34, 28, 0.7, "#a8763a")
    defs = [linear("lg-gold", GOLD), linear("lg-papyrus", PAPYRUS)]
    return (0, 0, w, h), "\n".join(defs), body


def mosaic(x, y, cell, col1, col2, rows):
    out = [rect(x - 5, y - 5, cell * 10 + 10, cell * 10 + 10, "url(#lg-gold)", 3, f' stroke="{EDGE}"')]
    bg, fg = COLOURS[col1 - 1][1], COLOURS[col2 - 1][1]
    for r, line in enumerate(rows.split("|")):
        for c, ch in enumerate(line):
            out.append(rect(x + c * cell, y + r * cell, cell - 0.6, cell - 0.6, fg if ch == "#" else mix(bg, "#000000", 0.25)))
    return "".join(out)


def game_complete():
    p = [rect(0, 0, W, H, "url(#lg-sky)")]
    # rays from the sun behind the winged disc
    rays = []
    for i in range(24):
        a0, a1 = i * 15, i * 15 + 7
        pts = [(400, 150)] + [(400 + 900 * math.cos(math.radians(a)), 150 + 900 * math.sin(math.radians(a))) for a in (a0, a1)]
        rays.append("M" + " L".join(f"{n(px)},{n(py)}" for px, py in pts) + "Z")
    p.append(f'<path d="{" ".join(rays)}" fill="#fff2b0" opacity="0.16"/>')
    p.append(f'<circle cx="400" cy="150" r="120" fill="url(#lg-glow)"/>')
    # the winged sun
    for s in (1, -1):
        for k, col in enumerate(("#1f4fa8", "#2a9a82", "#c8401e")):
            L = 200 - 26 * k
            p.append(f'<path d="M{400 + s * 34},{130 + 8 * k} C{400 + s * 110},{96 + 10 * k} {400 + s * (L - 30)},{104 + 10 * k} '
                     f'{400 + s * L},{116 + 10 * k} L{400 + s * (L - 16)},{134 + 10 * k} C{400 + s * 110},{132 + 8 * k} '
                     f'{400 + s * 60},{146 + 6 * k} {400 + s * 34},{156 + 4 * k}Z" fill="{col}" stroke="{EDGE}" stroke-width="1.4"/>')
    p.append(f'<circle cx="400" cy="140" r="34" fill="url(#lg-sundisc)" stroke="{EDGE}" stroke-width="2"/>')
    p.append(f'<circle cx="400" cy="140" r="27" fill="none" stroke="#ffd050" stroke-width="3"/>')
    p.append(scarab_mark(400, 142, 1.1, "#3a1a06"))
    # the nine pictures, one for each puzzle
    cell, gap = 6, 20
    total = 9 * cell * 10 + 8 * gap
    x0 = (W - total) / 2
    for i, (c1, c2, rows) in enumerate(PUZZLES):
        p.append(mosaic(x0 + i * (cell * 10 + gap), 214, cell, c1, c2, rows))
    # the band behind the text and the OK button's socket
    p.append(rect(60, 294, 680, 118, "#1a0e04", 14, ' fill-opacity="0.55" stroke="url(#lg-gold)" stroke-width="2"'))
    p.append(rect(268, 420, 264, 52, "#1a0e04", 12, ' fill-opacity="0.6" stroke="url(#lg-gold)" stroke-width="2"'))
    # a floor of gold and lapis
    p.append(rect(0, 490, W, 110, "url(#lg-floor)"))
    for i in range(0, W, 40):
        p.append(rect(i + 2, 500, 36, 14, ("#1f3f86", "#e8b030", "#2a8a6a", "#a8321e")[(i // 40) % 4], 2,
                      f' stroke="{EDGE}" stroke-width="0.8"'))
    defs = [linear("lg-gold", GOLD),
            linear("lg-sky", [(0, "#2a1206"), (0.45, "#8a4a12"), (0.8, "#d89a3a"), (1, "#5a300a")]),
            linear("lg-floor", [(0, "#3a2008"), (1, "#120800")]),
            radial("lg-glow", [(0, "#fff8d0", 0.95), (0.4, "#ffd060", 0.5), (1, "#ff9000", 0)]),
            radial("lg-sundisc", [(0, "#ffe08a"), (0.5, "#e0501a"), (1, "#8a1a08")], cx=0.42, cy=0.38, r=0.6)]
    return (0, 0, W, H), "\n".join(defs), "".join(p)


# ------------------------------------------------------------------ output

def symbols():
    out = []
    view, defs, frames = background_symbol()
    out.append(("logic_background.svg", view, defs, frames_body(frames)))
    view, defs, frames = tile_symbol()
    out.append(("logic_tile.svg", view, defs, frames_body(frames)))
    view, defs, frames = tile_mark_symbol()
    out.append(("logic_tile_mark.svg", view, defs, frames_body(frames)))
    view, defs, frames = menu_symbol()
    out.append(("logic_menu_panel.svg", view, defs, frames_body(frames)))
    view, defs, body = complete_panel()
    out.append(("logic_complete_panel.svg", view, defs, body))
    view, defs, body = game_complete()
    out.append(("logic_game_complete.svg", view, defs, body))
    return out


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--preview", help="also render every frame to PNG files in this folder")
    args = ap.parse_args()
    for name, view, defs, body in symbols():
        path = os.path.join(OUT, name)
        write(path, document(view, defs, body))
        if args.preview and shutil.which("rsvg-convert"):
            os.makedirs(args.preview, exist_ok=True)
            stem = os.path.splitext(name)[0]
            subprocess.run(["rsvg-convert", "-o", os.path.join(args.preview, stem + ".png"), path], check=True)


if __name__ == "__main__":
    main()
