#!/usr/bin/env bash
# Whole-process figures of the desktop game in a window with no screen, dummy sound: time from
# start to quitting after the first presented frame, and the CPU share and peak memory of 10 s
# (600 frames at 60 Hz) on a few screens, at each window size given (405x720 and 1080x1920 by
# default). The renderer is the one the game picks, unless SDL_RENDER_DRIVER names one (SDL's
# `software` for the figures of a machine without a GPU). Needs GNU time (Debian's `time`).
# Each CPU share is also given as a ratio to present_loop (bench/start/), which opens the
# same window with the same driver and renderer choice and clears and presents it every
# frame at 60 Hz, run in the same run: what a game that shows anything at all costs.
# The window is SDL's offscreen driver, whose present copies nothing anywhere; with --xvfb it
# is a real X window on an Xvfb of the script's own, and each share adds the X server's CPU
# over the same run (the present's copy to the screen is the server's work), for the game and
# for present_loop alike.
# Usage: tools/measure-desktop.sh [--xvfb] [GAME] [WxH...]   (PRESENT_LOOP=path to override)
set -euo pipefail
root=$(cd "$(dirname "$(readlink -f "${BASH_SOURCE[0]}")")/.." && pwd)
xvfb=0
[[ ${1:-} == --xvfb ]] && { xvfb=1; shift; }
game=${1:-$root/build/plovrantis}
shift || true
sizes=("$@")
((${#sizes[@]})) || sizes=(405x720 1080x1920)
loop=${PRESENT_LOOP:-$root/build/present_loop}
[[ -x $loop ]] || { echo "measure-desktop: no $loop (build with -DPLV_BENCH=ON)" >&2; exit 1; }
[[ -x /usr/bin/time ]] || { echo "measure-desktop: needs /usr/bin/time (apt install time)" >&2; exit 1; }
export SDL_AUDIODRIVER=dummy
tmp=$(mktemp -d)
xpid=
cleanup() {
  [[ -n $xpid ]] && kill "$xpid" 2>/dev/null
  rm -rf "$tmp"
}
trap cleanup EXIT
if ((xvfb)); then
  command -v Xvfb >/dev/null || { echo "measure-desktop: --xvfb needs Xvfb (apt install xvfb)" >&2; exit 1; }
  # A display number of its own, free on this machine.
  for n in $(seq 140 199); do [[ -e /tmp/.X11-unix/X$n || -e /tmp/.X$n-lock ]] || break; done
  Xvfb ":$n" -screen 0 1920x2000x24 -nolisten tcp >/dev/null 2>&1 &
  xpid=$!
  export DISPLAY=":$n"
  unset SDL_VIDEODRIVER
  for _ in $(seq 50); do [[ -e /tmp/.X11-unix/X$n ]] && break; sleep 0.1; done
else
  export SDL_VIDEODRIVER=offscreen
fi
tick=$(getconf CLK_TCK)
# The X server's CPU seconds so far (0 without one).
xcpu() {
  if [[ -n $xpid ]]; then awk -v t="$tick" '{ print ($14 + $15) / t }' "/proc/$xpid/stat"; else echo 0; fi
}
# A player who answered the consent question, so the home scene shows itself.
"$game" --headless --autoplay --frames 100 --data-dir "$tmp" >/dev/null 2>&1
printf '100 press MoreButton\n' >"$tmp/more.txt"

# timed FRAMES ARGS...: sets wall, cpu (seconds) and peak (MiB)
timed() {
  local frames=$1 x0 x1
  shift
  x0=$(xcpu)
  /usr/bin/time -f '%e %U %S %M' -o "$tmp/t" "$game" --window "$size" --frames "$frames" \
    --seed 3 --data-dir "$tmp" "$@" >/dev/null 2>&1
  x1=$(xcpu)
  read -r wall user sys kb <"$tmp/t"
  cpu=$(awk -v u="$user" -v s="$sys" -v a="$x0" -v b="$x1" 'BEGIN { print u + s + b - a }')
  peak=$((kb / 1024))
}

for size in "${sizes[@]}"; do
  echo "window $size, renderer: ${SDL_RENDER_DRIVER:-as the game picks}, $( ((xvfb)) && echo "X window on Xvfb, the server's CPU added" || echo "offscreen driver")"
  # The yardstick: 600 frames cleared and presented.
  x0=$(xcpu)
  /usr/bin/time -f '%e %U %S %M' -o "$tmp/t" "$loop" "$size" 600 >/dev/null 2>&1
  x1=$(xcpu)
  read -r wall user sys kb <"$tmp/t"
  ref=$(awk -v u="$user" -v s="$sys" -v w="$wall" -v a="$x0" -v b="$x1" \
    'BEGIN { print 100 * (u + s + b - a) / w }')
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
done
