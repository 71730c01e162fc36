"""Small helpers shared by the Orvik art generators (Python 3 standard library only)."""

import os

XMLNS = 'xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink"'


def n(v):
    """Format a number compactly (two decimals at most)."""
    s = f"{v:.2f}".rstrip("0").rstrip(".")
    return "0" if s in ("-0", "") else s


def pt(p):
    return f"{n(p[0])},{n(p[1])}"


# ---------------------------------------------------------------- colours

def hex_to_rgb(h):
    h = h.lstrip("#")
    return tuple(int(h[i:i + 2], 16) / 255.0 for i in (0, 2, 4))


def rgb_to_hex(c):
    return "#" + "".join(f"{max(0, min(255, round(v * 255))):02x}" for v in c)


def mix(a, b, t):
    """Blend colour a towards colour b by t (0..1)."""
    ca, cb = hex_to_rgb(a), hex_to_rgb(b)
    return rgb_to_hex(tuple(x + (y - x) * t for x, y in zip(ca, cb)))


def shade(c, t):
    """t > 0 lightens towards white, t < 0 darkens towards black."""
    return mix(c, "#ffffff", t) if t >= 0 else mix(c, "#000000", -t)


# ---------------------------------------------------------------- paths


def mirror_closed(half):
    """Close a path that is symmetric about x = 0.

    `half` runs from a point on (or near) the axis down the right-hand side:
    [('M', p), ('L', p), ('C', c1, c2, p), ('Q', c, p), ...]. The left side is
    the mirror image traversed backwards.
    """
    start = half[0][1]
    segs = []
    cur = start
    for op in half[1:]:
        segs.append((cur, op))
        cur = op[-1]
    d = "M" + pt(start)
    for _, op in segs:
        d += op[0] + " ".join(pt(p) for p in op[1:])

    def m(p):
        return (-p[0], p[1])

    for prev, op in reversed(segs):
        if op[0] == "L":
            d += "L" + pt(m(prev))
        elif op[0] == "C":
            d += "C" + pt(m(op[2])) + " " + pt(m(op[1])) + " " + pt(m(prev))
        elif op[0] == "Q":
            d += "Q" + pt(m(op[1])) + " " + pt(m(prev))
    return d + "Z"


def side_path(ops, s, closed=False):
    """A path given for the right side, flipped to the left when s = -1."""
    d = ""
    for op in ops:
        d += op[0] + " ".join(pt((p[0] * s, p[1])) for p in op[1:])
    return d + ("Z" if closed else "")


# ---------------------------------------------------------------- gradients

def stops(pairs):
    out = []
    for p in pairs:
        off, col = p[0], p[1]
        op = f' stop-opacity="{n(p[2])}"' if len(p) > 2 else ""
        out.append(f'<stop offset="{n(off)}" stop-color="{col}"{op}/>')
    return "".join(out)


def radial(gid, pairs, cx=0.5, cy=0.5, r=0.5, fx=None, fy=None, user=False, transform=None):
    f = ""
    if fx is not None:
        f = f' fx="{n(fx)}" fy="{n(fy)}"'
    units = ' gradientUnits="userSpaceOnUse"' if user else ""
    tr = f' gradientTransform="{transform}"' if transform else ""
    return (f'<radialGradient id="{gid}" cx="{n(cx)}" cy="{n(cy)}" r="{n(r)}"{f}{units}{tr}>'
            + stops(pairs) + "</radialGradient>")


def linear(gid, pairs, x1=0, y1=0, x2=0, y2=1, user=False, spread=None):
    units = ' gradientUnits="userSpaceOnUse"' if user else ""
    sp = f' spreadMethod="{spread}"' if spread else ""
    return (f'<linearGradient id="{gid}" x1="{n(x1)}" y1="{n(y1)}" x2="{n(x2)}" y2="{n(y2)}"{units}{sp}>'
            + stops(pairs) + "</linearGradient>")


# ---------------------------------------------------------------- documents

def document(view, defs, body, extra_attrs=""):
    """view = (x, y, w, h). Returns the text of a standalone SVG file."""
    x, y, w, h = view
    head = (f'<svg {XMLNS} version="1.1" width="{n(w)}" height="{n(h)}" '
            f'viewBox="{n(x)} {n(y)} {n(w)} {n(h)}"{extra_attrs}>\n')
    d = f"<defs>\n{defs}\n</defs>\n" if defs else ""
    return head + d + body + "\n</svg>\n"


def frames_body(frames):
    """frames: dict frame number -> content (None = no group at all)."""
    out = []
    for k in sorted(frames):
        c = frames[k]
        if c is None:
            continue
        out.append(f'<g id="frame{k}">{c}</g>' if c else f'<g id="frame{k}"/>')
    return "\n".join(out)


def write(path, text):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)


def preview_grid(view, defs, frames, cols, pitch, backdrops, label_bg="#000"):
    """A preview SVG laying out every frame of a symbol on a grid.

    view: the symbol's viewBox (x, y, w, h); frames: dict number -> content.
    backdrops: list of colours; each row of the grid is repeated once per backdrop.
    Frame numbers are shown as small tick marks (no fonts): row/column order
    is frame order starting at 1, missing frames leave an empty cell.
    """
    x0, y0, w, h = view
    last = max(frames)
    rows = (last + cols - 1) // cols
    bw = cols * pitch
    bh = rows * pitch
    parts = []
    for bi, bg in enumerate(backdrops):
        oy = bi * bh
        parts.append(f'<rect x="0" y="{oy}" width="{bw}" height="{bh}" fill="{bg}"/>')
        for k in range(1, last + 1):
            r, c = divmod(k - 1, cols)
            cx = c * pitch + pitch / 2
            cy = oy + r * pitch + pitch / 2
            parts.append(f'<rect x="{n(c * pitch + 0.5)}" y="{n(oy + r * pitch + 0.5)}" width="{pitch - 1}" '
                         f'height="{pitch - 1}" fill="none" stroke="#808080" stroke-opacity="0.25"/>')
            c_ = frames.get(k)
            if c_:
                sx = cx - (x0 + w / 2)
                sy = cy - (y0 + h / 2)
                parts.append(f'<g transform="translate({n(sx)},{n(sy)})">{c_}</g>')
    total_h = bh * len(backdrops)
    return document((0, 0, bw, total_h), defs, "\n".join(parts))
