#!/usr/bin/env python3
"""Difficulty-targeted level generator: appends levels after the first KEEP levels, each searched
until the solver's measures fall in the level's band, then writes the layouts, the per-level rows,
the certificates and the difficulty table.

Difficulty is read from what a player who sees only the screen achieves: the win rate of the
visible-information greedy player (munchlane-sim --solve, "greedyWinRate"). The curve is a
saw-tooth of CYCLE levels: a breather, then levels that get harder, then a boss. No level is kept
below GREEDY_FLOOR (1 try in 20 for that player), and every level kept is certified winnable by the
exact solver.

Run from the repository root after building munchlane-sim:

    python3 tools/gen_curve.py             # writes content/Json, refdata/level.tsv, the table
    python3 tools/gen_curve.py --jobs 4    # candidates measured by four solver processes
    python3 tools/gen_curve.py --rebuild 6 7   # only these kept levels of REBUILD, in place
"""
import json
import os
import random
import subprocess
import sys
import tempfile
from concurrent.futures import ThreadPoolExecutor

sys.dont_write_bytecode = True  # no __pycache__ beside the tools
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from gen_levels import EMPTY, OBSTACLE, PORTAL, layout, layout_file, neighbours, write_layout_file  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.join(HERE, "..")
CONTENT = os.path.join(ROOT, "content")
SIM = os.path.join(ROOT, "build", "default", "app", "munchlane-sim")

KEEP = 30            # the first levels stay as they are (the golden runs and the bot's test play them)
TOTAL = 220
PER_FILE = 50
SLOTS = 5            # open slots from level 10 on
CYCLE = 8            # breather, five rising levels, a hard one, a boss
GREEDY_FLOOR = 0.05
TRIES = 60           # plays of each simulated player while searching
BATCH = 10           # candidates measured at once
ROUNDS = 8

# The bands of the visible-information greedy player's win rate, by place in the cycle.
BANDS = [
    (0.80, 1.00),  # breather
    (0.65, 0.95),
    (0.55, 0.85),
    (0.45, 0.75),
    (0.35, 0.65),
    (0.25, 0.55),
    (0.15, 0.45),
    (0.05, 0.25),  # boss
]

# Board shapes that have a floor (columns, rows, lanes), smallest first.
SHAPES = [(5, 5, 3), (5, 5, 4), (6, 5, 3), (5, 6, 3), (6, 5, 4), (6, 6, 3), (6, 6, 4), (7, 6, 3),
          (6, 7, 3), (7, 7, 3), (7, 7, 4), (7, 8, 3)]


def play_order(cols, rows, cells, tubes, rng):
    """A random order the rules allow (an animal goes from the front row or beside an opened cell;
    a portal refills the cell in front of it); the colours in that order, or None."""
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
        movable = [(c, r) for (c, r), v in grid.items()
                   if v >= 5 and (r == rows - 1 or any(n in opened for n in neighbours(c, r, cols, rows)))]
        if not movable:
            return None
        c, r = rng.choice(sorted(movable))
        order.append(grid[(c, r)] - 5)
        remaining -= 1
        behind = (c, r - 1)
        if r > 0 and grid.get(behind) == PORTAL and queues[behind]:
            grid[(c, r)] = queues[behind].pop(0) + 5
        else:
            grid[(c, r)] = EMPTY
            opened.add((c, r))
    return order


def plan(n):
    """The board of level n: its shape and mechanics grow with the level; the boss stands a size up,
    the breather a size down."""
    k = (n - KEEP - 1) % CYCLE
    progress = (n - KEEP - 1) / max(1, TOTAL - KEEP - 1)
    size = int(progress * (len(SHAPES) - 3)) + (2 if k == CYCLE - 1 else 0) + (0 if k == 0 else 1)
    cols, rows, lanes = SHAPES[max(0, min(len(SHAPES) - 1, size))]
    colours = min(7, 4 + int(progress * 3.2) + (1 if k == CYCLE - 1 else 0))
    cells = cols * rows
    grey = int(cells * (0.05 + 0.15 * progress))
    obstacles = int(cells * 0.03) + int(progress * 3)
    portals = 1 + int(progress * 2.5)
    return cols, rows, lanes, colours, grey, obstacles, portals


def plan_of(level):
    """The plan of an existing layout: its shape, colours and mechanics."""
    cells = level["b_t"]
    colours = len({v - 5 for v in cells if v >= 5} | {t - 4 for tube in level["o_tubes"] for t in tube["tube_colors"]})
    return (level["bx"], len(cells) // level["bx"], len(level["t_c"]), colours, sum(level.get("b_o", [])),
            cells.count(OBSTACLE), cells.count(PORTAL))


