/*
 * Decides whether a control reacts to input and tints its graphic to match. Interactability is
 * found by climbing from the node towards the root, while the tint takes the groups' answer as an
 * argument, so refreshing the tint does no climb of its own.
 */
#include "engine/ui/selectable.h"

#include "engine/core/scene_node.h"
#include "engine/ui/canvas_group.h"

namespace engine {

bool GroupsAllowInteraction(const SceneNode& node) {
  for (const SceneNode* at = &node; at; at = at->Parent()) {
    for (const auto& component : at->Components()) {
      const UiComponent* ui = AsUi(component.get());
      if (!ui || ui->Kind() != UiKind::CanvasGroup || !ui->Enabled()) continue;
      const auto* group = static_cast<const CanvasGroup*>(ui);
      // Tested before ignoreParentGroups, so a group that blocks input still blocks it when it
      // also ignores its parents.
      if (!group->interactable) return false;
      if (group->ignoreParentGroups) return true;
    }
  }
  return true;
}

bool Selectable::IsInteractable() const {
  return interactable && Enabled() && Node().ActiveInHierarchy() && GroupsAllowInteraction(Node());
}

Graphic* Selectable::TargetGraphic() const {
  if (targetGraphic.IsSet()) return targetGraphic.Get();
  return Node().GetComponent<Graphic>();
}

void Selectable::RefreshVisuals(bool groupsInteractable) {
  Graphic* graphic = TargetGraphic();
  if (!graphic) return;
  if (!interactable || !groupsInteractable) {
    graphic->SetStateTint(disabledColor);
  } else if (pressed_) {
    graphic->SetStateTint(pressedColor);
  } else {
    graphic->SetStateTint(normalColor);
  }
}

}  // namespace engine
