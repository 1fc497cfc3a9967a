/*
 * Starts the scene-level machine in its title state, with nothing exited first.
 */
#include "game/flow/game_state_manager.h"

#include "engine/core/log.h"

namespace game {

void GameStateManager::OnStart() {
  engine::Log::Info("GameStateManager Started");
  EnterFirst(TitleState);
}

}  // namespace game
