/*
 * Plays the picture-judging game through its thumbs buttons and checks score, counter, controls
 * and log. Start builds the scene and runs one frame; SetImageSet then shows the first picture,
 * and each judgement moves on until the game is complete. A finished game stays finished until a
 * reset or a replay, so tests that play several games call one of these in between. The later
 * tests feed in missing, empty or incomplete sets and pin down what is kept and what is counted as
 * wrong.
 */
#include "game/earlier/content_manager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "tests/game/earlier/earlier_records.h"
#include "tests/support/earlier_scene.h"
#include "tests/support/quiet_log.h"

namespace game::earlier_test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class ContentManagerTest : public ::testing::Test {
 protected:
  ModerationRig Start() {
    ModerationRig rig;
    run_.AddScene([&](engine::Scene& scene) { rig = AddModeration(scene); });
    run_.Frame(kStep);
    return rig;
  }

  QuietLog log_;
  Disk disk_;
  GameRun run_{disk_};
};

TEST_F(ContentManagerTest, ItStartsIdleWithItsControlsHidden) {
  const ModerationRig rig = Start();
  EXPECT_FALSE(rig.continueObject->ActiveSelf());
  EXPECT_FALSE(rig.result->Node().ActiveSelf());
  EXPECT_FALSE(rig.replay->ActiveSelf());
  EXPECT_EQ(rig.game->maxImages, 0);
  EXPECT_THAT(rig.game->unusedIndexes, IsEmpty());
  EXPECT_EQ(rig.picture->picture, nullptr);
}

TEST_F(ContentManagerTest, AGameEndsWithTheRoundedPercentageAndPassesOnlyWhenPerfect) {
  struct Case {
    int images;
    int wrong;
    const char* shown;
    bool passed;
  };
  // The rounding cases: 2 of 3 is 66.7 and shows 67%, 1 of 8 is 12.5 and shows 13%, and 23 of 40
  // is 57.5 and shows 58%, so halves go up.
  const Case cases[] = {
      {10, 0, "100%", true},  {10, 1, "90%", false}, {3, 1, "67%", false}, {8, 7, "13%", false},
      {40, 17, "58%", false}, {1, 0, "100%", true},  {1, 1, "0%", false},
  };
  const ModerationRig rig = Start();
  int raised = 0;
  rig.game->OnAllImagesViewedSuccessfully.Add([&raised] { ++raised; });
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.images) + " images, " + std::to_string(c.wrong) + " wrong");
    std::vector<bool> criteria;
    // Gives true, false, true, true, false and so on, so that in the longer sets each thumb is the
    // right one for some picture.
    for (int i = 0; i < c.images; ++i) criteria.push_back(i % 3 != 1);
    rig.game->SetImageSet(ImageSet(run_, criteria));
    // A new set alone does not reopen a finished game. Without the reset, every case after the
    // first would find its thumbs disabled.
    rig.game->ResetGame();
    // The listener stays attached for all the cases, so the count starts again for each.
    raised = 0;
    PlayGame(rig, c.wrong);

    EXPECT_TRUE(rig.game->isJudgingComplete);
    EXPECT_EQ(rig.game->correctCount, c.images - c.wrong);
    EXPECT_EQ(rig.result->text, c.shown);
    EXPECT_TRUE(rig.result->Node().ActiveSelf());
    EXPECT_EQ(rig.continueObject->ActiveSelf(), c.passed);
    EXPECT_EQ(rig.replay->ActiveSelf(), !c.passed);
    EXPECT_EQ(raised, c.passed ? 1 : 0);
    EXPECT_FALSE(rig.up->interactable);
    EXPECT_FALSE(rig.down->interactable);
  }
  EXPECT_THAT(log_.capture.Texts(), IsEmpty());
}

TEST_F(ContentManagerTest, TheAccuracyIsMultipliedBeforeItIsDivided) {
  // 23 of 40 is 57.5 exactly, a half that rounds up; dividing first lands just below it.
  const ModerationRig rig = Start();
  std::vector<bool> criteria(40, true);
  rig.game->SetImageSet(ImageSet(run_, criteria));
  PlayGame(rig, 17);
  EXPECT_FLOAT_EQ(rig.game->accuracy, 57.5f);
  EXPECT_EQ(rig.result->text, "58%");
}

