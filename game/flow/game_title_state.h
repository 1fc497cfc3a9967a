#pragma once

#include "game/flow/game_base_state.h"

namespace game {

// The start state: game time runs, and the pointer stays visible whatever else hides it.
class GameTitleState final : public GameBaseState {
 public:
  void EnterState(GameStateManager& state) override;
  void UpdateState(GameStateManager& state) override;
  void ExitState(GameStateManager& state) override;
};

}  // namespace game
