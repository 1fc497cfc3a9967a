// A frame is drawn only when it would show something else than the frame drawn last: every
// change to what is drawn shows in the next frame, and a still screen draws (so presents)
// nothing.
#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <ostream>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/render/render_system.h"
#include "engine/ui/ui_system.h"
#include "tests/engine/case_name.h"
#include "tests/engine/render/frame_pixels.h"
#include "tests/engine/render/offscreen_test.h"
#include "tests/engine/render/widget_changes.h"
#include "tests/fixtures/ui/widget_scene.h"

namespace engine {
namespace {

constexpr double kFrame = 1.0 / 60.0;

using testing::Change;
using testing::FramePixels;
using testing::kChanges;

class FrameSkipping : public testing::OffscreenTest<Change> {
 protected:
  FrameSkipping() : OffscreenTest("frame_skipping") {}
  void SetUp() override {
    widgets_ = fixtures::BuildWidgetScene(engine_.CreateScene("Widgets"), pictures_.pictures);
    StartRender();
  }

  fixtures::WidgetScene widgets_;
};

TEST_P(FrameSkipping, AChangeIsDrawnInTheNextFrameAndThenTheScreenIsStillAgain) {
  engine_.Step(kFrame);
  engine_.Step(kFrame);
  ASSERT_FALSE(render_->LastFrameDrawn()) << "an unchanged screen was drawn again";
  const std::vector<Uint32> before = FramePixels(render_->FrameSurface());
  const std::uint64_t drawn = render_->FramesDrawn();

  GetParam().apply(widgets_);
  engine_.Step(kFrame);
  EXPECT_TRUE(render_->LastFrameDrawn());
  EXPECT_EQ(render_->FramesDrawn(), drawn + 1);
  EXPECT_TRUE(FramePixels(render_->FrameSurface()) != before) << "the change does not show";

  engine_.Step(kFrame);
  EXPECT_FALSE(render_->LastFrameDrawn());
}

INSTANTIATE_TEST_SUITE_P(EachDrawnProperty, FrameSkipping, ::testing::ValuesIn(kChanges),
                         testing::CaseName());

TEST_F(FrameSkipping, AStillScreenIsDrawnOnceAndThenOnlyWhenAskedTo) {
  for (int i = 0; i < 30; ++i) engine_.Step(kFrame);
  EXPECT_EQ(render_->FramesDrawn(), 1u);
  const std::vector<Uint32> still = FramePixels(render_->FrameSurface());
  render_->Invalidate();
  engine_.Step(kFrame);
  EXPECT_TRUE(render_->LastFrameDrawn());
  EXPECT_TRUE(render_->DrawFrame(RenderSystem::Redraw::Always));
  EXPECT_EQ(render_->FramesDrawn(), 3u);
  EXPECT_TRUE(FramePixels(render_->FrameSurface()) == still) << "drawn again, the same picture";
  render_->clearColor = {1.0f, 0.0f, 1.0f, 1.0f};
  EXPECT_TRUE(render_->DrawFrame());
}

}  // namespace
}  // namespace engine
