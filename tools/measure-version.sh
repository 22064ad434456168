#!/usr/bin/env bash
# Start to exit of `plovrantis --version`: the loader's work before main (the shared libraries
# and their constructors) and one line out. Two builds run in turn, RUNS times each in one
# run; prints each median and the first's ratio to the second's.
# Usage: tools/measure-version.sh BUILD REFERENCE_BUILD [RUNS]
set -euo pipefail
[[ $# -ge 2 ]] || { sed -n '2,5p' "$0" | sed 's/^# \{0,1\}//' >&2; exit 2; }
a=$1/plovrantis b=$2/plovrantis runs=${3:-200}
for exe in "$a" "$b"; do
  [[ -x $exe ]] || { echo "measure-version: no $exe" >&2; exit 1; }
  "$exe" --version >/dev/null # warm the page cache
done
ta=() tb=()
micros() { # exe: prints the microseconds one --version took
  local t0=$EPOCHREALTIME
  "$1" --version >/dev/null
  local t1=$EPOCHREALTIME
  echo $(((${t1/./} - ${t0/./})))
}
for ((i = 0; i < runs; i++)); do
  ta+=("$(micros "$a")")
  tb+=("$(micros "$b")")
done
median() { printf '%s\n' "$@" | sort -n | awk '{v[NR] = $1} END {print v[int((NR + 1) / 2)]}'; }
ma=$(median "${ta[@]}") mb=$(median "${tb[@]}")
awk -v a="$ma" -v b="$mb" 'BEGIN {
  printf "--version: %.2f ms, reference %.2f ms, ratio %.2f\n", a / 1000, b / 1000, a / b }'
