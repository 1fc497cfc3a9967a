// unread: the game. Windowed on the desktop; `--headless` runs the same game without a window or
// audio device, for scripted playthroughs and tests. On Android the same run is started by
// SDL's activity instead (android_main.cpp).

#include <string>
#include <vector>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "app/unread/run_unread.h"

int main(int argc, char** argv) {
#if defined(__GLIBC__)
  // Decoded pictures and the surfaces textures are made from are large and short-lived. By
  // default glibc raises its threshold for mapping a block of its own to the size of each such
  // block freed, so the next ones come from the heap, which keeps the freed space for good: a
  // fixed threshold hands each back to the system when it goes (about 1 MB less at the peak on
  // the phone's lock screen, with the software renderer).
  constexpr int kOwnMappingBytes = 128 * 1024;
  mallopt(M_MMAP_THRESHOLD, kOwnMappingBytes);
  mallopt(M_TRIM_THRESHOLD, kOwnMappingBytes);
#endif
  return unread::RunUnread(std::vector<std::string>(argv + 1, argv + argc),
                           unread::Launch::Program);
}
