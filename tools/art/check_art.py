#!/usr/bin/env python3
"""Checks the SVGs in art/ against what the renderer relies on.

    python3 tools/art/check_art.py

Structure (any machine): frame groups present/absent as the game expects, sizes
and registration, data-slice on the stretchable pieces, unique ids, only
same-file references, nothing librsvg would need fonts, scripts or CSS for.
Pixels (needs rsvg-convert): each frame is rendered on its own with a wide
margin, then checked for ink outside its box, for the bug size, for each
colour's hue and for the gauge filling up frame by frame.
Exits non-zero and lists every problem found.
"""

import colorsys
import os
import re
import shutil
import struct
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET
import zlib

ROOT = os.path.abspath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
ART = os.path.join(ROOT, "art")
SVG = "{http://www.w3.org/2000/svg}"
XLINK = "{http://www.w3.org/1999/xlink}href"

# file -> (viewBox, frames that must have a group, frames that must not, needs data-slice)
EXPECT = {
    "bugs/bug.svg": ("-32 -32 64 64", set(range(1, 39)) - {29, 30}, {29, 30}, False),
    "bugs/bug_gauge.svg": ("-32 -32 64 64", set(range(1, 23)), set(), False),
    "bugs/cage.svg": ("-32 -32 64 64", set(range(1, 11)), set(), False),
    "ui/button.svg": ("0 0 200 48", {1, 2, 3, 4}, set(), True),
    "ui/panel.svg": ("0 0 320 240", set(), set(), True),
    "board/background.svg": ("0 0 800 600", set(range(1, 8)), set(), False),
}

FORBIDDEN = {"text", "tspan", "script", "style", "image", "foreignObject", "font", "iframe"}

# hue (degrees) each colour index must show; None = white (low saturation, bright)
HUES = [0, 30, 60, 120, 180, 240, 300, None]


# ------------------------------------------------------------------ structure

def check_structure(rel, problems):
    path = os.path.join(ART, rel)
    if not os.path.exists(path):
        problems.append(f"{rel}: missing")
        return None
    root = ET.parse(path).getroot()
    view, need, forbid, sliced = EXPECT[rel]
    vb = root.get("viewBox")
    if vb != view:
        problems.append(f"{rel}: viewBox {vb!r}, expected {view!r}")
    parts = view.split()
    if root.get("width") != parts[2] or root.get("height") != parts[3]:
        problems.append(f"{rel}: width/height {root.get('width')}x{root.get('height')} do not match the viewBox")
    if sliced:
        sl = root.get("data-slice", "")
        vals = [float(v) for v in sl.split()] if sl else []
        if len(vals) != 4:
            problems.append(f"{rel}: data-slice must hold four insets, has {sl!r}")
        else:
            L, T, R, B = vals
            if L + R >= float(parts[2]) or T + B >= float(parts[3]):
                problems.append(f"{rel}: data-slice {sl} leaves no middle to stretch")
    ids = {}
    for el in root.iter():
        tag = el.tag.replace(SVG, "")
        if tag in FORBIDDEN or tag.startswith("fe") or tag == "filter":
            problems.append(f"{rel}: uses <{tag}>")
        i = el.get("id")
        if i:
            if i in ids:
                problems.append(f"{rel}: id {i!r} used twice")
            ids[i] = el
        if el.get("style"):
            problems.append(f"{rel}: CSS style attribute on <{tag}>")
    for el in root.iter():
        for attr in (XLINK, "href"):
            ref = el.get(attr)
            if ref is not None:
                if not ref.startswith("#"):
                    problems.append(f"{rel}: external reference {ref!r}")
                elif ref[1:] not in ids:
                    problems.append(f"{rel}: dangling reference {ref!r}")
        for k, v in el.attrib.items():
            for ref in re.findall(r"url\(#([^)]+)\)", v):
                if ref not in ids:
                    problems.append(f"{rel}: dangling url(#{ref}) in {k}")
    frames = {}
    for el in root:
        m = re.fullmatch(r"frame(\d+)", el.get("id") or "")
        if m:
            frames[int(m.group(1))] = el
    for el in root.iter():
        m = re.fullmatch(r"frame(\d+)", el.get("id") or "")
        if m and el not in root:
            problems.append(f"{rel}: {el.get('id')} is not a top-level group")
    if need and set(frames) - need - forbid:
        problems.append(f"{rel}: unexpected frame groups {sorted(set(frames) - need)}")
    if need - set(frames):
        problems.append(f"{rel}: missing frame groups {sorted(need - set(frames))}")
    if forbid & set(frames):
        problems.append(f"{rel}: frames {sorted(forbid & set(frames))} must have no group")
    if not need and frames:
        problems.append(f"{rel}: a single picture must have no frame groups")
    return root, frames


