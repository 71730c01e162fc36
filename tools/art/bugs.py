"""Scarab bugs, the strong-push gauge and the locking web.

Every bug is drawn centred on the origin with its head towards -y, inside a
64 x 64 box; the body itself spans about 55 units so it fills a 60 px cell.
"""

import math

from svgkit import linear, mirror_closed, mix, n, pt, radial, side_path

VIEW = (-32, -32, 64, 64)

# name, light, base, dark, deep (outline)
COLOURS = [
    ("red", "#ff9a86", "#f21a14", "#8c0004", "#2c0000"),
    ("orange", "#ffd596", "#ff8a0e", "#b04300", "#3c1500"),
    ("yellow", "#fffcc4", "#ffe61c", "#b59400", "#3a2c00"),
    ("green", "#c2ffa4", "#2edc2a", "#08781a", "#00280a"),
    ("cyan", "#d6ffff", "#1ce6f6", "#008ca4", "#002e3a"),
    ("blue", "#a8baff", "#2c50ff", "#0a1a9c", "#00063a"),
    ("magenta", "#ffb6fa", "#f22ae6", "#8a0082", "#2e002c"),
    ("white", "#ffffff", "#f3f3f1", "#aab0bf", "#262a36"),
]

GOLD = "#ffcf3e"
GOLD_DARK = "#5c3900"
OBSIDIAN_OUT = "#000000"


# ------------------------------------------------------------------ looks

def colour_look(name, light, base, dark, deep):
    return {
        "key": name,
        "shell": f"url(#{name}-shell)",
        "head": f"url(#{name}-head)",
        "leg": mix(dark, deep, 0.45),
        "out": deep,
        "striae": dark,
        "gloss": 1.0,
    }


def colour_defs(name, light, base, dark, deep):
    return (radial(f"{name}-shell", [(0, light), (0.42, base), (0.88, dark), (1, mix(dark, deep, 0.3))],
                   cx=0.36, cy=0.3, r=0.8, fx=0.3, fy=0.22)
            + radial(f"{name}-head", [(0, base), (0.6, dark), (1, mix(dark, deep, 0.5))],
                     cx=0.4, cy=0.35, r=0.8))


UNIVERSAL_LOOK = {
    "key": "pearl",
    "shell": "url(#pearl-shell)",
    "overlay": "url(#pearl-sheen)",
    "head": "url(#goldfill)",
    "leg": "#b08420",
    "out": "#2a1e10",
    "striae": "#7c8498",
    "gloss": 1.0,
    "mark": True,
}

RAINBOW_LOOK = {
    "key": "rainbow",
    "stripes": True,
    "overlay": "url(#rainbow-shade)",
    "head": "url(#rainbow-head)",
    "leg": "#2a2030",
    "out": "#120a14",
    "striae": None,
    "gloss": 1.0,
}

OBSIDIAN_LOOK = {
    "key": "obsidian",
    "shell": "url(#obsidian)",
    "head": "url(#obsidian)",
    "leg": "#4a3e5c",
    "out": OBSIDIAN_OUT,
    "striae": None,
    "gloss": 0.8,
}


def shared_defs():
    d = []
    d.append(radial("gloss", [(0, "#ffffff", 0.95), (0.45, "#ffffff", 0.55), (1, "#ffffff", 0)]))
    d.append(radial("pearl-shell", [(0, "#ffffff"), (0.22, "#e4e8f2"), (0.45, "#9aa2b8"),
                                     (0.62, "#e2e6f0"), (0.85, "#7c859c"), (1, "#596178")],
                    cx=0.36, cy=0.28, r=0.85, fx=0.3, fy=0.2))
    d.append(linear("pearl-sheen", [(0, "#ff6ac8", 0.5), (0.33, "#ffe070", 0.32), (0.62, "#5affd0", 0.42),
                                     (1, "#6a8cff", 0.55)], x1=0, y1=0, x2=1, y2=1))
    d.append(radial("pearl-head", [(0, "#e8ebf3"), (0.6, "#8e96aa"), (1, "#4a5062")], cx=0.4, cy=0.35, r=0.8))
    d.append(radial("rainbow-shade", [(0, "#ffffff", 0.55), (0.35, "#ffffff", 0), (0.75, "#000000", 0),
                                       (1, "#000000", 0.5)], cx=0.36, cy=0.3, r=0.8, fx=0.3, fy=0.22))
    d.append(radial("rainbow-head", [(0, "#6a5a70"), (0.6, "#2a2030"), (1, "#120a14")], cx=0.4, cy=0.35, r=0.8))
    d.append(radial("obsidian", [(0, "#8a78a8"), (0.22, "#3e3250"), (0.62, "#17111f"), (1, "#040206")],
                    cx=0.36, cy=0.28, r=0.85, fx=0.3, fy=0.2))
    d.append(radial("dread", [(0, "#ff2000", 0.8), (0.68, "#e01000", 0.5), (1, "#900000", 0)]))
    d.append(radial("eyeglow", [(0, "#ff3a10", 0.95), (0.4, "#ff2000", 0.55), (1, "#ff0000", 0)]))
    d.append(radial("eyecore", [(0, "#fff6b0"), (0.45, "#ff5a10"), (1, "#b00000")], cx=0.45, cy=0.4, r=0.6))
    d.append(radial("bomb-shell", [(0, "#8a8a9c"), (0.25, "#3a3a46"), (0.7, "#101016"), (1, "#000000")],
                    cx=0.36, cy=0.3, r=0.8, fx=0.3, fy=0.22))
    d.append(radial("sparkglow", [(0, "#ffffff", 1), (0.25, "#fff27a", 0.9), (0.6, "#ff9a10", 0.45),
                                   (1, "#ff5a00", 0)]))
    d.append(linear("goldfill", [(0, "#fff4b8"), (0.45, "#ffcf3e"), (1, "#a86a00")]))
    for c in COLOURS:
        d.append(colour_defs(*c))
    return "\n".join(d)


