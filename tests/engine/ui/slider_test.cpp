/*
 * Drives a slider through its setters and through simulated pointer input, and checks the value,
 * the change events, the fill and handle rectangles and the value bubble. Make builds the slider
 * with its parts and records each change event in changes_, which tests clear when they want to
 * count from a certain point. Values change as soon as they are set, while rectangles and the
 * bubble are read after a Frame. The track is 200 pixels long, so one pixel is worth 0.005 of the
 * range.
 */
#include "engine/ui/slider.h"

#include <vector>

#include "engine/ui/hit_test.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "tests/engine/ui/ui_test_support.h"

namespace engine::testing {
namespace {

class SliderTest : public UiTest {
 protected:
  // A 200 x 40 slider at (100, 100) (40 x 200 when vertical); the handle travels the whole
  // slider, the fill covers the track up to the value.
  Slider& Make(SliderDirection direction = SliderDirection::LeftToRight) {
    const bool vertical =
        direction == SliderDirection::BottomToTop || direction == SliderDirection::TopToBottom;
    node_ = &fixtures::Place(fixtures::Child(canvas, "Slider"), 100, 100, vertical ? 40 : 200,
                             vertical ? 200 : 40);
    node_->AddComponent<Image>();
    auto& slider = node_->AddComponent<Slider>();
    slider.direction = direction;
    fill_ = &fixtures::Stretch(fixtures::Child(*node_, "Fill"));
    fill_->AddComponent<Image>();
    handle_ = &fixtures::Child(*node_, "Handle");
    // These offsets give a 20 x 20 handle centred on its anchor point, so moving the anchors along
    // the track moves the handle's centre.
    handle_->Rect().offsetMin = {-10, -10};
    handle_->Rect().offsetMax = {10, 10};
    handle_->AddComponent<Image>();
    slider.fillRect = fill_;
    slider.handleRect = handle_;
    // The listener is added before any value is set, so changes_ sees the first change too. It
    // captures the fixture, and each slider made in one test appends to the same list.
    slider.onValueChanged.AddListener([this](float value) { changes_.push_back(value); });
    Frame();
    return slider;
  }

  SceneNode* node_ = nullptr;
  SceneNode* fill_ = nullptr;
  SceneNode* handle_ = nullptr;
  std::vector<float> changes_;
};

TEST_F(SliderTest, ValueStaysInRangeAndTheEventComesOnlyWithAChange) {
  Slider& slider = Make();
  slider.minValue = 0;
  slider.maxValue = 10;
  slider.wholeNumbers = true;
  // Starting from 0, the second 3 and the 3.4 that rounds to 3 change nothing. 12 is held at 10,
  // so the 10 after it is no change either; -1 becomes 0 and 7.6 rounds to 8.
  for (float value : {3.0f, 3.0f, 3.4f, 12.0f, 10.0f, -1.0f, 7.6f}) slider.SetValue(value);
  EXPECT_EQ(changes_, (std::vector<float>{3, 10, 0, 8}));
  slider.SetValueWithoutNotify(5);
  EXPECT_EQ(slider.GetValue(), 5.0f);
  EXPECT_EQ(changes_.size(), 4u);
  slider.maxValue = 4;  // a narrower range holds the value inside at once
  EXPECT_EQ(slider.GetValue(), 4.0f);
}

struct DirectionCase {
  SliderDirection direction;
  Vec2 press;      // a quarter of the way along the track from its top-left end
  float expected;  // normalised value there
  Rect fill;       // the fill's rectangle then
};

TEST_F(SliderTest, PressingTheTrackJumpsToThePointerInEveryDirection) {
  // The press is 50 pixels along a 200 pixel track, so it reads 0.25 from the near end and 1 -
  // 0.25 = 0.75 when the direction is reversed. A reversed fill grows from the far end: 150 pixels
  // wide from x 150 to 300.
  const DirectionCase cases[] = {
      {SliderDirection::LeftToRight, {150, 120}, 0.25f, {100, 100, 50, 40}},
      {SliderDirection::RightToLeft, {150, 120}, 0.75f, {150, 100, 150, 40}},
      {SliderDirection::TopToBottom, {120, 150}, 0.25f, {100, 100, 40, 50}},
      {SliderDirection::BottomToTop, {120, 150}, 0.75f, {100, 150, 40, 150}},
  };
  for (const DirectionCase& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.direction));
    Slider& slider = Make(c.direction);
    Tap(c.press);
    EXPECT_NEAR(slider.NormalizedValue(), c.expected, 1e-5f);
    Frame();
    ExpectRect(fill_->Rect().rect, c.fill);
    const Rect& handle = handle_->Rect().rect;
    EXPECT_TRUE(handle.Contains(c.press)) << "the handle sits under the pointer";
    // The next slider overlaps this one, so this one is switched off to keep it out of the presses
    // and the drawing. The recorded changes go too, since the list is shared.
    node_->SetActive(false);
    changes_.clear();
  }
}

TEST_F(SliderTest, DraggingFollowsThePointerAndGrabbingTheHandleDoesNotJump) {
  Slider& slider = Make();
  slider.SetValue(0.5f);
  Frame();
  changes_.clear();
  // The value 0.5 puts the handle's centre at 100 + 0.5 * 200 = 200.
  const Vec2 handleCentre{200, 120};
  ui.Input().PointerDown({handleCentre.x + 6, 120});  // off-centre on the handle
  Frame();
  EXPECT_TRUE(changes_.empty());
  // The grab offset of 6 is kept during the drag, so just the 40 pixels of movement count: 0.5 +
  // 40 / 200 = 0.7. Using the raw pointer position would give 0.73.
  ui.Input().PointerMove({handleCentre.x + 6 + 40, 130});
  Frame();
  EXPECT_NEAR(slider.GetValue(), 0.7f, 1e-5f);
  ui.Input().PointerMove({1000, 130});  // beyond the end
  ui.Input().PointerUp({1000, 130});
  Frame();
  EXPECT_EQ(slider.GetValue(), 1.0f);
  // One change for 0.7 and one for the end of the range; the release at the same point adds none.
  EXPECT_EQ(changes_.size(), 2u);
}

