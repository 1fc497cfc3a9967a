#!/usr/bin/env bash
# Puts in place what the Android build needs and this repository does not keep, taken from
# Debian's source packages of the very versions the desktop build is made with (installed by
# scripts/install-deps.sh), so the phone runs the SDL the tests run:
#   third_party/SDL2 SDL2_image SDL2_ttf freetype yaml-cpp nlohmann_json
#                                     built from source by the Android section (cmake/Android.cmake)
#   third_party/include/stb           the stb headers, copied from the installed libstb-dev
#   app/src/main/java/org/libsdl/app  SDL's Java activity, from SDL's own android-project
# Debian's SDL source leaves android-project out (its debian/copyright, Files-Excluded), so the
# Java files come from SDL's own source release of the same version, unpacked anywhere:
#   platform/android/fetch-sources.sh [--sdl-java SDL2-2.26.5]
# The browser build (scripts/build-web.sh) uses the same libraries, and GoogleTest for its unit
# tests, and no Java:
#   platform/android/fetch-sources.sh --libraries-only
# apt fetches the sources with a configuration of its own, made from this machine's package
# sources with "deb-src" for "deb", so the machine's settings stay as they are. Run it again to
# refresh: it replaces what it put in place before.
set -euo pipefail
sdl_java=""
libraries_only=no
case "${1:-}" in
  "") ;;
  --libraries-only) libraries_only=yes ;;
  --sdl-java)
    [ -n "${2:-}" ] || { echo "--sdl-java needs the folder of an SDL source release" >&2; exit 2; }
    sdl_java=$(cd "$2" && pwd)
    ;;
  *) echo "usage: $0 [--sdl-java SDL-SOURCE-FOLDER | --libraries-only]" >&2; exit 2 ;;
esac
here=$(cd "$(dirname "$0")" && pwd)
third=$here/third_party
java=$here/app/src/main/java/org/libsdl/app
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

for tool in apt-get dpkg-source dpkg-query; do
  command -v "$tool" >/dev/null || { echo "$tool is needed (a Debian machine)" >&2; exit 1; }
done
if [ ! -d /usr/include/stb ]; then
  echo "the stb headers are missing: run scripts/install-deps.sh first" >&2
  exit 1
fi

# The machine's package sources, as source-package sources, in apt settings of our own.
apt_dir=$work/apt
mkdir -p "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial" "$apt_dir/parts" "$work/src"
: >"$apt_dir/sources.list"
if [ -f /etc/apt/sources.list ]; then
  sed -n 's/^deb[[:space:]]/deb-src /p' /etc/apt/sources.list >>"$apt_dir/sources.list"
fi
for f in /etc/apt/sources.list.d/*.list; do
  [ -e "$f" ] && sed -n 's/^deb[[:space:]]/deb-src /p' "$f" >>"$apt_dir/sources.list"
done
for f in /etc/apt/sources.list.d/*.sources; do
  [ -e "$f" ] && sed 's/^Types:.*/Types: deb-src/' "$f" >"$apt_dir/parts/$(basename "$f")"
done
apt=(apt-get -qq -o "Dir::Etc::SourceList=$apt_dir/sources.list"
     -o "Dir::Etc::SourceParts=$apt_dir/parts" -o "Dir::State::Lists=$apt_dir/lists"
     -o "Dir::Cache=$apt_dir/cache")
# As root, apt downloads as its own user, which must be able to write there.
chown -R _apt "$work" 2>/dev/null || true
"${apt[@]}" update

# Fetches the source package of an installed development package into third_party/NAME.
fetch() {
  local dev=$1 name=$2 source_pkg folder
  # One line an installed architecture (arm64 beside amd64, say); they are one version.
  source_pkg=$(dpkg-query -W -f='${source:Package}=${source:Version}\n' "$dev" | head -n 1)
  [ -n "$source_pkg" ] || {
    echo "$dev is not installed: run scripts/install-deps.sh first" >&2
    exit 1
  }
  echo "$name: Debian's $source_pkg" >&2
  mkdir -p "$work/src/$name"
  chown _apt "$work/src/$name" 2>/dev/null || true
  (cd "$work/src/$name" && "${apt[@]}" source "$source_pkg" >/dev/null)
  folder=$(find "$work/src/$name" -mindepth 1 -maxdepth 1 -type d | head -n 1)
  [ -n "$folder" ] || { echo "apt unpacked nothing for $source_pkg" >&2; exit 1; }
  rm -rf "${third:?}/$name"
  mkdir -p "$third"
  mv "$folder" "$third/$name"
}

fetch libsdl2-dev SDL2
fetch libsdl2-image-dev SDL2_image
fetch libsdl2-ttf-dev SDL2_ttf
fetch libfreetype-dev freetype
fetch libyaml-cpp-dev yaml-cpp
fetch nlohmann-json3-dev nlohmann_json
fetch libgtest-dev googletest

rm -rf "$third/include"
mkdir -p "$third/include"
cp -r /usr/include/stb "$third/include/stb"
# SDL_image decodes PNG and JPEG with stb_image (no libpng or libjpeg to build); Debian's source
# leaves out the copy SDL_image carries, so the installed one takes its place.
[ -f "$third/SDL2_image/stb_image.h" ] || cp /usr/include/stb/stb_image.h "$third/SDL2_image/"
echo "In place: $(cd "$third" && echo *)" >&2
[ "$libraries_only" = no ] || exit 0

# SDL's Java side must be the SDL that is built: the same version, line for line.
version_of() {
  awk '/#define SDL_(MAJOR|MINOR)_VERSION|#define SDL_PATCHLEVEL/ {v = v (v ? "." : "") $3} END {print v}' \
    "$1/include/SDL_version.h"
}
want=$(version_of "$third/SDL2")
activity=app/src/main/java/org/libsdl/app
candidates=("$third/SDL2/android-project/$activity")
[ -z "$sdl_java" ] || candidates=("$sdl_java/android-project/$activity" "${candidates[@]}")
for candidate in "${candidates[@]}"; do
  if [ -f "$candidate/SDLActivity.java" ]; then
    tree=${candidate%/android-project/*}
    if [ "$(version_of "$tree")" != "$want" ]; then
      echo "$tree is SDL $(version_of "$tree"); the build uses SDL $want" >&2
      exit 1
    fi
    rm -rf "$java"
    mkdir -p "$java"
    cp "$candidate/"*.java "$java/"
    echo "SDL $want's Java sources are in ${java#"$here"/}" >&2
    exit 0
  fi
done
echo "SDL's Java sources are still missing: Debian's SDL source leaves them out. Unpack SDL" \
     "$want's own source release and run: $0 --sdl-java <its folder>" >&2
exit 3
