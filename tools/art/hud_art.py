#!/usr/bin/env python3
"""Draws the board screen's read-outs into art/board/: the score cartouche and the level tablet,
the time bar (its gold frame, fill, needle, flash and the red glow of the last seconds), the
ribbon of the level banners and the rescue call, and the rays behind the combo call.

    python3 tools/art/hud_art.py

The score, level and time-bar positions are fixed by the game; everything here is drawn round
them and stays clear of the gun's path round the board, which comes as far left as x 217 on
the stage. The texts themselves are the game's text fields (Pango), never SVG text.
"""

import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from svgkit import document, frames_body, linear, n, pt, radial, shade, write  # noqa: E402

ROOT = os.path.abspath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
BOARD = os.path.join(ROOT, "art", "board")

GOLD_HI = "#fff3b0"
GOLD = "#f0c04a"
GOLD_MID = "#c08a1c"
GOLD_DARK = "#5c3900"
INK = "#2a1806"
LAPIS_HI = "#3f66c8"
LAPIS = "#1f3a8e"
LAPIS_DARK = "#0b1640"
TURQUOISE = "#2ab8a8"
CARNELIAN = "#c8361c"

# The stage boxes of the two plates (x, y, w, h); the clips stand at their top-left corners.
SCORE_PLATE = (8, 48, 212, 40)
LEVEL_PLATE = (100, 82, 117, 28)  # its top 6 px lie under the cartouche
# The time bar: 192 time units drawn over this many stage pixels, from x 144 to x 214; its frame
# ends at x 220.
BAR_PX = 70
BAR_UNITS = 192
HALF = 7
# Bright enough to stand out from the gold frame; none of them the red of the last seconds.
BAR_COLOURS = ["#ffb81c", "#46d050", "#3aa0ff", "#d8e2f0", "#b070ff", "#30e0c8", "#ff78b8"]


def gold(gid, y0, y1):
    return linear(gid, [(0, GOLD_HI), (0.35, GOLD), (0.75, GOLD_MID), (1, "#8a5a08")], 0, y0, 0, y1, user=True)


def lapis(gid, y0, y1):
    return linear(gid, [(0, LAPIS_HI), (0.45, LAPIS), (1, LAPIS_DARK)], 0, y0, 0, y1, user=True)


# ------------------------------------------------------------------ the score cartouche

