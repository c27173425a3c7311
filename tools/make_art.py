#!/usr/bin/env python3
"""The game's drawings, one style (docs/ART.md), as one SVG atlas page and the index of its cells.

    python3 tools/make_art.py OUT_DIR   -> OUT_DIR/Sprites.svg, OUT_DIR/Sprites.json

The build turns Sprites.svg into Sprites.png with rsvg-convert. Every drawing is made on a 100 x 100
grid from a few shapes; each filled shape is shaded by the same light (from the top left) and drawn
with the same ink outline. Standard library only."""
import json
import math
import os
import sys

CELL = 128          # pixels per drawing on the page
PAD = 4             # pixels kept clear around each drawing (linear filtering must not bleed)
COLUMNS = 10
SCALE = (CELL - 2 * PAD) / 100.0
OUTLINE = 4.0       # outline width in grid units
INK = "#33263B"     # outlines, eyes, dark marks

# The palette (docs/ART.md lists it with its uses).
WHITE = "#FFFFFF"
CREAM = "#FFF4DC"
GINGER = "#F29A3A"
TAN = "#E0AE72"
BROWN = "#9A6240"
DARK = "#4A4050"
PINK = "#F7A8B8"
ROSE = "#E86A8A"
GREY = "#A9A7B8"
SLATE = "#6F7A8C"
GOLD = "#FFC93C"
RED = "#E8493F"
GREEN = "#4CB963"
LEAF = "#8BD36A"
BLUE = "#3D8BE0"
SKY = "#8FD3F7"
PURPLE = "#8E6BD8"
TEAL = "#2EC4B6"
ORANGE = "#FF8A2A"
WOOD = "#B9804A"


def mix(a, b, t):
    a = [int(a[i:i + 2], 16) for i in (1, 3, 5)]
    b = [int(b[i:i + 2], 16) for i in (1, 3, 5)]
    return "#%02X%02X%02X" % tuple(round(x + (y - x) * t) for x, y in zip(a, b))


gradients = {}


def shade(color):
    """The fill of a lit shape: lighter toward the top left, darker toward the bottom right."""
    key = "g" + color[1:]
    if key not in gradients:
        gradients[key] = (
            '<linearGradient id="%s" x1="0.2" y1="0" x2="0.8" y2="1">'
            '<stop offset="0" stop-color="%s"/><stop offset="0.55" stop-color="%s"/>'
            '<stop offset="1" stop-color="%s"/></linearGradient>' % (key, mix(color, WHITE, 0.35), color, mix(color, INK, 0.28)))
    return "url(#%s)" % key


def style(fill, line=True, flat=False, width=OUTLINE, opacity=None):
    s = 'fill="%s"' % (fill if flat or fill == "none" else shade(fill))
    if line:
        s += ' stroke="%s" stroke-width="%g" stroke-linejoin="round" stroke-linecap="round"' % (INK, width)
    if opacity is not None:
        s += ' opacity="%g"' % opacity
    return s


def circle(cx, cy, r, fill, **k):
    return '<circle cx="%g" cy="%g" r="%g" %s/>' % (cx, cy, r, style(fill, **k))


def ellipse(cx, cy, rx, ry, fill, rot=0, **k):
    t = ' transform="rotate(%g %g %g)"' % (rot, cx, cy) if rot else ""
    return '<ellipse cx="%g" cy="%g" rx="%g" ry="%g"%s %s/>' % (cx, cy, rx, ry, t, style(fill, **k))


def rect(x, y, w, h, r, fill, rot=0, **k):
    t = ' transform="rotate(%g %g %g)"' % (rot, x + w / 2, y + h / 2) if rot else ""
    return '<rect x="%g" y="%g" width="%g" height="%g" rx="%g"%s %s/>' % (x, y, w, h, r, t, style(fill, **k))


def path(d, fill, **k):
    return '<path d="%s" %s/>' % (d, style(fill, **k))


def poly(points, fill, **k):
    return '<polygon points="%s" %s/>' % (" ".join("%g,%g" % p for p in points), style(fill, **k))


def line(d, width=OUTLINE, color=INK):
    return '<path d="%s" fill="none" stroke="%s" stroke-width="%g" stroke-linecap="round" stroke-linejoin="round"/>' % (
        d, color, width)


def gloss(cx, cy, rx, ry, rot=-30):
    """The highlight every round shape gets where the light falls."""
    return '<ellipse cx="%g" cy="%g" rx="%g" ry="%g" transform="rotate(%g %g %g)" fill="#FFFFFF" opacity="0.45"/>' % (
        cx, cy, rx, ry, rot, cx, cy)


