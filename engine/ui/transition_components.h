#pragma once

namespace engine {

class ComponentRegistry;

// The transition effect (with its settings as a field kind for scene files) and the small
// show-and-hide switch that scene data binds to controls.
void RegisterTransitionComponents(ComponentRegistry& registry);

}  // namespace engine
