#pragma once

#include <vector>

#include "engine/ui/ui_component.h"

namespace engine {

class Engine;
class SceneNode;

// Marks the top of an interface tree. Trees are drawn, and hit, in `sortOrder` (higher above),
// then in scene order (kept-across-loads scene first) and sibling order. A top node without a
// canvas counts as sort order 0; every top node is laid out over the whole canvas.
class Canvas : public UiComponent {
 public:
  Canvas() : UiComponent(UiKind::Canvas) {}

  int sortOrder = 0;
};

// The active top nodes of every loaded scene, bottom-most first.
void CollectCanvasRoots(Engine& engine, std::vector<SceneNode*>& out);

}  // namespace engine
