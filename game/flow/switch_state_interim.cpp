// Interim, until the phone's screen states and their navigation handlers land: the apps
// screen is what the play scene's navigation switches under "Phone/Nav" show as "Home". The
// screen flow replaces this file with TransitionToAppState's real handler.

#include <memory>

#include "engine/core/engine.h"
#include "engine/ui/active_switch.h"
#include "engine/ui/transition_effect.h"
#include "game/flow/switch_state.h"

namespace game {

namespace {

void ShowHomeThroughTheNavigationSwitches(engine::Engine& engine) {
  engine::SceneNode* nav = engine.FindNode("Phone/Nav");
  if (nav == nullptr) return;
  for (const auto& child : nav->Children()) {
    if (auto* toggle = child->GetComponent<engine::ActiveSwitch>()) {
      if (child->Name() == "Home") {
        toggle->Show();
      } else {
        toggle->Hide();
      }
    }
  }
}

}  // namespace

void SwitchState::TransitionToAppState() {
  engine::Engine& engine = GetEngine();
  engine::TransitionEffect* effect = engine::TransitionEffect::Instance();
  if (effect == nullptr) {
    ShowHomeThroughTheNavigationSwitches(engine);
    return;
  }
  auto id = std::make_shared<engine::ListenerId>(0);
  const engine::Ref<engine::TransitionEffect> source(effect);
  *id = effect->cutPoint.Add([&engine, id, source] {
    ShowHomeThroughTheNavigationSwitches(engine);
    if (source) source->cutPoint.Remove(*id);
  });
  effect->Play(transition, 0.0f);
}

}  // namespace game
