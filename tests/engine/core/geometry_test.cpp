/*
 * Checks containment and intersection on a table of rectangle pairs, each given as left, top,
 * width and height.
 */
#include "engine/core/geometry.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

struct RectPairCase {
  const char* what;
  Rect a;
  Rect b;
  bool bHoldsA;
  // For {8, 2, 4, 4} against {0, 0, 10, 10}, x runs from 8 to 10 and y from 2 to 6, giving {8, 2,
  // 2, 4}.
  Rect overlap;
};

TEST(RectTest, HoldsAndOverlapsAsTheEdgesSay) {
  const RectPairCase cases[] = {
      {"inside", {2, 2, 4, 4}, {0, 0, 10, 10}, true, {2, 2, 4, 4}},
      {"the same, edges included", {0, 0, 10, 10}, {0, 0, 10, 10}, true, {0, 0, 10, 10}},
      {"over the right edge", {8, 2, 4, 4}, {0, 0, 10, 10}, false, {8, 2, 2, 4}},
      {"over the top-left corner", {-2, -3, 4, 4}, {0, 0, 10, 10}, false, {0, 0, 2, 1}},
      {"apart: the overlap is empty", {20, 20, 4, 4}, {0, 0, 10, 10}, false, {20, 20, 0, 0}},
      {"touching edges: no width", {10, 0, 4, 4}, {0, 0, 10, 10}, false, {10, 0, 0, 4}},
  };
  for (const RectPairCase& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(c.b.Contains(c.a), c.bHoldsA);
    EXPECT_EQ(c.a.Intersection(c.b), c.overlap);
    // The order of the two rectangles must not matter.
    EXPECT_EQ(c.b.Intersection(c.a), c.overlap);
  }
}

}  // namespace
}  // namespace engine
