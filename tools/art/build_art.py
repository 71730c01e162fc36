#!/usr/bin/env python3
"""Writes Orvik's SVG art into art/ (run from anywhere; the build only embeds the output).

    python3 tools/art/build_art.py                 # write art/**/*.svg
    python3 tools/art/build_art.py --preview DIR   # also write preview sheets (SVG + PNG) into DIR

Preview sheets lay out every frame of a multi-frame symbol on a grid, on several
backdrops, so a frame can be judged without the game.
"""

import argparse
import os
import shutil
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import background  # noqa: E402
import bugs  # noqa: E402
import ui  # noqa: E402
from svgkit import document, frames_body, preview_grid, write  # noqa: E402

ROOT = os.path.abspath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
ART = os.path.join(ROOT, "art")


def symbols():
    """(relative path, viewBox, defs, frames or None, extra root attributes, plain body)."""
    out = []
    d, f = bugs.bug_symbol()
    out.append(("bugs/bug.svg", bugs.VIEW, d, f, "", None))
    d, f = bugs.gauge_symbol()
    out.append(("bugs/bug_gauge.svg", bugs.VIEW, d, f, "", None))
    d, f = bugs.cage_symbol()
    out.append(("bugs/cage.svg", bugs.VIEW, d, f, "", None))
    d, f = ui.button_symbol()
    out.append(("ui/button.svg", ui.BUTTON_VIEW, d, f, f' data-slice="{ui.BUTTON_SLICE}"', None))
    d, body = ui.panel_symbol()
    out.append(("ui/panel.svg", ui.PANEL_VIEW, d, None, f' data-slice="{ui.PANEL_SLICE}"', body))
    d, f = background.background_symbol()
    out.append(("board/background.svg", background.VIEW, d, f, "", None))
    return out


def render_png(svg_path, png_path, zoom):
    if not shutil.which("rsvg-convert"):
        return
    with open(png_path, "wb") as fo:
        subprocess.run(["rsvg-convert", "-z", str(zoom), svg_path], stdout=fo, check=True)


