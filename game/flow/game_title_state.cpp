#include "game/flow/game_title_state.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/ui/ui_system.h"
#include "game/flow/game_state_manager.h"

namespace game {

namespace {

// Shown through the interface toolkit, when the engine runs one: an engine without it (a
// headless test) has no pointer to show.
void MakePointerVisible(engine::Engine& engine) {
  if (engine::UiSystem* ui = engine.Service<engine::UiSystem>()) ui->SetPointerVisible(true);
}

}  // namespace

void GameTitleState::EnterState(GameStateManager& state) {
  engine::Log::Info("Entered the Title State.");
  state.GetEngine().Clock().SetTimeScale(1.0);
}

void GameTitleState::UpdateState(GameStateManager& state) {
  MakePointerVisible(state.GetEngine());
}

void GameTitleState::ExitState(GameStateManager&) {}

}  // namespace game
