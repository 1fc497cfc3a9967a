// A swipe area tells taps from sideways swipes, inside a scroll view too.

#include "engine/ui/swipe_area.h"

#include <string>
#include <vector>

#include "engine/ui/image.h"
#include "tests/engine/ui/ui_test_support.h"

namespace engine::testing {
namespace {

// A 400 x 400 area whose three events write into one list, so a test can check which events fired,
// how often and in what order. The constructor steps a frame so that the area has its rectangle
// before pointer input arrives.
class Swipe : public UiTest {
 protected:
  Swipe() {
    SceneNode& node = fixtures::Place(fixtures::Child(canvas, "Area"), 0, 0, 400, 400);
    node.AddComponent<Image>();
    area = &node.AddComponent<SwipeArea>();
    area->onSwipeLeft.AddListener([this] { seen.push_back("left"); });
    area->onSwipeRight.AddListener([this] { seen.push_back("right"); });
    // Only the x of the tap is recorded, cut to a whole number.
    area->onTap.AddListener(
        [this](Vec2 at) { seen.push_back("tap " + std::to_string(static_cast<int>(at.x))); });
    Frame();
  }
  SwipeArea* area = nullptr;
  std::vector<std::string> seen;
};

TEST_F(Swipe, EachGestureIsOneTapOneSwipeOrNothing) {
  struct Gesture {
    const char* name;
    std::vector<std::pair<char, Vec2>> steps;  // 'd'own, 'm'ove, 'u'p
    std::vector<std::string> seen;
  };
  // The wobbling tap is pressed at 100 and released at 110, and reports the release point. Out and
  // back travels 200 pixels but ends where it began, and must give neither a swipe nor a tap.
  // Mostly down moves 40 across against 300 down, so it is not sideways.
  const std::vector<Gesture> gestures = {
      {"a tap", {{'d', {100, 100}}, {'u', {100, 100}}}, {"tap 100"}},
      {"a tap that wobbles",
       {{'d', {100, 100}}, {'m', {120, 110}}, {'u', {110, 100}}},
       {"tap 110"}},
      {"to the left", {{'d', {300, 200}}, {'m', {200, 205}}, {'u', {100, 210}}}, {"left"}},
      {"to the right, let go outside",
       {{'d', {100, 200}}, {'m', {300, 200}}, {'u', {500, 200}}},
       {"right"}},
      {"out and back is no tap", {{'d', {100, 200}}, {'m', {300, 200}}, {'u', {100, 200}}}, {}},
      {"mostly down", {{'d', {200, 50}}, {'m', {230, 200}}, {'u', {240, 350}}}, {}},
  };
  for (const Gesture& gesture : gestures) {
    SCOPED_TRACE(gesture.name);
    // The area and its list are shared by the whole table, so events of the last gesture must go
    // first.
    seen.clear();
    for (const auto& [kind, at] : gesture.steps) {
      if (kind == 'd') ui.Input().PointerDown(at);
      if (kind == 'm') ui.Input().PointerMove(at);
      if (kind == 'u') ui.Input().PointerUp(at);
    }
    Frame();
    EXPECT_EQ(seen, gesture.seen);
  }
  area->interactable = false;
  seen.clear();
  ui.Input().PointerDown({300, 200});
  ui.Input().PointerMove({100, 200});
  ui.Input().PointerUp({100, 200});
  EXPECT_TRUE(seen.empty()) << "a control that is not interactable takes nothing";
}

}  // namespace
}  // namespace engine::testing
