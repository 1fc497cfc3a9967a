#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "app/harness/game_host.h"
#include "engine/platform/sdl_window.h"

namespace unread {

struct WindowSettings {
  int width = 405;
  int height = 720;
  std::optional<int> frames;              // quit after this many frames
  std::optional<std::string> screenshot;  // written from the last frame before quitting
  // Where the nodes are on screen, rewritten after every drawn frame (NodeRects), for tests
  // that drive the window from outside.
  std::optional<std::string> nodeRects;
  // What reads badly in the drawn frame (LayoutFaults), rewritten after every drawn frame.
  std::optional<std::string> layoutFaults;
  // The process ends with the loop (the desktop program). On Android the app process outlives
  // the game and may start it again, so the devices are handed back as usual.
  bool processEndsAfter = true;
};

// What to do where no window can be shown, after the reason.
inline constexpr std::string_view kNoWindowAdvice =
    "Run with --headless to play without a window (scripts, tests).";

// The game in a window: events in, one frame, present; paced by the display. In the background
// (see AppLifecycle) it runs no frame and waits for events; the preference store is written on
// the way there (at quit, the host's end writes it).
// Returns the process's exit status.
int RunWindowed(GameHost& host, const WindowSettings& settings);
// The same in a window already open (one that showed something else first), whose canvas is
// the host's.
int RunWindowed(GameHost& host, const WindowSettings& settings, engine::SdlWindow& window);

// The game's window, or null after an error line saying why it cannot be had.
std::unique_ptr<engine::SdlWindow> OpenGameWindow(const WindowSettings& settings,
                                                  engine::Vec2 canvasSize);

}  // namespace unread
