#include "game/flow/flow_state_manager.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace game {

void FlowStateManager::OnStart() {
  engine::Log::Info("FlowStateManager Started");
  EnterFirst(FlowTitleState);
}

// A scene loaded again brought a phone of its own. When this manager's panels died with the
// earlier scene it has just taken the new ones: the phone starts on its lock screen, as a
// first start does. The old state's exit would only hide panels that are gone, so it is not
// run. With its panels alive (a scene without a phone of its own) the current state stays.
void FlowStateManager::OnHandOver(const engine::HandOver& handOver) {
  if (currentState == nullptr) return;  // not started yet: its first-active step enters
  if (!handOver.Adopted("titleScreen")) return;
  EnterFirst(FlowTitleState);
}

void FlowStateManager::Show(const engine::Ref<engine::SceneNode>& panel) {
  if (engine::SceneNode* node = panel.Get()) node->SetActive(true);
}

void FlowStateManager::Hide(const engine::Ref<engine::SceneNode>& panel) {
  if (engine::SceneNode* node = panel.Get()) node->SetActive(false);
}

void FlowStateManager::SetTitle(std::string_view title) {
  // Written only when it differs: the apps screen asks every frame, and an unchanged label
  // needs no new layout or frame.
  engine::Text* text = screenText.Get();
  if (text != nullptr && text->text != title) text->text = std::string(title);
}

}  // namespace game
