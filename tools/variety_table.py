#!/usr/bin/env python3
"""The variety of the shipped levels: each level's recipe (board shape, lanes, colours, open slots
and the mechanics it uses), read from the layouts the game loads (content/Json/JsonSettings.json).

    python3 tools/variety_table.py

writes docs/levels/variety.tsv (one row per level: its recipe and how many levels in a row up to it
share that recipe) and prints the summary: distinct recipes, shapes and mechanic mixes, and the
levels that are the third or later in a row of one recipe.
"""
import json
import os
import sys

sys.dont_write_bytecode = True
HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
from gen_curve import CONTENT, plan_of, slots_at  # noqa: E402

OUT = os.path.join(HERE, "..", "docs", "levels")
RUN = 2  # at most this many levels in a row share a recipe


def recipes():
    with open(os.path.join(CONTENT, "Json", "JsonSettings.json")) as f:
        files = json.load(f)
    out = []
    for name in files:
        with open(os.path.join(CONTENT, name + ".json")) as f:
            for e in json.load(f)["o_list"]:
                out.append(e["level"]["o_levels"][0])
    rows = []
    for n, level in enumerate(out, 1):
        cols, rws, lanes, colours, grey, obstacles, portals = plan_of(level)
        mix = "+".join(m for m, k in (("grey", grey), ("rocks", obstacles), ("portals", portals)) if k) or "-"
        rows.append({"level": n, "id": level["s_level_id"], "shape": "%dx%d" % (cols, rws), "lanes": lanes,
                     "colours": colours, "slots": slots_at(n), "mechanics": mix})
    return rows


def main():
    rows = recipes()
    run, prev = 0, None
    for r in rows:
        key = (r["shape"], r["lanes"], r["colours"], r["mechanics"])
        run = run + 1 if key == prev else 1
        prev = key
        r["recipe"], r["run"] = "%s/%d lanes/%d colours/%s" % key, run
    os.makedirs(OUT, exist_ok=True)
    cols = ["level", "id", "shape", "lanes", "colours", "slots", "mechanics", "recipe", "run"]
    with open(os.path.join(OUT, "variety.tsv"), "w") as f:
        f.write("\t".join(cols) + "\n")
        for r in rows:
            f.write("\t".join(str(r[c]) for c in cols) + "\n")
    long_runs = [r["level"] for r in rows if r["run"] > RUN]
    print("levels %d: %d recipes, %d board shapes, %d mechanic mixes; third or later in a row of one recipe: %d %s" % (
        len(rows), len({r["recipe"] for r in rows}), len({r["shape"] for r in rows}),
        len({r["mechanics"] for r in rows}), len(long_runs), " ".join(map(str, long_runs[:40]))))


if __name__ == "__main__":
    main()