def score_plate():
    """A royal cartouche: a gold-rimmed lapis oval with the knotted bar at its right end."""
    _, _, w, h = SCORE_PLATE
    r = h / 2
    tie = w - 11  # the cartouche's tie bar
    defs = (gold("sp-gold", 0, h) + lapis("sp-field", 4, h - 4)
            + linear("sp-tie", [(0, GOLD_HI), (0.5, GOLD), (1, "#7a4c06")], 0, -4, 0, h + 4, user=True)
            + radial("sp-sheen", [(0, "#ffffff", 0.22), (1, "#ffffff", 0)], cx=0.3, cy=0.1, r=0.7))
    p = [
        # a soft shadow on the wall below
        f'<rect x="2" y="4" width="{w - 2}" height="{h}" rx="{n(r)}" fill="#000000" fill-opacity="0.4"/>',
        f'<rect x="0.6" y="0.6" width="{n(tie - 0.6)}" height="{n(h - 1.2)}" rx="{n(r)}" fill="url(#sp-gold)" '
        f'stroke="{INK}" stroke-width="1.2"/>',
        f'<rect x="4.5" y="4.5" width="{n(tie - 9)}" height="{n(h - 9)}" rx="{n(r - 4)}" fill="url(#sp-field)" '
        f'stroke="{GOLD_DARK}" stroke-width="1"/>',
        # the rope of the cartouche: a fine gold cord inside the rim
        f'<rect x="7.5" y="7.5" width="{n(tie - 15)}" height="{n(h - 15)}" rx="{n(r - 7)}" fill="none" '
        f'stroke="{GOLD}" stroke-opacity="0.55" stroke-width="0.9" stroke-dasharray="2.2 1.6"/>',
        f'<rect x="4.5" y="4.5" width="{n(tie - 9)}" height="{n(h / 2 - 4)}" rx="{n(r - 4)}" fill="url(#sp-sheen)"/>',
        # the rim's light edge
        f'<path d="M{n(r)},1.6 L{n(tie - r)},1.6" stroke="{GOLD_HI}" stroke-width="0.9" stroke-opacity="0.9"/>',
    ]
    # a gold medallion at the left end: the sun between a scarab's forelegs
    mx, my = 36, h / 2
    p.append(f'<circle cx="{mx}" cy="{n(my)}" r="13" fill="url(#sp-gold)" stroke="{INK}" stroke-width="1"/>')
    p.append(f'<circle cx="{mx}" cy="{n(my)}" r="10" fill="{LAPIS_DARK}" stroke="{GOLD_DARK}" stroke-width="0.8"/>')
    p.append(f'<circle cx="{mx}" cy="{n(my - 3.2)}" r="3.6" fill="{CARNELIAN}" stroke="{GOLD}" stroke-width="0.8"/>')
    p.append(f'<ellipse cx="{mx}" cy="{n(my + 3.4)}" rx="3.4" ry="4.4" fill="{GOLD}"/>')
    p.append(f'<path d="M{mx - 3},{n(my + 0.6)} L{mx - 6.5},{n(my - 3)} M{mx + 3},{n(my + 0.6)} L{mx + 6.5},{n(my - 3)} '
             f'M{mx - 3},{n(my + 4)} L{mx - 7},{n(my + 4)} M{mx + 3},{n(my + 4)} L{mx + 7},{n(my + 4)} '
             f'M{mx - 2.6},{n(my + 6.6)} L{mx - 6},{n(my + 9)} M{mx + 2.6},{n(my + 6.6)} L{mx + 6},{n(my + 9)}" '
             f'stroke="{GOLD}" stroke-width="1.1" stroke-linecap="round"/>')
    # the tie: a gold bar across the end, standing proud of the oval
    p.append(f'<rect x="{n(tie - 1)}" y="-1" width="9" height="{n(h + 2)}" rx="2" fill="url(#sp-tie)" '
             f'stroke="{INK}" stroke-width="1.1"/>')
    for yy in (h * 0.3, h * 0.5, h * 0.7):
        p.append(f'<path d="M{n(tie)},{n(yy)} L{n(tie + 7)},{n(yy)}" stroke="{GOLD_DARK}" stroke-width="0.9"/>')
    return document((0, -2, w + 2, h + 8), defs, "\n".join(p))


# ------------------------------------------------------------------ the level tablet

def level_plate():
    """A small stepped tablet under the cartouche's right end: lapis in gold, turquoise studs."""
    _, _, w, h = LEVEL_PLATE
    c = 5  # cut corners
    defs = gold("lp-gold", 0, h) + lapis("lp-field", 3, h - 3)

    def cut(x0, y0, x1, y1, k):
        return (f"M{n(x0 + k)},{n(y0)} L{n(x1 - k)},{n(y0)} L{n(x1)},{n(y0 + k)} L{n(x1)},{n(y1 - k)} "
                f"L{n(x1 - k)},{n(y1)} L{n(x0 + k)},{n(y1)} L{n(x0)},{n(y1 - k)} L{n(x0)},{n(y0 + k)}Z")

    p = [
        f'<path d="{cut(2, 3, w, h + 3, c)}" fill="#000000" fill-opacity="0.4"/>',
        f'<path d="{cut(0.6, 0.6, w - 0.6, h - 0.6, c)}" fill="url(#lp-gold)" stroke="{INK}" stroke-width="1.1"/>',
        f'<path d="{cut(3.5, 3.5, w - 3.5, h - 3.5, c - 1.5)}" fill="url(#lp-field)" stroke="{GOLD_DARK}" '
        f'stroke-width="0.9"/>',
        f'<path d="M{c + 1},1.5 L{w - c - 1},1.5" stroke="{GOLD_HI}" stroke-width="0.8"/>',
    ]
    # the value's own well, where the level label stands
    p.append(f'<rect x="{w - 41.5}" y="6.5" width="39" height="{h - 10}" rx="2" fill="{LAPIS_DARK}" '
             f'fill-opacity="0.65" stroke="{GOLD}" stroke-opacity="0.5" stroke-width="0.7"/>')
    for x in (9,):
        p.append(f'<path d="M{x},{n(h / 2 - 3.2)} L{x + 3.2},{n(h / 2)} L{x},{n(h / 2 + 3.2)} L{x - 3.2},{n(h / 2)}Z" '
                 f'fill="{TURQUOISE}" stroke="{GOLD}" stroke-width="0.7"/>')
    return document((0, 0, w + 2, h + 4), defs, "\n".join(p))


