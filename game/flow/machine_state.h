#pragma once

namespace game {

// One state of a state machine run by a `Manager`: each step is given the manager that runs
// it, and a state keeps nothing between calls. A machine's states are made with their manager
// and never copied, so a state's identity tells which one is current.
template <class Manager>
class MachineState {
 public:
  virtual ~MachineState() = default;
  MachineState(const MachineState&) = delete;
  MachineState& operator=(const MachineState&) = delete;

  virtual void EnterState(Manager& state) = 0;
  // Every frame while the state is current.
  virtual void UpdateState(Manager& state) = 0;
  virtual void ExitState(Manager& state) = 0;

 protected:
  MachineState() = default;
};

}  // namespace game
