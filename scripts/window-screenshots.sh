#!/usr/bin/env bash
# Regenerates the README's pictures of the window, docs/screenshots/window_*.png: the
# window tests' journeys through zolapp and vistrel run on a virtual X display (Xvfb)
# and write the window's pixels, as the X server holds them, at the screens the
# README shows.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/install-deps.sh" test
(cd "$top" && cmake --preset test >/dev/null &&
  cmake --build --preset test --target window_probe window_reference x_tool zolapp vistrel)
out="$top/build-test"
mkdir -p "$top/docs/screenshots"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
(cd "$scratch" && python3 "$top/tests/window/window_e2e.py" "$out/tests/window/window_probe" \
  "$out/tests/window/window_reference" "$out/tests/window/x_tool" "$out/app/zolapp" "$out/viewer/vistrel" \
  "$top/sample-release" "$(command -v cmake)" "$out" --screenshots "$top/docs/screenshots" \
  ZolappTest.test_menu_to_a_whole_form_and_out VistrelTest ArtViewTest.test_a_release_file_and_its_record)
ls "$top"/docs/screenshots/window_*.png
