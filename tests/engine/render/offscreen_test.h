#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/render/render_system.h"
#include "engine/ui/ui_system.h"
#include "tests/engine/render/picture_folder.h"

namespace engine::testing {

// One engine with the interface system, the fixture pictures in a folder named for the test,
// and, once the test has built its scene, a phone-sized (540 x 960) offscreen renderer of it:
// for cases that look at what a frame draws, one case a parameter.
template <class Case>
class OffscreenTest : public ::testing::TestWithParam<Case> {
 protected:
  explicit OffscreenTest(const char* folder) : pictures_(folder) { Log::SetConsoleEnabled(false); }

  // After the scene is built, so the first frame draws it whole.
  void StartRender() {
    render_ = RenderSystem::CreateOffscreen(engine_, ui_, 540, 960);
    ASSERT_NE(render_, nullptr);
  }
  void TearDown() override { render_.reset(); }

  PictureFolder pictures_;
  Engine engine_;
  UiSystem ui_{engine_};
  std::unique_ptr<RenderSystem> render_;
};

}  // namespace engine::testing
