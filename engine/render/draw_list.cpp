#include "engine/render/draw_list.h"

namespace engine {

std::vector<const DrawCommand*> DrawList::ForNode(const SceneNode& node) const {
  std::vector<const DrawCommand*> found;
  for (const DrawCommand& command : commands)
    if (command.node == &node) found.push_back(&command);
  return found;
}

const DrawCommand* DrawList::FirstForNode(const SceneNode& node) const {
  for (const DrawCommand& command : commands)
    if (command.node == &node) return &command;
  return nullptr;
}

}  // namespace engine
