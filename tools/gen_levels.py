#!/usr/bin/env python3
"""Level generator: writes the shipped layouts and the tables derived from them.

Each level is built so that it can be won without boosters: the generator plays the board in an
order that the rules allow (a random colour each time, then the first animal of that colour that can
move, row by row, which is what the game's bot does) (an animal can go when it is in the front row or next to a cell
that has been left; a portal refills the cell in front of it until its queue is empty), and lays
out the food so that every animal, taken in that order, finds its three items at the front of the
lanes. Run it from the repository root; the same seed gives the same content.

    python3 tools/gen_levels.py            # writes content/Json, content/Prefab/Floor, refdata
    python3 tools/gen_levels.py --summary  # prints the curve only
"""
import json
import os
import random
import sys

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content")

EMPTY, OBSTACLE, PORTAL = 0, 3, 4

# level -> (columns, rows, colours, lanes, grey cells, obstacles, portals)
CURVE = [
    (3, 2, 2, 3, 0, 0, 0),  # 1  first tap
    (3, 3, 2, 3, 0, 0, 0),
    (4, 3, 3, 3, 0, 0, 0),
    (4, 3, 3, 2, 0, 0, 0),
    (4, 4, 3, 3, 0, 0, 0),  # 5  magnet unlocks
    (4, 4, 4, 3, 2, 0, 0),  # 6  grey animals
    (5, 4, 4, 3, 3, 0, 0),
    (5, 4, 4, 3, 3, 0, 0),  # 8  recover unlocks
    (5, 5, 4, 3, 2, 2, 0),  # 9  obstacles
    (5, 5, 4, 4, 3, 1, 0),
    (5, 5, 5, 3, 3, 2, 0),  # 11 switch unlocks
    (5, 5, 5, 3, 2, 1, 1),  # 12 portals
    (5, 6, 5, 3, 3, 2, 1),
    (6, 5, 5, 3, 3, 2, 1),  # 14 spring unlocks
    (6, 5, 5, 4, 4, 3, 1),
    (6, 6, 5, 3, 4, 3, 1),
    (6, 6, 5, 3, 4, 2, 2),
    (6, 6, 6, 3, 4, 3, 1),
    (6, 6, 6, 3, 5, 2, 2),
    (6, 6, 6, 4, 5, 3, 2),
    (6, 7, 6, 3, 5, 3, 2),
    (7, 6, 6, 3, 5, 3, 2),
    (7, 6, 6, 3, 6, 4, 2),
    (7, 7, 6, 3, 6, 3, 2),
    (7, 6, 7, 3, 6, 3, 2),
    (7, 7, 7, 3, 6, 4, 2),
    (7, 7, 7, 4, 7, 3, 3),
    (7, 7, 7, 3, 7, 4, 3),
    (7, 8, 7, 3, 8, 4, 3),
    (7, 8, 7, 3, 8, 5, 3),
]
FIRST_FILE_LEVELS = 15

GUIDES = [  # level, guide
    (1, "AnimalClick"), (5, "Magnet"), (6, "Mask"), (8, "Recover"), (11, "Switch"), (14, "Balloon"),
]


def neighbours(c, r, cols, rows):
    for dc, dr in ((1, 0), (-1, 0), (0, -1), (0, 1)):
        if 0 <= c + dc < cols and 0 <= r + dr < rows:
            yield c + dc, r + dr


def play(cols, rows, cells, tubes, rng):
    """Plays the board in a random allowed order; returns the colours in exit order, or None when
    some animal can never leave."""
    grid = {}
    queues = {}
    t = 0
    for i, v in enumerate(cells):
        c, r = i % cols, i // cols
        grid[(c, r)] = v
        if v == PORTAL:
            queues[(c, r)] = [x - 4 for x in tubes[t]]
            t += 1
    opened = set()
    order = []
    remaining = sum(1 for v in cells if v >= 5) + sum(len(q) for q in queues.values())
    while remaining:
        movable = [
            (c, r)
            for (c, r), v in grid.items()
            if v >= 5 and (r == rows - 1 or any(n in opened for n in neighbours(c, r, cols, rows)))
        ]
        if not movable:
            return None
        # The colour is chance; the animal is the first movable one of that colour, row by row, as the
        # bot picks it, so the bot replays this very order.
        colour = rng.choice(sorted({grid[m] - 5 for m in movable}))
        cell = min((m for m in movable if grid[m] - 5 == colour), key=lambda m: (m[1], m[0]))
        order.append(colour)
        remaining -= 1
        c, r = cell
        behind = (c, r - 1)
        if r > 0 and grid.get(behind) == PORTAL and queues[behind]:
            grid[cell] = queues[behind].pop(0) + 5
        else:
            grid[cell] = EMPTY
            opened.add(cell)
    return order


