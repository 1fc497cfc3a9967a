#pragma once

namespace engine {
class ComponentRegistry;
}

namespace game {

// Registers the screen-flow components that scene files may name: GameStateManager,
// FlowStateManager and SwitchState.
void RegisterFlowComponents(engine::ComponentRegistry& registry);

}  // namespace game
