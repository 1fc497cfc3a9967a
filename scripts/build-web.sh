#!/usr/bin/env bash
# Builds the game as a page: installs what is missing (Debian's Emscripten, Chromium and Node.js
# for the tests), puts Debian's sources of SDL and the other libraries in place (once), builds
# them with the game (once per build folder) and the page into build/web/app/unread/
# (unread.html, .js, .wasm and the packed assets, unread.data). Serve it with
# scripts/play-web.sh. Extra arguments go to the build (for example --target unread).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh --web
third=platform/android/third_party
for source in SDL2 SDL2_image SDL2_ttf freetype yaml-cpp nlohmann_json googletest include/stb; do
  if [ ! -e "$third/$source" ]; then
    bash platform/android/fetch-sources.sh --libraries-only
    break
  fi
done
# Emscripten's JavaScript tools need acorn, which Debian keeps in its own Node.js tree.
export NODE_PATH=/usr/share/nodejs
# The page's tests compare it with the desktop build's game of the same sources: built too.
desktop=${UNREAD_DESKTOP_BUILD:-build/release}
cmake --preset "$(basename "$desktop")" >/dev/null
cmake --build --preset "$(basename "$desktop")" -j "$(nproc)" --target unread
cmake --preset web -DUNREAD_DESKTOP_GAME="$PWD/$desktop/app/unread/unread" >/dev/null
cmake --build --preset web -j "$(nproc)" "$@"
echo "The page: build/web/app/unread/unread.html (serve it with scripts/play-web.sh)" >&2
