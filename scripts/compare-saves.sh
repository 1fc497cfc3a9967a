#!/usr/bin/env bash
# Plays the same headless playthroughs, with the same seeds, on the native build and on another
# build of the same game, and checks that they leave the same save files and preferences, byte
# for byte:
#   scripts/compare-saves.sh arm64   the arm64 build under emulation (scripts/test-arm64.sh)
#   scripts/compare-saves.sh web     the browser build's game under Node.js (scripts/build-web.sh)
# Needs both builds (scripts/test.sh makes the native one).
set -euo pipefail
cd "$(dirname "$0")/.."
native=${UNREAD_NATIVE_BUILD:-build/debug}/app/unread/unread
case "${1:-}" in
  arm64) other=(qemu-aarch64 build/arm64/app/unread/unread); where="x86-64 and arm64" ;;
  web) other=(node --no-experimental-fetch build/web/app/unread/unread-node.js)
       where="the desktop and the browser build" ;;
  *) echo "usage: $0 arm64|web" >&2; exit 2 ;;
esac
fixtures=tests/fixtures/app
# Each run: the saves it starts from (or -), then the game's arguments.
runs=(
  "$fixtures/collected --seed 4 --scene PlayScene --script $fixtures/moderation.script"
  "- --script $fixtures/earlier_training.script"
  "- --script $fixtures/story/first_answers.script"
  "- --script $fixtures/story/second_answers.script"
)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0
for i in "${!runs[@]}"; do
  read -r saves args <<<"${runs[$i]}"
  for build in native other; do
    data=$work/$i-$build
    mkdir -p "$data"
    if [ "$saves" != - ]; then cp -a "$saves"/. "$data"/; fi
    if [ "$build" = native ]; then program=("$native"); else program=("${other[@]}"); fi
    # shellcheck disable=SC2086  # the arguments are words of the table above
    "${program[@]}" --headless --fast --assets assets --data-dir "$data" $args >"$work/$i-$build.log" 2>&1 \
      || { echo "the $build run of '$args' failed:" >&2; tail -5 "$work/$i-$build.log" >&2; failed=1; }
    rm -f "$data/unread.lock"
  done
  if diff -r "$work/$i-native" "$work/$i-other" >&2; then
    echo "same save files on $where: $args ($(ls "$work/$i-native" | tr '\n' ' '))"
  else
    echo "the save files differ between $where: $args" >&2
    failed=1
  fi
done
exit "$failed"
