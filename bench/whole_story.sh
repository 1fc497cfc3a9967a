#!/usr/bin/env bash
# Plays the story's playthrough scripts on a release build, --fast and headless, each on a fresh
# data folder, and prints the wall time of each and the total. Each
# *_answers script is one whole-story playthrough.
# A figure, not a test: these machines are shared, so compare figures of one run only.
#   bash bench/whole_story.sh [ROUNDS]       (builds the release preset's game first)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
rounds=${1:-5}
game=$root/build/release/app/unread/unread
story=$root/tests/fixtures/app/story

cmake --preset release -S "$root" >/dev/null
cmake --build "$root/build/release" --target unread -j 6 >/dev/null

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Seconds taken by one run of SCRIPT on a fresh data folder (DATA, emptied first).
play() {
  local script=$1 data=$2 start end
  rm -rf "$data" && mkdir -p "$data"
  start=$(date +%s.%N)
  if ! "$game" --headless --fast --assets "$root/assets" --script "$script" --data-dir "$data" \
      >"$work/out.txt" 2>&1; then
    echo "$(basename "$script") failed:" >&2
    tail -n 5 "$work/out.txt" >&2
    exit 1
  fi
  end=$(date +%s.%N)
  awk -v a="$start" -v b="$end" 'BEGIN { printf "%.4f\n", b - a }'
}

printf '%-26s %10s %10s %10s\n' script "best (s)" "median (s)" "worst (s)"
total=0
for script in "$story"/first_answers.script "$story"/second_answers.script "$story"/reset_night.script; do
  times=()
  for ((r = 0; r < rounds; r++)); do times+=("$(play "$script" "$work/data")"); done
  sorted=$(printf '%s\n' "${times[@]}" | sort -g)
  best=$(head -n 1 <<<"$sorted")
  worst=$(tail -n 1 <<<"$sorted")
  median=$(sed -n "$(((rounds + 1) / 2))p" <<<"$sorted")
  printf '%-26s %10.3f %10.3f %10.3f\n' "$(basename "$script")" "$best" "$median" "$worst"
  total=$(awk -v a="$total" -v b="$median" 'BEGIN { printf "%.4f", a + b }')
done
printf '%-26s %10s %10.3f\n' "total (sum of medians)" "" "$total"
