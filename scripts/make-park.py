#!/usr/bin/env python3
"""Writes the park's templates: content/Prefab/Park/AnimalWorld.json (the ground, the ten buildings
with their walk areas, walk points and animals, the visit bubbles) and content/Prefab/Park/UnlockUI.json
(the price panel). Edit the tables here and run it again; the JSON is what the game reads."""
import json
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content", "Prefab", "Park")


def box(size, offset, color, shape="box"):
    return {"type": "MeshRenderer", "shape": shape, "size": size, "offset": offset, "color": color}


def obj(name, position=None, components=None, children=None, active=None, scale=None):
    o = {"name": name}
    if position is not None:
        o["position"] = position
    if scale is not None:
        o["scale"] = scale
    if active is not None:
        o["active"] = active
    o["components"] = components or []
    o["children"] = children or []
    return o


def rect(w, h):
    return {"type": "RectTransform", "size": [w, h]}


def image(sprite, color, raycast=False, atlas="UI", fill=None):
    i = {"type": "Image", "sprite": sprite, "atlas": atlas, "color": color, "raycastTarget": raycast}
    if fill:
        i["fillMethod"] = fill
        i["fillAmount"] = 0
    return i


def text(t, size, color, translated=False):
    t = [{"type": "Text", "text": t, "fontSize": size, "color": color}]
    return t + [{"type": "LangProxy"}] if translated else t


# The walk area of every building: 9 x 9 cells of 1 around its middle; '#' where the hut and the
# rock stand. Row 0 is the front (lowest z).
MAP = [
    ".........",
    ".........",
    ".........",
    ".....##..",
    ".....##..",
    "####.....",
    "####.....",
    "####.....",
    "####.....",
]
ORIGIN = [-4.5, -4.5]


def centre(col, row):
    return [ORIGIN[0] + col + 0.5, 0, ORIGIN[1] + row + 0.5]


WALK_CELLS = [(1, 1), (7, 1), (7, 7), (4, 7), (2, 3)]
ANIMAL_CELLS = [(5, 1), (1, 4), (6, 6)]

# name: body colour, sprite (a drawing of the art page, World atlas)
ANIMALS = {
    "Horse": ([0.55, 0.35, 0.2, 1], "Horse"),
    "Cow": ([0.95, 0.95, 0.92, 1], "Cow"),
    "Sheep": ([0.96, 0.96, 0.96, 1], "Sheep"),
    "Chick": ([1.0, 0.85, 0.3, 1], "Chick"),
    "Duck": ([0.95, 0.95, 0.85, 1], "Duck"),
    "Penguin": ([0.2, 0.22, 0.3, 1], "Penguin"),
    "Elephant": ([0.6, 0.62, 0.68, 1], "Elephant"),
    "Giraffe": ([0.95, 0.75, 0.35, 1], "Giraffe"),
    "Lion": ([0.9, 0.65, 0.25, 1], "Lion"),
    "Zebra": ([0.92, 0.92, 0.92, 1], "Zebra"),
    "Koala": ([0.6, 0.6, 0.62, 1], "Koala"),
    "Frog": ([0.45, 0.75, 0.3, 1], "Frog"),
}

# Each building: its animals (an animal called Horse stays where it is put) and its hut colour. They
# are bought in this order: the front row from the left, then the back row from the right.
BUILDINGS = [
    (["Horse", "Cow"], [0.85, 0.35, 0.3, 1]),
    (["Sheep", "Chick"], [0.95, 0.7, 0.3, 1]),
    (["Duck", "Chick", "Duck"], [0.35, 0.6, 0.85, 1]),
    (["Penguin", "Penguin"], [0.6, 0.8, 0.95, 1]),
    (["Frog", "Duck"], [0.4, 0.7, 0.4, 1]),
    (["Koala", "Koala"], [0.7, 0.55, 0.4, 1]),
    (["Zebra", "Horse", "Zebra"], [0.9, 0.9, 0.9, 1]),
    (["Giraffe", "Giraffe"], [0.95, 0.8, 0.45, 1]),
    (["Elephant", "Elephant"], [0.65, 0.65, 0.75, 1]),
    (["Lion", "Lion", "Lion"], [0.85, 0.55, 0.25, 1]),
]
FRONT_Z, BACK_Z = -38, -16
XS = [196, 208, 220, 232, 244]
PLACES = [[x, 0, FRONT_Z] for x in XS] + [[x, 0, BACK_Z] for x in reversed(XS)]