def previews(outdir, syms):
    os.makedirs(outdir, exist_ok=True)
    by_name = {s[0]: s for s in syms}
    boards = ["#e2c48e", "#2b1e14", "#ffffff", "#5a6470"]

    def grid(name, cols, pitch, backdrops, zooms):
        _, view, defs, frames, _, _ = by_name[name]
        stem = os.path.splitext(os.path.basename(name))[0]
        svg = os.path.join(outdir, f"{stem}_grid.svg")
        write(svg, preview_grid(view, defs, frames, cols, pitch, backdrops))
        for z in zooms:
            render_png(svg, os.path.join(outdir, f"{stem}_grid_{int(z * 100)}.png"), z)

    grid("bugs/bug.svg", 10, 64, boards, [1.0, 40 / 60, 3.0])
    grid("bugs/bug_gauge.svg", 11, 64, ["#2b1e14", "#e2c48e"], [1.0, 3.0])
    grid("bugs/cage.svg", 10, 64, ["#2b1e14", "#ffffff"], [1.0, 3.0])

    # Bugs under the gauge and the web, on a mock board with a 60 px pitch.
    _, _, bdefs, bframes, _, _ = by_name["bugs/bug.svg"]
    _, _, gdefs, gframes, _, _ = by_name["bugs/bug_gauge.svg"]
    _, _, cdefs, cframes, _, _ = by_name["bugs/cage.svg"]
    cells = []
    picks = [(11, "gauge", 6), (12, "gauge", 10), (13, "gauge", 14), (14, "gauge", 22), (8, "cage", 10),
             (19, "gauge", 22), (1, "cage", 10), (3, "cage", 10), (6, "cage", 10), (9, "cage", 10),
             (20, "cage", 10), (34, "cage", 10), (15, "cage", 5), (16, "cage", 7), (24, "cage", 8),
             (10, "cage", 10), (18, "gauge", 12), (17, "gauge", 18)]
    rot = [0, 90, 180, 270]
    for i in range(36):
        r, c = divmod(i, 6)
        x, y = 30 + c * 60, 30 + r * 60
        cells.append(f'<rect x="{x - 29.5}" y="{y - 29.5}" width="59" height="59" fill="none" '
                     f'stroke="#000" stroke-opacity="0.3"/>')
        if i < len(picks):
            b, kind, fr = picks[i]
            over = gframes[fr] if kind == "gauge" else cframes[fr]
            cells.append(f'<g transform="translate({x},{y})"><g transform="rotate({rot[i % 4]})">'
                         f'{bframes[b]}</g>{over}</g>')
        else:
            b = [1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 21, 25, 31, 36, 33, 38, 27, 2][i - len(picks)]
            cells.append(f'<g transform="translate({x},{y})"><g transform="rotate({rot[(i // 3) % 4]})">'
                         f'{bframes[b]}</g></g>')
    for bg in ("#2b1e14", "#d8bb84"):
        body = f'<rect width="360" height="360" fill="{bg}"/>' + "".join(cells)
        svg = os.path.join(outdir, f"board_{bg[1:]}.svg")
        write(svg, document((0, 0, 360, 360), bdefs + gdefs + cdefs, body))
        render_png(svg, os.path.join(outdir, f"board_{bg[1:]}_100.png"), 1.0)
        render_png(svg, os.path.join(outdir, f"board_{bg[1:]}_67.png"), 40 / 60)

    # Button and panel stretched the way the game slices them.
    for name, sizes in (("ui/button.svg", [(80, 30), (200, 48), (400, 70), (120, 60)]),
                        ("ui/panel.svg", [(200, 120), (320, 240), (700, 500), (260, 420)])):
        _, view, defs, frames, attrs, body = by_name[name]
        slice_ = [float(v) for v in attrs.split('"')[1].split()]
        frame_list = sorted(frames) if frames else [None]
        sheet = []
        y = 10
        width = 0
        for (w, h) in sizes:
            x = 10
            for fr in frame_list:
                content = frames[fr] if fr else body
                sheet.append(nine_slice(content, view, slice_, x, y, w, h, fr))
                x += w + 10
            width = max(width, x)
            y += h + 10
        stem = os.path.splitext(os.path.basename(name))[0]
        svg = os.path.join(outdir, f"{stem}_sliced.svg")
        write(svg, document((0, 0, width, y), defs, f'<rect width="{width}" height="{y}" fill="#7a5a30"/>'
                            + "".join(sheet)))
        render_png(svg, os.path.join(outdir, f"{stem}_sliced.png"), 1.0)

    # Backgrounds, one PNG per frame, with the board and left column outlined.
    _, view, defs, frames, _, _ = by_name["board/background.svg"]
    for fr, content in frames.items():
        guide = ('<rect x="335" y="110" width="360" height="360" fill="none" stroke="#ff00ff" '
                 'stroke-dasharray="4 4" stroke-opacity="0.6"/>'
                 '<rect x="20" y="110" width="280" height="360" fill="none" stroke="#00ffff" '
                 'stroke-dasharray="4 4" stroke-opacity="0.6"/>')
        svg = os.path.join(outdir, f"background_{fr}.svg")
        write(svg, document(view, defs, content + guide))
        render_png(svg, os.path.join(outdir, f"background_{fr}.png"), 1.0)


def nine_slice(content, view, sl, x, y, w, h, fr):
    """Mimic the game's nine-slice drawing with nested viewports, for previews only."""
    vx, vy, vw, vh = view
    L, T, R, B = sl
    cols = [(vx, L, x, L), (vx + L, vw - L - R, x + L, w - L - R), (vx + vw - R, R, x + w - R, R)]
    rows = [(vy, T, y, T), (vy + T, vh - T - B, y + T, h - T - B), (vy + vh - B, B, y + h - B, B)]
    out = []
    for (sx, sw, dx, dw) in cols:
        for (sy, sh, dy, dh) in rows:
            out.append(f'<svg x="{dx}" y="{dy}" width="{dw}" height="{dh}" viewBox="{sx} {sy} {sw} {sh}" '
                       f'preserveAspectRatio="none">{content}</svg>')
    return "".join(out)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--preview", metavar="DIR", help="also write preview sheets into DIR")
    args = ap.parse_args()
    syms = symbols()
    for rel, view, defs, frames, attrs, body in syms:
        text = document(view, defs, frames_body(frames) if frames is not None else body, attrs)
        path = os.path.join(ART, rel)
        write(path, text)
        print(f"{rel}: {len(text) // 1024} KB")
    if args.preview:
        previews(args.preview, syms)


if __name__ == "__main__":
    main()
