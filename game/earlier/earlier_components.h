#pragma once

namespace engine {
class ComponentRegistry;
}  // namespace engine

namespace game {

// The earlier generation's inbox, chat and moderation components and the pieces of its scene,
// for scene and template files.
void RegisterEarlierComponents(engine::ComponentRegistry& registry);

}  // namespace game