# ------------------------------------------------------------------ geometry

PLAIN = {
    "head": [("M", (0, -27.2)), ("L", (2.2, -28.4)), ("L", (3.7, -27.1)), ("L", (5.8, -28.0)),
             ("L", (7.0, -26.5)), ("L", (9.0, -26.2)), ("C", (10.8, -24.6), (11.3, -21.4), (10.1, -18.4)),
             ("L", (0, -17.4))],
    "pron": [("M", (0, -20.4)), ("C", (4, -20.4), (7.5, -20.2), (9.5, -19.4)),
             ("C", (13, -18.2), (15.6, -15.6), (16.9, -12.5)),
             ("C", (18.4, -9), (18.3, -5.5), (16.7, -2.6)),
             ("C", (11.5, -0.5), (5, -0.2), (0, -0.2))],
    "elytron": [("M", (0.7, -1.2)), ("L", (0.7, 26.6)), ("C", (6.6, 27.8), (14.2, 23.6), (17.4, 14.5)),
                ("C", (19.8, 7.5), (19.5, 1.4), (17.1, -1.8)), ("C", (12, -3.3), (5, -2.3), (0.7, -1.2))],
    "legs": [
        [("M", (11, -13)), ("L", (19.5, -17)), ("L", (23.6, -25.6))],
        [("M", (15, -1)), ("L", (23, 1.5)), ("L", (27.6, 9.8))],
        [("M", (13, 12)), ("L", (21.6, 16.5)), ("L", (23.6, 27.6))],
    ],
    "spurs": [[("M", (21.2, -20.4)), ("L", (24.8, -20))], [("M", (22.6, -23.4)), ("L", (26.2, -23))],
              [("M", (25.4, 5.8)), ("L", (28, 4.4))], [("M", (22.8, 22.6)), ("L", (25.8, 21.8))]],
    "leg_w": (4.8, 2.7),
    "eyes": (8.9, -21.0),
    "antenna": ((7.6, -23.6), (11.2, -25.2), (12.8, -26.0)),
    "striae": [[("M", (5, 0.5)), ("C", (5.6, 10), (5.2, 19), (3.6, 24.8))],
               [("M", (10.5, -0.8)), ("C", (12.4, 7.5), (11.6, 16.5), (7.8, 23.2))]],
    "gloss": [(-9.2, 5.0, 3.5, 8.4, 10, 1.0), (9.6, 5.5, 2.6, 6.6, -10, 0.55)],
    "spark": (-10.4, -0.4, 1.3),
    "pron_gloss": (-6.2, -14.2, 6.2, 2.5, -18),
}