def animal(name, cell, facing):
    color, sprite = ANIMALS[name]
    return obj(name, centre(*cell), children=[
        obj("Root", components=[
            {"type": "Animator", "defaultClip": "Idle",
             "clips": [{"name": "Idle", "length": 1.0, "loop": True}, {"name": "Walk", "length": 0.6, "loop": True}],
             "triggers": {"Idle": "Idle", "Walk": "Walk"}},
        ], children=[
            obj("Body", components=[
                box([0.9, 0.6, 1.1], [0, 0.35, 0], color),
                box([0.92, 0.1, 1.12], [0, 0.05, 0], [color[0] * 0.6, color[1] * 0.6, color[2] * 0.6, 1]),
                {"type": "MeshRenderer", "shape": "billboard", "size": [1.3, 1.3, 1.3], "offset": [0, 1.15, 0],
                 "color": [1, 1, 1, 1], "sprite": sprite, "atlas": "World"},
            ]),
        ]),
    ])


def bubble():
    return obj("FillCircleUI", [0, 5.2, 0], components=[{"type": "ProgressProxy"}], children=[
        obj("Canvas", components=[rect(120, 120), {"type": "WorldCanvas", "worldScale": 0.025}], children=[
            obj("bg", components=[rect(112, 112), image("Round", [1, 1, 1, 0.95])], children=[
                obj("fillbg", components=[rect(96, 96), image("Round", [0.25, 0.3, 0.35, 0.85])], children=[
                    obj("fill", components=[rect(96, 96), image("Round", [0.35, 0.85, 0.4, 1], fill="Radial")]),
                ]),
                obj("icon", components=[rect(54, 54), image("diamond_11", [1, 1, 1, 1])]),
            ]),
            obj("chatbg", [0, 118, 0], active=False,
                components=[rect(170, 84), image("Panel", [1, 0.97, 0.85, 1], raycast=True), {"type": "Button"}],
                children=[
                    obj("icon", [-42, 0, 0], components=[rect(52, 52), image("diamond_11", [1, 1, 1, 1])]),
                    obj("Text", [28, 0, 0], components=[rect(90, 60)] + text("0", 40, [0.2, 0.25, 0.35, 1])),
                ]),
        ]),
    ])


def building(i, animals, hut, place):
    facing = 0
    walls = [
        box([9.8, 0.9, 0.25], [0, 0.45, -4.85], [0.75, 0.55, 0.35, 1]),
        box([9.8, 0.9, 0.25], [0, 0.45, 4.85], [0.75, 0.55, 0.35, 1]),
        box([0.25, 0.9, 9.8], [-4.85, 0.45, 0], [0.75, 0.55, 0.35, 1]),
        box([0.25, 0.9, 9.8], [4.85, 0.45, 0], [0.75, 0.55, 0.35, 1]),
    ]
    ground = [box([9.6, 0.12, 9.6], [0, 0.06, 0], [0.93, 0.86, 0.62, 1])]
    hut_parts = [
        box([3.4, 1.8, 3.4], [-2.8, 0.9, 2.8], hut),
        box([4.2, 1.4, 4.2], [-2.8, 2.5, 2.8], [hut[0] * 0.7, hut[1] * 0.5, hut[2] * 0.5, 1], shape="cone"),
        box([1.0, 1.1, 0.1], [-2.8, 0.55, 1.08], [0.3, 0.2, 0.15, 1]),
    ]
    rock = [box([1.7, 1.0, 1.7], [1.5, 0.4, -0.5], [0.62, 0.62, 0.6, 1], shape="sphere"),
            box([0.5, 0.9, 0.5], [2.0, 1.0, -0.9], [0.3, 0.65, 0.3, 1], shape="cone")]
    return obj("House%d" % i, place, components=ground + walls, children=[
        obj("Hut", components=hut_parts),
        obj("Rock", components=rock),
        obj("WalkArea", components=[{"type": "ParkWalkArea", "origin": ORIGIN, "cell": 1.0, "map": MAP}]),
        obj("WalkPoint", children=[obj("Point%d" % (n + 1), centre(*c)) for n, c in enumerate(WALK_CELLS)]),
        obj("animalRoot", children=[animal(a, ANIMAL_CELLS[n], facing) for n, a in enumerate(animals)]),
        bubble(),
    ])


