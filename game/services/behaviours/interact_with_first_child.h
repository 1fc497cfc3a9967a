#pragma once

#include "engine/core/component.h"

namespace game {

// Of all the buttons below its node, only the first child's is usable: a queue of cards or
// entries in which only the front one may be acted on. The rule is applied again every frame,
// so a child added, removed or reordered is handled on the next frame; inactive children count
// too. A button on the component's own node is left alone.
class InteractWithFirstChild final : public engine::Component {
 protected:
  void OnUpdate() override;
  double NextUpdateDue() const override { return kNothingDue; }
};

}  // namespace game
