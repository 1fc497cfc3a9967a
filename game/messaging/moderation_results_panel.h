#pragma once

#include "engine/core/ref.h"
#include "engine/core/scene_node.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/flow/switch_state.h"

namespace game {

// The parts of the moderation game's results panel, found in its hierarchy (hidden parts
// included): the heading is the first text label, the button the first button and its label
// the first text label under the button; a navigation handler may sit anywhere in it. Any part
// may be missing, and every step that needs one is then skipped.
struct ModerationResultsPanel {
  engine::Ref<engine::Text> heading;
  engine::Ref<engine::Button> button;
  engine::Ref<engine::Text> buttonLabel;
  engine::Ref<SwitchState> switchState;

  static ModerationResultsPanel Find(const engine::SceneNode* panel);

  void SetTexts(const char* headingText, const char* buttonText) const;
  void SetInteractable(bool interactable) const;
};

}  // namespace game