def eyes(y=50, dx=13, cx=50, r=5):
    out = []
    for x in (cx - dx, cx + dx):
        out.append(ellipse(x, y, r, r * 1.2, INK, line=False, flat=True))
        out.append(circle(x - r * 0.35, y - r * 0.45, r * 0.38, WHITE, line=False, flat=True))
    return "".join(out)


def cheeks(y=60, dx=22, cx=50):
    return "".join(ellipse(x, y, 6, 3.5, ROSE, line=False, flat=True, opacity=0.55) for x in (cx - dx, cx + dx))


def smile(y=64, w=6, cx=50):
    return line("M%g %g q%g %g %g 0 q%g %g %g 0" % (cx - w, y, w / 2, w * 0.7, w, w / 2, w * 0.7, w), 3)


# ---- animals: a round head, the species' ears and marks, the same eyes ---------------------------

def head(fill, cx=50, cy=56, rx=34, ry=30):
    return ellipse(cx, cy, rx, ry, fill) + gloss(cx - 14, cy - 16, 10, 5)


def cat():
    ears = poly([(20, 42), (24, 12), (44, 30)], GINGER) + poly([(80, 42), (76, 12), (56, 30)], GINGER)
    inner = poly([(26, 34), (27, 20), (37, 29)], PINK, line=False, flat=True) + poly([(74, 34), (73, 20), (63, 29)], PINK, line=False, flat=True)
    stripes = line("M50 27 v8 M40 29 l2 7 M60 29 l-2 7", 3)
    whisk = line("M14 60 h12 M15 67 l11 -3 M86 60 h-12 M85 67 l-11 -3", 2.5)
    return ears + inner + head(GINGER) + stripes + ellipse(50, 66, 12, 8, CREAM, line=False, flat=True) + eyes() + \
        poly([(46, 59), (54, 59), (50, 63)], ROSE, line=False, flat=True) + smile(65, 5) + whisk + cheeks()


def dog():
    ears = ellipse(20, 52, 10, 20, BROWN, rot=18) + ellipse(80, 52, 10, 20, BROWN, rot=-18)
    return head(TAN, ry=31) + ears + ellipse(38, 46, 10, 9, BROWN, line=False, flat=True) + \
        ellipse(50, 67, 14, 10, CREAM, line=False, flat=True) + eyes() + ellipse(50, 61, 6, 4.5, INK, line=False, flat=True) + \
        smile(66, 5) + path("M47 70 q3 9 6 0 z", ROSE, width=2.5) + cheeks()


def hamster():
    ears = circle(24, 30, 10, GOLD) + circle(76, 30, 10, GOLD) + circle(24, 30, 5, PINK, line=False, flat=True) + \
        circle(76, 30, 5, PINK, line=False, flat=True)
    return ears + head(GOLD, ry=31, rx=36) + ellipse(50, 68, 22, 14, CREAM, line=False, flat=True) + \
        ellipse(28, 64, 9, 8, CREAM, line=False, flat=True) + ellipse(72, 64, 9, 8, CREAM, line=False, flat=True) + eyes(52) + \
        ellipse(50, 60, 3.5, 2.5, ROSE, line=False, flat=True) + smile(64, 4) + cheeks(62, 26)


def monkey():
    ears = circle(16, 54, 11, BROWN) + circle(84, 54, 11, BROWN) + circle(16, 54, 6, TAN, line=False, flat=True) + \
        circle(84, 54, 6, TAN, line=False, flat=True)
    face = path("M50 40 c8 -8 22 -6 22 8 c0 6 -2 9 -3 12 c6 4 5 20 -19 20 c-24 0 -25 -16 -19 -20 c-1 -3 -3 -6 -3 -12 c0 -14 14 -16 22 -8 z",
                TAN, line=False, flat=True)
    return ears + head(BROWN, ry=32) + face + eyes(52, 10) + ellipse(46, 63, 1.8, 1.4, INK, line=False, flat=True) + \
        ellipse(54, 63, 1.8, 1.4, INK, line=False, flat=True) + smile(69, 7) + cheeks(64, 20)


def panda():
    ears = circle(22, 30, 11, DARK) + circle(78, 30, 11, DARK)
    patches = ellipse(36, 52, 9, 11, DARK, rot=25, line=False, flat=True) + ellipse(64, 52, 9, 11, DARK, rot=-25, line=False, flat=True)
    return ears + head(WHITE, rx=35) + patches + eyes(52, 14, r=3.5) + ellipse(50, 62, 5.5, 4, INK, line=False, flat=True) + \
        smile(66, 5) + cheeks(64, 24)


