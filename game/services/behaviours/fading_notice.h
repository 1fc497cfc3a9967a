#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/ui/canvas_group.h"

namespace game {

// A short confirmation that something worked ("Wallpaper set"): Show() fades it in, holds it a
// moment and fades it out again, on the game clock. A scene binds Show to the event of the act
// that succeeded. Showing it again while it is up starts it over.
//
// Its fade group alone shows and hides it: the node stays active, the group lets taps through,
// and a notice whose screen is hidden midway is simply gone when the screen comes back. With
// reduced motion (see DisplayOptions) it is whole at once and cut away when its time is up.
class FadingNotice final : public engine::Component {
 public:
  // Left unset, the fade group on the component's own node is used.
  engine::Ref<engine::CanvasGroup> fadeGroup;
  float fadeInTime = 0.15f;  // seconds of game time
  float holdTime = 1.4f;
  float fadeOutTime = 0.6f;

  void Show();
  bool IsShowing() const { return showing_; }

 protected:
  void OnCreate() override;
  void OnDisable() override;

 private:
  engine::Routine Play();
  void SetAlpha(float alpha);

  engine::RoutineHandle playing_;
  bool showing_ = false;
};

}  // namespace game
