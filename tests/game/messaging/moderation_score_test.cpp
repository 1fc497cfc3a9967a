/*
 * Pins down the arithmetic behind a moderation game's result: the accuracy and its label, the
 * number of mistakes a pass allows, and the curve of the count-up.
 */
#include "game/messaging/moderation_score.h"

#include <gtest/gtest.h>

#include <vector>

namespace game {
namespace {

// Fractions are cut, not rounded: 2 of 3 is 200 / 3, shown as 66%. A total of 0 gives 0% instead
// of a division by zero.
TEST(ModerationScoreTest, AccuracyMultipliesBeforeItDivides) {
  struct Case {
    int right;
    int total;
    const char* label;
  };
  const std::vector<Case> cases = {
      {8, 10, "80%"},   {7, 10, "70%"},   {2, 3, "66%"}, {0, 2, "0%"},
      {53, 100, "53%"}, {59, 100, "59%"}, {1, 3, "33%"}, {10, 10, "100%"},
      {0, 0, "0%"},     {29, 100, "29%"},  // dividing first gives 28.999999999999996: 28%
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.right) + "/" + std::to_string(c.total));
    EXPECT_EQ(PercentLabel(ModerationAccuracy(c.right, c.total)), c.label);
  }
}

// The limit counts mistakes, not percent: 0 of 2 passes at 0%, while 7 of 10 fails.
TEST(ModerationScoreTest, TwoWrongPassAndThreeDoNot) {
  EXPECT_TRUE(PassesModeration(8, 10));
  EXPECT_FALSE(PassesModeration(7, 10));
  EXPECT_TRUE(PassesModeration(0, 2));
  EXPECT_TRUE(PassesModeration(0, 1));
  EXPECT_FALSE(PassesModeration(0, 3));
}

// The values fit 1 - (1 - t)², so half the time gives 0.75.
TEST(ModerationScoreTest, TheCountUpEasesOutAndStopsAtTheEnd) {
  EXPECT_FLOAT_EQ(CountUpProgress(0.0, 1.0), 0.0f);
  EXPECT_FLOAT_EQ(CountUpProgress(0.5, 1.0), 0.75f);
  EXPECT_FLOAT_EQ(CountUpProgress(1.0, 1.0), 1.0f);
  EXPECT_FLOAT_EQ(CountUpProgress(1.2, 1.0), 1.0f) << "past the end it holds, not turns back";
  EXPECT_FLOAT_EQ(CountUpProgress(-0.1, 1.0), 0.0f);
  EXPECT_LT(CountUpProgress(0.2, 1.0), CountUpProgress(0.3, 1.0));
}

}  // namespace
}  // namespace game
