/*
 * Makes the moderation components available to scene files by name, with the fields data fills and
 * the methods it can call. The strings must match those files exactly, whatever the C++ members
 * are called.
 */
#include "game/messaging/moderation_components.h"

#include "engine/data/component_registry.h"
#include "game/messaging/content.h"
#include "game/messaging/moderation_badge.h"
#include "game/messaging/moderation_queues.h"
#include "game/messaging/story_timeline.h"

namespace game {

void RegisterModerationComponents(engine::ComponentRegistry& registry) {
  // currentMessageSO and imageSet are starting values: ModerationQueues replaces both when the
  // night it picks differs from what the game holds. SetHint is also called from there, with the
  // night's rule.
  registry.Register<Content>("Content")
      .Field("currentMessageSO", &Content::currentMessageSO)
      .Field("hintText", &Content::hintText)
      .Field("imageSet", &Content::imageSet)
      .Field("displayImage", &Content::displayImage)
      .Field("starFillImage", &Content::starFillImage)
      .Field("indexText", &Content::indexText)
      .Field("continueObject", &Content::continueObject)
      .Field("resultText", &Content::resultText)
      .Field("replayButtonContainer", &Content::replayButtonContainer)
      .Field("thumbsUpButton", &Content::thumbsUpButton)
      .Field("thumbsDownButton", &Content::thumbsDownButton)
      .Method("ResetGame", &Content::ResetGame)
      .Method("SetHint", &Content::SetHint)
      .Method("OnThumbsUpPressed", &Content::OnThumbsUpPressed)
      .Method("OnThumbsDownPressed", &Content::OnThumbsDownPressed)
      .Method("OnReplayPressed", &Content::OnReplayPressed)
      .Method("SaveCompletedDialogue", &Content::SaveCompletedDialogue);
  registry.Register<ModerationBadge>("ModerationBadge")
      .Field("notification", &ModerationBadge::notification)
      .Method("CheckQueue", &ModerationBadge::CheckQueue);
  // The three lists are matched by index, so entry 2 of each belongs to the third night. A night
  // without a briefing or a set with pictures is skipped, while a missing or empty rule only
  // leaves the hint as it was.
  registry.Register<ModerationQueues>("ModerationQueues")
      .Field("briefings", &ModerationQueues::briefings)
      .Field("imageSets", &ModerationQueues::imageSets)
      .Field("rules", &ModerationQueues::rules)
      .Method("PickTonightsQueue", &ModerationQueues::PickTonightsQueue);
  registry.Register<StoryTimeline>("StoryTimeline")
      .Field("after", &StoryTimeline::after)
      .Field("startsAt", &StoryTimeline::startsAt)
      .Field("clocks", &StoryTimeline::clocks)
      .Method("FollowStory", &StoryTimeline::FollowStory);
}

}  // namespace game
