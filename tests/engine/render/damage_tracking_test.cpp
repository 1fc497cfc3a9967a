// A changed frame drawn over the last one, only where it changed, shows exactly what drawing
// it whole shows: two renderers draw the same widget sample, one redrawing only the changed
// parts, the other every frame whole, and their frames are compared pixel for pixel.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/render/render_system.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_system.h"
#include "tests/engine/render/frame_pixels.h"
#include "tests/engine/render/picture_folder.h"
#include "tests/engine/render/widget_changes.h"
#include "tests/fixtures/ui/widget_scene.h"

namespace engine {
namespace {

constexpr double kFrame = 1.0 / 60.0;

using testing::FramePixels;

class DamageTracking : public ::testing::Test {
 protected:
  DamageTracking() { Log::SetConsoleEnabled(false); }
  // With `cacheLayers`, both keep the chat's list drawn in a texture, as a window does.
  void Start(bool cacheLayers) {
    widgets_ = fixtures::BuildWidgetScene(engine_.CreateScene("Widgets"), pictures_.pictures);
    partial_ = RenderSystem::CreateOffscreen(engine_, ui_, 540, 960);
    whole_ = RenderSystem::CreateOffscreen(engine_, ui_, 540, 960);
    ASSERT_TRUE(partial_ && whole_);
    whole_->SetDamageTracking(false);
    partial_->SetLayerCaching(cacheLayers);
    whole_->SetLayerCaching(cacheLayers);
    engine_.Step(kFrame);
    engine_.Step(kFrame);
  }
  void TearDown() override {
    partial_.reset();
    whole_.reset();
  }
  // One frame; true when the damage-tracking renderer drew it in part. Both must show the same.
  bool StepAndCompare(const std::string& what) {
    const std::uint64_t inPart = partial_->FramesDrawnInPart();
    engine_.Step(kFrame);
    EXPECT_EQ(partial_->LastFrameDrawn(), whole_->LastFrameDrawn()) << what;
    EXPECT_TRUE(FramePixels(partial_->FrameSurface()) == FramePixels(whole_->FrameSurface()))
        << what << ": the frame drawn in part differs from the frame drawn whole";
    return partial_->FramesDrawnInPart() > inPart;
  }