def pig():
    ears = poly([(20, 38), (18, 14), (42, 28)], PINK) + poly([(80, 38), (82, 14), (58, 28)], PINK)
    return ears + head(PINK) + ellipse(50, 64, 13, 9, ROSE) + ellipse(45, 64, 2.5, 3.5, INK, line=False, flat=True) + \
        ellipse(55, 64, 2.5, 3.5, INK, line=False, flat=True) + eyes(48, 16) + cheeks(60, 26)


def rabbit():
    ears = ellipse(37, 22, 8, 22, WHITE, rot=-8) + ellipse(63, 22, 8, 22, WHITE, rot=8) + \
        ellipse(37, 24, 3.5, 15, PINK, rot=-8, line=False, flat=True) + ellipse(63, 24, 3.5, 15, PINK, rot=8, line=False, flat=True)
    return ears + head(WHITE, cy=60, ry=28) + eyes(57) + poly([(46, 64), (54, 64), (50, 68)], ROSE, line=False, flat=True) + \
        smile(70, 4) + rect(46, 72, 8, 6, 2, WHITE, width=2.5) + cheeks(66, 24)


def horse():
    mane = path("M36 22 q14 -14 30 0 l-4 18 q-12 -8 -22 0 z", DARK)
    return ellipse(30, 22, 6, 12, BROWN, rot=-15) + ellipse(70, 22, 6, 12, BROWN, rot=15) + ellipse(50, 52, 26, 32, BROWN) + mane + \
        gloss(38, 40, 8, 4) + ellipse(50, 72, 20, 13, TAN) + eyes(48, 14) + circle(43, 72, 2.5, INK, line=False, flat=True) + \
        circle(57, 72, 2.5, INK, line=False, flat=True)


def cow():
    horns = path("M26 30 q-8 -10 -2 -18 q4 10 10 12 z", CREAM) + path("M74 30 q8 -10 2 -18 q-4 10 -10 12 z", CREAM)
    ears = ellipse(14, 44, 10, 6, WHITE, rot=20) + ellipse(86, 44, 10, 6, WHITE, rot=-20)
    spots = ellipse(34, 40, 9, 7, DARK, line=False, flat=True) + ellipse(68, 48, 7, 9, DARK, line=False, flat=True)
    return horns + ears + head(WHITE, cy=52, ry=30) + spots + ellipse(50, 70, 22, 13, PINK) + eyes(48, 15) + \
        ellipse(43, 70, 2.5, 3.5, ROSE, line=False, flat=True) + ellipse(57, 70, 2.5, 3.5, ROSE, line=False, flat=True)


def sheep():
    wool = "".join(circle(50 + 34 * math.cos(a), 52 + 28 * math.sin(a), 12, CREAM) for a in [i * math.pi / 5 for i in range(10)])
    return wool + ellipse(50, 52, 34, 28, CREAM, line=False) + ellipse(50, 58, 18, 20, DARK) + gloss(44, 48, 5, 3) + \
        eyes(56, 8, r=3.5) + smile(68, 4, 50).replace(INK, WHITE) + circle(50, 36, 10, CREAM, line=False, flat=True)


def chick():
    return ellipse(50, 56, 32, 32, GOLD) + gloss(38, 40, 10, 5) + path("M46 26 q4 -12 8 0", GOLD, width=3) + eyes(50, 12) + \
        poly([(42, 60), (58, 60), (50, 70)], ORANGE) + cheeks(62, 22)


def duck():
    return ellipse(50, 54, 33, 31, WHITE) + gloss(38, 38, 10, 5) + path("M30 60 q20 -8 40 0 q-2 12 -20 12 q-18 0 -20 -12 z", ORANGE) + \
        line("M32 62 q18 4 36 0", 2.5) + eyes(46, 14) + path("M50 22 q-4 -8 4 -10", "none")


def penguin():
    return ellipse(50, 54, 33, 34, DARK) + ellipse(50, 60, 22, 24, WHITE, line=False) + gloss(36, 34, 9, 4) + eyes(50, 10) + \
        poly([(44, 58), (56, 58), (50, 66)], ORANGE) + cheeks(62, 18)


def elephant():
    ears = ellipse(16, 52, 16, 22, GREY) + ellipse(84, 52, 16, 22, GREY)
    trunk = path("M44 62 q-2 18 8 26 q6 2 6 -4 q-6 -6 -4 -22 z", GREY)
    return ears + head(GREY, ry=30) + ellipse(16, 52, 9, 14, PINK, line=False, flat=True, opacity=0.6) + \
        ellipse(84, 52, 9, 14, PINK, line=False, flat=True, opacity=0.6) + trunk + eyes(50, 15) + cheeks(60, 24)


