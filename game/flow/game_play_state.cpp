/*
 * Runs the game clock at normal speed from entry on, which also ends a pause, since the pause
 * state's exit restores nothing.
 */
#include "game/flow/game_play_state.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "game/flow/game_state_manager.h"

namespace game {

void GamePlayState::EnterState(GameStateManager& state) {
  engine::Log::Info("Entered the Play State.");
  state.GetEngine().Clock().SetTimeScale(1.0);
}

void GamePlayState::UpdateState(GameStateManager&) {}

void GamePlayState::ExitState(GameStateManager&) {}

}  // namespace game
