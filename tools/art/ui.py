"""Button and panel: gold-framed slabs drawn for nine-slice stretching.

Everything that is not a corner ornament is uniform along the edge it sits on,
so stretching the edges and the middle keeps the look intact.
"""

from svgkit import linear, n

BUTTON_VIEW = (0, 0, 200, 48)
BUTTON_SLICE = "14 14 14 14"
PANEL_VIEW = (0, 0, 320, 240)
PANEL_SLICE = "40 40 40 40"

# key, gold (top, mid, low, bottom), frame edge, groove, field (top, mid, bottom), stud
BUTTON_LOOKS = {
    1: dict(gold=("#fff1b0", "#f2c445", "#b27a12", "#e6b640"), edge="#3e2606", groove="#1e1406",
            field=("#4a74d8", "#2748a4", "#182f78"), stud="#ffd75a", rim=None, shadow=0.0, sheen=0.3),
    2: dict(gold=("#fffad0", "#ffd964", "#d09424", "#ffd058"), edge="#4a2c04", groove="#2a1804",
            field=("#6a98f4", "#3a62c8", "#23429a"), stud="#fff0a0", rim="#ffd27a", shadow=0.0, sheen=0.38),
    3: dict(gold=("#c89a3a", "#b07a18", "#7e5208", "#c08c2a"), edge="#2a1a04", groove="#0e0a04",
            field=("#132a66", "#1a3780", "#21439a"), stud="#c8a040", rim=None, shadow=0.55, sheen=0.0),
    4: dict(gold=("#d8d4cc", "#aaa69c", "#7a766e", "#9c988f"), edge="#3a3834", groove="#2a2926",
            field=("#7e7b75", "#6a6762", "#5a5853"), stud="#b4b0a8", rim=None, shadow=0.0, sheen=0.12),
}


def button_defs():
    d = []
    for k, lk in BUTTON_LOOKS.items():
        g = lk["gold"]
        d.append(linear(f"btn-gold{k}", [(0, g[0]), (0.35, g[1]), (0.75, g[2]), (1, g[3])],
                        x1=0, y1=0, x2=0, y2=48, user=True))
        f = lk["field"]
        d.append(linear(f"btn-field{k}", [(0, f[0]), (0.5, f[1]), (1, f[2])], x1=0, y1=6, x2=0, y2=42, user=True))
    d.append(linear("btn-sheen", [(0, "#ffffff", 1), (1, "#ffffff", 0)], x1=0, y1=6, x2=0, y2=22, user=True))
    d.append(linear("btn-shadow", [(0, "#000000", 1), (1, "#000000", 0)], x1=0, y1=6, x2=0, y2=18, user=True))
    return "\n".join(d)


def stud(x, y, col, edge):
    r = 2.8
    pts = f"{n(x)},{n(y - r)} {n(x + r)},{n(y)} {n(x)},{n(y + r)} {n(x - r)},{n(y)}"
    return (f'<polygon points="{pts}" fill="{col}" stroke="{edge}" stroke-width="0.9"/>'
            f'<circle cx="{n(x - 0.6)}" cy="{n(y - 0.7)}" r="0.8" fill="#ffffff" opacity="0.8"/>')


def button_frame(k):
    lk = BUTTON_LOOKS[k]
    p = [
        f'<rect x="0.5" y="0.5" width="199" height="47" rx="9" fill="url(#btn-gold{k})" stroke="{lk["edge"]}"/>',
        '<rect x="1.7" y="1.7" width="196.6" height="44.6" rx="8" fill="none" stroke="#ffffff" '
        'stroke-opacity="0.35" stroke-width="1"/>',
        f'<rect x="2.9" y="2.9" width="194.2" height="42.2" rx="7.2" fill="none" stroke="{lk["edge"]}" '
        'stroke-opacity="0.45" stroke-width="0.7"/>',
        f'<rect x="4.5" y="4.5" width="191" height="39" rx="6" fill="{lk["groove"]}"/>',
        f'<rect x="6" y="6" width="188" height="36" rx="4.5" fill="url(#btn-field{k})"/>',
    ]
    if lk["sheen"]:
        p.append(f'<rect x="7.5" y="7" width="185" height="13" rx="3.5" fill="url(#btn-sheen)" '
                 f'opacity="{n(lk["sheen"])}"/>')
    if lk["shadow"]:
        # Pressed: the slab sits deeper, its top edge in shadow and a faint light along the bottom.
        p.append(f'<rect x="6" y="6" width="188" height="14" rx="4.5" fill="url(#btn-shadow)" '
                 f'opacity="{n(lk["shadow"])}"/>')
        p.append('<path d="M10,41.2 L190,41.2" stroke="#8ab0ff" stroke-opacity="0.35" stroke-width="1"/>')
    if lk["rim"]:
        # Hover: warm torchlight catching the inner edge.
        p.append(f'<rect x="7" y="7" width="186" height="34" rx="4" fill="none" stroke="{lk["rim"]}" '
                 f'stroke-width="2" stroke-opacity="0.7"/>')
        p.append('<rect x="2.5" y="2.5" width="195" height="43" rx="7.5" fill="none" stroke="#fff6d0" '
                 'stroke-width="1.2" stroke-opacity="0.7"/>')
    # a fine inlaid line just inside the slab
    p.append(f'<rect x="9" y="9" width="182" height="30" rx="2.5" fill="none" stroke="{lk["stud"]}" '
             f'stroke-opacity="0.45" stroke-width="0.8"/>')
    for (x, y) in ((11, 11), (189, 11), (11, 37), (189, 37)):
        p.append(stud(x, y, lk["stud"], lk["edge"]))
    return "".join(p)