def giraffe():
    horns = rect(36, 8, 5, 18, 2, TAN) + rect(59, 8, 5, 18, 2, TAN) + circle(38.5, 9, 5, BROWN) + circle(61.5, 9, 5, BROWN)
    spots = ellipse(32, 42, 6, 5, BROWN, line=False, flat=True) + ellipse(68, 40, 5, 6, BROWN, line=False, flat=True) + \
        ellipse(50, 32, 5, 4, BROWN, line=False, flat=True)
    return horns + ellipse(20, 40, 9, 5, GOLD, rot=20) + ellipse(80, 40, 9, 5, GOLD, rot=-20) + head(GOLD, cy=50, rx=30, ry=30) + \
        spots + ellipse(50, 68, 18, 12, CREAM) + eyes(50, 13) + circle(45, 68, 2, INK, line=False, flat=True) + \
        circle(55, 68, 2, INK, line=False, flat=True)


def lion():
    mane = "".join(circle(50 + 34 * math.cos(a), 54 + 32 * math.sin(a), 13, ORANGE) for a in [i * math.pi / 6 for i in range(12)])
    return mane + ellipse(50, 54, 34, 32, ORANGE, line=False) + head(GOLD, rx=26, ry=24, cy=55) + circle(32, 36, 6, GOLD) + \
        circle(68, 36, 6, GOLD) + ellipse(50, 64, 11, 8, CREAM, line=False, flat=True) + eyes(52, 10, r=4) + \
        poly([(46, 59), (54, 59), (50, 63)], BROWN, line=False, flat=True) + smile(65, 4)


def zebra():
    stripes = line("M30 38 l8 6 M28 50 l9 3 M70 38 l-8 6 M72 50 l-9 3 M50 28 v10", 4)
    return ellipse(30, 22, 6, 12, WHITE, rot=-15) + ellipse(70, 22, 6, 12, WHITE, rot=15) + \
        path("M40 20 q10 -10 20 0 l-2 14 h-16 z", DARK) + ellipse(50, 52, 26, 32, WHITE) + stripes + \
        ellipse(50, 72, 20, 13, DARK) + eyes(50, 13) + circle(43, 72, 2.5, WHITE, line=False, flat=True) + \
        circle(57, 72, 2.5, WHITE, line=False, flat=True)


def koala():
    ears = circle(18, 38, 16, GREY) + circle(82, 38, 16, GREY) + circle(18, 38, 9, CREAM, line=False, flat=True) + \
        circle(82, 38, 9, CREAM, line=False, flat=True)
    return ears + head(GREY, ry=30) + ellipse(50, 60, 8, 11, DARK) + eyes(50, 17, r=4) + cheeks(64, 22)


def frog():
    return circle(30, 30, 14, GREEN) + circle(70, 30, 14, GREEN) + ellipse(50, 58, 38, 28, GREEN) + gloss(30, 46, 10, 4) + \
        circle(30, 30, 8, WHITE, line=False, flat=True) + circle(70, 30, 8, WHITE, line=False, flat=True) + eyes(31, 20, r=4.5) + \
        line("M30 64 q20 14 40 0", 3.5) + cheeks(62, 30)


def angry():
    return circle(50, 52, 36, RED) + gloss(36, 34, 10, 5) + eyes(56, 13) + line("M30 40 l14 8 M70 40 l-14 8", 5) + \
        line("M38 74 q12 -10 24 0", 4) + path("M72 14 l6 10 l10 -4 l-4 10 l10 4 l-10 4", "none", width=3.5)


# ---- food ---------------------------------------------------------------------------------------

def fish():
    return path("M18 50 q24 -28 52 -8 l16 -14 v44 l-16 -14 q-28 20 -52 -8 z", BLUE) + gloss(36, 42, 10, 4) + \
        circle(32, 48, 4, INK, line=False, flat=True) + line("M50 38 q6 12 0 24", 3)


def bone():
    ends = "".join(circle(x, y, 11, CREAM) for x, y in ((22, 30), (30, 20), (78, 70), (70, 80)))
    return ends + rect(22, 42, 56, 16, 8, CREAM, rot=45) + "".join(circle(x, y, 7, CREAM, line=False) for x, y in ((26, 26), (74, 74)))


def seed():
    petals = "".join(ellipse(50 + 28 * math.cos(a), 50 + 28 * math.sin(a), 12, 7, GOLD, rot=math.degrees(a))
                     for a in [i * math.pi / 6 for i in range(12)])
    dots = "".join(circle(50 + dx, 50 + dy, 2.2, GOLD, line=False, flat=True) for dx in (-8, 0, 8) for dy in (-8, 0, 8))
    return petals + circle(50, 50, 20, BROWN) + dots