def slots_at(n):
    """The waiting slots open at level n (refdata/block.tsv)."""
    with open(os.path.join(CONTENT, "refdata", "block.tsv")) as f:
        rows = [line.split("\t") for line in f.read().splitlines()[2:] if line.strip()]
    return sum(1 for r in rows if int(r[2]) <= n)


def make_layout(n, rng, window, shape=None):
    cols, rows, lanes, colours, grey, obstacles, portals = shape or plan(n)
    palette = rng.sample(range(7), colours)
    for _ in range(5000):
        total = cols * rows
        cells = [5 + rng.choice(palette) for _ in range(total)]
        back = [i for i in range(total) if i // cols < rows - 1]
        rng.shuffle(back)
        special = back[: obstacles + portals]
        for i in special[:obstacles]:
            cells[i] = OBSTACLE
        for i in special[obstacles:]:
            cells[i] = PORTAL
        tubes = [[4 + rng.choice(palette) for _ in range(rng.choice((2, 3)))] for i in range(total) if cells[i] == PORTAL]
        # Whole rows of food: a few more obstacles until the items fill every lane alike.
        count = sum(1 for v in cells if v >= 5) + sum(len(t) for t in tubes)
        spare = [i for i in back if cells[i] >= 5]
        while (3 * count) % lanes and spare:
            cells[spare.pop()] = OBSTACLE
            count -= 1
        # A portal needs an animal in front of it.
        if any(cells[i] == PORTAL and cells[i + cols] < 5 for i in range(total - cols)):
            continue
        order = play_order(cols, rows, cells, tubes, rng)
        if order is None or len(set(order)) < colours or (3 * len(order)) % lanes:
            continue
        # The queue follows a winnable order, loosened: each item may trade places with one up to
        # `window` places on; dealt row by row over the lanes, so which lane feeds whom matters.
        food = [c for c in order for _ in range(3)]
        for i in range(len(food)):
            j = min(len(food) - 1, i + rng.randint(0, window))
            food[i], food[j] = food[j], food[i]
        animals = [i for i in range(total) if cells[i] >= 5 and i // cols < rows - 1]
        greys = set(rng.sample(animals, min(grey, len(animals))))
        return layout(n, cols, cells, greys, [5 + c for c in food], lanes, tubes)
    raise SystemExit("level %d: no board found" % n)


def measure(layouts, tries, slots=SLOTS, quick=True):
    with tempfile.NamedTemporaryFile("w", suffix=".json", delete=False) as f:
        json.dump(layout_file(layouts), f)
        path = f.name
    try:
        out = subprocess.run([SIM, "--solve-all", "--layouts", path, "--slots", str(slots), "--tries", str(tries)]
                             + (["--quick"] if quick else []),
                             capture_output=True, text=True).stdout
    finally:
        os.unlink(path)
    return [json.loads(line) for line in out.splitlines() if line.startswith("{")]


def search(n, shape=None, bounds=None):
    """Level n: candidates until one's greedy win rate is in its band; the nearest if none is. A
    level rebuilt in place keeps the shape and mechanics of the old one (shape) and its own band."""
    lo, hi = bounds or BANDS[(n - KEEP - 1) % CYCLE]
    rng = random.Random(20261230 * 1000 + n)
    window = 6
    best = None
    for _ in range(ROUNDS):
        batch = [make_layout(n, rng, window, shape) for _ in range(BATCH)]
        reports = measure(batch, TRIES, slots_at(n))
        above = below = 0
        for candidate, r in zip(batch, reports):
            if not (r["winnable"] and r["complete"]):
                continue
            g = r["metrics"]["greedyWinRate"]
            if g < GREEDY_FLOOR:
                below += 1
                continue
            dist = 0 if lo <= g <= hi else min(abs(g - lo), abs(g - hi))
            if best is None or dist < best[0]:
                best = (dist, candidate, r)
            above += g > hi
            below += g < lo
        if best and best[0] == 0:
            break
        # Too easy: loosen the queue more; too hard: keep it nearer a winning order.
        window = window + 4 if above >= below else max(0, window - 3)
    if best is None:
        raise SystemExit("level %d: no certified board" % n)
    return best[1]


# Kept levels rebuilt in place, each with its band of the greedy player's win rate and what its board
# changes from the old one (plan fields: cols, rows, lanes, colours, grey, obstacles, portals). The
# first three were won by that player less than 1 try in 20 and became the hard levels of their
# stretch. The others are the first level of a mechanic: each mechanic comes alone, in an easy level
# (EASY, with a margin over the 85 % the level order test asks), and no level before uses it: grey
# boxes at 6 (the Mask guide's level, three colours as before), four colours at 7, obstacles at 9,
# the fifth slot at 10 (three lanes, as before), five colours at 11, portals at 12, four lanes at
# 15, six colours at 18, seven at 25.
EASY = (0.92, 1.00)  # measured on 60 tries while searching; the order test asks 0.85 of 200
REBUILD = {
    21: ((0.10, 0.30), {}), 26: ((0.05, 0.25), {}), 29: ((0.05, 0.25), {}),
    6: (EASY, {"colours": 3}), 7: (EASY, {}), 10: (EASY, {"lanes": 3}), 11: (EASY, {}), 12: (EASY, {}),
    15: (EASY, {}), 18: (EASY, {}), 25: (EASY, {}),
}
PLAN_FIELDS = ("cols", "rows", "lanes", "colours", "grey", "obstacles", "portals")


def rebuild(levels):
    """Rebuilds the given levels of REBUILD inside their files, leaving every other level as it is."""
    with open(os.path.join(CONTENT, "Json", "JsonSettings.json")) as f:
        files = json.load(f)
    n = 0
    for name in files:
        path = os.path.join(CONTENT, name + ".json")
        with open(path) as f:
            root = json.load(f)
        changed = False
        for entry in root["o_list"]:
            n += 1
            if n in levels:
                band, changes = REBUILD[n]
                plan = dict(zip(PLAN_FIELDS, plan_of(entry["level"]["o_levels"][0])))
                plan.update(changes)
                new = search(n, tuple(plan[k] for k in PLAN_FIELDS), band)
                new["s_level_id"] = "L%03db" % n
                entry["level"]["o_levels"][0] = new
                changed = True
        if changed:
            with open(path, "w") as f:
                json.dump(root, f, separators=(",", ":"))
                f.write("\n")


def main():
    if "--rebuild" in sys.argv:
        wanted = [int(a) for a in sys.argv[sys.argv.index("--rebuild") + 1:] if a.isdigit()]
        unknown = [n for n in wanted if n not in REBUILD]
        if unknown or not wanted:
            raise SystemExit("--rebuild takes levels of REBUILD: %s" % sorted(REBUILD))
        rebuild(set(wanted))
        return
    jobs = int(sys.argv[sys.argv.index("--jobs") + 1]) if "--jobs" in sys.argv else 4
    with open(os.path.join(CONTENT, "Json", "JsonSettings.json")) as f:
        files = json.load(f)
    kept = []
    for name in files:
        with open(os.path.join(CONTENT, name + ".json")) as f:
            kept += [e["level"]["o_levels"][0] for e in json.load(f)["o_list"]]
    kept = kept[:KEEP]
    kept_files = files[: (KEEP + 14) // 15]
    with ThreadPoolExecutor(max_workers=jobs) as pool:
        new = list(pool.map(search, range(KEEP + 1, TOTAL + 1)))
    names = list(kept_files)
    for k in range(0, len(new), PER_FILE):
        name = "Json/Levels_%02d" % (len(names) + 1)
        names.append(name)
        write_layout_file(os.path.join(CONTENT, name + ".json"), new[k:k + PER_FILE])
    with open(os.path.join(CONTENT, "Json", "JsonSettings.json"), "w") as f:
        json.dump(names, f, indent=2)
        f.write("\n")
    # Each level's floor row, by its shape.
    floors = {}
    with open(os.path.join(CONTENT, "refdata", "floor.tsv")) as f:
        for line in f.read().splitlines()[2:]:
            cells = line.split("\t")
            floors[cells[1]] = int(cells[0])
    with open(os.path.join(CONTENT, "refdata", "level.tsv")) as f:
        head = f.read().splitlines()[:2]
    with open(os.path.join(CONTENT, "refdata", "level.tsv"), "w") as f:
        f.write("\n".join(head) + "\n")
        for n, l in enumerate(kept + new, 1):
            shape = "%dx%d_%d" % (l["bx"], len(l["b_t"]) // l["bx"], len(l["t_c"]))
            f.write("%d\t%d\n" % (n, floors[shape]))
        f.write("9999\t1\n")


if __name__ == "__main__":
    main()
