#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {

// Lets scene data show and hide a node from a control's event without code: a button's
// onClick names this component's Show, Hide or Toggle. The target defaults to its own node.
class ActiveSwitch : public Component {
 public:
  Ref<SceneNode> target;

  void Show() { Target().SetActive(true); }
  void Hide() { Target().SetActive(false); }
  void Toggle() { Target().SetActive(!Target().ActiveSelf()); }

 private:
  SceneNode& Target() { return target ? *target : Node(); }
};

}  // namespace engine
