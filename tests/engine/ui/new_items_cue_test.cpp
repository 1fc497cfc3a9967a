#include "engine/ui/new_items_cue.h"

#include "engine/ui/button.h"
#include "engine/ui/content_size_fitter.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/mask.h"
#include "engine/ui/scroll_rect.h"
#include "tests/engine/ui/ui_test_support.h"

namespace engine::testing {
namespace {

// A chat-like list: a 300 x 400 view at (0, 100) that keeps to its newest 100-tall row, eight
// rows in it, a typing row that is only shown and hidden, and the cue below the view's foot.
class NewItemsCueTest : public UiTest {
 protected:
  NewItemsCueTest() {
    const RowList list = AddRowList(canvas, /*keepToBottom=*/true);
    content = list.content;
    scroll = list.scroll;
    SceneNode& view = scroll->Node();
    typing = &AddRow();
    typing->SetActive(false);
    for (int i = 0; i < 8; ++i) AddRow();
    cueNode = &fixtures::Place(fixtures::Child(canvas, "Cue"), 100, 440, 100, 40);
    cueNode->AddComponent<Image>();
    cueNode->AddComponent<Button>().onClick.AddListener([this] { cueComponent->ScrollToLatest(); });
    cueNode->SetActive(false);
    cueComponent = &view.AddComponent<NewItemsCue>();
    cueComponent->list = *scroll;
    cueComponent->cue = *cueNode;
    Frame();
    Frame();
  }
  SceneNode& AddRow() { return AddListRow(*content); }
  void ScrollUp() {
    ui.Input().PointerMove({150, 200});
    ui.Input().Wheel(5);  // 200 pixels towards the top
    Frame();
  }
  // A row as the chat adds one: in a frame of its own, then the frame that lays it out.
  void Arrive() {
    AddRow();
    Frame();
    Frame();
  }
  float ContentBottom() const { return content->Rect().rect.Bottom(); }

  SceneNode* content = nullptr;
  SceneNode* typing = nullptr;
  SceneNode* cueNode = nullptr;
  ScrollRect* scroll = nullptr;
  NewItemsCue* cueComponent = nullptr;
};

TEST_F(NewItemsCueTest, ARowArrivingAtTheEndIsFollowedWithoutACue) {
  Arrive();
  EXPECT_FALSE(cueNode->ActiveSelf());
  EXPECT_EQ(ContentBottom(), 500.0f);
}

TEST_F(NewItemsCueTest, ARowArrivingOutOfViewShowsTheCueWhichScrollsDownWhenTapped) {
  ScrollUp();
  typing->SetActive(true);  // someone types: nothing new to read yet
  Frame();
  Frame();
  EXPECT_FALSE(cueNode->ActiveSelf());
  Arrive();
  ASSERT_TRUE(cueNode->ActiveSelf());
  EXPECT_GT(ContentBottom(), 500.0f) << "the reader is not moved";
  Tap(Centre(*cueNode));
  Frame();
  EXPECT_FALSE(cueNode->ActiveSelf());
  EXPECT_EQ(ContentBottom(), 500.0f);
  Arrive();
  EXPECT_EQ(ContentBottom(), 500.0f) << "and follows again from there";
  EXPECT_FALSE(cueNode->ActiveSelf());
}

TEST_F(NewItemsCueTest, ScrollingBackDownByHandHidesTheCue) {
  ScrollUp();
  Arrive();
  ASSERT_TRUE(cueNode->ActiveSelf());
  ui.Input().PointerMove({150, 200});
  ui.Input().Wheel(-100);
  Frame();
  EXPECT_FALSE(cueNode->ActiveSelf());
}

}  // namespace
}  // namespace engine::testing
