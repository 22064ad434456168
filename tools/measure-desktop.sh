#!/usr/bin/env bash
# Whole-process figures of the desktop game in a window with no screen (SDL's offscreen
# video driver, dummy sound): time from start to quitting after the first presented frame,
# and the CPU share and peak memory of 10 s (600 frames at 60 Hz) on a few screens. The
# renderer is the one the game picks, unless SDL_RENDER_DRIVER names one (SDL's `software`
# for the figures of a machine without a GPU). Needs GNU time (Debian's `time`).
# Each CPU share is also given as a ratio to present_loop (bench/start/), which opens the
# same window with the same driver and renderer choice and clears and presents it every
# frame at 60 Hz, run in the same run: what a game that shows anything at all costs.
# Usage: tools/measure-desktop.sh [GAME] [WxH] [PRESENT_LOOP]
set -euo pipefail
root=$(cd "$(dirname "$(readlink -f "${BASH_SOURCE[0]}")")/.." && pwd)
game=${1:-$root/build/plovrantis}
size=${2:-405x720}
loop=${3:-$root/build/present_loop}
[[ -x $loop ]] || { echo "measure-desktop: no $loop (build with -DPLV_BENCH=ON)" >&2; exit 1; }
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
# The yardstick: 600 frames cleared and presented.
/usr/bin/time -f '%e %U %S %M' -o "$tmp/t" "$loop" "$size" 600 >/dev/null 2>&1
read -r wall user sys kb <"$tmp/t"
ref=$(awk -v u="$user" -v s="$sys" -v w="$wall" 'BEGIN { print 100 * (u + s) / w }')
printf '%-34s cpu %5.1f %%  peak %4d MiB\n' "present_loop (clear + present)" "$ref" $((kb / 1024))
starts=()
for _ in 1 2 3 4 5; do
  timed 1 --scene PlayField
  starts+=("$wall")
done
median=$(printf '%s\n' "${starts[@]}" | sort -n | sed -n 3p)
echo "start to quit after the first frame (median of 5): ${median} s"

share() {
  awk -v c="$1" -v w="$2" -v r="$ref" 'BEGIN { p = 100 * c / w; printf "%5.1f %% (%.2f x)", p, p / r }'
}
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
# The Levels board during play only, from its first tap to the quiz (frames 635 to 1012 with
# seed 3): the difference of a run to each.
timed 635 --scene Levels --autoplay
c1=$cpu w1=$wall
timed 1012 --scene Levels --autoplay
printf '%-34s cpu %s  peak %4d MiB\n' "Levels board, state Default to Quizz" \
  "$(share "$(awk -v a="$cpu" -v b="$c1" 'BEGIN { print a - b }')" \
    "$(awk -v a="$wall" -v b="$w1" 'BEGIN { print a - b }')")" "$peak"