# ------------------------------------------------------------------ pixels

def decode_png(data):
    """Minimal PNG reader for rsvg-convert output: 8-bit RGBA, not interlaced."""
    assert data[:8] == b"\x89PNG\r\n\x1a\n"
    pos, idat = 8, b""
    while pos < len(data):
        ln, typ = struct.unpack(">I4s", data[pos:pos + 8])
        chunk = data[pos + 8:pos + 8 + ln]
        if typ == b"IHDR":
            w, h, depth, ctype, _, _, interlace = struct.unpack(">IIBBBBB", chunk)
            assert depth == 8 and ctype == 6 and interlace == 0, "unexpected PNG format"
        elif typ == b"IDAT":
            idat += chunk
        pos += 12 + ln
    raw = zlib.decompress(idat)
    stride = w * 4
    out = bytearray(h * stride)
    prev = bytearray(stride)
    i = 0
    for y in range(h):
        f = raw[i]
        line = bytearray(raw[i + 1:i + 1 + stride])
        i += 1 + stride
        for x in range(stride):
            a = line[x - 4] if x >= 4 else 0
            b = prev[x]
            c = prev[x - 4] if x >= 4 else 0
            if f == 1:
                line[x] = (line[x] + a) & 255
            elif f == 2:
                line[x] = (line[x] + b) & 255
            elif f == 3:
                line[x] = (line[x] + (a + b) // 2) & 255
            elif f == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[x] = (line[x] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        out[y * stride:(y + 1) * stride] = line
        prev = line
    return w, h, out


def render_frame(path, frame, margin, tmp):
    """Render one frame group alone, with `margin` user units around the viewBox, 1 px per unit."""
    ET.register_namespace("", SVG[1:-1])
    ET.register_namespace("xlink", XLINK[1:XLINK.index("}")])
    root = ET.parse(path).getroot()
    # Drop every other frame group so only the wanted one is drawn, as the game does.
    for el in list(root):
        m = re.fullmatch(r"frame(\d+)", el.get("id") or "")
        if m and int(m.group(1)) != frame:
            root.remove(el)
    x, y, w, h = (float(v) for v in root.get("viewBox").split())
    nx, ny, nw, nh = x - margin, y - margin, w + 2 * margin, h + 2 * margin
    root.set("viewBox", f"{nx:g} {ny:g} {nw:g} {nh:g}")
    root.set("width", f"{nw:g}")
    root.set("height", f"{nh:g}")
    svg = os.path.join(tmp, "f.svg")
    ET.ElementTree(root).write(svg, encoding="utf-8", xml_declaration=True)
    png = subprocess.run(["rsvg-convert", svg], capture_output=True, check=True).stdout
    return decode_png(png)


def ink_box(img, thresh=8):
    w, h, px = img
    xs, ys = [], []
    for yy in range(h):
        row = px[yy * w * 4:(yy + 1) * w * 4]
        for xx in range(w):
            if row[xx * 4 + 3] > thresh:
                xs.append(xx)
                ys.append(yy)
    if not xs:
        return None
    return min(xs), min(ys), max(xs) + 1, max(ys) + 1


def colour_problem(img, want):
    """Does the bug's dominant colour match `want` (a hue in degrees, None = white)?

    Only opaque, reasonably bright pixels count (outlines, legs and bombs are dark).
    A coloured bug needs its most common hue (10-degree bins) near `want` and must
    be mostly saturated; a white bug needs more near-white pixels than coloured ones.
    """
    w, h, px = img
    bins = [0] * 36
    bright = whiteish = saturated = 0
    for i in range(0, len(px), 4):
        if px[i + 3] < 250:
            continue
        hh, ss, vv = colorsys.rgb_to_hsv(px[i] / 255, px[i + 1] / 255, px[i + 2] / 255)
        if vv < 0.35:
            continue
        bright += 1
        if ss < 0.15 and vv > 0.75:
            whiteish += 1
        elif ss > 0.4:
            saturated += 1
            bins[int(hh * 36) % 36] += 1
    if want is None:
        if whiteish <= saturated:
            return f"white bug has {whiteish} white against {saturated} coloured pixels"
        return None
    peak = max(range(36), key=lambda b: bins[b] + 0.5 * (bins[b - 1] + bins[(b + 1) % 36]))
    if hue_distance(peak * 10 + 5, want) > 20:
        return f"dominant hue {peak * 10 + 5}, expected {want}"
    if saturated < 0.5 * bright:
        return f"only {saturated} of {bright} bright pixels carry the colour"
    return None


def hue_distance(a, b):
    d = abs(a - b) % 360
    return min(d, 360 - d)


def check_pixels(problems):
    if not shutil.which("rsvg-convert"):
        print("rsvg-convert not found: pixel checks skipped")
        return
    m = 12
    with tempfile.TemporaryDirectory() as tmp:
        bug = os.path.join(ART, "bugs/bug.svg")
        for k in sorted(EXPECT["bugs/bug.svg"][1]):
            img = render_frame(bug, k, m, tmp)
            box = ink_box(img)
            if box is None:
                problems.append(f"bug frame {k}: draws nothing")
                continue
            x0, y0, x1, y1 = (v - m - 32 for v in box)
            if x0 < -32 or y0 < -32 or x1 > 32 or y1 > 32:
                problems.append(f"bug frame {k}: ink at {x0},{y0}..{x1},{y1} leaves the 64x64 box")
            if not 52 <= y1 - y0 <= 64:
                problems.append(f"bug frame {k}: {y1 - y0} units tall, a bug should fill 52..64")
            if k <= 8 or 11 <= k <= 18 or 21 <= k <= 28 or 31 <= k <= 38:
                problem = colour_problem(img, HUES[(k - 1) % 10])
                if problem:
                    problems.append(f"bug frame {k}: {problem}")
        gauge = os.path.join(ART, "bugs/bug_gauge.svg")
        lit = []
        empty = render_frame(gauge, 1, 0, tmp)[2]
        for k in range(1, 23):
            img = render_frame(gauge, k, 0, tmp)
            w, h, px = img
            # the fill: pixels much brighter than the empty gauge's dark track
            lit.append(sum(1 for i in range(0, len(px), 4)
                           if px[i + 3] > 200 and max(px[i:i + 3]) > max(empty[i:i + 3]) + 60))
            box = ink_box(render_frame(gauge, k, m, tmp))
            if box and (box[0] < m or box[1] < m or box[2] > m + 64 or box[3] > m + 64):
                problems.append(f"gauge frame {k}: ink leaves the 64x64 box")
        for k in range(1, 22):
            if lit[k] <= lit[k - 1]:
                problems.append(f"gauge frame {k + 1}: fill ({lit[k]} px) does not grow over frame {k} ({lit[k - 1]})")
        cage = os.path.join(ART, "bugs/cage.svg")
        prev = -1
        for k in range(1, 11):
            img = render_frame(cage, k, m, tmp)
            box = ink_box(img)
            if k == 1:
                if box is not None:
                    problems.append("cage frame 1 must be empty")
                continue
            if box is None:
                problems.append(f"cage frame {k}: draws nothing")
                continue
            if box[0] < m + 1 or box[1] < m + 1 or box[2] > m + 63 or box[3] > m + 63:
                problems.append(f"cage frame {k}: web leaves its 60x60 cell")
            ink = sum(1 for i in range(3, len(img[2]), 4) if img[2][i] > 8)
            if ink <= prev:
                problems.append(f"cage frame {k}: web does not grow over frame {k - 1}")
            prev = ink


def main():
    problems = []
    for rel in EXPECT:
        check_structure(rel, problems)
    check_pixels(problems)
    for p in problems:
        print("PROBLEM:", p)
    print(f"{len(problems)} problem(s)")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
