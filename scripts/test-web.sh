#!/usr/bin/env bash
# The browser build's tests: builds the page when needed (scripts/build-web.sh), installs the
# browser driver (npm's playwright-core, at the version package-lock.json pins), then runs the
# unit tests under Node.js and the page's tests in Debian's headless Chromium
# (`ctest --preset web`: the tests labelled "native" are left out, tests/native_only.cmake).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build-web.sh
if [ ! -f tests/web/node_modules/playwright-core/package.json ]; then
  (cd tests/web && npm ci --no-audit --no-fund --loglevel=error)
fi
ctest --preset web -j "$(nproc)"
