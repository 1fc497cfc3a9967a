#include "game/services/status/new_messages_tracker.h"

#include "engine/core/log.h"

namespace game {

void NewMessagesTracker::CheckInboxMessages() {
  if (!inboxObject || !notification) {
    engine::Log::Error("InboxSceneNode or NewMessagesIndicator is not assigned.");
    return;
  }
  // Removed entries count until the end of their frame, so the badge hides on the next one.
  notification->SetActive(inboxObject->ChildCount() > 0);
}

}  // namespace game
