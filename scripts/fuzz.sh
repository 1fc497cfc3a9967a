#!/usr/bin/env bash
# Builds the fuzz targets with clang and runs each for a bounded time over its kept corpus.
# They are part of the sanitizer build (preset asan), which CI has built already; the `fuzz`
# preset builds them alone.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-20}
preset=${UNREAD_FUZZ_PRESET:-asan}
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset" -j "$(nproc)"
shopt -s nullglob
for exe in build/"$preset"/fuzz/*_fuzz; do
  name=$(basename "$exe")
  corpus=tests/fuzz_corpus/${name%_fuzz}
  work=$(mktemp -d)
  mkdir -p "$corpus"
  echo "fuzzing $name for ${seconds}s" >&2
  "$exe" -max_total_time="$seconds" -max_len=65536 -print_final_stats=0 "$work" "$corpus" >"$work/log" 2>&1 || {
    tail -n 60 "$work/log" >&2
    exit 1
  }
  rm -rf "$work"
done
