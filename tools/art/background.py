"""The pyramid chamber behind the board: seven variations of one 800 x 600 wall.

Layout the game relies on: the board sits on a dark recess at x 335..695,
y 110..470. The left panel (x 10..212) holds the next bug's niche, the time row
and a painted relief; it ends where the gun's path round the board begins
(x 217), so the gun never passes over it. The score and level plates are clips
of their own above the frieze.
"""

import random

from svgkit import linear, n, radial, shade

VIEW = (0, 0, 800, 600)
W, H = 800, 600

BOARD = (335, 110, 360, 360)
LEFT = (16, 134, 190, 352)  # the recess is drawn 6 px wider and 10 px taller

CEIL_Y = 12          # dark ceiling band above the friezes
KHEKER_Y = (14, 34)  # row of bundled-reed finials
GLYPH_Y = (37, 83)   # painted glyph frieze
WALL_Y = (87, 540)
DADO_Y = (544, 600)

PALETTES = {
    1: dict(wall="#d4ad6e", mortar="#8a6638", frieze="#ecd9a8", ink="#1f3f86", accent="#a8321e",
            kheker=("#2a58b0", "#b8321e", "#2a8a6a"), board="#2a1d12", left="#7a5934", ceil="#3a2814",
            dado=("#1f3f86", "#b8321e", "#e8b030", "#2a8a6a"), gold="#f0c04a"),
    2: dict(wall="#c4846a", mortar="#6a3a2a", frieze="#f0d6bc", ink="#1d5f5a", accent="#8a2a22",
            kheker=("#1d5f5a", "#e0b040", "#8a2a22"), board="#271514", left="#6c3a2c", ceil="#2e1612",
            dado=("#1d5f5a", "#8a2a22", "#e0b040", "#f0d6bc"), gold="#eab84a"),
    3: dict(wall="#e0d2b4", mortar="#a4937a", frieze="#2c4c8c", ink="#f2ca5a", accent="#f2ca5a",
            kheker=("#c83a22", "#2c4c8c", "#e8b838"), board="#232833", left="#8a7d66", ceil="#3a3428",
            dado=("#2c4c8c", "#c83a22", "#e8b838", "#2a8a6a"), gold="#f2c650"),
    4: dict(wall="#b07a40", mortar="#5a3a18", frieze="#2e2012", ink="#e8b84a", accent="#e8b84a",
            kheker=("#e8b84a", "#a02e1a", "#2c6a8a"), board="#1e140b", left="#5c3d1e", ceil="#1e140a",
            dado=("#2c6a8a", "#a02e1a", "#e8b84a", "#2e2012"), gold="#e8b440"),
    5: dict(wall="#6e6a63", mortar="#34322f", frieze="#1e7470", ink="#f2d27a", accent="#f2d27a",
            kheker=("#1e7470", "#f2d27a", "#b8442a"), board="#141a1c", left="#3e3c38", ceil="#1a1918",
            dado=("#1e7470", "#b8442a", "#f2d27a", "#2a2a2a"), gold="#e8c05a"),
    6: dict(wall="#8e93a6", mortar="#4a4e60", frieze="#d8bd74", ink="#1e2c5c", accent="#7a2a40",
            kheker=("#1e2c5c", "#c8a040", "#7a2a40"), board="#151827", left="#4c5064", ceil="#1a1c28",
            dado=("#1e2c5c", "#7a2a40", "#c8a040", "#d8bd74"), gold="#e0b850"),
    7: dict(wall="#e0b352", mortar="#90621a", frieze="#8a2616", ink="#ffd866", accent="#ffd866",
            kheker=("#ffd866", "#1f3f86", "#8a2616"), board="#2a180a", left="#866024", ceil="#3a2008",
            dado=("#1f3f86", "#8a2616", "#ffd866", "#2a8a6a"), gold="#ffd050"),
}

# What sets the frames apart beyond colour.
FEATURES = {
    1: dict(right="sconces", sun=True, dado="blocks", cracks=False, studs=False),
    2: dict(right="column", sun=False, dado="zigzag", cracks=True, studs=False),
    3: dict(right="sconces", sun=True, dado="rosettes", cracks=False, studs=False),
    4: dict(right="column", sun=True, dado="blocks", cracks=False, studs=True),
    5: dict(right="sconces", sun=False, dado="zigzag", cracks=True, studs=False),
    6: dict(right="column", sun=True, dado="rosettes", cracks=False, studs=False),
    7: dict(right="sconces", sun=True, dado="blocks", cracks=False, studs=True),
}


# ------------------------------------------------------------------ glyphs
# Each glyph is drawn in a 40 x 46 cell in currentColor, so one set serves every frame.

