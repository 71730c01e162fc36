#!/usr/bin/env python3
"""Writes the lessons' art into art/lessons/: the papyrus sheet over the whole stage, the two
board trays (3 by 3 and 4 by 4, the latter also with the logic lesson's marked cells), the
scripted pointer with its click, the glow round a completed group, and the pause and closing
plaques on their veil.

    python3 tools/art/lessons.py [--preview DIR]

Board trays are drawn about the centre of their top-left cell (cells are 60 px apart), with the
gun's track 90 px outside the outer cell centres. The sheet and the plaques are drawn in stage
coordinates. The pointer's tip is its origin.
"""

import argparse
import math
import os
import shutil
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from adventure_art import scarab  # noqa: E402
from logic import COLOURS  # noqa: E402
from menu import panel, rect  # noqa: E402
from svgkit import document, frames_body, linear, mix, n, radial, write  # noqa: E402
from turn_art import GOLD_HI, arc_path, arc_point  # noqa: E402

ROOT = os.path.abspath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
OUT = os.path.join(ROOT, "art", "lessons")

W, H = 800, 600
INK = "#3e2606"
GOLD = [(0, "#fff1b0"), (0.35, "#f0c04a"), (0.7, "#b07a1c"), (1, "#6a4410")]
LAPIS = "#2f55c8"
CARNELIAN = "#c8452f"
CELL = 60
STAND_OFF = 90
GLOW_FRAMES = 21
POINTER_FRAMES = 9


# ------------------------------------------------------------------ the sheet

def lotus(x, y, s, fill):
    return (f'<path d="M{n(x)},{n(y)} C{n(x - 6 * s)},{n(y - 4 * s)} {n(x - 7 * s)},{n(y - 11 * s)} '
            f'{n(x - 5 * s)},{n(y - 15 * s)} C{n(x - 2 * s)},{n(y - 12 * s)} {n(x)},{n(y - 7 * s)} {n(x)},{n(y)}Z '
            f'M{n(x)},{n(y)} C{n(x + 6 * s)},{n(y - 4 * s)} {n(x + 7 * s)},{n(y - 11 * s)} {n(x + 5 * s)},'
            f'{n(y - 15 * s)} C{n(x + 2 * s)},{n(y - 12 * s)} {n(x)},{n(y - 7 * s)} {n(x)},{n(y)}Z '
            f'M{n(x)},{n(y - 2 * s)} C{n(x - 2 * s)},{n(y - 8 * s)} {n(x - 2 * s)},{n(y - 13 * s)} {n(x)},'
            f'{n(y - 17 * s)} C{n(x + 2 * s)},{n(y - 13 * s)} {n(x + 2 * s)},{n(y - 8 * s)} {n(x)},{n(y - 2 * s)}Z" '
            f'fill="{fill}"/>')


def band(x0, x1, y):
    """A frieze of lapis and carnelian blocks with gold studs between them."""
    out = []
    k, x = 0, x0
    while x + 12 <= x1:
        out.append(rect(x, y, 12, 6, LAPIS if k % 2 == 0 else CARNELIAN, 0, ' stroke="#6a4410" stroke-width="0.6"'))
        out.append(rect(x + 14.5, y + 2, 2, 2, "#b07a1c"))
        x += 20.7
        k += 1
    return "".join(out)


def sheet():
    """The whole stage: a dark veil over the game, then a papyrus sheet with a frieze at the top
    and a calmer strip at the bottom for the text and the controls."""
    x0, y0 = 12, 12
    w, h = W - 2 * x0, H - 2 * y0
    defs, parts = panel("ls", w, h)
    body = [rect(0, 0, W, H, "#140c04", 0, ' opacity="0.82"'),
            rect(x0 - 2, y0 + 4, w + 4, h, "#000000", 14, ' opacity="0.4"'),
            f'<g transform="translate({x0},{y0})">{"".join(parts)}</g>']
    # A frieze and a row of faint lotus flowers along the bottom, under the controls.
    body.append(band(44, W - 44, 550))
    body.append(f'<g opacity="0.22">{"".join(lotus(60 + 40 * k, 574, 0.7, "#8a5a1a") for k in range(18))}</g>')
    return (0, 0, W, H), "".join(defs), "".join(body)


# ------------------------------------------------------------------ board trays

