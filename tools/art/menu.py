#!/usr/bin/env python3
"""Writes the menu's art into art/menu/: the pyramid at dusk behind every screen, the dialog
panels, the high-score tabs and lines, the list's scroll bar and selection bar, and the options
widgets (slider and check box).

    python3 tools/art/menu.py

Panels are drawn at the exact size the menu places them, so their insets (the list well, the
scroll groove, the name field, the table) line up with the controls laid over them.
"""

import os
import random
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from svgkit import document, frames_body, linear, n, radial, write  # noqa: E402

ROOT = os.path.abspath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
OUT = os.path.join(ROOT, "art", "menu")

INK = "#3e2606"
GOLD = [(0, "#fff0b0"), (0.3, "#f0c24a"), (0.7, "#b07814"), (1, "#e8b844")]
PAPYRUS = [(0, "#f4e6bc"), (0.5, "#efdcaa"), (1, "#e6cf98")]
BURN = "#a8763a"


def rect(x, y, w, h, fill, rx=0, extra=""):
    r = f' rx="{n(rx)}"' if rx else ""
    return f'<rect x="{n(x)}" y="{n(y)}" width="{n(w)}" height="{n(h)}"{r} fill="{fill}"{extra}/>'


# ------------------------------------------------------------------ the picture

def polygon(points, fill, extra=""):
    pts = " ".join(f"{n(x)},{n(y)}" for x, y in points)
    return f'<polygon points="{pts}" fill="{fill}"{extra}/>'


def palm(x, y, s, col):
    """A palm silhouette standing at (x, y), s = scale."""
    trunk = (f'<path d="M{n(x - 3 * s)},{n(y)} C{n(x - 2 * s)},{n(y - 40 * s)} {n(x + 6 * s)},{n(y - 70 * s)} '
             f'{n(x + 10 * s)},{n(y - 92 * s)} L{n(x + 14 * s)},{n(y - 91 * s)} C{n(x + 10 * s)},{n(y - 68 * s)} '
             f'{n(x + 3 * s)},{n(y - 40 * s)} {n(x + 4 * s)},{n(y)}Z" fill="{col}"/>')
    top = (x + 12 * s, y - 92 * s)
    fronds = []
    for dx, dy, bend in ((-46, 4, -14), (-34, 22, -4), (-14, 30, 6), (40, 10, -12), (30, 28, 0), (8, 32, 10),
                         (-30, -12, -18), (26, -14, -16)):
        ex, ey = top[0] + dx * s, top[1] + dy * s
        cx, cy = top[0] + dx * s * 0.5, top[1] + (dy * 0.5 + bend) * s - 10 * s
        fronds.append(f'<path d="M{n(top[0])},{n(top[1])} Q{n(cx)},{n(cy)} {n(ex)},{n(ey)} '
                      f'Q{n(cx)},{n(cy + 7 * s)} {n(top[0])},{n(top[1] + 3 * s)}Z" fill="{col}"/>')
    return trunk + "".join(fronds)


def glyph_row(y, x0, x1, col, first=0):
    """A frieze of simple glyph-like marks: eyes, reeds, waves and circles in turn."""
    out = []
    x = x0
    k = first
    while x < x1 - 20:
        c = f'stroke="{col}" stroke-width="1.6" fill="none" stroke-linecap="round"'
        kind = k % 4
        if kind == 0:  # an eye
            out.append(f'<path d="M{n(x)},{n(y)} Q{n(x + 10)},{n(y - 8)} {n(x + 20)},{n(y)} '
                       f'Q{n(x + 10)},{n(y + 6)} {n(x)},{n(y)}Z" {c}/>'
                       f'<circle cx="{n(x + 10)}" cy="{n(y - 0.5)}" r="2.4" fill="{col}"/>'
                       f'<path d="M{n(x + 8)},{n(y + 4)} L{n(x + 6)},{n(y + 11)}" {c}/>')
        elif kind == 1:  # a reed
            out.append(f'<path d="M{n(x + 8)},{n(y + 11)} L{n(x + 8)},{n(y - 8)} Q{n(x + 14)},{n(y - 10)} '
                       f'{n(x + 13)},{n(y - 3)} L{n(x + 8)},{n(y - 2)}" {c}/>')
        elif kind == 2:  # water
            out.append(f'<path d="M{n(x)},{n(y + 2)} l4,-4 l4,4 l4,-4 l4,4 l4,-4" {c}/>')
        else:  # the sun disc with its rays
            out.append(f'<circle cx="{n(x + 9)}" cy="{n(y)}" r="5" {c}/>'
                       f'<circle cx="{n(x + 9)}" cy="{n(y)}" r="1.6" fill="{col}"/>')
        x += 34
        k += 1
    return "".join(out)


