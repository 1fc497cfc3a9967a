#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/scene_node.h"

namespace game {

// The home screen's new-messages badge: shown exactly while the inbox list holds at least one
// child, whatever the children are and whether they are shown. It follows the list every
// frame, and the apps screen refreshes it once on entering, in case the tracker is inactive. An
// ordinary component of its scene.
class NewMessagesTracker final : public engine::Component {
 public:
  // Set in the scene: the container of the inbox's entries, and the badge.
  engine::Ref<engine::SceneNode> inboxObject;
  engine::Ref<engine::SceneNode> notification;

  // Shows or hides the badge once; an error line (every time) when a reference is missing.
  void CheckInboxMessages();

 protected:
  void OnUpdate() override { CheckInboxMessages(); }
  // It follows the inbox, which changes only in frames that do something.
  double NextUpdateDue() const override { return kNothingDue; }
};

}  // namespace game
