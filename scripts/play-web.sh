#!/usr/bin/env bash
# Serves the page that scripts/build-web.sh made, on this machine only (127.0.0.1), and prints
# its address; open it in a browser. PORT=8000 by default; Ctrl+C stops it.
set -euo pipefail
cd "$(dirname "$0")/.."
page=build/web/app/unread
if [ ! -f "$page/unread.html" ]; then
  echo "The page is not built yet: run scripts/build-web.sh first." >&2
  exit 2
fi
exec node tests/web/serve.mjs "$page" "${PORT:-8000}"
