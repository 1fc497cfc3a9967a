#pragma once

namespace engine {

class ComponentRegistry;

// The transition effect (with its settings as a field kind for scene files), the small
// show-and-hide switch that scene data binds to controls, and the one that waits for the
// effect's cut points.
void RegisterTransitionComponents(ComponentRegistry& registry);

}  // namespace engine
