#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/scene_node.h"

namespace game {

// Shows and hides a hint panel (the moderation game's "how to judge" card) from two buttons.
class HintToggle final : public engine::Component {
 public:
  engine::Ref<engine::SceneNode> hintObject;

  // Button targets. Without a panel they log "Hint SceneNode is not assigned or is null."
  void EnableHint();
  void DisableHint();

 private:
  void SetHintShown(bool shown);
};

}  // namespace game
