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
               tmux locales python3 xmp sox pulseaudio
               xvfb xdotool x11-apps
               ansilove libsixel-bin xterm chromium)
# Tools the tests run whose recommended packages they do not need (devscripts alone
# would bring a hundred): installed without those.
test_packages_alone=(devscripts desktop-file-utils xdg-utils libfile-mimeinfo-perl)

case "${1:-test}" in
  run) packages=("${run_packages[@]}"); alone=() ;;
  test) packages=("${run_packages[@]}" "${test_packages[@]}"); alone=("${test_packages_alone[@]}") ;;
  *) echo "usage: scripts/install-deps.sh [run|test]" >&2; exit 2 ;;
esac

not_installed() {
  local package
  for package in "$@"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || echo "$package"
  done
}
mapfile -t missing < <(not_installed "${packages[@]}")
mapfile -t missing_alone < <(not_installed "${alone[@]}")
all_missing=("${missing[@]}" "${missing_alone[@]}")
[ ${#all_missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -eq 0 ]; then
  as_root=()
elif command -v sudo >/dev/null 2>&1; then
  as_root=(sudo)
else
  echo "Please install these Debian packages first: ${all_missing[*]}" >&2
  exit 1
fi
echo "Installing ${all_missing[*]}" >&2
"${as_root[@]}" apt-get update -qq
install=("${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq)
[ ${#missing[@]} -eq 0 ] || "${install[@]}" "${missing[@]}" >/dev/null
[ ${#missing_alone[@]} -eq 0 ] || "${install[@]}" --no-install-recommends "${missing_alone[@]}" >/dev/null
