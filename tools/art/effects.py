#!/usr/bin/env python3
"""Writes the board's effect symbols: a bug's burst, a bomb's blast and the sparkle of a bomb
appearing (Python 3 standard library only).

    python3 tools/art/effects.py                 # write art/bugs/{bug_burst,bomb_blast,bug_sparkle}.svg
    python3 tools/art/effects.py --preview DIR   # also write frame sheets (SVG + PNG) into DIR

One frame per tick of the animation that shows it (15, 15 and 5). The effects are drawn in
gold, white and fire so that they read over every bug colour; the bug itself flashes and fades
under them in the game.
"""

import argparse
import math
import os
import random
import shutil
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from svgkit import document, frames_body, n, preview_grid, pt, radial, write  # noqa: E402

ROOT = os.path.abspath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
ART = os.path.join(ROOT, "art")

BURST_VIEW = (-48, -48, 96, 96)
BLAST_VIEW = (-96, -96, 192, 192)  # the blast reaches over the eight neighbouring cells
SPARKLE_VIEW = (-40, -40, 80, 80)


def ease_out(t):
    return 1 - (1 - t) ** 2


def clamp01(v):
    return max(0.0, min(1.0, v))


def star(cx, cy, r, inner, rot=0.0, points=4):
    """A pointed star as a closed path."""
    d = []
    for k in range(points * 2):
        a = math.radians(rot) + k * math.pi / points
        rr = r if k % 2 == 0 else inner
        d.append((cx + rr * math.sin(a), cy - rr * math.cos(a)))
    return "M" + " L".join(pt(p) for p in d) + "Z"


def blob(cx, cy, r, wobble, seed, lobes=11):
    """A round shape with a lumpy rim, as smooth quadratic segments."""
    rnd = random.Random(seed)
    pts = []
    for k in range(lobes):
        a = 2 * math.pi * k / lobes
        rr = r * (1 + wobble * (rnd.random() * 2 - 1))
        pts.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
    mids = [((pts[k][0] + pts[(k + 1) % lobes][0]) / 2, (pts[k][1] + pts[(k + 1) % lobes][1]) / 2)
            for k in range(lobes)]
    d = "M" + pt(mids[-1])
    for k in range(lobes):
        d += "Q" + pt(pts[k]) + " " + pt(mids[k])
    return d + "Z"


# ------------------------------------------------------------------ the bug's burst

def burst_defs():
    return "".join([
        radial("burst-core", [(0, "#ffffff", 1), (0.35, "#fff6c8", 0.95), (0.7, "#ffd34a", 0.55),
                              (1, "#ff9a10", 0)]),
        radial("burst-dust", [(0, "#f6e2b0", 0), (0.6, "#e8cc8a", 0.35), (1, "#c8a060", 0)]),
        radial("burst-shard", [(0, "#fff4c0"), (0.5, "#e8b030"), (1, "#7a4a08")], cx=0.35, cy=0.3, r=0.9),
    ])


