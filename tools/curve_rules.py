#!/usr/bin/env python3
"""What the difficulty curve must hold, read from the panel's figures (docs/levels/difficulty.tsv's
panel columns). One function, check(rows), used by tools/level_table.py to name the levels to
rebuild.

rows: {level: {"median": ..., "min": ..., "max": ..., "blind": ...}}
Returns {rule: [levels that break it]}; a rule that holds maps to [].

    python3 tools/curve_rules.py --check [docs/levels/difficulty.tsv]

prints every rule with the levels that break it and exits 1 when a rule of HELD breaks (the cycle's
shape: each breather the easiest of its cycle, each boss the hardest, no spike among the rising
levels); ctest's CurveShape runs it on the shipped table.
"""
import os
import sys

sys.dont_write_bytecode = True

KEEP = 30          # the first levels: a gentle curve of their own
CYCLE = 8          # then cycles of a breather, five rising levels, a hard one and a boss
SPREAD = 0.35      # the panel's players may disagree by at most this much
BLIND = 0.05       # at most this share of the panel's games lost by a blind tap
SPIKE = 0.25       # the most two neighbours among the rising levels may differ
EARLY_LOW = 0.45   # before the first cycle no two levels in a row below this


def cycles(levels):
    """The cycles after the first levels: lists of (place, level)."""
    out = {}
    for n in levels:
        if n > KEEP:
            out.setdefault((n - KEEP - 1) // CYCLE, []).append(((n - KEEP - 1) % CYCLE, n))
    return [sorted(v) for _, v in sorted(out.items()) if len(v) == CYCLE]


def check(rows):
    levels = sorted(rows)
    med = {n: rows[n]["median"] for n in levels}
    broken = {
        "panel spread (max - min) above %.2f" % SPREAD: [n for n in levels if rows[n]["max"] - rows[n]["min"] > SPREAD],
        "games lost by a blind tap above %.0f %%" % (BLIND * 100): [n for n in levels if rows[n]["blind"] > BLIND],
        "levels 1-%d: two in a row below %.2f" % (KEEP, EARLY_LOW):
            [n for n in levels if 1 < n <= KEEP and n - 1 in med and med[n] < EARLY_LOW and med[n - 1] < EARLY_LOW],
        "breather not the easiest of its cycle": [],
        "boss not the hardest of its cycle": [],
        "rising levels more than %.2f apart from the one before" % SPIKE: [],
    }
    for cyc in cycles(levels):
        ns = [n for _, n in cyc]
        breather, boss = ns[0], ns[-1]
        if any(med[n] > med[breather] for n in ns[1:]):
            broken["breather not the easiest of its cycle"].append(breather)
        if any(med[n] < med[boss] for n in ns[:-1]):
            broken["boss not the hardest of its cycle"].append(boss)
        for a, b in zip(ns[1:-2], ns[2:-1]):  # inside the five rising levels
            if abs(med[a] - med[b]) > SPIKE:
                broken["rising levels more than %.2f apart from the one before" % SPIKE].append(b)
    return broken


HELD = ("breather not the easiest of its cycle", "boss not the hardest of its cycle",
        "rising levels more than %.2f apart from the one before" % SPIKE)


def read_table(path):
    """The panel's columns of a difficulty table: {level: {"median", "min", "max", "blind"}}."""
    with open(path) as f:
        lines = f.read().splitlines()
    head = lines[0].split("\t")
    need = ("level", "panel_min", "panel_median", "panel_max", "blind_loss_share")
    if any(c not in head for c in need):
        raise SystemExit("%s: no panel columns (%s)" % (path, ", ".join(need)))
    at = {c: head.index(c) for c in need}
    rows = {}
    for number, line in enumerate(lines[1:], 2):
        cells = line.split("\t")
        try:
            rows[int(cells[at["level"]])] = {"min": float(cells[at["panel_min"]]),
                                             "median": float(cells[at["panel_median"]]),
                                             "max": float(cells[at["panel_max"]]),
                                             "blind": float(cells[at["blind_loss_share"]])}
        except (ValueError, IndexError):
            raise SystemExit("%s:%d: not a level row with the panel's figures" % (path, number))
    return rows


def main():
    args = [a for a in sys.argv[1:] if a != "--check"]
    path = args[0] if args else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "docs", "levels",
                                             "difficulty.tsv")
    broken = check(read_table(path))
    failed = False
    for rule, levels in broken.items():
        held = rule in HELD
        failed |= held and bool(levels)
        print("  %-4s %-60s %3d  %s" % ("ok" if not levels else "FAIL" if held else "--", rule, len(levels),
                                         " ".join(str(x) for x in levels)))
    return 1 if failed and "--check" in sys.argv else 0


if __name__ == "__main__":
    sys.exit(main())
