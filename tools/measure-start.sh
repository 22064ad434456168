#!/usr/bin/env bash
# Start to the first presented frame of the desktop game, against a minimal SDL program
# (build/minimal_window) that opens the same window with the same driver, hints and renderer
# choice and presents once; both run in turn, RUNS times each, in one run. With no screen it
# uses SDL's offscreen video driver and dummy sound. Prints the medians and their ratio, for
# three moments: the game's first presented frame (its launch frame, the backdrop), the first
# frame of the home scene, and the first frame that shows every picture at its final pixels
# (the game's --until-final). Usage: tools/measure-start.sh [BUILD] [RUNS] [WxH]
set -euo pipefail
root=$(cd "$(dirname "$(readlink -f "${BASH_SOURCE[0]}")")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
runs=${2:-21}
size=${3:-405x720}
for f in plovrantis minimal_window first_frame libpresent_probe.so; do
  [[ -e $build/$f ]] || { echo "measure-start: no $build/$f (build with -DPLV_BENCH=ON)" >&2; exit 1; }
done
[[ -n ${DISPLAY:-}${WAYLAND_DISPLAY:-}${SDL_VIDEODRIVER:-} ]] || export SDL_VIDEODRIVER=offscreen
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
# A player who answered the consent question, so the home scene shows itself.
"$build/plovrantis" --headless --autoplay --frames 100 --data-dir "$tmp" >/dev/null 2>&1
game=("$build/plovrantis" --window "$size" --scene PlayField --seed 3 --data-dir "$tmp")
echo "launch frame:"
"$build/first_frame" "$runs" "$build/libpresent_probe.so" --nth 1 "${game[@]}" -- \
  "$build/minimal_window" "$size" 2>/dev/null
echo "first frame of the home scene:"
"$build/first_frame" "$runs" "$build/libpresent_probe.so" --nth 2 "${game[@]}" -- \
  "$build/minimal_window" "$size" 2>/dev/null
# Held to 10 s of frames, so a picture that never settles cannot keep it waiting.
echo "first frame with every picture at its final pixels:"
"$build/first_frame" "$runs" "$build/libpresent_probe.so" --last "${game[@]}" --until-final \
  --frames 600 -- "$build/minimal_window" "$size" 2>/dev/null