STRONG = {
    "head": [("M", (0, -26.2)), ("L", (4.5, -26.4)), ("C", (9, -25.8), (11.6, -22), (10.6, -18)), ("L", (0, -17))],
    "horn": [("M", (0, -28.6)), ("L", (2.1, -30.3)), ("C", (2.7, -28.4), (2.9, -26.6), (3.2, -24.4)),
             ("C", (3.6, -21.5), (5, -18), (6.4, -14.6)), ("L", (0, -12.8))],
    "pron": [("M", (0, -21.6)), ("C", (3, -21.6), (6, -21.8), (8.2, -22.1)), ("L", (11.6, -24.6)),
             ("L", (13.4, -20.2)), ("C", (17.2, -17.2), (20, -12.2), (20.2, -8)),
             ("C", (20.4, -5), (19.5, -3), (18, -1.8)), ("C", (12, 0.3), (5, 0.6), (0, 0.6))],
    "elytron": [("M", (0.8, -0.8)), ("L", (0.8, 28.0)), ("C", (7.6, 29.4), (16.6, 25.4), (19.8, 15.4)),
                ("C", (21.8, 8.5), (21.6, 2), (19, -1.4)), ("C", (13, -3), (6, -2), (0.8, -0.8))],
    "legs": [
        [("M", (12, -13)), ("L", (21, -16.4)), ("L", (25.2, -25))],
        [("M", (17, -1)), ("L", (24.6, 1.6)), ("L", (28.4, 10.2))],
        [("M", (15, 13)), ("L", (23.4, 17.6)), ("L", (25, 28.2))],
    ],
    "spurs": [[("M", (22.6, -19.8)), ("L", (26.6, -19.8))], [("M", (24.2, -22.8)), ("L", (27.8, -22.6))],
              [("M", (26.2, 5.8)), ("L", (29, 4.2))], [("M", (24.2, 22.8)), ("L", (27.6, 21.8))]],
    "leg_w": (5.4, 3.2),
    "eyes": (9.4, -20.6),
    "antenna": None,
    "plates": [8.6, 18.2],
    "gloss": [(-10.2, 4.0, 3.8, 7.2, 10, 1.0), (10.6, 4.5, 2.8, 5.8, -10, 0.55)],
    "spark": (-11.6, -0.6, 1.4),
    "pron_gloss": (-7.2, -14.2, 6.8, 2.6, -16),
}

DESTROYER = {
    "head": [("M", (0, -24.2)), ("L", (4.6, -24.8)), ("L", (9.6, -22.4)), ("L", (11.2, -18.4)), ("L", (0, -16.4))],
    "mandible": [("M", (4, -23.2)), ("C", (8.6, -24), (11.4, -26.6), (10.4, -29.4)),
                 ("C", (9.6, -30.6), (6.6, -31.0), (3.0, -30.4)), ("L", (6.6, -29.0)), ("L", (4.4, -28.6)),
                 ("L", (8.0, -27.8)), ("L", (5.4, -26.8)), ("L", (7.6, -25.6)), ("L", (3.2, -25.4)),
                 ("L", (2.2, -24.6))],
    "pron": [("M", (0, -20.6)), ("L", (7, -20.9)), ("L", (10.5, -19.6)), ("L", (14.8, -23.0)),
             ("L", (15.4, -17.0)), ("L", (20.2, -13.8)), ("L", (17.8, -10.4)), ("L", (18.8, -5.2)),
             ("L", (21.4, -3.4)), ("L", (16.6, -1.4)), ("L", (0, -0.4))],
    "elytron": [("M", (0.7, -1.2)), ("L", (0.7, 23.4)), ("L", (3.2, 29.8)), ("L", (8.2, 24.4)),
                ("L", (12.4, 23.0)), ("L", (13.6, 19.0)), ("L", (17.8, 16.4)), ("L", (18.0, 11.8)),
                ("L", (20.8, 8.2)), ("L", (19.4, 3.6)), ("L", (20.6, -0.6)), ("L", (16, -2.4)),
                ("C", (11, -3.1), (5, -2.2), (0.7, -1.2))],
    "legs": [
        [("M", (11, -13)), ("L", (19.5, -16.4)), ("L", (24.4, -25.2))],
        [("M", (16, -1)), ("L", (24, 1.2)), ("L", (29, 10.4))],
        [("M", (13, 12)), ("L", (22.2, 16.4)), ("L", (24.2, 28.6))],
    ],
    "spurs": [[("M", (20.6, -18.8)), ("L", (25.2, -18.4))], [("M", (22.6, -22.4)), ("L", (27, -22.4))],
              [("M", (25.6, 4.4)), ("L", (29.8, 2.4))], [("M", (22.6, 20)), ("L", (26.6, 18.4))],
              [("M", (23.4, 24.2)), ("L", (27.4, 23.4))]],
    "leg_w": (4.2, 2.2),
    "eye": (6.6, -21.6),
    "facets": [[(-13.6, 1.5), (-9.6, 0.2), (-12.8, 11.5), (-15.8, 9)],
               [(-6.4, 4), (-4.2, 3.2), (-5.2, 14), (-7.2, 13.2)],
               [(10.6, 1.8), (14.2, 1.2), (13.2, 8.6)],
               [(-10.6, -16.4), (-4.6, -18.2), (-7.8, -13.8)]],
    "cracks": [[(-2.6, 2.4), (-6.2, 6.2), (-5.2, 10.4), (-9.4, 14.2), (-8.4, 19.6), (-10.4, 22.4)],
               [(-6.2, 6.2), (-11.4, 7.2), (-15.2, 4.6)],
               [(3.4, 3.4), (8.2, 8.0), (7.2, 13.2), (12.4, 17.0), (15.6, 16.2)],
               [(8.2, 8.0), (13.4, 5.8), (17.4, 7.0)],
               [(2.6, 17.6), (5.6, 21.2), (4.6, 24.6)],
               [(-11.6, -12.6), (-7.4, -9.6), (-2.6, -12.2), (3.2, -8.4), (8.2, -10.8), (12.8, -8.2)],
               [(-2.6, -12.2), (-1.8, -16.6)]],
}


