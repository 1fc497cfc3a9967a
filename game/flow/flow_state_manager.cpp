#include "game/flow/flow_state_manager.h"

#include <memory>
#include <utility>

#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace game {

void FlowStateManager::OnCreate() {
  ClaimInstance(engine::NewcomerRule::DestroyIfOtherAlive, engine::Lifetime::AcrossLoads);
}

void FlowStateManager::OnStart() {
  engine::Log::Info("FlowStateManager Started");
  currentState = &FlowTitleState;
  FlowTitleState.EnterState(*this);
}

void FlowStateManager::OnUpdate() {
  if (currentState != nullptr) currentState->UpdateState(*this);
}

// A scene loaded again brought a phone of its own. When this manager's panels died with the
// earlier scene it has just taken the new ones: the phone starts on its lock screen, as a
// first start does. The old state's exit would only hide panels that are gone, so it is not
// run. With its panels alive (a scene without a phone of its own) the current state stays.
void FlowStateManager::OnHandOver(const engine::HandOver& handOver) {
  if (currentState == nullptr) return;  // not started yet: its first-active step enters
  if (!handOver.Adopted("titleScreen")) return;
  currentState = &FlowTitleState;
  FlowTitleState.EnterState(*this);
}

void FlowStateManager::SwitchState(FlowBaseState& state) {
  if (currentState != nullptr) currentState->ExitState(*this);
  currentState = &state;
  state.EnterState(*this);
}

void FlowStateManager::LoadSceneAndSwitchState(std::string_view sceneName,
                                               FlowBaseState& nextState) {
  StartRoutine(LoadSceneAsync(std::string(sceneName), nextState));
}

// The routine belongs to this manager, whose object survives the scene change, so it lives
// through the load; `nextState` is one of the manager's own states and lives as long.
// The same routine as the scene-level machine's: a free-standing one could serve both, but
// clang 14's coverage instrumentation (the fuzzing build) cannot compile a coroutine that is
// not a component's member.
engine::Routine FlowStateManager::LoadSceneAsync(std::string sceneName, FlowBaseState& nextState) {
  const std::shared_ptr<const engine::SceneLoad> load = GetEngine().LoadSceneAsync(sceneName);
  if (!load) co_return;  // unknown scene: the engine has said so, and nothing changes
  while (!load->IsDone()) co_await engine::NextFrame{};
  SwitchState(nextState);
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
