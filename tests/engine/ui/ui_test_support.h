#pragma once

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/ui/content_size_fitter.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/mask.h"
#include "engine/ui/scroll_rect.h"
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

// A list at its simplest, as a chat or an inbox scrolls: a masked 300 x 400 view at (0, 100) of
// `canvas` over a column that fits its 100-tall rows.
struct RowList {
  SceneNode* content = nullptr;
  ScrollRect* scroll = nullptr;
};

// A row at the end of the list's content.
inline SceneNode& AddListRow(SceneNode& content) {
  SceneNode& row = fixtures::Child(content, "Row");
  row.AddComponent<LayoutElement>().preferredHeight = 100;
  row.AddComponent<Image>();
  return row;
}

inline RowList AddRowList(SceneNode& canvas, bool keepToBottom) {
  SceneNode& view = fixtures::Place(fixtures::Child(canvas, "View"), 0, 100, 300, 400);
  view.AddComponent<Image>();
  view.AddComponent<Mask>();
  RowList list;
  list.content = &fixtures::TopStrip(fixtures::Child(view, "Content"), 0, 0);
  list.content->AddComponent<VerticalLayoutGroup>().childForceExpandHeight = false;
  list.content->AddComponent<ContentSizeFitter>().verticalFit = FitMode::PreferredSize;
  list.scroll = &view.AddComponent<ScrollRect>();
  list.scroll->content = list.content;
  list.scroll->keepToBottom = keepToBottom;
  return list;
}

inline void ExpectRect(const Rect& actual, const Rect& expected, const char* what = "") {
  constexpr float kTolerance = 0.01f;
  EXPECT_NEAR(actual.x, expected.x, kTolerance) << what;
  EXPECT_NEAR(actual.y, expected.y, kTolerance) << what;
  EXPECT_NEAR(actual.width, expected.width, kTolerance) << what;
  EXPECT_NEAR(actual.height, expected.height, kTolerance) << what;
}

}  // namespace engine::testing