GLYPHS = [
    # eye with brow and cheek mark
    '<path d="M8,22 Q20,12 32,22 Q20,30 8,22Z" fill="none" stroke="currentColor" stroke-width="2.2"/>'
    '<circle cx="20" cy="21.5" r="3.6" fill="currentColor"/>'
    '<path d="M8,14 Q20,8 33,14" fill="none" stroke="currentColor" stroke-width="2.4"/>'
    '<path d="M16,27 L15,36 M22,27 Q27,38 31,32" fill="none" stroke="currentColor" stroke-width="2"/>',
    # ankh
    '<ellipse cx="20" cy="13" rx="5" ry="6.5" fill="none" stroke="currentColor" stroke-width="2.6"/>'
    '<path d="M11,21 L29,21 M20,19 L20,39" stroke="currentColor" stroke-width="3" fill="none"/>',
    # water
    '<path d="M6,14 L10,10 L14,14 L18,10 L22,14 L26,10 L30,14 L34,10 M6,24 L10,20 L14,24 L18,20 L22,24 '
    'L26,20 L30,24 L34,20 M6,34 L10,30 L14,34 L18,30 L22,34 L26,30 L30,34 L34,30" fill="none" '
    'stroke="currentColor" stroke-width="1.9"/>',
    # reed leaf
    '<path d="M20,40 C14,28 14,14 22,5 C26,16 25,30 20,40Z" fill="currentColor"/>'
    '<path d="M20,38 C22,30 22,18 22,8" stroke="#000" stroke-opacity="0.25" stroke-width="1" fill="none"/>',
    # sun disc on a horizon
    '<circle cx="20" cy="19" r="9" fill="none" stroke="currentColor" stroke-width="2.4"/>'
    '<circle cx="20" cy="19" r="3" fill="currentColor"/>'
    '<path d="M6,36 L34,36" stroke="currentColor" stroke-width="2.6"/>',
    # bird
    '<path d="M10,30 C12,22 20,18 27,20 L31,14 C33,12 36,13 35,16 L32,20 C30,28 24,32 14,32 L6,36Z" '
    'fill="currentColor"/><path d="M18,32 L17,40 M23,31 L24,40" stroke="currentColor" stroke-width="1.8"/>',
    # little scarab
    '<ellipse cx="20" cy="24" rx="7" ry="9" fill="currentColor"/>'
    '<circle cx="20" cy="12.5" r="3.6" fill="currentColor"/>'
    '<path d="M13,18 L7,13 M13,24 L6,24 M13,30 L7,36 M27,18 L33,13 M27,24 L34,24 M27,30 L33,36" '
    'stroke="currentColor" stroke-width="1.8"/>'
    '<path d="M20,17 L20,32" stroke="#000" stroke-opacity="0.35" stroke-width="1"/>',
    # pillar with capital bars
    '<path d="M16,8 L24,8 L24,40 L16,40Z" fill="currentColor"/>'
    '<path d="M11,9 L29,9 M11,14 L29,14 M11,19 L29,19 M11,24 L29,24" stroke="currentColor" '
    'stroke-width="2.4"/>',
    # lotus
    '<path d="M20,32 C13,28 10,18 12,10 C17,14 19,22 20,32Z M20,32 C27,28 30,18 28,10 C23,14 21,22 20,32Z '
    'M20,30 C17,22 17,12 20,6 C23,12 23,22 20,30Z" fill="currentColor"/>'
    '<path d="M20,31 L20,40 M12,40 L28,40" stroke="currentColor" stroke-width="2.2"/>',
    # feather
    '<path d="M18,40 C16,28 16,14 24,5 C27,10 26,18 23,24 C22,30 21,36 18,40Z" fill="currentColor"/>'
    '<path d="M18,40 L23,8" stroke="#000" stroke-opacity="0.3" stroke-width="1"/>',
    # serpent
    '<path d="M6,36 C12,36 12,26 18,26 C24,26 24,36 30,34 C34,32 33,22 29,16 C27,12 30,8 34,9" '
    'fill="none" stroke="currentColor" stroke-width="2.6" stroke-linecap="round"/>'
    '<circle cx="34" cy="9.5" r="2.4" fill="currentColor"/>',
    # loaf over a line
    '<path d="M9,28 A11,11 0 0 1 31,28Z" fill="currentColor"/>'
    '<path d="M7,34 L33,34" stroke="currentColor" stroke-width="2.6"/>'
    '<circle cx="15" cy="11" r="2.4" fill="currentColor"/><circle cx="25" cy="11" r="2.4" fill="currentColor"/>',
    # sceptre
    '<path d="M20,40 L20,11 L27,7" fill="none" stroke="currentColor" stroke-width="2.6" '
    'stroke-linejoin="round"/><path d="M16,40 L20,35 L24,40" fill="none" stroke="currentColor" '
    'stroke-width="2"/><path d="M14,22 L26,22" stroke="currentColor" stroke-width="2"/>',
    # basket with handles
    '<path d="M7,22 L33,22 A13,11 0 0 1 7,22Z" fill="currentColor"/>'
    '<path d="M12,22 Q12,12 20,12 Q28,12 28,22" fill="none" stroke="currentColor" stroke-width="2"/>',
]


def glyph_defs():
    return "\n".join(f'<g id="glyph{i}">{g}</g>' for i, g in enumerate(GLYPHS))


def kheker_def():
    # one bundled-reed finial: a rounded top, a knot and a waist
    return ('<g id="kheker"><path d="M1,20 L1,7 C1,1 11,1 11,7 L11,20Z" fill="currentColor" '
            'stroke="#1a1008" stroke-width="0.8"/>'
            '<circle cx="6" cy="6.5" r="2.2" fill="#1a1008" opacity="0.55"/>'
            '<path d="M1.5,12 L10.5,12 M1.5,14.5 L10.5,14.5" stroke="#1a1008" stroke-width="0.9" opacity="0.7"/>'
            '</g>'
            '<g id="kheker-row">' + "".join(f'<use xlink:href="#kheker" x="{36 * j}"/>' for j in range(23))
            + '</g>')


# ------------------------------------------------------------------ pieces

