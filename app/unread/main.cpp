// unread: the game. Windowed on the desktop; `--headless` runs the same game without a window or
// audio device, for scripted playthroughs and tests. On Android the same run is started by
// SDL's activity instead (android_main.cpp).

#include <string>
#include <vector>

#include "app/unread/run_unread.h"

int main(int argc, char** argv) {
  return unread::RunUnread(std::vector<std::string>(argv + 1, argv + argc),
                           unread::Launch::Program);
}
