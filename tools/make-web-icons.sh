#!/usr/bin/env bash
# Remakes the browser build's icons (src/platform/web/page/icons) from the game's own home
# scene: the globe, cut out of a headless screenshot. Needs the desktop build and ImageMagick.
set -euo pipefail
root=$(cd "$(dirname "$(readlink -f "${BASH_SOURCE[0]}")")/.." && pwd)
game=${1:-$root/build/plovrantis}
out=$root/src/platform/web/page/icons
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
mkdir -p "$out"
"$game" --headless --autoplay --frames 100 --data-dir "$tmp/d" >/dev/null 2>&1
"$game" --headless --scene PlayField --frames 120 --seed 3 --screenshot "$tmp/home.png" \
  --data-dir "$tmp/d" >/dev/null 2>&1
# At 720 × 1280 the globe's disc is centred near (545, 510), about 145 pixels across.
convert "$tmp/home.png" -crop 330x330+380+345 +repage "$tmp/globe.png"
convert "$tmp/globe.png" -resize 512x512 -strip -colors 256 "PNG8:$out/icon-512.png"
convert "$tmp/globe.png" -resize 192x192 -strip -colors 256 "PNG8:$out/icon-192.png"
# Maskable: the whole globe inside the middle 80 %, on the sky's colour.
convert "$tmp/home.png" -crop 440x440+325+290 +repage -resize 512x512 -strip -colors 256 \
  "PNG8:$out/icon-maskable-512.png"
echo "icons in $out"
