#pragma once

#include "game/flow/flow_base_state.h"

namespace game {

// The eight screens of the phone. Each shows its panel on entry and hides it on exit; the back
// control, the header picture and the other shared elements change only where a state says,
// so some stay as the previous state left them. The steps, in their order, are in
// flow_states.cpp.

// The lock screen, and the start state.
class FlowTitleState final : public FlowBaseState {
 public:
  void EnterState(FlowStateManager& state) override;
  void ExitState(FlowStateManager& state) override;
};

// The home screen: entering it fills the inbox, refreshes the new-messages badge and rings a
// queued call; its title stays empty whoever writes to it.
class FlowAppsState final : public FlowBaseState {
 public:
  void EnterState(FlowStateManager& state) override;
  void UpdateState(FlowStateManager& state) override;
  void ExitState(FlowStateManager& state) override;
};

class FlowInboxState final : public FlowBaseState {
 public:
  void EnterState(FlowStateManager& state) override;
  void ExitState(FlowStateManager& state) override;
};

// The chat. It keeps the title it finds and hides the back control: a conversation is left
// through its own continue control.
class FlowDialogueState final : public FlowBaseState {
 public:
  void EnterState(FlowStateManager& state) override;
  void ExitState(FlowStateManager& state) override;
};

// The moderation game. It shows no panel of its own (the scene arranges that) and starts a new
// game on every entry.
class FlowJudgeState final : public FlowBaseState {
 public:
  void EnterState(FlowStateManager& state) override;
  void ExitState(FlowStateManager& state) override;
};

class FlowGalleryState final : public FlowBaseState {
 public:
  void EnterState(FlowStateManager& state) override;
  void ExitState(FlowStateManager& state) override;
};

// The profile screen; it refreshes the inbox's end panels as well.
class FlowProfileState final : public FlowBaseState {
 public:
  void EnterState(FlowStateManager& state) override;
  void ExitState(FlowStateManager& state) override;
};

class FlowSettingsState final : public FlowBaseState {
 public:
  void EnterState(FlowStateManager& state) override;
  void ExitState(FlowStateManager& state) override;
};

}  // namespace game
