#!/usr/bin/env bash
# Rewrites the recorded dump of every golden scenario in tests/golden from the current game.
# Run it on purpose after a rule or content change, and review the diff before committing.
set -euo pipefail
cd "$(dirname "$0")/../tests/golden"
sim=../../build/default/app/munchlane-sim
for script in *.script; do
    args=$(head -1 "$script" | sed -n 's/^# args://p')
    # shellcheck disable=SC2086
    "$sim" --play $args --script "$script" --dump "${script%.script}.json"
    echo "recorded ${script%.script}.json"
done
