/*
 * Turns pointer positions into a value and the value into anchors for the fill and handle. A press
 * or drag goes through NormalizedAt to SetNormalizedValue and SetValue, which constrains the
 * value, moves the visuals and only then tells the listeners. UpdateVisuals also runs on enable
 * and on every refresh, so a range or direction changed directly on the fields still shows.
 * Changes of the pressed state show and hide the value bubble, whose text and size are brought up
 * to date by the same visual update.
 */
#include "engine/ui/slider.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace engine {

// The bounds are sorted first because std::clamp needs low <= high, and NaN is replaced because it
// would pass through the clamp unchanged.
float Slider::Constrain(float value) const {
  const float low = std::min(minValue, maxValue);
  const float high = std::max(minValue, maxValue);
  if (std::isnan(value)) value = low;
  value = std::clamp(value, low, high);
  if (wholeNumbers) value = std::round(value);
  return value;
}

void Slider::SetValue(float value) {
  // Compares the constrained old value, the one callers could read: if the range shrank to 0..5
  // while 8 was stored, setting 5 raises no event.
  const float before = GetValue();
  value_ = Constrain(value);
  UpdateVisuals();
  if (value_ != before) onValueChanged.Invoke(value_);
}

void Slider::SetValueWithoutNotify(float value) {
  value_ = Constrain(value);
  UpdateVisuals();
}

