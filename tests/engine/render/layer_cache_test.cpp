// A scroll view's content drawn through the layer cache gives, frame by frame, exactly the
// pixels of drawing it directly, while the cache draws its band again only now and then.
#include "engine/render/layer_cache.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <iterator>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/render/render_system.h"
#include "engine/ui/ui_system.h"
#include "tests/engine/render/frame_pixels.h"
#include "tests/fixtures/ui/chat_view.h"
#include "tests/fixtures/ui/pictures.h"

namespace engine {
namespace {

using testing::FramePixels;

class LayerCacheTest : public ::testing::Test {
 protected:
  // Where the chat's screen starts: below a header, or at the window's top.
  virtual float ScreenTop() const { return 80; }
  void SetUp() override {
    Log::SetConsoleEnabled(false);
    folder_ = std::filesystem::temp_directory_path() /
              ("unread_layer_cache_" + std::to_string(::getpid()));
    pictures_ = fixtures::MakePictures(catalogue_, folder_);
    Scene& scene = engine_.CreateScene("Chat");
    SceneNode& canvas = fixtures::Stretch(scene.CreateNode("Canvas"));
    screen_ = &fixtures::Stretch(fixtures::Child(canvas, "Dialogue"));
    screen_->Rect().offsetMin = {0, ScreenTop()};
    view_ = fixtures::MakeChatView(*screen_, false);
    // No avatar pictures: SDL's software renderer samples a scaled picture that a clip cuts
    // slightly differently from an uncut one (GL clips pixel by pixel), which would differ at
    // the view's edges for reasons of its own.
    for (std::size_t i = 0; i < 40; ++i)
      fixtures::AddBubble(view_, i % 2 == 0 ? "Mia" : "You", fixtures::SampleLine(i), i % 2 == 1,
                          {pictures_.roundedBox, nullptr});
    cached_ = RenderSystem::CreateOffscreen(engine_, ui_, 540, 960);
    direct_ = RenderSystem::CreateOffscreen(engine_, ui_, 540, 960);
    cached_->SetLayerCaching(true);
    // What the band does is looked at here; frames drawn in part over a cached layer are
    // compared with whole ones in damage_tracking_test.
    cached_->SetDamageTracking(false);
  }
  void TearDown() override {
    cached_.reset();
    direct_.reset();
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }
  void ExpectSameFrame(int frame) {
    const std::vector<Uint32> a = FramePixels(cached_->FrameSurface());
    const std::vector<Uint32> b = FramePixels(direct_->FrameSurface());
    int top = -1, bottom = -1, left = 9999, right = -1;
    for (std::size_t i = 0; i < a.size(); ++i) {
      if (a[i] == b[i]) continue;
      const int y = static_cast<int>(i / 540), x = static_cast<int>(i % 540);
      if (top < 0) top = y;
      bottom = y;
      left = std::min(left, x);
      right = std::max(right, x);
    }
    ASSERT_EQ(top, -1) << "frame " << frame << " differs in rows " << top << ".." << bottom
                       << ", columns " << left << ".." << right;
  }

  std::filesystem::path folder_;
  AssetCatalogue catalogue_;
  fixtures::Pictures pictures_;
  Engine engine_;
  UiSystem ui_{engine_};
  SceneNode* screen_ = nullptr;
  fixtures::ChatView view_;
  std::unique_ptr<RenderSystem> cached_;
  std::unique_ptr<RenderSystem> direct_;

