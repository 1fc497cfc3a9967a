/*
 * Switches one panel node on and off for two buttons through a shared helper that logs a missing
 * node.
 */
#include "game/services/settings/reset_game_manager.h"

#include "engine/core/log.h"

namespace game {

void ResetGameManager::EnableConfirmOrDeny() {
  ShowPanel(true);
}

void ResetGameManager::DisableConfirmOrDeny() {
  ShowPanel(false);
}

// A missing panel is passed over silently here, unlike in ShowPanel.
void ResetGameManager::OnDisable() {
  if (confirmOrDeny) confirmOrDeny->SetActive(false);
}

void ResetGameManager::ShowPanel(bool shown) {
  if (!confirmOrDeny) {
    engine::Log::Error("ConfirmOrDeny SceneNode is not assigned in the inspector!");
    return;
  }
  confirmOrDeny->SetActive(shown);
}

}  // namespace game
