#!/usr/bin/env bash
# Builds the browser version into a folder that any static web server can serve as it is:
#   tools/build-web.sh [OUT]      (default build-web/; the page is OUT/site/)
# Debian's emscripten, offline: no ports, nothing downloaded. The build tree is OUT/cmake.
set -euo pipefail

root=$(cd "$(dirname "$(readlink -f "${BASH_SOURCE[0]}")")/.." && pwd)
out=$(mkdir -p "${1:-$root/build-web}" && cd "${1:-$root/build-web}" && pwd)
# The machine's node may not be Debian's; emscripten's tools want Debian's modules.
export NODE_PATH=/usr/share/nodejs

log=$out/build.log
: >"$log"
gen=()
command -v ninja >/dev/null && gen=(-G Ninja)
if [[ ! -f $out/cmake/CMakeCache.txt ]]; then
  if ! emcmake cmake -S "$root" -B "$out/cmake" "${gen[@]}" -DCMAKE_BUILD_TYPE=Release >>"$log" 2>&1; then
    cat "$log" >&2
    rm -f "$out/cmake/CMakeCache.txt"
    echo "build-web: configure failed" >&2
    exit 1
  fi
fi
if ! cmake --build "$out/cmake" -j "$(nproc)" >>"$log" 2>&1; then
  cat "$log" >&2
  echo "build-web: build failed" >&2
  exit 1
fi

site=$out/site
rm -rf "$site.new"
mkdir -p "$site.new/content" "$site.new/icons"
page=$root/src/platform/web/page
cp "$page/index.html" "$page/plovrantis-page.js" "$page/manifest.webmanifest" "$site.new/"
cp "$page"/icons/*.png "$site.new/icons/"
cp "$out/cmake/plovrantis.wasm" "$site.new/"
# Chromium's explicit compile hint, which must open the file: every function of the code's
# script is compiled on a helper thread while it streams, not one by one on the page's thread
# as first called (most of them are, at start). Other browsers read a comment.
{ echo '//# allFunctionsCalledOnLoad'; cat "$out/cmake/plovrantis.js"; } >"$site.new/plovrantis.js"
# What the game shows and plays; the content's sources and notes stay behind.
(cd "$root/content" && cp -r --parents settings.json levels.json countries.json messages \
  globe/world.bin flags pictures \
  fonts/Quicksand-Regular.ttf fonts/Quicksand-Bold.ttf fonts/OFL.txt sounds "$site.new/content/")
# Safari decodes no Ogg: where the encoder is at hand the music goes as MP3 instead, which
# every browser decodes (the page asks for the MP3 first). The effects go as MP3 too: a tenth
# of their WAV's bytes on a first visit, decoded once as they are first played.
if command -v oggdec >/dev/null && command -v lame >/dev/null; then
  for ogg in "$site.new"/content/sounds/*.ogg; do
    oggdec -Q -o - "$ogg" | lame --quiet -m m --resample 22.05 -b 32 - "${ogg%.ogg}.mp3"
    rm "$ogg"
  done
  for wav in "$site.new"/content/sounds/*.wav; do
    lame --quiet -m m -b 48 "$wav" "${wav%.wav}.mp3"
    rm "$wav"
  done
fi

# Files named for their contents, the page pointed at them, the service worker's list, and
# packed copies beside what packs well.
cp "$page/sw.js" "$site.new/"
version=$(node "$root/tools/finish-web-site.mjs" "$site.new")
rm -rf "$site"
mv "$site.new" "$site"
echo "$site (build $version)"
