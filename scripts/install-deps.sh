#!/usr/bin/env bash
# Installs the Debian packages a task needs, when some are missing: as root directly,
# otherwise through sudo when there is one; else names them and stops.
#
#   scripts/install-deps.sh run    building and running the programs (scripts/start.sh)
#   scripts/install-deps.sh test   that, and what the tests, benchmarks and fuzzers need
#                                  (the default)
set -euo pipefail

run_packages=(build-essential cmake ninja-build pkg-config
              libxmp-dev libsdl2-dev libpng-dev libfreetype-dev libncurses-dev fonts-pc
              libarchive-dev)
test_packages=(libgtest-dev libgmock-dev libbenchmark-dev libvterm-dev
               groff-base lintian
               clang libclang-rt-14-dev
               tmux python3 xmp sox
               xvfb xdotool x11-apps
               ansilove libsixel-bin xterm)

case "${1:-test}" in
  run) packages=("${run_packages[@]}") ;;
  test) packages=("${run_packages[@]}" "${test_packages[@]}") ;;
  *) echo "usage: scripts/install-deps.sh [run|test]" >&2; exit 2 ;;
esac

missing=()
for package in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
done
[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -eq 0 ]; then
  as_root=()
elif command -v sudo >/dev/null 2>&1; then
  as_root=(sudo)
else
  echo "Please install these Debian packages first: ${missing[*]}" >&2
  exit 1
fi
echo "Installing ${missing[*]}" >&2
"${as_root[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y -qq "${missing[@]}" >/dev/null
