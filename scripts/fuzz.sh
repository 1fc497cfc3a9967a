#!/usr/bin/env bash
# Builds the fuzz targets with clang and runs each for a bounded time over its kept corpus.
# They are part of the sanitizer build (preset asan), which CI has built already; the `fuzz`
# preset builds them alone.
#
#   bash scripts/fuzz.sh [SECONDS] [--long] [--parallel N] [--only NAME]
#
#   SECONDS       per target; 20 by default (the short run of CI)
#   --long        the longer run before a release: 600 seconds per target
#   --parallel N  N targets at a time, at low priority (default 1)
#   --only NAME   that target alone (scene_loader_fuzz, content_fuzz, ...)
#
# Prints each target's executions and findings (crashes, leaks, timeouts, running out of
# memory); the inputs that found something are kept under build/<preset>/fuzz-findings/<target>/
# and the run fails. New inputs found on the way are not added to the kept corpus.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=20
parallel=1
only=""
while [ $# -gt 0 ]; do
  case "$1" in
    --long) seconds=600 ;;
    --parallel) parallel=$2; shift ;;
    --only) only=$2; shift ;;
    [0-9]*) seconds=$1 ;;
    *) echo "fuzz.sh: unknown argument $1" >&2; exit 2 ;;
  esac
  shift
done
preset=${UNREAD_FUZZ_PRESET:-asan}
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset" -j "$(nproc)"

findings_root=build/$preset/fuzz-findings
results=$(mktemp -d)
trap 'rm -rf "$results"' EXIT

# One target: its figures go to $results/<name>, its findings to $findings_root/<name>/.
run_target() {
  local exe=$1 name corpus work findings
  name=$(basename "$exe")
  corpus=tests/fuzz_corpus/${name%_fuzz}
  work=$(mktemp -d)
  findings=$findings_root/$name
  rm -rf "$findings"
  mkdir -p "$corpus" "$findings"
  echo "fuzzing $name for ${seconds}s" >&2
  local status=0
  nice "$exe" -max_total_time="$seconds" -max_len=65536 -print_final_stats=1 \
    -artifact_prefix="$findings/" "$work" "$corpus" >"$work/log" 2>&1 || status=$?
  local runs found
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$work/log" | tail -n 1)
  found=$(find "$findings" -type f | wc -l)
  echo "$name: ${runs:-?} executions in ${seconds}s, $found findings" >"$results/$name"
  if [ "$status" -ne 0 ] || [ "$found" -ne 0 ]; then
    tail -n 60 "$work/log" >"$results/$name.log"
  else
    rmdir "$findings"
  fi
  rm -rf "$work"
}

shopt -s nullglob
for exe in build/"$preset"/fuzz/*_fuzz; do
  if [ -n "$only" ] && [ "$(basename "$exe")" != "$only" ]; then continue; fi
  while [ "$(jobs -rp | wc -l)" -ge "$parallel" ]; do wait -n || true; done
  run_target "$exe" &
done
wait

failed=0
for figures in "$results"/*; do
  case "$figures" in *.log) continue ;; esac
  cat "$figures"
  if [ -f "$figures.log" ]; then
    cat "$figures.log" >&2
    failed=1
  fi
done
exit "$failed"
