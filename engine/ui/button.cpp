#include "engine/ui/button.h"

namespace engine {

bool Button::Press() {
  if (!IsInteractable()) return false;
  onClick.Invoke();
  return true;
}

void Button::OnClick(Vec2 /*position*/) { Press(); }

}  // namespace engine
