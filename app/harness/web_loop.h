#pragma once

#include "app/harness/game_host.h"
#include "app/harness/windowed_loop.h"

namespace unread {

// The game on a page: the browser calls one frame at a time (each display frame), so nothing
// here waits. A frame that is not yet due (nothing moves, no input) is skipped at the cost of a
// clock read. Never returns: the page's frames go on after the caller's code has stopped, with
// its objects (the host among them) left alive for them; quitting cancels the frames.
[[noreturn]] void RunInBrowser(GameHost& host, const WindowSettings& settings);

}  // namespace unread