def tray(size, marked=None):
    """The recess the bugs sit in, its tiles, and the gun's track round it."""
    far = CELL * (size - 1)
    lo, span = -CELL / 2, CELL * size
    p = []
    # The gun's track: a sunken groove with rounded corners round the outer cells.
    r = STAND_OFF
    p.append(f'<rect x="{-r}" y="{-r}" width="{far + 2 * r}" height="{far + 2 * r}" rx="{r}" fill="none" '
             f'stroke="#6a4410" stroke-opacity="0.35" stroke-width="14"/>')
    p.append(f'<rect x="{-r}" y="{-r}" width="{far + 2 * r}" height="{far + 2 * r}" rx="{r}" fill="none" '
             f'stroke="#f8e8b8" stroke-opacity="0.55" stroke-width="1.2" stroke-dasharray="3 9"/>')
    # The tray: a gold rim, a dark stone bed.
    p.append(rect(lo - 9, lo - 9, span + 18, span + 18, "#000000", 9, ' opacity="0.3" transform="translate(2,3)"'))
    p.append(rect(lo - 9, lo - 9, span + 18, span + 18, "url(#lb-gold)", 9, f' stroke="{INK}"'))
    p.append(rect(lo - 4, lo - 4, span + 8, span + 8, "#2a1a0c", 5))
    for y in range(size):
        for x in range(size):
            cx, cy = CELL * x, CELL * y
            if marked is not None:
                colour = marked(x, y)
                light, main, dark, _ = COLOURS[colour - 1]
                fill = f"url(#lb-tile{colour})"
                p.append(rect(cx - 28, cy - 28, 56, 56, fill, 5, f' stroke="{mix(dark, "#000000", 0.3)}"'))
                p.append(rect(cx - 20, cy - 20, 40, 40, "url(#lb-well)", 8))
            else:
                shade = "#4a3218" if (x + y) % 2 == 0 else "#3e2912"
                p.append(rect(cx - 28, cy - 28, 56, 56, shade, 5, ' stroke="#1a0f05" stroke-opacity="0.8"'))
                p.append(rect(cx - 26, cy - 26, 52, 3, "#ffffff", 1.5, ' opacity="0.07"'))
    return "".join(p)


def tray_defs():
    defs = [linear("lb-gold", GOLD, x1=0, y1=-40, x2=0, y2=220, user=True),
            radial("lb-well", [(0, "#ffffff", 0.15), (0.7, "#000000", 0.08), (1, "#000000", 0.3)])]
    for c in (1, 8):
        light, main, dark, _ = COLOURS[c - 1]
        if c == 8:  # greyer than the white bugs that lie on them
            light, main, dark = "#d6d9e2", "#a4a9b8", "#5e6474"
        defs.append(linear(f"lb-tile{c}", [(0, mix(light, main, 0.35)), (0.5, main), (1, mix(main, dark, 0.6))],
                           x1=0, y1=0, x2=1, y2=1))
    return "".join(defs)


def tray_view(size):
    pad = STAND_OFF + 14
    return (-pad, -pad, CELL * (size - 1) + 2 * pad, CELL * (size - 1) + 2 * pad)


# ------------------------------------------------------------------ pointer and glow

ARROW = "M0,0 L0,27 L6.6,21 L11.2,31.5 L16,29.3 L11.4,19 L20,19 Z"


def pointer_frame(k):
    """Frame 1: the arrow at rest. Frames 2..9: it presses (dips and darkens) while a gold ring
    spreads from its tip."""
    out = []
    press = 0
    if k > 1:
        t = (k - 2) / (POINTER_FRAMES - 2)
        press = math.sin(math.pi * min(1, t * 2))
        rr = 6 + 26 * t
        out.append(f'<circle r="{n(rr)}" fill="none" stroke="#ffd75a" stroke-width="{n(4 - 3 * t)}" '
                   f'stroke-opacity="{n(0.95 * (1 - t))}"/>')
        out.append(f'<circle r="{n(rr * 0.6)}" fill="#fff3b0" fill-opacity="{n(0.5 * (1 - t))}"/>')
    s = 1 - 0.12 * press
    body = mix("#ffffff", "#ffe29a", press)
    out.append(f'<g transform="translate(1.5,2.5) scale({n(s)})"><path d="{ARROW}" fill="#000000" '
               f'fill-opacity="0.35"/></g>')
    out.append(f'<g transform="scale({n(s)})"><path d="{ARROW}" fill="{body}" stroke="{INK}" stroke-width="1.6" '
               f'stroke-linejoin="round"/><path d="M2.2,5 L2.2,21" stroke="#ffffff" stroke-width="1.2" '
               f'stroke-opacity="0.8"/></g>')
    return "".join(out)


