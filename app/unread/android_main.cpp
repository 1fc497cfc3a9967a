// The game as SDL's activity starts it on Android. The activity (UnreadActivity) loads this
// library, libunread.so, after SDL's own, and calls SDL_main on a thread of its own with the
// arguments it gives (none: the game's defaults). The assets are read from the package beside
// their index; saves and preferences go to SDL's preference path, which on the device is the
// app's private files folder. The app process may outlive a run and start another one.

#include <SDL_main.h>

#include <string>
#include <vector>

#include "app/unread/run_unread.h"

extern "C" int SDL_main(int argc, char* argv[]) {
  std::vector<std::string> arguments;
  // argv[0] names the app process, as a program's names the program.
  for (int i = 1; i < argc; ++i) arguments.emplace_back(argv[i]);
  return unread::RunUnread(arguments, unread::Launch::Activity);
}
