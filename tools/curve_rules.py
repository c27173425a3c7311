#!/usr/bin/env python3
"""What the difficulty curve must hold, read from the panel's figures (docs/levels/difficulty.tsv's
panel columns). One function, check(rows), used by tools/level_table.py to name the levels to
rebuild.

rows: {level: {"median": ..., "min": ..., "max": ..., "blind": ...}}
Returns {rule: [levels that break it]}; a rule that holds maps to [].
"""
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