  testing::PictureFolder pictures_{"damage_tracking"};
  Engine engine_;
  UiSystem ui_{engine_};
  fixtures::WidgetScene widgets_;
  std::unique_ptr<RenderSystem> partial_;
  std::unique_ptr<RenderSystem> whole_;
};

class DamageTrackingEachChange
    : public DamageTracking,
      public ::testing::WithParamInterface<std::tuple<testing::Change, bool>> {};

TEST_P(DamageTrackingEachChange, ShowsWhatAWholeRedrawShowsAndTheNextStillFrameToo) {
  const auto& [change, cacheLayers] = GetParam();
  Start(cacheLayers);
  change.apply(widgets_);
  StepAndCompare(change.name);
  StepAndCompare(std::string(change.name) + ", a frame later");
}

INSTANTIATE_TEST_SUITE_P(
    EachDrawnProperty, DamageTrackingEachChange,
    ::testing::Combine(::testing::ValuesIn(testing::kChanges), ::testing::Bool()),
    [](const ::testing::TestParamInfo<std::tuple<testing::Change, bool>>& param) {
      return testing::TestName(std::get<0>(param.param)) +
             (std::get<1>(param.param) ? "WithCachedLayers" : "");
    });

// Changes that go on over frames, each frame compared, and drawn in part where they are small.
struct Steps {
  const char* name;
  int frames;
  std::function<void(fixtures::WidgetScene&, Engine&, int frame)> apply;
  bool drawnInPart;  // whether each of its frames is expected to be drawn in part
  bool cacheLayers = false;
};
void PrintTo(const Steps& steps, std::ostream* out) {
  *out << steps.name;
}

// A dialog over the whole sample: a translucent shade, fading from nothing, with an opaque card.
void AddShade(fixtures::WidgetScene& w) {
  SceneNode& shade = fixtures::Stretch(fixtures::Child(*w.canvas, "Shade"));
  shade.AddComponent<CanvasGroup>().alpha = 0.0f;
  shade.AddComponent<Image>().color = {0.02f, 0.03f, 0.06f, 0.92f};
  SceneNode& card = fixtures::Stretch(fixtures::Child(shade, "Card"), 61.3f);
  card.AddComponent<Image>().color = {0.1f, 0.13f, 0.21f, 1.0f};
  fixtures::widgets::Label(fixtures::Stretch(fixtures::Child(card, "Words"), 20.0f),
                           "Before you start", 30, TextAnchor::UpperLeft);
}

const Steps kSteps[] = {
    {"a group fading out", 12,
     [](fixtures::WidgetScene& w, Engine&, int frame) {
       w.fadeGroup->alpha = 1.0f - 0.08f * static_cast<float>(frame + 1);
     },
     true},
    {"a translucent picture's alpha", 6,
     [](fixtures::WidgetScene& w, Engine&, int frame) {
       w.vertical->color = {1.0f, 1.0f, 1.0f, 0.9f - 0.15f * static_cast<float>(frame)};
     },
     true},
    {"a label counting", 8,
     [](fixtures::WidgetScene& w, Engine&, int frame) {
       w.sliderLabel->text = std::to_string(frame * 13) + " %";
     },
     true},
    {"a node moved over its neighbours", 8,
     [](fixtures::WidgetScene& w, Engine&, int) {
       w.backButton->Node().Rect().offsetMin.x += 7.5f;
       w.backButton->Node().Rect().offsetMax.x += 7.5f;
       w.backButton->Node().Rect().offsetMin.y += 3.25f;
       w.backButton->Node().Rect().offsetMax.y += 3.25f;
     },
     true},
    {"a node removed, then another", 2,
     [](fixtures::WidgetScene& w, Engine& engine, int frame) {
       engine.Destroy(frame == 0 ? w.radial->Node() : w.fadedButton->Node());
     },
     true},
    // As a dialog fades in over a screen: every pixel changes, so each frame is drawn whole,
    // leaving out what the opaque card hides.
    {"a shade and a card fading in over everything", 6,
     [](fixtures::WidgetScene& w, Engine&, int frame) {
       if (frame == 0) AddShade(w);
       w.canvas->Find("Shade")->GetComponent<CanvasGroup>()->alpha =
           0.17f * static_cast<float>(frame + 1);
     },
     false},
    // As a typing indicator in a chat that a window keeps drawn in a texture.
    {"the last bubble's words in a cached list", 6,
     [](fixtures::WidgetScene& w, Engine&, int frame) {
       SceneNode& last = w.chat.content->Child(w.chat.content->ChildCount() - 1);
       last.Find("Message/MessageText")->GetComponent<Text>()->text =
           "typing" + std::string(static_cast<std::size_t>(frame % 3 + 1), '.');
     },
     true, true},
    {"a field typed into", 5,
     [](fixtures::WidgetScene& w, Engine&, int frame) {
       w.nameField->SetTextWithoutNotify(std::string("Ada") +
                                         std::string(static_cast<std::size_t>(frame), 'x'));
     },
     true},
};

class DamageTrackingSteps : public DamageTracking, public ::testing::WithParamInterface<Steps> {};

TEST_P(DamageTrackingSteps, EveryFrameShowsWhatAWholeRedrawShows) {
  const Steps& steps = GetParam();
  Start(steps.cacheLayers);
  for (int frame = 0; frame < steps.frames; ++frame) {
    steps.apply(widgets_, engine_, frame);
    const std::string what = std::string(steps.name) + ", frame " + std::to_string(frame);
    const bool inPart = StepAndCompare(what);
    if (steps.drawnInPart) {
      EXPECT_TRUE(inPart) << what << " was drawn whole";
      const std::vector<PixelRect>* parts = partial_->LastFrameParts();
      ASSERT_NE(parts, nullptr) << what;
      long long area = 0;
      for (const PixelRect& part : *parts) area += part.Area();
      EXPECT_LT(area, 540 * 960 / 4) << what << ": a small change redrew much of the frame";
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Sequences, DamageTrackingSteps, ::testing::ValuesIn(kSteps),
                         [](const ::testing::TestParamInfo<Steps>& param) {
                           return testing::TestName({param.param.name, {}});
                         });

// While only the shade's alpha changes, the screen under it is copied from a texture; a change
// under the shade, a new clear colour or lost targets make that texture be drawn afresh.
TEST_F(DamageTracking, AFadeOverAStillScreenCopiesTheScreenUntilItChanges) {
  Start(false);
  AddShade(widgets_);
  CanvasGroup& fade = *widgets_.canvas->Find("Shade")->GetComponent<CanvasGroup>();
  const UnderlayCache& underlay = partial_->Underlay();
  const auto fadeFrame = [&](const std::string& what) {
    fade.alpha = std::min(1.0f, fade.alpha + 0.07f);
    StepAndCompare(what);
  };
  fadeFrame("the shade added");
  EXPECT_TRUE(underlay.Empty()) << "kept after one changed frame";
  for (int frame = 0; frame < 4; ++frame) fadeFrame("fading, frame " + std::to_string(frame));
  EXPECT_EQ(underlay.Renders(), 1u) << "the still screen is drawn once, then copied";
  EXPECT_FALSE(underlay.Empty());

  widgets_.sliderLabel->text = "71 %";  // under the shade
  fadeFrame("a label under the shade changed");
  for (int frame = 0; frame < 3; ++frame)
    fadeFrame("fading after that, frame " + std::to_string(frame));
  EXPECT_EQ(underlay.Renders(), 2u) << "the changed screen is kept again";

  const Color clears[] = {{0.2f, 0.0f, 0.0f, 1.0f}, {0.2f, 0.0f, 0.0f, 1.0f}};
  for (const Color& clear : clears) {
    partial_->clearColor = clear;
    whole_->clearColor = clear;
    fadeFrame("a new clear colour");
  }
  partial_->Invalidate();
  EXPECT_TRUE(underlay.Empty()) << "kept over lost targets";
  fadeFrame("after the targets were lost");
}

TEST_F(DamageTracking, FramesAreDrawnWholeWhenAskedToAfterInvalidateAndWhenTheClearChanges) {
  Start(false);
  const auto drawnWhole = [this](const std::function<void()>& before) {
    widgets_.sliderLabel->text = widgets_.sliderLabel->text + "1";
    before();
    engine_.Step(kFrame);
    return partial_->LastFrameDrawn() && partial_->LastFrameParts() == nullptr;
  };
  EXPECT_FALSE(drawnWhole([] {})) << "a changed label is drawn in part";
  EXPECT_TRUE(drawnWhole([this] { partial_->Invalidate(); }));
  EXPECT_TRUE(drawnWhole([this] { partial_->clearColor = {0.2f, 0.0f, 0.0f, 1.0f}; }));
  widgets_.sliderLabel->text = "9 %";
  EXPECT_TRUE(partial_->DrawFrame(RenderSystem::Redraw::Always));
  EXPECT_EQ(partial_->LastFrameParts(), nullptr);
}

}  // namespace
}  // namespace engine