def both_sides(ops, attrs, closed=False):
    return "".join(f'<path d="{side_path(ops, s, closed)}" {attrs}/>' for s in (1, -1))


def legs_svg(g, leg, out, extra_spikes=False):
    wo, wi = g["leg_w"]
    parts = []
    for layer, (col, w) in enumerate(((out, wo), (leg, wi))):
        a = f'fill="none" stroke="{col}" stroke-width="{n(w)}" stroke-linecap="round" stroke-linejoin="round"'
        for lg in g["legs"]:
            parts.append(both_sides(lg, a))
        sw = w * 0.62
        a2 = f'fill="none" stroke="{col}" stroke-width="{n(sw)}" stroke-linecap="round"'
        for sp in g["spurs"]:
            parts.append(both_sides(sp, a2))
    return "".join(parts)


def gloss_svg(g, strength):
    parts = []
    for (cx, cy, rx, ry, rot, op) in g["gloss"]:
        parts.append(f'<ellipse cx="{n(cx)}" cy="{n(cy)}" rx="{n(rx)}" ry="{n(ry)}" '
                     f'transform="rotate({n(rot)} {n(cx)} {n(cy)})" fill="url(#gloss)" '
                     f'opacity="{n(op * strength)}"/>')
    cx, cy, rx, ry, rot = g["pron_gloss"]
    parts.append(f'<ellipse cx="{n(cx)}" cy="{n(cy)}" rx="{n(rx)}" ry="{n(ry)}" '
                 f'transform="rotate({n(rot)} {n(cx)} {n(cy)})" fill="url(#gloss)" opacity="{n(strength)}"/>')
    sx, sy, sr = g["spark"]
    parts.append(f'<circle cx="{n(sx)}" cy="{n(sy)}" r="{n(sr)}" fill="#ffffff" opacity="{n(0.95 * strength)}"/>')
    return "".join(parts)


def shell_shapes(g):
    return [side_path(g["elytron"], 1, True), side_path(g["elytron"], -1, True), mirror_closed(g["pron"])]


def fill_shapes(shapes, look, out_w, clip_id):
    """The shell parts: base fill, optional overlay, outline."""
    parts = []
    if look.get("stripes"):
        # Eight bands of the bug colours, clipped to the shell.
        y0, y1 = -22.2, 30.0
        h = (y1 - y0) / 8
        bands = "".join(f'<rect x="-24" y="{n(y0 + i * h)}" width="48" height="{n(h + 0.3)}" fill="{c[2]}"/>'
                        for i, c in enumerate(COLOURS))
        parts.append(f'<g clip-path="url(#{clip_id})">{bands}</g>')
        for d in shapes:
            parts.append(f'<path d="{d}" fill="{look["overlay"]}"/>')
    else:
        for d in shapes:
            parts.append(f'<path d="{d}" fill="{look["shell"]}"/>')
            if look.get("overlay"):
                parts.append(f'<path d="{d}" fill="{look["overlay"]}"/>')
    for d in shapes:
        parts.append(f'<path d="{d}" fill="none" stroke="{look["out"]}" stroke-width="{n(out_w)}" '
                     f'stroke-linejoin="round"/>')
    return "".join(parts)


def ankh_svg(cx, cy, scale=1.0):
    body = ('<ellipse cx="0" cy="-4.6" rx="2.7" ry="3.5" fill="none" stroke="{c}" stroke-width="{w}"/>'
            '<path d="M-5.4,0 L5.4,0 M0,-0.9 L0,9.4" fill="none" stroke="{c}" stroke-width="{w}" '
            'stroke-linecap="round"/>')
    return (f'<g transform="translate({n(cx)},{n(cy)}) scale({n(scale)})">'
            + body.format(c=GOLD_DARK, w="3.8")
            + body.format(c=GOLD, w="2.1")
            + '<path d="M-3.6,-0.5 L3.6,-0.5 M-0.4,1 L-0.4,8" stroke="#fff6c8" stroke-width="0.6" '
              'stroke-linecap="round" fill="none"/>'
            + "</g>")