  static constexpr int kFrames = 400;
  void ScrollAndCompare() {
    engine_.Step(1.0 / 60.0);
    ExpectSameFrame(0);
    for (int frame = 1; frame <= kFrames; ++frame) {
      view_.scroll->ScrollBy(3.0f);
      engine_.Step(1.0 / 60.0);
      ASSERT_TRUE(cached_->LastFrameDrawn());
      ExpectSameFrame(frame);
    }
    EXPECT_LT(cached_->Layers().Renders(), static_cast<std::size_t>(kFrames / 20));
  }
};

// The list fills the window: frames are the band's copy alone, with no clear under it.
class FullWindowLayerCacheTest : public LayerCacheTest {
 protected:
  float ScreenTop() const override { return 0; }
};

TEST_F(LayerCacheTest, ScrollingShowsWhatDirectDrawingShowsAndMostlyCopies) {
  ScrollAndCompare();
  EXPECT_EQ(cached_->FramesOverWholeLayer(), 0u);  // the header is drawn around the view
}

TEST_F(FullWindowLayerCacheTest, ScrollingAListThatFillsTheWindowNeedsNoClearUnderTheCopy) {
  ScrollAndCompare();
  EXPECT_GT(cached_->FramesOverWholeLayer(), static_cast<std::uint64_t>(kFrames * 9 / 10));
}

TEST_F(LayerCacheTest, AChangeInTheContentIsDrawnAgain) {
  engine_.Step(1.0 / 60.0);
  view_.scroll->ScrollBy(30.0f);
  engine_.Step(1.0 / 60.0);
  const std::size_t renders = cached_->Layers().Renders();
  // Changes inside the band but out of view, in view, and of the background.
  SceneNode& last = view_.content->Child(view_.content->ChildCount() - 1);
  last.Find("Message/MessageText")->GetComponent<Text>()->text = "Changed below the view.";
  engine_.Step(1.0 / 60.0);
  ExpectSameFrame(1);
  view_.content->Child(0).Find("Message")->GetComponent<Image>()->color = {0.9f, 0.2f, 0.2f, 1.0f};
  engine_.Step(1.0 / 60.0);
  ExpectSameFrame(2);
  view_.viewport->GetComponent<Image>()->color = {0.2f, 0.2f, 0.3f, 1.0f};
  engine_.Step(1.0 / 60.0);
  ExpectSameFrame(3);
  EXPECT_GE(cached_->Layers().Renders(), renders + 2);
  // Scrolled by half a pixel: not a whole-pixel move, drawn afresh and still the same.
  view_.scroll->ScrollBy(0.5f);
  engine_.Step(1.0 / 60.0);
  ExpectSameFrame(4);
}

// The band is checked against what shows in view only: a change inside the band but out of
// view, of each kind, is drawn when scrolled into view, and never before it shows.
TEST_F(LayerCacheTest, AChangeOutOfViewShowsWhenItComesIntoView) {
  const std::function<void(SceneNode&)> changes[] = {
      [](SceneNode& row) {
        row.Find("Message/MessageText")->GetComponent<Text>()->text = "Changed below the view.";
      },
      [](SceneNode& row) {
        row.Find("Message")->GetComponent<Image>()->color = {0.9f, 0.2f, 0.2f, 1.0f};
      },
      // Its box no longer drawn, and nothing else moved.
      [](SceneNode& row) {
        row.Find("Message")->GetComponent<Image>()->color = {0.9f, 0.2f, 0.2f, 0.0f};
      },
      [](SceneNode& row) { row.SetActive(false); },
  };
  engine_.Step(1.0 / 60.0);
  for (std::size_t c = 0; c < std::size(changes); ++c) {
    const float viewBottom = view_.viewport->Rect().rect.Bottom();
    SceneNode* below = nullptr;
    for (std::size_t i = 0; i < view_.content->ChildCount() && !below; ++i) {
      SceneNode& row = view_.content->Child(i);
      if (row.ActiveSelf() && row.Rect().rect.y > viewBottom + 20.0f) below = &row;
    }
    ASSERT_NE(below, nullptr);
    changes[c](*below);
    for (int frame = 0; below->Rect().rect.Bottom() > viewBottom - 40.0f && frame < 400; ++frame) {
      view_.scroll->ScrollBy(3.0f);
      engine_.Step(1.0 / 60.0);
      ExpectSameFrame(static_cast<int>(c) * 1000 + frame);
    }
    EXPECT_LT(below->Rect().rect.Bottom(), viewBottom) << "change " << c;
  }
}

}  // namespace
}  // namespace engine