def glow_frame(k):
    """A golden light rising round a bug of the completed group, with slowly turning rays."""
    t = (k - 1) / (GLOW_FRAMES - 1)
    pulse = 0.55 + 0.45 * math.sin(math.pi * t * 3) ** 2
    r = 31 + 4 * pulse
    rays = []
    for a in range(0, 360, 30):
        ang = math.radians(a + 40 * t)
        x0, y0 = 22 * math.cos(ang), 22 * math.sin(ang)
        x1, y1 = r * math.cos(ang), r * math.sin(ang)
        rays.append(f'M{n(x0)},{n(y0)} L{n(x1)},{n(y1)}')
    return (f'<circle r="{n(r)}" fill="url(#lg-glow)" opacity="{n(0.6 + 0.4 * pulse)}"/>'
            f'<path d="{" ".join(rays)}" stroke="#fff3b0" stroke-width="2" stroke-linecap="round" '
            f'stroke-opacity="{n(0.35 + 0.4 * pulse)}"/>'
            f'<rect x="-29" y="-29" width="58" height="58" rx="6" fill="none" stroke="#ffd75a" '
            f'stroke-width="{n(1.5 + 1.5 * pulse)}" stroke-opacity="{n(0.5 + 0.5 * pulse)}"/>')


# ------------------------------------------------------------------ plaques

def plaque(pid, x, y, w, h, trophy):
    defs, parts = panel(pid, w, h)
    body = [rect(0, 0, W, H, "#000000", 0, ' opacity="0.5"'),
            rect(x - 2, y + 5, w + 4, h, "#000000", 14, ' opacity="0.4"'),
            f'<g transform="translate({x},{y})">{"".join(parts)}</g>',
            band(x + 30, x + w - 30, y + h - 26)]
    if trophy:
        cx = x + w / 2
        body.append(f'<circle cx="{n(cx)}" cy="{y}" r="36" fill="url(#lp-halo)"/>')
        body.append(f'<g transform="translate({n(cx)},{y})">{scarab(24, "url(#lp-gold)", "#3a220a")}'
                    '<circle cx="0" cy="-19" r="5.5" fill="#e06020" stroke="#3a220a" stroke-width="1"/></g>')
    return "".join(defs), "".join(body)


def plaques():
    d1, pause = plaque("pp", 230, 188, 340, 196, False)
    d2, closing = plaque("pc", 218, 164, 364, 268, True)
    defs = (d1 + d2 + radial("lp-gold", GOLD, 0.4, 0.35, 0.7)
            + radial("lp-halo", [(0, "#fff6c8", 0.9), (0.6, "#ffd75a", 0.4), (1, "#ffd75a", 0)]))
    return defs, {1: pause, 2: closing}


# ------------------------------------------------------------------ the lesson gun

# The lesson guns stand only 90 px outside the outer cell centres, and a 4 by 4 board's ring runs
# 40 px from the stage's top and 36 px above the lesson text: their mount keeps within
# GUN_REACH of the bug's centre, where the board gun spreads wings behind it.
GUN_REACH = 35
GUN_BUG_SCALE = 0.9  # the loaded bug, a little smaller inside the cradle