def burst_frames():
    rnd = random.Random(31)
    shards = []
    for k in range(9):
        a = 2 * math.pi * (k + rnd.random() * 0.6) / 9
        shards.append({
            "a": a,
            "reach": 30 + rnd.random() * 12,
            "size": 3.2 + rnd.random() * 2.4,
            "spin": rnd.choice([-1, 1]) * (25 + rnd.random() * 35),
            "rot0": rnd.random() * 360,
        })
    glints = [(2 * math.pi * rnd.random(), 12 + rnd.random() * 26, 3 + int(rnd.random() * 6), 1.8 + rnd.random() * 2)
              for _ in range(10)]
    frames = {}
    for f in range(1, 16):
        t = (f - 1) / 14.0
        parts = []
        # Dust left behind: a faint puff that spreads and thins.
        if f >= 5:
            u = (f - 5) / 10.0
            r = 18 + 22 * ease_out(u)
            parts.append(f'<circle r="{n(r)}" fill="url(#burst-dust)" opacity="{n(0.9 * (1 - u))}"/>')
        # The flash: big at once, gone in a few ticks.
        if f <= 5:
            r = [16, 26, 30, 26, 16][f - 1]
            op = [1, 0.95, 0.75, 0.45, 0.2][f - 1]
            parts.append(f'<circle r="{n(r)}" fill="url(#burst-core)" opacity="{n(op)}"/>')
        # The ring: thrown out fast, thinning as it goes.
        if 2 <= f <= 10:
            u = (f - 2) / 8.0
            r = 14 + 30 * ease_out(u)
            w = 4.5 * (1 - u) + 0.6
            parts.append(f'<circle r="{n(r)}" fill="none" stroke="#fff0b0" stroke-width="{n(w)}" '
                         f'opacity="{n(0.9 * (1 - u) + 0.1)}"/>')
        # Shell shards tumbling outwards.
        for s in shards:
            if f > 14:
                continue
            u = ease_out(min(1.0, t * 1.15))
            d = 6 + s["reach"] * u
            x, y = d * math.cos(s["a"]), d * math.sin(s["a"])
            sz = s["size"] * (1 - 0.35 * t)
            op = 1 if f <= 9 else clamp01(1 - (f - 9) / 5)
            rot = s["rot0"] + s["spin"] * f
            shard = (f'M{n(-sz)},{n(sz * 0.6)} L{n(sz * 0.2)},{n(-sz)} L{n(sz)},{n(sz * 0.8)}Z')
            parts.append(f'<path d="{shard}" transform="translate({n(x)},{n(y)}) rotate({n(rot)})" '
                         f'fill="url(#burst-shard)" stroke="#4a2a04" stroke-width="0.6" opacity="{n(op)}"/>')
        # Glints that twinkle on and off.
        for (a, reach, start, size) in glints:
            if start <= f <= start + 6:
                u = (f - start) / 6.0
                d = reach * (0.6 + 0.5 * u)
                r = size * math.sin(math.pi * u) * 1.6 + 0.4
                parts.append(f'<path d="{star(d * math.cos(a), d * math.sin(a), r * 2, r * 0.45, 45 * f)}" '
                             f'fill="#fffbe6" opacity="{n(0.95 * math.sin(math.pi * u) + 0.05)}"/>')
        frames[f] = "".join(parts)
    return frames


# ------------------------------------------------------------------ the bomb's blast

def blast_defs():
    return "".join([
        radial("blast-core", [(0, "#ffffff", 1), (0.3, "#fffbd0", 1), (0.65, "#ffe060", 0.8), (1, "#ff9000", 0)]),
        radial("blast-fire", [(0, "#fff6b0"), (0.3, "#ffc030"), (0.62, "#ff6a10"), (0.86, "#d02a08"),
                              (1, "#7a1004", 0.85)]),
        radial("blast-smoke", [(0, "#5a4a3c", 0.85), (0.6, "#3e3128", 0.7), (1, "#2a2018", 0)]),
        radial("blast-glow", [(0, "#ffb040", 0.55), (0.6, "#ff7010", 0.25), (1, "#ff5000", 0)]),
    ])


