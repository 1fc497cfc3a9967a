#!/usr/bin/env bash
# Makes the README's screenshots in docs/screenshots/ by playing docs/screenshots.script
# headless on an empty data directory. Needs a built game (cmake --build --preset debug).
# Run from the repository's top folder. GAME=path/to/unread picks another build (relative to
# the top folder, or absolute), OUT=folder writes the pictures elsewhere (CTest plays the
# script this way, so that a script gone stale fails a test), EMULATOR runs the game under one.
set -euo pipefail
top=$(pwd)
game=${GAME:-build/debug/app/unread/unread}
[[ $game = /* ]] || game=$top/$game
out=${OUT:-docs/screenshots}
[[ $out = /* ]] || out=$top/$out
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
mkdir -p "$out"
cd "$out"
# shellcheck disable=SC2086 # the emulator is a command with its own words
${EMULATOR:-} "$game" --headless --fast --assets "$top/assets" --data-dir "$data" \
  --script "$top/docs/screenshots.script" >/dev/null 2>"$data/log" || { cat "$data/log" >&2; exit 1; }
