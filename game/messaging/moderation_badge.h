#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/scene_node.h"

namespace game {

// The home screen's badge on Moderation: shown while a queue waits for the player, that is
// while the moderation game's conversation has been read in the chat (its briefing) and its
// queue has not been passed yet (no 1 stored under the conversation's name). A game with no
// conversation to store has nothing to wait for. It follows the game and the inbox every frame
// in which something happens; the apps screen's entry is one of them.
class ModerationBadge final : public engine::Component {
 public:
  // Set in the scene: the badge to show.
  engine::Ref<engine::SceneNode> notification;

  // Shows or hides the badge once; an error line when the badge is missing.
  void CheckQueue();
  // Whether a queue waits: what CheckQueue shows.
  bool QueueWaiting() const;

 protected:
  void OnUpdate() override { CheckQueue(); }
  double NextUpdateDue() const override { return kNothingDue; }
};

}  // namespace game
