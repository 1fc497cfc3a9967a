// A long list in a scroll view costs what is near its view: a scroll moves the content without
// sweeping and gives exactly what a full layout gives; an unchanged list is read only around
// its view; drawing and the pointer pass over rows out of sight, and miss nothing in sight.
#include <functional>
#include <string>
#include <vector>

#include "engine/render/draw_list_builder.h"
#include "engine/ui/hit_test.h"
#include "engine/ui/layout_pass.h"
#include "engine/ui/layout_rebuilder.h"
#include "tests/engine/ui/ui_test_support.h"
#include "tests/fixtures/ui/chat_view.h"

namespace engine::testing {
namespace {

constexpr std::size_t kRows = 300;

std::vector<Rect> Rects(const SceneNode& node) {
  std::vector<Rect> out;
  const std::function<void(const SceneNode&)> visit = [&](const SceneNode& at) {
    out.push_back(at.Rect().rect);
    for (const auto& child : at.Children()) visit(*child);
  };
  visit(node);
  return out;
}

std::size_t CountNodes(const SceneNode& node) {
  std::size_t count = 1;
  for (const auto& child : node.Children()) count += CountNodes(*child);
  return count;
}

class LongList : public UiTest {
 protected:
  void SetUp() override {
    view = fixtures::MakeChatView(canvas, false);
    for (std::size_t i = 0; i < kRows; ++i)
      fixtures::AddBubble(view, i % 2 == 0 ? "Mia" : "You", fixtures::SampleLine(i), i % 2 == 1);
    Frame();
    Frame();
  }

  // The rectangles a pass with no memory of earlier runs gives the tree as it stands; the
  // scroll view is asked the very question the frame asked it, so it keeps its offset.
  std::vector<Rect> Fresh() {
    LayoutPass fresh;
    fresh.Run(canvas, ui.CanvasRect(), false);
    return Rects(canvas);
  }

