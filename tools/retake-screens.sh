#!/usr/bin/env bash
# Retakes the desktop pictures that tests/screens_test.cpp compares with, after a deliberate
# change of the look. Same command lines as the test's table.
set -euo pipefail
root=$(cd "$(dirname "$(readlink -f "${BASH_SOURCE[0]}")")/.." && pwd)
game=${1:-$root/build/plovrantis}
out=$root/tests/data/screens
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
shot() { # name consent-answered args...
  local name=$1 answered=$2 data=$tmp/data-$1
  shift 2
  [[ $answered == 1 ]] && "$game" --headless --autoplay --frames 100 --data-dir "$data" >/dev/null 2>&1
  "$game" --headless "$@" --screenshot "$out/$name.png" --data-dir "$data" >/dev/null 2>&1
}
shot consent 0 --window 405x720 --scene PlayField --frames 60 --seed 3
shot home 1 --window 405x720 --scene PlayField --frames 120 --seed 3
shot home-first 1 --window 405x720 --scene PlayField --frames 1 --seed 3
shot levels 0 --window 405x720 --scene Levels --autoplay --frames 730 --seed 3
shot levels-720 0 --scene Levels --autoplay --frames 730 --seed 3
shot quiz 0 --window 405x720 --scene Levels --autoplay --frames 1260 --seed 3
shot complete 0 --window 405x720 --scene Levels --autoplay --frames 1400 --seed 3
shot challenge 0 --window 405x720 --scene Challenge --autoplay --frames 760 --seed 3
echo "retook $(ls "$out" | wc -l) pictures in tests/data/screens"
