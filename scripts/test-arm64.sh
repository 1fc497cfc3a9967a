#!/usr/bin/env bash
# The test command for the phone's processor: installs the arm64 cross toolchain, its
# development packages and the user-mode emulator, cross-builds the game, the content tool and
# the tests for 64-bit Arm Linux, and runs every test under the emulator through CTest.
# Exits 3, having changed nothing, where the arm64 packages or the emulator cannot be had.
set -euo pipefail
cd "$(dirname "$0")/.."
if ! bash scripts/install-deps.sh --arm64; then
  echo "arm64: the cross toolchain, the arm64 packages or the emulator could not be installed" >&2
  exit 3
fi
if ! qemu-aarch64 -version >/dev/null 2>&1; then
  echo "arm64: the emulator qemu-aarch64 does not run on this machine" >&2
  exit 3
fi
cmake --preset arm64 >/dev/null
cmake --build --preset arm64 -j "$(nproc)"
ctest --preset arm64 -j "$(nproc)"
