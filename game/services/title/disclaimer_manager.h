#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/core/scene_node.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"

namespace game {

// The disclaimer over the title screen: every time the component first becomes active the
// panel is shown and fades in over two seconds of game time, and its accept button only
// reacts once the panel is whole. Accepting hides the panel; the quit button quits. Whether
// the player accepted is not remembered. With reduced motion (see DisplayOptions) the panel is
// whole, and can be accepted, at once.
//
// The component must sit outside the panel it hides, or on the panel's own node.
class DisclaimerManager final : public engine::Component {
 public:
  engine::Ref<engine::CanvasGroup> disclaimerFadeGroup;
  engine::Ref<engine::Button> acceptButton;
  engine::Ref<engine::SceneNode> disclaimerScreen;

  static constexpr double kFadeDuration = 2.0;  // seconds

  // The accept button's target.
  void AcceptDisclaimer();
  // The quit button's target.
  void QuitGame();

 protected:
  void OnStart() override;

 private:
  engine::Routine FadeInDisclaimer();
};

}  // namespace game
