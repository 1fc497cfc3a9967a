#pragma once

#include "game/flow/game_base_state.h"

namespace game {

// Stops game time. Part of the machine, but nothing switches to it yet.
class GamePauseState final : public GameBaseState {
 public:
  void EnterState(GameStateManager& state) override;
  void UpdateState(GameStateManager& state) override;
  void ExitState(GameStateManager& state) override;
};

}  // namespace game
