/*
 * Completes conversations in an inbox and reads from two clocks how far the story's time has
 * moved. A timeline pairs each conversation with a moment; once that conversation is completed,
 * both clocks jump to the moment, provided it can be read and lies ahead of them. The tests step
 * the run after completing a conversation and then compare the text labels. A second run on the
 * same disk shows that the position follows from the saved completions.
 */
#include "game/messaging/story_timeline.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/ui/text.h"
#include "game/messaging/inbox.h"
#include "tests/support/judge_scene.h"

namespace game::messaging_test {
namespace {

using ::testing::ElementsAre;

// Two clocks from 23:40 on the first night; the second night after SecondMessage, the morning
// after LastShift, and an entry whose moment does not read after Broken.
class StoryTimelineTest : public ::testing::Test {
 protected:
  // The references point into the run's scene, so a Phone is of use only while its GameRun lives.
  struct Phone {
    engine::Ref<Inbox> inbox;
    std::vector<engine::Ref<engine::Text>> labels;  // time, date of each clock
  };
  Phone Start(GameRun& run) {
    Phone phone;
    run.AddScene([&](engine::Scene& scene) {
      phone.inbox = scene.CreateNode("Inbox").AddComponent<Inbox>();
      StoryTimeline& timeline = scene.CreateNode("Timeline").AddComponent<StoryTimeline>();
      // The two lists go together by index: "Broken" is second in one and "tomorrow", which is not
      // a readable moment, is second in the other.
      timeline.after = {Conversation("SecondMessage"), Conversation("Broken"),
                        Conversation("LastShift")};
      timeline.startsAt = {"2026-11-07 23:35", "tomorrow", "2026-11-08 07:20"};
      for (const char* name : {"Lock", "StatusBar"}) {
        engine::SceneNode& bar = scene.CreateNode(name);
        engine::SceneNode& time = bar.CreateChild("Time");
        phone.labels.push_back(time.AddComponent<engine::Text>());
        phone.labels.push_back(bar.CreateChild("Date").AddComponent<engine::Text>());
        ClockDisplay& clock = time.AddComponent<ClockDisplay>();
        // The date label was added last, so back() is this clock's own. The clock itself sits on
        // the node of its time label, which lets a test reach it from labels[0].
        clock.dateText = phone.labels.back();
        clock.startTime = "23:40";
        timeline.clocks.push_back(clock);
      }
    });
    run.Step();
    return phone;
  }
  static std::vector<std::string> Shown(const Phone& phone) {
    std::vector<std::string> texts;
    for (const auto& label : phone.labels) texts.push_back(label->text);
    return texts;
  }
  QuietLog log_;
  test::Disk disk_;
};

TEST_F(StoryTimelineTest, EveryClockMovesOnWithTheStoryAndNeverBack) {
  GameRun run(disk_, Seeded());
  Phone phone = Start(run);
  // The clocks show twelve-hour time, so 23:40 reads 11:40.
  EXPECT_THAT(Shown(phone), ElementsAre("11:40", "Friday, 6", "11:40", "Friday, 6"));

  phone.inbox->MarkMessageAsCompleted("SecondMessage");
  run.Step();
  // 23:35 looks earlier than 23:40 but belongs to the next day, so it is a move forward: the whole
  // date is compared, not just the time of day.
  EXPECT_THAT(Shown(phone), ElementsAre("11:35", "Saturday, 7", "11:35", "Saturday, 7"));
  // An entry that does not read is passed over, once, and the clocks stay on the night before.
  phone.inbox->MarkMessageAsCompleted("Broken");
  // Several steps, so that a message repeated on each frame would push the count below above one.
  run.Step(3);
  EXPECT_THAT(Shown(phone), ElementsAre("11:35", "Saturday, 7", "11:35", "Saturday, 7"));
  EXPECT_EQ(log_.Count("StoryTimeline: the moment after Broken is not a time such as 2026-11-07 "
                       "23:35; it is skipped."),
            1);

  phone.inbox->MarkMessageAsCompleted("LastShift");
  run.Step();
  EXPECT_THAT(Shown(phone), ElementsAre("7:20", "Sunday, 8", "7:20", "Sunday, 8"));

  // A moment already passed leaves a clock where it is.
  auto& clock = *phone.labels[0]->Node().GetComponent<ClockDisplay>();
  // The clock stands at 07:20 on the 8th, and 23:35 on the 7th is before that, so the jump is
  // ignored.
  clock.JumpTo(engine::DateTime{2026, 11, 7, 23, 35, 0, 0.0});
  EXPECT_EQ(phone.labels[0]->text, "7:20");
}

TEST_F(StoryTimelineTest, AStoryResumedLaterStartsItsClocksWhereItIs) {
  {
    // The inner scope ends the first run before the second begins, so only what is on disk_ passes
    // between them.
    GameRun first(disk_, Seeded());
    Phone phone = Start(first);
    phone.inbox->MarkMessageAsCompleted("SecondMessage");
    phone.inbox->MarkMessageAsCompleted("LastShift");
  }
  GameRun again(disk_, Seeded());
  Phone phone = Start(again);
  // Both completions were saved, and the later of their two moments is the one shown.
  EXPECT_THAT(Shown(phone), ElementsAre("7:20", "Sunday, 8", "7:20", "Sunday, 8"));
}

}  // namespace
}  // namespace game::messaging_test
