/*
 * Checks that the hint's two handlers set its panel's active state, and that with no panel
 * assigned they log an error and carry on.
 */
#include "game/services/behaviours/hint_toggle.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/game_test.h"

namespace game {
namespace {

class HintToggleTest : public test::BehaviourTest {};

TEST_F(HintToggleTest, TheButtonsShowAndHideTheHint) {
  engine::Ref<engine::SceneNode> hint;
  engine::Ref<HintToggle> toggle;
  Start([&](engine::Scene& scene) {
    engine::SceneNode& node = scene.CreateNode("Hint");
    // Starts hidden, so the first EnableHint has something to change.
    node.SetActive(false);
    hint = node;
    toggle = scene.CreateNode("HintButton").AddComponent<HintToggle>();
    toggle->hintObject = hint;
  });
  toggle->EnableHint();
  EXPECT_TRUE(hint->ActiveSelf());
  // A second call must leave the hint shown: the handler sets the state and does not flip it.
  toggle->EnableHint();
  EXPECT_TRUE(hint->ActiveSelf());
  toggle->DisableHint();
  EXPECT_FALSE(hint->ActiveSelf());
  EXPECT_TRUE(log_.capture.Entries().empty());
}

TEST_F(HintToggleTest, WithoutItsPanelEachCallLogsTheError) {
  engine::Ref<HintToggle> toggle;
  Start([&](engine::Scene& scene) {
    toggle = scene.CreateNode("HintButton").AddComponent<HintToggle>();
  });
  toggle->EnableHint();
  toggle->DisableHint();
  // Two identical entries, one for each call: the error is not held back after its first
  // appearance.
  EXPECT_EQ(log_.capture.Texts(engine::LogLevel::Error),
            std::vector<std::string>(2, "Hint SceneNode is not assigned or is null."));
}

}  // namespace
}  // namespace game
