#pragma once

#include "engine/core/color.h"
#include "engine/ui/ui_component.h"

namespace engine {

// Something drawn in a node's rectangle (an image or a text label). It is what the pointer
// hits: the topmost graphic under the pointer that is a raycast target receives the press.
class Graphic : public UiComponent {
 public:
  Color color = Color::White();
  bool raycastTarget = true;

  // The tint a control lays over its target graphic (pressed, disabled). It is kept apart from
  // `color` so that code colouring the graphic and the control's states never overwrite each
  // other; the drawn colour is color x state tint x fade-group alpha.
  Color StateTint() const { return stateTint_; }
  void SetStateTint(Color tint) { stateTint_ = tint; }

 protected:
  explicit Graphic(UiKind kind) : UiComponent(kind) {}

 private:
  Color stateTint_ = Color::White();
};

}  // namespace engine
