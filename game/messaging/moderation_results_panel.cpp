/*
 * Looks up a panel's widgets once and keeps them as references, which the other methods test
 * before use, so a panel lacking some parts still works.
 */
#include "game/messaging/moderation_results_panel.h"

namespace game {

ModerationResultsPanel ModerationResultsPanel::Find(const engine::SceneNode* panel) {
  ModerationResultsPanel found;
  if (panel == nullptr) return found;
  constexpr engine::IncludeInactive kAll = engine::IncludeInactive::Yes;
  found.heading = panel->GetComponentInChildren<engine::Text>(kAll);
  engine::Button* button = panel->GetComponentInChildren<engine::Button>(kAll);
  found.button = button;
  if (button != nullptr)
    found.buttonLabel = button->Node().GetComponentInChildren<engine::Text>(kAll);
  // The handler is found by its AppsScreenTransition type but kept as a Component, the kind of
  // object the reference holds. Navigation() casts it back, giving null when nothing was found.
  if (auto* navigation = panel->GetComponentInChildren<AppsScreenTransition>(kAll))
    found.navigation = dynamic_cast<engine::Component*>(navigation);
  return found;
}

AppsScreenTransition* ModerationResultsPanel::Navigation() const {
  return dynamic_cast<AppsScreenTransition*>(navigation.Get());
}

void ModerationResultsPanel::SetTexts(const char* headingText, const char* buttonText) const {
  if (heading) heading->text = headingText;
  if (buttonLabel) buttonLabel->text = buttonText;
}

void ModerationResultsPanel::SetInteractable(bool interactable) const {
  if (button) button->interactable = interactable;
}

}  // namespace game
