#!/usr/bin/env bash
# Plays generated stories of 15, 150 and 1,500 conversations (bench/story_scale/make_story.py)
# headless and --fast, each on a fresh data folder, and prints the median wall time, the peak
# RSS and the ratio to the 150-conversation story; also how long `unread-content check` takes
# on each. A figure, not a test: compare the figures of one run.
#   bash bench/story_scale/run.sh [ROUNDS] [GAME] [CONTENT_TOOL]
# (the release preset's programs by default; built first).
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
rounds=${1:-3}
game=${2:-$root/build/release/app/unread/unread}
tool=${3:-$root/build/release/app/unread_content/unread-content}
if [ $# -lt 2 ]; then
  cmake --preset release -S "$root" >/dev/null
  cmake --build "$root/build/release" --target unread unread-content -j 6 >/dev/null
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# "SECONDS KB" of one timed run of the remaining arguments, its output in $work/out.txt.
timed() {
  /usr/bin/time -f "%e %M" -o "$work/time.txt" "$@" >"$work/out.txt" 2>&1 || {
    echo "failed: $*" >&2
    tail -n 5 "$work/out.txt" >&2
    exit 1
  }
  cat "$work/time.txt"
}
# The same for the content check, whose findings do not matter here (the game's own conversations
# are left out of the inbox, which it reports): only its time is read.
timed_check() {
  /usr/bin/time -f "%e %M" -o "$work/time.txt" "$@" >"$work/check.txt" 2>&1 || true
  tail -n 1 "$work/time.txt"  # after time's note of the exit status
}
median() { sort -g | sed -n "$(((rounds + 1) / 2))p"; }

printf '%-14s %12s %10s %14s %10s %12s\n' conversations "play (s)" "RSS (MB)" "x 150-story" \
  "log lines" "check (s)"
declare -A play
for n in 15 150 1500; do
  python3 "$root/bench/story_scale/make_story.py" "$n" "$work/s$n" "$work/s$n.script"
  plays=() rss=() checks=()
  for ((r = 0; r < rounds; r++)); do
    rm -rf "$work/data" && mkdir -p "$work/data"
    read -r t m < <(timed "$game" --headless --fast --assets "$work/s$n" \
      --script "$work/s$n.script" --data-dir "$work/data")
    plays+=("$t") rss+=("$m")
    lines=$(wc -l <"$work/out.txt")
    read -r c _ < <(timed_check "$tool" --assets "$work/s$n" check)
    checks+=("$c")
  done
  play[$n]=$(printf '%s\n' "${plays[@]}" | median)
  mb=$(printf '%s\n' "${rss[@]}" | median | awk '{ printf "%.1f", $1 / 1024 }')
  ratio=$([ -n "${play[150]:-}" ] && awk -v a="${play[$n]}" -v b="${play[150]}" \
    'BEGIN { printf "%.2fx", a / b }' || echo "-")
  printf '%-14s %12s %10s %14s %10s %12s\n' "$n" "${play[$n]}" "$mb" "$ratio" "$lines" \
    "$(printf '%s\n' "${checks[@]}" | median)"
done
