// The display options as their template has them, placed on a phone-sized settings screen and
// used through taps.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "tests/support/placed_template.h"

namespace game {
namespace {

// Both tests use the same placement, so the layout measured in the second is the one tapped in the
// first.
constexpr const char* kPlace = "{anchor: stretch-top, size: [0, 228], position: [0, 120]}";

TEST(DisplayOptionsCard, TheTextSizeSliderAndTheMotionSwitchStoreWhatThePlayerChose) {
  test::PlacedTemplate placed("DisplayOptionsCard", kPlace);
  auto* slider =
      placed.Node("DisplayOptionsCard/Card/TextSize/Slider").GetComponent<engine::Slider>();
  auto* value = placed.Node("DisplayOptionsCard/Card/TextSize/Value").GetComponent<engine::Text>();
  auto* state = placed.Node("DisplayOptionsCard/Card/Motion/State").GetComponent<engine::Text>();
  ASSERT_NE(slider, nullptr);
  EXPECT_EQ(slider->GetValue(), 1.0f);
  EXPECT_EQ(value->text, "Normal");
  EXPECT_EQ(state->text, "Off");
  // Showing the defaults must not store them: the keys stay absent until the player touches a
  // control.
  EXPECT_FALSE(placed.run.Preferences().HasKey("TextSize"));
  EXPECT_FALSE(placed.run.Preferences().HasKey("ReducedMotion"));
  placed.run.MaybeScreenshot("DisplayOptionsCard");

  struct Case {
    float fraction;
    int step;
    const char* name;
  };
  // The first case differs from the initial step 1 and no two neighbours share a step, so each tap
  // has to move the slider to pass.
  for (const Case& c :
       {Case{0.95f, 2, "Large"}, Case{0.05f, 0, "Small"}, Case{0.5f, 1, "Normal"}}) {
    SCOPED_TRACE(c.name);
    placed.Tap("DisplayOptionsCard/Card/TextSize/Slider/HandleArea", c.fraction);
    // The fallback -1 is no valid step, so a key that was never written cannot pass for Small,
    // which is 0.
    EXPECT_EQ(placed.run.Preferences().GetInt("TextSize", -1), c.step);
    EXPECT_EQ(value->text, c.name);
  }

  placed.Tap("DisplayOptionsCard/Card/Motion/Switch");
  EXPECT_EQ(placed.run.Preferences().GetInt("ReducedMotion", -1), 1);
  EXPECT_EQ(state->text, "On");
  placed.run.MaybeScreenshot("DisplayOptionsCardOn");
  placed.Tap("DisplayOptionsCard/Card/Motion/Switch");
  // Switching off stores a 0 and does not delete the key; the fallback -1 tells the two apart.
  EXPECT_EQ(placed.run.Preferences().GetInt("ReducedMotion", -1), 0);
  EXPECT_TRUE(placed.log.capture.Entries().empty());
}

TEST(DisplayOptionsCard, EveryLabelFitsAndEveryControlCanBeTouched) {
  test::PlacedTemplate placed("DisplayOptionsCard", kPlace);
  const engine::Rect area = placed.Node("DisplayOptionsCard").Rect().rect;
  std::vector<engine::Graphic*> graphics;
  placed.Node("DisplayOptionsCard").GetComponentsInChildren<engine::Graphic>(graphics);
  for (engine::Graphic* graphic : graphics) {
    const engine::Rect rect = graphic->Node().Rect().rect;
    SCOPED_TRACE(graphic->Node().Name());
    // Only the top and bottom edges are compared with the card's area; the small allowance below
    // absorbs float rounding.
    EXPECT_GE(rect.y, area.y);
    EXPECT_LE(rect.y + rect.height, area.y + area.height + 0.01f);
    if (auto* text = dynamic_cast<engine::Text*>(graphic)) {
      // The preferred width has to fit the label's own box. The height is then measured at that
      // box width, with half a unit to spare for rounding.
      EXPECT_LE(text->PreferredWidth(), rect.width) << text->text;
      EXPECT_LE(text->PreferredHeight(rect.width), rect.height + 0.5f) << text->text;
    }
  }
  // A floor of 40 units on the height keeps each of these controls large enough for a finger;
  // their widths are not checked.
  for (const char* control :
       {"DisplayOptionsCard/Card/TextSize/Slider", "DisplayOptionsCard/Card/Motion/Switch",
        "DisplayOptionsCard/Card/Captions/Switch"})
    EXPECT_GE(placed.Node(control).Rect().rect.height, 40.0f) << control;
}

}  // namespace
}  // namespace game
