/*
 * Puts a scroll view through simulated wheel, drag and tap input and checks where its content
 * comes to rest. Make builds the tree, the tests add rows, and a stepped frame or a forced rebuild
 * settles the layout before rectangles are read. Y grows downwards and the view spans 100 to 500,
 * so a content top of 100 means scrolled to the start and a content bottom of 500 means scrolled
 * to the end.
 */
#include "engine/ui/scroll_rect.h"

#include "engine/ui/button.h"
#include "engine/ui/content_size_fitter.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/layout_rebuilder.h"
#include "engine/ui/mask.h"
#include "tests/engine/ui/ui_test_support.h"

namespace engine::testing {
namespace {

// A 300 x 400 view at (0, 100) over a column of 100-tall rows.
class ScrollView : public UiTest {
 protected:
  // Call this before AddRow or the Content getters: they dereference content, which is null until
  // the list is built.
  void Make(bool keepToBottom) {
    const RowList list = AddRowList(canvas, keepToBottom);
    content = list.content;
    scroll = list.scroll;
    Frame();
  }
  SceneNode& AddRow() { return AddListRow(*content); }
  float ContentBottom() const { return content->Rect().rect.Bottom(); }
  float ContentTop() const { return content->Rect().rect.y; }

  SceneNode* content = nullptr;
  ScrollRect* scroll = nullptr;
};

TEST_F(ScrollView, KeepToBottomFollowsNewRowsUntilScrolledUp) {
  Make(true);
  for (int i = 0; i < 3; ++i) AddRow();
  Frame();
  EXPECT_EQ(ContentTop(), 100.0f) << "short content stays at the top";
  // The fourth row makes the content exactly 400 tall, so it fills the view unscrolled. From the
  // fifth row on, the bottom stays at 500 only if the view follows.
  for (int i = 0; i < 5; ++i) {
    AddRow();
    Frame();
    EXPECT_EQ(ContentBottom(), 500.0f) << "row " << i;
  }
  ui.Input().PointerMove({150, 300});
  ui.Input().Wheel(2);  // 80 pixels up
  Frame();
  // Eight rows are 800 tall, so the end is at offset 400. Going back 80 leaves 320, which puts the
  // bottom at 100 - 320 + 800 = 580.
  EXPECT_EQ(ContentBottom(), 580.0f);
  const float top = ContentTop();
  AddRow();
  Frame();
  EXPECT_EQ(ContentTop(), top) << "a reader who scrolled up is not moved";
  ui.Input().Wheel(-100);
  Frame();
  EXPECT_EQ(ContentBottom(), 500.0f);
  AddRow();
  Frame();
  EXPECT_EQ(ContentBottom(), 500.0f) << "back at the bottom it follows again";
}

TEST_F(ScrollView, WithoutKeepToBottomTheContentStaysAtTheTopAndScrollingIsClamped) {
  Make(false);
  for (int i = 0; i < 10; ++i) AddRow();
  Frame();
  EXPECT_EQ(ContentTop(), 100.0f);
  EXPECT_EQ(scroll->VerticalNormalizedPosition(), 1.0f);
  ui.Input().PointerMove({150, 300});
  ui.Input().Wheel(-1000);
  Frame();
  EXPECT_EQ(ContentBottom(), 500.0f);
  // Ten rows of 100 less the 400 of the view leave 600 to scroll. Position 1 is the top and 0 the
  // bottom, so 0.5 below is offset 300 and a content top of 100 - 300 = -200.
  EXPECT_EQ(scroll->MaxScrollOffset(), 600.0f);
  EXPECT_EQ(scroll->VerticalNormalizedPosition(), 0.0f);
  ui.Input().Wheel(1000);
  Frame();
  EXPECT_EQ(ContentTop(), 100.0f);
  scroll->SetVerticalNormalizedPosition(0.5f);
  Frame();
  EXPECT_EQ(ContentTop(), -200.0f);
}

TEST_F(ScrollView, ADragScrollsAndCancelsThePressOfTheButtonItStartedOn) {
  Make(false);
  int clicks = 0;
  for (int i = 0; i < 10; ++i)
    AddRow().AddComponent<Button>().onClick.AddListener([&clicks] { ++clicks; });
  Frame();

  ui.Input().PointerDown({150, 450});
  ui.Input().PointerMove({150, 445});  // within the drag threshold: still a press
  ui.Input().PointerUp({150, 445});
  Frame();
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(ContentTop(), 100.0f);

  // The content has not moved, so this press lands on the same button as the click above.
  ui.Input().PointerDown({150, 450});
  ui.Input().PointerMove({150, 400});
  ui.Input().PointerMove({150, 300});
  ui.Input().PointerUp({150, 300});
  Frame();
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(ContentTop(), -50.0f) << "the content followed the pointer 150 pixels up";
}

TEST_F(ScrollView, RowsScrolledOutOfTheMaskedViewCannotBePressed) {
  Make(false);
  int firstClicks = 0;
  SceneNode& first = AddRow();
  first.AddComponent<Button>().onClick.AddListener([&firstClicks] { ++firstClicks; });
  for (int i = 0; i < 9; ++i) AddRow();
  SceneNode& below = fixtures::Place(fixtures::Child(canvas, "BehindTheHeader"), 0, 0, 300, 100);
  int belowClicks = 0;
  below.AddComponent<Image>();
  below.AddComponent<Button>().onClick.AddListener([&belowClicks] { ++belowClicks; });
  below.SetAsLastSibling();
  below.Rect().offsetMin = {0, 0};
  Frame();
  scroll->ScrollBy(150);  // the first row now lies at y -50 .. 50, above the view
  Frame();
  // The tap at y 20 is inside this row's rectangle as well as the lower node's, so only the mask
  // keeps the row from being a candidate.
  ASSERT_EQ(first.Rect().rect.y, -50.0f);
  Tap({150, 20});
  EXPECT_EQ(firstClicks, 0);
  EXPECT_EQ(belowClicks, 1);
}

TEST_F(ScrollView, AForcedRebuildKeepsTheChatAtTheBottomWithinTheFrame) {
  Make(true);
  for (int i = 0; i < 6; ++i) AddRow();
  Frame();
  AddRow();
  // No frame is stepped after the seventh row, so the rebuild alone must both grow the content to
  // 700 and scroll it to offset 300.
  LayoutRebuilder::ForceRebuild(*content);
  EXPECT_EQ(ContentBottom(), 500.0f);
  EXPECT_EQ(content->Child(6).Rect().rect.Bottom(), 500.0f);
}

}  // namespace
}  // namespace engine::testing
