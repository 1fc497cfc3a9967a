#include "game/flow/flow_components.h"

#include "engine/data/component_registry.h"
#include "engine/ui/transition_settings_field.h"
#include "game/flow/game_state_manager.h"
#include "game/flow/switch_state.h"

namespace game {

void RegisterFlowComponents(engine::ComponentRegistry& registry) {
  // Every field is the code's own, and its operations take arguments no scene event gives.
  registry.Register<GameStateManager>("GameStateManager");
  registry.Register<SwitchState>("SwitchState")
      .Field("transition", &SwitchState::transition)
      .Method("SwitchToPlayScene", &SwitchState::SwitchToPlayScene)
      .Method("SwitchToTitleScene", &SwitchState::SwitchToTitleScene);
}

}  // namespace game
