#!/usr/bin/env bash
# The play command: installs what is missing, builds the release configuration and starts the
# game in a window. Extra arguments go to the game (for example --data-dir DIR).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release -j "$(nproc)" --target unread unread-content
exec build/release/app/unread/unread --assets assets "$@"
