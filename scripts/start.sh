#!/usr/bin/env bash
# Builds the programs and starts them in the bundled sample release directory: the
# release viewer first, then, when you leave it, the membership application (whose
# application files are written there too). Name one program to start only that one.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
programs=("${@:-vistrel zolapp}")
read -r -a programs <<< "${programs[*]}"
for program in "${programs[@]}"; do
  case "$program" in
    vistrel|zolapp) ;;
    *) echo "usage: scripts/start.sh [vistrel|zolapp]" >&2; exit 2 ;;
  esac
done
"$top/scripts/install-deps.sh"
cmake -S "$top" -B "$top/build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DZOL_TESTS=OFF -DZOL_BENCH=OFF >/dev/null
cmake --build "$top/build" >/dev/null
cd "$top/sample-release"
for program in "${programs[@]}"; do
  case "$program" in
    vistrel) "$top/build/viewer/vistrel" ;;
    zolapp) "$top/build/app/zolapp" ;;
  esac
done
