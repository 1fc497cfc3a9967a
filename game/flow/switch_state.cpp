#include "game/flow/switch_state.h"

#include "engine/core/engine.h"
#include "game/flow/game_state_manager.h"
#include "game/flow/scene_names.h"

namespace game {

// Without the scene-level machine nothing can load the scene; the handler says so and does
// nothing, rather than fail on a missing manager.
void SwitchState::SwitchToPlayScene() {
  GameStateManager* manager = GameStateManager::Need(GetEngine(), "SwitchToPlayScene");
  if (manager == nullptr) return;
  manager->LoadSceneAndSwitchState(kPlaySceneName, manager->PlayState);
  GetEngine().Clock().SetTimeScale(1.0);
}

void SwitchState::SwitchToTitleScene() {
  GameStateManager* manager = GameStateManager::Need(GetEngine(), "SwitchToTitleScene");
  if (manager == nullptr) return;
  manager->LoadSceneAndSwitchState(kTitleSceneName, manager->TitleState);
  GetEngine().Clock().SetTimeScale(1.0);
}

}  // namespace game
