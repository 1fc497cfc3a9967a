#pragma once

namespace engine {
class ComponentRegistry;
}  // namespace engine

namespace game {

// "Content", the moderation game, with its scene fields and the methods its controls bind
// (ResetGame, SetHint, OnThumbsUpPressed, OnThumbsDownPressed, OnReplayPressed, ...). Its
// widgets need the interface toolkit's registration. Also the home screen's ModerationBadge.
void RegisterModerationComponents(engine::ComponentRegistry& registry);

}  // namespace game
