#!/usr/bin/env bash
# Builds the programs (the release preset, into build/) and starts them in a copy of
# the bundled sample release, build/sample-release: the release viewer first, then,
# when you leave it, the membership application, whose application files are written
# to that copy and stay there between runs. Name one program to start only that one.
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
"$top/scripts/install-deps.sh" run
cd "$top"
cmake --preset release >/dev/null
cmake --build --preset release
release="$top/build/sample-release"
mkdir -p "$release"
cp "$top"/sample-release/* "$release"/
echo "Starting in $release (application files are written there)."
cd "$release"
for program in "${programs[@]}"; do
  case "$program" in
    vistrel) "$top/build/viewer/vistrel" ;;
    zolapp) "$top/build/app/zolapp" ;;
  esac
done