def picture():
    rnd = random.Random(7)
    defs = [
        linear("mp-sky", [(0, "#120e2e"), (0.28, "#2e1d4c"), (0.5, "#6a2c52"), (0.66, "#b8483e"),
                          (0.76, "#ec8a3a"), (0.8, "#f8c060")], x1=0, y1=0, x2=0, y2=520, user=True),
        radial("mp-glow", [(0, "#ffeab0", 0.9), (0.3, "#ffb060", 0.5), (1, "#ff8a3a", 0)],
               cx=640, cy=410, r=300, user=True, transform="translate(640 410) scale(1.25 0.7) translate(-640 -410)"),
        linear("mp-lit", [(0, "#f6b35c"), (0.45, "#d9843c"), (1, "#8a4426")], x1=560, y1=160, x2=520, y2=460,
               user=True),
        linear("mp-shade", [(0, "#7a3e36"), (0.5, "#4e2630"), (1, "#2e1622")], x1=300, y1=160, x2=200, y2=460,
               user=True),
        linear("mp-far", [(0, "#7c3c48"), (1, "#4a2434")], x1=0, y1=380, x2=0, y2=450, user=True),
        linear("mp-sand", [(0, "#c67a40"), (0.35, "#9a5232"), (1, "#4a2418")], x1=0, y1=430, x2=0, y2=520,
               user=True),
        linear("mp-near", [(0, "#7a3c26"), (1, "#301610")], x1=0, y1=460, x2=0, y2=520, user=True),
        linear("mp-band", [(0, "#2c1a14"), (1, "#140c0a")], x1=0, y1=504, x2=0, y2=600, user=True),
        linear("mp-trim", [(0, "#fff0b0"), (0.5, "#d9a23a"), (1, "#8a5a12")], x1=0, y1=502, x2=0, y2=510,
               user=True),
        radial("mp-moonglow", [(0, "#fff6d8", 0.22), (1, "#fff6d8", 0)], cx=112, cy=92, r=60, user=True),
        linear("mp-cap", [(0, "#fffbd0"), (0.5, "#f2c445"), (1, "#9a6810")], x1=392, y1=150, x2=412, y2=178,
               user=True),
    ]
    clip_l = [(400, 150), (58, 446), (470, 462)]
    clip_r = [(400, 150), (470, 462), (748, 438)]
    defs.append('<clipPath id="mp-clip-l">' + polygon(clip_l, "#000") + "</clipPath>")
    defs.append('<clipPath id="mp-clip-r">' + polygon(clip_r, "#000") + "</clipPath>")

    p = [rect(0, 0, 800, 600, "url(#mp-sky)")]
    # Stars fade out towards the glowing horizon.
    for _ in range(90):
        x, y = rnd.uniform(0, 800), rnd.uniform(0, 260) ** 1.0
        r = rnd.choice((0.6, 0.8, 1.0, 1.3))
        op = max(0.15, 0.95 - y / 300) * rnd.uniform(0.5, 1)
        p.append(f'<circle cx="{n(x)}" cy="{n(y)}" r="{n(r)}" fill="#fff8e0" opacity="{n(op)}"/>')
    # Dusk: the sun has gone down behind the dunes on the right and left its glow on the
    # horizon; the young moon, high on the left, is lit from that side.
    p.append('<circle cx="112" cy="92" r="60" fill="url(#mp-moonglow)"/>')
    p.append('<path d="M112,66 A22,22 0 0,1 112,110 A13,22 0 0,0 112,66Z" fill="#fff4cc" '
             'transform="rotate(-35 112 88)"/>')
    p.append(rect(0, 0, 800, 600, "url(#mp-glow)"))
    # Far dunes.
    p.append('<path d="M0,412 C90,392 170,404 250,398 C340,390 420,408 520,400 C610,392 700,404 800,396 '
             'L800,600 L0,600Z" fill="url(#mp-far)"/>')
    # Two small pyramids in the distance.
    p.append(polygon([(150, 322), (40, 424), (178, 430)], "#5a2a36"))
    p.append(polygon([(150, 322), (178, 430), (262, 420)], "#b05a3c"))
    p.append(polygon([(724, 352), (644, 426), (744, 430)], "#5e2c38"))
    p.append(polygon([(724, 352), (744, 430), (804, 422)], "#c86a40"))
    # The great pyramid: the face towards the sun is lit, the other in shadow.
    p.append(polygon(clip_l, "url(#mp-shade)"))
    p.append(polygon(clip_r, "url(#mp-lit)"))
    courses_l, courses_r = [], []
    for i in range(1, 27):
        y = 150 + i * 11.6
        courses_l.append(f'<path d="M40,{n(y + 4)} L480,{n(y + 0.8 * i * 0.6)}" stroke="#1e0e16" '
                         f'stroke-opacity="0.35" stroke-width="1"/>')
        courses_r.append(f'<path d="M460,{n(y + 0.8 * i * 0.6)} L760,{n(y - 2)}" stroke="#6a2c18" '
                         f'stroke-opacity="0.38" stroke-width="1"/>')
        # Staggered joints between the blocks.
        for j in range(12):
            xl = 400 - (j + (i % 2) * 0.5) * 26
            xr = 400 + (j + (i % 2) * 0.5) * 26
            courses_l.append(f'<path d="M{n(xl)},{n(y - 11)} l0,11" stroke="#1e0e16" stroke-opacity="0.18"/>')
            courses_r.append(f'<path d="M{n(xr + 60)},{n(y - 11)} l0,11" stroke="#6a2c18" stroke-opacity="0.2"/>')
    p.append('<g clip-path="url(#mp-clip-l)">' + "".join(courses_l) + "</g>")
    p.append('<g clip-path="url(#mp-clip-r)">' + "".join(courses_r) + "</g>")
    # The ridge catches the last light.
    p.append('<path d="M400,150 L470,462" stroke="#ffd690" stroke-opacity="0.65" stroke-width="2"/>')
    # The gilded capstone.
    p.append(polygon([(400, 150), (386, 178), (412, 181)], "#8a5a12"))
    p.append(polygon([(400, 150), (412, 181), (426, 176)], "url(#mp-cap)"))
    p.append('<circle cx="404" cy="158" r="2.2" fill="#ffffff" opacity="0.9"/>')
    p.append('<path d="M392,158 L416,158 M404,146 L404,170" stroke="#fffbe0" stroke-width="0.8" opacity="0.7"/>')
    # Sand in front, and a nearer dune ridge.
    p.append('<path d="M0,446 C120,432 230,452 360,454 C470,456 600,436 800,430 L800,600 L0,600Z" '
             'fill="url(#mp-sand)"/>')
    p.append('<path d="M0,486 C140,470 260,492 400,488 C540,484 660,468 800,476 L800,600 L0,600Z" '
             'fill="url(#mp-near)"/>')
    for i in range(6):
        y = 458 + i * 7
        p.append(f'<path d="M{n(20 + i * 30)},{n(y)} C{n(200 + i * 10)},{n(y - 8)} {n(420 - i * 8)},{n(y + 6)} '
                 f'{n(620 - i * 20)},{n(y - 4)}" stroke="#f0a660" stroke-opacity="0.16" fill="none"/>')
    # Palms at the edges of the oasis.
    p.append(palm(46, 492, 1.05, "#1c0c0e"))
    p.append(palm(86, 486, 0.8, "#241012"))
    p.append(palm(752, 480, 0.95, "#1c0c0e"))
    # The stone ledge the welcome line sits on, with a gold trim and a frieze of glyphs below.
    p.append(rect(0, 504, 800, 96, "url(#mp-band)"))
    p.append(rect(0, 502, 800, 6, "url(#mp-trim)"))
    p.append(rect(0, 508, 800, 1.2, "#000000", extra=' opacity="0.6"'))
    p.append(rect(0, 564, 800, 1.2, "#b88a3a", extra=' opacity="0.55"'))
    p.append(rect(0, 596, 800, 1.2, "#b88a3a", extra=' opacity="0.55"'))
    p.append(glyph_row(581, 14, 800, "#8a6a3a"))
    return "\n".join(defs), "\n".join(p)