def blast_frames():
    rnd = random.Random(53)
    embers = [(2 * math.pi * (k + rnd.random() * 0.8) / 16, 54 + rnd.random() * 16, 0.8 + rnd.random() * 0.8)
              for k in range(16)]
    chunks = [(2 * math.pi * (k + rnd.random() * 0.7) / 9, 40 + rnd.random() * 22, 2.5 + rnd.random() * 2.5,
               rnd.random() * 360) for k in range(9)]
    puffs = [(2 * math.pi * k / 7 + rnd.random() * 0.5, 0.55 + rnd.random() * 0.3, 0.45 + rnd.random() * 0.2)
             for k in range(7)]
    frames = {}
    for f in range(1, 16):
        t = (f - 1) / 14.0
        parts = []
        # Heat glow over the neighbours, strongest early.
        if f <= 10:
            parts.append(f'<circle r="{n(60 + 30 * ease_out(t * 1.4))}" fill="url(#blast-glow)" '
                         f'opacity="{n(1 - f / 11)}"/>')
        # Smoke rolls out as the fire dies.
        if f >= 6:
            u = (f - 6) / 9.0
            for k, (a, reach, size) in enumerate(puffs):
                d = 28 + 32 * reach * ease_out(u)
                r = 24 * size + 16 * u
                parts.append(f'<path d="{blob(d * math.cos(a), d * math.sin(a), r, 0.18, 100 + k)}" '
                             f'fill="url(#blast-smoke)" opacity="{n(0.85 * (1 - u) ** 1.3)}"/>')
        # Embers streaking out, under the fireball so only their tails show.
        for (a, reach, w) in embers:
            if 2 <= f <= 12:
                u = (f - 2) / 10.0
                d1 = 18 + reach * ease_out(u)
                d0 = d1 - 12 * (1 - u) - 3
                c, s = math.cos(a), math.sin(a)
                col = "#fff6c0" if u < 0.4 else "#ffb030"
                parts.append(f'<path d="M{n(d0 * c)},{n(d0 * s)} L{n(d1 * c)},{n(d1 * s)}" stroke="{col}" '
                             f'stroke-width="{n(w * 1.8)}" stroke-linecap="round" opacity="{n(1 - u * 0.9)}"/>')
        # The fireball: swells, then shrinks into the smoke.
        if 1 <= f <= 10:
            grow = [26, 44, 56, 63, 66, 64, 58, 48, 36, 22][f - 1]
            parts.append(f'<path d="{blob(0, 0, grow, 0.16, f)}" fill="url(#blast-fire)" '
                         f'opacity="{n(1 if f <= 7 else 1 - (f - 7) / 4)}"/>')
            if f <= 6:
                parts.append(f'<path d="{blob(0, 0, grow * 0.55, 0.2, 50 + f)}" fill="#ffe890" '
                             f'opacity="{n(0.9 - f * 0.12)}"/>')
        # The white-hot core of the first ticks.
        if f <= 4:
            r = [34, 46, 40, 26][f - 1]
            parts.append(f'<circle r="{n(r)}" fill="url(#blast-core)" opacity="{n([1, 1, 0.8, 0.5][f - 1])}"/>')
        # The shock wave crossing the neighbouring cells.
        if 1 <= f <= 8:
            u = (f - 1) / 7.0
            r = 22 + 70 * ease_out(u)
            parts.append(f'<circle r="{n(r)}" fill="none" stroke="#fff2c0" stroke-width="{n(5 * (1 - u) + 0.8)}" '
                         f'opacity="{n(0.85 * (1 - u) + 0.1)}"/>')
        # Bits of the shell.
        for (a, reach, size, rot0) in chunks:
            if 3 <= f <= 14:
                u = (f - 3) / 11.0
                d = 20 + reach * ease_out(u)
                x, y = d * math.cos(a), d * math.sin(a) + 4 * u * u
                sq = f'M{n(-size)},{n(-size * 0.7)} L{n(size)},{n(-size * 0.4)} L{n(size * 0.5)},{n(size)} L{n(-size * 0.8)},{n(size * 0.6)}Z'
                parts.append(f'<path d="{sq}" transform="translate({n(x)},{n(y)}) rotate({n(rot0 + 40 * f)})" '
                             f'fill="#2a2228" stroke="#ff9a30" stroke-width="0.7" opacity="{n(1 - max(0, u - 0.6) * 2.5)}"/>')
        frames[f] = "".join(parts)
    return frames


# ------------------------------------------------------------------ a bomb appearing

def sparkle_defs():
    return radial("sparkle-glow", [(0, "#fff8d0", 0.85), (0.5, "#ffd860", 0.35), (1, "#ffb020", 0)])


def sparkle_frames():
    frames = {}
    for f in range(1, 6):
        u = (f - 1) / 4.0
        parts = [f'<circle r="{n(14 + 14 * u)}" fill="url(#sparkle-glow)" opacity="{n(1 - u * 0.8)}"/>']
        for k in range(6):
            a = 2 * math.pi * k / 6 + u * 0.9
            d = 14 + 18 * ease_out(u)
            r = 5.5 * (1 - u) + 1.5
            parts.append(f'<path d="{star(d * math.cos(a), d * math.sin(a), r, r * 0.3, 20 * f)}" fill="#fffbe2" '
                         f'stroke="#e0a020" stroke-width="0.5" opacity="{n(1 - u * 0.7)}"/>')
        frames[f] = "".join(parts)
    return frames


SYMBOLS = [
    ("bugs/bug_burst.svg", BURST_VIEW, burst_defs, burst_frames),
    ("bugs/bomb_blast.svg", BLAST_VIEW, blast_defs, blast_frames),
    ("bugs/bug_sparkle.svg", SPARKLE_VIEW, sparkle_defs, sparkle_frames),
]


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--preview", metavar="DIR", help="also write frame sheets into DIR")
    args = ap.parse_args()
    for rel, view, defs, frames in SYMBOLS:
        d, fr = defs(), frames()
        path = os.path.join(ART, rel)
        write(path, document(view, d, frames_body(fr)))
        print(f"{rel}: {len(fr)} frames")
        if args.preview:
            os.makedirs(args.preview, exist_ok=True)
            stem = os.path.splitext(os.path.basename(rel))[0]
            pitch = int(view[2])
            svg = os.path.join(args.preview, f"{stem}_grid.svg")
            write(svg, preview_grid(view, d, fr, 5, pitch, ["#2b1e14", "#e2c48e"]))
            if shutil.which("rsvg-convert"):
                subprocess.run(["rsvg-convert", "-o", os.path.join(args.preview, f"{stem}_grid.png"), svg], check=True)


if __name__ == "__main__":
    main()
