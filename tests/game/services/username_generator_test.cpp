/*
 * Checks the component that writes a randomly picked user name into a label, and the built-in list
 * it picks from. ShowOne makes a fresh label and generator, runs the first frame and hands back
 * the text, so repeated calls sample the random choice. The authored text serves as a marker: if
 * it is still there, nothing was written.
 */
#include "game/services/title/username_generator.h"

#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <string>
#include <vector>

#include "engine/ui/text.h"
#include "tests/support/game_test.h"

namespace game {
namespace {

class UsernameGeneratorTest : public test::BehaviourTest {
 protected:
  // A fresh label with the generator on its node; returns what it shows after the first frame.
  std::string ShowOne(const std::function<void(UsernameGenerator&)>& edit = {}) {
    engine::Ref<engine::Text> label;
    engine::Ref<engine::SceneNode> node;
    Start([&](engine::Scene& scene) {
      engine::SceneNode& created = scene.CreateNode("Name");
      node = created;
      label = created.AddComponent<engine::Text>();
      label->text = "authored";
      UsernameGenerator& generator = created.AddComponent<UsernameGenerator>();
      // Applied while the scene is being built, so the changes are in place before the generator
      // picks a name.
      if (edit) edit(generator);
    });
    // A copy, taken before the node and its label are destroyed. Clearing up lets a test call this
    // hundreds of times without piling up nodes.
    const std::string shown = label->text;
    Engine().Destroy(*node);
    Frame();
    return shown;
  }
};

TEST(UsernameGeneratorList, HoldsFortySevenDistinctAddressesOnOneMadeUpDomain) {
  const std::vector<std::string>& names = UsernameGenerator::BuiltInUsernames();
  EXPECT_EQ(names.size(), 47u);
  EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), names.size());
  // "@mods.test" has 10 characters, so 9 to 18 before it give the 19 to 28 checked below.
  const std::regex form("[a-z0-9_]{9,18}@mods\\.test");
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    EXPECT_TRUE(std::regex_match(name, form));
    EXPECT_GE(name.size(), 19u);
    EXPECT_LE(name.size(), 28u);
  }
  EXPECT_EQ(UsernameGenerator().usernames, names) << "the component's default";
}

TEST_F(UsernameGeneratorTest, EveryBuiltInNameCanBeShownTheFirstAndTheLastIncluded) {
  const std::vector<std::string>& names = UsernameGenerator::BuiltInUsernames();
  std::set<std::string> shown;
  // The loop stops as soon as each name has been seen. If all 47 are equally likely, the chance
  // that 1000 picks miss one is about 2 in 100 million, so a failure here points to the picking.
  for (int run = 0; run < 1000 && shown.size() < names.size(); ++run) {
    const std::string name = ShowOne();
    ASSERT_NE(std::find(names.begin(), names.end(), name), names.end()) << name;
    shown.insert(name);
  }
  EXPECT_EQ(shown.size(), names.size());
  // The two ends are named separately because an off-by-one in the range of the pick would lose
  // one of them.
  EXPECT_TRUE(shown.contains(names.front()));
  EXPECT_TRUE(shown.contains(names.back()));
}

TEST_F(UsernameGeneratorTest, AnAssignedLabelIsWrittenInsteadOfItsOwn) {
  engine::Ref<engine::Text> own;
  engine::Ref<engine::Text> other;
  Start([&](engine::Scene& scene) {
    engine::SceneNode& node = scene.CreateNode("Name");
    own = node.AddComponent<engine::Text>();
    other = scene.CreateNode("Other").AddComponent<engine::Text>();
    UsernameGenerator& generator = node.AddComponent<UsernameGenerator>();
    generator.textLabel = other;
    // With a single name the pick is certain, so the text can be compared exactly.
    generator.usernames = {"only_one_name@mods.test"};
  });
  EXPECT_EQ(other->text, "only_one_name@mods.test");
  // This label was given no text, so empty means untouched.
  EXPECT_EQ(own->text, "");
}

TEST_F(UsernameGeneratorTest, AnEmptyListOrNoLabelIsReportedAndNothingIsWritten) {
  EXPECT_EQ(ShowOne([](UsernameGenerator& g) { g.usernames.clear(); }), "authored");
  EXPECT_TRUE(log_.capture.Contains(engine::LogLevel::Error,
                                    "UsernameGenerator: the list of user names is empty."));
  // The node has no text component and no label is assigned, so the generator finds nothing to
  // write to. Its message differs from the one above, so the log needs no clearing in between.
  Start([&](engine::Scene& scene) { scene.CreateNode("Bare").AddComponent<UsernameGenerator>(); });
  EXPECT_TRUE(log_.capture.Contains(
      engine::LogLevel::Error, "UsernameGenerator: there is no text label to show the name in."));
}

}  // namespace
}  // namespace game
