#include "game/messaging/moderation_queues.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "engine/core/log.h"
#include "engine/io/preference_store.h"
#include "game/messaging/inbox.h"
#include "tests/support/judge_scene.h"

namespace game::messaging_test {
namespace {

// Two nights: a queue of four after the first briefing, one of six after the second.
class ModerationQueuesTest : public ::testing::Test {
 protected:
  struct Phone {
    JudgeScreen judge;
    engine::Ref<Inbox> inbox;
    engine::Ref<ModerationQueues> queues;
  };
  Phone Start(GameRun& run, bool secondNightHasASet = true) {
    Phone phone;
    run.AddScene([&](engine::Scene& scene) {
      // The scene's own game plays the first night's set until told otherwise.
      phone.judge = AddJudgeScreen(scene, first_, firstBriefing_);
      phone.inbox = scene.CreateNode("Inbox").AddComponent<Inbox>();
      ModerationQueues& queues = scene.CreateNode("Queues").AddComponent<ModerationQueues>();
      queues.briefings = {firstBriefing_, secondBriefing_};
      queues.imageSets = {first_, secondNightHasASet ? second_ : nullptr};
      queues.rules = {"Night one's rule.", "Night two's rule."};
      phone.queues = queues;
    });
    run.Step();
    return phone;
  }

  QuietLog log_;
  test::Disk disk_;
  Pictures pictures_{disk_, 10};
  std::shared_ptr<const ImageSetSO> first_ = pictures_.Set(4);
  std::shared_ptr<const ImageSetSO> second_ = [this] {
    auto set = std::make_shared<ImageSetSO>(*pictures_.Set(6));
    set->name = "NightTwoQueue";
    return std::shared_ptr<const ImageSetSO>(set);
  }();
  std::shared_ptr<const MessageSO> firstBriefing_ = Conversation("FirstShift");
  std::shared_ptr<const MessageSO> secondBriefing_ = Conversation("NightTwo");
};

TEST_F(ModerationQueuesTest, EachNightPlaysItsOwnQueueAndRuleOnceItsBriefingIsRead) {
  GameRun run(disk_, Seeded());
  Phone phone = Start(run);
  // Before any briefing, and after the first: the first night.
  EXPECT_EQ(phone.queues->TonightsNight(), 0);
  phone.inbox->MarkMessageAsCompleted("FirstShift");
  run.Step();
  EXPECT_EQ(phone.judge.game->imageSet, first_);
  EXPECT_EQ(phone.judge.hint->text, "Night one's rule.");

  // Reading the second briefing hands the game the second night, whose pass is its own.
  phone.inbox->MarkMessageAsCompleted("NightTwo");
  run.Step();
  EXPECT_EQ(phone.queues->TonightsNight(), 1);
  EXPECT_EQ(phone.judge.game->imageSet, second_);
  EXPECT_EQ(phone.judge.game->currentMessageSO, secondBriefing_);
  EXPECT_EQ(phone.judge.hint->text, "Night two's rule.");
  phone.judge.game->ResetGame();
  EXPECT_EQ(phone.judge.index->text, "1/6");
  PlayGame(phone.judge, *second_, 0);
  const engine::PreferenceStore* store = run.Engine().Service<engine::PreferenceStore>();
  ASSERT_NE(store, nullptr);
  EXPECT_EQ(store->GetInt("NightTwo", 0), 1);
  EXPECT_EQ(store->GetInt("FirstShift", 0), 0) << "the first night's queue was never passed";
  EXPECT_EQ(log_.Count("Tonight's queue: NightTwoQueue, after NightTwo"), 1);

  // Once handed, a night is not handed again: a game under way is left alone.
  phone.judge.game->ResetGame();
  run.Step(5);
  EXPECT_EQ(log_.Count("Tonight's queue: NightTwoQueue, after NightTwo"), 1);
}

TEST_F(ModerationQueuesTest, ANightWithoutASetIsReportedOnceAndTheNightBeforePlaysOn) {
  GameRun run(disk_, Seeded());
  Phone phone = Start(run, /*secondNightHasASet=*/false);
  phone.inbox->MarkMessageAsCompleted("FirstShift");
  phone.inbox->MarkMessageAsCompleted("NightTwo");
  run.Step(3);
  EXPECT_EQ(phone.queues->TonightsNight(), 0);
  EXPECT_EQ(phone.judge.game->imageSet, first_);
  EXPECT_EQ(log_.Count("ModerationQueues: night 2 has no briefing or no image set with pictures; "
                       "it is skipped."),
            1);
}

}  // namespace
}  // namespace game::messaging_test
