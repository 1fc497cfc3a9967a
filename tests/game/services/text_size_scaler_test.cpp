/*
 * Changes the stored text size step under a running screen and checks the font sizes that come
 * out. The expected numbers follow from a factor of 0.875 for step 0, 1 for step 1 and 1.25 for
 * step 2, applied to the size a label was given at first. Labels are taken in at the start, at a
 * change of step, through ApplyTextSize, or through FitNewLabels for one subtree.
 */
#include "game/services/options/text_size_scaler.h"

#include <gtest/gtest.h>

#include "engine/ui/text.h"
#include "tests/support/game_test.h"

namespace game {
namespace {

class TextSizeScalerTest : public test::BehaviourTest {
 protected:
  void StartScreen() {
    Start([&](engine::Scene& scene) {
      engine::SceneNode& screen = scene.CreateNode("Screen");
      screen_ = screen;
      screen.AddComponent<TextSizeScaler>();
      title_ = screen.CreateChild("Title").AddComponent<engine::Text>();
      title_->fontSize = 32;
      engine::SceneNode& hidden = screen.CreateChild("Hidden");
      // Switched off before the scaler starts, so the test covers labels that are not active at
      // that time.
      hidden.SetActive(false);
      hint_ = hidden.AddComponent<engine::Text>();
      hint_->fontSize = 16;
      outside_ = scene.CreateNode("Outside").AddComponent<engine::Text>();
      outside_->fontSize = 20;
    });
  }

  engine::Ref<engine::SceneNode> screen_;
  engine::Ref<engine::Text> title_;
  engine::Ref<engine::Text> hint_;
  engine::Ref<engine::Text> outside_;
};

TEST_F(TextSizeScalerTest, LabelsBelowFollowTheStepFromTheirAuthoredSize) {
  Preferences().SetInt("TextSize", 2);
  StartScreen();
  EXPECT_EQ(title_->fontSize, 40);
  EXPECT_EQ(hint_->fontSize, 20) << "hidden labels too";
  EXPECT_EQ(outside_->fontSize, 20) << "only its own subtree";

  // Back and forth never compounds.
  for (int round = 0; round < 3; ++round) {
    Preferences().SetInt("TextSize", 0);
    Frame();
    // Counted from the authored 32, 0.875 gives 28; counted from the 40 now showing it would give
    // 35.
    EXPECT_EQ(title_->fontSize, 28);
    Preferences().SetInt("TextSize", 2);
    Frame();
    EXPECT_EQ(title_->fontSize, 40);
  }
  Preferences().SetInt("TextSize", 1);
  Frame();
  EXPECT_EQ(title_->fontSize, 32);
  EXPECT_EQ(hint_->fontSize, 16);
}

TEST_F(TextSizeScalerTest, LabelsAddedLaterAreTakenInByTheNextChangeOrOnRequest) {
  StartScreen();
  engine::Text& bubble = screen_->CreateChild("Bubble").AddComponent<engine::Text>();
  bubble.fontSize = 24;
  Preferences().SetInt("TextSize", 2);
  Frame();
  EXPECT_EQ(bubble.fontSize, 30);

  engine::Text& later = screen_->CreateChild("Later").AddComponent<engine::Text>();
  later.fontSize = 24;
  Frame();
  EXPECT_EQ(later.fontSize, 24) << "the step has not changed";
  // Applies the current step again: the new label goes from 24 to 30, while the bubble, already
  // fitted, stays at 30 and does not grow to 37.5.
  screen_->GetComponent<TextSizeScaler>()->ApplyTextSize();
  EXPECT_EQ(later.fontSize, 30);
  EXPECT_EQ(bubble.fontSize, 30);
}

TEST_F(TextSizeScalerTest, ANewSubtreeIsFittedAloneToTheScalerAboveIt) {
  Preferences().SetInt("TextSize", 2);
  StartScreen();
  engine::SceneNode& list = screen_->CreateChild("List");
  engine::Text& older = list.CreateChild("Older").AddComponent<engine::Text>();
  older.fontSize = 20;
  engine::SceneNode& bubble = list.CreateChild("Bubble");
  engine::Text& line = bubble.CreateChild("Line").AddComponent<engine::Text>();
  line.fontSize = 24;

  // Finds the scaler by going up from the given node, here past the list to the screen.
  TextSizeScaler::FitNewLabels(bubble);
  EXPECT_EQ(line.fontSize, 30);
  EXPECT_EQ(older.fontSize, 20) << "only the new subtree is visited";
  TextSizeScaler::FitNewLabels(bubble);
  EXPECT_EQ(line.fontSize, 30) << "fitting twice never compounds";

  Preferences().SetInt("TextSize", 0);
  Frame();
  // 24 times 0.875 is 21, so fitting must have kept the 24 and not the enlarged 30.
  EXPECT_EQ(line.fontSize, 21) << "a fitted label follows later changes from its own size";

  // Lies beside the screen, not below it. Step 0 is in force now, so a label wrongly scaled would
  // show 21.
  engine::SceneNode& loose = outside_->Node().CreateChild("Loose");
  engine::Text& free = loose.AddComponent<engine::Text>();
  free.fontSize = 24;
  TextSizeScaler::FitNewLabels(loose);
  EXPECT_EQ(free.fontSize, 24) << "no scaler above: nothing changes";
}

}  // namespace
}  // namespace game
