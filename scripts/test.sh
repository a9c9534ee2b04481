#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer, warnings as
# errors (the test preset, into build-test/), and runs every test: unit tests, terminal
# emulator checks, end-to-end runs in tmux and the package checks. JOBS (default: the
# number of processors) sets how many build steps and tests run at once.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
jobs=${JOBS:-$(nproc)}
"$top/scripts/install-deps.sh" test
cd "$top"
cmake --preset test >/dev/null
cmake --build --preset test -j "$jobs"
ctest --preset test -j "$jobs"
