#!/usr/bin/env bash
# Builds the programs and starts them in the bundled sample release directory.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/install-deps.sh"
cmake -S "$top" -B "$top/build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DZOL_TESTS=OFF -DZOL_BENCH=OFF >/dev/null
cmake --build "$top/build" >/dev/null
cd "$top/sample-release"
"$top/build/app/zolapp"
