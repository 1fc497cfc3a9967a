/*
 * Presses a switch built in code and checks that its flag, caption, track colour and knob position
 * change together, and that each press reaches the preference file. StartSwitch has to run before
 * ExpectShown, because it fills the references the checks read. A state stored beforehand must be
 * set before StartSwitch, since the option takes it up on start.
 */
#include "game/services/options/reduced_motion_option.h"

#include <gtest/gtest.h>

#include "tests/support/game_test.h"

namespace game {
namespace {

class ReducedMotionOptionTest : public test::BehaviourTest {
 protected:
  void StartSwitch() {
    Start([&](engine::Scene& scene) {
      engine::SceneNode& row = scene.CreateNode("ReducedMotion");
      engine::SceneNode& track = row.CreateChild("Switch");
      button_ = track.AddComponent<engine::Button>();
      track_ = track.AddComponent<engine::Image>();
      engine::SceneNode& knob = track.CreateChild("Knob");
      // The off position: a 24 unit wide knob, 4 units in from the track's left edge.
      knob.Rect().anchorMin = {0.0f, 0.5f};
      knob.Rect().anchorMax = {0.0f, 0.5f};
      knob.Rect().offsetMin = {4.0f, -12.0f};
      knob.Rect().offsetMax = {28.0f, 12.0f};
      knob.Rect().pivot = {0.0f, 0.5f};
      knob_ = knob;
      state_ = row.CreateChild("State").AddComponent<engine::Text>();
      option_ = row.AddComponent<ReducedMotionOption>();
      option_->switchButton = button_;
      option_->switchTrack = track_;
      option_->switchKnob = knob_;
      option_->stateText = state_;
    });
  }
  // The on position mirrors the off one about the track: anchors and pivot move to the right edge,
  // and the offsets 4 and 28 become -28 and -4, which keeps the width of 24.
  void ExpectShown(bool on) {
    EXPECT_EQ(option_->reducedMotion, on);
    EXPECT_EQ(state_->text, on ? "On" : "Off");
    EXPECT_EQ(track_->color, on ? option_->onColor : option_->offColor);
    const engine::RectTransform& knob = knob_->Rect();
    EXPECT_EQ(knob.anchorMin.x, on ? 1.0f : 0.0f);
    EXPECT_EQ(knob.offsetMin.x, on ? -28.0f : 4.0f);
    EXPECT_EQ(knob.offsetMax.x, on ? -4.0f : 28.0f);
    EXPECT_EQ(knob.pivot.x, on ? 1.0f : 0.0f);
  }

  engine::Ref<engine::Button> button_;
  engine::Ref<engine::Image> track_;
  engine::Ref<engine::SceneNode> knob_;
  engine::Ref<engine::Text> state_;
  engine::Ref<ReducedMotionOption> option_;
};

TEST_F(ReducedMotionOptionTest, EachPressTurnsItOverStoresAndFlushes) {
  StartSwitch();
  ExpectShown(false);
  EXPECT_FALSE(Preferences().HasKey("ReducedMotion")) << "restoring writes nothing";
  button_->Press();
  ExpectShown(true);
  // The fallback of -1 keeps a missing key apart from a stored 0.
  EXPECT_EQ(FlushedPreferences()->GetInt("ReducedMotion", -1), 1);
  button_->Press();
  ExpectShown(false);
  EXPECT_EQ(FlushedPreferences()->GetInt("ReducedMotion", -1), 0);
}

TEST_F(ReducedMotionOptionTest, TheStoredStateIsShownOnStart) {
  Preferences().SetInt("ReducedMotion", 1);
  StartSwitch();
  ExpectShown(true);
  button_->Press();
  ExpectShown(false);
}

}  // namespace
}  // namespace game
