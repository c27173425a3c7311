#!/usr/bin/env python3
"""A player through the first 200 levels with the shipped economy: gold, diamonds and hearts after
each level, plotted to docs/levels/economy.png, with a summary of what the player could buy.

The formulas are the game's: a won level pays the success window's gold ("goldGain" of
ui/Win_SuccessWindow) and min(10 x level, 150) diamonds plus the park's income (the sum over
unlocked buildings of Reward / VisitCount in whole numbers); a full building pays its Reward when
collected; its counter steps every 3 seconds; a level from the fourth costs a heart and a won level
gives it back; hearts come back one per 1800 seconds up to five. Two players:

- "wins every level": wins each level at its first try;
- "greedy player": tries a level until it wins, winning each try with the visible-information
  greedy player's rate from docs/levels/difficulty.tsv (at least 1 in 20), and waits for hearts.

Both buy the next booster (magnet, undo, switch, spring in turn, each once unlocked) whenever the
gold allows, and the next park building whenever the diamonds allow; they collect every full
building once per level. Play time per try: 3 seconds per tap of the level's winning sequence.

    /usr/bin/python3 tools/economy_sim.py
"""
import json
import os
import random

HERE = os.path.dirname(os.path.abspath(__file__))
CONTENT = os.path.join(HERE, "..", "content")
OUT = os.path.join(HERE, "..", "docs", "levels")
LEVELS = 200


def table(name):
    with open(os.path.join(CONTENT, "refdata", name + ".tsv")) as f:
        lines = f.read().splitlines()
    head = lines[1].split("\t")
    return [dict(zip(head, l.split("\t"))) for l in lines[2:] if l.strip()]


def run(greedy_rates, moves, rng, tries_by_rate):
    park = table("park")
    # The boosters the player buys; the hint is priced apart and left out of the simulated buying.
    props = [p for p in table("prop") if p["PropType"] != "Hint"]
    with open(os.path.join(CONTENT, "ui", "Win_SuccessWindow.json")) as f:
        gold_gain = next(c for c in json.load(f)["components"] if c["type"] == "SuccessWindow").get("goldGain", 5)
    gold = diamonds = 0.0
    hearts = 5
    recover = 0.0  # seconds until the next heart
    unlocked = 0
    progress = []  # seconds each unlocked building has filled since its last collection
    boosters = []  # level of each purchase
    buildings = []
    next_prop = 0
    rows = []
    for level in range(1, LEVELS + 1):
        tries = 1
        if tries_by_rate:
            p = max(0.05, greedy_rates.get(level, 1.0))
            while rng.random() > p:
                tries += 1
        for t in range(tries):
            if level >= 4:
                while hearts <= 0:  # wait for a heart
                    wait = recover if recover > 0 else 1800
                    progress = [x + wait for x in progress]
                    hearts, recover = hearts + 1, 1800 if hearts + 1 < 5 else 0
                if hearts == 5:
                    recover = 1800
                hearts -= 1
            seconds = 3 * moves.get(level, 20)
            progress = [x + seconds for x in progress]
            if hearts < 5:
                recover -= seconds
                while recover <= 0 and hearts < 5:
                    hearts += 1
                    recover += 1800 if hearts < 5 else 0
                if hearts == 5:
                    recover = 0
        if level >= 4 and hearts < 5:
            hearts += 1  # the won level gives its heart back
        income = sum(int(park[i]["Reward"]) // int(park[i]["VisitCount"]) for i in range(unlocked))
        gold += gold_gain
        diamonds += income + max(0, min(10 * level, 150))
        for i in range(unlocked):  # collect full buildings
            if progress[i] >= 3 * int(park[i]["VisitCount"]):
                diamonds += int(park[i]["Reward"])
                progress[i] = 0
        while unlocked < len(park) and diamonds >= int(park[unlocked]["UnlockCost"]):
            diamonds -= int(park[unlocked]["UnlockCost"])
            unlocked += 1
            progress.append(0)
            buildings.append(level)
        while True:
            usable = [p for p in props if int(p["UnlockLevel"]) <= level]
            if not usable:
                break
            p = usable[next_prop % len(usable)]
            if gold < float(p["Price"]):
                break
            gold -= float(p["Price"])
            next_prop += 1
            boosters.append(level)
        rows.append((level, gold, diamonds, hearts, len(boosters), unlocked))
    return rows, boosters, buildings


def main():
    rates, moves = {}, {}
    path = os.path.join(OUT, "difficulty.tsv")
    if os.path.exists(path):
        with open(path) as f:
            lines = f.read().splitlines()
        head = lines[0].split("\t")
        for l in lines[1:]:
            r = dict(zip(head, l.split("\t")))
            rates[int(r["level"])] = float(r["greedy_win"])
            moves[int(r["level"])] = int(r["moves"])
    rng = random.Random(7)
    best, b_boost, b_build = run(rates, moves, rng, False)
    greedy, g_boost, g_build = run(rates, moves, rng, True)

    def gaps(levels):
        return [b - a for a, b in zip(levels, levels[1:])]

    for name, boost, build in (("wins every level", b_boost, b_build), ("greedy player", g_boost, g_build)):
        g = gaps(boost)
        print("%s: %d boosters in %d levels (every %.1f levels; gaps %s..%s); park buildings at levels %s" % (
            name, len(boost), LEVELS, LEVELS / max(1, len(boost)), min(g) if g else "-", max(g) if g else "-", build))
    print("after level 15 (wins every level): gold %.0f, diamonds %.0f, buildings %d" % (best[14][1], best[14][2], best[14][5]))
    print("after level %d (wins every level): diamonds %.0f with every building bought" % (LEVELS, best[-1][2]))

    import matplotlib
    matplotlib.use("Agg")
    import matplotlib.pyplot as plt
    fig, axes = plt.subplots(3, 1, figsize=(12, 8), dpi=100, sharex=True)
    for rows, label, style in ((best, "wins every level", "-"), (greedy, "greedy player", "--")):
        lv = [r[0] for r in rows]
        axes[0].plot(lv, [r[1] for r in rows], style, label=label)
        axes[1].plot(lv, [r[2] for r in rows], style, label=label)
        axes[2].plot(lv, [r[3] for r in rows], style, label=label)
    axes[0].set_ylabel("gold (after buying)")
    axes[1].set_ylabel("diamonds (after buying)")
    axes[2].set_ylabel("hearts")
    axes[2].set_xlabel("level")
    axes[0].set_title("Munchlane economy over the first %d levels" % LEVELS)
    for ax in axes:
        ax.legend(loc="upper left", fontsize=8)
    fig.tight_layout()
    fig.savefig(os.path.join(OUT, "economy.png"))


if __name__ == "__main__":
    main()