def wall_blocks(pal, rng):
    """Sandstone courses in running bond, each block a little different."""
    y0, y1 = WALL_Y
    out = [f'<rect x="0" y="{y0}" width="{W}" height="{y1 - y0}" fill="{pal["mortar"]}"/>']
    hi, lo = [], []
    course = 38
    y = y0
    row = 0
    while y < y1:
        h = min(course, y1 - y)
        x = -round(rng.uniform(10, 60)) if row % 2 else -round(rng.uniform(40, 90))
        while x < W:
            w = round(rng.uniform(70, 118))
            t = rng.uniform(-0.09, 0.08)
            col = shade(pal["wall"], t)
            bx, by, bw, bh = x + 1, y + 1, w - 2, h - 2
            x += w
            if hidden(bx, by, bw, bh):
                continue
            out.append(f'<rect x="{bx}" y="{by}" width="{bw}" height="{bh}" rx="1.5" fill="{col}"/>')
            hi.append(f"M{bx + 1},{by + 1}h{bw - 2}")
            lo.append(f"M{bx + 1},{by + bh - 1}h{bw - 2}")
        y += course
        row += 1
    out.append(f'<path d="{" ".join(hi)}" stroke="#ffffff" stroke-opacity="0.22" stroke-width="1.4"/>')
    out.append(f'<path d="{" ".join(lo)}" stroke="#000000" stroke-opacity="0.2" stroke-width="1.4"/>')
    return "".join(out)


def hidden(x, y, w, h):
    """True when a block lies entirely behind one of the two recessed panels."""
    for (rx, ry, rw, rh) in ((LEFT[0] - 11, LEFT[1] - 15, LEFT[2] + 22, LEFT[3] + 30),
                             (BOARD[0] - 15, BOARD[1] - 15, BOARD[2] + 30, BOARD[3] + 30)):
        if x >= rx and y >= ry and x + w <= rx + rw and y + h <= ry + rh:
            return True
    return False


def wall_cracks(rng):
    parts = []
    for (x, y) in [(60, 500), (240, 90), (720, 480), (310, 520), (770, 110)]:
        pts = [(x, y)]
        for _ in range(5):
            x += rng.uniform(-9, 9)
            y += rng.uniform(5, 11)
            pts.append((x, y))
        parts.append("M" + " L".join(f"{n(a)},{n(b)}" for a, b in pts))
    d = " ".join(parts)
    return (f'<path d="{d}" fill="none" stroke="#000000" stroke-opacity="0.35" stroke-width="1.3"/>'
            f'<path d="{d}" fill="none" stroke="#ffffff" stroke-opacity="0.15" stroke-width="0.7" '
            f'transform="translate(0.8,0.8)"/>')


def gold_line(y, h, pal):
    return (f'<rect x="0" y="{n(y)}" width="{W}" height="{n(h)}" fill="url(#bg-gold)"/>'
            f'<path d="M0,{n(y + 0.4)} L{W},{n(y + 0.4)}" stroke="#fff6c8" stroke-opacity="0.6" stroke-width="0.8"/>'
            f'<path d="M0,{n(y + h)} L{W},{n(y + h)}" stroke="#2a1806" stroke-opacity="0.7" stroke-width="1"/>')


def friezes(pal, feat, rng):
    p = [f'<rect x="0" y="0" width="{W}" height="{KHEKER_Y[1]}" fill="{pal["ceil"]}"/>']
    p.append(gold_line(CEIL_Y, 2, pal))
    # reed finials
    for i in range(3):
        p.append(f'<use xlink:href="#kheker-row" x="{-4 + 12 * i}" y="{KHEKER_Y[0]}" color="{pal["kheker"][i]}"/>')
    p.append(gold_line(KHEKER_Y[1], 3, pal))
    g0, g1 = GLYPH_Y
    p.append(f'<rect x="0" y="{g0}" width="{W}" height="{g1 - g0}" fill="{pal["frieze"]}"/>')
    p.append(f'<rect x="0" y="{g0}" width="{W}" height="{g1 - g0}" fill="url(#bg-frieze-shade)"/>')
    sun_cells = set(range(11, 15)) if feat["sun"] else set()
    order = list(range(len(GLYPHS)))
    rng.shuffle(order)
    dividers = []
    k = 0
    for i in range(21):
        x = -5 + 40 * i
        if i - 1 not in sun_cells or i not in sun_cells:
            dividers.append(f"M{x},{g0 + 3} L{x},{g1 - 3}")
        if i in sun_cells:
            continue
        gi = order[k % len(order)]
        k += 1
        col = pal["accent"] if (k % 4 == 0) else pal["ink"]
        p.append(f'<use xlink:href="#glyph{gi}" x="{x}" y="{g0}" color="{col}"/>')
    p.append(f'<path d="{" ".join(dividers)}" stroke="{pal["ink"]}" stroke-opacity="0.45" stroke-width="1.2"/>')
    if feat["sun"]:
        p.append(winged_sun(pal))
    p.append(gold_line(g1, 4, pal))
    return "".join(p)


SUN = (515, 60)


def wing_rows(cx, cy):
    """The three feather rows of each wing, back row first."""
    rows = [("#1f4fa8", 0), ("#2a9a82", 6), ("#c8401e", 12)]
    out = []
    for s in (1, -1):
        for col, off in rows:
            L = 74 - off * 2.2
            d = (f"M{n(cx + s * 12)},{n(cy - 8 + off * 0.5)} "
                 f"C{n(cx + s * 40)},{n(cy - 20 + off)} {n(cx + s * (L - 10))},{n(cy - 18 + off)} "
                 f"{n(cx + s * L)},{n(cy - 13 + off)} "
                 f"L{n(cx + s * (L - 6))},{n(cy - 5 + off)} "
                 f"C{n(cx + s * 40)},{n(cy - 6 + off)} {n(cx + s * 22)},{n(cy + 2 + off * 0.3)} "
                 f"{n(cx + s * 12)},{n(cy + 6 + off * 0.2)}Z")
            out.append((d, col))
    return out


