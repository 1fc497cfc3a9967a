/*
 * Pins down how the game clock scales and sums time, and the bounds and repeatability of the
 * random generator.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/core/game_clock.h"
#include "engine/core/random.h"

namespace engine {
namespace {

TEST(GameClockTest, ScaledAndUnscaledTimeAndFrameCount) {
  GameClock clock;
  clock.Advance(0.5);
  clock.SetTimeScale(0.0);
  clock.Advance(0.25);
  clock.SetTimeScale(2.0);
  clock.Advance(0.25);
  // Scaled: 0.5 * 1 + 0.25 * 0 + 0.25 * 2 = 1.0. Unscaled: 0.5 + 0.25 + 0.25, also 1.0, so only
  // the deltas tell them apart.
  EXPECT_DOUBLE_EQ(clock.Time(), 1.0);
  EXPECT_DOUBLE_EQ(clock.UnscaledTime(), 1.0);
  EXPECT_DOUBLE_EQ(clock.DeltaTime(), 0.5);
  EXPECT_DOUBLE_EQ(clock.UnscaledDeltaTime(), 0.25);
  EXPECT_EQ(clock.FrameCount(), 3u);
  clock.SetTimeScale(-1.0);
  EXPECT_EQ(clock.TimeScale(), 0.0);
}

TEST(RandomTest, FloatRangeIncludesBothBoundsAndIntRangeExcludesTheUpper) {
  Random random(7);
  std::set<int> ints;
  for (int i = 0; i < 200000; ++i) {
    const float f = random.Range(0.1f, 0.2f);
    ASSERT_GE(f, 0.1f);
    ASSERT_LE(f, 0.2f);
    ints.insert(random.Range(0, 3));
  }
  EXPECT_EQ(ints, (std::set<int>{0, 1, 2}));
  // An empty or reversed range yields its first bound.
  EXPECT_EQ(random.Range(5, 5), 5);
  EXPECT_EQ(random.Range(5, 2), 5);
}

TEST(RandomTest, TheSameSeedGivesTheSameSequence) {
  Random a(42);
  Random b(42);
  for (int i = 0; i < 100; ++i) {
    ASSERT_EQ(a.Range(0, 1000), b.Range(0, 1000));
    ASSERT_EQ(a.Range(-1.0f, 1.0f), b.Range(-1.0f, 1.0f));
  }
  // Reseeding discards the 200 draws made so far.
  a.Seed(42);
  Random c(42);
  EXPECT_EQ(a.Range(0, 1000000), c.Range(0, 1000000));
}

}  // namespace
}  // namespace engine
