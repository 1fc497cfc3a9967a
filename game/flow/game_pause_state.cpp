/*
 * Stops the game clock on entry. Exit leaves the scale at 0, so the next state's entry has to set
 * it running again.
 */
#include "game/flow/game_pause_state.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "game/flow/game_state_manager.h"

namespace game {

void GamePauseState::EnterState(GameStateManager& state) {
  engine::Log::Info("Entered the Pause State.");
  state.GetEngine().Clock().SetTimeScale(0.0);
}

void GamePauseState::UpdateState(GameStateManager&) {}

void GamePauseState::ExitState(GameStateManager&) {}

}  // namespace game
