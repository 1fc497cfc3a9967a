/*
 * Searches recursively for a label, returning null when none exists; a node's own label wins over
 * those of its children.
 */
#include "game/earlier/first_text_label.h"

#include "engine/core/scene_node.h"
#include "engine/ui/text.h"

namespace game {

engine::Text* FirstTextLabel(const engine::SceneNode& node) {
  if (auto* label = node.GetComponent<engine::Text>()) return label;
  for (const auto& child : node.Children()) {
    if (!child->ActiveSelf()) continue;
    if (engine::Text* label = FirstTextLabel(*child)) return label;
  }
  return nullptr;
}

}  // namespace game
