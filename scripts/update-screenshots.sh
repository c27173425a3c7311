#!/usr/bin/env bash
# Re-renders the reference screenshots of tests/screenshots offscreen. Run it on purpose after a
# change to the look, and review the pictures before committing them.
set -euo pipefail
cd "$(dirname "$0")/../tests/screenshots"
game=../../build/default/app/munchlane
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
shot() {
    local name=$1
    shift
    XDG_STATE_HOME="$tmp" "$game" --save-dir "$tmp" "$@" --screenshot "$name.png" 2>/dev/null
    echo "rendered $name.png"
}
# Keep these cases in step with tests/ScreenshotTest.cpp.
shot home --fresh --level 4 --frames 30
shot level1_start --fresh --frames 30
shot mid_level --fresh --level 4 --script mid_level.script
shot success --fresh --script win_level1.script
shot look_sunset --fresh --level 4 --script look_sunset.script
shot park --fresh --skip-guides --level 4 --diamonds 160 --script park.script