TEST_F(ContentManagerTest, EachPictureIsShownOnceAGameInARandomOrderWithTheCounter) {
  const ModerationRig rig = Start();
  rig.game->SetImageSet(ImageSet(run_, {true, false, true, false, true}));
  std::vector<std::vector<int>> orders;
  for (int game = 0; game < 4; ++game) {
    // The first game was started by the set itself; only the later ones need a replay.
    if (game > 0) rig.game->OnReplayPressed();
    std::vector<int> order;
    std::vector<std::string> counters;
    while (!rig.game->isJudgingComplete) {
      // Index, counter and picture are read before the press, because the press moves on to the
      // next picture.
      order.push_back(rig.game->currentImageIndex);
      counters.push_back(rig.index->text);
      EXPECT_EQ(rig.picture->picture,
                rig.game->imageSet->images[static_cast<std::size_t>(rig.game->currentImageIndex)]);
      rig.down->Press();
    }
    // Five different indexes over the five counters below mean that no picture came twice and none
    // was left out.
    EXPECT_EQ(std::set<int>(order.begin(), order.end()).size(), 5u);
    EXPECT_THAT(counters, ElementsAre("1/5", "2/5", "3/5", "4/5", "5/5"));
    orders.push_back(order);
  }
  // Five pictures have 120 orders. If all are equally likely, four games agree by chance once in
  // 120 * 120 * 120 = 1,728,000 runs.
  EXPECT_GT(std::set<std::vector<int>>(orders.begin(), orders.end()).size(), 1u)
      << "four games in the same order";
}

TEST_F(ContentManagerTest, ReplayHidesTheResultAndGivesTheThumbsBack) {
  const ModerationRig rig = Start();
  rig.game->SetImageSet(ImageSet(run_, {true, true, false}));
  // Two wrong answers out of three fail the game, which is what brings up the replay control.
  PlayGame(rig, 2);
  ASSERT_TRUE(rig.replay->ActiveSelf());

  rig.game->OnReplayPressed();
  EXPECT_FALSE(rig.result->Node().ActiveSelf());
  EXPECT_FALSE(rig.replay->ActiveSelf());
  EXPECT_FALSE(rig.continueObject->ActiveSelf());
  EXPECT_FALSE(rig.game->isJudgingComplete);
  EXPECT_TRUE(rig.up->interactable);
  EXPECT_TRUE(rig.down->interactable);
  EXPECT_EQ(rig.index->text, "1/3");
  EXPECT_EQ(rig.game->correctCount, 0);
  // The replay has already drawn its first picture, so two of the three indexes remain.
  EXPECT_EQ(rig.game->unusedIndexes.size(), 2u);
}

TEST_F(ContentManagerTest, AFinishedGameStaysFinishedWhenANewSetArrives) {
  const ModerationRig rig = Start();
  rig.game->SetImageSet(ImageSet(run_, {true, true}));
  PlayGame(rig);
  ASSERT_TRUE(rig.game->isJudgingComplete);

  // The new set brings its first picture and counter and sets the count back from 2 to 0, but
  // completion, disabled thumbs and the old result stay.
  rig.game->SetImageSet(ImageSet(run_, {false, false, false}));
  EXPECT_EQ(rig.index->text, "1/3");
  EXPECT_NE(rig.picture->picture, nullptr);
  EXPECT_TRUE(rig.game->isJudgingComplete);
  EXPECT_FALSE(rig.up->interactable);
  EXPECT_TRUE(rig.result->Node().ActiveSelf());
  EXPECT_EQ(rig.result->text, "100%");
  rig.up->Press();
  EXPECT_EQ(rig.game->correctCount, 0) << "disabled thumbs judge nothing";
}

