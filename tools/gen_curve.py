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
    python3 tools/gen_curve.py --rebuild-panel 46 54 --jobs 4 [--minutes M] [--rounds R] [--seed S]
    python3 tools/gen_curve.py --rebuild-variety [54 ...] --jobs 4 [--minutes M]   # and these levels

--rebuild-panel rebuilds generated levels in place by the panel of model players instead (the
levels tools/level_table.py names as breaking a rule of the curve, worst first): each keeps its old
board's shape and mechanics, and is searched until the panel's median falls in PANEL_BANDS (narrowed
to fit the other levels of its cycle), the players' spread and the share of games lost blind within
bounds; the old board stays when no fairer one is found (before M minutes are up).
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
    the breather a size down; inside the cycle each place takes another of the board's variants, so
    neighbours differ in lanes, shape, colours or mechanic mix."""
    base = base_plan(n)
    k = (n - KEEP - 1) % CYCLE
    options = [base] + variants(base)
    return options[k % len(options)]


# Board shapes that have a floor of their own (refdata/floor.tsv), as (columns, rows, lanes).
FLOORS = {(5, 5, 3), (5, 5, 4), (5, 6, 3), (6, 5, 3), (6, 5, 4), (6, 6, 3), (6, 6, 4), (6, 7, 3), (7, 6, 3),
          (7, 7, 3), (7, 7, 4), (7, 8, 3)}


def recipe(p):
    """What a player sees as a board's recipe: shape, lanes, colours and the mechanics it uses."""
    cols, rows, lanes, colours, grey, obstacles, portals = p
    return (cols, rows, lanes, colours, bool(grey), bool(obstacles), bool(portals))


def variants(p):
    """Boards of about the same size as plan p with another recipe: the other lane count, the shape
    turned, a colour more or less, and one mechanic left out (never the last one)."""
    cols, rows, lanes, colours, grey, obstacles, portals = p
    out = []
    for c, r, l in ((cols, rows, 7 - lanes), (rows, cols, lanes), (rows, cols, 7 - lanes)):
        if (c, r, l) in FLOORS and (c, r, l) != (cols, rows, lanes):
            out.append((c, r, l, colours, grey, obstacles, portals))
    if colours < 7:
        out.append((cols, rows, lanes, colours + 1, grey, obstacles, portals))
    if colours > 4:
        out.append((cols, rows, lanes, colours - 1, grey, obstacles, portals))
    mechanics = sum(1 for m in (grey, obstacles, portals) if m)
    if mechanics > 1:
        if grey:
            out.append((cols, rows, lanes, colours, 0, obstacles, portals))
        if portals:
            out.append((cols, rows, lanes, colours, grey, obstacles, 0))
        if obstacles:
            out.append((cols, rows, lanes, colours, grey, 0, portals))
    seen = {recipe(p)}
    return [v for v in out if not (recipe(v) in seen or seen.add(recipe(v)))]


def base_plan(n):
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


