#!/usr/bin/env bash
# Renders the program's icon, zefo2000.svg, into the PNG sizes installed beside it.
# The PNGs are committed; run this after changing the SVG (needs librsvg2-bin).
set -euo pipefail
cd "$(dirname "$0")"
for size in 48 256; do
  rsvg-convert --width "$size" --height "$size" --output "zefo2000-$size.png" zefo2000.svg
done