def plain_scarab(look):
    g = PLAIN
    p = [legs_svg(g, look["leg"], look["out"])]
    (ax, ay), (bx, by), (cx, cy) = g["antenna"]
    for s in (1, -1):
        p.append(f'<path d="M{n(ax * s)},{n(ay)} L{n(bx * s)},{n(by)}" stroke="{look["out"]}" '
                 f'stroke-width="1.6" stroke-linecap="round"/>')
        p.append(f'<ellipse cx="{n(cx * s)}" cy="{n(cy)}" rx="2.3" ry="1.4" '
                 f'transform="rotate({n(-25 * s)} {n(cx * s)} {n(cy)})" fill="{look["leg"]}" '
                 f'stroke="{look["out"]}" stroke-width="0.9"/>')
    p.append(f'<path d="{mirror_closed(g["head"])}" fill="{look["head"]}" stroke="{look["out"]}" '
             f'stroke-width="1.3" stroke-linejoin="round"/>')
    ex, ey = g["eyes"]
    for s in (1, -1):
        p.append(f'<ellipse cx="{n(ex * s)}" cy="{n(ey)}" rx="1.6" ry="1.3" fill="#0a0a0c"/>')
    p.append(fill_shapes(shell_shapes(g), look, 1.4, "clip-plain"))
    p.append('<path d="M-2.6,-0.4 L2.6,-0.4 L0,4.2Z" fill="{}" opacity="0.7"/>'.format(look["out"]))
    if look.get("striae"):
        a = f'fill="none" stroke="{look["striae"]}" stroke-width="0.8" stroke-opacity="0.45" stroke-linecap="round"'
        for st in g["striae"]:
            p.append(both_sides(st, a))
    if look.get("mark"):
        p.append(ankh_svg(0, 11.4))
    p.append(f'<ellipse cx="-3" cy="-24.6" rx="2.6" ry="1.1" fill="url(#gloss)" opacity="0.8"/>')
    p.append(gloss_svg(g, look["gloss"]))
    return "".join(p)


def strong_scarab(look):
    g = STRONG
    out = look["out"]
    p = [legs_svg(g, look["leg"], out)]
    p.append(f'<path d="{mirror_closed(g["head"])}" fill="{look["head"]}" stroke="{out}" '
             f'stroke-width="1.4" stroke-linejoin="round"/>')
    ex, ey = g["eyes"]
    for s in (1, -1):
        p.append(f'<ellipse cx="{n(ex * s)}" cy="{n(ey)}" rx="1.6" ry="1.3" fill="#0a0a0c"/>')
    shapes = shell_shapes(g)
    p.append(fill_shapes(shapes, look, 3.4, "clip-strong"))
    # Armour plates: gold seams across the wing covers, studded with rivets.
    seams = []
    for y in g["plates"]:
        seams.append(f"M-23,{n(y + 1.2)} Q-11,{n(y - 1.4)} -0.8,{n(y)} M0.8,{n(y)} Q11,{n(y - 1.4)} 23,{n(y + 1.2)}")
    sd = " ".join(seams)
    p.append(f'<g clip-path="url(#clip-strong-elytra)">'
             f'<path d="{sd}" fill="none" stroke="{out}" stroke-width="2.8"/>'
             f'<path d="{sd}" fill="none" stroke="{GOLD}" stroke-width="1.2"/></g>')
    for d in shapes:
        p.append(f'<path d="{d}" fill="none" stroke="{GOLD}" stroke-width="1.4" stroke-linejoin="round"/>')
    rivets = []
    for y in g["plates"]:
        for x in (4.2, 13.5):
            for s in (1, -1):
                rivets.append((x * s, y - 0.6 - (0.5 if x > 10 else 0)))
    for (x, y) in [(9.5, -14.5), (-9.5, -14.5), (13.5, -6.5), (-13.5, -6.5)]:
        rivets.append((x, y))
    for (x, y) in rivets:
        p.append(f'<circle cx="{n(x)}" cy="{n(y)}" r="1.15" fill="{GOLD}" stroke="{out}" stroke-width="0.6"/>')
    p.append(gloss_svg(g, look["gloss"]))
    # The great horn sweeps forward from the shield over the head.
    horn = mirror_closed(g["horn"])
    p.append(f'<path d="{horn}" fill="{look["shell"] if "shell" in look else look["head"]}" stroke="{out}" '
             f'stroke-width="3" stroke-linejoin="round"/>')
    p.append(f'<path d="{horn}" fill="none" stroke="{GOLD}" stroke-width="1.2" stroke-linejoin="round"/>')
    p.append('<path d="M-1.2,-27.4 C-1.6,-24 -2.2,-19.5 -3.4,-15.6" fill="none" stroke="#ffffff" '
             'stroke-width="1.1" stroke-opacity="0.85" stroke-linecap="round"/>')
    if look.get("mark"):
        p.append(ankh_svg(0, 13.4, 0.85))
    return "".join(p)


