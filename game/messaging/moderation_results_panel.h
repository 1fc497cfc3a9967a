#pragma once

#include "engine/core/ref.h"
#include "engine/core/scene_node.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/messaging/apps_screen_transition.h"

namespace game {

// The parts of the moderation game's results panel, found in its hierarchy (hidden parts
// included): the heading is the first text label, the button the first button and its label
// the first text label under the button; a navigation handler that leads to the apps screen
// may sit anywhere in it. Any part may be missing, and every step that needs one is then
// skipped.
struct ModerationResultsPanel {
  engine::Ref<engine::Text> heading;
  engine::Ref<engine::Button> button;
  engine::Ref<engine::Text> buttonLabel;
  // The component of the navigation handler, which is an AppsScreenTransition.
  engine::Ref<engine::Component> navigation;

  static ModerationResultsPanel Find(const engine::SceneNode* panel);

  void SetTexts(const char* headingText, const char* buttonText) const;
  void SetInteractable(bool interactable) const;
  // The navigation handler while it lives, or null.
  AppsScreenTransition* Navigation() const;
};

}  // namespace game
