#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/scene_node.h"

namespace game {

// The confirm-or-deny panel between the settings screen's reset button and the reset itself:
// the reset button shows it, its deny control hides it, and its confirm control calls
// SettingsManager::ResetGame. It lives with its scene. A panel left open when the screen that
// holds this component goes away closes with it, so the player never comes back to a question
// asked on an earlier visit.
class ResetGameManager final : public engine::Component {
 public:
  engine::Ref<engine::SceneNode> confirmOrDeny;

  void EnableConfirmOrDeny();
  void DisableConfirmOrDeny();

 protected:
  void OnDisable() override;

 private:
  void ShowPanel(bool shown);
};

}  // namespace game
