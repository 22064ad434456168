#!/usr/bin/env bash
# Remakes everything under content/ from its sources:
#   levels.json, settings.json  tools/levels.py
#   countries.json             Unicode CLDR (Debian unicode-cldr-core), by tools/countries.py
#   flags/<iso2>.png           npm svg-country-flags, rasterised with rsvg-convert
#   quarters/flags/<iso2>.png  each flag at a quarter of its size, by tools/quarters.py
#   pictures/<iso2>.png        Natural Earth (npm world-atlas), drawn by tools/maps.mjs by the
#                              border rule in content/README.md, with content-src/lakes.json
#   globe/world.bin            Natural Earth (npm world-atlas), by tools/globe.mjs
#   fonts/                     Debian fonts-quicksand, cut to the characters the game writes
#   sounds/                    tools/sounds.py (music encoded to Ogg Vorbis)
#
# Needs node and npm; the Debian packages below are installed when missing (as root).
# Usage: tools/make-content.sh [levels|countries|flags|pictures|globe|fonts|sounds]...
#        (default: all)
set -euo pipefail

tools=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
root=$(dirname "$tools")
content=$root/content
src=$tools/content-src
flag_width=720

# shellcheck source=deps.sh
. "$tools/deps.sh"
plv_need_packages python3 python3-pil librsvg2-bin pngquant zopfli fonts-quicksand python3-fonttools \
  vorbis-tools unicode-cldr-core

for tool in node npm; do
  command -v "$tool" >/dev/null || { echo "make-content: $tool is needed" >&2; exit 1; }
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

npm_sources() {
  if [[ ! -d $src/node_modules/svg-country-flags || ! -d $src/node_modules/world-atlas ||
        ! -d $src/node_modules/polygon-clipping ]]; then
    (cd "$src" && npm ci --no-audit --no-fund --loglevel=error)
  fi
}

# Lossy palette quantisation keeps the flat-coloured images small; zopflipng then
# squeezes the deflate stream (the same pixels).
shrink_png() { # in out
  pngquant --quality 75-98 --speed 1 --strip --force --output "$work/quantised.png" -- "$1"
  zopflipng -y -m "$work/quantised.png" "$2" >/dev/null
}

countries() { # the iso2 codes, in level order
  python3 -c 'import json,os,sys
for r in json.load(open(sys.argv[1], encoding="utf-8")):
    print(os.path.splitext(os.path.basename(r["FlagBackground"]))[0])' "$content/levels.json"
}

make_levels() {
  python3 "$tools/levels.py" "$content" >/dev/null
  echo "levels: $(countries | wc -l) records"
}

make_countries() {
  python3 "$tools/countries.py" "$content"
}

make_flags() {
  npm_sources
  rm -rf "$content/flags"
  mkdir -p "$content/flags"
  local iso
  for iso in $(countries); do
    rsvg-convert -w "$flag_width" "$src/node_modules/svg-country-flags/svg/$iso.svg" -o "$work/$iso.png"
    shrink_png "$work/$iso.png" "$content/flags/$iso.png"
  done
  echo "flags: $(ls "$content/flags" | wc -l) files"
  # Debian's python, which has PIL.
  rm -rf "$content/quarters/flags"
  /usr/bin/python3 "$tools/quarters.py" "$content/flags" "$content/quarters/flags"
}

make_pictures() {
  npm_sources
  rm -rf "$content/pictures"
  mkdir -p "$content/pictures" "$work/maps"
  node "$tools/maps.mjs" "$content/levels.json" "$work/maps"
  local svg iso
  for svg in "$work/maps"/*.svg; do
    iso=$(basename "$svg" .svg)
    rsvg-convert "$svg" -o "$work/maps/$iso.png"
    shrink_png "$work/maps/$iso.png" "$content/pictures/$iso.png"
  done
  echo "pictures: $(ls "$content/pictures" | wc -l) files"
}

make_globe() {
  npm_sources
  node "$tools/globe.mjs" "$content/globe/world.bin"
}

make_fonts() {
  # Wherever the package puts its files.
  local files regular bold copyright
  files=$(dpkg -L fonts-quicksand)
  regular=$(grep '/Quicksand-Regular\.ttf$' <<<"$files")
  bold=$(grep '/Quicksand-Bold\.ttf$' <<<"$files")
  copyright=$(grep '/doc/fonts-quicksand/copyright$' <<<"$files")
  rm -rf "$content/fonts"
  mkdir -p "$content/fonts"
  # Only the glyphs the game writes: every character of the messages, country names and
  # quizzes, all of Latin-1 and the usual typography (the ligatures fi and fl keep their
  # code points, which the desktop's text renderer looks them up by). Hinting and layout
  # stay, so the text is drawn as with the whole font. Debian's python has the fonttools.
  /usr/bin/python3 -c 'import json, sys
used = set()
def walk(v):
    if isinstance(v, str): used.update(v)
    elif isinstance(v, dict):
        for k, x in v.items(): walk(k); walk(x)
    elif isinstance(v, list):
        for x in v: walk(x)
for f in sys.argv[1:]: walk(json.load(open(f, encoding="utf-8")))
sys.stdout.write("".join(sorted(c for c in used if c.isprintable())))' \
    "$content"/messages/*.json "$content/countries.json" "$content/levels.json" >"$work/chars.txt"
  local font
  for font in "$regular" "$bold"; do
    /usr/bin/python3 -m fontTools.subset "$font" --text-file="$work/chars.txt" \
      --unicodes="U+0020-007E,U+00A0-00FF,U+2010-2027,U+202F,U+2030,U+2039-203A,U+20AC,U+FB00-FB06" \
      --layout-features='*' --name-IDs='*' --name-languages='*' --notdef-outline \
      --output-file="$content/fonts/$(basename "$font")"
  done
  # The licence text as Debian ships it in the package's copyright file.
  {
    echo "Copyright 2011 The Quicksand Project Authors"
    echo
    echo "This Font Software is licensed under the SIL Open Font License, Version 1.1."
    echo
    echo "-----------------------------------------------------------"
    echo "SIL OPEN FONT LICENSE Version 1.1 - 26 February 2007"
    echo "-----------------------------------------------------------"
    echo
    awk '/^License: OFL-1.1/ { on = 1; next }
         on && /^[^ ]/ { exit }
         on { sub(/^ /, ""); if ($0 == ".") $0 = ""; print }' "$copyright"
  } >"$content/fonts/OFL.txt"
  grep -q "PERMISSION & CONDITIONS" "$content/fonts/OFL.txt" || {
    echo "make-content: could not extract the OFL text" >&2
    exit 1
  }
  echo "fonts: $(ls "$content/fonts" | tr '\n' ' ')"
}

make_sounds() {
  rm -rf "$content/sounds"
  mkdir -p "$content/sounds"
  python3 "$tools/sounds.py" "$work/sounds" >/dev/null
  local name
  for name in click popup win gameover ready tourend wrong timeup; do
    cp "$work/sounds/$name.wav" "$content/sounds/"
  done
  # A fixed stream serial keeps the file identical from run to run.
  oggenc --quiet -q 3 --serial 105 -o "$content/sounds/music.ogg" "$work/sounds/music.wav"
  echo "sounds: $(ls "$content/sounds" | tr '\n' ' ')"
}

steps=("$@")
((${#steps[@]})) || steps=(levels countries flags pictures globe fonts sounds)
for step in "${steps[@]}"; do
  case $step in
    levels | countries | flags | pictures | globe | fonts | sounds) "make_$step" ;;
    *) echo "make-content: unknown step '$step'" >&2; exit 2 ;;
  esac
done
