#!/usr/bin/env python3
"""Writes the pictures of the in-game help into art/game_menu/: the controls of the second help
page — the mouse with its left button lit (shoot), with its right button lit (swap) and the
Escape key (menu).

    python3 tools/art/game_menu_art.py

Each picture is centred on its origin, about 60 by 70 px, in the papyrus panel's browns with a
gold highlight for the button that matters.
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from svgkit import document, frames_body, linear, radial, write  # noqa: E402

ROOT = os.path.abspath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
INK = "#3e2606"
LIT = [(0, "#fff3b8"), (0.45, "#f2c24a"), (1, "#c4861c")]
BODY = [(0, "#fbf1d6"), (0.6, "#e9d5a4"), (1, "#c9a866")]


def mouse(lit_side):
    """A mouse seen from above, its cable running up; lit_side is "left" or "right"."""
    out = ['<path d="M0,-30 C0,-38 6,-40 10,-44" stroke="#5a3a12" stroke-width="2.2" fill="none" '
           'stroke-linecap="round"/>',
           # a soft shadow, the body, the split between the buttons and the wheel
           '<ellipse cx="2" cy="4" rx="22" ry="31" fill="#000000" fill-opacity="0.18"/>',
           f'<path d="M0,-30 C14,-30 21,-20 21,-4 L21,10 C21,24 12,32 0,32 C-12,32 -21,24 -21,10 L-21,-4 '
           f'C-21,-20 -14,-30 0,-30Z" fill="url(#gm-body)" stroke="{INK}" stroke-width="1.6"/>']
    # the lit button: the upper half of one side
    if lit_side == "left":
        d = "M0,-30 C-14,-30 -21,-20 -21,-4 L-21,0 L0,0 Z"
    else:
        d = "M0,-30 C14,-30 21,-20 21,-4 L21,0 L0,0 Z"
    out.append(f'<path d="{d}" fill="url(#gm-lit)" stroke="{INK}" stroke-width="1.2"/>')
    out.append(f'<path d="M-21,0 L21,0 M0,-30 L0,0" stroke="{INK}" stroke-width="1.4" fill="none"/>')
    out.append(f'<rect x="-2.6" y="-21" width="5.2" height="11" rx="2.6" fill="#8a6a3a" stroke="{INK}" '
               'stroke-width="1"/>')
    # little rays from the lit button: pressed
    cx = -11 if lit_side == "left" else 11
    for dx, dy in ((-1, -1), (0, -1.3), (1, -1)):
        x0, y0 = cx + dx * 14, -32 + dy * 6
        out.append(f'<path d="M{x0:.1f},{y0:.1f} l{dx * 5:.1f},{dy * 5:.1f}" stroke="#c4861c" stroke-width="2.2" '
                   'stroke-linecap="round"/>')
    return "".join(out)


def escape_key():
    """A keyboard key with "Esc" engraved, drawn as a path-free label-less cap plus letters."""
    out = ['<rect x="-26" y="-20" width="54" height="46" rx="7" fill="#000000" fill-opacity="0.18"/>',
           f'<rect x="-28" y="-24" width="54" height="46" rx="7" fill="#8a6a3a" stroke="{INK}" stroke-width="1.6"/>',
           f'<rect x="-23" y="-21" width="44" height="35" rx="5" fill="url(#gm-lit)" stroke="{INK}" '
           'stroke-width="1"/>',
           f'<text x="-1" y="4" font-family="DejaVu Sans" font-weight="bold" font-size="17" fill="{INK}" '
           'text-anchor="middle">Esc</text>']
    return "".join(out)


def help_controls():
    defs = (radial("gm-body", BODY, 0.4, 0.3, 0.8)
            + linear("gm-lit", LIT, 0, 0, 0, 1))
    frames = {1: mouse("left"), 2: mouse("right"), 3: escape_key()}
    return document((-32, -48, 64, 84), defs, frames_body(frames))


def main():
    text = help_controls()
    head, rest = text.split("\n", 1)
    purpose = "The controls of the help: the mouse's left button (1), its right button (2), the Escape key (3)."
    write(os.path.join(ROOT, "art", "game_menu", "help_controls.svg"), f"{head}\n<!-- {purpose} -->\n{rest}")


if __name__ == "__main__":
    main()