# ------------------------------------------------------------------ panels

def panel(pid, w, h):
    """A papyrus sheet in a gold frame, w by h, ids prefixed with `pid`."""
    defs = [
        linear(f"{pid}-gold", GOLD, x1=0, y1=0, x2=0, y2=h, user=True),
        linear(f"{pid}-goldside", [(0, "#fff0b0"), (0.5, "#e2b040"), (1, "#9a6810")]),
        linear(f"{pid}-papyrus", PAPYRUS, x1=0, y1=10, x2=0, y2=h - 10, user=True),
        linear(f"{pid}-burn-t", [(0, BURN, 0.55), (1, BURN, 0)], x1=0, y1=10, x2=0, y2=30, user=True),
        linear(f"{pid}-burn-b", [(0, BURN, 0), (1, BURN, 0.55)], x1=0, y1=h - 30, x2=0, y2=h - 10, user=True),
        linear(f"{pid}-burn-l", [(0, BURN, 0.55), (1, BURN, 0)], x1=10, y1=0, x2=30, y2=0, user=True),
        linear(f"{pid}-burn-r", [(0, BURN, 0), (1, BURN, 0.55)], x1=w - 30, y1=0, x2=w - 10, y2=0, user=True),
        linear(f"{pid}-lapis", [(0, "#5a86e6"), (1, "#1a3584")]),
    ]
    petals = "".join(
        f'<path d="M21,21 C24.5,18.5 30.5,21 34,34 C21,30.5 18.5,24.5 21,21Z" transform="rotate({a} 21 21)" '
        f'fill="url(#{pid}-goldside)" stroke="#4a2e08" stroke-width="0.9"/>' for a in (-26, 0, 26))
    corner = (petals + f'<circle cx="15" cy="15" r="12.5" fill="url(#{pid}-goldside)" stroke="#4a2e08" '
              f'stroke-width="1.2"/><circle cx="15" cy="15" r="8.2" fill="url(#{pid}-lapis)" stroke="#4a2e08"/>'
              '<circle cx="15" cy="15" r="3.2" fill="#ffd75a" stroke="#4a2e08" stroke-width="0.8"/>')
    defs.append(f'<g id="{pid}-corner">{corner}</g>')
    p = [
        rect(0.5, 0.5, w - 1, h - 1, f"url(#{pid}-gold)", 12, f' stroke="{INK}"'),
        rect(2, 2, w - 4, h - 4, "none", 10.5, ' stroke="#fff4c4" stroke-opacity="0.55"'),
        rect(3.9, 3.9, w - 7.8, h - 7.8, "none", 9, ' stroke="#3a2408" stroke-width="2.4"'),
        rect(3.9, 3.9, w - 7.8, h - 7.8, "none", 9, ' stroke="#2c55b0" stroke-width="1.3"'),
        rect(7.5, 7.5, w - 15, h - 15, "#3a2408", 6.5),
        rect(9.5, 9.5, w - 19, h - 19, f"url(#{pid}-papyrus)", 5),
        rect(10, 10, w - 20, 20, f"url(#{pid}-burn-t)"),
        rect(10, h - 30, w - 20, 20, f"url(#{pid}-burn-b)"),
        rect(10, 10, 20, h - 20, f"url(#{pid}-burn-l)"),
        rect(w - 30, 10, 20, h - 20, f"url(#{pid}-burn-r)"),
        rect(17, 17, w - 34, h - 34, "none", 2, ' stroke="#8a5a1a" stroke-opacity="0.75" stroke-width="1.4"'),
        rect(20.5, 20.5, w - 41, h - 41, "none", 1, ' stroke="#8a5a1a" stroke-opacity="0.45" stroke-width="0.7"'),
        f'<use xlink:href="#{pid}-corner"/>',
        f'<use xlink:href="#{pid}-corner" transform="translate({n(w)},0) scale(-1,1)"/>',
        f'<use xlink:href="#{pid}-corner" transform="translate(0,{n(h)}) scale(1,-1)"/>',
        f'<use xlink:href="#{pid}-corner" transform="translate({n(w)},{n(h)}) scale(-1,-1)"/>',
    ]
    for (x, y) in ((15, 15), (w - 15, 15), (15, h - 15), (w - 15, h - 15)):
        p.append(f'<circle cx="{n(x - 2.6)}" cy="{n(y - 2.8)}" r="2.2" fill="#ffffff" opacity="0.55"/>')
    return defs, p


