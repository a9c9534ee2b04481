#!/usr/bin/env bash
# Builds every libFuzzer target under fuzz/ (clang, AddressSanitizer and
# UndefinedBehaviorSanitizer) and runs each for SECONDS (default 60), JOBS at a time
# (default 1); names after SECONDS run only those targets. Corpora grow in
# build-fuzz/corpus/NAME; a crash, or a run that hangs for ten seconds, is written to
# build-fuzz/crashes/NAME-* and makes the script fail.
#
#   scripts/fuzz.sh [SECONDS [TARGET...]]      JOBS=2 scripts/fuzz.sh 600
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-60}
shift || true
jobs=${JOBS:-1}
out="$top/build-fuzz"
"$top/scripts/install-deps.sh" test
(cd "$top" && cmake --preset fuzz >/dev/null)
targets=$(sed -n 's/^zol_fuzzer(\([a-z0-9_]*\) .*/\1/p' "$top/fuzz/CMakeLists.txt")
# shellcheck disable=SC2086
(cd "$top" && cmake --build --preset fuzz --target image_tool $targets)
[ $# -gt 0 ] && targets=$(printf '%s\n' "$@")

# Seeds: the crunched images for the decoder, the shipped tunes for the module
# loader, directories of odd names for the catalogue and the module search and answer
# slots for the application file (fuzz/seeds), the release files
# for the parsers of file content; every target also starts from what its corpus
# holds from earlier runs.
seeds="$out/seeds"
mkdir -p "$seeds/images" "$out/crashes"
for source in "$top"/images/*.screen; do
  # The decoder's input starts with two bytes of destination cell: 0, the top left.
  "$out/tools/image_tool" crunch "$source" "$seeds/image.bin"
  { printf '\0\0'; cat "$seeds/image.bin"; } >"$seeds/images/$(basename "$source" .screen)"
done
rm -f "$seeds/image.bin"
seeds_for() {
  case $1 in
    uncrunch_fuzzer) echo "$seeds/images" ;;
    key_decoder_fuzzer | utf8_fuzzer | command_line_fuzzer) ;;
    catalogue_fuzzer) echo "$top/fuzz/seeds/catalogue_fuzzer" ;;
    application_file_fuzzer | module_search_fuzzer | forms_fuzzer | pack_reader_fuzzer) echo "$top/fuzz/seeds/$1" ;;
    render_stream_fuzzer) ;;
    *_loader_fuzzer) echo "$top/fuzz/seeds/art_formats" ;;
    *) echo "$top/tests/data $top/sample-release" ;;
  esac
}
options_for() {
  case $1 in
    key_decoder_fuzzer) echo "-dict=$top/fuzz/keys.dict" ;;
    forms_fuzzer) echo "-max_len=4096" ;;
    ansi_device_fuzzer) echo "-dict=$top/fuzz/ansi.dict" ;;
    # Two interpreters compared after every write: short inputs keep it exploring.
    ansi_device_differential_fuzzer) echo "-dict=$top/fuzz/ansi.dict -max_len=8192" ;;
    load_file_fuzzer) echo "-dict=$top/fuzz/ansi.dict -max_len=65536" ;;
    art_canvas_fuzzer) echo "-dict=$top/fuzz/ansi.dict -max_len=65536" ;;
    render_stream_fuzzer) echo "-max_len=65536" ;;
    terminal_renderer_fuzzer) echo "-max_len=4200" ;;
    *) ;;
  esac
}

run_one() {
  name=$1
  mkdir -p "$out/corpus/$name"
  # shellcheck disable=SC2046
  if (cd "$out" && "$out/fuzz/$name" $(options_for "$name") -max_total_time="$seconds" -timeout=10 \
      -artifact_prefix="$out/crashes/$name-" -print_final_stats=1 \
      "$out/corpus/$name" $(seeds_for "$name") >"$out/$name.log" 2>&1); then
    status=0
  else
    status=$?
  fi
  echo "$name: $(grep -o 'stat::number_of_executed_units: *[0-9]*' "$out/$name.log" | grep -o '[0-9]*$') runs," \
       "$(find "$out/corpus/$name" -type f | wc -l) corpus files, exit $status (log: $out/$name.log)"
  return $status
}
export -f run_one seeds_for options_for
export out seconds seeds top
echo "$targets" | xargs -P "$jobs" -I{} bash -c 'run_one {}'
