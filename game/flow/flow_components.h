#pragma once

namespace engine {
class ComponentRegistry;
}

namespace game {

// Registers the screen-flow components that scene files may name: GameStateManager.
void RegisterFlowComponents(engine::ComponentRegistry& registry);

}  // namespace game