def well(x, y, w, h, fill="#f8edcc", rx=3):
    """A sunken area of the sheet: a shadowed ink edge and a lighter ground."""
    return (rect(x - 1.5, y - 1.5, w + 3, h + 3, "#6a4210", rx + 1, ' opacity="0.85"')
            + rect(x, y, w, h, fill, rx)
            + rect(x, y, w, 3, "#000000", 0, ' opacity="0.12"'))


def rule(x0, x1, y):
    return (f'<path d="M{n(x0)},{n(y)} L{n(x1)},{n(y)}" stroke="#8a5a1a" stroke-opacity="0.6" stroke-width="1.2"/>'
            f'<circle cx="{n((x0 + x1) / 2)}" cy="{n(y)}" r="2.4" fill="#c8902a" stroke="#6a4210" '
            f'stroke-width="0.8"/>')


def list_panel():
    # Stage origin (172, 160): rows 199..579 x 208..368, scroll bar 583..601 x 206..367.
    defs, p = panel("lp", 458, 316)
    p.append(well(24, 46, 387, 163))
    for i in range(1, 8):
        y = 49 + i * 20
        p.append(f'<path d="M30,{n(y)} L405,{n(y)}" stroke="#c8a868" stroke-opacity="0.45" stroke-width="0.8"/>')
    p.append(well(411, 46, 18, 161, "#4a2e10", 2))
    p.append(rule(40, 418, 228))
    return "\n".join(defs), "\n".join(p)


