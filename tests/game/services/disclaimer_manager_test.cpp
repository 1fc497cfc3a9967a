/*
 * Runs the title's disclaimer panel through simulated frames and checks the fade group's alpha,
 * the accept button's lock and whether the screen is active. StartTitle builds the scene and hands
 * the manager its references, RunUntil moves game time on, and the assertions read the widgets
 * back through the fixture's Refs. The cases cover several frame lengths, a stopped clock, reduced
 * motion and missing references. The quit request belongs to the application and not to a scene,
 * so the fixture clears it after each test.
 */
#include "game/services/title/disclaimer_manager.h"

#include <gtest/gtest.h>

#include "engine/platform/application.h"
#include "tests/support/game_test.h"

namespace game {
namespace {

// The title screen's overlay: the manager beside the panel, the panel with its fade group and
// two buttons.
class DisclaimerManagerTest : public test::BehaviourTest {
 protected:
  // Without this reset, a quit asked for in one test would still be pending when a later one
  // expects none.
  ~DisclaimerManagerTest() override { engine::Application::ResetQuitRequest(); }

  // The step is the length of one frame, so the same fade can be checked at several frame rates.
  void StartTitle(double step = kStep) {
    Start(
        [&](engine::Scene& scene) {
          engine::SceneNode& node = scene.CreateNode("Disclaimer");
          engine::SceneNode& screen = node.CreateChild("Screen");
          screen.SetActive(false);  // shown by the manager, whatever the scene says
          screen_ = screen;
          fade_ = screen.AddComponent<engine::CanvasGroup>();
          // A value at neither end of the fade: reading 0 or 1 right after the start proves that
          // the manager set it.
          fade_->alpha = 0.7f;
          accept_ = screen.CreateChild("Accept").AddComponent<engine::Button>();
          quit_ = screen.CreateChild("Quit").AddComponent<engine::Button>();
          manager_ = node.AddComponent<DisclaimerManager>();
          manager_->disclaimerFadeGroup = fade_;
          manager_->acceptButton = accept_;
          manager_->disclaimerScreen = screen_;
        },
        step);
  }

  engine::Ref<engine::SceneNode> screen_;
  engine::Ref<engine::CanvasGroup> fade_;
  engine::Ref<engine::Button> accept_;
  engine::Ref<engine::Button> quit_;
  engine::Ref<DisclaimerManager> manager_;
};

TEST_F(DisclaimerManagerTest, ThePanelFadesInOverTwoSecondsAndOnlyThenCanBeAccepted) {
  struct Moment {
    double seconds;
    float alpha;
    bool acceptable;
  };
  for (const double step : {1.0 / 60.0, 1.0 / 30.0, 0.1}) {
    SCOPED_TRACE(step);
    StartTitle(step);
    EXPECT_TRUE(screen_->ActiveSelf());
    // Alpha is the elapsed time divided by two seconds. The row at 2.0 - step is the last frame
    // before the end: with a step of 0.1 it falls at 1.9, where alpha is 0.95 and the button must
    // still be locked.
    const Moment moments[] = {
        {0.0, 0.0f, false}, {0.5, 0.25f, false},
        {1.0, 0.5f, false}, {2.0 - step, static_cast<float>((2.0 - step) / 2.0), false},
        {2.0, 1.0f, true},  {3.0, 1.0f, true},
    };
    for (const Moment& moment : moments) {
      SCOPED_TRACE(moment.seconds);
      RunUntil(moment.seconds);
      EXPECT_NEAR(fade_->alpha, moment.alpha, 1e-5f);
      EXPECT_EQ(accept_->interactable, moment.acceptable);
    }
    EXPECT_TRUE(quit_->interactable) << "the quit button is never touched";
    // The old title goes before the next step length builds another, so two managers never fade
    // side by side.
    Engine().Destroy(manager_->Node());
    Frame();
  }
}

TEST_F(DisclaimerManagerTest, WhileTheGameStandsStillTheFadeWaits) {
  StartTitle();
  RunUntil(0.5);
  Engine().Clock().SetTimeScale(0.0);
  Frame();  // shows the time gathered up to the last frame that moved
  const float frozen = fade_->alpha;
  // At 0.5 the panel showed 0.25. The stopped frame still adds the one step already gathered, and
  // a step of kStep seconds is worth kStep / 2 of alpha.
  EXPECT_NEAR(frozen, 0.25f + static_cast<float>(kStep / 2.0), 1e-5f);
  Frames(300);
  // Exact equality is meant: no game time passes, so not even a rounding difference may creep in.
  EXPECT_EQ(fade_->alpha, frozen);
  EXPECT_FALSE(accept_->interactable);
  Engine().Clock().SetTimeScale(1.0);
  // This is game time, to which the 300 stopped frames added nothing, so the fade still has most
  // of its way to go here.
  RunUntil(2.0);
  EXPECT_TRUE(accept_->interactable);
}

TEST_F(DisclaimerManagerTest, WithReducedMotionThePanelIsWholeAndAcceptableAtOnce) {
  // Stored before the scene starts, because the checks follow the start directly, with no further
  // frame in which the manager could catch up.
  Preferences().SetInt("ReducedMotion", 1);
  StartTitle();
  EXPECT_EQ(fade_->alpha, 1.0f);
  EXPECT_TRUE(accept_->interactable);
}

TEST_F(DisclaimerManagerTest, AcceptingHidesThePanelAndQuittingQuits) {
  StartTitle();
  RunUntil(2.0);
  EXPECT_FALSE(engine::Application::QuitRequested());
  // The handlers are called directly, so this test does not cover how button clicks reach them.
  manager_->AcceptDisclaimer();
  EXPECT_FALSE(screen_->ActiveSelf());
  manager_->QuitGame();
  EXPECT_TRUE(engine::Application::QuitRequested());
}

TEST_F(DisclaimerManagerTest, UnsetReferencesAreNamedAndTheRestStillWorks) {
  Start([&](engine::Scene& scene) {
    engine::SceneNode& screen = scene.CreateNode("Screen");
    screen_ = screen;
    manager_ = scene.CreateNode("Disclaimer").AddComponent<DisclaimerManager>();
    manager_->disclaimerScreen = screen_;
  });
  // Runs past the whole fade, so both the alpha updates and the unlocking at the end are reached
  // without their references.
  RunUntil(2.0);
  EXPECT_TRUE(log_.capture.Contains(
      engine::LogLevel::Error, "DisclaimerManager: disclaimerFadeGroup is not set in the scene."));
  EXPECT_TRUE(log_.capture.Contains(engine::LogLevel::Error,
                                    "DisclaimerManager: acceptButton is not set in the scene."));
  manager_->AcceptDisclaimer();
  EXPECT_FALSE(screen_->ActiveSelf());
}

}  // namespace
}  // namespace game