TEST_F(ContentManagerTest, ASetWithoutPicturesIsRefusedAndChangesNothingButTheSet) {
  const ModerationRig rig = Start();
  rig.game->SetImageSet(ImageSet(run_, {true, false, true}));
  // Puts the game midway: the second of three pictures is showing, imagesViewed is 2 and one index
  // is still queued. A refused set must leave all of that alone.
  rig.up->Press();
  const std::vector<int> queue = rig.game->unusedIndexes;
  const engine::PictureAsset* shown = rig.picture->picture;

  auto empty = std::make_shared<ImageSetSO>();
  for (std::shared_ptr<const ImageSetSO> unusable :
       {std::shared_ptr<const ImageSetSO>(), std::shared_ptr<const ImageSetSO>(empty)}) {
    // Each round then sees only the error of its own set.
    log_.capture.Clear();
    rig.game->SetImageSet(unusable);
    EXPECT_THAT(log_.capture.Texts(engine::LogLevel::Error),
                ElementsAre("ImageSetSO is not assigned or has no images."));
    // The refused set is stored all the same, so imageSet can be null or empty while the old queue
    // lives on.
    EXPECT_EQ(rig.game->imageSet, unusable);
    EXPECT_EQ(rig.game->maxImages, 3);
    EXPECT_EQ(rig.game->unusedIndexes, queue);
    EXPECT_EQ(rig.game->imagesViewed, 2);
    EXPECT_EQ(rig.picture->picture, shown);
  }
}

TEST_F(ContentManagerTest, AGameWithoutAUsableSetNeverReadsPastItsLists) {
  // Reset, replay and judgements before any set, and the rest of a game whose set was then
  // replaced by an unusable one: nothing is drawn from an empty queue or read past a list.
  const ModerationRig rig = Start();
  rig.game->ResetGame();
  rig.game->OnReplayPressed();
  rig.up->Press();
  rig.down->Press();
  EXPECT_EQ(rig.picture->picture, nullptr);
  EXPECT_FALSE(rig.game->isJudgingComplete);
  EXPECT_FALSE(rig.result->Node().ActiveSelf());
  EXPECT_EQ(rig.index->text, "");

  rig.game->SetImageSet(ImageSet(run_, {true, true}));
  // The first picture of the old set is already drawn and one index is left in the queue. The next
  // press uses up that index, and the one after it finds the queue empty and ends the game.
  rig.game->SetImageSet(nullptr);
  rig.up->Press();
  EXPECT_EQ(rig.picture->picture, nullptr) << "the old queue finds no picture in no set";
  rig.up->Press();
  EXPECT_TRUE(rig.game->isJudgingComplete);
  // Without a set no picture has a criterion, and a picture without one counts as wrong.
  EXPECT_EQ(rig.result->text, "0%");
}

TEST_F(ContentManagerTest, PicturesWithoutACriterionCountAsJudgedWrong) {
  // Content the checker refuses: three pictures, one criterion. As in the current game, a
  // picture without a criterion has no right judgement, so this set cannot be passed.
  const ModerationRig rig = Start();
  int raised = 0;
  rig.game->OnAllImagesViewedSuccessfully.Add([&raised] { ++raised; });
  rig.game->SetImageSet(ImageSet(run_, {false}, 3));
  EXPECT_THAT(log_.capture.Texts(engine::LogLevel::Warning),
              ElementsAre("ImageSetSO Queue has 1 criteria for 3 images; a picture without one "
                          "counts as judged wrong."));
  for (const bool thumbsUp : {true, false}) {
    SCOPED_TRACE(thumbsUp ? "every picture judged acceptable" : "every picture judged not");
    // Needed for the second pass, which would otherwise start on a finished game and skip its
    // loop.
    rig.game->ResetGame();
    while (!rig.game->isJudgingComplete) (thumbsUp ? rig.up : rig.down)->Press();
    // Thumbs down is right for the one picture with a criterion, and for no other.
    EXPECT_EQ(rig.game->correctCount, thumbsUp ? 0 : 1);
    // One right answer of three is 33.3 and rounds down to 33%.
    EXPECT_EQ(rig.result->text, thumbsUp ? "0%" : "33%");
    EXPECT_TRUE(rig.replay->ActiveSelf());
    EXPECT_FALSE(rig.continueObject->ActiveSelf());
  }
  EXPECT_EQ(raised, 0);
}

TEST_F(ContentManagerTest, TheHintIsWrittenOnItsLabel) {
  const ModerationRig rig = Start();
  rig.game->SetHint("Look for phone numbers.");
  EXPECT_EQ(rig.hint->text, "Look for phone numbers.");
}

}  // namespace
}  // namespace game::earlier_test