# ------------------------------------------------------------------ the time bar

def time_bar():
    """The bar's gold frame and dark well, drawn in stage pixels from the bar's start."""
    L = BAR_PX
    defs = (gold("tb-gold", -13, 13)
            + linear("tb-well", [(0, "#0c0602"), (0.5, "#22150a"), (1, "#3a2612")], 0, -8, 0, 8, user=True)
            + lapis("tb-lapis", -9, 9))
    body = [
        f'<rect x="-5" y="-10.5" width="{L + 11}" height="25" rx="5.5" fill="#000000" fill-opacity="0.35"/>',
        f'<rect x="-6" y="-12.5" width="{L + 12}" height="25" rx="5.5" fill="#3a220a"/>',
        f'<rect x="-5" y="-11.2" width="{L + 10}" height="22.4" rx="4.6" fill="url(#tb-gold)"/>',
        f'<path d="M-1,-10.4 L{L + 1},-10.4" stroke="{GOLD_HI}" stroke-width="0.8"/>',
        f'<rect x="-1.5" y="-8" width="{L + 3}" height="16" rx="2.5" fill="url(#tb-well)" stroke="#5a3810" '
        'stroke-width="1"/>',
    ]
    # quarter notches on the rim, so the eye can read how full it is
    for k in range(1, 4):
        x = L * k / 4
        body.append(f'<path d="M{n(x)},-10.8 L{n(x)},-8.4 M{n(x)},8.4 L{n(x)},10.8" stroke="{GOLD_DARK}" '
                    'stroke-width="1.2"/>')
    for cx in (-3.3, L + 3.3):
        body.append(f'<path d="M{n(cx)},-4.2 L{n(cx + 1.8)},0 L{n(cx)},4.2 L{n(cx - 1.8)},0 Z" fill="url(#tb-lapis)" '
                    f'stroke="{GOLD_HI}" stroke-width="0.5"/>')
    return document((-6.5, -13, L + 13, 27), defs, "\n".join(body))


def time_bar_alarm():
    """The red glow round the frame while the time runs out (the game pulses its opacity)."""
    L = BAR_PX
    p = []
    for grow, op, wd in ((8, 0.22, 6), (5, 0.38, 4.5), (2.6, 0.6, 3.2), (0.8, 1, 2.2)):
        p.append(f'<rect x="{n(-6 - grow)}" y="{n(-12.5 - grow)}" width="{n(L + 12 + 2 * grow)}" '
                 f'height="{n(25 + 2 * grow)}" rx="{n(5.5 + grow)}" fill="none" stroke="#ff2a10" '
                 f'stroke-opacity="{op}" stroke-width="{wd}"/>')
    return document((-16, -23, L + 32, 46), "", "\n".join(p))


def time_bar_fill():
    """The fill in time units (0..192 long), one colour per frame; the game stretches it."""
    defs, frames = [], {}
    for i, c in enumerate(BAR_COLOURS, 1):
        defs.append(linear(f"tf-{i}", [(0, shade(c, 0.5)), (0.3, c), (0.75, shade(c, -0.15)), (1, shade(c, -0.5))],
                           0, -HALF, 0, HALF, user=True))
        frames[i] = (f'<rect x="0" y="{-HALF}" width="{BAR_UNITS}" height="{2 * HALF}" fill="url(#tf-{i})"/>'
                     f'<rect x="0" y="{-HALF + 1.5}" width="{BAR_UNITS}" height="2.2" fill="#ffffff" '
                     'fill-opacity="0.4"/>'
                     f'<rect x="0" y="{HALF - 1.6}" width="{BAR_UNITS}" height="1.6" fill="#000000" '
                     'fill-opacity="0.3"/>')
    return document((0, -HALF, BAR_UNITS, 2 * HALF), "".join(defs), frames_body(frames))


