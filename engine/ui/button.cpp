/*
 * Raises onClick for clicks and direct presses, only while interactable.
 */
#include "engine/ui/button.h"

namespace engine {

void Button::Press() {
  if (IsInteractable()) onClick.Invoke();
}

void Button::OnClick(Vec2 /*position*/) {
  Press();
}

}  // namespace engine