def wings_def():
    cx, cy = SUN
    rows = wing_rows(cx, cy)
    clip = '<clipPath id="bg-wingclip">' + "".join(f'<path d="{d}"/>' for d, _ in rows) + "</clipPath>"
    body = "".join(f'<path d="{d}" fill="{c}" stroke="#1a1008" stroke-width="1"/>' for d, c in rows)
    ticks = " ".join(f"M{n(cx + s * x)},{n(cy - 22)} L{n(cx + s * (x - 3))},{n(cy + 10)}"
                     for s in (1, -1) for x in range(20, 76, 5))
    body += (f'<g clip-path="url(#bg-wingclip)"><path d="{ticks}" stroke="#1a1008" stroke-opacity="0.35" '
             f'stroke-width="1"/><path d="{ticks}" stroke="#ffe9a0" stroke-opacity="0.45" stroke-width="0.6" '
             f'transform="translate(1,0)"/></g>')
    return clip + f'<g id="bg-wings">{body}</g>'


def winged_sun(pal):
    cx, cy = SUN
    p = ['<use xlink:href="#bg-wings"/>']
    p.append(f'<circle cx="{cx}" cy="{cy - 2}" r="13" fill="url(#bg-sundisc)" stroke="#1a1008" stroke-width="1.2"/>')
    p.append(f'<circle cx="{cx}" cy="{cy - 2}" r="10.5" fill="none" stroke="{pal["gold"]}" stroke-width="1.6"/>')
    # twin rearing serpents flanking the disc
    for s in (1, -1):
        p.append(f'<path d="M{n(cx + s * 11)},{n(cy + 10)} C{n(cx + s * 16)},{n(cy + 4)} {n(cx + s * 12)},'
                 f'{n(cy - 2)} {n(cx + s * 15)},{n(cy - 10)}" fill="none" stroke="#1a1008" stroke-width="3.6" '
                 f'stroke-linecap="round"/>'
                 f'<path d="M{n(cx + s * 11)},{n(cy + 10)} C{n(cx + s * 16)},{n(cy + 4)} {n(cx + s * 12)},'
                 f'{n(cy - 2)} {n(cx + s * 15)},{n(cy - 10)}" fill="none" stroke="{pal["gold"]}" stroke-width="2" '
                 f'stroke-linecap="round"/>')
    return "".join(p)


def dado(pal, style):
    y0, y1 = DADO_Y
    d = pal["dado"]
    p = [gold_line(WALL_Y[1], 4, pal)]
    p.append(f'<rect x="0" y="{y0}" width="{W}" height="{y1 - y0}" fill="{shade(pal["ceil"], 0.08)}"/>')
    band0, band1 = y0 + 6, y0 + 38
    if style == "blocks":
        for i in range(4):
            p.append(f'<use xlink:href="#dado-bars" x="{1 + 14 * i}" y="{band0}" color="{d[i]}"/>')
        p.append(f'<path d="M0,{band0 + 5} L{W},{band0 + 5} M0,{band1 - 5} L{W},{band1 - 5}" '
                 f'stroke="#1a1008" stroke-opacity="0.45" stroke-width="1"/>')
    elif style == "zigzag":
        p.append(f'<rect x="0" y="{band0}" width="{W}" height="{band1 - band0}" fill="{d[3]}"/>')
        pts = []
        for i, x in enumerate(range(0, W + 16, 16)):
            pts.append(f"{x},{band1 - 4 if i % 2 == 0 else band0 + 4}")
        zz = "M" + " L".join(pts)
        p.append(f'<path d="{zz}" fill="none" stroke="{d[0]}" stroke-width="6" stroke-linejoin="miter"/>')
        p.append(f'<path d="{zz}" fill="none" stroke="{d[2]}" stroke-width="2"/>')
    else:  # rosettes
        p.append(f'<rect x="0" y="{band0}" width="{W}" height="{band1 - band0}" fill="{d[0]}"/>')
        cy = (band0 + band1) / 2
        for i in range(2):
            p.append(f'<use xlink:href="#dado-rosettes" x="{12 + 28 * i}" y="{n(cy)}" color="{d[2 + i]}" '
                     f'fill="{d[1]}"/>')
    p.append(f'<rect x="0" y="{band0}" width="{W}" height="{band1 - band0}" fill="none" stroke="#1a1008" '
             f'stroke-width="1.2"/>')
    p.append(f'<rect x="0" y="{band1 + 4}" width="{W}" height="{y1 - band1 - 4}" fill="{pal["ceil"]}"/>')
    return "".join(p)