def banana():
    return path("M20 28 q0 52 56 50 q12 -2 12 -10 q-40 4 -56 -42 z", GOLD) + path("M24 28 l-4 -10 l8 0 z", BROWN, width=3) + \
        line("M30 36 q10 26 40 34", 2.5) + gloss(34, 48, 8, 3, 50)


def bamboo():
    stalk = rect(40, 8, 20, 84, 6, GREEN) + line("M40 36 h20 M40 64 h20", 3.5) + gloss(45, 22, 3, 8, 0)
    leaves = path("M60 30 q24 -14 30 -4 q-14 8 -30 4 z", LEAF) + path("M40 58 q-24 -12 -30 -2 q14 8 30 2 z", LEAF)
    return stalk + leaves


def corn():
    husk = path("M50 94 q-30 -16 -22 -52 q10 20 22 30 z", GREEN) + path("M50 94 q30 -16 22 -52 q-10 20 -22 30 z", GREEN)
    cob = ellipse(50, 44, 16, 36, GOLD)
    grid = line("M38 30 h24 M36 42 h28 M36 54 h28 M40 66 h20 M44 14 v60 M56 14 v60", 2)
    return cob + grid + gloss(44, 28, 4, 10, 0) + husk


def carrot():
    return path("M30 30 q10 -4 40 8 q-20 40 -46 56 q-4 -4 6 -64 z", ORANGE) + line("M36 50 l10 2 M32 66 l8 2 M46 38 l8 2", 3) + \
        path("M56 30 q-2 -20 10 -24 q0 14 -2 22 z", GREEN) + path("M62 34 q16 -14 26 -8 q-10 10 -22 12 z", GREEN)


# ---- board pieces -------------------------------------------------------------------------------

def rock():
    # A pebble heap in warm stone, not a box: rounded lumps with cracks and moss.
    return path("M12 78 q-4 -22 14 -30 q6 -22 28 -20 q18 -10 30 8 q16 10 8 42 z", "#A58A6E") + \
        path("M30 60 q10 -10 22 -4 q12 -8 20 2", "none", width=3) + line("M46 40 l4 10 l-6 6", 3) + \
        path("M20 80 q4 -8 14 -6 q4 -6 12 0 q-12 8 -26 6 z", LEAF, width=2.5) + gloss(38, 36, 10, 4)


def portal():
    rings = "".join('<circle cx="50" cy="50" r="%g" fill="none" stroke="%s" stroke-width="7"/>' % (r, c)
                    for r, c in ((40, PURPLE), (30, TEAL), (20, PURPLE), (10, TEAL)))
    return circle(50, 50, 44, "#2A2050") + rings + line("M50 6 a44 44 0 0 1 44 44", 3.5, WHITE) + circle(50, 50, 44, "none")


def hidden():
    mark = "M38 38 q0 -14 12 -14 q12 0 12 12 q0 8 -10 12 v8"
    return rect(14, 14, 72, 72, 16, SLATE) + gloss(32, 28, 10, 4) + line(mark, 14) + line(mark, 7, WHITE) + \
        circle(52, 72, 7, WHITE, width=3.5)


def arrows(color=TEAL):
    return path("M16 36 h46 v-12 l22 18 l-22 18 v-12 h-46 z", color) + path("M84 66 h-46 v-12 l-22 18 l22 18 v-12 h46 z", BLUE)


def hand(down=False):
    d = ("M40 88 q-16 -6 -20 -26 q-2 -8 6 -8 q6 0 10 10 v-46 q0 -8 7 -8 q7 0 7 8 v26 q10 -6 16 2 q10 -4 14 4 q10 -2 10 8 "
         "q0 24 -14 40 z")
    g = path(d, CREAM) + line("M50 46 v14 M62 50 v10 M74 52 v8", 2.5) + gloss(40, 24, 3, 7, 0) + rect(38, 84, 36, 10, 3, BLUE)
    return '<g transform="rotate(180 50 50)">%s</g>' % g if down else g


def lock():
    return path("M32 44 v-12 a18 18 0 0 1 36 0 v12", "none", width=8) + path("M32 44 v-12 a18 18 0 0 1 36 0 v12", "none", width=3.5,
                                                                              ).replace(INK, GREY) + \
        rect(22, 42, 56, 46, 10, GOLD) + gloss(34, 52, 8, 3) + circle(50, 60, 6, INK, line=False, flat=True) + \
        rect(47.5, 62, 5, 14, 2, INK, line=False, flat=True)


