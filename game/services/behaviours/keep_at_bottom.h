#pragma once

#include "engine/core/component.h"

namespace game {

// Keeps its object the last child of its parent, so that in a list laid out top to bottom it
// stays below everything added after it (the chat's typing indicator under the newest bubble)
// and is drawn above its siblings. It acts when it becomes enabled (so a shown indicator is in
// place in the frame it appears) and every frame after; an inactive object is left where it is.
class KeepAtBottom final : public engine::Component {
 protected:
  void OnEnable() override { MoveToBottom(); }
  void OnUpdate() override { MoveToBottom(); }
  double NextUpdateDue() const override { return kNothingDue; }

 private:
  void MoveToBottom();
};

}  // namespace game