def recess(x, y, w, h, field, pal, depth, studs, gid):
    """A recessed panel framed in gold: light falls from the top left."""
    t = 4  # trim width
    p = [f'<rect x="{x - t - 1}" y="{y - t - 1}" width="{w + 2 * t + 2}" height="{h + 2 * t + 2}" rx="3" '
         f'fill="url(#bg-gold)" stroke="#2a1806" stroke-width="1.2"/>',
         f'<rect x="{x}" y="{y}" width="{w}" height="{h}" fill="{shade(field, 0.12)}"/>']
    # shadowed top and left walls of the recess
    p.append(f'<path d="M{x},{y} L{x + w},{y} L{x + w - depth},{y + depth} L{x + depth},{y + depth} '
             f'L{x + depth},{y + h - depth} L{x},{y + h}Z" fill="{shade(field, -0.45)}"/>')
    p.append(f'<rect x="{x + depth}" y="{y + depth}" width="{w - 2 * depth}" height="{h - 2 * depth}" '
             f'fill="url(#{gid})"/>')
    p.append(f'<rect x="{x + depth}" y="{y + depth}" width="{w - 2 * depth}" height="{h - 2 * depth}" '
             f'fill="none" stroke="#000000" stroke-opacity="0.35"/>')
    if studs:
        for (sx, sy) in [(x - 3, y - 3), (x + w + 3, y - 3), (x - 3, y + h + 3), (x + w + 3, y + h + 3)]:
            p.append(f'<circle cx="{sx}" cy="{sy}" r="5" fill="url(#bg-gold)" stroke="#2a1806"/>'
                     f'<circle cx="{sx - 1.4}" cy="{sy - 1.4}" r="1.4" fill="#ffffff" opacity="0.7"/>')
    return "".join(p)