def puff():
    return "".join(circle(x, y, r, WHITE) for x, y, r in ((34, 58, 18), (58, 50, 22), (70, 66, 14), (46, 70, 14))) + \
        "".join(circle(x, y, r, WHITE, line=False) for x, y, r in ((34, 58, 15), (58, 50, 19), (70, 66, 11), (46, 70, 11))) + \
        gloss(52, 40, 8, 4)


def warning():
    return path("M50 10 L92 84 Q94 90 88 90 H12 Q6 90 8 84 Z", GOLD) + gloss(40, 40, 6, 3, -60) + \
        rect(45, 34, 10, 30, 5, INK, line=False, flat=True) + circle(50, 76, 6, INK, line=False, flat=True)


# ---- currencies and boosters --------------------------------------------------------------------

def coin():
    return circle(50, 50, 40, GOLD) + circle(50, 50, 29, "#FFB300", width=3) + gloss(36, 32, 10, 5) + \
        path("M44 34 h14 v32 h-8 v-24 h-6 z", "#FFE27A", width=3)


def diamond():
    outer = poly([(30, 18), (70, 18), (90, 40), (50, 90), (10, 40)], SKY)
    facets = line("M10 40 h80 M30 18 l8 22 l12 50 l12 -50 l8 -22 M38 40 l12 -22 l12 22", 2.5)
    return outer + poly([(30, 18), (50, 18), (38, 40), (10, 40)], WHITE, line=False, flat=True, opacity=0.5) + facets


def heart():
    return path("M50 86 C18 64 8 48 12 32 C16 16 38 12 50 30 C62 12 84 16 88 32 C92 48 82 64 50 86 Z", RED) + gloss(30, 32, 9, 5)


def magnet():
    u = "M18 20 h22 v32 a10 10 0 0 0 20 0 v-32 h22 v32 a32 32 0 0 1 -64 0 z"
    return path(u, RED) + rect(18, 12, 22, 16, 3, "#E4E6EE") + rect(60, 12, 22, 16, 3, "#E4E6EE") + gloss(28, 48, 4, 10, 10)


def recover():
    return path("M30 30 a30 30 0 1 1 -6 36", "none", width=16) + path("M30 30 a30 30 0 1 1 -6 36", "none", width=9).replace(INK, TEAL) + \
        poly([(12, 18), (42, 20), (26, 44)], TEAL)


def spring():
    # A steel coil squeezed between two plates: the booster that launches an animal out.
    coil = "".join(ellipse(50, y, 26, 7, "none", width=7) for y in (30, 42, 54, 66))
    steel = "".join('<ellipse cx="50" cy="%g" rx="26" ry="7" fill="none" stroke="%s" stroke-width="3.5"/>' % (y, "#C9CCD8")
                    for y in (30, 42, 54, 66))
    return coil + steel + rect(18, 74, 64, 12, 5, RED) + rect(18, 14, 64, 12, 5, RED) + gloss(30, 17, 8, 2.5, 0)


def shuffle():
    return line("M12 30 h20 q14 0 22 20 q8 20 22 20 h6", 12) + line("M12 30 h20 q14 0 22 20 q8 20 22 20 h6", 6, TEAL) + \
        line("M12 70 h20 q14 0 22 -20 q8 -20 22 -20 h6", 12) + line("M12 70 h20 q14 0 22 -20 q8 -20 22 -20 h6", 6, BLUE) + \
        poly([(80, 16), (94, 30), (80, 44)], BLUE) + poly([(80, 56), (94, 70), (80, 84)], TEAL)


def bulb():
    return circle(50, 40, 28, GOLD) + gloss(40, 28, 8, 4) + rect(38, 66, 24, 20, 5, GREY) + line("M38 74 h24 M42 80 h16", 2.5) + \
        line("M44 44 l6 8 l6 -8", 3)


# ---- buttons --------------------------------------------------------------------------------------

def house(roof=RED, wall=CREAM):
    return poly([(10, 48), (50, 14), (90, 48)], roof) + rect(20, 44, 60, 44, 4, wall) + rect(42, 60, 16, 28, 3, WOOD) + \
        rect(26, 54, 12, 12, 2, SKY) + rect(64, 54, 12, 12, 2, SKY) + rect(66, 18, 10, 20, 2, BROWN)


