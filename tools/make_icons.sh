#!/usr/bin/env bash
# Makes the hicolor PNG icons from the one source picture, dist/munchlane-icon.svg:
#   bash tools/make_icons.sh     -> dist/icons/<size>x<size>/org.munchlane.Munchlane.png
# Needs rsvg-convert (librsvg2-bin). The PNGs are committed; run this again after changing the SVG.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
src="$here/dist/munchlane-icon.svg"
for size in 16 22 24 32 48 64 128 256 512; do
  out="$here/dist/icons/${size}x${size}"
  mkdir -p "$out"
  rsvg-convert --width "$size" --height "$size" --keep-aspect-ratio "$src" --output "$out/org.munchlane.Munchlane.png"
done
echo "make_icons: wrote $(ls "$here"/dist/icons | wc -l) sizes to dist/icons"
