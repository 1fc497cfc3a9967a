/*
 * Draws the label many times in fresh scenes to pin down its range, then checks which text
 * component gets the time and what happens when there is none. Each test builds its nodes inside
 * Start, and the label is read only after that call returns.
 */
#include "game/services/behaviours/random_time_text.h"

#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <string>

#include "engine/ui/text.h"
#include "tests/support/game_test.h"

namespace game {
namespace {

class RandomTimeTextTest : public test::BehaviourTest {};

TEST_F(RandomTimeTextTest, EveryLabelShowsOneToTwentyEightMinutesAndAllOfThemOccur) {
  // The three alternatives cover 1 to 9, 10 to 19 and 20 to 28, and regex_match needs the whole
  // text to fit, so "0m", "07m" and "29m" all fail.
  const std::regex form("([1-9]|1[0-9]|2[0-8])m");
  std::set<std::string> seen;
  for (int entry = 0; entry < 600; ++entry) {
    engine::Ref<engine::Text> label;
    Start([&](engine::Scene& scene) {
      engine::SceneNode& node = scene.CreateNode("Time");
      label = node.AddComponent<engine::Text>();
      node.AddComponent<RandomTimeText>();
    });
    ASSERT_TRUE(std::regex_match(label->text, form)) << label->text;
    seen.insert(label->text);
    Engine().Destroy(label->Node());
    Frame();
  }
  // With even, independent draws, 600 rounds miss one of the 28 values about once in a hundred
  // million runs.
  EXPECT_EQ(seen.size(), 28u) << "1m and 28m included, nothing else";
}

TEST_F(RandomTimeTextTest, TheLabelIsWrittenOnceAndAnAssignedOneWins) {
  engine::Ref<engine::Text> own;
  engine::Ref<engine::Text> assigned;
  Start([&](engine::Scene& scene) {
    engine::SceneNode& node = scene.CreateNode("Entry");
    own = node.AddComponent<engine::Text>();
    assigned = node.CreateChild("Time").AddComponent<engine::Text>();
    node.AddComponent<RandomTimeText>().textLabel = assigned;
  });
  const std::string first = assigned->text;
  EXPECT_FALSE(first.empty());
  EXPECT_EQ(own->text, "");
  Frames(30);
  EXPECT_EQ(assigned->text, first);
}

TEST_F(RandomTimeTextTest, WithoutAnyLabelItSaysSoAndNothingBreaks) {
  Start([&](engine::Scene& scene) { scene.CreateNode("Entry").AddComponent<RandomTimeText>(); });
  EXPECT_TRUE(log_.capture.Contains(
      engine::LogLevel::Error, "RandomTimeText: there is no text label to write the time in."));
}

}  // namespace
}  // namespace game