def make_level(n, plan, rng):
    cols, rows, colours, lanes, grey, obstacles, portals = plan
    palette = rng.sample(range(7), colours)
    for attempt in range(5000):
        total = cols * rows
        cells = [5 + rng.choice(palette) for _ in range(total)]
        # Obstacles and portals stay out of the front row; portals also need an animal in front.
        back = [i for i in range(total) if i // cols < rows - 1]
        rng.shuffle(back)
        specials = back[: obstacles + portals]
        for i in specials[:obstacles]:
            cells[i] = OBSTACLE
        tubes = []
        for i in specials[obstacles:]:
            cells[i] = PORTAL
        for i in range(total):
            if cells[i] == PORTAL:
                tubes.append([4 + rng.choice(palette) for _ in range(rng.choice((2, 3)))])
        if any(cells[i] == PORTAL and cells[i + cols] < 5 for i in range(total) if i + cols < total):
            continue
        order = play(cols, rows, cells, tubes, rng)
        if order is None:
            continue
        # Every colour of the palette must appear; the food must fill whole rows of lanes.
        if len(set(order)) < colours or (3 * len(order)) % lanes:
            continue
        animals = [i for i in range(total) if cells[i] >= 5 and i // cols < rows - 1]
        greys = set(rng.sample(animals, min(grey, len(animals))))
        food = [5 + c for c in order for _ in range(3)]
        return layout(n, cols, cells, greys, food, lanes, tubes), order
    raise SystemExit("level %d: no winnable board found" % n)


def layout(n, cols, cells, greys, food, lanes, tubes):
    """Level n's layout as the game reads it: the board's cells row by row (greys: the cells whose
    animal is grey), the food codes row by row over the lanes, and each portal's colour codes."""
    return {
        "s_level_id": "L%03d" % n,
        "bx": cols,
        "b_t": cells,
        "b_o": [1 if i in greys else 0 for i in range(len(cells))],
        "t_t": food,
        "t_c": [0] * lanes,
        "o_tubes": [{"x": 0, "y": 0, "insideX": 0, "insideY": 0, "tube_colors": t} for t in tubes],
    }


def layout_file(layouts):
    """A layout file of these levels, in order."""
    return {"o_tutorial_levels": [], "o_list": [{"level": {"takeLevel": "", "o_levels": [l]}} for l in layouts]}


def write_layout_file(path, layouts):
    with open(path, "w") as f:
        json.dump(layout_file(layouts), f, separators=(",", ":"))
        f.write("\n")


def shape(layout):
    return "%dx%d_%d" % (layout["bx"], len(layout["b_t"]) // layout["bx"], len(layout["t_c"]))


def main():
    rng = random.Random(20261230)
    levels = [make_level(n + 1, plan, rng) for n, plan in enumerate(CURVE)]
    if "--summary" in sys.argv:
        for n, ((layout, order), plan) in enumerate(zip(levels, CURVE), 1):
            print(n, shape(layout), "colours", plan[2], "animals", len(order), "grey", plan[4],
                  "obstacles", plan[5], "portals", plan[6])
        return
    files = [levels[:FIRST_FILE_LEVELS], levels[FIRST_FILE_LEVELS:]]
    names = []
    os.makedirs(os.path.join(ROOT, "Json"), exist_ok=True)
    for k, chunk in enumerate(files, 1):
        name = "Json/Levels_%02d" % k
        names.append(name)
        write_layout_file(os.path.join(ROOT, name + ".json"), [l for l, _ in chunk])
    with open(os.path.join(ROOT, "Json", "JsonSettings.json"), "w") as f:
        json.dump(names, f, indent=2)
        f.write("\n")

    shapes = []
    for layout, _ in levels:
        if shape(layout) not in shapes:
            shapes.append(shape(layout))
    os.makedirs(os.path.join(ROOT, "Prefab", "Floor"), exist_ok=True)
    for s in shapes:
        cols, rest = s.split("x")
        rows, lanes = rest.split("_")
        with open(os.path.join(ROOT, "Prefab", "Floor", s + ".json"), "w") as f:
            json.dump({"kind": "template", "name": s, "columns": int(cols), "rows": int(rows), "lanes": int(lanes)},
                      f, indent=2)
            f.write("\n")
    ref = os.path.join(ROOT, "refdata")
    with open(os.path.join(ref, "floor.tsv"), "w") as f:
        f.write("Board floors, one per board shape: columns x rows _ food lanes\n")
        f.write("Index\tPrefab\tAnimalRow\tAnimalCol\tFoodRow\tFoodCol\n")
        for i, s in enumerate(shapes, 1):
            cols, rest = s.split("x")
            rows, lanes = rest.split("_")
            f.write("%d\t%s\t%s\t%s\t%d\t%s\n" % (i, s, rows, cols, 4, lanes))
    with open(os.path.join(ref, "level.tsv"), "w") as f:
        f.write("Per-level settings; 9999 serves every level without a row\n")
        f.write("Level\tFloorIndex\n")
        for n, (layout, _) in enumerate(levels, 1):
            f.write("%d\t%d\n" % (n, shapes.index(shape(layout)) + 1))
        f.write("9999\t1\n")
    with open(os.path.join(ref, "guide.tsv"), "w") as f:
        f.write("Tutorial guides and the level each is shown at\n")
        f.write("ItemID\tLevel\tGuideAnimType\n")
        for i, (level, guide) in enumerate(GUIDES, 1):
            f.write("%d\t%d\t%s\n" % (i, level, guide))


if __name__ == "__main__":
    main()
