#!/usr/bin/env python3
"""The difficulty table and curve of the shipped levels, from the solver's reports.

    munchlane-sim --solve-all --tries 200 > docs/levels/solve.jsonl
    munchlane-sim --solve-all --panel --tries 200 > docs/levels/panel.jsonl
    /usr/bin/python3 tools/level_table.py docs/levels/solve.jsonl [docs/levels/panel.jsonl]

writes docs/levels/difficulty.tsv (one row per level), docs/levels/curve.png (the win rates of the
visible-information greedy player and of a random player, level by level, with the bands the
generator aimed at) and prints the summary of the curve. With the panel's report (four model players
that see only the screen, 200 games each) the table gains panel_min, panel_median, panel_max and
blind_loss_share, the plot shows the panel's spread, and the summary names every level that breaks
the shape the curve must hold (tools/curve_rules.py). Matplotlib comes from Debian's
python3-matplotlib (scripts/install-deps.sh).
"""
import json
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import gen_curve  # noqa: E402  (the bands and the cycle)
import curve_rules  # noqa: E402  (what the panel's curve must hold)

OUT = os.path.join(HERE, "..", "docs", "levels")


def mechanics(b):
    m = []
    if b["grey"]:
        m.append("grey")
    if b["obstacles"]:
        m.append("obstacles")
    if b["portals"]:
        m.append("portals")
    if b["lanes"] >= 4:
        m.append("4 lanes")
    if b["slots"] >= 5:
        m.append("5 slots")
    return ",".join(m) or "-"


def band(level):
    if level <= gen_curve.KEEP:
        return None
    return gen_curve.BANDS[(level - gen_curve.KEEP - 1) % gen_curve.CYCLE]


def main():
    path = sys.argv[1] if len(sys.argv) > 1 else os.path.join(OUT, "solve.jsonl")
    with open(path) as f:
        reports = [json.loads(line) for line in f if line.startswith("{")]
    panel = {}
    panel_path = sys.argv[2] if len(sys.argv) > 2 else os.path.join(OUT, "panel.jsonl")
    if os.path.exists(panel_path):
        with open(panel_path) as f:
            for line in f:
                if line.startswith("{"):
                    p = json.loads(line)
                    panel[p["level"]] = p
    os.makedirs(OUT, exist_ok=True)
    cols = ["level", "id", "board", "colours", "animals", "mechanics", "random_win", "greedy_win", "band",
            "movable", "winning_first_moves", "dead_end_share", "smallest_slots", "longest_forced", "moves",
            "complete"] + (["panel_min", "panel_median", "panel_max", "blind_loss_share"] if panel else [])
    with open(os.path.join(OUT, "difficulty.tsv"), "w") as f:
        f.write("\t".join(cols) + "\n")
        for r in reports:
            b, m = r["board"], r["metrics"]
            bd = band(r["level"])
            row = [r["level"], r.get("id", ""), "%dx%d/%d lanes" % (b["columns"], b["rows"], b["lanes"]),
                   b["colours"], b["animals"], mechanics(b), "%.3f" % m["randomWinRate"], "%.3f" % m["greedyWinRate"],
                   "%.2f-%.2f" % bd if bd else "kept", m["movable"], m["winningFirstMoves"],
                   "%.3f" % m["deadEndShare"], m["smallestSlots"] if m["smallestSlots"] is not None else "?",
                   m["longestForced"], len(r["sequence"]), "yes" if r["complete"] else "cut"]
            if panel:
                p = panel.get(r["level"])
                row += ["%.3f" % p["panelMin"], "%.3f" % p["panelMedian"], "%.3f" % p["panelMax"],
                        "%.3f" % p["blindLossShare"]] if p else ["?"] * 4
            f.write("\t".join(str(x) for x in row) + "\n")

    levels = [r["level"] for r in reports]
    greedy = [r["metrics"]["greedyWinRate"] for r in reports]
    rand = [r["metrics"]["randomWinRate"] for r in reports]
    import matplotlib
    matplotlib.use("Agg")
    import matplotlib.pyplot as plt
    fig, ax = plt.subplots(figsize=(14, 5), dpi=100)
    lo = [band(n)[0] if band(n) else None for n in levels]
    hi = [band(n)[1] if band(n) else None for n in levels]
    gen = [(n, a, z) for n, a, z in zip(levels, lo, hi) if a is not None]
    ax.fill_between([g[0] for g in gen], [g[1] for g in gen], [g[2] for g in gen], step="mid", color="#cfe3f7",
                    label="target band (greedy)")
    ax.plot(levels, greedy, "-o", ms=2.5, lw=1, color="#1f5fa8", label="greedy player, visible information")
    ax.plot(levels, rand, "-", lw=0.8, color="#d0703a", label="random player")
    if panel:
        pl = [n for n in levels if n in panel]
        ax.fill_between(pl, [panel[n]["panelMin"] for n in pl], [panel[n]["panelMax"] for n in pl], color="#9ad29a",
                        alpha=0.45, step="mid", label="panel of four players: lowest to highest")
        ax.plot(pl, [panel[n]["panelMedian"] for n in pl], "-", lw=1.4, color="#1d7a1d", label="panel median")
    ax.axhline(gen_curve.GREEDY_FLOOR, color="#a00", lw=0.8, ls="--", label="floor: 1 try in 20")
    ax.axvline(gen_curve.KEEP + 0.5, color="#888", lw=0.8, ls=":")
    ax.set_xlabel("level")
    ax.set_ylabel("win rate")
    ax.set_ylim(0, 1.02)
    ax.set_xlim(0, max(levels) + 1)
    ax.set_title("Munchlane levels: win rate per level (lower is harder)")
    ax.legend(loc="upper right", fontsize=8)
    fig.tight_layout()
    fig.savefig(os.path.join(OUT, "curve.png"))

    # The summary: per cycle of the generated levels, the greedy rate of each place.
    print("levels %d, all winnable: %s, greedy below the floor: %s" % (
        len(reports), all(r["winnable"] for r in reports),
        [r["level"] for r in reports if r["level"] > gen_curve.KEEP and r["metrics"]["greedyWinRate"] < gen_curve.GREEDY_FLOOR]))
    inband = [r for r in reports if band(r["level"]) and band(r["level"])[0] <= r["metrics"]["greedyWinRate"] <= band(r["level"])[1]]
    print("generated levels in their band: %d of %d" % (len(inband), len([r for r in reports if band(r["level"])])))
    places = {}
    for r in reports:
        if band(r["level"]):
            places.setdefault((r["level"] - gen_curve.KEEP - 1) % gen_curve.CYCLE, []).append(r["metrics"]["greedyWinRate"])
    names = ["breather", "rise 1", "rise 2", "rise 3", "rise 4", "rise 5", "hard", "boss"]
    for k in sorted(places):
        v = places[k]
        print("  %-8s band %.2f-%.2f  greedy mean %.2f  min %.2f  max %.2f" % (
            names[k], gen_curve.BANDS[k][0], gen_curve.BANDS[k][1], sum(v) / len(v), min(v), max(v)))
    if panel:
        rows = {n: {"median": p["panelMedian"], "min": p["panelMin"], "max": p["panelMax"],
                    "blind": p["blindLossShare"]} for n, p in panel.items()}
        broken = curve_rules.check(rows)
        print("panel: %d levels measured; rules broken: %d" % (len(rows), sum(len(v) for v in broken.values())))
        for rule, levels_broken in broken.items():
            print("  %-60s %3d  %s" % (rule, len(levels_broken), " ".join(str(x) for x in levels_broken[:40])))


if __name__ == "__main__":
    main()