def destroyer(look, landed):
    """The obsidian destroyer; when landed its shell shows the colour it took."""
    g = DESTROYER
    dark = OBSIDIAN_LOOK
    p = [] if landed else ['<circle cx="0" cy="0" r="31.5" fill="url(#dread)"/>']
    p.append(legs_svg(g, dark["leg"], OBSIDIAN_OUT))
    for s in (1, -1):
        d = side_path(g["mandible"], s, True)
        p.append(f'<path d="{d}" fill="url(#obsidian)" stroke="{OBSIDIAN_OUT}" stroke-width="1.3" '
                 f'stroke-linejoin="round"/>')
        p.append(f'<path d="{side_path(g["mandible"][:3], s)}" fill="none" stroke="#9a86b8" '
                 f'stroke-width="0.7" stroke-opacity="0.8"/>')
    p.append(f'<path d="{mirror_closed(g["head"])}" fill="url(#obsidian)" stroke="{OBSIDIAN_OUT}" '
             f'stroke-width="1.3" stroke-linejoin="round"/>')
    shapes = shell_shapes(g)
    if landed:
        p.append(fill_shapes(shapes, look, 1.5, "clip-destroyer"))
        # Glowing cracks: a dark bed, a halo in the shell's own light, a white-hot core.
        cd = " ".join(poly_open(c) for c in g["cracks"])
        p.append(f'<path d="{cd}" fill="none" stroke="{look["out"]}" stroke-width="2.6" stroke-opacity="0.85" '
                 f'stroke-linejoin="round" stroke-linecap="round"/>')
        p.append(f'<path d="{cd}" fill="none" stroke="{look["glow"]}" stroke-width="1.5" '
                 f'stroke-linejoin="round" stroke-linecap="round"/>')
        p.append(f'<path d="{cd}" fill="none" stroke="#fffbe8" stroke-width="0.6" '
                 f'stroke-linejoin="round" stroke-linecap="round"/>')
        p.append(gloss_svg(LANDED_GLOSS, 0.85))
    else:
        p.append(fill_shapes(shapes, dark, 1.5, "clip-destroyer"))
        for d in shapes:
            p.append(f'<path d="{d}" fill="none" stroke="#8a76a8" stroke-width="0.6" stroke-opacity="0.9" '
                     f'stroke-linejoin="round" transform="translate(0.3,0.3)"/>')
        # Faint ember along the seam of the wing covers.
        p.append('<path d="M0,1 L0,23" stroke="#ff2a00" stroke-width="3" stroke-opacity="0.3"/>'
                 '<path d="M0,1 L0,23" stroke="#ff5a20" stroke-width="0.9"/>')
        for f in g["facets"]:
            p.append(f'<path d="{poly_closed(f)}" fill="#d8c8ff" opacity="0.55"/>')
        p.append(f'<circle cx="-11.8" cy="2.8" r="1.2" fill="#ffffff" opacity="0.95"/>')
    # Eyes glow red in both states.
    ex, ey = g["eye"]
    for s in (1, -1):
        p.append(f'<circle cx="{n(ex * s)}" cy="{n(ey)}" r="6" fill="url(#eyeglow)"/>')
        p.append(f'<ellipse cx="{n(ex * s)}" cy="{n(ey)}" rx="2.6" ry="1.8" '
                 f'transform="rotate({n(20 * s)} {n(ex * s)} {n(ey)})" fill="url(#eyecore)" '
                 f'stroke="#1a0000" stroke-width="0.5"/>')
    return "".join(p)


LANDED_GLOSS = {
    "gloss": [(-9.6, 6.5, 2.8, 6.2, 10, 0.9), (10.2, 5.0, 2.2, 5.0, -10, 0.5)],
    "pron_gloss": (-6.8, -14.6, 5.0, 2.0, -18),
    "spark": (-11.0, 1.0, 1.1),
}


def poly_open(points):
    return "M" + " L".join(pt(q) for q in points)


def poly_closed(points):
    return poly_open(points) + "Z"


def bomb_svg():
    star = []
    for i in range(16):
        a = math.pi * 2 * i / 16 - math.pi / 2
        r = 4.6 if i % 2 == 0 else 1.6
        if i % 4 == 2:
            r = 3.2
        star.append((12.4 + r * math.cos(a), -6.4 + r * math.sin(a)))
    return (
        '<circle cx="0" cy="12" r="9.4" fill="#000000" opacity="0.35"/>'
        '<circle cx="0" cy="11" r="8.4" fill="url(#bomb-shell)" stroke="#000000" stroke-width="1.2"/>'
        '<g transform="rotate(40 5.6 4.4)"><rect x="3" y="2.6" width="5.2" height="3.4" rx="0.6" '
        'fill="#9a9aa8" stroke="#000000" stroke-width="0.9"/></g>'
        '<path d="M6.8,3 C9.4,0.4 8.2,-3 11.6,-5.4" fill="none" stroke="#2a1a08" stroke-width="2"/>'
        '<path d="M6.8,3 C9.4,0.4 8.2,-3 11.6,-5.4" fill="none" stroke="#d8b070" stroke-width="0.8" '
        'stroke-dasharray="1.2 0.8"/>'
        '<circle cx="12.4" cy="-6.4" r="6.4" fill="url(#sparkglow)"/>'
        f'<path d="{poly_closed(star)}" fill="#fff27a" stroke="#ff7a00" stroke-width="0.5"/>'
        '<circle cx="12.4" cy="-6.4" r="1.3" fill="#ffffff"/>'
        '<ellipse cx="-3.2" cy="7.4" rx="3.2" ry="2" transform="rotate(-35 -3.2 7.4)" fill="url(#gloss)" '
        'opacity="0.8"/>'
    )


