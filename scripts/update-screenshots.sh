#!/usr/bin/env bash
# Re-renders the reference screenshots of tests/screenshots offscreen: all of them, or only the ones
# named (scripts/update-screenshots.sh fail prop_wide). Run it on purpose after a change to the look,
# re-render only the pictures the change alters, and review them before committing.
set -euo pipefail
cd "$(dirname "$0")/../tests/screenshots"
game=../../build/default/app/munchlane
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy LC_ALL=C LANG=C LANGUAGE=
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
wanted=" $* "
# The cases are the lines of shots.txt, the same list the screenshot test reads.
while IFS=$'\t' read -r name args; do
    [[ -z "$name" || "$name" == \#* ]] && continue
    [[ $# -gt 0 && "$wanted" != *" $name "* ]] && continue
    # shellcheck disable=SC2086
    XDG_STATE_HOME="$tmp" "$game" --save-dir "$tmp" $args --screenshot "$name.png" 2>/dev/null
    echo "rendered $name.png"
done < shots.txt