  fixtures::ChatView view;
};

TEST_F(LongList, ScrollingGivesExactlyWhatAFullLayoutGives) {
  for (const float step : {3.0f, 250.0f, -41.5f, 1e6f, -1e6f}) {
    view.scroll->ScrollBy(step);
    Frame();
    const std::vector<Rect> scrolled = Rects(canvas);
    EXPECT_TRUE(scrolled == Fresh()) << "after a scroll of " << step;
  }
}

// The chat rebuilds its list before the frame lays out the screen: the second pass finds the
// content moved already and must still give the same rectangles and extents.
TEST_F(LongList, TheChatsRebuildAndTheFramesLayoutScrollTogether) {
  DrawListBuilder builder;
  for (int frame = 0; frame < 40; ++frame) {
    view.scroll->ScrollBy(frame % 10 == 9 ? -600.0f : 97.0f);
    LayoutRebuilder::ForceRebuild(*view.content);
    Frame();
    const std::vector<Rect> both = Rects(canvas);
    DrawList culled;
    builder.Build(engine, ui.CanvasSize(), culled);
    ASSERT_TRUE(both == Fresh()) << "frame " << frame;
    DrawList full;  // the fresh pass wrote its own extents: the same ones
    builder.Build(engine, ui.CanvasSize(), full);
    ASSERT_TRUE(culled.DrawsLike(full)) << "frame " << frame;
  }
}

TEST_F(LongList, AnUnchangedListIsReadOnlyAroundItsView) {
  const std::size_t total = CountNodes(*view.content);
  LayoutPass pass;
  pass.Run(*view.content, view.viewport->Rect().rect, false);
  EXPECT_EQ(pass.NodesRead(), total) << "a first run reads everything";
  pass.Run(*view.content, view.viewport->Rect().rect, false);
  EXPECT_LT(pass.NodesRead() * 4, total) << "read " << pass.NodesRead() << " of " << total;

  // A change of shape anywhere, even far out of sight, and the whole list is read again.
  view.content->Child(kRows - 1).Find("Message/Info")->SetActive(false);
  pass.Run(*view.content, view.viewport->Rect().rect, false);
  EXPECT_EQ(pass.NodesRead(), total - 1 - 2);  // the row's Info and its two children are out
}

TEST_F(LongList, AChangeNearTheViewShowsAtOnceAndOneFarAwayOnceItComesNear) {
  Text& near = *view.content->Child(1).Find("Message/MessageText")->GetComponent<Text>();
  Text& far = *view.content->Child(kRows - 2).Find("Message/MessageText")->GetComponent<Text>();
  const float nearHeight = near.Node().Rect().rect.height;
  near.text += " And a few more words, enough to wrap onto another line or two.";
  Frame();
  EXPECT_GT(near.Node().Rect().rect.height, nearHeight);
  EXPECT_TRUE(Rects(canvas) == Fresh());

  far.text += " And a few more words, enough to wrap onto another line or two.";
  view.scroll->ScrollToBottom();
  Frame();
  Frame();
  EXPECT_TRUE(Rects(canvas) == Fresh());
}

// Where a walk over every node without the layout's extents or its rows' order finds the
// pointer and what it draws, the frame's walks find the same, wherever the list is scrolled.
TEST_F(LongList, AtEveryPositionThePointerAndTheDrawingFindWhatAFullWalkFinds) {
  struct Found {
    std::vector<const SceneNode*> hits;
    DrawList drawn;
  };
  const auto find = [&] {
    Found found;
    const Rect seen = view.viewport->Rect().rect;
    for (float y = seen.y - 20.0f; y < seen.Bottom() + 20.0f; y += 7.0f)
      for (const float x : {seen.x + 30.0f, seen.x + seen.width * 0.5f, seen.Right() - 30.0f})
        found.hits.push_back(RaycastTopmost(engine, {x, y}));
    DrawListBuilder().Build(engine, ui.CanvasSize(), found.drawn);
    return found;
  };
  const std::function<void(SceneNode&)> forget = [&](SceneNode& node) {
    node.Rect().boundsSet = false;
    node.Rect().childrenOrderedAt = 0;
    for (const auto& child : node.Children()) forget(*child);
  };
  for (const float position : {1.0f, 0.999f, 0.73f, 0.5f, 0.31f, 0.02f, 0.0f}) {
    view.scroll->SetVerticalNormalizedPosition(position);
    Frame();
    view.scroll->ScrollBy(1.5f);  // and a step as the wheel or a finger gives
    Frame();
    const Found culled = find();
    forget(canvas);
    const Found full = find();
    EXPECT_TRUE(culled.hits == full.hits) << "at " << position;
    EXPECT_TRUE(culled.drawn.DrawsLike(full.drawn)) << "at " << position;
    EXPECT_GT(culled.drawn.commands.size(), 10u);
    Fresh();  // the extents again, for the next position's frames
  }
}

// A scroll step reads the rows near the view only, at the top or the bottom of the list.
TEST_F(LongList, AScrollStepReadsOnlyAroundTheView) {
  const std::size_t total = CountNodes(*view.content);
  LayoutPass pass;
  const Rect viewport = view.viewport->Rect().rect;
  pass.Run(*view.content, viewport, false);
  for (const float step : {2.0f, 1e6f, -3.0f}) {
    view.scroll->ScrollBy(step);
    pass.Run(*view.content, viewport, false);
    EXPECT_LT(pass.NodesRead() * 4, total) << "read " << pass.NodesRead() << " of " << total;
    EXPECT_TRUE(Rects(canvas) == Fresh()) << "after a scroll of " << step;
  }
}

// A scroll view inside a row of the list: each moves by its own offset and the outer one's, and
// every rectangle, extent and hit is what a full layout and a full walk give.
TEST_F(LongList, AScrollViewInsideTheListScrollsWithItAndByItself) {
  SceneNode& holder = fixtures::Child(*view.content, "Nested");  // the last row
  holder.AddComponent<LayoutElement>().preferredHeight = 300.0f;
  fixtures::ChatView inner = fixtures::MakeChatView(holder, false);
  for (std::size_t i = 0; i < 40; ++i)
    fixtures::AddBubble(inner, "Mia", fixtures::SampleLine(i + 7), i % 3 == 0);
  Frame();
  Frame();
  const auto hits = [&] {
    std::vector<const SceneNode*> found;
    const Rect seen = view.viewport->Rect().rect;
    for (float y = seen.y; y < seen.Bottom(); y += 11.0f)
      found.push_back(RaycastTopmost(engine, {seen.x + seen.width * 0.5f, y}));
    return found;
  };
  const struct {
    float outer, inner;
  } steps[] = {{1e6f, 0.0f}, {0.0f, 500.0f}, {-120.0f, 0.0f}, {-37.5f, -90.0f}, {1e6f, 1e6f}};
  for (const auto& step : steps) {
    view.scroll->ScrollBy(step.outer);
    inner.scroll->ScrollBy(step.inner);
    LayoutRebuilder::ForceRebuild(*inner.content);
    Frame();
    const std::vector<Rect> scrolled = Rects(canvas);
    const std::vector<const SceneNode*> found = hits();
    const std::vector<Rect> fresh = Fresh();
    EXPECT_TRUE(scrolled == fresh) << "after " << step.outer << " and " << step.inner;
    // The inner content hangs from the top of its viewport, which the outer scroll moved.
    EXPECT_NEAR(inner.content->Rect().rect.y,
                inner.viewport->Rect().rect.y - inner.scroll->ScrollOffset(), 1e-3);
    const std::function<void(SceneNode&)> forget = [&](SceneNode& node) {
      node.Rect().boundsSet = false;
      node.Rect().childrenOrderedAt = 0;
      for (const auto& child : node.Children()) forget(*child);
    };
    forget(canvas);
    EXPECT_TRUE(found == hits()) << "after " << step.outer << " and " << step.inner;
    Fresh();
  }
  EXPECT_GT(inner.scroll->ScrollOffset(), 0.0f);
  EXPECT_GT(view.scroll->ScrollOffset(), 0.0f);
}

TEST_F(LongList, DrawingListsWhatIsInSightAndNoMore) {
  view.scroll->ScrollBy(4000.0f);
  Frame();
  DrawList culled;
  DrawListBuilder builder;
  builder.Build(engine, ui.CanvasSize(), culled);
  // Forget the extents: every node is visited, as without them.
  const std::function<void(SceneNode&)> forget = [&](SceneNode& node) {
    node.Rect().boundsSet = false;
    for (const auto& child : node.Children()) forget(*child);
  };
  forget(canvas);
  DrawList full;
  builder.Build(engine, ui.CanvasSize(), full);
  EXPECT_TRUE(culled.DrawsLike(full));
  EXPECT_GT(culled.commands.size(), 10u);
}

TEST_F(LongList, ThePointerFindsTheRowUnderItFarDownTheList) {
  view.scroll->ScrollBy(6000.0f);
  Frame();
  const Rect viewport = view.viewport->Rect().rect;
  for (std::size_t i = 0; i < kRows; ++i) {
    SceneNode& message = *view.content->Child(i).Find("Message");
    const Vec2 centre = Centre(message);
    if (!viewport.Contains(centre)) continue;
    SceneNode* hit = RaycastTopmost(engine, centre);
    ASSERT_NE(hit, nullptr) << "row " << i;
    bool inRow = false;
    for (SceneNode* at = hit; at && !inRow; at = at->Parent()) inRow = at == &message;
    EXPECT_TRUE(inRow) << "row " << i << " hit " << hit->Name();
  }
  EXPECT_EQ(RaycastTopmost(engine, {viewport.x + 1.0f, viewport.Bottom() + 5.0f}), nullptr);
}

}  // namespace
}  // namespace engine::testing
