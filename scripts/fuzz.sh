#!/usr/bin/env bash
# Builds every libFuzzer target under fuzz/ (clang, AddressSanitizer and
# UndefinedBehaviorSanitizer) and runs each for its time budget: --budget SECONDS for
# all (default 60; a bare number as the first argument says the same), or
# TARGET=SECONDS for one. Targets named run alone, in the order given; without names,
# every target runs. JOBS targets run at a time (default 1); --parallel runs every one
# at once, each for its budget. Corpora are kept between runs in
# build-fuzz/corpus/TARGET (the build tree, never committed); a crash, or a run that
# hangs for ten seconds, is written to build-fuzz/crashes/TARGET-* and makes the script
# fail. The last lines give each target's executions, coverage and corpus
# (build-fuzz/summary.txt keeps them).
#
#   scripts/fuzz.sh [--budget SECONDS] [--parallel] [TARGET[=SECONDS]...]
#   scripts/fuzz.sh --parallel --budget 600       scripts/fuzz.sh 120 art_canvas_fuzzer=600
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
seconds=60
parallel=0
named=()
while [ $# -gt 0 ]; do
  case $1 in
    --budget) seconds=${2:?--budget takes a number of seconds}; shift 2 ;;
    --budget=*) seconds=${1#--budget=}; shift ;;
    --parallel) parallel=1; shift ;;
    -h | --help) sed -n '2,16p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    [0-9]*) seconds=$1; shift ;;
    *) named+=("$1"); shift ;;
  esac
done
case $seconds in '' | *[!0-9]*) echo "fuzz.sh: the budget is a number of seconds, not '$seconds'" >&2; exit 2 ;; esac
out="$top/build-fuzz"
"$top/scripts/install-deps.sh" test
(cd "$top" && cmake --preset fuzz >/dev/null)
targets=$(sed -n 's/^zol_fuzzer(\([a-z0-9_]*\) .*/\1/p' "$top/fuzz/CMakeLists.txt")
# Each line of the plan: a target and its budget.
plan=""
if [ ${#named[@]} -gt 0 ]; then
  for entry in "${named[@]}"; do
    name=${entry%%=*}
    budget=$seconds
    [ "$name" != "$entry" ] && budget=${entry#*=}
    case $budget in '' | *[!0-9]*) echo "fuzz.sh: '$entry': the budget is a number of seconds" >&2; exit 2 ;; esac
    if ! printf '%s\n' "$targets" | grep -qx "$name"; then echo "fuzz.sh: no target '$name'" >&2; exit 2; fi
    plan+="$name $budget"$'\n'
  done
else
  for name in $targets; do plan+="$name $seconds"$'\n'; done
fi
jobs=${JOBS:-1}
[ "$parallel" = 1 ] && jobs=$(printf '%s' "$plan" | grep -c .)
# shellcheck disable=SC2086
(cd "$top" && cmake --build --preset fuzz --target image_tool $targets)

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
  budget=$2
  mkdir -p "$out/corpus/$name"
  # shellcheck disable=SC2046
  if (cd "$out" && "$out/fuzz/$name" $(options_for "$name") -max_total_time="$budget" -timeout=10 \
      -artifact_prefix="$out/crashes/$name-" -print_final_stats=1 \
      "$out/corpus/$name" $(seeds_for "$name") >"$out/$name.log" 2>&1); then
    status=0
  else
    status=$?
  fi
  runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$out/$name.log" | grep -o '[0-9]*$' || true)
  coverage=$(grep -o 'cov: [0-9]* ft: [0-9]*' "$out/$name.log" | tail -n 1 || true)
  printf '%s: %s s, %s runs, %s, %s corpus files, exit %s (log: %s)\n' "$name" "$budget" "${runs:-no}" \
    "${coverage:-no coverage}" "$(find "$out/corpus/$name" -type f | wc -l)" "$status" "$out/$name.log"
  return $status
}
export -f run_one seeds_for options_for
export out seeds top
# shellcheck disable=SC2016 # the inner shell expands its own arguments
printf '%s' "$plan" | grep . | xargs -P "$jobs" -L 1 bash -c 'run_one "$0" "$1"' | tee "$out/summary.txt"
