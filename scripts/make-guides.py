#!/usr/bin/env python3
"""Writes the tutorial demonstrations, content/Prefab/Guide/<Type>Guide.json.

Each guide is a small scene of its own: a ground, a few animals, slots and food, a hand, and a
camera that draws the scene into the texture "Guide" that the guide panel shows. One looping
animation clip (Animator "tracks", engine/Keyframes.h) moves everything; the spring's flight is the
SpringDemonstration component, fired by the clip's events. Run from the repository root."""
import json
import os

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content", "Prefab", "Guide")

COLOUR_TABLE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content", "refdata", "color.tsv")


def table_colour(name):
    """An animal's body colour as the colour table gives it (the game draws the same)."""
    with open(COLOUR_TABLE, encoding="utf-8") as f:
        for line in f.read().splitlines()[2:]:
            cells = line.split("\t")
            if len(cells) >= 6 and cells[5] == name:
                h = cells[2]
                return [round(int(h[i:i + 2], 16) / 255, 3) for i in (1, 3, 5)] + [1.0]
    raise SystemExit("make-guides: no colour %s in %s" % (name, COLOUR_TABLE))


COLOURS = {  # body colour, face, food
    "Pig": (table_colour("Pig"), "Pig", "Sack"),
    "Dog": (table_colour("Dog"), "Dog", "Bone"),
    "Rabbit": (table_colour("Rabbit"), "Rabbit", "Carrot"),
    "Cat": (table_colour("Cat"), "Cat", "Fish"),
}
LANE = [0.204, 0.227, 0.275, 1]  # the lanes' colour on the board
SLOT_Z = -1.3
LANE_Z = -3.1


def mesh(shape, size, offset, color, sprite=None, atlas="World"):
    m = {"type": "MeshRenderer", "shape": shape, "size": size, "offset": offset, "color": color}
    if sprite:
        m["sprite"] = sprite
        m["atlas"] = atlas
    return m


def obj(name, pos=None, components=None, children=None, active=True, rotation=None):
    o = {"name": name}
    if pos is not None:
        o["position"] = pos
    if rotation is not None:
        o["rotation"] = rotation
    if not active:
        o["active"] = False
    o["components"] = components or []
    o["children"] = children or []
    return o


def face(name, sprite, active=True):
    return obj(name, components=[mesh("billboard", [1.0, 1.0, 1.0], [0, 1.25, 0], [1, 1, 1, 1], sprite)],
               active=active)


def animal(name, kind, pos, outline=False, second=None):
    """A board animal: body, face (and a second face to switch to), and its dark outline."""
    colour, sprite, _ = COLOURS[kind]
    dark = [c * 0.6 for c in colour[:3]] + [1.0]
    children = [obj("Body", components=[mesh("box", [1.1, 0.7, 1.3], [0, 0.4, 0], colour)]),
                obj("Base", components=[mesh("box", [1.12, 0.12, 1.32], [0, 0.06, 0], dark)]),
                face("Face", sprite)]
    if second:
        children.append(face("Face2", COLOURS[second][1], active=False))
    children.append(obj("Outline", components=[mesh("box", [1.4, 0.04, 1.6], [0, 0.01, 0], [0.1, 0.1, 0.12, 1])],
                        active=outline))
    return obj(name, pos, children=children)


def food(name, kind, pos, active=True):
    colour, _, sprite = COLOURS[kind]
    return obj(name, pos, components=[mesh("cylinder", [0.8, 0.1, 0.8], [0, 0.05, 0], colour),
                                      mesh("billboard", [0.75, 0.75, 0.75], [0, 0.5, 0], [1, 1, 1, 1], sprite)],
               active=active)


def icon(name, sprite, pos, atlas="UI", size=1.1, active=True):
    return obj(name, pos, components=[mesh("billboard", [size, size, size], [0, 0, 0], [1, 1, 1, 1], sprite, atlas)],
               active=active)


def ground(z0=-0.1, z1=3.5):
    return obj("Ground", components=[mesh("box", [9.0, 0.1, z1 - z0], [0, -0.05, (z0 + z1) / 2], [0.49, 0.72, 0.38, 1])])


