#pragma once

#include "app/harness/game_host.h"
#include "engine/platform/sdl_window.h"

namespace unread {

// What the game does when the platform sends it away and brings it back. A phone may end an app
// in the background without a word, so going away writes the preferences at once (the save
// files are written as things happen). While away no frame runs and the sound is suspended:
// the game clock simply does not move, with no pause state and no change of time scale, and
// everything goes on where it was when the game comes back.
class AppLifecycle {
 public:
  explicit AppLifecycle(GameHost& host) : host_(host) {}

  // The platform's news of one pump of events.
  void Apply(const engine::WindowEvents& events);
  // Away: the loop runs no frame and only waits for events.
  bool Suspended() const { return suspended_; }

 private:
  GameHost& host_;
  bool suspended_ = false;
};

}  // namespace unread