def time_bar_marker():
    defs = linear("tm-gold", [(0, "#6a4410"), (0.3, GOLD), (0.5, GOLD_HI), (0.7, GOLD), (1, "#6a4410")],
                  -2, 0, 2, 0, user=True)
    body = ('<rect x="-1.5" y="-10" width="3" height="20" fill="url(#tm-gold)" stroke="#3a220a" stroke-width="0.6"/>'
            f'<path d="M0,-15.5 L4,-11.5 L0,-8 L-4,-11.5 Z" fill="{GOLD}" stroke="#3a220a" stroke-width="0.8"/>'
            f'<path d="M0,15.5 L4,11.5 L0,8 L-4,11.5 Z" fill="{GOLD}" stroke="#3a220a" stroke-width="0.8"/>'
            '<circle cx="0" cy="-11.5" r="1.2" fill="#2f55c8"/><circle cx="0" cy="11.5" r="1.2" fill="#2f55c8"/>')
    return document((-5, -16.5, 10, 33), defs, body)


def time_bar_flash():
    defs = radial("tfl", [(0, "#ffffff", 1), (0.35, "#fff6c8", 0.85), (1, "#ffd75a", 0)])
    body = ('<ellipse cx="0" cy="0" rx="10" ry="16" fill="url(#tfl)"/>'
            '<path d="M0,-16 L1.4,-2 L0,16 L-1.4,-2 Z" fill="#ffffff" fill-opacity="0.8"/>')
    return document((-11, -17, 22, 34), defs, body)


def time_bar_alarm_fill():
    """A red fill laid over the bar's own colour (time units, stretched like the fill)."""
    defs = linear("ta-red", [(0, "#ffb0a0"), (0.3, "#ff3418"), (0.75, "#c0140a"), (1, "#5a0602")], 0, -HALF, 0,
                  HALF, user=True)
    body = (f'<rect x="0" y="{-HALF}" width="{BAR_UNITS}" height="{2 * HALF}" fill="url(#ta-red)"/>'
            f'<rect x="0" y="{-HALF + 1.5}" width="{BAR_UNITS}" height="2.2" fill="#ffffff" fill-opacity="0.45"/>')
    return document((0, -HALF, BAR_UNITS, 2 * HALF), defs, body)


# ------------------------------------------------------------------ callouts

RIBBON_W, RIBBON_H = 380, 74


