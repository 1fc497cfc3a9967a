#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/scene_node.h"

namespace engine {

class TransitionEffect;

// A panel that lasts one screen, changed only while the transition effect covers everything:
// ShowUntilNextCut shows the target at the effect's next cut point and hides it again at the
// cut point after that. Scene data binds it to the control that leads to a screen whose panel
// no screen state shows, before the navigation handler (so that a transition played as a cut,
// which reaches its cut point at once, finds it subscribed). The screen is then left through a
// transition, whose cut point takes the panel away unseen. The target defaults to its own node.
class CutPointSwitch : public Component {
 public:
  Ref<SceneNode> target;

  // Asking again while it waits changes nothing. Without a transition effect it does nothing
  // and says so: the screen it belongs to would not change either.
  void ShowUntilNextCut();

 private:
  enum class Waiting { None, ToShow, ToHide };

  void AtCutPoint();
  SceneNode& Target() { return target ? *target : Node(); }

  Waiting waiting_ = Waiting::None;
  Ref<TransitionEffect> effect_;
};

}  // namespace engine
