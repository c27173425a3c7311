#!/usr/bin/env python3
"""The economy over the shipped levels, played by the difficulty panel's players: gold, diamonds and
hearts held, earned and spent after each level, written to docs/levels/economy.tsv and plotted to
docs/levels/economy.png, with what the bounds of a lasting economy make of it.

Everything is read from the shipped content: the win's gold ("goldGain" of ui/Win_SuccessWindow)
and diamonds (min(10 x level, 150) plus the park's income, the sum over bought buildings of
Reward / VisitCount in whole numbers, as AnimalParkMgr::GetSuccessReward), a full building's
Reward when collected, the boosters' and the hint's prices and first levels (refdata/prop.tsv, each
bought as a bundle of "rewardCount" of ui/Win_PropWindow), the refill of five hearts ("cost" of
ui/Win_OutLivesWindow), the calendar (refdata/sign.tsv, one day a day), the looks that unlock by
holding gold (refdata/shop.tsv), the park's buildings (refdata/park.tsv), and the players' win rates
and moves (docs/levels/difficulty.tsv: panel_median for the median player, panel_min for the
low-skill one).

The players: one session a day of 30 minutes (3 seconds a tap of the level's winning line plus 20
seconds a try), the hearts recovering one per 1800 seconds up to five while away; a level from the
fourth costs a heart and a won one gives it back; an advertisement is watched on every third win
(the reward times three). They spend as a player would: out of hearts, a refill when the gold
allows, else they wait for the next day; with no booster or hint in stock and gold enough for the
next bundle (boosters and the hint in turn as they unlock) and a refill besides, they buy it; on a
try after a loss, or on any try of a level they win less than half the time, they use one from their stock, which makes that try twice as likely to win what it
would lose (win rate p becomes 1 - (1 - p) / 2); the next park building whenever the diamonds allow.

    /usr/bin/python3 tools/economy_sim.py            # the table, the plot and the summary
    /usr/bin/python3 tools/economy_sim.py --check    # only the bounds: exit 1 when one does not hold
"""
import json
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
CONTENT = os.path.join(HERE, "..", "content")
OUT = os.path.join(HERE, "..", "docs", "levels")

SESSION = 30 * 60      # seconds of play a day
HEART = 1800           # seconds a heart takes to come back
HEARTS = 5
AD_EVERY = 3           # an advertisement on every third win
FAST_LEVELS = 3        # levels 1-3 cost no heart

# What a lasting economy holds, for the median player over every shipped level.
PURCHASE_GAP = (3.0, 5.0)     # levels between two bundles of boosters or hints, on average
HEARTS_BOUGHT = 0.5           # the most of the hearts lost that gold buys back
PARK_DONE = 0.85              # the park completes after this share of the levels
IDLE_DIAMONDS = 2.0           # held diamonds never above this many times the next building's price
LOOK_BY = {2: 20, 5: 90}      # look (refdata/shop.tsv ItemId) -> level by which the median player holds its gold


def table(name):
    with open(os.path.join(CONTENT, "refdata", name + ".tsv")) as f:
        lines = f.read().splitlines()
    head = lines[1].split("\t")
    return [dict(zip(head, l.split("\t"))) for l in lines[2:] if l.strip()]


def window_value(window, component, key, default):
    with open(os.path.join(CONTENT, "ui", window + ".json")) as f:
        root = json.load(f)
    stack = [root]
    while stack:
        o = stack.pop()
        for c in o.get("components", []):
            if c.get("type") == component and key in c:
                return c[key]
        stack += o.get("children", [])
    return default


def players():
    rows = {}
    with open(os.path.join(OUT, "difficulty.tsv")) as f:
        lines = f.read().splitlines()
    head = lines[0].split("\t")
    for l in lines[1:]:
        r = dict(zip(head, l.split("\t")))
        rows[int(r["level"])] = r
    if "panel_median" not in head:
        raise SystemExit("economy: docs/levels/difficulty.tsv has no panel columns (tools/level_table.py with the panel's report)")
    return rows


class Rng:  # a small fixed generator, so the table is the same on every machine
    def __init__(self, seed):
        self.s = seed

    def random(self):
        self.s = (self.s * 6364136223846793005 + 1442695040888963407) % (1 << 64)
        return (self.s >> 11) / float(1 << 53)


