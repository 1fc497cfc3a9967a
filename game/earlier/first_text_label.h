#pragma once

namespace engine {
class SceneNode;
class Text;
}  // namespace engine

namespace game {

// The first text label on `node` or its descendants, depth-first in child order, passing over
// hidden subtrees below `node`. Whether `node` itself sits on a hidden screen does not matter:
// a bubble made while the chat is out of sight is filled all the same.
engine::Text* FirstTextLabel(const engine::SceneNode& node);

}  // namespace game