def measure(layouts, tries, slots=SLOTS, quick=True, panel=False):
    """One report per layout: the solver's (quick: only the winning line and the greedy players'
    rates), or with panel the panel's (panelMin, panelMedian, panelMax, blindLossShare)."""
    with tempfile.NamedTemporaryFile("w", suffix=".json", delete=False) as f:
        json.dump(layout_file(layouts), f)
        path = f.name
    try:
        out = subprocess.run([SIM, "--solve-all", "--layouts", path, "--slots", str(slots), "--tries", str(tries)]
                             + (["--panel"] if panel else ["--quick"] if quick else []),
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


# The bands of the panel's median win rate (munchlane-sim --panel), by place in the cycle. They make
# the cycle's shape hold by construction: the breather's lowest stands above every other band's
# highest, the boss's highest below every other band's lowest, and two neighbouring rising bands
# are at most 0.22 apart end to end (the curve allows 0.25).
PANEL_BANDS = [
    (0.90, 1.00),  # breather
    (0.76, 0.88),
    (0.66, 0.78),
    (0.56, 0.68),
    (0.46, 0.58),
    (0.36, 0.48),
    (0.26, 0.38),  # hard
    (0.05, 0.24),  # boss
]
SPREAD = 0.35        # the panel's players may disagree by at most this much
BLIND = 0.05         # at most this share of the panel's games lost by a blind tap
SPIKE = 0.25
PANEL_TRIES = 60     # games of each panel player while searching; the kept board is measured on
VERIFY_TRIES = 200   # as many games as the shipped table
PANEL_BATCH = 4
PANEL_ROUNDS = 6
PANEL_SEED = 0       # --seed: another series of candidates for a level searched before
PANEL_PATH = os.path.join(ROOT, "docs", "levels", "panel.jsonl")


def panel_target(n, med):
    """The panel median level n must reach: its place's band, narrowed so that the cycle's shape holds
    against the medians its cycle's other levels have now (med: level -> panel median)."""
    k = (n - KEEP - 1) % CYCLE
    first = n - k
    others = {first + j: med[first + j] for j in range(CYCLE) if j != k and first + j in med}
    lo, hi = 0.0, 1.0
    if k == 0 and others:
        lo = max(others.values())
    elif k == CYCLE - 1 and others:
        hi = min(others.values())
    else:
        lo = med.get(first + CYCLE - 1, 0.0)
        hi = med.get(first, 1.0)
        for j in (k - 1, k + 1):
            if 1 <= j <= CYCLE - 2 and first + j in med:
                lo, hi = max(lo, med[first + j] - SPIKE + 0.02), min(hi, med[first + j] + SPIKE - 0.02)
    blo, bhi = PANEL_BANDS[k]
    if max(lo, blo) <= min(hi, bhi):
        return max(lo, blo), min(hi, bhi)
    return (lo, hi) if lo <= hi else (blo, bhi)


def panel_fault(p, target):
    """How far a panel report is from a kept board: 0 when it is one."""
    lo, hi = target
    m = p["panelMedian"]
    return (max(0.0, p["blindLossShare"] - BLIND) * 10 + max(0.0, p["panelMax"] - p["panelMin"] - SPREAD)
            + max(0.0, lo - m, m - hi))


def panel_broken(p, target):
    """How many of a kept board's bounds a panel report breaks (median, spread, blind share)."""
    lo, hi = target
    return ((p["blindLossShare"] > BLIND) + (p["panelMax"] - p["panelMin"] > SPREAD)
            + (not lo <= p["panelMedian"] <= hi))


def panel_search(n, shape, target, deadline, avoid=()):
    """Level n with the old board's shape and mechanics: candidates measured by the panel on
    PANEL_TRIES games until one is kept (median in target, spread and blind share within bounds),
    checked on VERIFY_TRIES. Each round without a fair board hides less (fewer grey boxes, then one
    portal less); a round too easy loosens the queue, too hard tightens it. Returns (layout, report)
    of the best board verified, or None. A board whose recipe is in avoid is not taken."""
    import time
    cols, rows, lanes, colours, grey, obstacles, portals = shape
    rng = random.Random(20270104 * 1000 + n + 1000003 * PANEL_SEED)
    window = 6
    best = None
    slots = slots_at(n)
    for round_ in range(PANEL_ROUNDS):
        if time.time() > deadline:
            break
        plan = (cols, rows, lanes, colours, grey, obstacles, portals)
        batch = [make_layout(n, rng, window, plan) for _ in range(PANEL_BATCH)]
        solved = measure(batch, 0, slots)
        batch = [c for c, r in zip(batch, solved) if r["winnable"] and r["complete"] and recipe(plan_of(c)) not in avoid]
        if not batch:
            continue
        reports = measure(batch, PANEL_TRIES, slots, panel=True)
        scored = sorted(zip((panel_fault(r, target) for r in reports), range(len(batch)), batch, reports))
        fault, _, candidate, r = scored[0]
        if best is None or fault < best[0] + 0.05:
            v = measure([candidate], VERIFY_TRIES, slots, panel=True)[0]
            vf = panel_fault(v, target)
            if best is None or vf < best[0]:
                best = (vf, candidate, v)
            if vf == 0:
                break
        if any(x["blindLossShare"] > BLIND for x in reports):
            if grey:
                grey = grey * 2 // 3
            elif portals > 1:
                portals -= 1
        m = sorted(x["panelMedian"] for x in reports)[len(reports) // 2]
        window = window + 4 if m > target[1] else max(0, window - 3) if m < target[0] else window
    return best and (best[1], best[2])


def read_panel():
    with open(PANEL_PATH) as f:
        return {p["level"]: p for p in (json.loads(line) for line in f if line.startswith("{"))}


def set_floor(n, layout):
    """Level n's floor row in refdata/level.tsv, by the shape of its new board."""
    floors = {}
    with open(os.path.join(CONTENT, "refdata", "floor.tsv")) as f:
        for line in f.read().splitlines()[2:]:
            cells = line.split("\t")
            floors[cells[1]] = cells[0]
    path = os.path.join(CONTENT, "refdata", "level.tsv")
    with open(path) as f:
        lines = f.read().splitlines()
    shape = "%dx%d_%d" % (layout["bx"], len(layout["b_t"]) // layout["bx"], len(layout["t_c"]))
    lines = [("%d\t%s" % (n, floors[shape])) if l.split("\t")[0] == str(n) else l for l in lines]
    with open(path, "w") as f:
        f.write("\n".join(lines) + "\n")


def shipped_layouts():
    with open(os.path.join(CONTENT, "Json", "JsonSettings.json")) as f:
        files = json.load(f)
    out = []
    for name in files:
        with open(os.path.join(CONTENT, name + ".json")) as f:
            out += [e["level"]["o_levels"][0] for e in json.load(f)["o_list"]]
    return out


def variety_plans(run=2):
    """The generated levels that are the third or later in a row of one recipe, each with the
    variant of its board it is rebuilt as (a recipe neither neighbour has) and the recipes it must
    avoid; one level in every such row is enough to break it."""
    plans = [plan_of(l) for l in shipped_layouts()]
    recipes = [recipe(p) for p in plans]
    out = {}
    count = 0
    for i in range(len(recipes)):
        count = count + 1 if i and recipes[i] == recipes[i - 1] else 1
        n = i + 1
        if count > run and n > KEEP:
            avoid = {recipes[i - 1]} | ({recipes[i + 1]} if i + 1 < len(recipes) else set())
            for v in variants(plans[i]):
                if recipe(v) not in avoid:
                    out[n] = (v, avoid | {recipes[i]})
                    recipes[i] = recipe(v)
                    count = 1
                    break
    return out


def rebuild_panel(levels, jobs, minutes, plans=None):
    """Rebuilds the given generated levels in place by the panel, worst first in the order given, at
    most `jobs` searches at a time; a board is replaced only when the panel finds it fairer than the
    old one. Each replaced level is written at once (its layout file and its line in panel.jsonl).
    plans: level -> (plan, recipes to avoid) for levels rebuilt as another recipe; such a level is
    replaced when its new board is at least as fair as the old one."""
    import threading
    import time
    deadline = time.time() + 60 * minutes
    panel = read_panel()
    med = {n: p["panelMedian"] for n, p in panel.items()}
    lock = threading.Lock()
    with open(os.path.join(CONTENT, "Json", "JsonSettings.json")) as f:
        files = json.load(f)
    where = {}
    n = 0
    for name in files:
        with open(os.path.join(CONTENT, name + ".json")) as f:
            for i, _ in enumerate(json.load(f)["o_list"]):
                n += 1
                where[n] = (name, i)

    def one(n):
        name, i = where[n]
        path = os.path.join(CONTENT, name + ".json")
        with lock:
            with open(path) as f:
                old = json.load(f)["o_list"][i]["level"]["o_levels"][0]
            target = panel_target(n, med)
        shape, avoid = plans[n] if plans and n in plans else (plan_of(old), ())
        found = panel_search(n, shape, target, deadline, avoid)
        with lock:
            before = panel_fault(panel[n], target)
            after = panel_fault(found[1], target) if found else None
            if (not found or after > before or (after == before and not avoid)
                    or panel_broken(found[1], target) > panel_broken(panel[n], target)):
                print("level %d: kept (fault %.3f, best %s)" % (n, before, found and "%.3f" % panel_fault(found[1], target)), flush=True)
                return
            new, report = found
            new["s_level_id"] = "L%03dp" % n
            with open(path) as f:
                root = json.load(f)
            root["o_list"][i]["level"]["o_levels"][0] = new
            with open(path, "w") as f:
                json.dump(root, f, separators=(",", ":"))
                f.write("\n")
            set_floor(n, new)
            report["level"], report["id"] = n, new["s_level_id"]
            panel[n] = report
            med[n] = report["panelMedian"]
            with open(PANEL_PATH, "w") as f:
                for k in sorted(panel):
                    f.write(json.dumps(panel[k], sort_keys=True, separators=(",", ":")) + "\n")
            print("level %d: rebuilt, median %.3f in %.2f-%.2f, spread %.3f, blind %.3f (fault %.3f -> %.3f)" % (
                n, report["panelMedian"], target[0], target[1], report["panelMax"] - report["panelMin"],
                report["blindLossShare"], before, panel_fault(report, target)), flush=True)

    with ThreadPoolExecutor(max_workers=jobs) as pool:
        list(pool.map(one, levels))


def main():
    global PANEL_ROUNDS, PANEL_SEED
    if "--seed" in sys.argv:
        PANEL_SEED = int(sys.argv[sys.argv.index("--seed") + 1])
    if "--rounds" in sys.argv:
        PANEL_ROUNDS = int(sys.argv[sys.argv.index("--rounds") + 1])
    if "--rebuild-variety" in sys.argv:
        jobs = int(sys.argv[sys.argv.index("--jobs") + 1]) if "--jobs" in sys.argv else 4
        minutes = float(sys.argv[sys.argv.index("--minutes") + 1]) if "--minutes" in sys.argv else 600
        plans = variety_plans()
        print("levels rebuilt as another recipe: %s" % " ".join(map(str, sorted(plans))), flush=True)
        more = [int(x) for x in sys.argv[sys.argv.index("--rebuild-variety") + 1:] if x.isdigit() and int(x) > KEEP]
        rebuild_panel(more + [n for n in sorted(plans) if n not in more], min(4, jobs), minutes, plans)
        return
    if "--rebuild-panel" in sys.argv:
        jobs = int(sys.argv[sys.argv.index("--jobs") + 1]) if "--jobs" in sys.argv else 4
        minutes = float(sys.argv[sys.argv.index("--minutes") + 1]) if "--minutes" in sys.argv else 600
        args = sys.argv[sys.argv.index("--rebuild-panel") + 1:]
        wanted = []
        for a in args:
            if not a.isdigit():
                break
            wanted.append(int(a))
        if not wanted or any(n <= KEEP or n > TOTAL for n in wanted):
            raise SystemExit("--rebuild-panel takes generated levels, %d-%d" % (KEEP + 1, TOTAL))
        rebuild_panel(wanted, min(4, jobs), minutes)
        return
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