def slots(z=SLOT_Z, xs=(-1.5, 0.0, 1.5)):
    width = (max(xs) - min(xs)) + 1.8
    tiles = [obj("Slot%d" % i, [x, 0, z], components=[mesh("box", [1.3, 0.08, 1.3], [0, 0.04, 0], [0.86, 0.82, 0.74, 1])])
             for i, x in enumerate(xs)]
    frame = obj("Frame", [sum(xs) / len(xs), 0, z],
                components=[mesh("box", [width, 0.05, 1.75], [0, 0.0, 0], [0.4, 0.28, 0.2, 1])])
    return [frame] + tiles


def lane(items, z=LANE_Z):
    strip = obj("Lane", [0, 0, z], components=[mesh("box", [8.6, 0.04, 1.1], [0, 0.0, 0], LANE)])
    return [strip] + items


def hand(pos):
    return icon("Hand", "Hand", pos, atlas="World", size=1.3)


def camera():
    return obj("Camera", [0, 9.4, -5.3], rotation=[62, 0, 0],
               components=[{"type": "Camera", "fieldOfView": 35, "near": 0.3, "far": 60, "targetTexture": "Guide",
                            "targetSize": [480, 300], "background": [0.97, 0.95, 0.89, 1]}])


def track(path, prop, keys, ease="smooth"):
    return {"path": path, "property": prop, "ease": ease, "keys": keys}


def at_hand(x, z):
    """Where the hand stands so its finger tip touches the top of an animal at (x, z)."""
    return [x + 0.2, 0.75, z - 0.55]


def tap(t, x, z, come_from, t_come=0.6):
    """Hand keys: come in from come_from, press (down and up) at time t."""
    p = at_hand(x, z)
    down = [p[0], p[1] - 0.25, p[2] - 0.1]
    return [[t - t_come, come_from], [t, p], [t + 0.12, down], [t + 0.25, p]]


def steps(keys):
    return [[t, 1 if on else 0] for t, on in keys]


def template(name, children, length, tracks, events=None, extra=None):
    clip = {"name": "Guide", "length": length, "loop": True, "tracks": tracks}
    if events:
        clip["events"] = events
    root_components = [{"type": "Animator", "defaultClip": "Guide", "clips": [clip], "triggers": {}}]
    root_components += extra or []
    return {"kind": "template", "name": name, "components": root_components, "children": children + [camera()]}


REST = [2.9, 0.9, -2.0]  # where the hand waits, at the right of the slots


def animal_click():
    # The board of the first level, which this guide opens over: pigs in front, two pigs and a dog
    # behind, corn in every lane.
    hero = animal("Hero", "Pig", [0, 0, 0.9], outline=True)
    back = [animal("Back%d" % i, k, [x, 0, 2.6]) for i, (k, x) in enumerate([("Pig", -1.5), ("Pig", 0), ("Dog", 1.5)])]
    side = [animal("Side0", "Pig", [-1.5, 0, 0.9], outline=True), animal("Side1", "Pig", [1.5, 0, 0.9], outline=True)]
    corn = [food("Food%d" % i, "Pig", [x, 0, LANE_Z]) for i, x in enumerate([-1.3, 0.0, 1.3])]
    other = [food("Other0", "Pig", [-2.6, 0, LANE_Z]), food("Other1", "Pig", [2.6, 0, LANE_Z])]
    slot = [0, 0, SLOT_Z]
    eat = [0, 0.9, SLOT_Z]
    tracks = [
        track("Hand", "position", [[0, REST]] + tap(1.0, 0, 0.9, REST) + [[1.9, REST]]),
        track("Hero", "position", [[1.25, [0, 0, 0.9]], [2.0, slot], [3.2, slot], [3.9, [4.8, 0, SLOT_Z]],
                                   [3.95, [0, 0, 0.9]]]),
        track("Hero", "active", steps([(0, True), (3.9, False), (4.2, True)]), "linear"),
        track("Hero/Outline", "active", steps([(0, True), (1.25, False), (4.2, True)]), "linear"),
    ]
    for i, x in enumerate([-1.3, 0.0, 1.3]):
        t0 = 2.05 + 0.35 * i
        tracks.append(track("Food%d" % i, "position", [[t0, [x, 0, LANE_Z]], [t0 + 0.35, eat]]))
        tracks.append(track("Food%d" % i, "active", steps([(0, True), (t0 + 0.36, False), (4.2, True)]), "linear"))
    children = [ground()] + slots() + lane(corn + other) + back + side + [hero, hand(REST)]
    return template("AnimalClickGuide", children, 4.4, tracks)


