/*
 * Ties the screen-flow component types to the names by which scene files refer to them.
 * Registering a type gives it a name, and the chained calls add fields that a scene can fill and
 * methods that its events can call. Nothing is created or switched here; the function only
 * describes the types to the registry it is given. FlowStateManager offers fields alone, while
 * SwitchState offers the methods, so a scene's controls change screens through SwitchState.
 */
#include "game/flow/flow_components.h"

#include "engine/data/component_registry.h"
#include "engine/ui/transition_settings_field.h"
#include "game/flow/flow_state_manager.h"
#include "game/flow/game_state_manager.h"
#include "game/flow/switch_state.h"
#include "game/messaging/chat.h"
#include "game/messaging/inbox.h"
#include "game/services/status/new_messages_tracker.h"

namespace game {

// The quoted names are what scene files hold, so changing one means changing the scenes that use
// it, whereas a C++ member can be renamed alone if its text here stays.
// FlowStateManager::OnHandOver asks about "titleScreen" by the same text, so that name must change
// in both places together.
void RegisterFlowComponents(engine::ComponentRegistry& registry) {
  // Every field is the code's own, and its operations take arguments no scene event gives.
  registry.Register<GameStateManager>("GameStateManager");

  // The states and the current state are the code's; LoadSceneAndSwitchState takes arguments.
  registry.Register<FlowStateManager>("FlowStateManager")
      .Field("profilePicture", &FlowStateManager::profilePicture)
      .Field("titleScreen", &FlowStateManager::titleScreen)
      .Field("settingsScreen", &FlowStateManager::settingsScreen)
      .Field("messageScreen", &FlowStateManager::messageScreen)
      .Field("appsScreen", &FlowStateManager::appsScreen)
      .Field("galleryScreen", &FlowStateManager::galleryScreen)
      .Field("inboxScreen", &FlowStateManager::inboxScreen)
      .Field("profileScreen", &FlowStateManager::profileScreen)
      .Field("backButton", &FlowStateManager::backButton)
      .Field("messageButtonContainer", &FlowStateManager::messageButtonContainer)
      .Field("chatManager", &FlowStateManager::chatManager)
      .Field("newMessagesTracker", &FlowStateManager::newMessagesTracker)
      .Field("inboxManager", &FlowStateManager::inboxManager)
      .Field("screenText", &FlowStateManager::screenText);

  // A handler missing from this list cannot be named by a scene event, even if it is public in the
  // class. A new one therefore needs its own Method line besides its declaration.
  registry.Register<SwitchState>("SwitchState")
      .Field("transition", &SwitchState::transition)
      .Method("TransitionToAppState", &SwitchState::TransitionToAppState)
      .Method("TransitionToGalleryState", &SwitchState::TransitionToGalleryState)
      .Method("TransitionBack", &SwitchState::TransitionBack)
      .Method("TransitionToInboxState", &SwitchState::TransitionToInboxState)
      .Method("TransitionToProfileState", &SwitchState::TransitionToProfileState)
      .Method("TransitionToJudgeState", &SwitchState::TransitionToJudgeState)
      .Method("TransitionToJudgeStateOrAppState", &SwitchState::TransitionToJudgeStateOrAppState)
      .Method("TransitionToDialogueState", &SwitchState::TransitionToDialogueState)
      .Method("TransitionToSettingsState", &SwitchState::TransitionToSettingsState)
      .Method("SwitchToAppsState", &SwitchState::SwitchToAppsState)
      .Method("SwitchToSettingsState", &SwitchState::SwitchToSettingsState)
      .Method("SwitchToProfileState", &SwitchState::SwitchToProfileState)
      .Method("SwitchToDialogueState", &SwitchState::SwitchToDialogueState)
      .Method("SwitchToJudgeState", &SwitchState::SwitchToJudgeState)
      .Method("SwitchToGalleryState", &SwitchState::SwitchToGalleryState)
      .Method("SwitchToInboxState", &SwitchState::SwitchToInboxState)
      .Method("BackButtonPressed", &SwitchState::BackButtonPressed)
      .Method("SwitchToJudgeStateOrAppState", &SwitchState::SwitchToJudgeStateOrAppState)
      .Method("SwitchToTitleState", &SwitchState::SwitchToTitleState)
      .Method("SwitchToPlayScene", &SwitchState::SwitchToPlayScene)
      .Method("SwitchToTitleScene", &SwitchState::SwitchToTitleScene);
}

}  // namespace game
