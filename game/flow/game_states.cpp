#include "game/flow/game_states.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/ui/ui_system.h"
#include "game/flow/game_state_manager.h"

namespace game {

void GameClockState::EnterState(GameStateManager& state) {
  engine::Log::Info(entered_);
  state.GetEngine().Clock().SetTimeScale(timeScale_);
}

void GameClockState::UpdateState(GameStateManager&) {}

void GameClockState::ExitState(GameStateManager&) {}

// Shown through the interface toolkit, when the engine runs one: an engine without it (a
// headless test) has no pointer to show.
void GameTitleState::UpdateState(GameStateManager& state) {
  if (engine::UiSystem* ui = state.GetEngine().Service<engine::UiSystem>())
    ui->SetPointerVisible(true);
}

}  // namespace game