def tree(x, z, s=1.0):
    return obj("Tree", [x, 0, z], components=[
        box([0.5 * s, 1.6 * s, 0.5 * s], [0, 0.8 * s, 0], [0.5, 0.33, 0.2, 1], shape="cylinder"),
        box([2.2 * s, 2.4 * s, 2.2 * s], [0, 2.4 * s, 0], [0.3, 0.62, 0.3, 1], shape="sphere"),
    ])


# The fence round the park grows with it: stage 0 while fewer than 5 buildings are bought (low posts
# and one rail), stage 1 while fewer than 10 (a white picket fence with a gate), stage 2 with every
# building bought (a stone wall with towers and flags at its corners and its gate).
FENCE_X = (181.0, 259.0)
FENCE_Z = (-49.5, -4.0)
GATE = (214.0, 226.0)  # the gap in the front side


def fence_sides():
    """The four sides as (start, end) points on the ground, the front split by the gate."""
    (x0, x1), (z0, z1) = FENCE_X, FENCE_Z
    return [((x0, z0), (GATE[0], z0)), ((GATE[1], z0), (x1, z0)), ((x1, z0), (x1, z1)),
            ((x1, z1), (x0, z1)), ((x0, z1), (x0, z0))]


def along(a, b, step):
    """Points from a to b, about step apart, both ends included."""
    n = max(1, round(((b[0] - a[0]) ** 2 + (b[1] - a[1]) ** 2) ** 0.5 / step))
    return [(a[0] + (b[0] - a[0]) * i / n, a[1] + (b[1] - a[1]) * i / n) for i in range(n + 1)]


def beam(a, b, height, y, thick, color):
    """A box from a to b on the ground, its middle at height y."""
    cx, cz = (a[0] + b[0]) / 2, (a[1] + b[1]) / 2
    lx, lz = abs(b[0] - a[0]), abs(b[1] - a[1])
    return box([max(lx, thick), height, max(lz, thick)], [cx, y, cz], color)


def fence_stage(n):
    wood, dark = [0.62, 0.42, 0.24, 1], [0.45, 0.3, 0.17, 1]
    white, stone, stone_top = [0.96, 0.95, 0.9, 1], [0.66, 0.64, 0.6, 1], [0.55, 0.53, 0.5, 1]
    parts = []
    corners = [(FENCE_X[0], FENCE_Z[0]), (FENCE_X[1], FENCE_Z[0]), (FENCE_X[1], FENCE_Z[1]), (FENCE_X[0], FENCE_Z[1])]
    gate = [(GATE[0], FENCE_Z[0]), (GATE[1], FENCE_Z[0])]
    for a, b in fence_sides():
        if n == 0:
            parts += [box([0.35, 0.9, 0.35], [x, 0.45, z], dark) for x, z in along(a, b, 4.0)]
            parts.append(beam(a, b, 0.18, 0.65, 0.18, wood))
        elif n == 1:
            parts += [box([0.3, 1.3, 0.3], [x, 0.65, z], white) for x, z in along(a, b, 2.0)]
            parts += [beam(a, b, 0.16, y, 0.12, white) for y in (0.45, 1.0)]
        else:
            parts.append(beam(a, b, 1.5, 0.75, 0.8, stone))
            parts += [box([1.0, 0.5, 1.0], [x, 1.65, z], stone_top) for x, z in along(a, b, 3.0)]
    if n == 1:
        parts += [box([0.5, 2.4, 0.5], [x, 1.2, z], white) for x, z in gate]
        parts.append(beam(gate[0], gate[1], 0.4, 2.4, 0.5, [0.85, 0.35, 0.3, 1]))
    if n == 2:
        for x, z in corners + gate:
            parts.append(box([2.2, 3.2, 2.2], [x, 1.6, z], stone, shape="cylinder"))
            parts.append(box([2.8, 1.6, 2.8], [x, 4.0, z], [0.8, 0.3, 0.28, 1], shape="cone"))
            parts.append(box([0.12, 2.0, 0.12], [x, 5.6, z], dark))
            parts.append(box([1.1, 0.7, 0.06], [x + 0.6, 6.2, z], [0.95, 0.8, 0.25, 1]))
        parts.append(beam(gate[0], gate[1], 0.8, 3.4, 0.9, stone))
    return obj("Fence%d" % n, active=n == 0, components=parts)


