#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/scene_node.h"

namespace game {

// The confirm-or-deny panel between the settings screen's reset button and the reset itself:
// the reset button shows it, its deny control hides it, and its confirm control calls
// SettingsManager::ResetGame. It lives with its scene.
class ResetGameManager final : public engine::Component {
 public:
  engine::Ref<engine::SceneNode> confirmOrDeny;

  void EnableConfirmOrDeny();
  void DisableConfirmOrDeny();

 private:
  void ShowPanel(bool shown);
};

}  // namespace game
