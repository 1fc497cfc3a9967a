#!/usr/bin/env bash
# Makes the README's screenshots in docs/screenshots/ by playing docs/screenshots.script
# headless on an empty data directory. Needs a built game (cmake --build --preset debug).
# Run from the repository's top folder; GAME=path/to/unread picks another build.
set -euo pipefail
game=${GAME:-build/debug/app/unread/unread}
top=$(pwd)
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
mkdir -p docs/screenshots
cd docs/screenshots
"$top/$game" --headless --fast --assets "$top/assets" --data-dir "$data" \
  --script "$top/docs/screenshots.script" >/dev/null 2>"$data/log" || { cat "$data/log" >&2; exit 1; }
