#!/usr/bin/env bash
# Start-up with and without the kept story check: launches the release game headless for one
# frame ROUNDS times each way, interleaved, and prints the median wall time and CPU (user+sys) of
# a launch. "without" starts each time on a fresh data folder, so the story is checked in full;
# "with" starts on a folder whose check (and the trees of the files it read) was kept by an
# earlier start; "with the check, not the trees" takes the kept check alone, so every record and
# the title scene are read with yaml-cpp. A figure, not a test.
#   bash bench/startup_check.sh [ROUNDS] [ASSETS] [GAME]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
rounds=${1:-20}
assets=${2:-$root/assets}
game=${3:-$root/build/release/app/unread/unread}
[ $# -ge 3 ] || cmake --build "$root/build/release" --target unread -j 6 >/dev/null
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
launch() {  # prints "wall cpu" in ms
  local TIMEFORMAT="%3R %3U %3S"
  { time "$game" --headless --frames 1 --assets "$assets" --data-dir "$1" >/dev/null 2>&1; } \
    2>"$work/t"
  awk '{ printf "%.1f %.1f\n", $1 * 1000, ($2 + $3) * 1000 }' "$work/t"
}
"$game" --headless --frames 1 --assets "$assets" --data-dir "$work/kept" >/dev/null 2>&1
: >"$work/without" && : >"$work/with" && : >"$work/check"
checkOnly() {  # a fresh folder beside which only the kept check lies
  cp "$work/kept.storyCheck.cache" "$work/check$1.storyCheck.cache"
  launch "$work/check$1"
}
for ((r = 0; r < rounds; r++)); do
  if ((r % 2)); then
    launch "$work/kept" >>"$work/with"
    checkOnly "$r" >>"$work/check"
    launch "$work/fresh$r" >>"$work/without"
  else
    launch "$work/fresh$r" >>"$work/without"
    checkOnly "$r" >>"$work/check"
    launch "$work/kept" >>"$work/with"
  fi
done
median() { sort -g | sed -n "$(((rounds + 1) / 2))p"; }
printf '%-32s %12s %12s\n' "one-frame headless launch" "wall (ms)" "CPU (ms)"
for way in without check with; do
  case $way in
    without) label="without the kept check" ;;
    check) label="with the check, not the trees" ;;
    with) label="with the check and the trees" ;;
  esac
  printf '%-32s %12s %12s\n' "$label" "$(cut -d' ' -f1 "$work/$way" | median)" \
    "$(cut -d' ' -f2 "$work/$way" | median)"
done
