#pragma once

namespace engine {
class ComponentRegistry;
}  // namespace engine

namespace game {

// The gallery, viewer, wallpaper and chat media components, for scene and template files.
void RegisterMediaComponents(engine::ComponentRegistry& registry);

}  // namespace game