def bug_symbol():
    defs = [shared_defs()]
    clip = lambda cid, shapes: (f'<clipPath id="{cid}">' + "".join(f'<path d="{d}"/>' for d in shapes)
                                + "</clipPath>")
    defs.append(clip("clip-plain", shell_shapes(PLAIN)))
    defs.append(clip("clip-strong", shell_shapes(STRONG)))
    defs.append(clip("clip-strong-elytra", shell_shapes(STRONG)[:2]))
    defs.append(clip("clip-destroyer", shell_shapes(DESTROYER)))
    defs.append(f'<g id="bomb">{bomb_svg()}</g>')
    looks = []
    for c in COLOURS:
        lk = colour_look(*c)
        lk["glow"] = c[1]
        looks.append(lk)
        defs.append(f'<g id="scarab-{c[0]}">{plain_scarab(lk)}</g>')

    frames = {}
    for i, c in enumerate(COLOURS):
        frames[1 + i] = f'<use xlink:href="#scarab-{c[0]}"/>'
        frames[11 + i] = strong_scarab(looks[i])
        frames[21 + i] = f'<use xlink:href="#scarab-{c[0]}"/><use xlink:href="#bomb"/>'
        frames[31 + i] = destroyer(looks[i], landed=True)
    frames[9] = plain_scarab(UNIVERSAL_LOOK)
    frames[10] = plain_scarab(RAINBOW_LOOK)
    frames[19] = strong_scarab(UNIVERSAL_LOOK)
    frames[20] = destroyer(OBSIDIAN_LOOK, landed=False)
    frames[29] = None
    frames[30] = None
    return "\n".join(defs), frames


# ------------------------------------------------------------------ gauge

GAUGE_R = 27.6
GAUGE_START = 135.0   # degrees, y down: the gap sits at the bottom
GAUGE_SWEEP = 270.0


def arc_path(r, a0, a1):
    """Clockwise arc from angle a0 to a1 (degrees, SVG orientation)."""
    p0 = (r * math.cos(math.radians(a0)), r * math.sin(math.radians(a0)))
    p1 = (r * math.cos(math.radians(a1)), r * math.sin(math.radians(a1)))
    large = 1 if (a1 - a0) > 180 else 0
    return f"M{pt(p0)} A{n(r)},{n(r)} 0 {large} 1 {pt(p1)}"


def gauge_symbol():
    a0 = GAUGE_START
    a1 = GAUGE_START + GAUGE_SWEEP
    track = arc_path(GAUGE_R, a0, a1)
    defs = (f'<g id="gauge-track">'
            f'<path d="{track}" fill="none" stroke="#2a1606" stroke-width="5.6" stroke-linecap="round" '
            f'stroke-opacity="0.6"/>'
            f'<path d="{track}" fill="none" stroke="{GOLD}" stroke-width="4.4" stroke-linecap="round" '
            f'stroke-opacity="0.9"/>'
            f'<path d="{track}" fill="none" stroke="#1a0e06" stroke-width="3.2" stroke-linecap="round" '
            f'stroke-opacity="0.8"/>'
            '</g>')
    frames = {}
    steps = 21
    for k in range(1, 23):
        parts = ['<use xlink:href="#gauge-track"/>']
        if k > 1:
            frac = (k - 1) / steps
            end = a0 + GAUGE_SWEEP * frac
            d = arc_path(GAUGE_R, a0, end)
            tip = (GAUGE_R * math.cos(math.radians(end)), GAUGE_R * math.sin(math.radians(end)))
            if k <= 10:
                parts.append(f'<path d="{d}" fill="none" stroke="#ff9a00" stroke-width="2.8" '
                             f'stroke-linecap="round"/>')
                parts.append(f'<path d="{d}" fill="none" stroke="#ffe07a" stroke-width="0.9" '
                             f'stroke-linecap="round"/>')
            else:
                heat = (k - 11) / 11
                parts.append(f'<path d="{d}" fill="none" stroke="#ff2000" stroke-width="6" '
                             f'stroke-linecap="round" stroke-opacity="{n(0.25 + 0.2 * heat)}"/>')
                parts.append(f'<path d="{d}" fill="none" stroke="{mix("#ff1a00", "#ff5a10", heat)}" '
                             f'stroke-width="3" stroke-linecap="round"/>')
                parts.append(f'<path d="{d}" fill="none" stroke="{mix("#ffb08a", "#ffffff", heat)}" '
                             f'stroke-width="{n(1.0 + 0.4 * heat)}" stroke-linecap="round"/>')
                parts.append(f'<circle cx="{n(tip[0])}" cy="{n(tip[1])}" r="{n(3.2 + 1.2 * heat)}" '
                             f'fill="url(#gauge-hot)"/>')
            frames[k] = "".join(parts)
        else:
            frames[k] = parts[0]
    defs = radial("gauge-hot", [(0, "#ffffff", 1), (0.35, "#fff0a0", 0.9), (1, "#ff3000", 0)]) + "\n" + defs
    return defs, frames