def left_panel(pal, k):
    """The left panel's furniture: the next bug's alcove with the swap hint beside it, the time
    row under it (its hourglass; the label and the bar are the game's), and a painted relief of
    the scarab rolling up the sun below, in the frieze's own colours."""
    x0, x1 = LEFT[0] - 2, LEFT[0] + LEFT[2] + 2  # 14..208, inside the recess walls
    field = pal["left"]
    p = []
    # the alcove behind the next bug (140, 177) and its swap arrows
    p.append(f'<circle cx="140" cy="177" r="47" fill="{shade(field, -0.5)}" stroke="url(#bg-gold)" '
             f'stroke-width="2.4"/>')
    p.append('<circle cx="140" cy="177" r="44.5" fill="none" stroke="#000000" stroke-opacity="0.5" '
             'stroke-width="2"/>')
    p.append(f'<circle cx="140" cy="177" r="47" fill="none" stroke="#2a1806" stroke-width="0.8" '
             f'stroke-opacity="0.8"/>')
    # the swap hint: a mouse whose right button glows, and a turning arrow (its word is the game's)
    mx, my = 50, 164
    p.append(f'<g transform="translate({mx},{my})">'
             f'<rect x="-12" y="-16" width="24" height="34" rx="11" fill="{shade(pal["frieze"], 0.1)}" '
             f'stroke="#1a1008" stroke-width="1.4"/>'
             f'<path d="M0,-16 L0,-2 M-12,-2 L12,-2" stroke="#1a1008" stroke-width="1.1"/>'
             f'<path d="M0.8,-15.2 A10.2,10.2 0 0 1 11.2,-5 L11.2,-2.8 L0.8,-2.8Z" fill="#ff5a2a"/>'
             f'<path d="M2.5,-13 A8,8 0 0 1 9.5,-6" stroke="#ffffff" stroke-opacity="0.7" stroke-width="1.2" '
             f'fill="none"/>'
             '</g>')
    p.append(f'<path d="M67,150 A16,16 0 0 1 83,166" fill="none" stroke="url(#bg-gold)" stroke-width="3"/>'
             f'<path d="M78,166 L83,172 L88,165Z" fill="{pal["gold"]}" stroke="#2a1806" stroke-width="0.6"/>')
    # the time row: a dark band with gold hairlines, and an hourglass at its left end
    ty0, ty1 = 239, 271
    p.append(f'<rect x="{x0}" y="{ty0}" width="{x1 - x0}" height="{ty1 - ty0}" fill="{shade(field, -0.55)}"/>')
    p.append(f'<path d="M{x0},{ty0} L{x1},{ty0} M{x0},{ty1} L{x1},{ty1}" stroke="url(#bg-gold)" '
             f'stroke-width="1.6"/>')
    hx, hy = 72, 255
    p.append(f'<g transform="translate({hx},{hy})">'
             f'<rect x="-9" y="-12.5" width="18" height="3" rx="1" fill="url(#bg-gold)" stroke="#2a1806" '
             f'stroke-width="0.6"/>'
             f'<rect x="-9" y="9.5" width="18" height="3" rx="1" fill="url(#bg-gold)" stroke="#2a1806" '
             f'stroke-width="0.6"/>'
             f'<path d="M-6.5,-9.5 L6.5,-9.5 C6.5,-3 1.5,-2 1.5,0 C1.5,2 6.5,3 6.5,9.5 L-6.5,9.5 C-6.5,3 -1.5,2 '
             f'-1.5,0 C-1.5,-2 -6.5,-3 -6.5,-9.5Z" fill="#fff6dc" fill-opacity="0.3" stroke="#f4e6c0" '
             f'stroke-width="1"/>'
             f'<path d="M-4.6,-6 L4.6,-6 C3.5,-3.5 1,-2.5 0,-0.5 C-1,-2.5 -3.5,-3.5 -4.6,-6Z" fill="#f0c04a"/>'
             f'<path d="M0,0 L0,8.6 M-5.2,9.2 C-3,6 3,6 5.2,9.2Z" stroke="#f0c04a" stroke-width="1" fill="#f0c04a"/>'
             '</g>')
    # the relief: a painted plaster field under a starry sky band, with water below
    ry0, ry1 = 282, 488
    cx = (x0 + x1) / 2
    ink, acc = pal["ink"], pal["accent"]
    p.append(f'<rect x="{x0 + 6}" y="{ry0}" width="{x1 - x0 - 12}" height="{ry1 - ry0}" rx="3" '
             f'fill="{pal["frieze"]}" stroke="url(#bg-gold)" stroke-width="2.4"/>')
    p.append(f'<rect x="{x0 + 6}" y="{ry0}" width="{x1 - x0 - 12}" height="{ry1 - ry0}" rx="3" '
             f'fill="url(#bg-relief-shade)"/>')
    p.append(f'<rect x="{x0 + 11}" y="{ry0 + 5}" width="{x1 - x0 - 22}" height="{ry1 - ry0 - 10}" fill="none" '
             f'stroke="{ink}" stroke-opacity="0.55" stroke-width="1.2"/>')
    # the sky band with stars, and the water below
    stars = " ".join(f"M{n(x)},{ry0 + 14} l2,-2 l2,2 l-2,2z" for x in range(int(x0) + 22, int(x1) - 16, 16))
    p.append(f'<path d="{stars}" fill="{ink}" fill-opacity="0.75"/>')
    p.append(f'<path d="M{x0 + 11},{ry0 + 24} L{x1 - 11},{ry0 + 24}" stroke="{ink}" stroke-width="1.6"/>')
    waves = []
    for row, wy in enumerate((ry1 - 30, ry1 - 20)):
        pts = [f"{n(x0 + 14 + 7 * i)},{wy + (0 if i % 2 == 0 else -5)}" for i in range(int((x1 - x0 - 28) / 7) + 1)]
        waves.append("M" + " L".join(pts))
    p.append(f'<path d="{" ".join(waves)}" fill="none" stroke="{ink}" stroke-width="1.7" stroke-linejoin="round"/>')
    p.append(f'<path d="M{x0 + 11},{ry1 - 38} L{x1 - 11},{ry1 - 38}" stroke="{ink}" stroke-width="1.4"/>')
    # the winged scarab rolling up the sun: feathered wings in the frieze's colours, the beetle
    # with its forelegs raised to the disc and a shen ring held in its hind legs
    sy = ry0 + 112
    sun_y = ry0 + 50
    p.append(f'<circle cx="{n(cx)}" cy="{sun_y}" r="19" fill="url(#bg-sundisc)" stroke="{ink}" stroke-width="1.6"/>')
    p.append(f'<circle cx="{n(cx)}" cy="{sun_y}" r="23" fill="none" stroke="{acc}" stroke-width="2.2"/>')
    feathers = [("#1f4fa8", 0, 78), ("#2a9a82", 7, 70), ("#c8401e", 14, 60)]  # as the frieze's winged sun
    for s_ in (1, -1):
        for col, off, span in feathers:
            tip = cx + s_ * span
            d = (f"M{n(cx + s_ * 12)},{n(sy - 10 + off * 0.6)} "
                 f"C{n(cx + s_ * 34)},{n(sy - 26 + off)} {n(tip - s_ * 16)},{n(sy - 30 + off)} {n(tip)},{n(sy - 24 + off)} "
                 f"L{n(tip - s_ * 8)},{n(sy - 13 + off)} "
                 f"C{n(cx + s_ * 38)},{n(sy - 12 + off)} {n(cx + s_ * 22)},{n(sy + 2 + off * 0.5)} "
                 f"{n(cx + s_ * 12)},{n(sy + 6 + off * 0.4)}Z")
            p.append(f'<path d="{d}" fill="{col}" stroke="#1a1008" stroke-width="0.9" stroke-opacity="0.8"/>')
    # the forelegs lifting the sun
    p.append(f'<path d="M{n(cx - 7)},{n(sy - 20)} L{n(cx - 15)},{sun_y + 30} L{n(cx - 10)},{sun_y + 20} '
             f'M{n(cx + 7)},{n(sy - 20)} L{n(cx + 15)},{sun_y + 30} L{n(cx + 10)},{sun_y + 20}" fill="none" '
             f'stroke="{ink}" stroke-width="3.2" stroke-linecap="round" stroke-linejoin="round"/>')
    # hind legs round a shen ring
    ring_y = sy + 44
    p.append(f'<path d="M{n(cx - 9)},{n(sy + 14)} L{n(cx - 16)},{n(ring_y - 8)} L{n(cx - 9)},{n(ring_y - 2)} '
             f'M{n(cx + 9)},{n(sy + 14)} L{n(cx + 16)},{n(ring_y - 8)} L{n(cx + 9)},{n(ring_y - 2)}" fill="none" '
             f'stroke="{ink}" stroke-width="3" stroke-linecap="round" stroke-linejoin="round"/>')
    p.append(f'<circle cx="{n(cx)}" cy="{ring_y}" r="8" fill="none" stroke="{pal["gold"]}" stroke-width="3.2"/>'
             f'<circle cx="{n(cx)}" cy="{ring_y}" r="8" fill="none" stroke="{ink}" stroke-width="0.8"/>'
             f'<path d="M{n(cx - 10)},{ring_y + 9} L{n(cx + 10)},{ring_y + 9}" stroke="{ink}" stroke-width="2.6"/>')
    # the beetle: wing cases parted down the middle, the head with its toothed shield
    p.append(f'<ellipse cx="{n(cx)}" cy="{n(sy + 2)}" rx="15" ry="19" fill="{ink}" stroke="#1a1008" '
             f'stroke-width="1"/>')
    p.append(f'<path d="M{n(cx - 11)},{n(sy - 6)} Q{n(cx)},{n(sy - 11)} {n(cx + 11)},{n(sy - 6)}" fill="none" '
             f'stroke="{acc}" stroke-width="1.6"/>')
    p.append(f'<ellipse cx="{n(cx - 6)}" cy="{n(sy + 5)}" rx="5" ry="11" fill="{acc}" fill-opacity="0.85"/>'
             f'<ellipse cx="{n(cx + 6)}" cy="{n(sy + 5)}" rx="5" ry="11" fill="{acc}" fill-opacity="0.85"/>')
    p.append(f'<path d="M{n(cx)},{n(sy - 6)} L{n(cx)},{n(sy + 20)}" stroke="#1a1008" stroke-width="1.2"/>')
    p.append(f'<path d="M{n(cx - 10)},{n(sy - 15)} A10,9 0 0 1 {n(cx + 10)},{n(sy - 15)} L{n(cx + 7)},{n(sy - 26)} '
             f'L{n(cx + 3)},{n(sy - 22)} L{n(cx)},{n(sy - 28)} L{n(cx - 3)},{n(sy - 22)} L{n(cx - 7)},{n(sy - 26)}Z" '
             f'fill="{ink}" stroke="#1a1008" stroke-width="1"/>')
    return "".join(p)


