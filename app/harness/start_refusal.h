#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/harness/game_host.h"
#include "app/harness/windowed_loop.h"
#include "engine/platform/sdl_window.h"

namespace unread {

// A game that refused to start, in its window: the refusal screen (RefusalScreen) until the
// player quits. With --watch (settings.watch) the story's files are watched as the live
// reload watches them, and once a change has settled the game is tried again: still refused,
// the screen shows the new findings; started, the game is handed back to be played in the same
// window. The terminal gets the same listing at each try.
//
// Returns the started game, or null when the player quit (Quit, Escape, closing the window).
// `shown` gives the window's settings (its node rectangles for tests are kept up to date too).
std::unique_ptr<GameHost> ShowStartRefusal(engine::SdlWindow& window, const HostSettings& settings,
                                           const WindowSettings& shown, std::string error,
                                           std::vector<std::string> findings);

}  // namespace unread
