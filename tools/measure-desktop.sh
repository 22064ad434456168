#!/usr/bin/env bash
# Whole-process figures of the desktop game in a window with no screen (SDL's offscreen
# video driver, dummy sound): time from start to quitting after the first presented frame,
# and the CPU share and peak memory of 10 s (600 frames at 60 Hz) on a few screens. The
# renderer is the one the game picks, unless SDL_RENDER_DRIVER names one (SDL's `software`
# for the figures of a machine without a GPU). Needs GNU time (Debian's `time`).
# Usage: tools/measure-desktop.sh [GAME] [WxH]
set -euo pipefail
root=$(cd "$(dirname "$(readlink -f "${BASH_SOURCE[0]}")")/.." && pwd)
game=${1:-$root/build/plovrantis}
size=${2:-405x720}
[[ -x /usr/bin/time ]] || { echo "measure-desktop: needs /usr/bin/time (apt install time)" >&2; exit 1; }
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
# A player who answered the consent question, so the home scene shows itself.
"$game" --headless --autoplay --frames 100 --data-dir "$tmp" >/dev/null 2>&1
printf '100 press MoreButton\n' >"$tmp/more.txt"

# timed FRAMES ARGS...: sets wall, cpu (seconds) and peak (MiB)
timed() {
  local frames=$1
  shift
  /usr/bin/time -f '%e %U %S %M' -o "$tmp/t" "$game" --window "$size" --frames "$frames" \
    --seed 3 --data-dir "$tmp" "$@" >/dev/null 2>&1
  read -r wall user sys kb <"$tmp/t"
  cpu=$(awk -v u="$user" -v s="$sys" 'BEGIN { print u + s }')
  peak=$((kb / 1024))
}

echo "window $size, renderer: ${SDL_RENDER_DRIVER:-as the game picks}"
starts=()
for _ in 1 2 3 4 5; do
  timed 1 --scene PlayField
  starts+=("$wall")
done
median=$(printf '%s\n' "${starts[@]}" | sort -n | sed -n 3p)
echo "start to quit after the first frame (median of 5): ${median} s"

share() { awk -v c="$1" -v w="$2" 'BEGIN { printf "%5.1f %%", 100 * c / w }'; }
for row in "home at rest|--scene PlayField" "Levels during play|--scene Levels --autoplay" \
  "about screen|--scene PlayField --input $tmp/more.txt"; do
  name=${row%%|*}
  read -r -a args <<<"${row#*|}"
  timed 600 "${args[@]}"
  printf '%-34s cpu %s  peak %4d MiB\n' "$name" "$(share "$cpu" "$wall")" "$peak"
done
# The second 10 s of a 20 s run: the level card still for good after its first 5 s, and the
# home scene after its title and menu have arrived.
for row in "Levels card at rest|--scene Levels" "home at rest|--scene PlayField"; do
  read -r -a args <<<"${row#*|}"
  timed 600 "${args[@]}"
  c1=$cpu w1=$wall
  timed 1200 "${args[@]}"
  printf '%-34s cpu %s  peak %4d MiB\n' "${row%%|*} (second 10 s)" \
    "$(share "$(awk -v a="$cpu" -v b="$c1" 'BEGIN { print a - b }')" \
      "$(awk -v a="$wall" -v b="$w1" 'BEGIN { print a - b }')")" "$peak"
done
