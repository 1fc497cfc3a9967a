/*
 * Both button targets go through one setter, which logs an error and changes nothing while no
 * panel is set.
 */
#include "game/services/behaviours/hint_toggle.h"

#include "engine/core/log.h"

namespace game {

void HintToggle::EnableHint() {
  SetHintShown(true);
}

void HintToggle::DisableHint() {
  SetHintShown(false);
}

void HintToggle::SetHintShown(bool shown) {
  if (!hintObject) {
    engine::Log::Error("Hint SceneNode is not assigned or is null.");
    return;
  }
  hintObject->SetActive(shown);
}

}  // namespace game
