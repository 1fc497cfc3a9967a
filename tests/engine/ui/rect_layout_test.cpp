/*
 * Builds small node trees under the canvas, runs layout and compares the resulting rectangles with
 * worked values. Each test sets anchors, offsets or layout components first, then calls Frame for
 * a full pass or LayoutRebuilder::ForceRebuild for one subtree. Rect().rect is the result of such
 * a pass, so it is read only afterwards. The rectangles are in canvas coordinates, with y growing
 * downwards.
 */
#include <functional>
#include <string>
#include <vector>

#include "engine/ui/content_size_fitter.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/layout_rebuilder.h"
#include "tests/engine/ui/ui_test_support.h"

namespace engine::testing {
namespace {

using RectLayout = UiTest;

struct AnchorCase {
  const char* name;
  Vec2 anchorMin, anchorMax, offsetMin, offsetMax;
  Rect expected;  // inside a parent at (40, 100), 200 x 300
};

TEST_F(RectLayout, AnchorsAndOffsetsPlaceNodesInTheirParent) {
  // The top-left corner is the parent's corner plus anchorMin times the parent's size plus
  // offsetMin; the bottom-right corner uses the Max pair. With insets this gives (40 + 10, 100 +
  // 20) and (240 - 30, 400 - 40), so the size is 160 x 240.
  const AnchorCase cases[] = {
      {"stretched", {0, 0}, {1, 1}, {0, 0}, {0, 0}, {40, 100, 200, 300}},
      {"stretched with insets", {0, 0}, {1, 1}, {10, 20}, {-30, -40}, {50, 120, 160, 240}},
      {"fixed at the top left", {0, 0}, {0, 0}, {5, 6}, {55, 36}, {45, 106, 50, 30}},
      {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {-50, -20}, {50, 20}, {90, 230, 100, 40}},
      {"bottom strip", {0, 1}, {1, 1}, {0, -60}, {0, 0}, {40, 340, 200, 60}},
      {"right half", {0.5f, 0}, {1, 1}, {0, 0}, {0, 0}, {140, 100, 100, 300}},
  };
  SceneNode& parent = fixtures::Place(fixtures::Child(canvas, "Parent"), 40, 100, 200, 300);
  std::vector<SceneNode*> nodes;
  for (const AnchorCase& c : cases) {
    SceneNode& node = fixtures::Child(parent, c.name);
    node.Rect().anchorMin = c.anchorMin;
    node.Rect().anchorMax = c.anchorMax;
    node.Rect().offsetMin = c.offsetMin;
    node.Rect().offsetMax = c.offsetMax;
    nodes.push_back(&node);
  }
  // One pass can lay out all the siblings together, because the parent has no layout group that
  // would make them affect each other.
  Frame();
  for (std::size_t i = 0; i < nodes.size(); ++i)
    ExpectRect(nodes[i]->Rect().rect, cases[i].expected, cases[i].name);
}

TEST_F(RectLayout, TopNodesCoverTheCanvasAndInactiveNodesAreLeftAlone) {
  SceneNode& hidden = fixtures::Place(fixtures::Child(canvas, "Hidden"), 0, 0, 10, 10);
  hidden.SetActive(false);
  Frame();
  ExpectRect(canvas.Rect().rect, {0, 0, 540, 960});
  // Place asked for 10 x 10, but layout skips an inactive node, so the rectangle still holds
  // zeros.
  ExpectRect(hidden.Rect().rect, {0, 0, 0, 0});
}

struct FitCase {
  const char* name;
  Vec2 pivot;
  FitMode fit;
  Rect expected;  // children of preferred height 30 and 50, spacing 10, padding 5 above and below
};

TEST_F(RectLayout, ContentSizeFitterGrowsAroundItsPivot) {
  // The preferred height is 30 + 50 + 10 + 5 + 5 = 100. The box starts at y 200 with height 20, so
  // pivot 1 holds its bottom at 220 and moves the top to 120, while pivot 0.5 holds 210 and gives
  // 160. MinSize counts just spacing and padding, 10 + 10 = 20.
  const FitCase cases[] = {
      {"pivot at the top grows down", {0.5f, 0.0f}, FitMode::PreferredSize, {0, 200, 100, 100}},
      {"pivot at the bottom grows up", {0.5f, 1.0f}, FitMode::PreferredSize, {0, 120, 100, 100}},
      {"pivot in the middle grows both ways",
       {0.5f, 0.5f},
       FitMode::PreferredSize,
       {0, 160, 100, 100}},
      {"minimum size of children without minimums",
       {0.5f, 0.0f},
       FitMode::MinSize,
       {0, 200, 100, 20}},
      {"unconstrained keeps its offsets", {0.5f, 0.0f}, FitMode::Unconstrained, {0, 200, 100, 20}},
  };
  for (const FitCase& c : cases) {
    SCOPED_TRACE(c.name);
    SceneNode& box = fixtures::Place(fixtures::Child(canvas, c.name), 0, 200, 100, 20);
    box.Rect().pivot = c.pivot;
    auto& column = box.AddComponent<VerticalLayoutGroup>();
    column.padding = {0, 0, 5, 5};
    column.spacing = 10;
    column.childForceExpandHeight = false;
    box.AddComponent<ContentSizeFitter>().verticalFit = c.fit;
    for (float height : {30.0f, 50.0f})
      fixtures::Child(box, "Item").AddComponent<LayoutElement>().preferredHeight = height;
    Frame();
    ExpectRect(box.Rect().rect, c.expected);
  }
}

TEST_F(RectLayout, ForceRebuildLaysOutASubtreeAtOnce) {
  SceneNode& list = fixtures::TopStrip(fixtures::Child(canvas, "List"), 50, 0);
  auto& column = list.AddComponent<VerticalLayoutGroup>();
  column.childForceExpandHeight = false;
  list.AddComponent<ContentSizeFitter>().verticalFit = FitMode::PreferredSize;
  // Settles the empty list first, so that the rows added below can get their places only from the
  // forced rebuild.
  Frame();
  for (int i = 0; i < 3; ++i)
    fixtures::Child(list, "Row").AddComponent<LayoutElement>().preferredHeight = 40;

  LayoutRebuilder::ForceRebuild(list);

  ExpectRect(list.Rect().rect, {0, 50, 540, 120});
  ExpectRect(list.Child(2).Rect().rect, {0, 130, 540, 40});
}

TEST_F(RectLayout, ForceRebuildOfAGroupsChildKeepsThePlaceTheGroupGaveIt) {
  SceneNode& column = fixtures::Place(fixtures::Child(canvas, "Column"), 0, 0, 300, 400);
  auto& group = column.AddComponent<VerticalLayoutGroup>();
  group.childForceExpandHeight = false;
  fixtures::Child(column, "Top").AddComponent<LayoutElement>().preferredHeight = 100;
  SceneNode& second = fixtures::Child(column, "Second");
  second.AddComponent<LayoutElement>().preferredHeight = 60;
  SceneNode& inner = fixtures::Stretch(fixtures::Child(second, "Inner"), 5);
  Frame();
  inner.Rect().offsetMin = {10, 10};

  // The place of Second comes from Column, which lies outside the rebuilt subtree, so y 100 and
  // height 60 have to survive. Inner then runs from (10, 110) to (295, 155), its far edges still
  // inset by 5.
  LayoutRebuilder::ForceRebuild(second);

  ExpectRect(second.Rect().rect, {0, 100, 300, 60});
  ExpectRect(inner.Rect().rect, {10, 110, 285, 45});
}

}  // namespace
}  // namespace engine::testing
