#!/usr/bin/env bash
# Renders the desktop icon at the hicolor sizes from packaging/icons/<id>.svg into
# packaging/icons/<n>x<n>/<id>.png. Run it again after changing the SVG.
set -euo pipefail

tools=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
icons=$(dirname "$tools")/packaging/icons
id=io.github.plovrantis.Plovrantis

# shellcheck source=deps.sh
. "$tools/deps.sh"
plv_need_packages librsvg2-bin optipng

for n in 16 24 32 48 64 128 256 512; do
  mkdir -p "$icons/${n}x$n"
  rsvg-convert -w "$n" -h "$n" "$icons/$id.svg" -o "$icons/${n}x$n/$id.png"
  optipng -quiet -o2 -strip all "$icons/${n}x$n/$id.png"
done
echo "icons: $(ls "$icons" | grep -c x) sizes"