def name_panel():
    # Stage origin (250, 215): the field is 141 by 22 at (329.5, 275).
    defs, p = panel("np", 300, 170)
    p.append(well(76.5, 57, 149, 28, "#fffaf0", 3))
    return "\n".join(defs), "\n".join(p)


def options_panel():
    # Stage origin (210, 123): the title, the language, the two volumes, the two boxes, OK.
    defs, p = panel("op", 384, 382)
    p.append(rule(40, 344, 52))
    p.append(rule(40, 344, 179))
    p.append(rule(40, 344, 265))
    return "\n".join(defs), "\n".join(p)


def hiscore_panel():
    # Stage origin (124, 66): tabs at y 124 stand on the table, which starts at y 156; the lines
    # run from x 268 to 533, with a column of glyphs in the margin on either side.
    defs, p = panel("hp", 558, 456)
    p.append(well(40, 90, 479, 222, "#f6e8c2", 4))
    for side_x in (67, 457):
        p.append(f'<path d="M{n(side_x - 14)},98 L{n(side_x - 14)},304 M{n(side_x + 34)},98 L{n(side_x + 34)},304" '
                 f'stroke="#b08848" stroke-opacity="0.45" stroke-width="0.8"/>')
        for k in range(6):
            p.append(glyph_row(114 + k * 35, side_x, side_x + 40, "#b08848", first=k + (side_x > 200) * 2))
    for i in range(10):
        y = 97.3 + i * 21
        if i % 2:
            p.append(rect(134, y, 290, 21, "#d8b878", 0, ' opacity="0.25"'))
    p.append(f'<path d="M175,94 L175,308" stroke="#b08848" stroke-opacity="0.5" stroke-width="0.8"/>')
    p.append(f'<path d="M332.5,94 L332.5,308" stroke="#b08848" stroke-opacity="0.5" stroke-width="0.8"/>')
    p.append(rule(150, 408, 352))
    return "\n".join(defs), "\n".join(p)


# ------------------------------------------------------------------ small pieces

