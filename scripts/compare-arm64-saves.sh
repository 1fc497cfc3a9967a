#!/usr/bin/env bash
# Plays the same headless playthroughs, with the same seeds, on the native build and on the
# arm64 build under emulation, and checks that they leave the same save files and preferences,
# byte for byte. Needs both builds (scripts/test.sh and scripts/test-arm64.sh make them).
set -euo pipefail
cd "$(dirname "$0")/.."
native=${UNREAD_NATIVE_BUILD:-build/debug}/app/unread/unread
arm64=build/arm64/app/unread/unread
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
  for build in native arm64; do
    data=$work/$i-$build
    mkdir -p "$data"
    if [ "$saves" != - ]; then cp -a "$saves"/. "$data"/; fi
    if [ "$build" = native ]; then program=("$native"); else program=(qemu-aarch64 "$arm64"); fi
    # shellcheck disable=SC2086  # the arguments are words of the table above
    "${program[@]}" --headless --fast --assets assets --data-dir "$data" $args >"$work/$i-$build.log" 2>&1 \
      || { echo "the $build run of '$args' failed:" >&2; tail -5 "$work/$i-$build.log" >&2; failed=1; }
    rm -f "$data/unread.lock"
  done
  if diff -r "$work/$i-native" "$work/$i-arm64" >&2; then
    echo "same save files on x86-64 and arm64: $args ($(ls "$work/$i-native" | tr '\n' ' '))"
  else
    echo "the save files differ between x86-64 and arm64: $args" >&2
    failed=1
  fi
done
exit "$failed"
