#pragma once

#include "engine/ui/ui_component.h"

namespace engine {

// A fade group: its alpha multiplies the colours of everything drawn in its subtree; when not
// interactable, no control in the subtree reacts; without `blocksRaycasts` the pointer passes
// through its subtree to what lies below.
class CanvasGroup : public UiComponent {
 public:
  CanvasGroup() : UiComponent(UiKind::CanvasGroup) {}

  float alpha = 1.0f;
  bool interactable = true;
  bool blocksRaycasts = true;
  bool ignoreParentGroups = false;
};

}  // namespace engine
