/*
 * Checks how a node's rect map in a scene becomes anchors, pivot and offsets, and how bad maps are
 * refused. Each case is loaded as a scene with the single node N, so the reader is exercised
 * through the scene loader. A case holds either the five values expected on the node's
 * RectTransform or the start of the error text.
 */
#include "engine/data/rect_reader.h"

#include <gtest/gtest.h>

#include "tests/engine/data/data_test_support.h"

namespace engine {
namespace {

struct RectCase {
  const char* rect;
  // Anchors are fractions of the parent, with y growing downwards: top-left is (0, 0) and
  // bottom-right (1, 1).
  Vec2 anchorMin;
  Vec2 anchorMax;
  // Fraction of the node's own size. Unless given, it follows the anchor, as in (1, 1) for
  // bottom-right.
  Vec2 pivot;
  // Distance from anchorMin. With a size it is position minus pivot times size: bottom-right with
  // size 40 and position -8 gives -8 - 1 * 40 = -48 on both axes.
  Vec2 offsetMin;
  // With a size it is offsetMin plus size, so -48 + 40 = -8 in that case. A margin counts inwards
  // instead: [1, 2, 3, 4] gives offsetMin (1, 2) and offsetMax (-3, -4).
  Vec2 offsetMax;
};

TEST(RectReaderTest, ShorthandsComputeAnchorsPivotAndOffsets) {
  // On a stretched axis the size is added to the parent's extent: stretch-bottom with a width of
  // -20 gives offsets 10 and -10, a node 20 narrower than its parent.
  const std::vector<RectCase> cases = {
      // Nothing given: stretched over the parent.
      {"{}", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}},
      {"{anchor: stretch, margin: 8}", {0, 0}, {1, 1}, {0.5f, 0.5f}, {8, 8}, {-8, -8}},
      {"{anchor: stretch, margin: [1, 2, 3, 4]}", {0, 0}, {1, 1}, {0.5f, 0.5f}, {1, 2}, {-3, -4}},
      // A point anchor: the size is the node's, the pivot its anchored corner.
      {"{anchor: top-left, size: [100, 50], position: [10, 20]}",
       {0, 0},
       {0, 0},
       {0, 0},
       {10, 20},
       {110, 70}},
      {"{anchor: center, size: [100, 50]}",
       {0.5f, 0.5f},
       {0.5f, 0.5f},
       {0.5f, 0.5f},
       {-50, -25},
       {50, 25}},
      {"{anchor: bottom-right, size: [40, 40], position: [-8, -8]}",
       {1, 1},
       {1, 1},
       {1, 1},
       {-48, -48},
       {-8, -8}},
      {"{anchor: top, size: [300, 60]}", {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {-150, 0}, {150, 60}},
      {"{anchor: right, size: [20, 10]}", {1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {-20, -5}, {0, 5}},
      // A band: stretched on one axis, sized on the other.
      {"{anchor: stretch-top, size: [0, 80]}", {0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, 80}},
      {"{anchor: stretch-bottom, size: [-20, 60]}", {0, 1}, {1, 1}, {0.5f, 1}, {10, -60}, {-10, 0}},
      {"{anchor: stretch-left, size: [30, 0]}", {0, 0}, {0, 1}, {0, 0.5f}, {0, 0}, {30, 0}},
      {"{anchor: stretch-middle, size: [0, 10]}",
       {0, 0.5f},
       {1, 0.5f},
       {0.5f, 0.5f},
       {0, -5},
       {0, 5}},
      // Explicit values win over the preset's.
      {"{anchor: top-left, pivot: [0.5, 0.5], size: [10, 10]}",
       {0, 0},
       {0, 0},
       {0.5f, 0.5f},
       {-5, -5},
       {5, 5}},
      {"{anchor: [0.25, 0.75], size: [4, 4]}",
       {0.25f, 0.75f},
       {0.25f, 0.75f},
       {0.25f, 0.75f},
       {-1, -3},
       {3, 1}},
      {"{anchorMin: [0, 0.5], anchorMax: [1, 0.5], offsetMin: [1, 2], offsetMax: [3, 4], pivot: "
       "[0, 1]}",
       {0, 0.5f},
       {1, 0.5f},
       {0, 1},
       {1, 2},
       {3, 4}},
  };
  testing::DataFixture data;
  for (const RectCase& c : cases) {
    SCOPED_TRACE(c.rect);
    const SceneLoadResult result =
        data.Load(std::string("nodes: [{name: N, rect: ") + c.rect + "}]");
    ASSERT_TRUE(result.scene) << JoinErrors(result.errors);
    const RectTransform& rect = result.scene->Find("N")->Rect();
    EXPECT_EQ(rect.anchorMin, c.anchorMin);
    EXPECT_EQ(rect.anchorMax, c.anchorMax);
    EXPECT_EQ(rect.pivot, c.pivot);
    EXPECT_EQ(rect.offsetMin, c.offsetMin);
    EXPECT_EQ(rect.offsetMax, c.offsetMax);
  }
}

TEST(RectReaderTest, RefusesWhatItCannotRead) {
  // Pairs a rect with the start of its error. The label tells the level: rect.size for a bad
  // value, plain rect for an unknown key or a mix that concerns the map as a whole.
  const std::vector<std::pair<const char*, const char*>> cases = {
      {"stretch", "rect: expected a map of rect values, got 'stretch'"},
      {"{anchor: middle}", "rect.anchor: unknown anchor 'middle'"},
      {"{anchor: [1, 2, 3]}", "rect.anchor: expected [x, y], got a list"},
      {"{size: 100}", "rect.size: expected [x, y], got '100'"},
      {"{margin: [1, 2, 3]}", "rect.margin: expected a number or [left, top, right, bottom]"},
      {"{offsetMin: [0, 0], size: [1, 1]}",
       "rect: offsetMin and offsetMax cannot be mixed with size, position or margin"},
      {"{width: 10}", "rect: unknown key 'width'"},
  };
  testing::DataFixture data;
  for (const auto& [rect, message] : cases) {
    SCOPED_TRACE(rect);
    const std::string errors =
        JoinErrors(data.Load(std::string("nodes: [{name: N, rect: ") + rect + "}]").errors);
    EXPECT_NE(errors.find(std::string("test.yaml:1: ") + message), std::string::npos) << errors;
  }
}

}  // namespace
}  // namespace engine