def castle():
    return rect(14, 34, 20, 54, 2, GREY) + rect(66, 34, 20, 54, 2, GREY) + rect(30, 46, 40, 42, 2, "#C7C5D3") + \
        poly([(10, 36), (24, 10), (38, 36)], BLUE) + poly([(62, 36), (76, 10), (90, 36)], BLUE) + \
        path("M42 88 v-18 a8 8 0 0 1 16 0 v18 z", WOOD) + rect(20, 50, 8, 10, 2, INK, line=False, flat=True) + \
        rect(72, 50, 8, 10, 2, INK, line=False, flat=True)


def tent():
    return poly([(8, 86), (50, 16), (92, 86)], RED) + poly([(30, 86), (50, 16), (70, 86)], CREAM) + \
        path("M42 86 l8 -24 l8 24 z", INK, flat=True, line=False) + line("M50 16 v-8", 3) + poly([(50, 6), (64, 10), (50, 14)], GOLD)


def park():
    return rect(8, 64, 84, 26, 10, GREEN) + circle(30, 42, 20, LEAF) + rect(27, 56, 6, 14, 2, WOOD) + circle(68, 34, 24, GREEN) + \
        rect(65, 52, 6, 18, 2, WOOD) + gloss(22, 32, 6, 3) + gloss(60, 22, 7, 3)


def plus():
    return path("M40 14 h20 v26 h26 v20 h-26 v26 h-20 v-26 h-26 v-20 h26 z", GREEN) + gloss(48, 24, 3, 6, 0)


def close():
    return circle(50, 50, 40, RED) + gloss(36, 32, 9, 4) + line("M34 34 L66 66 M66 34 L34 66", 15) + line("M34 34 L66 66 M66 34 L34 66", 8, WHITE)


def ad():
    return rect(10, 20, 80, 56, 10, DARK) + rect(18, 28, 64, 40, 5, SKY) + poly([(42, 36), (62, 48), (42, 60)], WHITE) + \
        line("M36 88 h28", 5) + line("M50 76 v12", 5)


def gear():
    teeth = "".join(rect(44, 6, 12, 20, 3, GREY, rot=a * 45) .replace('rotate(%g 50 16)' % (a * 45), 'rotate(%g 50 50)' % (a * 45))
                    for a in range(8))
    return teeth + circle(50, 50, 30, GREY) + gloss(38, 36, 8, 4) + circle(50, 50, 11, CREAM)


def music():
    return path("M36 72 v-50 l40 -10 v50", "none", width=8) + ellipse(28, 74, 12, 9, PURPLE, rot=-20) + \
        ellipse(68, 64, 12, 9, PURPLE, rot=-20) + rect(36, 14, 40, 10, 2, PURPLE, rot=-14)


def sound():
    return path("M14 38 h16 l22 -18 v60 l-22 -18 h-16 z", BLUE) + line("M62 38 q8 12 0 24 M72 28 q16 22 0 44", 6)


def vibrate():
    return rect(32, 14, 36, 72, 8, DARK) + rect(37, 22, 26, 52, 3, SKY) + line("M18 34 l-6 8 l6 8 l-6 8 M82 34 l6 8 l-6 8 l6 8", 4)


def globe():
    return circle(50, 50, 38, BLUE) + path("M30 30 q10 -6 16 4 q-2 10 -12 10 q-6 10 -16 4 q2 -12 12 -18 z", GREEN, width=2.5) + \
        path("M58 56 q12 -6 18 4 q-4 14 -16 16 q-6 -10 -2 -20 z", GREEN, width=2.5) + gloss(36, 28, 9, 4) + circle(50, 50, 38, "none")


def screen():
    return rect(8, 16, 84, 56, 8, DARK) + rect(15, 23, 70, 42, 4, SKY) + line("M24 56 l10 -12 l8 8 l10 -14 l14 18", 3) + \
        rect(38, 74, 24, 8, 2, GREY) + rect(28, 82, 44, 6, 3, GREY)


def check():
    return circle(50, 50, 40, GREEN) + gloss(36, 32, 9, 4) + line("M30 52 l14 14 l26 -30", 15) + line("M30 52 l14 14 l26 -30", 8, WHITE)


def calendar():
    return rect(12, 18, 76, 70, 10, WHITE) + path("M12 40 v-12 a10 10 0 0 1 10 -10 h56 a10 10 0 0 1 10 10 v12 z", RED) + \
        rect(28, 8, 8, 18, 4, GREY) + rect(64, 8, 8, 18, 4, GREY) + \
        "".join(rect(22 + 15 * c, 48 + 13 * r, 10, 8, 2, SKY if (r, c) != (1, 2) else GOLD, line=False, flat=True)
                for r in range(3) for c in range(4))