# ------------------------------------------------------------------ web

CAGE_SPOKES = 8
CAGE_HALF = 29.0


def spoke_len(a):
    c, s = abs(math.cos(a)), abs(math.sin(a))
    return CAGE_HALF / max(c, s)


def cage_symbol():
    angles = [math.radians(-135 + 45 * i) for i in range(CAGE_SPOKES)]  # starts at the top-left corner
    order = [0, 4, 2, 6, 1, 5, 3, 7]  # the spider lays a bridge, then the other radii
    lens = [spoke_len(a) for a in angles]

    def spoke(i):
        a, L = angles[i], lens[i]
        return f"M0,0 L{pt((L * math.cos(a), L * math.sin(a)))}"

    # Capture spiral from the rim inwards: its radius (as a fraction of each spoke) shrinks per step.
    turns = 3
    segs = int(turns * CAGE_SPOKES)
    f_out, f_in = 0.86, 0.3
    spiral_pts = []
    for j in range(segs + 1):
        f = f_out + (f_in - f_out) * j / segs
        i = j % CAGE_SPOKES
        a, L = angles[i], lens[i]
        spiral_pts.append((f * L * math.cos(a), f * L * math.sin(a)))

    def spiral(upto):
        d = "M" + pt(spiral_pts[0])
        for j in range(1, upto + 1):
            p0, p1 = spiral_pts[j - 1], spiral_pts[j]
            mid = ((p0[0] + p1[0]) / 2 * 0.95, (p0[1] + p1[1]) / 2 * 0.95)  # threads sag towards the hub
            d += f" Q{pt(mid)} {pt(p1)}"
        return d

    def strands(d, heavy=False):
        w_dark, w_light = (2.0, 1.0) if heavy else (1.8, 0.85)
        return (f'<path d="{d}" fill="none" stroke="#14141e" stroke-opacity="0.6" stroke-width="{w_dark}" '
                f'stroke-linecap="round" stroke-linejoin="round"/>'
                f'<path d="{d}" fill="none" stroke="#f2f4ff" stroke-width="{w_light}" '
                f'stroke-linecap="round" stroke-linejoin="round"/>')

    frames = {1: ""}
    spokes_per_frame = {2: 2, 3: 4, 4: 6, 5: 8}
    spiral_per_frame = {6: 0.22, 7: 0.45, 8: 0.68, 9: 0.86, 10: 1.0}
    for k in range(2, 11):
        ns = spokes_per_frame.get(k, 8)
        d = " ".join(spoke(order[i]) for i in range(ns))
        if k >= 5:
            # hub ring
            d += " " + " ".join(
                ("M" if i == 0 else "L") + pt((0.12 * lens[i] * math.cos(angles[i]),
                                               0.12 * lens[i] * math.sin(angles[i])))
                for i in range(CAGE_SPOKES)) + "Z"
        if k >= 6:
            d += " " + spiral(max(1, int(round(segs * spiral_per_frame[k]))))
        heavy = k == 10
        body = strands(d, heavy)
        if heavy:
            # Anchor threads along the cell edge make the lock read as finished.
            rim = []
            for i in range(CAGE_SPOKES):
                p0 = (lens[i] * math.cos(angles[i]), lens[i] * math.sin(angles[i]))
                j = (i + 1) % CAGE_SPOKES
                p1 = (lens[j] * math.cos(angles[j]), lens[j] * math.sin(angles[j]))
                mid = ((p0[0] + p1[0]) / 2 * 0.93, (p0[1] + p1[1]) / 2 * 0.93)
                rim.append(f"M{pt(p0)} Q{pt(mid)} {pt(p1)}")
            body = strands(" ".join(rim), False) + body
            for (x, y) in [(-12.8, -5.3), (9.1, 9.1), (5.2, -12.6), (-6.4, 15.6)]:
                body += (f'<circle cx="{n(x)}" cy="{n(y)}" r="1.2" fill="#ffffff" stroke="#14141e" '
                         f'stroke-width="0.5"/>')
        frames[k] = body
    return "", frames
