#pragma once

#include "game/flow/game_base_state.h"

namespace game {

// The state while the phone is played: game time runs.
class GamePlayState final : public GameBaseState {
 public:
  void EnterState(GameStateManager& state) override;
  void UpdateState(GameStateManager& state) override;
  void ExitState(GameStateManager& state) override;
};

}  // namespace game
