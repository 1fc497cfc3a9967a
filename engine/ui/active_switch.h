#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {

// Lets scene data show and hide a node from a control's event without code: a button's
// onClick names this component's Show, Hide or Toggle. The target defaults to its own node.
// With `hideTargetOnStart`, a screen that must be active while its scene loads (so that its
// components are created) is hidden before the first frame is drawn.
class ActiveSwitch : public Component {
 public:
  Ref<SceneNode> target;
  bool hideTargetOnStart = false;

  void Show() { Target().SetActive(true); }
  void Hide() { Target().SetActive(false); }
  void Toggle() { Target().SetActive(!Target().ActiveSelf()); }

 protected:
  void OnStart() override {
    if (hideTargetOnStart) Hide();
  }

 private:
  SceneNode& Target() { return target ? *target : Node(); }
};

}  // namespace engine