def button_symbol():
    return button_defs(), {k: button_frame(k) for k in BUTTON_LOOKS}


# ------------------------------------------------------------------ panel

def panel_defs():
    d = [
        linear("pnl-gold", [(0, "#fff0b0"), (0.3, "#f0c24a"), (0.7, "#b07814"), (1, "#e8b844")],
               x1=0, y1=0, x2=0, y2=240, user=True),
        linear("pnl-goldside", [(0, "#fff0b0"), (0.5, "#e2b040"), (1, "#9a6810")]),
        linear("pnl-papyrus", [(0, "#f4e6bc"), (0.5, "#efdcaa"), (1, "#e6cf98")], x1=0, y1=10, x2=0, y2=230,
               user=True),
        linear("pnl-burn-t", [(0, "#a8763a", 0.55), (1, "#a8763a", 0)], x1=0, y1=10, x2=0, y2=30, user=True),
        linear("pnl-burn-b", [(0, "#a8763a", 0), (1, "#a8763a", 0.55)], x1=0, y1=210, x2=0, y2=230, user=True),
        linear("pnl-burn-l", [(0, "#a8763a", 0.55), (1, "#a8763a", 0)], x1=10, y1=0, x2=30, y2=0, user=True),
        linear("pnl-burn-r", [(0, "#a8763a", 0), (1, "#a8763a", 0.55)], x1=290, y1=0, x2=310, y2=0, user=True),
        linear("pnl-lapis", [(0, "#5a86e6"), (1, "#1a3584")]),
    ]
    return "\n".join(d)


def panel_corner():
    """The top-left corner ornament; mirrored into the other three corners."""
    petals = []
    for ang in (-26, 0, 26):
        petals.append(f'<path d="M21,21 C24.5,18.5 30.5,21 34,34 C21,30.5 18.5,24.5 21,21Z" '
                      f'transform="rotate({ang} 21 21)" fill="url(#pnl-goldside)" stroke="#4a2e08" '
                      f'stroke-width="0.9"/>')
    return (
        "".join(petals)
        + '<circle cx="15" cy="15" r="12.5" fill="url(#pnl-goldside)" stroke="#4a2e08" stroke-width="1.2"/>'
        + '<circle cx="15" cy="15" r="8.2" fill="url(#pnl-lapis)" stroke="#4a2e08" stroke-width="1"/>'
        + '<circle cx="15" cy="15" r="3.2" fill="#ffd75a" stroke="#4a2e08" stroke-width="0.8"/>'
    )


def panel_symbol():
    defs = panel_defs() + f'\n<g id="pnl-corner">{panel_corner()}</g>'
    p = [
        '<rect x="0.5" y="0.5" width="319" height="239" rx="12" fill="url(#pnl-gold)" stroke="#3e2606"/>',
        '<rect x="2" y="2" width="316" height="236" rx="10.5" fill="none" stroke="#fff4c4" '
        'stroke-opacity="0.55"/>',
        '<rect x="3.9" y="3.9" width="312.2" height="232.2" rx="9" fill="none" stroke="#3a2408" '
        'stroke-width="2.4"/>',
        '<rect x="3.9" y="3.9" width="312.2" height="232.2" rx="9" fill="none" stroke="#2c55b0" '
        'stroke-width="1.3"/>',
        '<rect x="7.5" y="7.5" width="305" height="225" rx="6.5" fill="#3a2408"/>',
        '<rect x="9.5" y="9.5" width="301" height="221" rx="5" fill="url(#pnl-papyrus)"/>',
        '<rect x="10" y="10" width="300" height="20" fill="url(#pnl-burn-t)"/>',
        '<rect x="10" y="210" width="300" height="20" fill="url(#pnl-burn-b)"/>',
        '<rect x="10" y="10" width="20" height="220" fill="url(#pnl-burn-l)"/>',
        '<rect x="290" y="10" width="20" height="220" fill="url(#pnl-burn-r)"/>',
        # Ruled margin: a strong ink line and a fine one inside it.
        '<rect x="17" y="17" width="286" height="206" rx="2" fill="none" stroke="#8a5a1a" '
        'stroke-opacity="0.75" stroke-width="1.4"/>',
        '<rect x="20.5" y="20.5" width="279" height="199" rx="1" fill="none" stroke="#8a5a1a" '
        'stroke-opacity="0.45" stroke-width="0.7"/>',
        '<use xlink:href="#pnl-corner"/>',
        '<use xlink:href="#pnl-corner" transform="translate(320,0) scale(-1,1)"/>',
        '<use xlink:href="#pnl-corner" transform="translate(0,240) scale(1,-1)"/>',
        '<use xlink:href="#pnl-corner" transform="translate(320,240) scale(-1,-1)"/>',
    ]
    # The light comes from the top left in every corner, so the glints are not mirrored.
    for (x, y) in ((15, 15), (305, 15), (15, 225), (305, 225)):
        p.append(f'<circle cx="{x - 2.6}" cy="{y - 2.8}" r="2.2" fill="#ffffff" opacity="0.55"/>'
                 f'<circle cx="{x - 0.8}" cy="{y - 0.9}" r="1" fill="#ffffff" opacity="0.9"/>')
    return defs, "\n".join(p)
