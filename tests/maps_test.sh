#!/usr/bin/env bash
# Runs tests/maps_test.mjs with the map tool's npm sources, installing them first if needed.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
src=$root/tools/content-src
if [[ ! -d $src/node_modules/world-atlas || ! -d $src/node_modules/polygon-clipping ]]; then
  (cd "$src" && npm ci --no-audit --no-fund --loglevel=error)
fi
exec node "$root/tests/maps_test.mjs"
