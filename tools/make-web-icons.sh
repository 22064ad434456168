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
# Maskable: 512 x 512, the globe's disc alone (cut round, about 340 pixels across) in the
# middle of the sky's colour, so it stays whole inside the safe zone (the middle circle of
# 80 %) whatever shape a launcher cuts.
convert "$tmp/globe.png" -resize 400x400 \( +clone -alpha transparent -fill white \
  -draw "circle 207,206 207,38" \) -alpha set -compose DstIn -composite "$tmp/disc.png"
convert -size 512x512 xc:'#8ecae6' "$tmp/disc.png" -gravity center -geometry -7-6 -compose over \
  -composite \
  -strip -colors 256 "PNG8:$out/icon-maskable-512.png"
echo "icons in $out"
