#pragma once

namespace game {

class FlowStateManager;

// One screen of the phone. Each step is given the manager whose panels and title it changes;
// a state keeps nothing between calls.
class FlowBaseState {
 public:
  virtual ~FlowBaseState() = default;
  FlowBaseState(const FlowBaseState&) = delete;
  FlowBaseState& operator=(const FlowBaseState&) = delete;

  virtual void EnterState(FlowStateManager& state) = 0;
  // Every frame while the state is current; most screens do nothing then.
  virtual void UpdateState(FlowStateManager& state) { (void)state; }
  virtual void ExitState(FlowStateManager& state) = 0;

 protected:
  FlowBaseState() = default;
};

}  // namespace game
