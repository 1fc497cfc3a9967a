/*
 * Compares recorded frames and finds the commands a scene node produced. Lists match only command
 * by command in the same order, and each command compares its common fields before those its kind
 * uses. The node itself is not compared, so different nodes drawing the same thing match.
 */
#include "engine/render/draw_list.h"

namespace engine {

bool DrawCommand::DrawsLike(const DrawCommand& other) const {
  // The clip rectangle counts only when clipping is on, so a leftover value makes no difference.
  if (kind != other.kind || !(rect == other.rect) || !(color == other.color) ||
      clipped != other.clipped || (clipped && !(clip == other.clip)))
    return false;
  switch (kind) {
    case DrawKind::Image:
      return picture == other.picture && imageType == other.imageType &&
             fillMethod == other.fillMethod && fillOrigin == other.fillOrigin &&
             fillAmount == other.fillAmount && fillClockwise == other.fillClockwise &&
             border == other.border;
    case DrawKind::Text:
      // The same label with another labelRevision counts as a change.
      return label == other.label && modulate == other.modulate &&
             labelRevision == other.labelRevision && labelAlignment == other.labelAlignment &&
             offset.x == other.offset.x && offset.y == other.offset.y;
    case DrawKind::Solid:
      return true;
  }
  return false;
}

bool DrawList::DrawsLike(const DrawList& other) const {
  // Equal sizes keep the shared index valid in both lists.
  if (!(canvasSize == other.canvasSize) || commands.size() != other.commands.size()) return false;
  for (std::size_t i = 0; i < commands.size(); ++i)
    if (!commands[i].DrawsLike(other.commands[i])) return false;
  return true;
}

// The pointers refer into `commands`, so changing that list can invalidate them.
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
