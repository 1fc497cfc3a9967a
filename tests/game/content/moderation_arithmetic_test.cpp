// The arithmetic both generations' moderation games share.
#include "game/content/moderation_arithmetic.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "engine/core/random.h"

namespace game {
namespace {

// The queue holds picture indices: filling it with 10 gives 0 to 9, and each draw removes one, so
// the loop ends after ten draws. Sorting a copy of what was drawn shows that none was lost or
// given twice.
TEST(ModerationArithmeticTest, TheQueueGivesEveryPictureOnceInRandomOrder) {
  engine::Random random(7);
  std::vector<std::int32_t> queue = {42};
  // The queue starts with 42 in it to show that a refill replaces what is left over and does not
  // append to it.
  RefillImageQueue(queue, 10);
  EXPECT_EQ(queue, (std::vector<std::int32_t>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
  std::vector<std::int32_t> drawn;
  while (!queue.empty()) drawn.push_back(DrawFromImageQueue(queue, random));
  // An empty queue gives -1 rather than an index, and IsRightJudgement counts a judgement on -1 as
  // wrong.
  EXPECT_EQ(DrawFromImageQueue(queue, random), -1);
  std::vector<std::int32_t> sorted = drawn;
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(sorted, (std::vector<std::int32_t>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
  EXPECT_NE(drawn, sorted) << "drawn in random order";
  RefillImageQueue(queue, 0);
  EXPECT_TRUE(queue.empty());
}

TEST(ModerationArithmeticTest, APictureWithoutACriterionHasNoRightJudgement) {
  ImageSetSO set;
  set.images.resize(3);
  // Three images but two criteria: index 2 is a valid picture without a criterion, so neither
  // thumb is right for it.
  set.criteria = {true, false};
  struct Case {
    std::int32_t index;
    bool thumbsUp;
    bool right;
  };
  const Case cases[] = {{0, true, true},  {0, false, false}, {1, false, true}, {1, true, false},
                        {2, true, false}, {2, false, false}, {-1, true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.index) + (c.thumbsUp ? " up" : " down"));
    EXPECT_EQ(IsRightJudgement(set, c.index, c.thumbsUp), c.right);
  }
}

TEST(ModerationArithmeticTest, PassingAllowsAGivenNumberOfWrongJudgements) {
  struct Case {
    std::int32_t right, total, allowedWrong;
    bool passes;
  };
  // What counts is total minus right: 8 of 10 leaves 2 wrong and passes with 2 allowed, 7 of 10
  // leaves 3 and fails. With 0 of 2 and 2 allowed, a player passes without one right judgement.
  const Case cases[] = {
      {10, 10, 0, true}, {9, 10, 0, false}, {1, 1, 0, true}, {0, 1, 0, false},
      {8, 10, 2, true},  {7, 10, 2, false}, {0, 2, 2, true}, {0, 3, 2, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.right) + " of " + std::to_string(c.total));
    EXPECT_EQ(PassesWithAtMostWrong(c.right, c.total, c.allowedWrong), c.passes);
  }
  // The result is a percentage that keeps its fraction: 23 of 40 is 57.5. With no judgements at
  // all it is 0, not the NaN that dividing zero by zero would give.
  EXPECT_FLOAT_EQ(ModerationAccuracy(23, 40), 57.5f);
  EXPECT_EQ(ModerationAccuracy(53, 100), 53.0f);
  EXPECT_EQ(ModerationAccuracy(0, 0), 0.0f);
}

}  // namespace
}  // namespace game
