#pragma once

namespace game {

// How the player (or a test script) started the game, for the components that follow it. The
// program provides one as an engine service; without one, every option is off.
struct LaunchOptions {
  // No typing pauses: the chat runs a conversation a line a frame (GameManager's devMode).
  bool fast = false;
};

}  // namespace game
