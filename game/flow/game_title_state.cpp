#include "game/flow/game_title_state.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "game/flow/game_state_manager.h"

namespace game {

void MakePointerVisible(engine::Engine& engine) {
  if (PointerVisibility* pointer = engine.Service<PointerVisibility>()) {
    pointer->SetPointerVisible(true);
  }
}

void GameTitleState::EnterState(GameStateManager& state) {
  engine::Log::Info("Entered the Title State.");
  state.GetEngine().Clock().SetTimeScale(1.0);
}

void GameTitleState::UpdateState(GameStateManager& state) {
  MakePointerVisible(state.GetEngine());
}

void GameTitleState::ExitState(GameStateManager&) {}

}  // namespace game
