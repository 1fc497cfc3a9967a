#pragma once

#include "game/flow/machine_state.h"

namespace game {

class FlowStateManager;

// One screen of the phone. Each step is given the manager whose panels and title it changes.
class FlowBaseState : public MachineState<FlowStateManager> {
 public:
  // Most screens do nothing while they are current.
  void UpdateState(FlowStateManager& state) override { (void)state; }
};

}  // namespace game