def world():
    decor = [
        box([240, 0.2, 200], [220, -0.1, -27], [0.55, 0.78, 0.42, 1]),
        box([70, 0.06, 3.0], [220, 0.03, -27], [0.9, 0.84, 0.66, 1]),
        box([3.0, 0.06, 40], [190, 0.03, -27], [0.9, 0.84, 0.66, 1]),
        box([3.0, 0.06, 40], [250, 0.03, -27], [0.9, 0.84, 0.66, 1]),
        box([70, 0.06, 2.0], [220, 0.03, -46], [0.9, 0.84, 0.66, 1]),
    ]
    # The plot of every building, so a player sees where the next one will stand before buying it.
    decor += [box([10.4, 0.04, 10.4], [x, 0.02, z], [0.78, 0.86, 0.6, 1]) for x, _, z in PLACES]
    trees = [tree(x, z, s) for x, z, s in [
        (186, -46, 1.1), (186, -8, 1.0), (254, -44, 1.2), (254, -8, 1.0), (202, -27, 0.7), (214, -27, 0.7),
        (226, -27, 0.7), (238, -27, 0.7), (184, -27, 1.3), (256, -27, 1.3), (200, -2, 1.2), (230, -1, 1.1),
        (216, -52, 1.0), (244, -53, 1.1), (192, -55, 1.2)]]
    houses = [building(i + 1, a, h, PLACES[i]) for i, (a, h) in enumerate(BUILDINGS)]
    return {"kind": "template", "name": "AnimalWorld", "components": [], "children": [
        obj("Ground", components=decor),
        obj("Trees", children=trees),
        obj("Fence", children=[fence_stage(n) for n in range(3)]),
        obj("Houses", children=houses),
    ]}


def unlock_ui():
    # The price button buys with diamonds; the advertisement button under it buys by watching one.
    return {"kind": "template", "name": "UnlockUI", "components": [], "children": [
        obj("Canvas", components=[rect(260, 290), {"type": "WorldCanvas", "worldScale": 0.025}], children=[
            obj("chatbg", components=[rect(260, 280), image("Panel", [1, 1, 1, 0.95])], children=[
                obj("lock", [0, 90, 0], components=[rect(70, 70), image("Lock", [1, 1, 1, 1])]),
                obj("btnShadow", [0, 2, 0], components=[rect(210, 78), image("Panel", [0.59, 0.59, 0.59, 1])]),
                obj("btnUnlock", [0, 10, 0],
                    components=[rect(210, 78), image("Panel", [0.75, 0.75, 0.75, 1], raycast=True), {"type": "Button"}],
                    children=[
                        obj("icon", [-60, 0, 0], components=[rect(48, 48), image("diamond_11", [1, 1, 1, 1])]),
                        obj("Text", [22, 0, 0], components=[rect(130, 60)] + text("FREE", 40, [1, 1, 1, 1])),
                    ]),
                obj("btnAD", [0, -84, 0],
                    components=[rect(210, 72), image("Panel", [0.3, 0.6, 0.95, 1], raycast=True), {"type": "Button"}],
                    children=[
                        obj("adIcon", [-78, 0, 0], components=[rect(48, 48), image("Ad", [1, 1, 1, 1])]),
                        obj("Label", [26, 0, 0], components=[rect(148, 60)] + text("Watch ad", 26, [1, 1, 1, 1], True)),
                    ]),
            ]),
        ]),
    ]}


def write(name, data):
    with open(os.path.join(ROOT, name), "w") as f:
        json.dump(data, f, indent=1, ensure_ascii=False)
        f.write("\n")


if __name__ == "__main__":
    write("AnimalWorld.json", world())
    write("UnlockUI.json", unlock_ui())
