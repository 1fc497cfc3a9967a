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

// The settings screen's "Captions" switch: transcripts under voice messages and on calls, on
// until the player turns them off. Stored under "Captions" (0 off, 1 on) and flushed at once;
// bubbles and the call screen read it as they show a transcript, so the change applies from
// the next one on. Looks and behaves as the reduced-motion switch beside it: the track's colour
// (the accent once a theme is picked), the knob's side (on: right) and an optional label. It
// shows the stored state when it starts and only then listens to the button.
class CaptionsOption final : public engine::Component {
 public:
  engine::Ref<engine::Button> switchButton;
  engine::Ref<engine::Image> switchTrack;     // optional
  engine::Ref<engine::SceneNode> switchKnob;  // optional; authored at the left, "off", side
  engine::Ref<engine::Text> stateText;        // optional
  engine::Color onColor{0.357f, 0.549f, 1.0f, 1.0f};
  engine::Color offColor{0.173f, 0.216f, 0.329f, 1.0f};
  bool captions = true;

  void ToggleCaptions();
  // Shows, stores and flushes.
  void SetCaptions(bool on);
  void FollowAccent(engine::Color accent);

 protected:
  void OnCreate() override;
  void OnStart() override;
  void OnDestroy() override;

 private:
  void Show();

  std::optional<engine::RectTransform> knobOff_;
  bool started_ = false;
};

}  // namespace game