def booster_button(sprite):
    return icon("Button", sprite, [-3.2, 0.7, SLOT_Z], size=1.1)


def magnet():
    hero = animal("Hero", "Pig", [0, 0, SLOT_Z])
    back = [animal("Back%d" % i, k, [x, 0, 1.6]) for i, (k, x) in enumerate([("Dog", -1.5), ("Rabbit", 0), ("Dog", 1.5)])]
    queue = [("Dog", -3.3), ("Rabbit", -2.0), ("Pig", -0.7), ("Dog", 0.6), ("Pig", 1.9), ("Pig", 3.2)]
    items = [food("Food%d" % i, k, [x, 0, LANE_Z]) for i, (k, x) in enumerate(queue)]
    magnet_icon = icon("Magnet", "Magnet", [0, 2.4, SLOT_Z], size=1.2, active=False)
    button = booster_button("Magnet")
    bx, _, bz = button["position"]
    tracks = [
        track("Hand", "position", [[0, REST]] + tap(0.9, bx, bz + 0.35, REST) + [[1.8, REST]]),
        track("Magnet", "active", steps([(0, False), (1.15, True), (2.8, False)]), "linear"),
        track("Magnet", "scale", [[1.15, [0.2, 0.2, 0.2]], [1.45, [1, 1, 1]], [2.5, [1, 1, 1]], [2.8, [0.2, 0.2, 0.2]]]),
        track("Hero", "position", [[2.9, [0, 0, SLOT_Z]], [3.6, [4.8, 0, SLOT_Z]], [3.65, [0, 0, SLOT_Z]]]),
        track("Hero", "active", steps([(0, True), (3.6, False), (3.9, True)]), "linear"),
    ]
    for n, i in enumerate([2, 4, 5]):
        t0 = 1.5 + 0.25 * n
        x = queue[i][1]
        tracks.append(track("Food%d" % i, "position", [[t0, [x, 0, LANE_Z]], [t0 + 0.45, [0, 0.9, SLOT_Z]]]))
        tracks.append(track("Food%d" % i, "active", steps([(0, True), (t0 + 0.46, False), (3.9, True)]), "linear"))
    children = [ground(0.6, 3.5)] + slots() + lane(items) + back + [hero, button, magnet_icon, hand(REST)]
    return template("MagnetGuide", children, 4.2, tracks)


def recover():
    hero = animal("Hero", "Pig", [0, 0, SLOT_Z])
    back = [animal("Back%d" % i, k, [x, 0, 2.6]) for i, (k, x) in enumerate([("Dog", -1.5), ("Rabbit", 0), ("Dog", 1.5)])]
    side = [animal("Side0", "Rabbit", [-1.5, 0, 0.9]), animal("Side1", "Dog", [1.5, 0, 0.9])]
    home = obj("Home", [0, 0, 0.9], components=[mesh("box", [1.3, 0.03, 1.5], [0, 0.0, 0], [0.36, 0.55, 0.28, 1])])
    eaten = food("Eaten", "Pig", [-2.6, 0, LANE_Z], active=False)
    rest = [food("Food%d" % i, k, [x, 0, LANE_Z]) for i, (k, x) in enumerate([("Dog", -2.6), ("Rabbit", -1.3), ("Pig", 0.0), ("Dog", 1.3)])]
    button = booster_button("Recover")
    bx, _, bz = button["position"]
    tracks = [
        track("Hand", "position", [[0, REST]] + tap(0.9, bx, bz + 0.35, REST) + [[1.8, REST]]),
        track("Hero", "position", [[1.2, [0, 0, SLOT_Z]], [2.0, [0, 0, 0.9]], [3.9, [0, 0, 0.9]], [3.95, [0, 0, SLOT_Z]]]),
        track("Hero", "rotation", [[1.2, [0, 0, 0]], [1.3, [0, 180, 0]], [1.9, [0, 180, 0]], [2.0, [0, 360, 0]]]),
        track("Hero/Outline", "active", steps([(0, False), (2.0, True), (3.9, False)]), "linear"),
        track("Eaten", "active", steps([(0, False), (1.2, True), (3.9, False)]), "linear"),
        track("Eaten", "position", [[1.2, [0, 0.9, SLOT_Z]], [1.7, [-2.6, 0, LANE_Z]]]),
    ]
    for i, (k, x) in enumerate([("Dog", -2.6), ("Rabbit", -1.3), ("Pig", 0.0), ("Dog", 1.3)]):
        tracks.append(track("Food%d" % i, "position", [[1.2, [x, 0, LANE_Z]], [1.6, [x + 1.3, 0, LANE_Z]],
                                                        [3.9, [x + 1.3, 0, LANE_Z]], [3.95, [x, 0, LANE_Z]]]))
    children = [ground()] + slots() + lane(rest + [eaten]) + back + side + [home, hero, button, hand(REST)]
    return template("RecoverGuide", children, 4.2, tracks)