LAPIS = {1: ("#4a74d8", "#2748a4", "#182f78"), 2: ("#6a98f4", "#3a62c8", "#23429a"),
         3: ("#132a66", "#1a3780", "#21439a")}


def tab():
    w, h = 130, 32
    defs = [linear("tb-gold", GOLD, x1=0, y1=0, x2=0, y2=h, user=True),
            linear("tb-cur", [(0, "#f0c050"), (0.6, "#c48a22"), (1, "#a8701a")], x1=0, y1=0, x2=0, y2=h,
                   user=True)]
    for k, (a, b, c) in LAPIS.items():
        defs.append(linear(f"tb-f{k}", [(0, a), (0.5, b), (1, c)], x1=0, y1=4, x2=0, y2=h, user=True))

    def shape(inset, fill, extra=""):
        i = inset
        return (f'<path d="M{n(i)},{n(h)} L{n(i)},{n(8 + i)} Q{n(i)},{n(i)} {n(8 + i)},{n(i)} '
                f'L{n(w - 8 - i)},{n(i)} Q{n(w - i)},{n(i)} {n(w - i)},{n(8 + i)} L{n(w - i)},{n(h)}Z" '
                f'fill="{fill}"{extra}/>')

    frames = {}
    for k in (1, 2, 3):
        parts = [shape(0.5, "url(#tb-gold)", f' stroke="{INK}"'), shape(4, "url(#tb-f%d)" % k)]
        if k == 2:
            parts.append(shape(5, "none", ' stroke="#ffd27a" stroke-width="1.6" stroke-opacity="0.8"'))
        if k != 3:
            parts.append(rect(8, 6, w - 16, 9, "#ffffff", 3, ' opacity="0.18"'))
        frames[k] = "".join(parts)
    frames[4] = (shape(0.5, "url(#tb-gold)", f' stroke="{INK}"') + shape(4, "url(#tb-cur)")
                 + rect(8, 6, w - 16, 9, "#fff6d0", 3, ' opacity="0.3"'))
    return (0, 0, w, h), "\n".join(defs), frames


def score_line():
    defs = linear("sl-band", [(0, "#a86a1e"), (0.5, "#8a5212"), (1, "#6a3a0a")], x1=0, y1=0, x2=0, y2=21,
                  user=True)
    band = (rect(0, 0.5, 266, 20, "url(#sl-band)", 4, f' stroke="{INK}" stroke-width="0.8"')
            + rect(3, 2, 260, 5, "#ffe7a8", 2, ' opacity="0.25"'))
    return (0, 0, 266, 21), defs, {1: "", 2: band}


def selection_bar():
    defs = linear("sb-fill", [(0, "#ffe48a", 0.85), (0.5, "#f0c24a", 0.75), (1, "#c8902a", 0.8)],
                  x1=0, y1=0, x2=0, y2=20, user=True)
    body = (rect(0.5, 0.5, 377, 19, "url(#sb-fill)", 3, ' stroke="#8a5a12" stroke-width="1"')
            + rect(2, 1.5, 374, 1, "#ffffff", 0, ' opacity="0.6"'))
    return (0, 0, 378, 20), defs, body


def scroll_mid():
    defs = linear("sm-fill", [(0, "#fff0b0"), (0.35, "#f0c24a"), (0.75, "#b07814"), (1, "#7a5010")],
                  x1=0, y1=0, x2=18, y2=0, user=True)
    body = (rect(1, 0, 16, 10, "url(#sm-fill)")
            + rect(1, 0, 0.8, 10, INK) + rect(16.2, 0, 0.8, 10, INK)
            + rect(7.5, 0, 3, 10, "#2c55b0", 0, ' opacity="0.8"'))
    return (0, 0, 18, 10), defs, body


def scroll_bot():
    body = rect(1, 0, 16, 2, INK, 0.8)
    return (0, 0, 18, 2), "", body


