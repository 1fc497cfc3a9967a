/*
 * Finds the last entry whose conversation the inbox lists as completed and whose moment can be
 * read, then sends the clocks there once, with given_ remembering which entry they had.
 */
#include "game/messaging/story_timeline.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "game/messaging/inbox.h"
#include "game/services/status/story_start.h"

namespace game {

void StoryTimeline::FollowStory() {
  if (!HasEngine()) return;
  const Inbox* inbox = Inbox::Instance(GetEngine());
  if (inbox == nullptr) return;
  const auto& completed = inbox->completionData.completedMessages;
  reported_.resize(after.size(), false);
  int reached = -1;
  std::optional<engine::DateTime> moment;
  for (std::size_t i = 0; i < after.size(); ++i) {
    if (!after[i]) continue;
    if (std::find(completed.begin(), completed.end(), after[i]->name) == completed.end()) continue;
    // A startsAt list shorter than after leaves its last entries without a moment, and they are
    // reported like unreadable ones.
    const std::optional<engine::DateTime> start =
        i < startsAt.size() ? ParseStoryStart(startsAt[i]) : std::nullopt;
    if (!start) {
      if (!reported_[i])
        engine::Log::Error("StoryTimeline: the moment after " + after[i]->name +
                           " is not a time such as 2026-11-07 23:35; it is skipped.");
      reported_[i] = true;
      continue;
    }
    reached = static_cast<int>(i);  // the lists are in story order: the last one reached counts
    moment = start;
  }
  // With nothing reached, the clocks keep the time they started from.
  if (reached < 0 || reached == given_) return;
  given_ = reached;
  for (const engine::Ref<ClockDisplay>& clock : clocks)
    if (clock) clock->JumpTo(*moment);
}

}  // namespace game