def switch():
    a = animal("First", "Pig", [-1.5, 0, 0.9], second="Dog")
    b = animal("Second", "Dog", [1.5, 0, 0.9], second="Pig")
    mid = animal("Mid", "Rabbit", [0, 0, 0.9])
    back = [animal("Back%d" % i, k, [x, 0, 2.6]) for i, (k, x) in enumerate([("Rabbit", -1.5), ("Cat", 0), ("Rabbit", 1.5)])]
    waiting = animal("Waiting", "Dog", [-1.5, 0, SLOT_Z])
    items = [food("Food%d" % i, k, [x, 0, LANE_Z]) for i, (k, x) in enumerate([("Pig", -2.6), ("Pig", -1.3), ("Pig", 0.0), ("Dog", 1.3), ("Rabbit", 2.6)])]
    mark = icon("Mark", "Switch", [-1.5, 2.3, 0.9], atlas="World", size=0.9, active=False)
    puffs = [icon("Puff%d" % i, "Puff", [x, 1.0, 0.9], atlas="World", size=1.6, active=False) for i, x in enumerate([-1.5, 1.5])]
    pink, blue = COLOURS["Pig"][0], COLOURS["Dog"][0]
    swap = 2.3
    tracks = [
        track("Hand", "position", [[0, REST]] + tap(1.0, -1.5, 0.9, REST) + tap(swap, 1.5, 0.9, at_hand(-1.5, 0.9), 0.8) + [[3.2, REST]]),
        track("Mark", "active", steps([(0, False), (1.1, True), (swap, False)]), "linear"),
        track("First/Body", "color", [[0, pink], [swap, pink], [swap, blue], [4.3, blue], [4.3, pink]], "linear"),
        track("Second/Body", "color", [[0, blue], [swap, blue], [swap, pink], [4.3, pink], [4.3, blue]], "linear"),
        track("First/Face", "active", steps([(0, True), (swap, False), (4.3, True)]), "linear"),
        track("First/Face2", "active", steps([(0, False), (swap, True), (4.3, False)]), "linear"),
        track("Second/Face", "active", steps([(0, True), (swap, False), (4.3, True)]), "linear"),
        track("Second/Face2", "active", steps([(0, False), (swap, True), (4.3, False)]), "linear"),
    ]
    for i in range(2):
        tracks.append(track("Puff%d" % i, "active", steps([(0, False), (swap, True), (swap + 0.45, False)]), "linear"))
        tracks.append(track("Puff%d" % i, "scale", [[swap, [0.4, 0.4, 0.4]], [swap + 0.45, [1.3, 1.3, 1.3]]]))
    children = [ground()] + slots() + lane(items) + back + [a, mid, b, waiting, mark] + puffs + [hand(REST)]
    return template("SwitchGuide", children, 4.4, tracks)


