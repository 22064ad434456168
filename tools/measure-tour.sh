#!/usr/bin/env bash
# The headless tour (`--headless --autoplay --seed 3` through all fifty countries, 80969
# frames, in a fresh data folder) timed for this build against another one, run in turn in
# the same run so the machine's load falls on both. Prints the median of RUNS of each, CPU
# (user + system) and wall time, and their ratios. Build the other one from any commit:
#   git worktree add ../before <commit> && cmake -S ../before -B ../before/build -G Ninja \
#     -DCMAKE_BUILD_TYPE=RelWithDebInfo && cmake --build ../before/build
# Needs GNU time (Debian's `time`).
# Usage: tools/measure-tour.sh OTHER_GAME [GAME] [RUNS]
set -euo pipefail
root=$(cd "$(dirname "$(readlink -f "${BASH_SOURCE[0]}")")/.." && pwd)
other=${1:?usage: tools/measure-tour.sh OTHER_GAME [GAME] [RUNS]}
game=${2:-$root/build/plovrantis}
runs=${3:-7}
[[ -x /usr/bin/time ]] || { echo "measure-tour: needs /usr/bin/time (apt install time)" >&2; exit 1; }
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# once GAME: appends "cpu wall" of one tour to $tmp/<label>
once() {
  local d
  d=$(mktemp -d "$tmp/data.XXXX")
  /usr/bin/time -f '%U %S %e' -o "$tmp/t" "$2" --headless --autoplay --seed 3 --frames 80969 \
    --data-dir "$d" >/dev/null 2>&1
  awk '{ print $1 + $2, $3 }' "$tmp/t" >>"$tmp/$1"
  rm -rf "$d"
}
for _ in $(seq "$runs"); do
  once other "$other"
  once game "$game"
done
median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
oc=$(cut -d' ' -f1 "$tmp/other" | median) ow=$(cut -d' ' -f2 "$tmp/other" | median)
gc=$(cut -d' ' -f1 "$tmp/game" | median) gw=$(cut -d' ' -f2 "$tmp/game" | median)
echo "headless tour, 80969 frames (1349.5 s of game time), median of $runs each"
printf '%-8s cpu %6.2f s  wall %6.2f s\n' other "$oc" "$ow" this "$gc" "$gw"
awk -v oc="$oc" -v ow="$ow" -v gc="$gc" -v gw="$gw" \
  'BEGIN { printf "speed-up: cpu %.2f x, wall %.2f x\n", oc / gc, ow / gw }'
