/*
 * Checks how the stored display preferences are read back: text size as one of three steps, its
 * scale, and the reduced motion flag. The tests write raw values into the preferences and ask
 * DisplayOptions for its reading through the engine, including values out of range, of another
 * type, or with no store at all.
 */
#include "game/services/options/display_options.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <vector>

#include "tests/support/game_test.h"

namespace game {
namespace {

using DisplayOptions::TextSize;

class DisplayOptionsTest : public test::BehaviourTest {};

TEST_F(DisplayOptionsTest, TheStoredTextSizeIsOneOfThreeStepsNormalUnlessStored) {
  struct Case {
    std::optional<int> stored;
    TextSize read;
  };
  // Numbers outside 0 to 2 go to the nearest step, so 7 reads as Large and -4 as Small. The
  // smallest int guards against arithmetic that would overflow before the limit is applied.
  const std::vector<Case> cases = {
      {std::nullopt, TextSize::Normal},
      {0, TextSize::Small},
      {1, TextSize::Normal},
      {2, TextSize::Large},
      {7, TextSize::Large},
      {-4, TextSize::Small},
      {std::numeric_limits<int>::min(), TextSize::Small},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored.value_or(-999));
    // Clears what the previous case stored; otherwise a case with nothing stored would read its
    // neighbour's value.
    Preferences().DeleteKey("TextSize");
    if (c.stored) Preferences().SetInt("TextSize", *c.stored);
    EXPECT_EQ(DisplayOptions::StoredTextSize(Engine()), c.read);
  }
  Preferences().SetString("TextSize", "huge");
  EXPECT_EQ(DisplayOptions::StoredTextSize(Engine()), TextSize::Normal) << "another type";
}

TEST_F(DisplayOptionsTest, ScalesGrowWithTheStepAndNormalIsAsAuthored) {
  // Only the order and the exact 1 for Normal are fixed, so the other two factors can be tuned
  // without touching this test.
  EXPECT_LT(DisplayOptions::TextScale(TextSize::Small), 1.0f);
  EXPECT_EQ(DisplayOptions::TextScale(TextSize::Normal), 1.0f);
  EXPECT_GT(DisplayOptions::TextScale(TextSize::Large), 1.0f);
}

TEST_F(DisplayOptionsTest, ReducedMotionIsOnlyOnWhenStoredSoAndWithoutAStoreIsOff) {
  EXPECT_FALSE(DisplayOptions::ReducedMotion(Engine()));
  Preferences().SetInt("ReducedMotion", 1);
  EXPECT_TRUE(DisplayOptions::ReducedMotion(Engine()));
  Preferences().SetInt("ReducedMotion", 0);
  EXPECT_FALSE(DisplayOptions::ReducedMotion(Engine()));

  // An engine with no preferences provided must give the defaults and not fail.
  engine::Engine bare;
  EXPECT_FALSE(DisplayOptions::ReducedMotion(bare));
  EXPECT_EQ(DisplayOptions::StoredTextSize(bare), TextSize::Normal);
}

}  // namespace
}  // namespace game
