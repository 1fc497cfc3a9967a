#pragma once

#include <optional>
#include <string_view>

#include "engine/core/color.h"
#include "engine/core/component.h"
#include "engine/core/rect_transform.h"
#include "engine/core/ref.h"
#include "engine/core/scene_node.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace engine {
class Engine;
}

namespace game {

// What tells one stored switch of the settings screen from another.
struct StoredSwitchSetting {
  std::string_view component;  // the switch's type name, which its reports give
  std::string_view key;        // the preference key it writes (0 off, 1 on)
  // The stored state, with the setting's own default where nothing is stored.
  bool (*stored)(const engine::Engine& engine);
};

// An on/off setting of the settings screen kept under a preference key of its own: a button
// turns it over, and each change is shown, stored and flushed at once. The switch shows its
// state by the track's colour, the knob's side (on: right) and an optional "On"/"Off" label. It
// shows the stored state when it starts and only then listens to the button, so restoring never
// writes. Once a colour theme is picked, "on" is the phone's accent (ThemeAccent). Each setting
// is a small class over this one that names its state and its setting.
class StoredSwitch : public engine::Component {
 public:
  engine::Ref<engine::Button> switchButton;
  engine::Ref<engine::Image> switchTrack;     // optional
  engine::Ref<engine::SceneNode> switchKnob;  // optional; authored at the left, "off", side
  engine::Ref<engine::Text> stateText;        // optional
  engine::Color onColor{0.357f, 0.549f, 1.0f, 1.0f};
  engine::Color offColor{0.173f, 0.216f, 0.329f, 1.0f};

  void Toggle();
  // Shows, stores and flushes.
  void Set(bool on);
  // The accent's new colour (ThemeAccent::Changed): the colour of "on" from now on.
  void FollowAccent(engine::Color accent);

 protected:
  // `state` is the subclass's own named field, which the switch reads and writes.
  StoredSwitch(const StoredSwitchSetting& setting, bool& state)
      : setting_(setting), state_(state) {}

  // Follows the accent from creation on: the settings screen is hidden before its first frame.
  void OnCreate() override;
  void OnStart() override;
  void OnDestroy() override;

 private:
  void Show();

  const StoredSwitchSetting& setting_;
  bool& state_;
  std::optional<engine::RectTransform> knobOff_;  // the knob as authored
  bool started_ = false;
};

}  // namespace game
