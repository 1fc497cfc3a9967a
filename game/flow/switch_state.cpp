/*
 * Turns presses on controls into state switches. A transition handler goes through TransitionWith,
 * which subscribes the matching cut-point handler to the effect and plays it. At the cut point
 * that handler calls SwitchAtCutPoint, which has the flow manager switch and then drops one
 * subscription. The two halves share transitionEffect, so it has to be recorded before the effect
 * plays. The title-state and scene handlers use no effect and call their manager directly.
 */
#include "game/flow/switch_state.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "game/flow/flow_state_manager.h"
#include "game/flow/game_state_manager.h"
#include "game/flow/scene_names.h"
#include "game/services/options/display_options.h"

namespace game {

engine::TransitionSettings SwitchState::PlayedTransition() const {
  engine::TransitionSettings played = transition;
  // Only the copy is changed, so the duration set in the scene is still there once the setting is
  // turned off. With 0.8 in `transition` and reduced motion on, 0.0 is played and `transition`
  // keeps 0.8.
  if (DisplayOptions::ReducedMotion(GetEngine())) played.duration = 0.0f;
  return played;
}

// Both lookups come before any change: if either finds nothing, no handler is subscribed and
// transitionEffect keeps its earlier value.
void SwitchState::TransitionWith(CutPointHandler handler, std::string_view name) {
  engine::TransitionEffect* effect = engine::TransitionEffect::Need(GetEngine(), name);
  if (effect == nullptr) return;
  // Nothing could switch at the cut point: the effect is not played for nothing.
  if (FlowStateManager::Need(GetEngine(), name) == nullptr) return;
  // Recorded and subscribed before Play, so that even a cut, which changes the screen at once,
  // finds the handler attached and knows which effect to remove it from.
  transitionEffect = effect;
  effect->cutPoint.Add(this, handler);
  // A refused play (one is already playing) leaves the handler subscribed: it switches at the
  // cut point of the transition that plays, or of the next one.
  effect->Play(PlayedTransition(), 0.0f);
}

// `target` is a function rather than a state, so the state is picked when the cut point comes, not
// when the control is pressed. `self` has to be the same handler that was subscribed, since the
// removal looks for it.
void SwitchState::SwitchAtCutPoint(Target target, CutPointHandler self, std::string_view name) {
  if (FlowStateManager* manager = FlowStateManager::Need(GetEngine(), name))
    manager->SwitchState(target(*manager));
  // Outside the manager check, so the subscription is dropped even when there was no manager to
  // switch.
  if (engine::TransitionEffect* effect = transitionEffect.Get())
    effect->cutPoint.Remove(this, self);
}

void SwitchState::TransitionToAppState() {
  TransitionWith(&SwitchState::SwitchToAppsState, "TransitionToAppState");
}
void SwitchState::TransitionToGalleryState() {
  TransitionWith(&SwitchState::SwitchToGalleryState, "TransitionToGalleryState");
}
void SwitchState::TransitionBack() {
  TransitionWith(&SwitchState::BackButtonPressed, "TransitionBack");
}
void SwitchState::TransitionToInboxState() {
  TransitionWith(&SwitchState::SwitchToInboxState, "TransitionToInboxState");
}
void SwitchState::TransitionToProfileState() {
  TransitionWith(&SwitchState::SwitchToProfileState, "TransitionToProfileState");
}
void SwitchState::TransitionToJudgeState() {
  TransitionWith(&SwitchState::SwitchToJudgeState, "TransitionToJudgeState");
}
// Subscribes SwitchToAppsState and not SwitchToJudgeStateOrAppState, so the judge screen is not
// entered on the way and no new game starts.
void SwitchState::TransitionToJudgeStateOrAppState() {
  engine::Log::Info("No image set found on message. Transitioning to App State.");
  TransitionWith(&SwitchState::SwitchToAppsState, "TransitionToJudgeStateOrAppState");
}
void SwitchState::TransitionToDialogueState() {
  TransitionWith(&SwitchState::SwitchToDialogueState, "TransitionToDialogueState");
}
void SwitchState::TransitionToSettingsState() {
  TransitionWith(&SwitchState::SwitchToSettingsState, "TransitionToSettingsState");
}

void SwitchState::SwitchToAppsState() {
  // The lambda captures nothing, which lets it convert to the plain function pointer `Target`.
  SwitchAtCutPoint([](FlowStateManager& m) -> FlowBaseState& { return m.FlowAppsState; },
                   &SwitchState::SwitchToAppsState, "SwitchToAppsState");
}
void SwitchState::SwitchToSettingsState() {
  SwitchAtCutPoint([](FlowStateManager& m) -> FlowBaseState& { return m.FlowSettingsState; },
                   &SwitchState::SwitchToSettingsState, "SwitchToSettingsState");
}
void SwitchState::SwitchToProfileState() {
  SwitchAtCutPoint([](FlowStateManager& m) -> FlowBaseState& { return m.FlowProfileState; },
                   &SwitchState::SwitchToProfileState, "SwitchToProfileState");
}
void SwitchState::SwitchToDialogueState() {
  SwitchAtCutPoint([](FlowStateManager& m) -> FlowBaseState& { return m.FlowDialogueState; },
                   &SwitchState::SwitchToDialogueState, "SwitchToDialogueState");
}
void SwitchState::SwitchToJudgeState() {
  SwitchAtCutPoint([](FlowStateManager& m) -> FlowBaseState& { return m.FlowJudgeState; },
                   &SwitchState::SwitchToJudgeState, "SwitchToJudgeState");
}
void SwitchState::SwitchToGalleryState() {
  SwitchAtCutPoint([](FlowStateManager& m) -> FlowBaseState& { return m.FlowGalleryState; },
                   &SwitchState::SwitchToGalleryState, "SwitchToGalleryState");
}
void SwitchState::SwitchToInboxState() {
  SwitchAtCutPoint([](FlowStateManager& m) -> FlowBaseState& { return m.FlowInboxState; },
                   &SwitchState::SwitchToInboxState, "SwitchToInboxState");
}

// The current state is compared by identity before the switch.
void SwitchState::BackButtonPressed() {
  SwitchAtCutPoint(
      [](FlowStateManager& m) -> FlowBaseState& {
        // Evaluated before the manager's SwitchState changes currentState. From settings this
        // gives the title screen, from the gallery the apps screen.
        const bool leavesThePhone =
            m.currentState == &m.FlowAppsState || m.currentState == &m.FlowSettingsState;
        // The cast gives both branches the common type FlowBaseState; two unrelated state classes
        // would not compile here.
        return leavesThePhone ? static_cast<FlowBaseState&>(m.FlowTitleState) : m.FlowAppsState;
      },
      &SwitchState::BackButtonPressed, "BackButtonPressed");
}

// No condition picks the judge screen yet: the judge screen's entry and exit both run, and the
// phone ends on the apps screen.
void SwitchState::SwitchToJudgeStateOrAppState() {
  SwitchToJudgeState();
  SwitchToAppsState();
}

// TransitionWith never subscribes this handler, so there is no subscription to remove and
// SwitchAtCutPoint is not needed.
void SwitchState::SwitchToTitleState() {
  engine::Log::Info("Switching to title state...");
  if (FlowStateManager* manager = FlowStateManager::Need(GetEngine(), "SwitchToTitleState"))
    manager->SwitchState(manager->FlowTitleState);
}

// Without the scene-level machine nothing can load the scene; the handler says so and does
// nothing, rather than fail on a missing manager.
void SwitchState::SwitchToPlayScene() {
  GameStateManager* manager = GameStateManager::Need(GetEngine(), "SwitchToPlayScene");
  if (manager == nullptr) return;
  // Only starts the load: PlayState is entered once the load has finished, and until then the old
  // state stays current.
  manager->LoadSceneAndSwitchState(kPlaySceneName, manager->PlayState);
  GetEngine().Clock().SetTimeScale(1.0);
}

void SwitchState::SwitchToTitleScene() {
  GameStateManager* manager = GameStateManager::Need(GetEngine(), "SwitchToTitleScene");
  if (manager == nullptr) return;
  // This is the scene-level TitleState, not the phone's FlowTitleState that SwitchToTitleState
  // enters.
  manager->LoadSceneAndSwitchState(kTitleSceneName, manager->TitleState);
  GetEngine().Clock().SetTimeScale(1.0);
}

}  // namespace game