def balloon():
    start_z = 2.5
    demo = obj("SpringDemo", [0, 0, start_z], rotation=[0, -180, 0], components=[
        {"type": "Animator", "defaultClip": "Guide", "clips": [
            {"name": "Guide", "length": 2.4, "loop": True,
             "events": [{"time": 0.6, "method": "GuideSpringAni"}, {"time": 2.2, "method": "SpringRecover"}]}],
         "triggers": {}},
        {"type": "AniEventProxy"}, {"type": "FlyItemProxy"}, {"type": "SpringDemonstration"}],
        children=[obj("Body", components=[mesh("box", [1.1, 0.7, 1.3], [0, 0.4, 0], COLOURS["Rabbit"][0])]),
                  face("Face", "Rabbit")])
    # The spring the animal bounces off: a steel coil between a base and a red pad, as on the board.
    steel = [0.85, 0.86, 0.9, 1]
    coil = [mesh("cylinder", [0.9, 0.1, 0.9], [0, 0.05, 0], [0.35, 0.36, 0.42, 1]),
            mesh("cylinder", [0.3, 0.6, 0.3], [0, 0.4, 0], [0.55, 0.56, 0.62, 1])]
    coil += [mesh("cylinder", [0.7, 0.07, 0.7], [0, 0.18 + 0.14 * i, 0], steel) for i in range(4)]
    coil += [mesh("cylinder", [0.85, 0.1, 0.85], [0, 0.76, 0], [0.91, 0.29, 0.25, 1]),
             mesh("billboard", [0.9, 0.9, 0.9], [0, 1.6, 0], [1, 1, 1, 1], "Spring", "UI")]
    spring = obj("Spring", [0, 0, start_z], components=coil, active=False)
    jam = [animal("Jam%d" % i, k, [x, 0, z]) for i, (k, x, z) in enumerate(
        [("Dog", -1.5, 2.5), ("Pig", 1.5, 2.5), ("Pig", -1.5, 0.8), ("Cat", 0, 0.8), ("Dog", 1.5, 0.8)])]
    slot_z = start_z - 5.0
    tracks = [
        track("Hand", "position", [[0, REST]] + tap(0.4, 0, start_z, REST, 0.4) + [[1.2, REST]]),
        track("Spring", "active", steps([(0, False), (0.55, True), (1.6, False)]), "linear"),
    ]
    children = [ground(-0.1, 3.5)] + slots(slot_z) + jam + [spring, demo, hand(REST)]
    return template("BalloonGuide", children, 2.4, tracks)


def mask():
    hero = animal("Hero", "Pig", [0, 0, 0.9], outline=True)
    hidden = animal("Hidden", "Rabbit", [0, 0, 2.6])
    hidden["children"][-1]["name"] = "Outline"
    cover = obj("Cover", [0, 0, 2.6], components=[mesh("box", [1.3, 1.3, 1.45], [0, 0.65, 0], [0.55, 0.56, 0.6, 1]),
                                                  mesh("billboard", [0.7, 0.7, 0.7], [0, 1.6, 0], [1, 1, 1, 1], "Hidden")])
    puff = icon("Puff", "Puff", [0, 1.0, 2.6], atlas="World", size=1.8, active=False)
    side = [animal("Side%d" % i, k, [x, 0, z]) for i, (k, x, z) in enumerate(
        [("Dog", -1.5, 0.9), ("Dog", 1.5, 0.9), ("Cat", -1.5, 2.6), ("Cat", 1.5, 2.6)])]
    items = [food("Food%d" % i, k, [x, 0, LANE_Z]) for i, (k, x) in enumerate([("Pig", -1.3), ("Pig", 0.0), ("Pig", 1.3), ("Rabbit", 2.6)])]
    reveal = 2.2
    tracks = [
        track("Hand", "position", [[0, REST]] + tap(1.0, 0, 0.9, REST) + [[1.9, REST]]),
        track("Hero", "position", [[1.25, [0, 0, 0.9]], [2.0, [0, 0, SLOT_Z]], [4.3, [0, 0, SLOT_Z]], [4.35, [0, 0, 0.9]]]),
        track("Hero/Outline", "active", steps([(0, True), (1.25, False), (4.3, True)]), "linear"),
        track("Cover", "scale", [[reveal, [1, 1, 1]], [reveal + 0.35, [0.05, 0.05, 0.05]], [4.3, [0.05, 0.05, 0.05]], [4.3, [1, 1, 1]]]),
        track("Cover", "active", steps([(0, True), (reveal + 0.35, False), (4.3, True)]), "linear"),
        track("Puff", "active", steps([(0, False), (reveal, True), (reveal + 0.5, False)]), "linear"),
        track("Puff", "scale", [[reveal, [0.4, 0.4, 0.4]], [reveal + 0.5, [1.3, 1.3, 1.3]]]),
        track("Hidden", "active", steps([(0, False), (reveal + 0.2, True), (4.3, False)]), "linear"),
        track("Hidden/Outline", "active", steps([(0, False), (reveal + 0.5, True), (4.3, False)]), "linear"),
    ]
    hidden["active"] = False
    children = [ground()] + slots() + lane(items) + side + [hero, hidden, cover, puff, hand(REST)]
    return template("MaskGuide", children, 4.6, tracks)


