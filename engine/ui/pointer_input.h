#pragma once

#include "engine/core/geometry.h"
#include "engine/core/ref.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/selectable.h"

namespace engine {

class Engine;
class UiSystem;

// The one pointer (mouse or first finger): which control it pressed, whether the press turned
// into a scroll drag, and the click when it is released on the control it pressed.
class PointerInput {
 public:
  // Pointer moves further than this (logical pixels) from where they pressed turn a press
  // inside a scroll view into a scroll, cancelling the press.
  static constexpr float kDragThreshold = 10.0f;

  void Down(Engine& engine, UiSystem& ui, Vec2 position);
  void Move(Vec2 position);
  void Up(Engine& engine, Vec2 position);
  void Wheel(Engine& engine, float steps);

  Vec2 Position() const { return position_; }
  bool IsDown() const { return down_; }
  Selectable* PressedControl() const { return pressed_.Get(); }
  // Drops the press (the control was hidden, the pointer left the window).
  void Cancel();

 private:
  Vec2 position_;
  Vec2 pressPosition_;
  bool down_ = false;
  bool scrolling_ = false;
  Ref<Selectable> pressed_;
  Ref<ScrollRect> scroll_;
};

}  // namespace engine