def run(levels, rate_key, seed=7):
    park = table("park")
    props = table("prop")
    signs = table("sign")
    bundle = int(window_value("Win_PropWindow", "PropWindow", "rewardCount", 3))
    gold_gain = float(window_value("Win_SuccessWindow", "SuccessWindow", "goldGain", 5))
    refill = float(window_value("Win_OutLivesWindow", "OutLivesWindow", "cost", 75))
    looks = {int(r["ItemId"]): int(r["Param"]) for r in table("shop") if r["UnLockType"] == "Gold"}
    rng = Rng(seed)
    s = dict(gold=0.0, diamonds=0.0, hearts=HEARTS, clock=0.0, day_left=SESSION, day=1, signed=0, wins=0,
             stock=0, next_buy=0, owned=0, recover=0.0)
    fill = []  # seconds each bought building has filled since it was last collected
    rows, events = [], dict(buy=[], park=[], looks={}, refills=0, hearts_lost=0, out_of_hearts=0)
    totals = dict(gold_earned=0.0, gold_boosters=0.0, gold_hearts=0.0, diamonds_earned=0.0, diamonds_spent=0.0)

    def new_day():
        s["day"] += 1
        s["day_left"] = SESSION
        s["hearts"], s["recover"] = HEARTS, 0.0
        fill[:] = [x + 24 * 3600 - SESSION for x in fill]

    def claim_calendar():
        if s["signed"] < s["day"] and s["signed"] < len(signs):
            reward = float(signs[s["signed"]]["RewardNum"])
            s["signed"] += 1
            s["gold"] += reward
            totals["gold_earned"] += reward

    def spend_time(seconds):
        s["day_left"] -= seconds
        fill[:] = [x + seconds for x in fill]
        if s["hearts"] < HEARTS:
            s["recover"] -= seconds
            while s["recover"] <= 0 and s["hearts"] < HEARTS:
                s["hearts"] += 1
                s["recover"] += HEART
            if s["hearts"] == HEARTS:
                s["recover"] = 0.0

    for level in sorted(levels):
        row = levels[level]
        p = max(0.02, float(row[rate_key]))
        moves = int(row["moves"])
        losses = 0
        claim_calendar()
        while True:
            if s["day_left"] <= 0:
                new_day()
                claim_calendar()
            costs_heart = level > FAST_LEVELS
            if costs_heart and s["hearts"] <= 0:
                events["out_of_hearts"] += 1
                if s["gold"] >= refill:
                    s["gold"] -= refill
                    totals["gold_hearts"] += refill
                    events["refills"] += 1
                    s["hearts"], s["recover"] = HEARTS, 0.0
                else:
                    new_day()
                    claim_calendar()
                    continue
            chance = p
            usable = [q for q in props if int(q["UnlockLevel"]) <= level]
            if s["stock"] == 0 and usable:
                q = usable[s["next_buy"] % len(usable)]
                if s["gold"] >= float(q["Price"]) + refill:
                    s["gold"] -= float(q["Price"])
                    totals["gold_boosters"] += float(q["Price"])
                    s["stock"] += bundle
                    s["next_buy"] += 1
                    events["buy"].append(level)
            if (losses >= 1 or p < 0.5) and s["stock"] > 0:
                s["stock"] -= 1
                chance = 1 - (1 - p) / 2
            if costs_heart:
                if s["hearts"] == HEARTS:
                    s["recover"] = HEART
                s["hearts"] -= 1
            spend_time(3 * moves + 20)
            if rng.random() < chance:
                break
            losses += 1
            if costs_heart:
                events["hearts_lost"] += 1
        if level > FAST_LEVELS and s["hearts"] < HEARTS:
            s["hearts"] += 1  # the won level gives its heart back
        s["wins"] += 1
        mul = 3 if s["wins"] % AD_EVERY == 0 else 1
        income = sum(int(park[i]["Reward"]) // int(park[i]["VisitCount"]) for i in range(s["owned"]))
        won_diamonds = (income + max(0, min(10 * level, 150))) * mul
        s["gold"] += gold_gain * mul
        totals["gold_earned"] += gold_gain * mul
        s["diamonds"] += won_diamonds
        totals["diamonds_earned"] += won_diamonds
        for i in range(s["owned"]):  # each full building collected once a level
            if fill[i] >= 3 * int(park[i]["VisitCount"]):
                s["diamonds"] += int(park[i]["Reward"])
                totals["diamonds_earned"] += int(park[i]["Reward"])
                fill[i] = 0
        while s["owned"] < len(park) and s["diamonds"] >= int(park[s["owned"]]["UnlockCost"]):
            cost = int(park[s["owned"]]["UnlockCost"])
            s["diamonds"] -= cost
            totals["diamonds_spent"] += cost
            s["owned"] += 1
            fill.append(0)
            events["park"].append(level)
        for look, need in looks.items():
            if look not in events["looks"] and s["gold"] >= need:
                events["looks"][look] = level
        next_price = int(park[s["owned"]]["UnlockCost"]) if s["owned"] < len(park) else None
        rows.append(dict(level=level, day=s["day"], gold=s["gold"], gold_earned=totals["gold_earned"],
                         gold_spent=totals["gold_boosters"] + totals["gold_hearts"], diamonds=s["diamonds"],
                         diamonds_earned=totals["diamonds_earned"], diamonds_spent=totals["diamonds_spent"],
                         hearts_lost=events["hearts_lost"], bundles=len(events["buy"]), buildings=s["owned"],
                         next_building=next_price))
    return rows, events, totals, len(park)


def bounds(rows, events, totals, buildings, levels):
    """Each bound with whether it holds and the figure."""
    n = len(levels)
    last = max(levels)
    buys = len(events["buy"])
    gap = n / buys if buys else float("inf")
    bought_share = events["refills"] * HEARTS / events["hearts_lost"] if events["hearts_lost"] else 0.0
    done = events["park"][-1] if len(events["park"]) == buildings else None
    # Diamonds held against what there is to buy: the next building's price, or once the park is
    # complete the last one's (what is held then has nothing to buy).
    last_price = int(table("park")[-1]["UnlockCost"])
    idle = max((r["diamonds"] / (r["next_building"] or last_price) for r in rows), default=0.0)
    out = [
        ("a bundle of boosters or hints every %.0f-%.0f levels" % PURCHASE_GAP, PURCHASE_GAP[0] <= gap <= PURCHASE_GAP[1],
         "every %.1f levels (%d bundles)" % (gap, buys)),
        ("gold buys back at most %.0f %% of the hearts lost" % (HEARTS_BOUGHT * 100), bought_share <= HEARTS_BOUGHT,
         "%.0f %% (%d refills for %d hearts lost)" % (bought_share * 100, events["refills"], events["hearts_lost"])),
        ("the park completes after level %d" % int(PARK_DONE * last), done is not None and done >= PARK_DONE * last,
         "completes at level %s" % done if done else "%d of %d buildings by level %d" % (len(events["park"]), buildings, last)),
        ("held diamonds never above %.0fx the next building's price" % IDLE_DIAMONDS, idle <= IDLE_DIAMONDS,
         "at most %.1fx (%.0f held at the end)" % (idle, rows[-1]["diamonds"])),
    ]
    for look, by in sorted(LOOK_BY.items()):
        at = events["looks"].get(look)
        out.append(("look %d's gold held by level %d" % (look, by), at is not None and at <= by,
                    "at level %s" % at if at else "never"))
    return out


def main():
    levels = players()
    runs = {name: run(levels, key) for name, key in (("median", "panel_median"), ("low", "panel_min"))}
    cols = ["level", "day", "gold", "gold_earned", "gold_spent", "diamonds", "diamonds_earned", "diamonds_spent",
            "hearts_lost", "bundles", "buildings"]
    check = "--check" in sys.argv
    with open(os.devnull if check else os.path.join(OUT, "economy.tsv"), "w") as f:
        f.write("\t".join("%s_%s" % (p, c) if c != "level" else c for p in runs for c in cols if c != "level" or p == "median") + "\n")
        for i, r in enumerate(runs["median"][0]):
            cells = [r["level"]]
            for p in runs:
                rr = runs[p][0][i]
                cells += ["%.0f" % rr[c] if isinstance(rr[c], float) else rr[c] for c in cols[1:]]
            f.write("\t".join(str(c) for c in cells) + "\n")
    failed = 0
    for name, (rows, events, totals, buildings) in runs.items():
        print("%s player: %d days; gold earned %.0f, spent %.0f on boosters and hints, %.0f on hearts; diamonds earned %.0f, spent %.0f, %.0f held at the end" % (
            name, rows[-1]["day"], totals["gold_earned"], totals["gold_boosters"], totals["gold_hearts"],
            totals["diamonds_earned"], totals["diamonds_spent"], rows[-1]["diamonds"]))
        for what, ok, figure in bounds(rows, events, totals, buildings, levels):
            print("  %-4s %-58s %s" % ("ok" if ok else "FAIL", what, figure))
            failed += 0 if ok or name != "median" else 1
    if check:
        sys.exit(1 if failed else 0)

    import matplotlib
    matplotlib.use("Agg")
    import matplotlib.pyplot as plt
    fig, axes = plt.subplots(3, 1, figsize=(12, 9), dpi=100, sharex=True)
    for (name, (rows, _, _, _)), style in zip(runs.items(), ("-", "--")):
        lv = [r["level"] for r in rows]
        axes[0].plot(lv, [r["gold"] for r in rows], style, color="#c99a06", label="%s: gold held" % name)
        axes[0].plot(lv, [r["gold_earned"] for r in rows], style, color="#6b8e23", lw=0.8, label="%s: earned" % name)
        axes[0].plot(lv, [r["gold_spent"] for r in rows], style, color="#a0522d", lw=0.8, label="%s: spent" % name)
        axes[1].plot(lv, [r["diamonds"] for r in rows], style, color="#1e90ff", label="%s: diamonds held" % name)
        axes[1].plot(lv, [r["diamonds_spent"] for r in rows], style, color="#483d8b", lw=0.8, label="%s: spent on the park" % name)
        axes[2].plot(lv, [r["hearts_lost"] for r in rows], style, color="#c0392b", label="%s: hearts lost" % name)
        axes[2].plot(lv, [r["bundles"] * 10 for r in rows], style, color="#555", lw=0.8, label="%s: bundles bought x10" % name)
    axes[0].set_ylabel("gold")
    axes[1].set_ylabel("diamonds")
    axes[2].set_ylabel("count")
    axes[2].set_xlabel("level")
    axes[0].set_title("Munchlane economy over the shipped levels (the panel's median and lowest player)")
    for ax in axes:
        ax.legend(loc="upper left", fontsize=7)
    fig.tight_layout()
    fig.savefig(os.path.join(OUT, "economy.png"))


if __name__ == "__main__":
    main()