def portal():
    # The portal: the cell every animal comes out of, its swirl at the front of the cell.
    gate = obj("Portal", [0, 0, 2.6], components=[mesh("cylinder", [1.4, 0.3, 1.4], [0, 0.15, 0], [0.35, 0.2, 0.55, 1]),
                                                  mesh("billboard", [1.1, 1.1, 1.1], [0, 0.5, -0.75], [1, 1, 1, 1], "Portal")])
    first = animal("First", "Pig", [0, 0, 0.9], outline=True)
    second = animal("Second", "Dog", [0, 0, 2.6], outline=False)
    third = animal("Third", "Rabbit", [0, 0, 2.6])
    side = [animal("Side%d" % i, k, [x, 0, z]) for i, (k, x, z) in enumerate(
        [("Cat", -1.5, 0.9), ("Cat", 1.5, 0.9), ("Rabbit", -1.5, 2.6), ("Pig", 1.5, 2.6)])]
    items = [food("Food%d" % i, k, [x, 0, LANE_Z]) for i, (k, x) in enumerate([("Pig", -1.3), ("Dog", 0.0), ("Rabbit", 1.3)])]
    out = 1.9   # the first has left the cell: the portal sends the next
    out2 = 4.0
    tracks = [
        track("Hand", "position", [[0, REST]] + tap(0.9, 0, 0.9, REST) + tap(3.0, 0, 0.9, REST, 0.7) + [[3.8, REST]]),
        track("First", "position", [[1.15, [0, 0, 0.9]], [1.9, [-1.5, 0, SLOT_Z]], [5.0, [-1.5, 0, SLOT_Z]], [5.0, [0, 0, 0.9]]]),
        track("First/Outline", "active", steps([(0, True), (1.15, False), (5.0, True)]), "linear"),
        track("Second", "active", steps([(0, False), (out, True), (5.0, False)]), "linear"),
        track("Second", "scale", [[out, [0.1, 0.1, 0.1]], [out + 0.35, [1, 1, 1]]]),
        track("Second", "position", [[out + 0.35, [0, 0, 2.6]], [out + 0.9, [0, 0, 0.9]], [3.25, [0, 0, 0.9]], [4.0, [0, 0, SLOT_Z]]]),
        track("Second/Outline", "active", steps([(0, False), (out + 0.9, True), (3.25, False)]), "linear"),
        track("Third", "active", steps([(0, False), (out2, True), (5.0, False)]), "linear"),
        track("Third", "scale", [[out2, [0.1, 0.1, 0.1]], [out2 + 0.35, [1, 1, 1]]]),
        track("Third", "position", [[out2 + 0.35, [0, 0, 2.6]], [out2 + 0.9, [0, 0, 0.9]]]),
    ]
    children = [ground()] + slots() + lane(items) + side + [gate, first, second, third, hand(REST)]
    return template("PortalGuide", children, 5.2, tracks)


