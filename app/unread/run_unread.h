#pragma once

#include <string>
#include <vector>

namespace unread {

// How the game was started: as the desktop program, or by SDL's activity on Android, which
// loads the game's library into an app process that outlives the game and may start it again.
// A launch by the activity finds the assets in the package (beside their index) unless told
// otherwise, starts from a clean process-wide state, and hands every device back at the end.
enum class Launch { Program, Activity };

// The game, from its command line to its exit status: the options, the playthrough script,
// the host, then a headless or windowed run. `arguments` leave out the program's name.
int RunUnread(const std::vector<std::string>& arguments, Launch launch);

}  // namespace unread
