/*
 * Shows the badge by joining two records kept under one conversation name: the inbox's list of
 * completed conversations and the number in the preference store. The name comes from the
 * moderation game's current conversation, so the answer changes when the game is handed another
 * one.
 */
#include "game/messaging/moderation_badge.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/io/preference_store.h"
#include "game/messaging/content.h"
#include "game/messaging/inbox.h"

namespace game {

bool ModerationBadge::QueueWaiting() const {
  if (!HasEngine()) return false;
  const engine::Engine& engine = GetEngine();
  const Content* game = Content::Instance(engine);
  const Inbox* inbox = Inbox::Instance(engine);
  if (game == nullptr || inbox == nullptr || !game->currentMessageSO) return false;
  const std::string& name = game->currentMessageSO->name;
  const auto& completed = inbox->completionData.completedMessages;
  if (std::find(completed.begin(), completed.end(), name) == completed.end()) return false;
  const engine::PreferenceStore* store = engine.Service<engine::PreferenceStore>();
  // A name never stored reads as 0 and so counts as waiting, as does a missing store; a stored 1
  // hides the badge.
  return store == nullptr || store->GetInt(name, 0) != 1;
}

void ModerationBadge::CheckQueue() {
  if (!notification) {
    engine::Log::Error("ModerationBadge: the badge is not assigned.");
    return;
  }
  const bool waiting = QueueWaiting();
  if (notification->ActiveSelf() != waiting) notification->SetActive(waiting);
}

}  // namespace game
