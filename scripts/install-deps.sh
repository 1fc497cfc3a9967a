#!/usr/bin/env bash
# Installs what a fresh Debian 12 machine lacks to build, test and play Unread.
# Debian packages only. Safe to run again: only what is missing is installed, and nothing that is
# already installed is upgraded (--no-upgrade, and a plan that would upgrade one is refused with
# its names, changing nothing: the machine is its owner's to upgrade).
#   scripts/install-deps.sh           the native build, its tests and the game
#   scripts/install-deps.sh --arm64   also the arm64 cross build and the emulator its tests run on
# UNREAD_ALLOW_UPGRADES=1 lets the plan upgrade installed packages where the new ones need it (a
# multiarch twin must have its native package's version): for machines that are the build's
# own, as CI's are (.ci/arm64 sets it under CI=true).
#   scripts/install-deps.sh --web     also the browser build (Debian's Emscripten, the tools that
#                                     unpack source packages) and its tests (Chromium, Node.js, npm)
set -euo pipefail
cd "$(dirname "$0")/.."

arm64=no
web=no
case "${1:-}" in
  "") ;;
  --arm64) arm64=yes ;;
  --web) web=yes ;;
  *) echo "usage: $0 [--arm64 | --web]" >&2; exit 2 ;;
esac

packages=(
  build-essential cmake ninja-build pkg-config clang libclang-rt-14-dev
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev libpng-dev libdeflate-dev libyaml-cpp-dev nlohmann-json3-dev libstb-dev
  fonts-dejavu-core fonts-dejavu-extra xvfb xauth graphviz librsvg2-bin sox
  xdotool python3
  strace
  imagemagick espeak-ng
)

sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi

# The packages named that are not installed.
missing_of() {
  local p
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "ok installed" || printf '%s\n' "$p"
  done
}

# apt's own plan for installing the arguments (a simulation, which changes nothing).
plan_of() {
  LC_ALL=C apt-get install -s --no-upgrade --no-install-recommends "$@"
}

# Installs the arguments, upgrading nothing. An arm64 twin of an installed native library must
# have the native one's version (multiarch), so a twin that would drag its native package up is
# asked for at the installed native version instead, a few rounds deep. If the plan still
# upgrades an installed package, nothing is done and the packages are named.
install_missing() {
  local wanted=("$@") plan upgrades name version round kept w pinned
  "${sudo_cmd[@]}" apt-get update -qq
  if [ "${UNREAD_ALLOW_UPGRADES:-}" = 1 ]; then
    # A machine that is the build's to change (CI's) takes what the packages need, installed
    # ones brought up to the versions their new twins must match included, and says which.
    upgrades=$(plan_of "${wanted[@]}" | sed -n 's/^Inst \([^ ]*\) \[\([^]]*\)\].*/\1/p' | tr '\n' ' ')
    [ -z "$upgrades" ] || echo "Upgrading, as UNREAD_ALLOW_UPGRADES=1 allows: $upgrades" >&2
    echo "Installing: ${wanted[*]}" >&2
    DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-upgrade \
      --no-install-recommends "${wanted[@]}"
    return
  fi
  for round in 1 2 3 4; do
    plan=$(plan_of "${wanted[@]}")
    upgrades=$(printf '%s\n' "$plan" | sed -n 's/^Inst \([^ ]*\) \[\([^]]*\)\].*/\1 \2/p')
    [ -n "$upgrades" ] || break
    pinned=no
    while read -r name version; do
      printf '%s\n' "$plan" | grep -q "^Inst $name:arm64 " || continue
      kept=()
      for w in "${wanted[@]}"; do [ "${w%%=*}" = "$name:arm64" ] || kept+=("$w"); done
      wanted=("${kept[@]}" "$name:arm64=$version")
      pinned=yes
    done <<<"$upgrades"
    [ "$pinned" = yes ] || break
  done
  if [ -n "$upgrades" ]; then
    echo "Installing ${*} would upgrade packages this machine already has:" >&2
    printf '  %s (installed: %s)\n' $upgrades >&2
    echo "Nothing was installed. Upgrade them yourself first (apt-get upgrade), then run this again." >&2
    return 1
  fi
  echo "Installing: ${wanted[*]}" >&2
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-upgrade \
    --no-install-recommends "${wanted[@]}"
}

mapfile -t missing < <(missing_of "${packages[@]}")
if [ ${#missing[@]} -gt 0 ]; then install_missing "${missing[@]}"; fi

if [ "$web" = yes ]; then
  web_packages=(emscripten dpkg-dev chromium)
  # Node.js and npm from Debian unless the machine has a Node.js of its own (whose npm comes
  # with it, and which Debian's npm package would fight).
  command -v node >/dev/null || web_packages+=(nodejs)
  command -v npm >/dev/null || web_packages+=(npm)
  mapfile -t missing < <(missing_of "${web_packages[@]}")
  if [ ${#missing[@]} -gt 0 ]; then install_missing "${missing[@]}"; fi
  exit 0
fi
[ "$arm64" = yes ] || exit 0

# The arm64 build: Debian's cross compilers, the emulator, and the arm64 development packages
# installed beside the native ones (multiarch).
arm64_packages=(
  crossbuild-essential-arm64 qemu-user
  libc6:arm64 libgtest-dev:arm64 libgmock-dev:arm64
  libsdl2-dev:arm64 libsdl2-ttf-dev:arm64 libsdl2-image-dev:arm64 libpng-dev:arm64 libstb-dev:arm64
  libyaml-cpp0.7:arm64
)
if ! dpkg --print-foreign-architectures | grep -qx arm64; then
  "${sudo_cmd[@]}" dpkg --add-architecture arm64
fi
mapfile -t missing < <(missing_of "${arm64_packages[@]}")
if [ ${#missing[@]} -gt 0 ]; then install_missing "${missing[@]}"; fi

# yaml-cpp's arm64 development package cannot be installed beside the native one (both own the
# same headers without declaring them shareable), and installing it removes the native one. Its
# files are unpacked into the build tree instead, where the arm64 toolchain file looks.
deps=build/arm64-deps
if [ ! -f "$deps/usr/lib/aarch64-linux-gnu/cmake/yaml-cpp/yaml-cpp-config.cmake" ]; then
  work=$(mktemp -d)
  # apt fetches as its own user where it has one; the folder must be writable to it.
  chown _apt "$work" 2>/dev/null || true
  (cd "$work" && apt-get download libyaml-cpp-dev:arm64 libyaml-cpp0.7:arm64 >/dev/null)
  mkdir -p "$deps"
  for deb in "$work"/*.deb; do dpkg -x "$deb" "$deps"; done
  rm -rf "$work"
fi
