#include "game/earlier/earlier_scene_entrance.h"

#include "engine/core/engine.h"
#include "game/flow/game_state_manager.h"

namespace game {

void EarlierSceneEntrance::Enter() {
  if (!HasEngine()) return;
  if (GameStateManager* states = GameStateManager::Instance()) {
    states->LoadSceneAndSwitchState(sceneName, states->PlayState);
  } else {
    (void)GetEngine().LoadSceneAsync(sceneName);  // an unknown name is logged by the engine
  }
  GetEngine().Clock().SetTimeScale(1.0);
}

}  // namespace game
