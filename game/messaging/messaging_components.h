#pragma once

namespace engine {
class ComponentRegistry;
}  // namespace engine

namespace game {

// The inbox, its entries, the chat and the phone call, for scene and template files.
void RegisterMessagingComponents(engine::ComponentRegistry& registry);

}  // namespace game
