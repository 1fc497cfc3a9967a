#pragma once

#include "engine/ui/ui_component.h"

namespace engine {

// Clips the node's subtree to its rectangle, for drawing and for the pointer: a control
// scrolled out of a masked viewport can neither be seen nor pressed.
class Mask : public UiComponent {
 public:
  Mask() : UiComponent(UiKind::Mask) {}

  bool showMaskGraphic = true;  // whether the node's own image is drawn
};

}  // namespace engine
