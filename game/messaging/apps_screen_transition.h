#pragma once

namespace game {

// What the moderation game's results button leads to after a pass: back to the apps screen,
// through the transition. The navigation handler that scene data puts in the results panel
// (the screen flow's SwitchState) provides it; the moderation game finds it there by this
// name, so it leads on without knowing the screen flow above it.
class AppsScreenTransition {
 public:
  virtual void TransitionToAppState() = 0;

 protected:
  ~AppsScreenTransition() = default;
};

}  // namespace game
