# Cross-builds for 64-bit Arm Linux with Debian's cross compilers and its arm64 development
# packages, installed side by side with the native ones (multiarch) by
# `scripts/install-deps.sh --arm64`. The tests run under user-mode emulation through CTest.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)

set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)

# yaml-cpp's development package cannot be installed beside the native one, so the install
# script unpacks its arm64 build into the build tree instead; everything else is multiarch.
set(UNREAD_ARM64_EXTRA_ROOT "${CMAKE_CURRENT_LIST_DIR}/../../build/arm64-deps/usr")
set(CMAKE_FIND_ROOT_PATH "/usr" "${UNREAD_ARM64_EXTRA_ROOT}")
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE BOTH)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
set(CMAKE_PREFIX_PATH "${UNREAD_ARM64_EXTRA_ROOT}")

# The programs run on the arm64 loader and C library that multiarch installed under /, the
# emulator's default root. (Pointing it at the cross compiler's own copy of the C library
# instead makes every forked child spin forever.)
find_program(UNREAD_QEMU_AARCH64 qemu-aarch64)
if(UNREAD_QEMU_AARCH64)
  set(CMAKE_CROSSCOMPILING_EMULATOR "${UNREAD_QEMU_AARCH64}")
endif()