def arrow(name, up):
    w, h = 18, 16
    defs = [linear(f"{name}-gold", GOLD, x1=0, y1=0, x2=0, y2=h, user=True)]
    for k, (a, b, c) in LAPIS.items():
        defs.append(linear(f"{name}-f{k}", [(0, a), (0.5, b), (1, c)], x1=0, y1=2, x2=0, y2=14, user=True))
    tri = "9,4 14,11 4,11" if up else "4,5 14,5 9,12"
    frames = {}
    for k in (1, 2, 3):
        frames[k] = (rect(0.5, 0.5, 17, 15, f"url(#{name}-gold)", 3, f' stroke="{INK}"')
                     + rect(2.5, 2.5, 13, 11, f"url(#{name}-f{k})", 2)
                     + f'<polygon points="{tri}" fill="{"#fff6d0" if k != 3 else "#d8c890"}" '
                       f'stroke="{INK}" stroke-width="0.6"/>')
    return (0, 0, w, h), "\n".join(defs), frames


def slider_track():
    defs = linear("st-gold", GOLD, x1=0, y1=0, x2=0, y2=10, user=True)
    body = (rect(0.5, 0.5, 148, 9, "url(#st-gold)", 4.5, f' stroke="{INK}"')
            + rect(3, 3, 143, 4, "#2a1806", 2))
    return (0, 0, 149, 10), defs, body


def slider_knob():
    defs = "\n".join([linear("sk-gold", GOLD, x1=0, y1=0, x2=14, y2=0, user=True),
                      linear("sk-lapis", [(0, "#5a86e6"), (1, "#1a3584")], x1=0, y1=0, x2=0, y2=27, user=True)])
    body = (rect(0.5, 0.5, 13, 26, "url(#sk-gold)", 3, f' stroke="{INK}"')
            + rect(4.5, 4, 5, 19, "url(#sk-lapis)", 1.5, f' stroke="{INK}" stroke-width="0.6"')
            + rect(2, 2, 10, 1, "#ffffff", 0, ' opacity="0.6"'))
    return (0, 0, 14, 27), defs, body


def check_box():
    defs = linear("cb-gold", GOLD, x1=0, y1=0, x2=0, y2=27, user=True)
    box = (rect(0.5, 0.5, 26, 26, "url(#cb-gold)", 4, f' stroke="{INK}"')
           + rect(4, 4, 19, 19, "#fbf2d8", 2, ' stroke="#6a4210" stroke-width="1"')
           + rect(4, 4, 19, 3, "#000000", 0, ' opacity="0.12"'))
    tick_mark = ('<path d="M7.5,14 L12,19 L20.5,7.5" fill="none" stroke="#1a3584" stroke-width="3.4" '
                 'stroke-linecap="round" stroke-linejoin="round"/>')
    return (0, 0, 27, 27), defs, {1: box + tick_mark, 2: box}


# ------------------------------------------------------------------ output

def symbols():
    """(file name, viewBox, defs, frames dict or None, plain body or None)."""
    out = []
    d, body = picture()
    out.append(("menu_picture.svg", (0, 0, 800, 600), d, None, body))
    for name, fn, view in (("menu_list_panel.svg", list_panel, (0, 0, 458, 316)),
                           ("menu_name_panel.svg", name_panel, (0, 0, 300, 170)),
                           ("menu_options_panel.svg", options_panel, (0, 0, 384, 382)),
                           ("menu_hiscore_panel.svg", hiscore_panel, (0, 0, 558, 456))):
        d, body = fn()
        out.append((name, view, d, None, body))
    for name, fn in (("menu_tab.svg", tab), ("menu_score_line.svg", score_line), ("menu_check_box.svg", check_box),
                     ("menu_scroll_up.svg", lambda: arrow("su", True)),
                     ("menu_scroll_down.svg", lambda: arrow("sd", False))):
        view, d, frames = fn()
        out.append((name, view, d, frames, None))
    for name, fn in (("menu_selection_bar.svg", selection_bar), ("menu_scroll_mid.svg", scroll_mid),
                     ("menu_scroll_bot.svg", scroll_bot), ("menu_slider_track.svg", slider_track),
                     ("menu_slider_knob.svg", slider_knob)):
        view, d, body = fn()
        out.append((name, view, d, None, body))
    return out


def main():
    for name, view, defs, frames, body in symbols():
        content = frames_body(frames) if frames is not None else body
        write(os.path.join(OUT, name), document(view, defs, content))
    print(f"wrote {len(symbols())} symbols to {os.path.relpath(OUT, ROOT)}")


if __name__ == "__main__":
    main()
