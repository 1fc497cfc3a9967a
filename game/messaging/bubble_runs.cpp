/*
 * Hides repeated sender rows by remembering the last sender and whether it was named, so bubbles
 * must be placed in list order.
 */
#include "game/messaging/bubble_runs.h"

namespace game {

void BubbleRuns::Place(engine::SceneNode& bubble, BubbleSender sender) {
  if (sender_ != sender) {
    sender_ = sender;
    named_ = false;
  }
  engine::SceneNode* info = bubble.Find("Message/Info");
  if (info == nullptr) return;
  if (named_) {
    info->SetActive(false);
    return;
  }
  named_ = true;
}

void BubbleRuns::Clear() {
  sender_.reset();
  named_ = false;
}

}  // namespace game
