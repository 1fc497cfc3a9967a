#pragma once

#include <cstdint>

#include "engine/core/control_event.h"
#include "engine/core/scene_node.h"
#include "engine/ui/selectable.h"

namespace engine {

class ComponentRegistry;

enum class SliderDirection : std::uint8_t { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

// A value between `minValue` and `maxValue`, set by pressing or dragging along the slider.
// The fill node's anchors (or, for a filled image, its fill amount) and the handle's anchors
// follow the value. `onValueChanged` is raised only when the value really changes.
class Slider : public Selectable {
 public:
  float minValue = 0.0f;
  float maxValue = 1.0f;
  bool wholeNumbers = false;
  SliderDirection direction = SliderDirection::LeftToRight;
  Ref<SceneNode> fillRect;
  Ref<SceneNode> handleRect;
  ControlEvent<float> onValueChanged;

  // Always within the range (and whole when asked), also after the range changed.
  float GetValue() const { return Constrain(value_); }
  void SetValue(float value);
  // For restoring a stored value without telling the listeners.
  void SetValueWithoutNotify(float value);
  float NormalizedValue() const;
  void SetNormalizedValue(float normalized);

  void OnPointerDown(Vec2 position) override;
  void OnDrag(Vec2 position) override;
  bool TakesDrag() const override { return true; }
  void RefreshVisuals(bool groupsInteractable) override;

 protected:
  void OnEnable() override { UpdateVisuals(); }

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

  float value_ = 0.0f;
  float grabOffset_ = 0.0f;  // where on the handle it was grabbed, along the slider
};

}  // namespace engine