float Slider::NormalizedValue() const {
  if (maxValue == minValue) return 0.0f;
  // Also works with the bounds swapped: from 10 to 0, a value of 7.5 gives -2.5 / -10 = 0.25.
  return std::clamp((GetValue() - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float normalized) {
  SetValue(minValue + (maxValue - minValue) * std::clamp(normalized, 0.0f, 1.0f));
}

void Slider::UpdateVisuals() {
  const float n = NormalizedValue();
  const int axis = Horizontal() ? 0 : 1;
  // Whether the value grows from anchor 1: right to left, and bottom to top because canvas y
  // grows downwards.
  const bool fromFar = Reversed();
  // Where the value sits along the track, measured from the left or top. At n = 0.25 a
  // right-to-left slider has its edge at 0.75 and fills 0.75..1.
  const float edge = fromFar ? 1.0f - n : n;
  auto set = [axis](Vec2& v, float value) { (axis == 0 ? v.x : v.y) = value; };
  if (SceneNode* fill = fillRect.Get()) {
    Image* image = fill->GetComponent<Image>();
    RectTransform& rect = fill->Rect();
    if (image && image->imageType == ImageType::Filled) {
      // The image shows the value itself; it covers the whole track.
      image->fillAmount = n;
      set(rect.anchorMin, 0.0f);
      set(rect.anchorMax, 1.0f);
    } else {
      set(rect.anchorMin, fromFar ? edge : 0.0f);
      set(rect.anchorMax, fromFar ? 1.0f : edge);
    }
  }
  if (SceneNode* handle = handleRect.Get()) {
    RectTransform& rect = handle->Rect();
    set(rect.anchorMin, edge);
    set(rect.anchorMax, edge);
  }
  UpdateValueBubble();
}

void Slider::RefreshVisuals(bool groupsInteractable) {
  Selectable::RefreshVisuals(groupsInteractable);
  UpdateVisuals();
}

Rect Slider::TrackRect() const {
  if (const SceneNode* handle = handleRect.Get(); handle && handle->Parent())
    return handle->Parent()->Rect().rect;
  if (const SceneNode* fill = fillRect.Get(); fill && fill->Parent())
    return fill->Parent()->Rect().rect;
  return Node().Rect().rect;
}

float Slider::NormalizedAt(Vec2 position) const {
  const Rect track = TrackRect();
  float t = 0.0f;
  if (Horizontal()) {
    t = track.width > 0.0f ? (position.x - grabOffset_ - track.x) / track.width : 0.0f;
  } else {
    t = track.height > 0.0f ? (position.y - grabOffset_ - track.y) / track.height : 0.0f;
  }
  t = std::clamp(t, 0.0f, 1.0f);
  return Reversed() ? 1.0f - t : t;
}

void Slider::OnPointerDown(Vec2 position) {
  // Cleared before NormalizedAt subtracts it, or a press on the bare track would be shifted by the
  // previous grab.
  grabOffset_ = 0.0f;
  if (const SceneNode* handle = handleRect.Get()) {
    const Rect& rect = handle->Rect().rect;
    if (rect.Contains(position)) {
      // Grabbing the handle off-centre must not make it jump.
      grabOffset_ = Horizontal() ? position.x - (rect.x + rect.width * 0.5f)
                                 : position.y - (rect.y + rect.height * 0.5f);
      return;
    }
  }
  SetNormalizedValue(NormalizedAt(position));
}

void Slider::OnDrag(Vec2 position) {
  SetNormalizedValue(NormalizedAt(position));
}

std::string Slider::ValueText() const {
  const float value = GetValue();
  if (valueFormatter) return valueFormatter(value);
  char text[32];
  // Percent is the position in the range, not the value: 12.5 in 10..20 reads 25%.
  if (valueFormat == SliderValueFormat::Percent) {
    std::snprintf(text, sizeof text, "%d%%",
                  static_cast<int>(std::lround(NormalizedValue() * 100.0f)));
  } else if (wholeNumbers || value == std::round(value)) {
    std::snprintf(text, sizeof text, "%ld", std::lround(value));
  } else {
    std::snprintf(text, sizeof text, "%.1f", static_cast<double>(value));
  }
  return text;
}

SceneNode* Slider::ShownValueBubble() const {
  SceneNode* bubble = bubble_.Get();
  return bubble && bubble->ActiveSelf() ? bubble : nullptr;
}

void Slider::OnPressedChanged() {
  ShowValueBubble(IsPressed() && showValueWhileDragged);
}

void Slider::ShowValueBubble(bool shown) {
  if (!shown) {
    if (SceneNode* bubble = bubble_.Get()) bubble->SetActive(false);
    return;
  }
  if (!bubble_) {
    SceneNode& parent = handleRect ? *handleRect : Node();
    SceneNode& bubble = parent.CreateChild("ValueBubble");
    RectTransform& rect = bubble.Rect();
    // Centred just above the top of what it sits on; UpdateValueBubble sizes it to its text.
    rect.anchorMin = rect.anchorMax = {0.5f, 0.0f};
    rect.pivot = {0.5f, 1.0f};
    auto& back = bubble.AddComponent<Image>();
    back.raycastTarget = false;
    SceneNode& label = bubble.CreateChild("Value");
    auto& text = label.AddComponent<Text>();
    text.fontSize = 18;
    text.fontStyle = FontStyle::Bold;
    text.alignment = TextAnchor::MiddleCenter;
    text.wordWrap = false;
    text.richText = false;
    text.raycastTarget = false;
    bubble_ = bubble;
    bubbleText_ = text;
  }
  // Activated first, since UpdateValueBubble does nothing while the bubble is hidden.
  bubble_->SetActive(true);
  UpdateValueBubble();
}

void Slider::UpdateValueBubble() {
  SceneNode* bubble = ShownValueBubble();
  Text* text = bubbleText_.Get();
  if (!bubble || !text) return;
  text->text = ValueText();
  text->color = valueTextColor;
  if (Image* back = bubble->GetComponent<Image>()) back->color = valueBubbleColor;
  constexpr float kGap = 8.0f;
  constexpr float kHeight = 32.0f;
  // The text must be set before it is measured. A width of 40.2 becomes 41 + 22 = 63, while 20
  // would give 42 and is raised to 52.
  const float width = std::max(52.0f, std::ceil(text->PreferredWidth()) + 22.0f);
  RectTransform& rect = bubble->Rect();
  // Negative y is up from the parent's top edge, so the bubble spans 40 to 8 pixels above it.
  rect.offsetMin = {-width * 0.5f, -kGap - kHeight};
  rect.offsetMax = {width * 0.5f, -kGap};
}

}  // namespace engine