def lesson_gun():
    """A compact gold cradle round the bug's back and flanks, a carnelian boss at its back and a
    lapis sight in front, in the loaded bug's frame (the head, towards -y, at the board)."""
    r = 30.5
    defs = (linear("lgun-gold", [(0, GOLD_HI), (0.4, "#ffcf3e"), (0.8, "#d99a1c"), (1, "#8a5a08")],
                   x1=0, y1=-34, x2=0, y2=34, user=True)
            + radial("lgun-glow", [(0, "#ffe9a0", 0.5), (0.65, "#ffb020", 0.16), (1, "#ff8000", 0)])
            + radial("lgun-boss", [(0, "#ff8a60"), (0.55, "#c8361c"), (1, "#5a0c02")], cx=0.4, cy=0.35, r=0.7))
    p = [f'<circle r="{GUN_REACH}" fill="url(#lgun-glow)"/>']
    band = arc_path(r, -120, 120)
    p.append(f'<path d="{band}" fill="none" stroke="#5c3900" stroke-width="7" stroke-linecap="round"/>')
    p.append(f'<path d="{band}" fill="none" stroke="url(#lgun-gold)" stroke-width="5" stroke-linecap="round"/>')
    p.append(f'<path d="{arc_path(r + 1.6, -112, 112)}" fill="none" stroke="{GOLD_HI}" stroke-width="0.9" '
             'stroke-opacity="0.85"/>')
    for a in (-84, -42, 42, 84):
        x, y = arc_point(r, a)
        p.append(f'<rect x="{n(x - 1.9)}" y="{n(y - 1.9)}" width="3.8" height="3.8" rx="0.7" '
                 f'transform="rotate({n(-a)} {n(x)} {n(y)})" fill="#2348a8" stroke="#5c3900" stroke-width="0.5"/>')
    for sgn in (-1, 1):
        bx, by = arc_point(r, 120 * sgn)
        tip = (bx - 7.5 * sgn, by - 7.5)
        p.append(f'<path d="M{n(bx - 3 * sgn)},{n(by + 1.2)} Q{n(bx + 1.6 * sgn)},{n(by - 7.5)} {n(tip[0])},'
                 f'{n(tip[1])} Q{n(bx - 0.8 * sgn)},{n(by - 1.6)} {n(bx + 3.2 * sgn)},{n(by - 0.8)}Z" '
                 'fill="url(#lgun-gold)" stroke="#5c3900" stroke-width="0.8"/>')
    # The boss at the back sits on the band, not beyond it.
    p.append(f'<circle cx="0" cy="{n(r - 1)}" r="4.2" fill="url(#lgun-boss)" stroke="#5c3900" stroke-width="0.9"/>')
    p.append(f'<circle cx="-1.2" cy="{n(r - 2.4)}" r="1.1" fill="#ffffff" fill-opacity="0.75"/>')
    p.append('<path d="M-5,-31 L0,-37 L5,-31 L3,-31 L0,-34 L-3,-31Z" fill="url(#lgun-gold)" stroke="#5c3900" '
             'stroke-width="0.7"/>')
    return (-GUN_REACH, -GUN_REACH, 2 * GUN_REACH, 2 * GUN_REACH), defs, "\n".join(p)


# ------------------------------------------------------------------ output

def symbols():
    out = []
    view, defs, body = sheet()
    out.append(("lesson_back.svg", view, defs, body))
    tdefs = tray_defs()
    out.append(("lesson_board3.svg", tray_view(3), tdefs, frames_body({1: tray(3)})))
    centre = (lambda x, y: 1 if 1 <= x <= 2 and 1 <= y <= 2 else 8)
    out.append(("lesson_board4.svg", tray_view(4), tdefs, frames_body({1: tray(4), 2: tray(4, centre)})))
    out.append(("lesson_pointer.svg", (-34, -34, 68, 72), "",
                frames_body({k: pointer_frame(k) for k in range(1, POINTER_FRAMES + 1)})))
    gdefs = radial("lg-glow", [(0, "#fff6c8", 0.95), (0.5, "#ffd75a", 0.55), (1, "#ff9a20", 0)])
    out.append(("lesson_glow.svg", (-40, -40, 80, 80), gdefs,
                frames_body({k: glow_frame(k) for k in range(1, GLOW_FRAMES + 1)})))
    pdefs, frames = plaques()
    out.append(("lesson_panel.svg", (0, 0, W, H), pdefs, frames_body(frames)))
    view, defs, body = lesson_gun()
    out.append(("lesson_gun.svg", view, defs, body))
    return out


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--preview", metavar="DIR", help="also render every symbol to PNG in DIR")
    args = ap.parse_args()
    for name, view, defs, body in symbols():
        path = os.path.join(OUT, name)
        write(path, document(view, defs, body))
        print(f"lessons/{name}: {os.path.getsize(path) // 1024} KB")
        if args.preview and shutil.which("rsvg-convert"):
            os.makedirs(args.preview, exist_ok=True)
            png = os.path.join(args.preview, name.replace(".svg", ".png"))
            subprocess.run(["rsvg-convert", "-z", "2" if "pointer" in name or "glow" in name else "1", path,
                            "-o", png], check=True)


if __name__ == "__main__":
    main()
