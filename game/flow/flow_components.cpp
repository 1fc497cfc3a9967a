#include "game/flow/flow_components.h"

#include "engine/data/component_registry.h"
#include "game/flow/game_state_manager.h"

namespace game {

void RegisterFlowComponents(engine::ComponentRegistry& registry) {
  // Every field is the code's own, and its operations take arguments no scene event gives.
  registry.Register<GameStateManager>("GameStateManager");
}

}  // namespace game
