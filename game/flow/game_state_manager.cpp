#include "game/flow/game_state_manager.h"

#include <memory>
#include <utility>

#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace game {

void GameStateManager::OnCreate() {
  ClaimInstance(engine::NewcomerRule::DestroyIfOtherAlive, engine::Lifetime::AcrossLoads);
}

void GameStateManager::OnStart() {
  engine::Log::Info("GameStateManager Started");
  currentState = &TitleState;
  TitleState.EnterState(*this);
}

void GameStateManager::OnUpdate() {
  if (currentState == nullptr) return;
  currentState->UpdateState(*this);
}

void GameStateManager::SwitchState(GameBaseState& state) {
  if (currentState != nullptr) currentState->ExitState(*this);
  currentState = &state;
  state.EnterState(*this);
}

void GameStateManager::LoadSceneAndSwitchState(std::string_view sceneName,
                                               GameBaseState& nextState) {
  StartRoutine(LoadSceneAsync(std::string(sceneName), nextState));
}

// The routine belongs to this manager, whose object survives the scene change, so it lives
// through the load; `nextState` is one of the manager's own states and lives as long.
engine::Routine GameStateManager::LoadSceneAsync(std::string sceneName, GameBaseState& nextState) {
  const std::shared_ptr<const engine::SceneLoad> load = GetEngine().LoadSceneAsync(sceneName);
  if (!load) co_return;  // unknown scene: the engine has said so, and nothing changes
  while (!load->IsDone()) co_await engine::NextFrame{};
  SwitchState(nextState);
}

}  // namespace game