def palette():
    return path("M50 10 c24 0 42 16 42 36 c0 14 -12 16 -20 14 c-8 -2 -12 6 -8 12 c6 10 -2 18 -14 18 c-22 0 -40 -18 -40 -40 "
                "c0 -22 18 -40 40 -40 z", CREAM) + circle(30, 40, 7, RED) + circle(46, 26, 7, GOLD) + circle(66, 28, 7, GREEN) + \
        circle(30, 62, 7, BLUE) + circle(48, 72, 5, "none") + gloss(40, 18, 8, 3, -10)


def go():
    return path("M12 38 h42 v-20 l34 32 l-34 32 v-20 h-42 z", GREEN) + gloss(28, 42, 8, 3, 0)


def frame():
    """The panel every window and button is drawn with, in nine parts (its atlas sprite has a "slice"):
    white to be tinted, lit from above (a vertical shade only, so the stretched parts meet), a
    highlight along the top inside and the ink outline."""
    gradients["gFrame"] = ('<linearGradient id="gFrame" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#FFFFFF"/>'
                           '<stop offset="0.6" stop-color="#F4F4F8"/><stop offset="1" stop-color="#D6D6E2"/></linearGradient>')
    return ('<rect x="2" y="2" width="96" height="96" rx="22" fill="url(#gFrame)" stroke="%s" stroke-width="%g"/>' % (INK, OUTLINE) +
            '<path d="M20 10 H80" stroke="#FFFFFF" stroke-width="4" stroke-linecap="round" opacity="0.9"/>' +
            '<path d="M14 91 H86" stroke="%s" stroke-width="3" stroke-linecap="round" opacity="0.12"/>' % INK)


DRAWINGS = [
    ("Cat", cat), ("Dog", dog), ("Hamster", hamster), ("Monkey", monkey), ("Panda", panda), ("Pig", pig), ("Rabbit", rabbit),
    ("Horse", horse), ("Cow", cow), ("Sheep", sheep), ("Chick", chick), ("Duck", duck), ("Penguin", penguin),
    ("Elephant", elephant), ("Giraffe", giraffe), ("Lion", lion), ("Zebra", zebra), ("Koala", koala), ("Frog", frog),
    ("Angry", angry),
    ("Fish", fish), ("Bone", bone), ("Seed", seed), ("Banana", banana), ("Bamboo", bamboo), ("Corn", corn), ("Carrot", carrot),
    ("Rock", rock), ("Portal", portal), ("Hidden", hidden), ("Arrows", arrows), ("Hand", hand), ("HandDown", lambda: hand(True)),
    ("Lock", lock), ("Puff", puff), ("Warning", warning),
    ("Coin", coin), ("Diamond", diamond), ("Heart", heart), ("Magnet", magnet), ("Recover", recover), ("Spring", spring),
    ("Shuffle", shuffle), ("Bulb", bulb),
    ("Home", house), ("House", lambda: house(BLUE, CREAM)), ("Castle", castle), ("Tent", tent), ("Park", park), ("Plus", plus),
    ("Close", close), ("Ad", ad), ("Gear", gear), ("Music", music), ("Sound", sound), ("Vibrate", vibrate), ("Globe", globe),
    ("Screen", screen), ("Check", check), ("Calendar", calendar), ("Palette", palette), ("Go", go), ("Frame", frame),
]


def page():
    rows = (len(DRAWINGS) + COLUMNS - 1) // COLUMNS
    width, height = COLUMNS * CELL, rows * CELL
    body, cells = [], {}
    for i, (name, draw) in enumerate(DRAWINGS):
        x, y = (i % COLUMNS) * CELL, (i // COLUMNS) * CELL
        body.append('<g id="%s" transform="translate(%g %g) scale(%g)">%s</g>' % (name, x + PAD, y + PAD, SCALE, draw()))
        cells[name] = [x + PAD // 2, y + PAD // 2, CELL - PAD, CELL - PAD]
    svg = ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d"><defs>%s</defs>%s</svg>\n'
           % (width, height, width, height, "".join(gradients[k] for k in sorted(gradients)), "".join(body)))
    index = {"kind": "page", "image": "Sprites.png", "size": [width, height], "cells": cells}
    return svg, index


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: make_art.py OUT_DIR")
    out = sys.argv[1]
    os.makedirs(out, exist_ok=True)
    svg, index = page()
    with open(os.path.join(out, "Sprites.svg"), "w", encoding="utf-8") as f:
        f.write(svg)
    with open(os.path.join(out, "Sprites.json"), "w", encoding="utf-8") as f:
        json.dump(index, f, indent=1, sort_keys=True)
        f.write("\n")


if __name__ == "__main__":
    main()
