// Starts the game the way SDL's activity does on Android, so that the Android entry
// (app/unread/android_main.cpp, linked in here) is played on the desktop: SDL_main is called on a
// thread of its own with "app_process" before the activity's arguments, in a process that goes
// on after the game ends and may start it again. After each start SDL must have nothing left
// running, or the next start in the same process would find it taken.
//
//   unread_activity_launch ARGS... [-- ARGS...]...    one start for each group of arguments
//
// Prints one line a start and exits with the first start's failing status (3 when SDL was left
// running), 0 when every start ended well.

#include <SDL.h>

#include <cstdio>
#include <string>
#include <thread>
#include <vector>

int main(int argc, char** argv) {
  std::vector<std::vector<std::string>> starts(1);
  for (int i = 1; i < argc; ++i) {
    if (std::string(argv[i]) == "--") {
      starts.emplace_back();
    } else {
      starts.back().emplace_back(argv[i]);
    }
  }
  for (std::size_t start = 0; start < starts.size(); ++start) {
    std::vector<std::string> words{"app_process"};
    words.insert(words.end(), starts[start].begin(), starts[start].end());
    std::vector<char*> arguments;
    for (std::string& word : words) arguments.push_back(word.data());
    arguments.push_back(nullptr);
    int status = -1;
    std::thread sdlThread(
        [&] { status = SDL_main(static_cast<int>(words.size()), arguments.data()); });
    sdlThread.join();
    const Uint32 left = SDL_WasInit(SDL_INIT_EVERYTHING);
    std::printf("start %zu ended with %d; SDL subsystems left running: 0x%x\n", start + 1, status,
                static_cast<unsigned>(left));
    std::fflush(stdout);
    if (status != 0) return status;
    if (left != 0) return 3;
  }
  return 0;
}
