#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/control_event.h"
#include "engine/core/scene_node.h"
#include "engine/ui/selectable.h"

namespace engine {

class ComponentRegistry;

enum class SliderDirection : std::uint8_t { LeftToRight, RightToLeft, BottomToTop, TopToBottom };
// How the value bubble writes the level: "75%" of the way along, or the value ("1.5", "3").
enum class SliderValueFormat : std::uint8_t { Percent, Number };

class Text;

// A value between `minValue` and `maxValue`, set by pressing or dragging along the slider.
// The fill node's anchors (or, for a filled image, its fill amount) and the handle's anchors
// follow the value. `onValueChanged` is raised only when the value really changes.
//
// While it is held, a small bubble above the handle shows the level, so a player can set it
// exactly. The slider makes the bubble itself, the first time it is pressed: a node named
// "ValueBubble" on the handle (on the slider without one) that takes no taps.
class Slider : public Selectable {
 public:
  float minValue = 0.0f;
  float maxValue = 1.0f;
  bool wholeNumbers = false;
  SliderDirection direction = SliderDirection::LeftToRight;
  Ref<SceneNode> fillRect;
  Ref<SceneNode> handleRect;
  ControlEvent<float> onValueChanged;
  bool showValueWhileDragged = true;
  SliderValueFormat valueFormat = SliderValueFormat::Percent;
  Color valueBubbleColor{0.95f, 0.96f, 1.0f, 1.0f};
  Color valueTextColor{0.06f, 0.08f, 0.13f, 1.0f};
  // Set by code that names the levels itself (a text size's "Large"); wins over valueFormat.
  std::function<std::string(float)> valueFormatter;

  // Always within the range (and whole when asked), also after the range changed.
  float GetValue() const { return Constrain(value_); }
  void SetValue(float value);
  // For restoring a stored value without telling the listeners.
  void SetValueWithoutNotify(float value);
  float NormalizedValue() const;
  void SetNormalizedValue(float normalized);
  // What the value bubble says for the current value.
  std::string ValueText() const;
  // The bubble while it is shown, else null.
  SceneNode* ShownValueBubble() const;

  void OnPointerDown(Vec2 position) override;
  void OnDrag(Vec2 position) override;
  bool TakesDrag() const override { return true; }
  void RefreshVisuals(bool groupsInteractable) override;

 protected:
  void OnEnable() override { UpdateVisuals(); }
  void OnPressedChanged() override;

 private:
  friend void RegisterUiComponents(ComponentRegistry& registry);  // writes value_ from files

  float Constrain(float value) const;
  void UpdateVisuals();
  // The rectangle the handle travels in: the handle's parent, else the fill's, else the slider.
  Rect TrackRect() const;
  float NormalizedAt(Vec2 position) const;
  bool Horizontal() const {
    return direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft;
  }
  bool Reversed() const {
    return direction == SliderDirection::RightToLeft || direction == SliderDirection::BottomToTop;
  }

  void ShowValueBubble(bool shown);
  void UpdateValueBubble();

  float value_ = 0.0f;
  float grabOffset_ = 0.0f;  // where on the handle it was grabbed, along the slider
  Ref<SceneNode> bubble_;
  Ref<Text> bubbleText_;
};

}  // namespace engine
