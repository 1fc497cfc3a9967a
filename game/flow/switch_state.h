#pragma once

#include "engine/core/component.h"
#include "engine/ui/transition_settings.h"

namespace game {

// The handlers that scene data attaches to the phone's and the title screen's controls. For
// now it holds the two scene handlers; the screen-switching handlers join it with the screen
// states.
class SwitchState : public engine::Component {
 public:
  // The look and timing of the transitions this component's handlers play.
  engine::TransitionSettings transition;

  // Load the play or the title scene through the scene-level state machine, then run the game
  // clock at once, before the new scene has finished loading.
  void SwitchToPlayScene();
  void SwitchToTitleScene();

  // Plays the transition and shows the apps screen at its cut point (the moderation game's
  // "Continue"). Interim until the screen states exist: see switch_state_interim.cpp.
  void TransitionToAppState();
};

}  // namespace game
