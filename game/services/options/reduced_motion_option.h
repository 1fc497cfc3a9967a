#pragma once

#include <optional>

#include "engine/core/color.h"
#include "engine/core/component.h"
#include "engine/core/rect_transform.h"
#include "engine/core/ref.h"
#include "engine/core/scene_node.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace game {

// The settings screen's reduced-motion switch: a button that turns the setting on and off,
// stored under "ReducedMotion" and flushed at once. The switch shows its state by the track's
// colour, the knob's side (on: right) and an optional "On"/"Off" label. It shows the stored
// state when it starts and only then listens to the button, so restoring never writes. Once a
// colour theme is picked, "on" is the phone's accent (ThemeAccent).
class ReducedMotionOption final : public engine::Component {
 public:
  engine::Ref<engine::Button> switchButton;
  engine::Ref<engine::Image> switchTrack;     // optional
  engine::Ref<engine::SceneNode> switchKnob;  // optional; authored at the left, "off", side
  engine::Ref<engine::Text> stateText;        // optional
  engine::Color onColor{0.357f, 0.549f, 1.0f, 1.0f};
  engine::Color offColor{0.173f, 0.216f, 0.329f, 1.0f};
  bool reducedMotion = false;

  void ToggleReducedMotion();
  // Shows, stores and flushes.
  void SetReducedMotion(bool on);
  // The accent's new colour (ThemeAccent::Changed): the colour of "on" from now on.
  void FollowAccent(engine::Color accent);

 protected:
  // Follows the accent from creation on: the settings screen is hidden before its first frame.
  void OnCreate() override;
  void OnStart() override;
  void OnDestroy() override;

 private:
  void Show();

  std::optional<engine::RectTransform> knobOff_;  // the knob as authored
  bool started_ = false;
};

}  // namespace game
