#pragma once

namespace engine {

class ComponentRegistry;

// The transition effect and its settings as a field kind for scene files.
void RegisterTransitionComponents(ComponentRegistry& registry);

}  // namespace engine
