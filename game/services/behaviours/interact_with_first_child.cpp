#include "game/services/behaviours/interact_with_first_child.h"

#include "engine/core/scene_node.h"
#include "engine/ui/button.h"

namespace game {

namespace {

// Every node below `node` that carries a button gives up its first one. The first button of
// any subtree is the first button of one of its nodes, so this disables exactly the first
// buttons of all the descendants' subtrees.
void DisableFirstButtonsBelow(const engine::SceneNode& node) {
  for (const auto& child : node.Children()) {
    if (auto* button = child->GetComponent<engine::Button>()) button->interactable = false;
    DisableFirstButtonsBelow(*child);
  }
}

}  // namespace

void InteractWithFirstChild::OnUpdate() {
  const engine::SceneNode& self = Node();
  if (self.ChildCount() == 0) return;
  DisableFirstButtonsBelow(self);
  if (auto* first =
          self.Child(0).GetComponentInChildren<engine::Button>(engine::IncludeInactive::Yes))
    first->interactable = true;
}

}  // namespace game
