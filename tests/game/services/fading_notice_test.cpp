/*
 * Follows a notice through fade in, hold and fade out by reading its fade group's alpha at chosen
 * game times. StartNotice places it under a parent screen with short, fixed durations, and Show
 * starts the sequence. The tests also cover reduced motion, a second Show during the fade, and a
 * screen hidden while the notice is up.
 */
#include "game/services/behaviours/fading_notice.h"

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "game/services/options/display_options.h"
#include "tests/support/game_test.h"

namespace game {
namespace {

// A confirmation inside a screen: the notice's own node carries its fade group.
class FadingNoticeTest : public test::BehaviourTest {
 protected:
  void StartNotice(double step = kStep) {
    Start(
        [&](engine::Scene& scene) {
          engine::SceneNode& screen = scene.CreateNode("Screen");
          screen_ = screen;
          engine::SceneNode& node = screen.CreateChild("Notice");
          fade_ = node.AddComponent<engine::CanvasGroup>();
          notice_ = node.AddComponent<FadingNotice>();
          // The three durations put the end of the hold at 0.2 + 1.0 = 1.2 seconds and the end of
          // the notice at 1.7, the times used throughout the tests.
          notice_->fadeInTime = 0.2f;
          notice_->holdTime = 1.0f;
          notice_->fadeOutTime = 0.5f;
        },
        step);
  }

  engine::Ref<engine::SceneNode> screen_;
  engine::Ref<engine::CanvasGroup> fade_;
  engine::Ref<FadingNotice> notice_;
};

TEST_F(FadingNoticeTest, ShowFadesInHoldsAndFadesOutOnTheGameClock) {
  struct Moment {
    double seconds;
    float alpha;
    bool showing;
  };
  // At 0.1 the fade in is halfway through its 0.2 seconds. At 1.45 the fade out has run 0.25 of
  // its 0.5 seconds, so alpha is 0.5 again.
  const Moment moments[] = {
      {0.0, 0.0f, true}, {0.1, 0.5f, true},  {0.2, 1.0f, true},
      {1.2, 1.0f, true}, {1.45, 0.5f, true}, {1.7, 0.0f, false},
  };
  // Every moment above falls on a whole frame with both steps: 1.45 seconds is 87 frames of 1/60
  // or 29 of 0.05.
  for (const double step : {1.0 / 60.0, 0.05}) {
    SCOPED_TRACE(step);
    StartNotice(step);
    EXPECT_EQ(fade_->alpha, 0.0f) << "hidden until shown";
    EXPECT_FALSE(fade_->blocksRaycasts) << "never in the way of a tap";
    notice_->Show();
    for (const Moment& moment : moments) {
      SCOPED_TRACE(moment.seconds);
      RunUntil(moment.seconds);
      EXPECT_NEAR(fade_->alpha, moment.alpha, 1e-4f);
      EXPECT_EQ(notice_->IsShowing(), moment.showing);
    }
    EXPECT_TRUE(notice_->Node().ActiveSelf()) << "only the fade group hides it";
    // Destroying the parent takes the notice with it, leaving a clear field for the next step
    // length.
    Engine().Destroy(*screen_);
    Frame();
  }
}

TEST_F(FadingNoticeTest, WithReducedMotionItIsWholeAtOnceAndCutAwayAtTheSameEnd) {
  Preferences().SetInt(DisplayOptions::ReducedMotionKey, 1);
  StartNotice();
  notice_->Show();
  EXPECT_EQ(fade_->alpha, 1.0f);
  // One frame before the end an ordinary fade would be almost gone; with reduced motion the notice
  // must still be whole.
  RunUntil(1.7 - kStep);
  EXPECT_EQ(fade_->alpha, 1.0f);
  RunUntil(1.7);
  EXPECT_EQ(fade_->alpha, 0.0f);
  EXPECT_FALSE(notice_->IsShowing());
}

TEST_F(FadingNoticeTest, ShowingItAgainStartsItOverAndAHiddenScreenTakesItAway) {
  StartNotice();
  notice_->Show();
  RunUntil(1.45);
  notice_->Show();  // a second wallpaper chosen while the first confirmation fades
  // The second Show came at 1.45, so its hold ends 1.2 seconds later, at 2.65. Had the first run
  // simply gone on, the notice would have been gone since 1.7.
  RunUntil(1.45 + 1.2);
  EXPECT_NEAR(fade_->alpha, 1.0f, 1e-4f) << "held again from the second tap";

  screen_->SetActive(false);  // the screen is left while the notice is up
  Frames(120);
  screen_->SetActive(true);
  EXPECT_EQ(fade_->alpha, 0.0f);
  EXPECT_FALSE(notice_->IsShowing());
  // The clock has moved on by now, so the new fade in is timed from this reading and not from the
  // start of the test.
  const double shownAt = Elapsed();
  notice_->Show();
  RunUntil(shownAt + 0.2);
  EXPECT_NEAR(fade_->alpha, 1.0f, 1e-4f) << "and it still works afterwards";
}

}  // namespace
}  // namespace game
