#!/usr/bin/env bash
# Installs what a fresh Debian 12 machine lacks to build, test and play Unread.
# Debian packages only. Safe to run again: apt skips what is already there.
#   scripts/install-deps.sh           the native build, its tests and the game
#   scripts/install-deps.sh --arm64   also the arm64 cross build and the emulator its tests run on
set -euo pipefail
cd "$(dirname "$0")/.."

arm64=no
case "${1:-}" in
  "") ;;
  --arm64) arm64=yes ;;
  *) echo "usage: $0 [--arm64]" >&2; exit 2 ;;
esac

packages=(
  build-essential cmake ninja-build pkg-config clang libclang-rt-14-dev
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev libyaml-cpp-dev nlohmann-json3-dev libstb-dev
  fonts-dejavu-core fonts-dejavu-extra xvfb xauth graphviz sox
  xdotool python3
  strace
  imagemagick espeak-ng
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "ok installed" || missing+=("$p")
done

sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}" >&2
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
[ "$arm64" = yes ] || exit 0

# The arm64 build: Debian's cross compilers, the emulator, and the arm64 development packages
# installed beside the native ones (multiarch).
arm64_packages=(
  crossbuild-essential-arm64 qemu-user
  libc6:arm64 libgtest-dev:arm64 libgmock-dev:arm64
  libsdl2-dev:arm64 libsdl2-ttf-dev:arm64 libsdl2-image-dev:arm64 libstb-dev:arm64
  libyaml-cpp0.7:arm64
)
if ! dpkg --print-foreign-architectures | grep -qx arm64; then
  "${sudo_cmd[@]}" dpkg --add-architecture arm64
  "${sudo_cmd[@]}" apt-get update -qq
fi
missing=()
for p in "${arm64_packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}" >&2
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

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
