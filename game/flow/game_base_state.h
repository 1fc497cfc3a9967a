#pragma once

namespace game {

class GameStateManager;

// One state of the scene-level state machine. Each step is given the manager that runs it.
class GameBaseState {
 public:
  virtual ~GameBaseState() = default;
  GameBaseState(const GameBaseState&) = delete;
  GameBaseState& operator=(const GameBaseState&) = delete;

  virtual void EnterState(GameStateManager& state) = 0;
  // Every frame while the state is current.
  virtual void UpdateState(GameStateManager& state) = 0;
  virtual void ExitState(GameStateManager& state) = 0;

 protected:
  GameBaseState() = default;
};

}  // namespace game
