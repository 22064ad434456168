#!/usr/bin/env bash
# The CPU share of each thread of the desktop game over a window of a run, beside present_loop's
# (bench/start/) over a window of its own run, in turn: the home at rest (its 10th to 20th
# second), the Levels card at rest (the same) and the Levels board during play (from its first
# tap to the quiz, frames 635 to 1012 with seed 3: about 10.7 s to 16.8 s). Counted by
# `perf stat -e task-clock` on the running process, so nothing of the start is in it, unlike
# tools/measure-desktop.sh's difference of two runs. Offscreen driver, dummy sound, a data
# folder whose consent question is answered; SDL_RENDER_DRIVER as for measure-desktop.sh.
# Usage: tools/measure-threads.sh [GAME] [WxH] [ROUNDS]   (PRESENT_LOOP=path to override)
set -euo pipefail
root=$(cd "$(dirname "$(readlink -f "${BASH_SOURCE[0]}")")/.." && pwd)
game=${1:-$root/build/plovrantis}
size=${2:-405x720}
rounds=${3:-1}
loop=${PRESENT_LOOP:-$root/build/present_loop}
[[ -x $loop ]] || { echo "measure-threads: no $loop (build with -DPLV_BENCH=ON)" >&2; exit 1; }
command -v perf >/dev/null || { echo "measure-threads: needs perf (apt install linux-perf)" >&2; exit 1; }
export SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=offscreen
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
"$game" --headless --autoplay --frames 100 --data-dir "$tmp" >/dev/null 2>&1

# window DELAY SECONDS CMD...: "thread share% ..." of CMD over SECONDS from DELAY s after its start
window() {
  local delay=$1 secs=$2
  shift 2
  "$@" >/dev/null 2>&1 &
  local pid=$!
  sleep "$delay"
  perf stat -x, --per-thread -e task-clock -p "$pid" -- sleep "$secs" 2>&1 |
    awk -F, -v s="$secs" '$4 == "task-clock" && $2 != "<not counted>" {
      name = $1; sub(/-[0-9]+$/, "", name); share[name] += $2 / (10 * s); total += $2 / (10 * s) }
      END { printf "%.2f", total; for (n in share) printf " %s %.2f%%", n, share[n] }'
  wait "$pid" || true
}
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }

echo "window $size, renderer: ${SDL_RENDER_DRIVER:-as the game picks}, offscreen driver"
for _ in $(seq "$rounds"); do
  read -r ref _ <<<"$(window 2 10 "$loop" "$size" 800)"
  echo "present_loop                 ${ref} %"
  for row in "home at rest|10 10|--frames 1300 --scene PlayField" \
    "Levels card at rest|10 10|--frames 1300 --scene Levels" \
    "Levels board during play|10.7 6.1|--frames 1012 --scene Levels --autoplay"; do
    IFS='|' read -r name span args <<<"$row"
    read -r -a when <<<"$span"
    read -r -a more <<<"$args"
    read -r total threads <<<"$(window "${when[0]}" "${when[1]}" "$game" --window "$size" --seed 3 \
      --data-dir "$tmp" "${more[@]}")"
    printf '%-28s %s %% (%s x)  %s\n' "$name" "$total" "$(ratio "$total" "$ref")" "$threads"
  done
done
