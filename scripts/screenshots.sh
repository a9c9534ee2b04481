#!/usr/bin/env bash
# Regenerates the README's pictures docs/screenshots/*.png: the programs run on the
# memory console in a copy of the sample release, and each screen they wait on is
# drawn by the screenshot tool.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
out="$top/build"
"$top/scripts/install-deps.sh" test
(cd "$top" && cmake --preset release >/dev/null && cmake --build --preset release --target program_screens screenshot)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir "$scratch/release" "$scratch/screens"
# The release files only: no module, so that no scene makes a sound.
cp "$top"/sample-release/*.{NFO,ANS,LIT} "$scratch/release/"
(cd "$scratch/release" && "$out/tools/program_screens" "$scratch/screens")
mkdir -p "$top/docs/screenshots"
for dump in "$scratch"/screens/*.screen; do
  "$out/tools/screenshot" "$dump" "$top/docs/screenshots/$(basename "$dump" .screen).png"
done
ls "$top"/docs/screenshots/*.png