def board_tiles(pal):
    """Faint carved cell joints under the board, 60 px apart."""
    bx, by, bw, bh = BOARD
    d = []
    for i in range(1, 6):
        d.append(f"M{bx + 60 * i},{by} L{bx + 60 * i},{by + bh}")
        d.append(f"M{bx},{by + 60 * i} L{bx + bw},{by + 60 * i}")
    dd = " ".join(d)
    return (f'<path d="{dd}" stroke="#000000" stroke-opacity="0.28" stroke-width="1.2"/>'
            f'<path d="{dd}" stroke="#ffffff" stroke-opacity="0.05" stroke-width="1" transform="translate(1,1)"/>'
            f'<rect x="{bx}" y="{by}" width="{bw}" height="{bh}" fill="none" stroke="#000000" '
            f'stroke-opacity="0.3" stroke-width="1.2"/>')


def flame(x, y, scale, wobble):
    """A torch flame with its root at (x, y)."""
    def tongue(h, w, lean):
        return (f"M{n(x - w)},{n(y)} C{n(x - w * 1.2)},{n(y - h * 0.45)} {n(x + lean * 0.4)},{n(y - h * 0.6)} "
                f"{n(x + lean)},{n(y - h)} C{n(x + w * 0.3 + lean * 0.3)},{n(y - h * 0.55)} "
                f"{n(x + w * 1.3)},{n(y - h * 0.35)} {n(x + w)},{n(y)} "
                f"C{n(x + w * 0.6)},{n(y + w * 0.7)} {n(x - w * 0.6)},{n(y + w * 0.7)} {n(x - w)},{n(y)}Z")
    s = scale
    return (f'<circle cx="{x}" cy="{n(y - 14 * s)}" r="{n(46 * s)}" fill="url(#bg-flameglow)"/>'
            f'<path d="{tongue(34 * s, 9 * s, 3 * wobble * s)}" fill="#e2400c"/>'
            f'<path d="{tongue(26 * s, 6.5 * s, -2 * wobble * s)}" fill="#ff9a1a"/>'
            f'<path d="{tongue(17 * s, 4.2 * s, 1.5 * wobble * s)}" fill="#ffe470"/>'
            f'<path d="{tongue(9 * s, 2.4 * s, 0)}" fill="#fffbe0"/>')


def sconce(x, y, wobble):
    """A bronze wall bracket holding a torch; (x, y) is the top of the cup."""
    return (f'<rect x="{x - 7}" y="{y + 14}" width="14" height="30" rx="2" fill="url(#bg-bronze)" stroke="#2a1806"/>'
            f'<path d="M{x - 3},{y + 22} L{x - 3},{y + 8} L{x + 3},{y + 8} L{x + 3},{y + 22}Z" fill="#5a3a14" '
            f'stroke="#2a1806"/>'
            f'<path d="M{x - 12},{y} L{x + 12},{y} L{x + 7},{y + 10} L{x - 7},{y + 10}Z" fill="url(#bg-bronze)" '
            f'stroke="#2a1806"/>'
            f'<path d="M{x - 12},{y} L{x + 12},{y}" stroke="#fff0b0" stroke-opacity="0.7"/>'
            + flame(x, y + 1, 1.0, wobble))


def column(x0, x1, pal, wobble):
    """A papyrus-bundle column with a torch bracket on its face."""
    top, bot = WALL_Y[0], WALL_Y[1]
    cx = (x0 + x1) / 2
    w = x1 - x0
    p = [f'<rect x="{x0 + 6}" y="{top + 34}" width="{w - 12}" height="{bot - top - 52}" fill="url(#bg-shaft)" '
         f'stroke="#2a1806"/>']
    flutes = " ".join(f"M{n(x0 + 6 + (w - 12) * f)},{top + 60} L{n(x0 + 6 + (w - 12) * f)},{bot - 22}"
                      for f in (0.2, 0.4, 0.6, 0.8))
    p.append(f'<path d="{flutes}" stroke="#000000" stroke-opacity="0.25" stroke-width="1.4"/>')
    for i, yy in enumerate((top + 40, top + 48, top + 56)):
        p.append(f'<rect x="{x0 + 5}" y="{yy}" width="{w - 10}" height="5" fill="{pal["kheker"][i % 3]}" '
                 f'stroke="#2a1806" stroke-width="0.8"/>')
    # open papyrus capital
    p.append(f'<path d="M{x0 + 6},{top + 34} C{x0 + 2},{top + 22} {x0 - 4},{top + 14} {x0 - 6},{top + 8} '
             f'L{x1 + 6},{top + 8} C{x1 + 4},{top + 14} {x1 - 2},{top + 22} {x1 - 6},{top + 34}Z" '
             f'fill="url(#bg-gold)" stroke="#2a1806"/>')
    petals = " ".join(f"M{n(cx + dx * 0.45)},{top + 33} L{n(cx + dx)},{top + 10}" for dx in (-28, -16, -6, 6, 16, 28))
    p.append(f'<path d="{petals}" stroke="#5a3a10" stroke-width="1.2"/>')
    p.append(f'<rect x="{x0 - 8}" y="{top}" width="{w + 16}" height="8" fill="{pal["ceil"]}" stroke="#2a1806"/>')
    p.append(f'<rect x="{x0 + 2}" y="{bot - 18}" width="{w - 4}" height="18" rx="3" fill="url(#bg-shaft)" '
             f'stroke="#2a1806"/>')
    p.append(sconce(cx, 290, wobble))
    return "".join(p)


