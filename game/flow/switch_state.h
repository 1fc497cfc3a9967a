#pragma once

#include <string_view>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/transition_effect.h"
#include "engine/ui/transition_settings.h"
#include "game/messaging/apps_screen_transition.h"

namespace game {

class FlowBaseState;
class FlowStateManager;

// The handlers that scene data attaches to the phone's and the title screen's controls.
//
// A transition handler plays the transition effect and subscribes one of this component's
// cut-point handlers to its cut point; that handler switches the screen state while the
// screen is covered and removes its own subscription. A control tapped twice before the cut
// point subscribes twice, so the target state is entered twice. With the player's
// reduced-motion setting the transition is a cut: the screen changes at once.
//
// Several may live in a scene; each records the effect its own handlers played and removes
// only its own subscriptions. A handler that needs the transition effect or the screen state
// machine and finds none says so in a warning and does nothing.
class SwitchState : public engine::Component, public AppsScreenTransition {
 public:
  // Set in the scene: the look and timing of the transitions this component's handlers play.
  engine::TransitionSettings transition;
  // Kept by the code: the effect the last transition handler played on this component.
  engine::Ref<engine::TransitionEffect> transitionEffect;

  // Transition handlers: each plays the transition and switches at its cut point.
  void TransitionToAppState() override;
  void TransitionToGalleryState();
  void TransitionBack();
  void TransitionToInboxState();
  void TransitionToProfileState();
  void TransitionToJudgeState();
  // Always leads to the apps screen, and says why: no moderation game is chosen for a message.
  void TransitionToJudgeStateOrAppState();
  void TransitionToDialogueState();
  void TransitionToSettingsState();

  // Cut-point handlers: switch now, then remove one subscription of themselves from the effect
  // recorded above (none when they were attached to a control directly).
  void SwitchToAppsState();
  void SwitchToSettingsState();
  void SwitchToProfileState();
  void SwitchToDialogueState();
  void SwitchToJudgeState();
  void SwitchToGalleryState();
  void SwitchToInboxState();
  // The title screen from the apps and settings screens, the apps screen from every other.
  void BackButtonPressed();
  // Through the judge screen (its entry and exit both run) to the apps screen.
  void SwitchToJudgeStateOrAppState();

  // The title screen at once, without a transition.
  void SwitchToTitleState();

  // Load the play or the title scene through the scene-level state machine, then run the game
  // clock at once, before the new scene has finished loading.
  void SwitchToPlayScene();
  void SwitchToTitleScene();

 private:
  using CutPointHandler = void (SwitchState::*)();
  using Target = FlowBaseState& (*)(FlowStateManager&);

  void TransitionWith(CutPointHandler handler, std::string_view name);
  void SwitchAtCutPoint(Target target, CutPointHandler self, std::string_view name);
  // The settings played: `transition`, or a cut when the player asked for less motion.
  engine::TransitionSettings PlayedTransition() const;
};

}  // namespace game