def obstacle():
    rock = obj("Rock", [0, 0, 0.9], components=[mesh("sphere", [1.25, 0.75, 1.2], [0, 0.32, 0.05], [0.58, 0.47, 0.36, 1]),
                                                mesh("sphere", [0.7, 0.55, 0.7], [0.25, 0.62, -0.15], [0.66, 0.55, 0.43, 1]),
                                                mesh("sphere", [0.5, 0.22, 0.45], [-0.3, 0.62, 0.2], [0.45, 0.66, 0.33, 1]),
                                                mesh("billboard", [0.8, 0.8, 0.8], [0, 1.2, 0], [1, 1, 1, 1], "Rock")])
    hero = animal("Hero", "Pig", [0, 0, 2.6], outline=True)
    side = [animal("Side%d" % i, k, [x, 0, z]) for i, (k, x, z) in enumerate(
        [("Dog", -1.5, 0.9), ("Cat", -1.5, 2.6), ("Rabbit", 1.5, 2.6)])]
    side[2]["position"] = [3.0, 0, 2.6]
    items = [food("Food%d" % i, k, [x, 0, LANE_Z]) for i, (k, x) in enumerate([("Pig", -1.3), ("Pig", 0.0), ("Dog", 1.3)])]
    tracks = [
        track("Hand", "position", [[0, REST]] + tap(1.0, 0, 2.6, REST) + [[1.9, REST]]),
        track("Hero", "position", [[1.25, [0, 0, 2.6]], [1.65, [1.5, 0, 2.6]], [2.1, [1.5, 0, 0.9]], [2.7, [0, 0, SLOT_Z]],
                                   [3.9, [0, 0, SLOT_Z]], [3.95, [0, 0, 2.6]]], "linear"),
        track("Hero/Outline", "active", steps([(0, True), (1.25, False), (3.9, True)]), "linear"),
    ]
    children = [ground()] + slots() + lane(items) + side + [rock, hero, hand(REST)]
    return template("ObstacleGuide", children, 4.2, tracks)


def slot():
    xs = (-3.0, -1.5, 0.0, 1.5, 3.0)
    parts = slots(SLOT_Z, xs)
    lock = icon("Lock", "Lock", [3.0, 0.8, SLOT_Z], atlas="World", size=1.0)
    puff = icon("Puff", "Puff", [3.0, 0.9, SLOT_Z], atlas="World", size=1.8, active=False)
    waiting = [animal("Wait%d" % i, k, [x, 0, SLOT_Z]) for i, (k, x) in enumerate(
        [("Dog", -3.0), ("Cat", -1.5), ("Rabbit", 0.0), ("Cat", 1.5)])]
    hero = animal("Hero", "Pig", [0, 0, 1.2], outline=True)
    back = [animal("Back%d" % i, k, [x, 0, 2.9]) for i, (k, x) in enumerate([("Dog", -1.5), ("Rabbit", 0), ("Dog", 1.5)])]
    shut, shown = [0.55, 0.5, 0.45, 1], [0.86, 0.82, 0.74, 1]
    opened = 1.0
    tracks = [
        track("Lock", "rotation", [[0.3, [0, 0, 0]], [0.45, [0, 0, 18]], [0.6, [0, 0, -18]], [0.75, [0, 0, 12]], [0.9, [0, 0, 0]]]),
        track("Lock", "active", steps([(0, True), (opened, False), (4.0, True)]), "linear"),
        track("Puff", "active", steps([(0, False), (opened, True), (opened + 0.5, False)]), "linear"),
        track("Puff", "scale", [[opened, [0.4, 0.4, 0.4]], [opened + 0.5, [1.3, 1.3, 1.3]]]),
        track("Slot4", "color", [[0, shut], [opened, shut], [opened + 0.3, shown], [4.0, shown], [4.0, shut]], "linear"),
        track("Hand", "position", [[0, REST]] + tap(1.9, 0, 1.2, REST) + [[2.8, REST]]),
        track("Hero", "position", [[2.15, [0, 0, 1.2]], [3.0, [3.0, 0, SLOT_Z]], [4.0, [3.0, 0, SLOT_Z]], [4.0, [0, 0, 1.2]]]),
        track("Hero/Outline", "active", steps([(0, True), (2.15, False), (4.0, True)]), "linear"),
    ]
    children = [ground(0.4, 3.8)] + parts + back + waiting + [hero, lock, puff, hand([3.6, 0.9, -2.2])]
    return template("SlotGuide", children, 4.4, tracks)


def main():
    os.makedirs(OUT, exist_ok=True)
    base = os.path.join(OUT, "GuideBase.json")
    if os.path.exists(base):
        os.remove(base)  # every guide is a scene of its own now
    for t in (animal_click(), magnet(), recover(), switch(), balloon(), mask(), portal(), obstacle(), slot()):
        with open(os.path.join(OUT, t["name"] + ".json"), "w", encoding="utf-8") as f:
            json.dump(t, f, indent=1, ensure_ascii=False)
            f.write("\n")


if __name__ == "__main__":
    main()
