#!/usr/bin/env bash
# The folders of src/ form layers: it fails when the engine floor (src/platform) includes
# another folder of src/, or when folders include one another round a loop.
#   tools/check-layers.sh [SRC]      (default: the tree's src/); --graph prints the edges
set -euo pipefail

graph=0
if [[ ${1:-} == --graph ]]; then
  graph=1
  shift
fi
src=${1:-$(cd "$(dirname "$(readlink -f "${BASH_SOURCE[0]}")")/../src" && pwd)}
cd "$src"

# One line "from to" per folder that includes another, by the first part of the include path.
edges=$(grep -rEo --include='*.cpp' --include='*.hpp' '^#include "[A-Za-z0-9_]+/' . |
  sed -E 's|^\./([^/]+)/[^:]*:#include "([^/]+)/$|\1 \2|' |
  awk '$1 != $2' | LC_ALL=C sort -u)

if ((graph)); then
  printf '%s\n' "$edges"
  exit 0
fi

bad=0
floor=$(awk '$1 == "platform" { print "  platform -> " $2 }' <<<"$edges")
if [[ -n $floor ]]; then
  echo "check-layers: the engine floor includes the game:" >&2
  echo "$floor" >&2
  bad=1
fi
# tsort names every loop it meets on stderr.
if ! loops=$(tsort <<<"$edges" 2>&1 >/dev/null) || [[ -n $loops ]]; then
  echo "check-layers: folders of src/ include one another round a loop:" >&2
  grep -v 'input contains a loop' <<<"$loops" | sed 's/^tsort: /  /' >&2
  bad=1
fi
((bad == 0)) && echo "check-layers: $(grep -c . <<<"$edges") folder includes, no loop"
exit "$bad"
