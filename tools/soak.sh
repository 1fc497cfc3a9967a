#!/usr/bin/env bash
# The soak: at least 10,000 random kills (SIGKILL) through the whole bundled story and the
# settings reset, every save checked after each restart; prints the kills, the damaged, lost and
# half-done counts and the wall time, and exits 1 unless all three are 0 (tools/soak.py says
# what each means). Not a CTest test: it takes minutes. Bounded: it stops after --max-minutes
# (40 unless given) however many kills are made, and then fails if they are fewer than asked.
#   bash tools/soak.sh [--kills N] [--jobs J] [--max-minutes M] [--seed S]
# Builds the release preset's game first; needs strace (scripts/install-deps.sh).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cmake --preset release -S "$root" >/dev/null
cmake --build "$root/build/release" --target unread -j "$(nproc)" >/dev/null
exec python3 "$root/tools/soak.py" "$@"
