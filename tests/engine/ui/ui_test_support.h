/*
 * Gives interface tests an engine with a UI system and a canvas node, advances it by sixtieths of
 * a second, and compares rectangles within a hundredth.
 */
#pragma once

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/ui/ui_system.h"
#include "tests/fixtures/ui/ui_tree.h"

namespace engine::testing {

// One engine with the interface system and a scene holding a canvas-wide top node.
class UiTest : public ::testing::Test {
 protected:
  UiTest() { Log::SetConsoleEnabled(false); }

  void Frame() { engine.Step(1.0 / 60.0); }
  void Tap(Vec2 position) {
    ui.Input().Tap(position);
    Frame();
  }
  static Vec2 Centre(const SceneNode& node) {
    const Rect& r = node.Rect().rect;
    return {r.x + r.width * 0.5f, r.y + r.height * 0.5f};
  }

  // The order of these members matters: ui, scene and canvas are initialised from engine, and
  // members are built in the order declared and destroyed in reverse.
  Engine engine;
  UiSystem ui{engine};
  Scene& scene = engine.CreateScene("Ui");
  SceneNode& canvas = fixtures::Stretch(scene.CreateNode("Canvas"));
};

inline void ExpectRect(const Rect& actual, const Rect& expected, const char* what = "") {
  constexpr float kTolerance = 0.01f;
  EXPECT_NEAR(actual.x, expected.x, kTolerance) << what;
  EXPECT_NEAR(actual.y, expected.y, kTolerance) << what;
  EXPECT_NEAR(actual.width, expected.width, kTolerance) << what;
  EXPECT_NEAR(actual.height, expected.height, kTolerance) << what;
}

}  // namespace engine::testing