TEST_F(SliderTest, AFilledImageShowsTheValueAsItsFillAmount) {
  Slider& slider = Make();
  auto& image = *fill_->GetComponent<Image>();
  // Set after Make, so the slider has to look at the image type when the value changes. It then
  // writes fillAmount and leaves the fill's rectangle at full size, since shrinking both would
  // show the value twice.
  image.imageType = ImageType::Filled;
  slider.SetValue(0.3f);
  EXPECT_FLOAT_EQ(image.fillAmount, 0.3f);
  Frame();
  ExpectRect(fill_->Rect().rect, {100, 100, 200, 40});
}

TEST_F(SliderTest, ANonInteractableSliderIgnoresThePointer) {
  Slider& slider = Make();
  slider.interactable = false;
  // On a working slider this tap would give 0.75 and the drag below would end at 0.95, so an
  // unchanged 0 shows that both were ignored.
  Tap({250, 120});
  ui.Input().PointerDown({150, 120});
  ui.Input().PointerMove({290, 120});
  ui.Input().PointerUp({290, 120});
  Frame();
  EXPECT_EQ(slider.GetValue(), 0.0f);
  EXPECT_TRUE(changes_.empty());
}

TEST_F(SliderTest, WhileHeldABubbleAboveTheHandleShowsTheLevel) {
  Slider& slider = Make();
  slider.SetValue(0.25f);
  Frame();
  EXPECT_EQ(slider.ShownValueBubble(), nullptr) << "nothing until it is held";

  // The handle's centre is already at x 150 for 0.25, so the press shows the bubble without
  // changing the level.
  ui.Input().PointerDown({150, 120});  // a quarter of the way
  Frame();
  SceneNode* bubble = slider.ShownValueBubble();
  ASSERT_NE(bubble, nullptr);
  EXPECT_EQ(bubble->Parent(), handle_);
  const Text* text = bubble->GetComponentInChildren<Text>(IncludeInactive::No);
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->text, "25%");
  // Copies, because the drag below moves both nodes and their live rectangles with them.
  const Rect above = bubble->Rect().rect;
  const Rect handle = handle_->Rect().rect;
  EXPECT_LE(above.Bottom(), handle.y) << "above the handle, not under the finger";
  EXPECT_NEAR(above.x + above.width / 2, handle.x + handle.width / 2, 0.5f);

  // The text pointer from before stays in use: the bubble is updated in place, not rebuilt. 150 of
  // 200 pixels is 75%.
  ui.Input().PointerMove({250, 120});
  Frame();
  EXPECT_EQ(text->text, "75%") << "it follows the drag";
  EXPECT_NEAR(bubble->Rect().rect.x + bubble->Rect().rect.width / 2, 250, 0.5f);
  // The bubble takes no taps: a press on it goes to what lies beneath.
  EXPECT_NE(ControlFor(RaycastTopmost(engine, {250, bubble->Rect().rect.y + 2})), &slider);

  ui.Input().PointerUp({250, 120});
  Frame();
  EXPECT_EQ(slider.ShownValueBubble(), nullptr);
  ui.Input().PointerDown({250, 120});
  ui.Input().PointerMove({290, 120});
  Frame();
  EXPECT_EQ(slider.ShownValueBubble(), bubble) << "made once, shown again";
  // No PointerUp arrives in this case, so disabling the slider has to end the hold and hide the
  // bubble by itself.
  slider.SetEnabled(false);  // a press that ends without a release
  Frame();
  EXPECT_EQ(slider.ShownValueBubble(), nullptr);
}

TEST_F(SliderTest, TheBubbleWritesTheLevelAsAskedOrNotAtAll) {
  struct Case {
    const char* name;
    SliderValueFormat format;
    float min, max, value;
    bool whole;
    const char* text;
  };
  const Case cases[] = {
      {"percent of the range", SliderValueFormat::Percent, 0, 2, 1.5f, false, "75%"},
      {"percent at the ends", SliderValueFormat::Percent, -1, 1, -1.0f, false, "0%"},
      {"a number", SliderValueFormat::Number, 0, 2, 1.3f, false, "1.3"},
      {"a whole number", SliderValueFormat::Number, 0, 10, 7.0f, true, "7"},
  };
  Slider& slider = Make();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The range and rounding are set before the value, because a value is held to the limits in
    // force. With the maximum of 2 from the case before, 7 would be cut short.
    slider.valueFormat = c.format;
    slider.minValue = c.min;
    slider.maxValue = c.max;
    slider.wholeNumbers = c.whole;
    slider.SetValue(c.value);
    EXPECT_EQ(slider.ValueText(), c.text);
  }
  // The value is still 7 and the format still Number from the last case, so this shows that a
  // custom formatter takes precedence. One branch is a std::string so that the lambda returns a
  // string, not a pointer.
  slider.valueFormatter = [](float value) { return value > 5 ? std::string("Large") : "Small"; };
  EXPECT_EQ(slider.ValueText(), "Large");

  slider.showValueWhileDragged = false;
  ui.Input().PointerDown({150, 120});
  Frame();
  EXPECT_EQ(slider.ShownValueBubble(), nullptr);
  // The bubble is a child of the handle, so no children means that it was not even made and
  // hidden.
  EXPECT_EQ(handle_->ChildCount(), 0u);
}

}  // namespace
}  // namespace engine::testing