def background_defs():
    d = [
        linear("bg-gold", [(0, "#fff2b8"), (0.35, "#f0c04a"), (0.7, "#a8700e"), (1, "#e6b440")]),
        linear("bg-bronze", [(0, "#e8b060"), (0.5, "#9a6222"), (1, "#4a2a0a")], x1=0, y1=0, x2=1, y2=0),
        radial("bg-flameglow", [(0, "#fff2a0", 0.9), (0.3, "#ffb040", 0.45), (1, "#ff7a00", 0)]),
        radial("bg-torchlight", [(0, "#ffc860", 0.42), (0.5, "#ffa030", 0.16), (1, "#ff8000", 0)]),
        radial("bg-vignette", [(0, "#000000", 0), (0.65, "#000000", 0.08), (1, "#000000", 0.5)],
               cx=400, cy=320, r=520, user=True),
        linear("bg-ceilshade", [(0, "#000000", 0.45), (1, "#000000", 0)], x1=0, y1=87, x2=0, y2=150, user=True),
        linear("bg-relief-shade", [(0, "#ffffff", 0.2), (0.4, "#ffffff", 0), (1, "#000000", 0.25)]),
        linear("bg-frieze-shade", [(0, "#ffffff", 0.18), (0.5, "#ffffff", 0), (1, "#000000", 0.18)]),
        radial("bg-sundisc", [(0, "#ffe08a"), (0.5, "#e0501a"), (1, "#8a1a08")], cx=0.42, cy=0.38, r=0.6),
        glyph_defs(),
        kheker_def(),
        wings_def(),
        '<g id="dado-bars">' + "".join(f'<rect x="{56 * j}" y="0" width="12" height="32" fill="currentColor"/>'
                                      for j in range(15)) + '</g>',
        '<g id="dado-rosettes">' + "".join(f'<circle cx="{56 * j}" cy="0" r="11" fill="currentColor" '
                                           f'stroke="#1a1008" stroke-width="0.8"/><circle cx="{56 * j}" cy="0" r="4"/>'
                                           for j in range(15)) + '</g>',
    ]
    for k, pal in PALETTES.items():
        d.append(radial(f"bg-board{k}", [(0, shade(pal["board"], 0.1)), (0.7, pal["board"]),
                                         (1, shade(pal["board"], -0.3))], cx=0.5, cy=0.45, r=0.75))
        d.append(linear(f"bg-left{k}", [(0, shade(pal["left"], 0.06)), (1, shade(pal["left"], -0.12))]))
        d.append(linear(f"bg-shaft{k}", [(0, shade(pal["wall"], -0.35)), (0.3, shade(pal["wall"], 0.25)),
                                          (0.55, pal["wall"]), (1, shade(pal["wall"], -0.5))],
                        x1=0, y1=0, x2=1, y2=0))
    return "\n".join(d)


def background_frame(k):
    pal, feat = PALETTES[k], FEATURES[k]
    rng = random.Random(1000 + k)
    wobble = (-1, 1, 0.5, -0.6, 1.2, -1.1, 0.3)[k - 1]
    p = [wall_blocks(pal, rng)]
    if feat["cracks"]:
        p.append(wall_cracks(rng))
    p.append(f'<rect x="0" y="87" width="{W}" height="70" fill="url(#bg-ceilshade)"/>')
    # torchlight washing the wall
    lights = [(757, 200), (757, 410)] if feat["right"] == "sconces" else [(757, 300)]
    for (lx, ly) in lights:
        p.append(f'<circle cx="{lx}" cy="{ly}" r="190" fill="url(#bg-torchlight)"/>')
    p.append(f'<circle cx="-40" cy="300" r="200" fill="url(#bg-torchlight)" opacity="0.6"/>')
    p.append(f'<rect width="{W}" height="{H}" fill="url(#bg-vignette)"/>')
    p.append(friezes(pal, feat, rng))
    p.append(dado(pal, feat["dado"]))
    lx, ly, lw, lh = LEFT
    p.append(recess(lx - 6, ly - 10, lw + 12, lh + 20, pal["left"], pal, 4, feat["studs"], f"bg-left{k}"))
    p.append(left_panel(pal, k))
    bx, by, bw, bh = BOARD
    p.append(recess(bx - 10, by - 10, bw + 20, bh + 20, pal["board"], pal, 5, feat["studs"], f"bg-board{k}"))
    p.append(board_tiles(pal))
    if feat["right"] == "sconces":
        p.append(sconce(757, 190, wobble) + sconce(757, 400, -wobble))
    else:
        p.append(column(726, 788, pal, wobble).replace("url(#bg-shaft)", f"url(#bg-shaft{k})"))
    return "".join(p)


def background_symbol():
    return background_defs(), {k: background_frame(k) for k in PALETTES}
