#pragma once

#include <string>
#include <string_view>

#include "engine/core/ref.h"
#include "engine/core/scene_node.h"
#include "engine/ui/text.h"
#include "game/flow/flow_base_state.h"
#include "game/flow/flow_states.h"
#include "game/flow/scene_state_machine.h"

namespace game {

class Chat;
class Inbox;
class NewMessagesTracker;

// The phone's screen state machine: one state object per screen, the current one ticked every
// frame, and SwitchState to change screens (the navigation handlers of SwitchState call it).
// The states show and hide the panels below and write the screen title.
//
// One lives for the whole run, kept across scene loads; a copy that arrives with a later scene
// removes its own object (when the registered one is alive and another component). When the
// panels of the first manager died with an earlier scene, it takes the new scene's and enters
// its title state again on them, without an exit for the state that was current: the old
// panels are gone. Between two phones every step skips what has died.
class FlowStateManager final : public SceneStateMachine<FlowStateManager, FlowBaseState> {
 public:
  // Set in the scene. The states skip a reference that is missing or has died.
  engine::Ref<engine::SceneNode> profilePicture;  // the chat header's picture
  engine::Ref<engine::SceneNode> titleScreen;
  engine::Ref<engine::SceneNode> settingsScreen;
  engine::Ref<engine::SceneNode> messageScreen;  // the chat
  engine::Ref<engine::SceneNode> appsScreen;     // the home screen
  engine::Ref<engine::SceneNode> galleryScreen;
  engine::Ref<engine::SceneNode> inboxScreen;
  engine::Ref<engine::SceneNode> profileScreen;
  engine::Ref<engine::SceneNode> backButton;
  // Hidden whenever the chat is left; nothing shows it again, so it must be something that
  // its own controls open (in the phone scene, the enlarged-picture overlay).
  engine::Ref<engine::SceneNode> messageButtonContainer;
  engine::Ref<Chat> chatManager;  // kept for the scene; the states use Chat's instance
  engine::Ref<NewMessagesTracker> newMessagesTracker;
  engine::Ref<Inbox> inboxManager;  // kept for the scene; the states use Inbox's instance
  engine::Ref<engine::Text> screenText;

  // The eight screens' states (currentState is one of them). They are made with the manager
  // and never replaced, so a state's identity tells which screen is current.
  ::game::FlowDialogueState FlowDialogueState;
  ::game::FlowJudgeState FlowJudgeState;
  ::game::FlowAppsState FlowAppsState;
  ::game::FlowGalleryState FlowGalleryState;
  ::game::FlowInboxState FlowInboxState;
  ::game::FlowTitleState FlowTitleState;
  ::game::FlowSettingsState FlowSettingsState;
  ::game::FlowProfileState FlowProfileState;

  // What the states do to the panels: a reference that is missing or has died is skipped.
  static void Show(const engine::Ref<engine::SceneNode>& panel);
  static void Hide(const engine::Ref<engine::SceneNode>& panel);
  void SetTitle(std::string_view title);

 protected:
  void OnStart() override;
  // The states' per-frame steps only restore what a frame changed (the apps screen's empty
  // title): after a frame in which nothing happened they have nothing to do, so a still
  // phone lets the frame loop sleep.
  double NextUpdateDue() const override { return kNothingDue; }
  void OnHandOver(const engine::HandOver& handOver) override;
};

}  // namespace game
