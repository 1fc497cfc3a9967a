/*
 * Measures each press from its starting point and raises a left swipe, a right swipe or a tap from
 * how far it went.
 */
#include "engine/ui/swipe_area.h"

#include <cmath>

namespace engine {

void SwipeArea::OnPointerDown(Vec2 position) {
  start_ = position;
  moved_ = false;
}

void SwipeArea::OnDrag(Vec2 position) {
  const Vec2 moved = position - start_;
  // Stays set until the next press, so dragging 60 away and back is not a tap.
  if (std::hypot(moved.x, moved.y) >= swipeDistance) moved_ = true;
}

void SwipeArea::OnPointerUp(Vec2 position) {
  OnDrag(position);
  if (!moved_ || !IsInteractable()) return;
  const Vec2 moved = position - start_;
  // Mostly up or down is neither a swipe nor a tap.
  if (std::fabs(moved.x) <= std::fabs(moved.y)) return;
  if (moved.x < 0.0f) {
    onSwipeLeft.Invoke();
  } else {
    onSwipeRight.Invoke();
  }
}

void SwipeArea::OnClick(Vec2 position) {
  if (!moved_) onTap.Invoke(position);
}

}  // namespace engine
