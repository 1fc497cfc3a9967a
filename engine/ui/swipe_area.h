#pragma once

#include "engine/core/control_event.h"
#include "engine/core/geometry.h"
#include "engine/ui/selectable.h"

namespace engine {

// A control that tells a tap from a sideways swipe, for a surface that pages through items (a
// picture viewer): a press that moves at least `swipeDistance` and more sideways than up or
// down is a swipe, wherever it is released (a finger leaves the surface at its edge); one that
// moves less and is released over the control is a tap, with where it was. It takes the
// pointer's moves from any scroll view around it, and its look does not change while pressed.
class SwipeArea : public Selectable {
 public:
  SwipeArea() { pressedColor = Color::White(); }

  ClickEvent onSwipeLeft;    // the finger moved to the left: the next item
  ClickEvent onSwipeRight;   // to the right: the previous item
  ControlEvent<Vec2> onTap;  // a tap, at this canvas position (for code to test)
  float swipeDistance = 48.0f;

  void OnPointerDown(Vec2 position) override;
  void OnDrag(Vec2 position) override;
  void OnPointerUp(Vec2 position) override;
  void OnClick(Vec2 position) override;
  bool TakesDrag() const override { return true; }

 private:
  Vec2 start_;
  bool moved_ = false;  // further than a tap
};

}  // namespace engine
