#include "game/flow/switch_state.h"

#include "engine/core/engine.h"
#include "game/flow/game_state_manager.h"
#include "game/flow/scene_names.h"

namespace game {

void SwitchState::SwitchToPlayScene() {
  GameStateManager* manager = GameStateManager::Instance();
  manager->LoadSceneAndSwitchState(kPlaySceneName, manager->PlayState);
  GetEngine().Clock().SetTimeScale(1.0);
}

void SwitchState::SwitchToTitleScene() {
  GameStateManager* manager = GameStateManager::Instance();
  manager->LoadSceneAndSwitchState(kTitleSceneName, manager->TitleState);
  GetEngine().Clock().SetTimeScale(1.0);
}

}  // namespace game