def callout_ribbon():
    """The ribbon behind the level banner, the level's tally and the rescue call, centred on 0, 0:
    frame 1 lapis (the level), frame 2 carnelian (a warning or a rescue), frame 3 green-gold (done)."""
    w, h = RIBBON_W, RIBBON_H
    hw, hh = w / 2, h / 2
    fields = {1: (LAPIS_HI, LAPIS, LAPIS_DARK), 2: ("#e0502a", "#a8220e", "#4a0802"),
              3: ("#3aa878", "#1a6a48", "#0a2a1a")}
    defs = [gold("cr-gold", -hh, hh),
            linear("cr-tail", [(0, "#6a3a10"), (1, "#2a1404")], 0, -hh, 0, hh, user=True),
            radial("cr-sheen", [(0, "#ffffff", 0.25), (1, "#ffffff", 0)], cx=0.5, cy=0.05, r=0.6)]
    for k, (hi, mid, lo) in fields.items():
        defs.append(linear(f"cr-field{k}", [(0, hi), (0.5, mid), (1, lo)], 0, -hh + 6, 0, hh - 6, user=True))
    frames = {}
    for k in fields:
        p = []
        # swallow tails behind the ends
        for s in (-1, 1):
            x0, x1 = (hw - 30) * s, (hw + 8) * s
            p.append(f'<path d="M{pt((x0, -hh + 14))} L{pt((x1, -hh + 14))} L{pt((x1 - 16 * s, 4))} '
                     f'L{pt((x1, hh + 6))} L{pt((x0, hh + 6))}Z" fill="url(#cr-tail)" stroke="{INK}" '
                     'stroke-width="1.4" stroke-linejoin="round"/>')
            p.append(f'<path d="M{pt((x0, -hh + 19))} L{pt((x1 - 6 * s, -hh + 19))} M{pt((x0, hh + 1))} '
                     f'L{pt((x1 - 6 * s, hh + 1))}" stroke="{GOLD}" stroke-width="1.2" stroke-opacity="0.8"/>')
        p.append(f'<rect x="{n(-hw + 16)}" y="{n(-hh + 3)}" width="{n(w - 32)}" height="{n(h - 2)}" rx="8" '
                 'fill="#000000" fill-opacity="0.35"/>')
        p.append(f'<rect x="{n(-hw + 14)}" y="{n(-hh)}" width="{n(w - 28)}" height="{h}" rx="8" fill="url(#cr-gold)" '
                 f'stroke="{INK}" stroke-width="1.6"/>')
        p.append(f'<rect x="{n(-hw + 20)}" y="{n(-hh + 6)}" width="{n(w - 40)}" height="{h - 12}" rx="5" '
                 f'fill="url(#cr-field{k})" stroke="{GOLD_DARK}" stroke-width="1.1"/>')
        p.append(f'<rect x="{n(-hw + 24)}" y="{n(-hh + 10)}" width="{n(w - 48)}" height="{h - 20}" rx="3" '
                 f'fill="none" stroke="{GOLD}" stroke-opacity="0.5" stroke-width="0.9" stroke-dasharray="3 2"/>')
        p.append(f'<rect x="{n(-hw + 20)}" y="{n(-hh + 6)}" width="{n(w - 40)}" height="{n(h / 2 - 6)}" rx="5" '
                 'fill="url(#cr-sheen)"/>')
        for s in (-1, 1):
            x = (hw - 32) * s
            p.append(f'<circle cx="{n(x)}" cy="0" r="7" fill="{TURQUOISE if k != 2 else GOLD}" stroke="{GOLD_DARK}" '
                     'stroke-width="1"/><circle cx="' + n(x - 2) + '" cy="-2" r="2" fill="#ffffff" '
                     'fill-opacity="0.7"/>')
        frames[k] = "".join(p)
    return document((-hw - 12, -hh - 4, w + 24, h + 14), "".join(defs), frames_body(frames))


def combo_rays():
    """Gold rays fanning round the combo call (the game turns and fades them)."""
    defs = radial("cb-glow", [(0, "#fff2a0", 0.7), (0.35, "#ffc030", 0.35), (1, "#ff8000", 0)])
    p = ['<circle r="150" fill="url(#cb-glow)"/>']
    rays = []
    for k in range(16):
        a = 2 * math.pi * k / 16
        da = math.pi / 40
        r1 = 150 if k % 2 == 0 else 115
        rays.append(f"M0,0 L{pt((r1 * math.cos(a - da), r1 * math.sin(a - da)))} "
                    f"L{pt((r1 * math.cos(a + da), r1 * math.sin(a + da)))}Z")
    p.append(f'<path d="{" ".join(rays)}" fill="#ffe680" fill-opacity="0.32"/>')
    return document((-152, -152, 304, 304), defs, "\n".join(p))


def main():
    out = {
        "time_bar.svg": (time_bar(), "The time bar's gold frame and well, in stage pixels from its start."),
        "time_bar_fill.svg": (time_bar_fill(), "The time bar's fill, one colour per frame, stretched to the time."),
        "time_bar_marker.svg": (time_bar_marker(), "The time bar's gold needle."),
        "time_bar_flash.svg": (time_bar_flash(), "The flash at the time bar's needle when the time moves."),
        "time_bar_alarm.svg": (time_bar_alarm(), "The red glow round the time bar while the time runs out."),
        "time_bar_alarm_fill.svg": (time_bar_alarm_fill(), "The red fill of the time bar while the time runs out."),
        "hud_score_plate.svg": (score_plate(), "The score's cartouche over the frieze."),
        "hud_level_plate.svg": (level_plate(), "The level's tablet under the cartouche."),
        "callout_ribbon.svg": (callout_ribbon(), "The ribbon of the level banner, the tally and the rescue call."),
        "combo_rays.svg": (combo_rays(), "The rays behind the combo call."),
    }
    for name, (text, purpose) in out.items():
        head, rest = text.split("\n", 1)
        write(os.path.join(BOARD, name), f"{head}\n<!-- {purpose} -->\n{rest}")
        print(f"board/{name}: {len(text) // 1024} KB")


if __name__ == "__main__":
    main()
