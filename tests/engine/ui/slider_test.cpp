#include "engine/ui/slider.h"

#include <vector>

#include "engine/ui/image.h"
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
    handle_->Rect().offsetMin = {-10, -10};
    handle_->Rect().offsetMax = {10, 10};
    handle_->AddComponent<Image>();
    slider.fillRect = fill_;
    slider.handleRect = handle_;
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
    node_->SetActive(false);
    changes_.clear();
  }
}

TEST_F(SliderTest, DraggingFollowsThePointerAndGrabbingTheHandleDoesNotJump) {
  Slider& slider = Make();
  slider.SetValue(0.5f);
  Frame();
  changes_.clear();
  const Vec2 handleCentre{200, 120};
  ui.Input().PointerDown({handleCentre.x + 6, 120});  // off-centre on the handle
  Frame();
  EXPECT_TRUE(changes_.empty());
  ui.Input().PointerMove({handleCentre.x + 6 + 40, 130});
  Frame();
  EXPECT_NEAR(slider.GetValue(), 0.7f, 1e-5f);
  ui.Input().PointerMove({1000, 130});  // beyond the end
  ui.Input().PointerUp({1000, 130});
  Frame();
  EXPECT_EQ(slider.GetValue(), 1.0f);
  EXPECT_EQ(changes_.size(), 2u);
}

TEST_F(SliderTest, AFilledImageShowsTheValueAsItsFillAmount) {
  Slider& slider = Make();
  auto& image = *fill_->GetComponent<Image>();
  image.imageType = ImageType::Filled;
  slider.SetValue(0.3f);
  EXPECT_FLOAT_EQ(image.fillAmount, 0.3f);
  Frame();
  ExpectRect(fill_->Rect().rect, {100, 100, 200, 40});
}

TEST_F(SliderTest, ANonInteractableSliderIgnoresThePointer) {
  Slider& slider = Make();
  slider.interactable = false;
  Tap({250, 120});
  ui.Input().PointerDown({150, 120});
  ui.Input().PointerMove({290, 120});
  ui.Input().PointerUp({290, 120});
  Frame();
  EXPECT_EQ(slider.GetValue(), 0.0f);
  EXPECT_TRUE(changes_.empty());
}

}  // namespace
}  // namespace engine::testing
