#pragma once

#include "engine/core/control_event.h"
#include "engine/ui/selectable.h"

namespace engine {

// A push button. A click (press and release on it) raises `onClick`. Escape and the Android
// back key press the topmost visible, interactable button marked `backControl` that nothing
// covers (see FindBackControl), so an overlay's own close control wins over the screen's back
// button, and an overlay without one (a ringing call) keeps back from the screen beneath.
class Button : public Selectable {
 public:
  ClickEvent onClick;
  bool backControl = false;

  // Raises onClick when interactable, as a click does.
  void Press();

  void OnClick(Vec2 position) override;
};

}  // namespace engine
