/*
 * Builds small groups of children on the test canvas, runs a frame and compares the rectangles
 * that the layout wrote with figures worked out by hand. Rows, columns and grids are driven by
 * tables, where a setup function adjusts the group before its children are added. Separate tests
 * cover a group inside a group and text whose height depends on the width it is given. Rectangles
 * are only meaningful after Frame(), and the table tests hide each finished group before they
 * build the next.
 */
#include "engine/ui/layout_group.h"

#include <functional>
#include <vector>

#include "engine/ui/grid_layout_group.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/text.h"
#include "tests/engine/ui/ui_test_support.h"

namespace engine::testing {
namespace {

using LayoutGroups = UiTest;

// A value of -1 stands for one the case does not give; it is written to the element as it is and
// adds nothing to the sizes expected below.
struct ItemShape {
  float min = -1, preferred = -1, flexible = -1;  // along the group's axis
  float ownAcross = 60;                           // width (or height) from its offsets
  bool ignore = false;
};

struct BoxCase {
  const char* name;
  bool vertical;
  Vec2 size;  // of the group
  // Takes the shared base class, so one function such as "padded" serves both rows and columns.
  std::function<void(HorizontalOrVerticalLayoutGroup&)> setup;
  std::vector<ItemShape> items;
  std::vector<Rect> expected;  // relative to the group's top-left corner
};

// Fills in only the axis the group runs along; the sizes across it stay at the element's defaults.
void ApplyAlong(LayoutElement& element, bool vertical, const ItemShape& item) {
  (vertical ? element.minHeight : element.minWidth) = item.min;
  (vertical ? element.preferredHeight : element.preferredWidth) = item.preferred;
  (vertical ? element.flexibleHeight : element.flexibleWidth) = item.flexible;
  element.ignoreLayout = item.ignore;
}

TEST_F(LayoutGroups, HorizontalAndVerticalGroupsPlaceTheirChildren) {
  auto padded = [](HorizontalOrVerticalLayoutGroup& g) {
    // The order is left, right, top, bottom. A column 200 wide therefore leaves 200 - 10 - 20 =
    // 170 for a child, which starts at 10,5.
    g.padding = {10, 20, 5, 15};
    g.spacing = 4;
    g.childForceExpandHeight = false;
    g.childForceExpandWidth = false;
  };
  // With weights 1 and 3 the spare 196 splits into 49 and 147, giving heights of 79 and 197. In
  // the squeezed column, 74 is 30 of the 60 between minimum and preference, so the children get 20
  // (10 to 30) and 30 (10 to 50). The ignored child adds neither size nor spacing to its row: the
  // next one starts at 10 + 40 + 4 = 54.
  const BoxCase cases[] = {
      {"column with padding and spacing",
       true,
       {200, 300},
       [&](auto& g) {
         padded(g);
         g.childForceExpandWidth = true;
       },
       {{-1, 30}, {-1, 50}},
       {{10, 5, 170, 30}, {10, 39, 170, 50}}},
      {"column sharing spare height out (force expand)",
       true,
       {200, 300},
       [&](auto& g) {
         // This has to run before the line below, because it switches force expand off. Each child
         // then gains 98, and the second starts at 5 + 128 + 4 = 137.
         padded(g);
         g.childForceExpandHeight = true;
       },
       {{-1, 30}, {-1, 50}},
       // spare 300 - (20 + 30 + 4 + 50) = 196, half each
       {{10, 5, 0, 128}, {10, 137, 0, 148}}},
      {"column by flexible weights",
       true,
       {200, 300},
       padded,
       {{-1, 30, 1}, {-1, 50, 3}},
       {{10, 5, 0, 79}, {10, 88, 0, 197}}},
      {"column squeezed between minimum and preferred",
       true,
       {200, 74},
       padded,
       // 74 lies halfway between the group's minimum (44) and its preference (104)
       {{10, 30}, {10, 50}},
       {{10, 5, 0, 20}, {10, 29, 0, 30}}},
      {"column aligned to the lower centre, sizes kept across",
       true,
       {200, 300},
       [&](auto& g) {
         padded(g);
         // The children and their gap take 84, so the first starts at 300 - 15 - 84 = 201. Across,
         // a child of 60 is centred in 170, at 10 + 55 = 65.
         g.childAlignment = TextAnchor::LowerCenter;
         g.childControlWidth = false;
       },
       {{-1, 30}, {-1, 50}},
       {{65, 201, 60, 30}, {65, 235, 60, 50}}},
      {"row with an ignored child",
       false,
       {300, 100},
       padded,
       {{-1, 40}, {-1, 70, -1, 60, true}, {-1, 50}},
       {{10, 5, 40, 0}, {0, 0, 60, 0}, {54, 5, 50, 0}}},
      {"row in reverse",
       false,
       {300, 100},
       [&](auto& g) {
         padded(g);
         // The last child comes first: the one 50 wide starts at 10 and the one 40 wide at 10 + 50
         // + 4 = 64.
         g.reverseArrangement = true;
       },
       {{-1, 40}, {-1, 50}},
       {{64, 5, 40, 0}, {10, 5, 50, 0}}},
  };
  for (const BoxCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Placed at the origin with the case's size, so the expected rectangles need no shift.
    SceneNode& box = fixtures::Place(fixtures::Child(canvas, c.name), 0, 0, c.size.x, c.size.y);
    HorizontalOrVerticalLayoutGroup* group = nullptr;
    if (c.vertical) {
      group = &box.AddComponent<VerticalLayoutGroup>();
    } else {
      group = &box.AddComponent<HorizontalLayoutGroup>();
    }
    c.setup(*group);
    std::vector<SceneNode*> items;
    for (const ItemShape& shape : c.items) {
      SceneNode& item =
          fixtures::Place(fixtures::Child(box, "Item"), 0, 0, shape.ownAcross, shape.ownAcross);
      ApplyAlong(item.AddComponent<LayoutElement>(), c.vertical, shape);
      items.push_back(&item);
    }
    Frame();
    for (std::size_t i = 0; i < items.size(); ++i) {
      const Rect& r = items[i]->Rect().rect;
      // Only what the case pins down: the axis along the group, and across it where given.
      const Rect& e = c.expected[i];
      if (c.vertical) {
        EXPECT_NEAR(r.y, e.y, 0.01f) << i;
        EXPECT_NEAR(r.height, e.height, 0.01f) << i;
        EXPECT_NEAR(r.x, e.x, 0.01f) << i;
        // A width of 0 in a column's expected rectangle means the case leaves it open. In a row
        // the height is not compared at all.
        if (e.width > 0) {
          EXPECT_NEAR(r.width, e.width, 0.01f) << i;
        }
      } else {
        EXPECT_NEAR(r.x, e.x, 0.01f) << i;
        EXPECT_NEAR(r.width, e.width, 0.01f) << i;
        EXPECT_NEAR(r.y, e.y, 0.01f) << i;
      }
    }
    box.SetActive(false);
  }
}

TEST_F(LayoutGroups, NestedGroupsReportTheirPreferredSizesUpwards) {
  SceneNode& column = fixtures::Place(fixtures::Child(canvas, "Column"), 0, 0, 300, 500);
  auto& outer = column.AddComponent<VerticalLayoutGroup>();
  // Otherwise the 430 left over from 500 would be shared out between the two children.
  outer.childForceExpandHeight = false;
  SceneNode& row = fixtures::Child(column, "Row");
  auto& inner = row.AddComponent<HorizontalLayoutGroup>();
  inner.padding = {0, 0, 8, 8};
  inner.childForceExpandHeight = false;
  // Across its axis the row needs its tallest cell, not the sum: 44 plus 8 above and 8 below gives
  // the 60 expected here, and Below starts right under it.
  for (float height : {20.0f, 44.0f})
    fixtures::Child(row, "Cell").AddComponent<LayoutElement>().preferredHeight = height;
  SceneNode& below = fixtures::Child(column, "Below");
  below.AddComponent<LayoutElement>().preferredHeight = 10;
  Frame();
  ExpectRect(row.Rect().rect, {0, 0, 300, 60});
  ExpectRect(below.Rect().rect, {0, 60, 300, 10});
}

TEST_F(LayoutGroups, WrappedTextTakesTheWidthItIsGivenAndGrowsInHeight) {
  SceneNode& column = fixtures::Place(fixtures::Child(canvas, "Column"), 0, 0, 200, 600);
  auto& group = column.AddComponent<VerticalLayoutGroup>();
  group.childForceExpandHeight = false;
  SceneNode& short_ = fixtures::Child(column, "Short");
  auto& shortText = short_.AddComponent<Text>();
  shortText.text = "Hi";
  SceneNode& long_ = fixtures::Child(column, "Long");
  auto& longText = long_.AddComponent<Text>();
  longText.text = "A sentence long enough to need several lines at this width, surely.";
  Frame();
  // Both texts keep the default font settings, so the height of one line of "Hi" also measures the
  // long text.
  const float line = shortText.CurrentLayout().lineHeight;
  EXPECT_FLOAT_EQ(short_.Rect().rect.height, line);
  EXPECT_EQ(long_.Rect().rect.width, 200.0f);
  // Makes sure the text really wrapped; with a single line, the height check below would say
  // little about wrapping.
  EXPECT_GE(longText.CurrentLayout().lines.size(), 3u);
  EXPECT_FLOAT_EQ(long_.Rect().rect.height,
                  static_cast<float>(longText.CurrentLayout().lines.size()) * line);
}

struct GridCase {
  const char* name;
  std::function<void(GridLayoutGroup&)> setup;
  std::vector<Vec2> expected;  // cell positions relative to the grid's top-left
};

TEST_F(LayoutGroups, GridFillsCellsInOrder) {
  // Cells step by 40 + 10 = 50 across and 30 + 5 = 35 down. Four columns need 190 of the 210 and
  // five would need 240, so the fifth cell wraps to 0,35. The constrained cases leave the count at
  // its default, and their positions expect two.
  const GridCase cases[] = {
      {"as many columns as fit",
       [](GridLayoutGroup&) {},
       {{0, 0}, {50, 0}, {100, 0}, {150, 0}, {0, 35}}},
      {"two fixed columns",
       [](GridLayoutGroup& g) { g.constraint = GridConstraint::FixedColumnCount; },
       {{0, 0}, {50, 0}, {0, 35}, {50, 35}, {0, 70}}},
      {"from the upper right",
       [](GridLayoutGroup& g) {
         g.constraint = GridConstraint::FixedColumnCount;
         // Only the filling order is mirrored: the block stays at the left edge, with the first
         // cell in its right column at x = 50.
         g.startCorner = GridCorner::UpperRight;
       },
       {{50, 0}, {0, 0}, {50, 35}, {0, 35}, {50, 70}}},
      {"down the columns first, two rows",
       [](GridLayoutGroup& g) {
         g.constraint = GridConstraint::FixedRowCount;
         g.startAxis = GridAxis::Vertical;
       },
       {{0, 0}, {0, 35}, {50, 0}, {50, 35}, {100, 0}}},
      {"centred block",
       [](GridLayoutGroup& g) {
         g.constraint = GridConstraint::FixedColumnCount;
         // The block starts at (210 - 90) / 2 = 60 and (200 - 100) / 2 = 50.
         g.childAlignment = TextAnchor::MiddleCenter;
       },
       // two columns are 90 wide, three rows 100 tall, in 210 x 200
       {{60, 50}, {110, 50}, {60, 85}, {110, 85}, {60, 120}}},
  };
  for (const GridCase& c : cases) {
    SCOPED_TRACE(c.name);
    SceneNode& node = fixtures::Place(fixtures::Child(canvas, c.name), 0, 0, 210, 200);
    auto& grid = node.AddComponent<GridLayoutGroup>();
    grid.cellSize = {40, 30};
    grid.spacing = {10, 5};
    c.setup(grid);
    // An odd number leaves the last line of a two-wide grid half full, so the cases also show
    // where a lone cell goes.
    for (int i = 0; i < 5; ++i) fixtures::Child(node, "Cell");
    Frame();
    for (std::size_t i = 0; i < c.expected.size(); ++i)
      ExpectRect(node.Child(i).Rect().rect, {c.expected[i].x, c.expected[i].y, 40, 30});
    node.SetActive(false);
  }
}

}  // namespace
}  // namespace engine::testing
